// menu_entries.cpp: the module's entry procedures on the host's menus, one
// line each, in the order of their subsystems (see menu.h for the forms).
#include "host/menu.h"

namespace host {

void register_menu() {
    // Entries are added here as their procedures are built.
}

}  // namespace host
