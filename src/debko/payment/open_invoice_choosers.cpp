// open_invoice_choosers.cpp: the six choosers between the single-entity and
// the all-entity open-invoice picker, as one table, and the run routine the
// allocation windows open them through. A chooser passes the request and the
// response through untouched; only IC_OR_NOMOVT_LS reads a record first (the
// movement's document, left in RPT).
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/strings.h"
#include "suite/request.h"

namespace debko {

namespace {

// What decides between the two pickers.
enum class Decides {
    Nothing,           // always the single-entity one
    DocumentIC,        // RPT:IC_ of the document in RPT
    MovementDocument,  // RPT:IC_ of the movement's document, fetched by its number
};

struct Chooser {
    const char* procedure;
    Decides decides;
    void (*single_entity)();
    void (*all_entities)();
};

// clang-format off
constexpr Chooser kChoosers[] = {
    {"IC_OR_NO", Decides::DocumentIC, Select_ARInvoicetoPay, Select_ARInvoicetoPayEntity},
    {"IC_OR_NOMOVT", Decides::Nothing, Select_ARInvoicetoPayMovt, Select_ARInvoicetoPayMovtEntity},
    {"IC_OR_NOMOVT_AR2", Decides::DocumentIC, Select_ARInvoicetoPayMovt2, Select_ARInvoicetoPayMovtEntity2},
    {"LS_IC_OR_NO", Decides::DocumentIC, Select_ARInvoicetoPay_LS, Select_ARInvoicetoPayEntity_LS},
    {"IC_OR_NOMOVT_AR2_LS", Decides::DocumentIC, Select_ARInvoicetoPayMovt2_LS,
     Select_ARInvoicetoPayMovtEntity2_LS},
    {"IC_OR_NOMOVT_LS", Decides::MovementDocument, Select_ARInvoicetoPayMovt_LS,
     Select_ARInvoicetoPayMovtEntity_LS},
};
// clang-format on

void choose(const char* procedure) {
    for (const auto& c : kChoosers) {
        if (!rt::equal_nocase(c.procedure, procedure)) continue;
        bool all = false;
        switch (c.decides) {
            case Decides::Nothing:
                break;
            case Decides::DocumentIC:
                all = RPT.IC_ != 0;
                break;
            case Decides::MovementDocument:
                RPT.TrNo = vAR5.trno;
                // A number no document has leaves no header behind, so an
                // earlier document's flag cannot decide.
                if (!RPTRANSHDR.fetch("No_")) RPTRANSHDR.clear();
                all = RPT.IC_ != 0;
                break;
        }
        (all ? c.all_entities : c.single_entity)();
        return;
    }
}

}  // namespace

void IC_OR_NO() {
    choose("IC_OR_NO");
}
void IC_OR_NOMOVT() {
    choose("IC_OR_NOMOVT");
}
void IC_OR_NOMOVT_AR2() {
    choose("IC_OR_NOMOVT_AR2");
}
void LS_IC_OR_NO() {
    choose("LS_IC_OR_NO");
}
void IC_OR_NOMOVT_AR2_LS() {
    choose("IC_OR_NOMOVT_AR2_LS");
}
void IC_OR_NOMOVT_LS() {
    choose("IC_OR_NOMOVT_LS");
}

rt::BYTE run_invoice_chooser(rt::BYTE caller_request, void (*chooser)()) {
    if (caller_request == suite::ViewRecord) return suite::RequestCancelled;
    suite::GLOBALREQUEST() = suite::SelectRecord;
    chooser();
    return suite::GLOBALRESPONSE();
}

}  // namespace debko
