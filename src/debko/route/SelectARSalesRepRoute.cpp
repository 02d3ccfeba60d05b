// SelectARSalesRepRoute.cpp: picker of the representatives who work a route
// and are not blocked ("Sales Rep by Route"), each once however many customers
// they visit on it.
// Opened with SelectRecord by the sales call form with the call day's entity
// and route.
// Writes nothing; the pick stands in ARS5.
#include <string>

#include "db/connection.h"
#include "debko/dict/salesorg.h"
#include "debko/route/route.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "SelectARSalesRepRoute",
    .caption = "Sales Rep by Route",
    .sorts = {{"Sales Rep ID", "ARS5:SalesRepID"}, {"Name", "ARS5:Name_"}, {"Spv ID", "ARS5:SpvID"}},
    .lists = {{.table = &ARSALESREP,
               .format = "50L(2)|M~Sales Rep ID~@s10@110L(2)|M~Name~@s25@50L(2)|M~Spv ID~@s10@",
               .columns = {"ARS5:SalesRepID", "ARS5:Name_", "ARS5:SpvID"}}}};

}  // namespace

void SelectARSalesRepRoute(std::string_view entity, rt::LONG route) {
    std::string filter =
        "EXISTS (SELECT 1 FROM DBA.ARSalesSubRoute s JOIN DBA.ARSalesRepDtl d ON s.SalesRepID = d.SalesRepID "
        "WHERE s.EntityID = " +
        db::quote(entity) + " AND s.RouteID = " + std::to_string(route) +
        " AND s.SalesRepID = ARS5.SalesRepID AND d.Blocked = 0)";
    suite::ListProcedure list(kWindow);
    list.on_open([&filter](suite::ListProcedure& l) { l.add_filter(filter); });
    list.run();
}

}  // namespace debko
