// register_post.cpp: what posting adds to the module: the menu entries of the
// batch posting dialogs, the rounding write-off and the exception log, their
// exports with the one-document posting, and the demo rows of posting.
#include <span>

#include "debko/dict/procedures.h"
#include "debko/posting/posting.h"
#include "suite/exports.h"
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

const suite::ExportRegistration exports({
    {"PostBatch", [] { PostBatch(); }},
    {"POST_OR_UNPOST", [] { POST_OR_UNPOST(); }},
    {"ARPre_BatchPost", [] { ARPre_BatchPost(); }},
    {"ARPre_BatchUnPost", [] { ARPre_BatchUnPost(); }},
    {"ARSetFixDiscrepancy", [] { ARSetFixDiscrepancy(); }},
    {"AR_FixDiscrepancy", [] { AR_FixDiscrepancy(); }},
    {"AR_ExceptionLog", [] { AR_ExceptionLog(); }},
    {.name = "BrowseAR_QZEXceptionLog",
     .codes = "l",
     .invoke =
         [](std::span<const rt::Value> a) {
             BrowseAR_QZEXceptionLog(suite::export_long(a, 0));
             return rt::Value();
         }},
});

const suite::DemoRows demo(80, posting::demo_posting);

}  // namespace

}  // namespace debko
