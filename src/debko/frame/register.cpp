// register.cpp: what the frame adds to the module: its menu entries and its
// demo rows (transaction types, then the AR settings of the demo logins).
#include "debko/frame/demo.h"
#include "debko/frame/settings.h"
#include "debko/frame/trtypes.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::kGroupFrame;

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        // Transaction types with their users and counters.
        {kGroupFrame, "AR Transaction Type", "TRPTRType", [] { TRPTRType(); }, {}, false, 10},
        // AR settings and GL integration groups.
        {kGroupFrame, "AR Set Default", "ARSetDefault", [] { ARSetDefault(); }, {}, false, 20},
        {kGroupFrame, "AR Configuration", "ARSetDefault_Old", [] { ARSetDefault_Old(); }, {}, false, 30},
        {kGroupFrame, "AR G/L Integration Group", "TARGLGroup", [] { TARGLGroup(); }, {}, false, 40},
    };
});

const suite::DemoRows demo(10, [](db::Connection& conn) {
    demo_frame(conn);
    demo_settings_rows(conn);
});

}  // namespace

}  // namespace debko
