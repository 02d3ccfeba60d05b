// SelectCustomerTSales.cpp: the customers open for AR transactions, with the
// inquiries on the highlighted one (statement, advances, outstanding, sales
// history, outstanding orders); opened to pick, it picks a customer into ARC7.
// Opened by the host menu "Customer Inquiries". Writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights.h"

namespace debko {

namespace {

constexpr const char* kSalesButtons[] = {"?SalesHistory", "?OutstandingOrder"};
constexpr const char* kARButtons[] = {"?CustStatement", "?Advance", "?Outstanding"};

const suite::ListWindow kWindow{
    .procedure = "SelectCustomerTSales",
    .caption = "Select Customer",
    .sorts = {{"ID", "ARC7:CustID"}, {"Customer Name", "ARC7:CustName"}, {"Address", "ARC7:Address"}},
    .lists = {{.table = &ARCUSTOMER,
               .format = "40L(2)|M~ID~@s10@200L(2)|M~Customer Name~@s50@800L(2)|M~Address~@s200@",
               .columns = {"ARC7:CustID", "ARC7:CustName", "ARC7:Address"},
               .carried = {"ARC7:BlockAR_", "ARC7:BlockSale_"},
               .joins = {{&ARGLGROUP, {{"ARG:ID", "ARC7:GL_GroupID"}}}}}},
    .buttons = {{"?CustStatement", "&Customer Statement"},
                {"?Advance", "&Advance"},
                {"?Outstanding", "&Outstanding"},
                {"?SalesHistory", "Sales &History"},
                {"?OutstandingOrder", "O&utstanding Order"}},
    .locator_focus = true};

}  // namespace

std::string inquiry_customer_condition(std::string_view setting, std::string_view login) {
    // The reply goes in quoted: a value other than 0 or 1 lists nobody.
    const std::string reply = db::quote(rt::clip(setting));
    return "ARC7.BlockAR_ = 0 AND (" + reply + " = '0' OR (" + reply +
           " = '1' AND EXISTS (SELECT 1 FROM DBA.ARGLGroupDtl g WHERE g.ID = ARG.ID AND EXISTS (SELECT 1 FROM "
           "DBA.LoginEntities e WHERE e.EntityID = g.EntityID AND e.LoginID = " +
           db::quote(rt::clip(login)) + "))))";
}

void SelectCustomerTSales() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) {
        l.window().names().bind("ARC7:BlockAR_", &ARC7.BlockAR_);
        l.add_filter(inquiry_customer_condition(suite::GETCONFIG("RVQ_Customer_UserLimited", "G", "G", 0),
                                                Glo::CurrentLogin().get().trimmed()));
    });
    list.on_new_selection([](suite::ListProcedure& l) {
        // The whole customer, not only the listed columns: the inquiries read it.
        if (l.list().records() > 0) {
            l.list().UPDATE();
            ARCUSTOMER.fetch("KEY1");
        }
        bool any = l.list().records() > 0;
        for (const char* b : kSalesButtons) l.disable(b, any && ARC7.BlockSale_ == 1);
        for (const char* b : kARButtons) l.disable(b, any && ARC7.BlockAR_ == 1);
    });
    auto open = [](void (*procedure)()) {
        return [procedure](suite::ListProcedure& l) {
            l.call([procedure] {
                ARCUSTOMER.fetch("KEY1");
                procedure();
            });
        };
    };
    list.on_accepted("?CustStatement", open(TCustStatement));
    list.on_accepted("?Advance", open(TARAdvance));
    list.on_accepted("?Outstanding", open(TAR_OutStanding));
    list.on_accepted("?SalesHistory", open(Tm_SOHistory));
    list.on_accepted("?OutstandingOrder", open(Tm_SOOutstanding));
    list.run();
}

}  // namespace debko
