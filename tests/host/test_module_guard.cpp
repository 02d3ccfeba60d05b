// The module's menu entries that the host guards: a login without their right
// gets the refusal and no window, so nothing behind the entry can run.
#include <gtest/gtest.h>

#include <string>

#include "suite/rights.h"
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

}  // namespace
