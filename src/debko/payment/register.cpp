// register.cpp: what the payment folder adds to the module: the payment lists
// and the advance write-off on the menu (the schedules open from the document
// forms, the pickers from the allocation windows), its demo rows, and its
// exported procedures under their decorated names.
#include "debko/payment/payment.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

// The anonymous namespace hides this object and nothing below reads it, so it matters only for
// what its constructor does during static initialisation. Removing it as unused would drop
// demo_payment from the demo rows.
const suite::DemoRows demo(50, demo_payment);
// After the approval sets and approvers of the demo documents.
const suite::DemoRows demo_lists(75, demo_payment_lists);
// Registered apart from the payment rows above, with a number of its own, 55 against 50 and 75.
const suite::DemoRows advances(55, demo_advances);

// The entries are handed over as a function that returns them, while the export table below is
// passed as a finished list.
const suite::MenuRegistration menu([] {
    // The names in an entry are independent strings and need not agree. The last entry has
    // AR_WriteOffAdvDef before its callback and AR_setWriteoffAdv after it, so renaming one of
    // them must not be carried over to the other blindly.
    return std::vector<suite::MenuEntry>{
        {suite::kGroupPayments, "AR Payment", "TARPayment", [] { TARPayment(); }, "TARPayment", false, 10},
        {suite::kGroupPayments, "Outstanding AR Payment", "TARPayment2", [] { TARPayment2(); }, "TARPayment2",
         false, 20},
        {suite::kGroupPayments, "Write Off AR Advance Rounding", "AR_WriteOffAdv", [] { AR_WriteOffAdv(); },
         "AR_WriteOffAdv", false, 110},
        {suite::kGroupPayments, "Set Write Off AR Advance Rounding", "AR_WriteOffAdvDef",
         [] { AR_WriteOffAdvDef(); }, "AR_setWriteoffAdv", false, 100},
    };
});

// Each pair ties a name, which is plain text the compiler can't check against the procedure, to a
// callback without arguments. A procedure that needs an argument gets it fixed here, as fARPayment
// does with 0, or uses the longer form with codes and invoke, as SelectOrderToAdvance_P does.
const suite::ExportRegistration exports({
    {"TARPmtSch", [] { TARPmtSch(); }},
    {"TARPayment", [] { TARPayment(); }},
    {"TARPayment2", [] { TARPayment2(); }},
    {"fARPayment", [] { fARPayment(0); }},
    {"Select_ARInvoicetoPay", [] { Select_ARInvoicetoPay(); }},
    {"Select_ARInvoicetoPayEntity", [] { Select_ARInvoicetoPayEntity(); }},
    {"Select_ARInvoicetoPayMovt", [] { Select_ARInvoicetoPayMovt(); }},
    {"Select_ARInvoicetoPayMovtEntity", [] { Select_ARInvoicetoPayMovtEntity(); }},
    {"Select_ARInvoicetoPayMovt2", [] { Select_ARInvoicetoPayMovt2(); }},
    {"Select_ARInvoicetoPayMovtEntity2", [] { Select_ARInvoicetoPayMovtEntity2(); }},
    {"Select_ARInvoicetoPay_LS", [] { Select_ARInvoicetoPay_LS(); }},
    {"Select_ARInvoicetoPayEntity_LS", [] { Select_ARInvoicetoPayEntity_LS(); }},
    {"Select_ARInvoicetoPayMovt2_LS", [] { Select_ARInvoicetoPayMovt2_LS(); }},
    {"Select_ARInvoicetoPayMovtEntity2_LS", [] { Select_ARInvoicetoPayMovtEntity2_LS(); }},
    {"Select_ARInvoicetoPayMovt_LS", [] { Select_ARInvoicetoPayMovt_LS(); }},
    {"Select_ARInvoicetoPayMovtEntity_LS", [] { Select_ARInvoicetoPayMovtEntity_LS(); }},
    {"IC_OR_NO", [] { IC_OR_NO(); }},
    {"IC_OR_NOMOVT", [] { IC_OR_NOMOVT(); }},
    {"IC_OR_NOMOVT_AR2", [] { IC_OR_NOMOVT_AR2(); }},
    {"LS_IC_OR_NO", [] { LS_IC_OR_NO(); }},
    {"IC_OR_NOMOVT_AR2_LS", [] { IC_OR_NOMOVT_AR2_LS(); }},
    {"IC_OR_NOMOVT_LS", [] { IC_OR_NOMOVT_LS(); }},
    {"SelectVAR_UnpaidInvoice2", [] { SelectVAR_UnpaidInvoice2(); }},
    {"TRPAdvAllocation", [] { TRPAdvAllocation(); }},
    {"TARAdvance", [] { TARAdvance(); }},
    {"SelectOrderToAdvance", [] { SelectOrderToAdvance(); }},
    {.name = "SelectOrderToAdvance_P",
     .codes = "sbbdsbsb",
     .invoke =
         [](std::span<const rt::Value> a) {
             // Arguments are read by position: 0, 2 and 3 as text and 1 as a date. A change to the
             // parameters of SelectOrderToAdvance_P has to be matched here and in codes.
             SelectOrderToAdvance_P(suite::export_text(a, 0), suite::export_date(a, 1),
                                    suite::export_text(a, 2), suite::export_text(a, 3));
             // The callback must return a value, and the picker is called as a plain statement, so
             // an empty one goes back.
             return rt::Value();
         }},
    {"SelectAdvanceItem", [] { SelectAdvanceItem(); }},
    {"AR_WriteOffAdv", [] { AR_WriteOffAdv(); }},
    {"AR_WriteOffAdvDef", [] { AR_WriteOffAdvDef(); }},
});

}  // namespace

}  // namespace debko
