// menu_entries.cpp: the module's entry procedures on the host's menus. Each
// subsystem keeps its entries in its own file (menu_<subsystem>.cpp), one line
// each, in the order of its procedures (see menu.h for the forms).
#include "host/menu.h"

namespace host {

void register_menu_frame();
void register_menu_lookup();
void register_menu_classification();
void register_menu_salesorg();

void register_menu() {
    register_menu_frame();
    register_menu_lookup();
    register_menu_classification();
    register_menu_salesorg();
}

}  // namespace host
