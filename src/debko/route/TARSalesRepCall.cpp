// TARSalesRepCall.cpp: the call days ("Call Management Records") of the
// login's entity range in its current period, with the route of each day.
// Opened by the host's menu; opens UpdateARSalesRepCall to insert, change and
// delete. Writes nothing itself; prints the call days "1510087".
#include <string>

#include "db/connection.h"
#include "debko/dict/route.h"
#include "debko/route/route.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

const suite::RightsList kRights{
    "TARSalesRepCall",
    "Access|Insert|Change|Delete|Print|||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE"), suite::without("Print").hide("?Print")}};

const suite::ListWindow kWindow{
    .procedure = "TARSalesRepCall",
    .caption = "Call Management Records",
    .sort = false,
    .lists = {{.table = &ARSALESREPCALLHDR,
               .format = "45L(2)|M~Entity ID~@s10@45L(2)|M~Site ID~@s10@45R(2)|M~Date~L@d6-@"
                         "35R(2)|M~Route ID~L@n-7@200L(2)|M~Route Description~@s200@",
               .columns = {"ARCH:EntityID", "ARCH:SiteID", "ARCH:CallDate", "ARCH:RouteID", "ARR:Desciption"},
               .carried = {"ARCH:Sys", "ARCH:PeriodID"},
               .joins = {{&ARSALESREPROUTE,
                          {{"ARR:EntityID", "ARCH:EntityID"}, {"ARR:RouteID", "ARCH:RouteID"}}}},
               .order = "ARCH:CallDate"}},
    .print = {"1510087", "AR Call Management"},
    .tables = {&DUMMYTOTALS, &QZPERIOD},
    .form = UpdateARSalesRepCall,
    .rights = &kRights};

}  // namespace

void TARSalesRepCall() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) {
        suite::SETCOUNTWINDOW(1);
        l.add_filter("ARCH.EntityID >= " + db::quote(Glo::Entity1().str()) +
                     " AND ARCH.EntityID <= " + db::quote(Glo::Entity2().str()) +
                     " AND ARCH.PeriodID = " + std::to_string(Glo::CurrentPeriod().get()));
    });
    // Nothing to print without a call day.
    list.on_new_selection([](suite::ListProcedure& l) { l.disable("?Print", l.list().records() == 0); });
    list.on_close([](suite::ListProcedure&) { suite::SETCOUNTWINDOW(0); });
    list.run();
}

}  // namespace debko
