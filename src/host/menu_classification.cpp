// menu_classification.cpp: menu entries of the module's classification procedures,
// as the folder's menu rows give them: the group structure, the four customer-group
// lists and the twenty level lists. Each checks its own rights; the group and level
// forms open only from their lists.
#include "debko/classification/classification.h"
#include "host/menu.h"

namespace host {

void register_menu_classification() {
    for (const auto& row : debko::classification::menu_rows())
        Menu::add({kGroupClassification, row.caption, row.procedure, row.open, row.rights_name});
}

}  // namespace host
