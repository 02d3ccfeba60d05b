// The module's menu entries that the host guards: a login without their right
// gets the refusal and no window, so nothing behind the entry can run.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "suite/rights.h"
#include "suite/rights_list.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::Harness;

TEST(ModuleMenuGuard, ABalanceTransferWithoutTheRightIsRefusedBeforeItsWindowOpens) {
    Harness::Options options;
    options.demo = true;
    Harness host(options);
    Browser trainee(host);
    trainee.login_ready("trainee");
    auto denied = trainee.open("TransferBalance");
    ASSERT_EQ(denied.status, 200) << denied.raw;
    EXPECT_TRUE(denied.body["state"]["windows"].empty());
    ASSERT_EQ(denied.body["state"]["messages"].size(), 1u);
    EXPECT_EQ(denied.body["state"]["messages"][0]["text"].get<std::string>(),
              std::string(suite::kAccessRestrictedText));
    auto answered = trainee.event({{"action", "answer"}, {"button", "Ok"}});
    EXPECT_TRUE(answered.body["state"]["windows"].empty());
    EXPECT_TRUE(answered.body["state"]["messages"].empty());
}

// An entry the host does not guard is opened for any login, so its procedure
// must check a rights list of its own; otherwise the menu greys it for everyone
// while a request still opens it.
TEST(ModuleMenuGuard, EveryEntryIsGuardedByTheHostOrByItsProceduresOwnRights) {
    std::set<std::string> declared;
    for (const suite::RightsList* r : suite::declared_rights()) declared.insert(r->name());
    for (const host::MenuEntry& e : host::Menu::entries()) {
        if (e.host_guard || e.procedure.rfind("Test", 0) == 0) continue;
        EXPECT_TRUE(declared.count(e.rights_name))
            << e.procedure << " (" << e.caption << ") is opened unguarded under " << e.rights_name;
    }
}

}  // namespace
