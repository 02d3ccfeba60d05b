// A save and a delete that another user's writes break into on PostgreSQL
// (a deadlock: the two sessions lock the header and its schedule row in
// opposite order): the user reads a plain message, nothing is half-written,
// the form stays as typed, and a delete is tried once more by itself.
#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <string>
#include <thread>

#include "db/connection.h"
#include "opening_fixture.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using opening_test::OpeningTest;

constexpr const char* kPlain = "Another user was changing the same rows: try again.";

class Conflicts : public OpeningTest {
  protected:
    void SetUp() override {
        OpeningTest::SetUp();
        if (GetParam() != "postgresql") GTEST_SKIP() << "SQLite writers run one at a time";
    }

    // Another user who holds the invoice's schedule row, waits until this
    // session waits for it, and then asks for the header this session holds:
    // this session is the one the server undoes (the other waits far longer
    // before it looks for a deadlock).
    // Returns once the row is held.
    std::thread other_user(long sys) {
        std::latch held(1);
        std::thread t([this, sys, &held] {
            auto c = db::Connection::open(setting_);
            c->execute("SET deadlock_timeout = '60s'");
            db::Transaction tx(*c);
            c->execute("SELECT 1 FROM DBA.RPPMTSCH WHERE SiteID = 'HQ' AND Sys = ? FOR UPDATE", {sys});
            held.count_down();
            for (int n = 0; n < 500; ++n) {
                auto waiting = c->query_value(
                    "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                    "wait_event_type = 'Lock' AND pid <> pg_backend_pid()");
                if (waiting && waiting->as_int() > 0) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            c->execute("SELECT 1 FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = ? FOR UPDATE", {sys});
            tx.rollback();
        });
        held.wait();
        return t;
    }
};

TEST_P(Conflicts, ASaveBrokenIntoReadsThePlainMessageAndKeepsTheFormAsTyped) {
    long sys = add_opening({});
    add_schedule(sys, 1, "110");
    // A save that writes the schedule rows after the header.
    sql("CREATE FUNCTION dba.hold_schedule_after_header() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "PERFORM 1 FROM dba.rppmtsch WHERE siteid = NEW.siteid AND sys = NEW.sys FOR UPDATE; RETURN NEW; "
        "END $$");
    sql("CREATE TRIGGER HOLD_SCHEDULE_AFTER_HEADER AFTER UPDATE ON DBA.RPTRANSHDR FOR EACH ROW EXECUTE "
        "FUNCTION dba.hold_schedule_after_header()");
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    ui.type("?RPT:TAXABLE", "250");
    auto other = other_user(sys);
    ui.press("?OK");
    other.join();
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, kPlain);
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(text("SELECT CAST(CAST(NetAmt AS INTEGER) AS VARCHAR(9)) FROM DBA.RPTRANSHDR"), "110");
    EXPECT_EQ(text("SELECT COALESCE(Changed_by, '') FROM DBA.RPTRANSHDR"), "");
    // As typed: OK again saves it.
    EXPECT_EQ(ui.control("?RPT:TAXABLE").value.find("250") != std::string::npos, true);
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT CAST(CAST(NetAmt AS INTEGER) AS VARCHAR(9)) || '|' || Changed_by FROM "
                   "DBA.RPTRANSHDR"),
              "260|ANN");
}

TEST_P(Conflicts, ADeleteBrokenIntoIsTriedOnceMoreAndGoes) {
    long sys = add_opening({});
    add_schedule(sys, 1, "110");
    headless::Ui ui;
    open_list(ui);
    ui.press("?DELETE");
    ASSERT_TRUE(ui.has_message());
    auto other = other_user(sys);
    ui.answer(rt::Button::Yes);
    other.join();
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPPMTSCH"), 0);
    ui.press("?EXIT");
}

DEBKO_INSTANTIATE_ENGINES(Conflicts);

}  // namespace
