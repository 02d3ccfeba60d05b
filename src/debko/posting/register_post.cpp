// register_post.cpp: what posting adds to the module: the menu entries of the
// batch posting dialogs, the rounding write-off and the exception log, and
// the demo rows of posting.
#include "debko/posting/posting.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::kGroupPosting;

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {kGroupPosting, "AR Post to GL", "ARPre_BatchPost", [] { ARPre_BatchPost(); }, "ARPre_BatchPost",
         false, 30},
        {kGroupPosting, "AR Unpost from GL", "ARPre_BatchUnPost", [] { ARPre_BatchUnPost(); },
         "ARPre_BatchUnPost", false, 40},
        {kGroupPosting, "Set Write Off AR Rounding", "ARSetFixDiscrepancy", [] { ARSetFixDiscrepancy(); },
         "AR_SetfixDiscrepency", false, 80},
        {kGroupPosting, "Write Off AR Rounding", "AR_FixDiscrepancy", [] { AR_FixDiscrepancy(); },
         "AR_FixDiscrepancy", false, 90},
        // The window checks no rights of its own.
        suite::host_guarded(
            {kGroupPosting, "Exception Log", "AR_ExceptionLog", [] { AR_ExceptionLog(); }, {}, false, 100}),
    };
});

const suite::DemoRows demo(80, posting::demo_posting);

}  // namespace

}  // namespace debko
