// TARSalesRepSubRoute.cpp: the visit list of one route: which representative
// calls on which customer, in visit order.
// Opened by TARSalesRepRoute's "Sub Route" with the route's entity and
// number; opens fARSalesRepSubRoute and fBHistorySalesRoute.
// Writes nothing itself.
#include <string>

#include "db/connection.h"
#include "debko/dict/route.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "debko/route/route.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

const suite::RightsList kRights{
    "TARSalesRepSubRoute",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

// Each visit row supplies the keys for three joins: the route by entity and number, the customer
// by ID and the representative by ID. The names shown come from the joined tables, not from the
// visit itself.
const suite::ListWindow kWindow{
    .procedure = "TARSalesRepSubRoute",
    .caption = "AR Sales Rep Sub Route",
    .head = {rt::prompt("EntityID: "), rt::string("?Loc:EntityText", "@s60"), rt::prompt("RouteID:"),
             rt::string("?Loc:RouteText", "@s60")},
    .sort = false,
    .lists = {{.table = &ARSALESSUBROUTE,
               .format = "50L(2)|M~Sales Rep ID~@s10@100L(2)|M~Sales Rep Name~@s25@50R(2)|M~Sq No~L@n-14@"
                         "50L(2)|M~Customer ID~@s10@160L(2)|M~Customer Name~@s50@",
               .columns = {"ARRS:SalesRepID", "ARS5:Name_", "ARRS:SqNo", "ARRS:CustomerID", "ARC7:CustName"},
               .joins = {{&ARSALESREPROUTE,
                          {{"ARR:EntityID", "ARRS:EntityID"}, {"ARR:RouteID", "ARRS:RouteID"}}},
                         {&ARCUSTOMER, {{"ARC7:CustID", "ARRS:CustomerID"}}},
                         {&ARSALESREP, {{"ARS5:SalesRepID", "ARRS:SalesRepID"}}}}}},
    .buttons = {{"?History", "History"}},
    .tables = {&QZENTITY},
    .form = fARSalesRepSubRoute,
    .rights = &kRights};

}  // namespace

// Loads the route record first, then shows the visits filtered to that entity and route. The
// entity is copied into a string because the handlers use it while the list runs.
void TARSalesRepSubRoute(std::string_view entity, rt::LONG route) {
    std::string e(entity);
    rt::CSTRING<61> entity_text, route_text;
    // The route stays the current record: the form primes new rows from it.
    ARSALESREPROUTE.open();
    // The buffer is cleared before the key fields are set, so no values from an earlier route
    // remain if the fetch finds nothing.
    ARSALESREPROUTE.clear();
    ARR.EntityID = e;
    ARR.RouteID = static_cast<rt::SHORT>(route);
    bool route_found = ARSALESREPROUTE.fetch("ARSalesRepRoute");
    // Route 12 described as North shows as "12 - North". When the route is not found the text is
    // empty, yet the list still opens.
    route_text = route_found ? std::to_string(route) + " - " + ARR.Desciption.str() : "";
    suite::ListProcedure list(kWindow);
    // The heading texts are filled and bound once the window is open, and display() comes last so
    // that they appear. Both variables belong to the enclosing function and so outlive the
    // window's use of them.
    list.on_open([&](suite::ListProcedure& l) {
        QZE.EntityID = e;
        entity_text = QZENTITY.fetch("KEY1") ? e + " - " + QZE.Description.str() : "";
        l.window().bind("?Loc:EntityText", &entity_text);
        l.window().bind("?Loc:RouteText", &route_text);
        // Route numbers are restricted together with the entity, so visits on the same number
        // under another entity stay out. The entity is quoted as text; the route is written as a
        // plain number.
        l.add_filter("ARRS.EntityID = " + db::quote(e) + " AND ARRS.RouteID = " + std::to_string(route));
        l.window().display();
    });
    list.on_accepted("?History", [&](suite::ListProcedure& l) {
        if (l.list().selected() < 1) return;  // no row to follow
        l.call(
            [&] {
                // The keys come from the visit row in the ARRS buffer, while the two heading texts
                // built earlier are passed on for the history window.
                fBHistorySalesRoute(ARRS.EntityID.str(), ARRS.RouteID, ARRS.SalesRepID.str(),
                                    route_text.str(), entity_text.str());
            },
            true);
    });
    list.run();
    // Pairs with the open() above and must come after run(), since the route record is needed for
    // as long as the list is in use.
    ARSALESREPROUTE.close();
}

}  // namespace debko
