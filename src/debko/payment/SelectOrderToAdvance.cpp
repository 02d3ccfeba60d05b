// SelectOrderToAdvance.cpp: the pickers for advances, as one table of their
// differences: SelectOrderToAdvance (the sales orders, kinds 52 and 54, that fit
// the invoice in RPT; opened by fInvoiceDtl with the line's order in
// vOTA:TrNo), SelectOrderToAdvance_P (the advance lines with an order number
// and an open balance of a customer, entity and currency up to a date) and
// SelectAdvanceItem (service items of GL group kind 2, limited by
// "RVQ_Item_UserLimited"). Each leaves its pick in its table's buffer.
#include <string>

#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

std::string date_text(rt::LONG day) {
    return db::quote(rt::format_picture(rt::Value::from_date(day), "@D10-"));
}

const suite::ListWindow kOrders{
    .procedure = "SelectOrderToAdvance",
    .caption = "Select Order No",
    .sort = false,
    .lists = {{.table = &VORDERTOADVANCE,
               .format = "40R(2)|M~Date~@d6-@60L(2)|M~Order No~@s15@80L(2)|M~Manual Ref~@s25@"
                         "120L(2)|M~Customer Bill To~@s50@20L(2)|M~Ccy~@s3@",
               .columns = {"vOTA:TRDate", "vOTA:TrNo", "vOTA:TRManualref", "vOTA:CustBillToName",
                           "vOTA:CurrencyID"},
               .order = "vOTA:TrNo"}},
    .update_buttons = false};

const suite::ListWindow kAdvanceOrders{
    .procedure = "SelectOrderToAdvance_P",
    .caption = "Select Order No",
    .sort = false,
    .lists = {{.table = &VARADVANCE,
               .format = "40R(2)|M~Date~@d6-@60L(2)|M~Order No~@s15@80L(2)|M~Manual Ref~@s25@"
                         "120L(2)|M~Customer Name~@s50@20L(2)|M~Ccy~@s3@",
               .columns = {"VARADV:TRDate", "VARADV:OrderNo", "VARADV:TrManualRef", "ARC7:CustName",
                           "VARADV:CurrencyID"},
               .carried = {"VARADV:EntityID", "VARADV:CustID", "VARADV:Discrepancy", "VARADV:TRNo",
                           "VARADV:LineNo", "ARC7:CustID"},
               .joins = {{&ARCUSTOMER, {{"ARC7:CustID", "VARADV:CustID"}}}},
               .order = "VARADV:OrderNo"}},
    .update_buttons = false};

const suite::ListWindow kItems{.procedure = "SelectAdvanceItem",
                               .caption = "Select Item Advance",
                               .sort = false,
                               .lists = {{.table = &INITEM,
                                          .format = "80L(2)|M~Item ID~@s30@100L(2)|M~Description~@s250@",
                                          .columns = {"INI26:ItemID", "INI26:Description"},
                                          .selected = {"ING:ID"},
                                          .joins = {{&INGLGROUP, {{"ING:ID", "INI26:GL_GroupID"}}}},
                                          .order = "INI26:ItemID"}},
                               .update_buttons = false,
                               .locator_focus = true};

// The item user limit: "0" every group, "1" the groups serving an entity of
// the login, any other text no item. The setting itself never enters the SQL.
std::string item_limit() {
    std::string v(rt::clip(suite::GETCONFIG("RVQ_Item_UserLimited", "G", "G", "0")));
    while (!v.empty() && v.front() == ' ') v.erase(v.begin());
    if (v == "0") return "1 = 1";
    if (v != "1") return "1 = 0";
    return "EXISTS (SELECT 1 FROM DBA.INGLGroupDtl GD WHERE GD.ID = ING.ID AND EXISTS (SELECT 1 FROM "
           "DBA.LoginEntities LE WHERE LE.EntityID = GD.EntityID AND LE.LoginID = " +
           db::quote(Glo::CurrentLogin().str()) + "))";
}

}  // namespace

void SelectOrderToAdvance() {
    suite::ListProcedure p(kOrders);
    p.on_open([](suite::ListProcedure& p) {
        p.add_filter("vOTA.TransCode IN (52, 54) AND vOTA.EntityID = " + db::quote(RPT.EntityID.view()) +
                     " AND vOTA.TRDate <= " + date_text(RPT.TrDate) +
                     " AND vOTA.CustBillTo = " + db::quote(RPT.CustID.view()) +
                     " AND vOTA.CurrencyID = " + db::quote(RPT.CurrencyID.view()) +
                     " AND vOTA.ProjectID = " + db::quote(RPT.ProjectID.view()));
    });
    p.run();
}

void SelectOrderToAdvance_P(std::string cust_id, rt::LONG tr_date, std::string entity_id,
                            std::string currency_id) {
    suite::ListProcedure p(kAdvanceOrders);
    p.on_open([&](suite::ListProcedure& p) {
        p.add_filter(
            "VARADV.EntityID = " + db::quote(entity_id) + " AND VARADV.TRDate <= " + date_text(tr_date) +
            " AND VARADV.CustID = " + db::quote(cust_id) +
            " AND COALESCE(VARADV.Discrepancy, 0) > 0 AND VARADV.OrderNo <> '' AND VARADV.CurrencyID = " +
            db::quote(currency_id));
    });
    p.run();
}

void SelectAdvanceItem() {
    suite::ListProcedure p(kItems);
    p.on_open([](suite::ListProcedure& p) {
        p.add_filter("INI26.ItemType = 3 AND ING.X = 2 AND " + item_limit());
    });
    p.run();
}

}  // namespace debko
