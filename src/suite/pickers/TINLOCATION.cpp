// TINLOCATION.cpp: the inventory module's picker of stock locations ("Location").
// Opened by the "Create SO" window of call management with SelectRecord.
// Writes nothing; a pick leaves the location in the INLOCATION buffer.
#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/in_inventory.h"

namespace suite {

namespace {
const ListWindow kWindow = [] {
    ListWindow w;
    w.procedure = "TINLOCATION";
    w.caption = "Location";
    w.first().table = &INLOCATION;
    w.first().format = "50L(2)|M~Location ID~@s10@50L(2)|M~Warehouse ID~@s10@150L(2)|M~Description~@s50@";
    w.first().columns = {{"INL:LocationID"}, {"INL:WarehouseID"}, {"INL:Description"}};
    w.first().filter = "COALESCE(INL.Blocked, 0) = 0";
    w.sorts = {{"Location ID", "INL:LocationID"}};
    return w;
}();
}  // namespace

void TINLOCATION() {
    ListProcedure(kWindow).run();
}

}  // namespace suite
