// SelectLoginSites.cpp: picker of the sites the login may work in ("Site ID").
// Opened by the route, call and route-calendar forms of the routes subsystem.
// Writes nothing; a pick leaves the site in the LOGINSITES and QZSITE buffers.
#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{.procedure = "SelectLoginSites",
                                .caption = "Site ID",
                                .width = 267,
                                .height = 190,
                                .locator_picture = "@s40",
                                .clear_icon = "CLEAR.ICO",
                                .sort = false,
                                .lists = {{.table = &LOGINSITES,
                                           .format = "60L(2)|M~SiteID~@s10@100L(2)|M~Description~@s25@",
                                           .columns = {"Log:SiteID", "QZS1:Description"},
                                           .selected = {"Log:LoginID", "QZS1:SiteID"},
                                           .joins = {{&QZSITE, {{"QZS1:SiteID", "Log:SiteID"}}}}}}};
}  // namespace

void SelectLoginSites() {
    suite::ListProcedure p(kWindow);
    p.on_open([](suite::ListProcedure& p) { p.add_filter("Log.LoginID = " + lookup::login()); });
    p.run();
}

}  // namespace debko
