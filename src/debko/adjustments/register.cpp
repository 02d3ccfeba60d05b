// register.cpp: what the adjustments add to the module: the credit- and
// debit-adjustment lists and the credit adjustment for an open invoice on the
// menu, and the exported lists and forms, the cost-centre split and its line
// form (the adjustment forms open them), the process that credits open
// invoices with its picker, and the returns' invoice picker for tax
// adjustments.
#include <span>
#include <vector>

#include "debko/adjustments/adjustments.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::kGroupAdjustments;

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {kGroupAdjustments, "AR Debit Adjusment", "TARDebitNote", [] { TARDebitNote(); }, "TARDebitNote",
         false, 20},
        {kGroupAdjustments, "AR Credit Adjusment", "TARCreditNote", [] { TARCreditNote(); }, "TARCreditNote",
         false, 10},
        {kGroupAdjustments, "Process Create AR Credit Adjustment", "Pre_CreateARCRAdj",
         [] { Pre_CreateARCRAdj(); }, "Pre_ARCreditAdj", false, 30},
    };
});

rt::SHORT flag(std::span<const rt::Value> args) {
    return !args.empty() && !args[0].is_null() ? static_cast<rt::SHORT>(args[0].as_int()) : 0;
}

// A form or split window with its one SHORT flag.
template <void (*Fn)(rt::SHORT)>
rt::Value with_flag(std::span<const rt::Value> args) {
    Fn(flag(args));
    return rt::Value();
}

const suite::ExportRegistration exports({
    {"TARCreditNote", [] { TARCreditNote(); }},
    {.name = "fCreditNote", .codes = "s", .invoke = with_flag<fCreditNote>},
    {"TARDebitNote", [] { TARDebitNote(); }},
    {.name = "fDebitNote", .codes = "s", .invoke = with_flag<fDebitNote>},
    {"Pre_CreateARCRAdj", [] { Pre_CreateARCRAdj(); }},
    {.name = "SelectInvToCreditAdj",
     .codes = "bdsbsbd",
     .invoke =
         [](std::span<const rt::Value> a) {
             SelectInvToCreditAdj(suite::export_date(a, 0), suite::export_text(a, 1),
                                  suite::export_text(a, 2), suite::export_real(a, 3));
             return rt::Value();
         }},
    {"Select_ARInvoiceNo_TaxAdj", [] { Select_ARInvoiceNo_TaxAdj(); }},
    {.name = "RPTrCCDtl", .codes = "s", .invoke = with_flag<RPTrCCDtl>},
    {.name = "fRPTRCCDtl", .codes = "s", .invoke = with_flag<fRPTRCCDtl>},
});

}  // namespace

}  // namespace debko
