// SelectLoginEntities.cpp: picker of the entities the login may work in ("Entity ID").
// Opened by the route-calendar form and the calendar copy of the routes subsystem.
// Writes nothing; a pick leaves the entity in the LOGINENTITIES and QZENTITY buffers.
#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{.procedure = "SelectLoginEntities",
                                .caption = "Entity ID",
                                .width = 267,
                                .height = 190,
                                .locator_picture = "@s40",
                                .clear_icon = "CLEAR.ICO",
                                .sort = false,
                                .lists = {{.table = &LOGINENTITIES,
                                           .format = "60L(2)|M~EntityID~@s10@100L(2)|M~Description~@s50@",
                                           .columns = {"LGE:EntityID", "QZE:Description"},
                                           .selected = {"LGE:LoginID", "QZE:EntityID"},
                                           .joins = {{&QZENTITY, {{"QZE:EntityID", "LGE:EntityID"}}}}}}};
}  // namespace

void SelectLoginEntities() {
    suite::ListProcedure p(kWindow);
    p.on_open([](suite::ListProcedure& p) { p.add_filter("LGE.LoginID = " + lookup::login()); });
    p.run();
}

}  // namespace debko
