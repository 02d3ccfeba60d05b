// SelectOrderToAdvance.cpp: picker of the sales orders an advance line of the
// document in RPT may be for: orders (52) and their kind 54 of the document's
// entity, bill-to customer, currency and project, dated on or before it. Opened
// by the invoice line form with request 4; the pick stands in vOTA.
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/picture.h"
#include "runtime/value.h"
#include "suite/list_procedure.h"

namespace debko {

void SelectOrderToAdvance() {
    suite::ListWindow w{.procedure = "SelectOrderToAdvance", .caption = "Select Sales Order"};
    suite::ListSpec& l = w.first();
    l.table = &VORDERTOADVANCE;
    l.format =
        "45L(2)|M~Date~@d6-@65L(2)|M~Order No~@s15@80L(2)|M~Reference~@s25@120L(2)|M~Bill To~@s60@"
        "20L(2)|M~Currency~@s3@";
    l.columns = {"vOTA:TRDate", "vOTA:TrNo", "vOTA:TRManualref", "vOTA:CustBillToName", "vOTA:CurrencyID"};
    l.carried = {"vOTA:SiteID",     "vOTA:Sys",       "vOTA:EntityID",
                 "vOTA:CustBillTo", "vOTA:TransCode", "vOTA:ProjectID"};
    l.filter =
        "vOTA.TransCode IN (52, 54) AND vOTA.EntityID = " + db::quote(RPT.EntityID.view()) +
        " AND vOTA.CustBillTo = " + db::quote(RPT.CustID.view()) +
        " AND vOTA.CurrencyID = " + db::quote(RPT.CurrencyID.view()) +
        " AND COALESCE(vOTA.ProjectID, '') = " + db::quote(RPT.ProjectID.view()) +
        " AND vOTA.TRDate <= " + db::quote(rt::format_picture(rt::Value::from_date(RPT.TrDate), "@D10-"));
    w.sorts = {{"Order No", "vOTA:TrNo"}, {"Date", "vOTA:TRDate"}};
    suite::ListProcedure list(w);
    list.run();
}

}  // namespace debko
