// TARAdvance.cpp: the advance-item lines (advances and deductions) of the
// customer in ARC7 in one period, from VARADVANCE. Opened by the customer
// list and pickers. Starts on the current period, kept in
// Glo:AdvancePeriodID for the windows it opens; "Paid With" opens TPaidwith
// on an advance line, "DP to Pay" TDPtopay on a deduction line. Writes nothing.
#include <string>

#include "appframe/filedrop.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/qz_login_tables.h"

namespace debko {

namespace {

// One name serves the control's definition, the drop list's INIT and the accepted handler, which
// all have to address the same control.
constexpr const char* kPeriod = "?Glo:AdvancePeriodID";

using suite::without;

// A missing right hides its button; the row states in TARAdvance() merely disable it. The two work
// independently.
const suite::RightsList kRights{
    "TARAdvance",
    "Access|Paid With|DP to Pay|||||||||||||||||||||||||||||",
    {without("Paid With").hide("?PaidWith"), without("DP to Pay").hide("?DPtoPay")}};

suite::ListWindow advance_list() {
    suite::ListWindow w;
    w.procedure = "TARAdvance";
    w.caption = "Advance";
    w.head = {rt::prompt("Period:"), rt::drop_list(kPeriod, "100L(2)|M~Description~@s25@")};
    w.locator = false;
    w.sort = false;
    w.update_buttons = false;
    w.select_use = "";
    w.buttons = {{"?PaidWith", "Paid With"}, {"?DPtoPay", "DP to Pay"}};
    w.rights = &kRights;
    w.tables = {&QZPERIOD, &RPADVALLOCATION};
    auto& l = w.first();
    l.table = &VARADVANCE;
    l.format =
        "60L(2)|M~No~@s15@40R(2)|M~Date~@d6-@40L(2)|M~Cust ID~@s10@56R(2)|M~Line No~@n-14@"
        "100L(2)|M~Remarks~@s100@80R(2)|M~Amount~" +
        payment::money_picture() + "@";
    l.columns = {"VARADV:TRNo",   "VARADV:TRDate",  "VARADV:CustID",
                 "VARADV:LineNo", "VARADV:Remarks", "VARADV:NetAmt"};
    // Not shown as columns, but "DP to Pay" passes both to TDPtopay from the VARADV buffer.
    l.carried = {"VARADV:SiteID", "VARADV:Sys"};
    l.order = "VARADV:TRDate";
    return w;
}

// Built anew at each call from the customer buffer and the global period, so it must be called
// after either changes. Customer C1 and period 12 give CustID = 'C1' AND PeriodID = 12.
std::string condition() {
    return "VARADV.CustID = " + db::quote(ARC7.CustID.view()) +
           " AND VARADV.PeriodID = " + std::to_string(Glo::AdvancePeriodID());
}

}  // namespace

void TARAdvance() {
    const suite::ListWindow window = advance_list();
    suite::ListProcedure list(window);
    // Set before the window opens, so that the drop list and the first filter start from the same
    // period; a period left from an earlier visit is overwritten.
    Glo::AdvancePeriodID() = Glo::CurrentPeriod().get();
    af::FileDropClass periods;
    list.add(periods);
    // Sets both buttons from the sign of the current line. An amount of -500 enables "DP to Pay"
    // alone, 500 or 0 enables "Paid With" alone, and an empty list disables both. The record count
    // is tested first so that no amount is read without a row.
    auto states = [](suite::ListProcedure& l) {
        const bool row = l.list().records() > 0;
        const bool deduction = row && l.list().value("VARADV:NetAmt").as_decimal().sign() < 0;
        l.disable("?PaidWith", !row || deduction);
        l.disable("?DPtoPay", !deduction);
    };
    // The drop list is set up here because it needs the control's number from the opened window.
    list.on_open([&](suite::ListProcedure& l) {
        periods.INIT(l.window().number_of(kPeriod), QZPERIOD);
        periods.SETORDER("QZP:KEY1");
        periods.ADDFIELD("QZP:Description");
        // Choosing a period writes straight to the global, so the accepted handler below need only
        // rebuild the condition.
        periods.ADDUPDATEFIELD("QZP:PeriodID", &Glo::AdvancePeriodID());
        l.add_filter(condition());
    });
    list.on_new_selection(states);
    list.on_accepted(kPeriod, [&](suite::ListProcedure& l) {
        // The filter is replaced before the states are set, since the new period can bring another
        // line, or none, under the cursor.
        l.list().FORCEGLOBALFILTER(condition(), 1);
        states(l);
    });
    list.on_accepted("?PaidWith", [](suite::ListProcedure& l) {
        l.call([] { TPaidwith(VARADV.TRNo.str(), VARADV.LineNo); });
    });
    list.on_accepted("?DPtoPay", [](suite::ListProcedure& l) {
        l.call([] { TDPtopay(VARADV.SiteID.str(), VARADV.Sys, VARADV.LineNo); }, true);
    });
    list.run();
}

}  // namespace debko
