// TINITEM.cpp: the inventory's item list, as the module opens it to pick an item.
// Opened with SelectRecord by the focus-item form and the customer tax-group form.
// Writes nothing; a pick leaves the item in the INITEM buffer.
#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/in_inventory.h"

namespace suite {

namespace {
const ListWindow kWindow{
    .procedure = "TINITEM",
    .caption = "Items",
    .width = 380,
    .height = 200,
    .sorts = {{"Item ID", "INI26:ItemID"},
              {"Description", "INI26:Description"},
              {"Barcode", "INI26:Barcode"}},
    .lists = {{.table = &INITEM,
               .format = "12L(5)|FI~B~L(2)@n-7@80L(2)|M~Item ID~@s30@180L(2)|M~Description~@s60@"
                         "70L(2)|M~Barcode~@s30@30L(2)|M~Unit~@s5@",
               .columns = {"INI26:Blocked", "INI26:ItemID", "INI26:Description", "INI26:Barcode",
                           "INI26:Inventory_Unit"}}}};
}  // namespace

void TINITEM() {
    ListProcedure list(kWindow);
    // Blocked items show with the cancel icon; the caller decides what it takes.
    list.on_update_queue([](VXMSQL1& l) { l.set_icon(1, INI26.Blocked != 0 ? "~wizcncl.ico" : ""); });
    list.run();
}

}  // namespace suite
