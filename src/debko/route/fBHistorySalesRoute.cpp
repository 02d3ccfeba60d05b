// fBHistorySalesRoute.cpp: the recorded events of one representative on one
// route, read only.
// Opened by TARSalesRepSubRoute's "History" with the row's entity, route and
// representative and the texts the list shows above its rows.
// Writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/dict/route.h"
#include "debko/route/route.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "fBHistorySalesRoute",
    .caption = "History AR Sales Rep Sub Route",
    .head = {rt::sheet(
        "?CurrentTab",
        {rt::tab("General", {rt::prompt("Entity ID :"), rt::string("?Loc:EntityText", "@s60"),
                             rt::prompt("Route ID :"), rt::string("?Loc:RouteText", "@s60")})})},
    .locator = false,
    .sort = false,
    .lists = {{.table = &ARSALESSUBROUTEHIST,
               .format = "50R(2)|M~No.~L@n-14@50L(2)|M~Sales Rep ID~@s10@300L(2)|M~Event Str~@s255@",
               .columns = {"ARRSH:No_", "ARRSH:SalesRepID", "ARRSH:EventStr"}}},
    .select_use = "",
    .exit_text = "Exit"};

}  // namespace

void fBHistorySalesRoute(std::string_view entity, rt::SHORT route, std::string_view rep,
                         std::string_view route_text, std::string_view entity_text) {
    rt::CSTRING<61> shown_entity(entity_text), shown_route(route_text);
    std::string filter = "ARRSH.EntityID = " + db::quote(entity) +
                         " AND ARRSH.RouteID = " + std::to_string(route) +
                         " AND ARRSH.SalesRepID = " + db::quote(rep);
    suite::ListProcedure list(kWindow);
    list.on_open([&](suite::ListProcedure& l) {
        l.window().bind("?Loc:EntityText", &shown_entity);
        l.window().bind("?Loc:RouteText", &shown_route);
        // There is no update form: the buttons stay out of reach.
        for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"}) l.disable(use);
        l.add_filter(filter);
        l.window().display();
    });
    list.run();
}

}  // namespace debko
