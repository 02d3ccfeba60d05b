// menu_classification.cpp: menu entries of the module's classification procedures.
#include "host/menu.h"

namespace host {

void register_menu_classification() {}

}  // namespace host
