// Two users pressing OK of "Create AR Invoice Tax Adjusment" for the same
// invoices at once: each invoice is adjusted once, and the user whose run
// could not go reads why, with the dialog kept (the refusal used to end the
// whole window stack without a word).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "suite/dbproc/tax_adjust.h"
#include "support/db_fixture.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::control;
using hosttest::Harness;
using hosttest::top_window;
using nlohmann::json;

using hosttest::number;

// The reply once the session's thread waits for the user again.
Browser::Reply settled(Browser& b, Browser::Reply r) {
    for (int i = 0; i < 200 && r.body.value("busy", false); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        r = b.get("/api/state");
    }
    return r;
}

// From the menu to the creation dialog with both types chosen.
void to_dialog(Browser& b) {
    auto r = b.open("Pre_CreateARTaxAdj");
    ASSERT_EQ(r.status, 200) << r.raw;
    r = settled(b, b.event({{"action", "press"}, {"control", "?OK"}}));
    ASSERT_EQ(top_window(r.body)["caption"], "Sales Invoice Tax Adjustment To Process") << r.raw;
    r = settled(b, b.event({{"action", "press"}, {"control", "?SelectAll"}}));
    ASSERT_TRUE(r.body["state"]["messages"].empty()) << r.raw;
    r = settled(b, b.event({{"action", "press"}, {"control", "?CreateAdj"}}));
    ASSERT_EQ(top_window(r.body)["caption"], "Create AR Invoice Tax Adjusment") << r.raw;
    for (const char* use : {"?CRType", "?DBType"}) {
        const json& c = control(top_window(r.body), use);
        ASSERT_FALSE(c["choices"].empty()) << use << r.raw;
        r = b.event({{"action", "choose"}, {"control", use}, {"text", c["choices"][0]}});
        ASSERT_EQ(r.status, 200) << r.raw;
    }
}

class TaxAdjustmentRace : public ::testing::TestWithParam<std::string> {};

// Both dialogs open with their types chosen; the first user's run is held
// inside while the second presses OK, which is what pressing together comes
// to.
TEST_P(TaxAdjustmentRace, OneRunAdjustsAndTheOtherUserReadsWhyWithTheDialogKept) {
    dbtest::TestDatabase db(GetParam());
    Harness::Options o;
    o.demo = true;
    o.database = db.setting();
    Harness host(o);
    const std::string made = "SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Remarks = '*TaxAdj*'";
    const std::string twice =
        "SELECT COUNT(*) FROM (SELECT TrManualRef, TransCode FROM DBA.RPTRANSHDR WHERE Remarks = '*TaxAdj*' "
        "GROUP BY TrManualRef, TransCode HAVING COUNT(*) > 1) t";
    const int64_t before = number(made);
    Browser a(host), b(host);
    a.login_offered("accountant");
    b.login_offered("accountant");
    to_dialog(a);
    to_dialog(b);

    std::promise<void> inside, release;
    auto held = release.get_future().share();
    std::atomic<int> entered{0};
    suite::dbproc::taxadj::process_hook = [&] {
        if (entered++ != 0) return;  // the second run got in too: a fault
        inside.set_value();
        held.wait();
    };
    Browser::Reply first;
    std::thread pressing([&] { first = a.event({{"action", "press"}, {"control", "?OK"}}); });
    inside.get_future().wait();
    auto second = settled(b, b.event({{"action", "press"}, {"control", "?OK"}}));
    release.set_value();
    pressing.join();
    suite::dbproc::taxadj::process_hook = nullptr;
    first = settled(a, first);

    EXPECT_EQ(entered, 1);
    ASSERT_EQ(second.status, 200) << second.raw;
    ASSERT_FALSE(second.body["state"]["messages"].empty()) << second.raw;
    EXPECT_EQ(second.body["state"]["messages"][0]["text"],
              "Process cancelled because it is being used by another user.");
    EXPECT_EQ(top_window(second.body)["caption"], "Create AR Invoice Tax Adjusment") << second.raw;
    ASSERT_FALSE(first.body["state"]["messages"].empty()) << first.raw;
    std::string done = first.body["state"]["messages"][0]["text"];
    EXPECT_NE(done.find("successfully processed"), std::string::npos) << done;
    EXPECT_GT(number(made), before);
    EXPECT_EQ(number(twice), 0);

    // The refused user's OK, once the other run is over, finds nothing left to adjust.
    auto again = b.event({{"action", "answer"}, {"button", second.body["state"]["messages"][0]["default"]}});
    again = settled(b, b.event({{"action", "press"}, {"control", "?OK"}}));
    ASSERT_FALSE(again.body["state"]["messages"].empty()) << again.raw;
    std::string later = again.body["state"]["messages"][0]["text"];
    EXPECT_EQ(later.rfind("0 invoices successfully processed", 0), 0u) << later;
    EXPECT_EQ(number(twice), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TaxAdjustmentRace, ::testing::ValuesIn(dbtest::test_engines()),
                         dbtest::engine_test_name);

}  // namespace
