// menu_frame.cpp: menu entries of the module's frame procedures.
#include "host/menu.h"

#include "debko/frame/settings.h"
#include "debko/frame/trtypes.h"

namespace host {

void register_menu_frame() {
    // Transaction types with their users and counters.
    Menu::add({kGroupFrame, "AR Transaction Type", "TRPTRType", [] { debko::TRPTRType(); }});
    // AR settings and GL integration groups.
    Menu::add({kGroupFrame, "AR Set Default", "ARSetDefault", [] { debko::ARSetDefault(); }});
    Menu::add({kGroupFrame, "AR Configuration", "ARSetDefault_Old", [] { debko::ARSetDefault_Old(); }});
    Menu::add({kGroupFrame, "AR G/L Integration Group", "TARGLGroup", [] { debko::TARGLGroup(); }});
}

}  // namespace host
