// TINTAXGROUP.cpp: the inventory's list of item tax groups, as the module opens it to pick one.
// Opened with SelectRecord by the customer tax-group form from its tax-group lookup.
// Writes nothing; a pick leaves the tax group in the INTAXGROUP buffer.
#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/in_inventory.h"

namespace suite {

namespace {
const ListWindow kWindow{.procedure = "TINTAXGROUP",
                         .caption = "Tax Groups",
                         .width = 260,
                         .height = 180,
                         .sorts = {{"ID", "INT3:ID"}},
                         .lists = {{.table = &INTAXGROUP,
                                    .format = "50L(2)|M~ID~@s10@110L(2)|M~Description~@s25@",
                                    .columns = {"INT3:ID", "INT3:Description"}}}};
}  // namespace

void TINTAXGROUP() {
    ListProcedure(kWindow).run();
}

}  // namespace suite
