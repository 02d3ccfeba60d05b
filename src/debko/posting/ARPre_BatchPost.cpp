// ARPre_BatchPost.cpp: "AR Post to GL", the process window that posts every
// approved, unposted AR document in the chosen ranges of the current period
// through DBA.RP_CreateGL and reports how many were posted and how many failed.
// Opened from the host's menu.
#include "debko/posting/batch_dialog.h"
#include "debko/posting/posting.h"
#include "suite/rights_list.h"

namespace debko {

namespace {
const suite::RightsList kRights{"ARPre_BatchPost", "Access|||||||||||||||||||||||||||||||"};
}  // namespace

void ARPre_BatchPost() {
    posting::run_batch_dialog(
        {"ARPre_BatchPost", "AR Post to GL",
         "This procedure will post every voucher in the following accounting period:", true, &kRights, 0,
         "RP_CreateGL", " Journal(s) posted successfully.|", " Journal(s) failed to be posted."});
}

}  // namespace debko
