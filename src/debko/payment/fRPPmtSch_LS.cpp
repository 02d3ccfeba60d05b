// fRPPmtSch_LS.cpp: the split of one schedule row's amount into principal and
// interest (instalment sales). Opened by TARPmtSch on the row in RPP, to
// change or view; read-only once the document is approved. Writes the row's
// PrincipalAmt and InterestAmt, only when they add up to its Amount.
#include "appframe/windowmanager.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "suite/form_procedure.h"
#include "suite/request.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kPrincipal = "?RPP:PrincipalAmt";
constexpr const char* kInterest = "?RPP:InterestAmt";

rt::WindowDef split_form() {
    std::string money = payment::money_picture();
    return suite::form_window(
        "Edit Principal/Interest",
        {rt::tab("General",
                 {rt::prompt("Principal Amount:", "?RPP:PrincipalAmt:Prompt"), rt::entry(kPrincipal, money),
                  rt::prompt("Interest Amount:", "?RPP:InterestAmt:Prompt"), rt::entry(kInterest, money),
                  rt::prompt("Total Amount:"), rt::string("?RPP:Amount", money)})});
}

// The frame's own refusals of a request this form does not take.
constexpr const char* kInsertRefused = "This form does not add records.";
constexpr const char* kDeleteRefused = "This form does not delete records.";

}  // namespace

void fRPPmtSch_LS() {
    const rt::WindowDef window = split_form();
    const suite::FormWindow form_def{.window = &window,
                                     .table = &RPPMTSCH,
                                     .tables = {&RPTRANSHDR},
                                     .history = {kPrincipal, kInterest},
                                     .lower_case_will_be = true};
    suite::FormProcedure form(form_def, "fRPPmtSch_LS");
    form.on_request([&form] {
        if (form.request == suite::InsertRecord) {
            form.show_error("Insert Not Allowed", kInsertRefused);
            return Check::refuse({});
        }
        if (form.request == suite::DeleteRecord) {
            form.show_error("Delete Not Allowed", kDeleteRefused);
            return Check::refuse({});
        }
        // The row as it is stored now.
        if (!RPPMTSCH.fetch("PK")) return Check::refuse({});
        return Check::ok();
    });
    form.on_open([](suite::FormProcedure& f) {
        if (f.request == suite::ViewRecord) RPPMTSCH.fetch("PK");
        if (RPT.Approved == 0 && payment::detail_approved() != 1) return;
        for (const char* use : {kPrincipal, kInterest})
            f.window().control(f.number_of(use)).set_readonly(true);
    });
    form.on_ok([] {
        // Parts typed as the entries show them, adding up to the amount as it
        // shows: the interest takes the rest of the amount's four places.
        const rt::Decimal parts = RPP.PrincipalAmt.value() + RPP.InterestAmt.value();
        if (parts != RPP.Amount.value() && payment::as_shown(parts, RPP.Amount.value()) == RPP.Amount.value())
            RPP.InterestAmt = RPP.Amount.value() - RPP.PrincipalAmt.value();
        if (RPP.PrincipalAmt.value() + RPP.InterestAmt.value() != RPP.Amount.value())
            return Check::refuse("Total of Principal and Interest must be same with Total Amount",
                                 "Edit Principal/Interest", {}, rt::Icon::Hand);
        return Check::ok();
    });
    form.run();
}

}  // namespace debko
