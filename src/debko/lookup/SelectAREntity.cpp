// SelectAREntity.cpp: picker of the entities in the login's range that are the login's.
// Opened by the area-by-entity form and the focus-item windows.
// Writes nothing; a pick leaves the entity in the QZENTITY buffer.
#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{.procedure = "SelectAREntity",
                                .caption = "Select Entity ID",
                                .width = 293,
                                .height = 190,
                                .locator_picture = "@s40",
                                .clear_icon = "clear.gif",
                                .sorts = {{"Entity ID", "QZE:EntityID"}, {"Description", "QZE:Description"}},
                                .lists = {{.table = &QZENTITY,
                                           .format = "45L(2)|M~Entity ID~@s10@200L(2)|M~Description~@s50@",
                                           .columns = {"QZE:EntityID", "QZE:Description"}}}};
}  // namespace

void SelectAREntity() {
    suite::ListProcedure p(kWindow);
    p.on_open([](suite::ListProcedure& p) {
        p.add_filter("QZE.EntityID BETWEEN " + lookup::text(Glo::Entity1().str()) + " AND " +
                     lookup::text(Glo::Entity2().str()) + " AND " + lookup::login_has_entity("QZE.EntityID"));
    });
    p.run();
}

}  // namespace debko
