// TARSalesRepRoute.cpp: the sales routes of the login's entity range, with
// their warehouses; opens the visit list of the highlighted route.
// Opened by the host's menu; opens fARSalesRepRoute and TARSalesRepSubRoute.
// Writes nothing itself; prints the route list "1510088".
#include <string>

#include "db/connection.h"
#include "debko/dict/route.h"
#include "debko/route/route.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

const suite::RightsList kRights{
    "TARSalesRepRoute",
    "Access|Insert|Change|Delete|Print|SubRoute||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE"), suite::without("Print").hide("?Print"),
     suite::without("SubRoute").hide("?SubRoute")}};

const suite::ListWindow kWindow{
    .procedure = "TARSalesRepRoute",
    .caption = "AR Sales Rep Route",
    .sorts = {{"Entity ID", "ARR:EntityID"}, {"Description", "ARR:Desciption"}},
    .lists = {{.table = &ARSALESREPROUTE,
               .format = "45L(2)|M~Entity ID~@s10@45L(2)|M~Site ID~@s10@35R(2)|M~RouteID~L@n-7@"
                         "160L(2)|M~Description~@s200@50L(2)|M~Warehouse ID~@s10@100L(2)|M~Warehouse "
                         "Desc~@s25@",
               .columns = {"ARR:EntityID", "ARR:SiteID", "ARR:RouteID", "ARR:Desciption", "INW:ID",
                           "INW:Description"},
               .joins = {{&INWAREHOUSE, {{"INW:ID", "ARR:WarehouseID"}}}}}},
    .buttons = {{"?SubRoute", "Sub Route"}},
    .print = {"1510088", "Master AR Sales Rep Route"},
    .form = fARSalesRepRoute,
    .rights = &kRights};

}  // namespace

void TARSalesRepRoute() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) {
        l.add_filter("ARR.EntityID >= " + db::quote(Glo::Entity1().str()) +
                     " AND ARR.EntityID <= " + db::quote(Glo::Entity2().str()));
    });
    list.on_accepted("?SubRoute", [](suite::ListProcedure& l) {
        if (l.list().selected() < 1) return;  // no route to open
        l.call([] { TARSalesRepSubRoute(ARR.EntityID.str(), ARR.RouteID); }, true);
    });
    list.run();
}

}  // namespace debko
