// menu_lookup.cpp: menu entries of the module's lookup procedures.
#include "host/menu.h"

namespace host {

void register_menu_lookup() {}

}  // namespace host
