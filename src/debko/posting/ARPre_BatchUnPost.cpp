// ARPre_BatchUnPost.cpp: "AR Unpost from GL", the process window that takes
// every approved, posted AR document in the chosen ranges of the current
// period back from the ledger through DBA.RP_BatchUnpost and reports how many
// were unposted and how many failed. Opened from the host's menu.
#include "debko/posting/batch_dialog.h"
#include "debko/posting/posting.h"
#include "suite/rights_list.h"

namespace debko {

namespace {
const suite::RightsList kRights{"ARPre_BatchUnPost", "Access|||||||||||||||||||||||||||||||"};
}  // namespace

void ARPre_BatchUnPost() {
    posting::run_batch_dialog(
        {"ARPre_BatchUnPost", "AR Unpost from GL",
         "This procedure will unpost every voucher in the following accounting period:", false, &kRights, 1,
         "RP_BatchUnpost", " Journal(s) unposted successfully.|", " Journal(s) failed to be unposted."});
}

}  // namespace debko
