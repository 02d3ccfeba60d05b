// menu_salesorg.cpp: menu entries of the module's salesorg procedures.
#include "host/menu.h"

namespace host {

void register_menu_salesorg() {}

}  // namespace host
