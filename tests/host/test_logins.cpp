// Logins and their passwords: the failed-login table under a flood of names,
// passwords taken from the environment, and the shortest password the host
// sets.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/app.h"
#include "host/session.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::Harness;
using nlohmann::json;

// Three failures lock both the name and the address they came from, so each is probed with a
// partner that has never failed. The flood stamps its failures up to 999 ms later than ADMIN's,
// which makes the locked records the oldest: dropping records by age alone would lift the
// lock-out.
TEST(LoginThrottle, AFloodOfNamesNeitherGrowsTheTableNorLiftsALockOut) {
    host::LoginThrottle throttle(50);
    auto now = host::Clock::now();
    for (int i = 0; i < 3; ++i) throttle.failed("ADMIN", "10.0.0.1", now);
    // The address differs from the failing one, so only the name's own record can cause this wait.
    ASSERT_GT(throttle.wait_seconds("ADMIN", "10.0.0.2", now), 0);
    // Each sprayed name from an address of its own, later than the lock-out.
    for (int i = 0; i < 1000; ++i)
        throttle.failed("USER" + std::to_string(i),
                        "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250),
                        now + std::chrono::milliseconds(i));
    EXPECT_LE(throttle.size(), 50u);
    EXPECT_GT(throttle.wait_seconds("ADMIN", "10.0.0.2", now), 0) << "the lock-out holds";
    EXPECT_GT(throttle.wait_seconds("NEWCOMER", "10.0.0.1", now), 0) << "and so does the address's";
}

// Thirty names against a limit of 10 push the early ones out. Every failure uses a new address, so
// no address reaches three and the waits come from the names alone.
TEST(LoginThrottle, TheOldestRecordsGoFirst) {
    host::LoginThrottle throttle(10);
    auto start = host::Clock::now();
    for (int i = 0; i < 30; ++i)
        throttle.failed("U" + std::to_string(i), "A" + std::to_string(i), start + std::chrono::seconds(i));
    // The newest name keeps its failures: two more lock it out.
    auto later = start + std::chrono::seconds(40);
    throttle.failed("U29", "B1", later);
    throttle.failed("U29", "B2", later);
    // U29 has one failure from the loop and two more here, three in all, which locks it.
    EXPECT_GT(throttle.wait_seconds("U29", "B3", later), 0);
    // The oldest was forgotten: it starts again from none.
    throttle.failed("U0", "C1", later);
    throttle.failed("U0", "C2", later);
    // Had U0's first failure been kept, these two would make three and the wait would be above 0.
    EXPECT_EQ(throttle.wait_seconds("U0", "C3", later), 0);
}

TEST(EnvironmentPasswords, AreTakenOutOfTheEnvironmentWhenRead) {
    for (const char* name : {"DEBKO_PASSWORD", "DEBKO_ADMIN_PASSWORD", "DEBKO_DEMO_PASSWORD"}) {
        ASSERT_EQ(setenv(name, "from-the-environment", 1), 0);
        if (std::string(name) == "DEBKO_DEMO_PASSWORD") {
            EXPECT_EQ(host::take_env(name), "from-the-environment");
        } else {
            // Creating the source already reads and clears the variable; the source then answers
            // from the value it holds.
            auto source = host::password_source(name);
            EXPECT_EQ(std::getenv(name), nullptr) << name << " is gone as soon as it is read";
            EXPECT_EQ(source("Password"), "from-the-environment");
        }
        EXPECT_EQ(std::getenv(name), nullptr) << name;
    }
}

struct PasswordCase {
    const char* password;
    bool taken;
};

class ShortestPassword : public ::testing::TestWithParam<PasswordCase> {};

// Both ways of setting a password on the page, a new login and a change, are sent before the
// branch, so each case checks them together.
TEST_P(ShortestPassword, HoldsForTheAdministrationPageAndTheStore) {
    Harness host;
    ASSERT_EQ(host.accounts().ensure_admin("root", Harness::kPassword), "");
    Browser root(host);
    ASSERT_EQ(root.login("root").status, 200);
    const std::string pw = GetParam().password;
    auto added = root.post("/api/admin", {{"op", "add"}, {"login", "dave"}, {"password", pw}, {"level", 1}});
    auto changed = root.post("/api/admin", {{"op", "password"}, {"login", "alice"}, {"password", pw}});
    if (GetParam().taken) {
        EXPECT_EQ(added.status, 200) << added.raw;
        EXPECT_EQ(changed.status, 200) << changed.raw;
        EXPECT_TRUE(host.accounts().authenticate("alice", pw));
        return;
    }
    for (const auto& r : {added, changed}) {
        EXPECT_EQ(r.status, 422) << r.raw;
        EXPECT_EQ(r.body.value("error", ""), "A password has at least 8 characters.");
    }
    EXPECT_FALSE(host.accounts().user("dave"));
    EXPECT_TRUE(host.accounts().authenticate("alice", Harness::kPassword)) << "the old password stands";
    // A non-empty result is the refusal; the next line shows that root's password was not replaced
    // on the way.
    EXPECT_NE(host.accounts().ensure_admin("root", pw), "");
    EXPECT_TRUE(host.accounts().authenticate("root", Harness::kPassword));
}

// The limit counts characters, not bytes: seven two-byte characters make 14 bytes and are refused,
// while one more "!" makes eight characters and is taken.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ShortestPassword,
    ::testing::Values(PasswordCase{"", false}, PasswordCase{"seven77", false},
                      // Seven characters in more than eight bytes.
                      PasswordCase{"\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC", false},
                      PasswordCase{"eight888", true},
                      PasswordCase{"\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC!", true}));

}  // namespace
