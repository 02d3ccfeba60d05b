// menu_frame.cpp: menu entries of the module's frame procedures.
#include "host/menu.h"

namespace host {

void register_menu_frame() {}

}  // namespace host
