// SelectARAdvance.cpp: picker of the advance lines that can pay the deduction
// line in RPT4 of the document in RPT: approved, of the same customer,
// currency and item, with an open amount (at 2 places), not dated after the
// document, and with entity restriction 1 of the document's entity. Opened by
// the advance allocation forms; a pick leaves the row in the VARADVANCE buffer.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/picture.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

suite::ListWindow picker_window() {
    const std::string money = payment::money_picture();
    suite::ListWindow w;
    w.procedure = "SelectARAdvance";
    w.caption = "Select A/R Advance";
    w.locator_picture = "@s200";
    w.sort = false;
    w.update_buttons = false;
    w.tables = {&RPTRANSHDR, &RPTRANSDTL};
    auto& l = w.first();
    l.table = &VARADVANCE;
    l.format =
        "40R(2)|M~Date~@d6-@60L(2)|M~Transaction No~@s15@80L(2)|M~Manual Ref~@s25@60L(2)|M~Order No~@s15@"
        "20L(2)|M~Tax~@s1@56R(2)|M~LineNo~@n-14@100L(2)|M~Remarks~@s100@80R(2)|M~NetAmt~" +
        money + "@80R(2)|M~Paid~" + money + "@80R(2)|M~Discrepancy~" + money + "@40L(2)|M~Project ID~@s10@";
    l.columns = {"VARADV:TRDate",  "VARADV:TRNo",        "VARADV:TrManualRef", "VARADV:OrderNo",
                 "VARADV:TaxCalc", "VARADV:LineNo",      "VARADV:Remarks",     "VARADV:NetAmt",
                 "VARADV:Paid",    "VARADV:Discrepancy", "VARADV:ProjectID"};
    l.carried = {"VARADV:SiteID", "VARADV:Sys", "VARADV:EntityID", "VARADV:CustID", "VARADV:CurrencyID"};
    l.order = "VARADV:TRDate";
    return w;
}

}  // namespace

std::string payment::advance_condition(rt::SHORT entity_restrict) {
    std::string c =
        "VARADV.NetAmt > 0 AND VARADV.Approved = 1 AND ROUND(VARADV.Discrepancy, 2) <> 0"
        " AND VARADV.CustID = " +
        db::quote(RPT.CustID.view()) + " AND VARADV.CurrencyID = " + db::quote(RPT.CurrencyID.view()) +
        " AND VARADV.ItemID = " + db::quote(RPT4.ItemID.view()) +
        " AND VARADV.TRDate <= " + db::quote(rt::format_picture(rt::Value::from_date(RPT.TrDate), "@D10-"));
    if (entity_restrict == 1) c += " AND VARADV.EntityID = " + db::quote(RPT.EntityID.view());
    return c;
}

void SelectARAdvance(rt::SHORT entity_restrict) {
    const suite::ListWindow window = picker_window();
    suite::ListProcedure p(window);
    p.on_open([entity_restrict](suite::ListProcedure& p) {
        p.add_filter(payment::advance_condition(entity_restrict));
    });
    p.run();
}

}  // namespace debko
