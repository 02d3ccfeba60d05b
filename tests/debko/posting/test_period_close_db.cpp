// The database side of the period close: DBA.ARCreate_ClosePeriod checks again
// what the window checked, under the period's lock, and only then sets the
// period's AR status; a refusal leaves the period as it was.
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/posting_fixture.h"

namespace {

using posting_test::DocRow;

// Calls the closing procedure directly, with no window in between, so that its own checks have to
// do the refusing. close() hands back the refusal text, or an empty string when the call
// succeeded, and ar_status() reads what the call left behind. SetUp prepares period 20 so that
// mode 1 succeeds: 19 is closed, 21 exists and inventory is closed. Each test then takes away one
// of these conditions or adds a document. Mode 1 closes and mode 2 closes permanently, and on
// success the mode becomes the period's new AR status.
class PeriodCloseDb : public posting_test::PostingTest {
  protected:
    void SetUp() override {
        PostingTest::SetUp();
        add_period(21, 2017, 9);
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 1, INStatus = 2 WHERE PeriodID = 19");
        sql("UPDATE DBA.QZPERIOD SET INStatus = 1 WHERE PeriodID = 20");
    }
    // The period is passed as a Value and not as a number, so that text can be sent as well, even
    // text that is no period at all.
    static std::string close(const rt::Value& p, int mode) {
        suite::SqlReply q;
        if (q.call_no_result("DBA.ARCreate_ClosePeriod", {p, rt::Value(mode), rt::Value("ANN         ")}))
            return "";
        return af::FILEERROR();
    }
    static int ar_status(long p) {
        // A missing row gives -1, which no real status uses; the case loop relies on this to find
        // periods that a setup deleted.
        if (count("SELECT COUNT(*) FROM DBA.QZPERIOD WHERE PeriodID = ?", {p}) == 0) return -1;
        return static_cast<int>(count("SELECT ARStatus FROM DBA.QZPERIOD WHERE PeriodID = ?", {p}));
    }
};

struct CloseCase {
    const char* name;
    const char* setup;  // statement run first, "" for none
    int mode;
    const char* refusal;  // "" when the close goes through
};

TEST_P(PeriodCloseDb, EachCheckRefusesWithTheWindowsTextAndLeavesThePeriodOpen) {
    // Some rows fail several checks at once and so fix their order. In "previous not permanent"
    // inventory is at 1 too, yet the previous period is named. In "permanently closed is final"
    // both are short of permanent, yet the period's own status is named first.
    const CloseCase cases[] = {
        {"open period closes", "", 1, ""},
        {"previous period open", "UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE PeriodID = 19", 1,
         "Previous period has not been closed."},
        {"previous not permanent", "", 2, "Previous period has not been closed permanently."},
        {"first period passes", "DELETE FROM DBA.QZPERIOD WHERE PeriodID = 19", 1, ""},
        {"inventory open", "UPDATE DBA.QZPERIOD SET INStatus = 0 WHERE PeriodID = 20", 1,
         "Inventory application has not been closed."},
        {"inventory not permanent", "UPDATE DBA.QZPERIOD SET ARStatus = 2 WHERE PeriodID = 19", 2,
         "Inventory application has not been permanently closed."},
        {"last period never closes", "DELETE FROM DBA.QZPERIOD WHERE PeriodID = 21", 1,
         "Next Accounting Period has not been set."},
        {"closed period only closes permanently", "UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20", 1,
         "Accounting Period 20 has been closed."},
        {"permanently closed is final", "UPDATE DBA.QZPERIOD SET ARStatus = 2 WHERE PeriodID = 20", 2,
         "Accounting Period 20 has been closed permanently."},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the case before, which may have closed period 20 or changed its inventory status.
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 0, INStatus = 1 WHERE PeriodID = 20");
        sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 19");
        // Period 19 may have been deleted by a setup; the update above then touched no row, so the
        // period is added again and closed.
        if (ar_status(19) < 0) {
            add_period(19, 2017, 7);
            sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 19");
        }
        if (ar_status(21) < 0) add_period(21, 2017, 9);
        if (*c.setup) sql(c.setup);
        int before = ar_status(20);
        EXPECT_EQ(close(rt::Value(20), c.mode), c.refusal);
        // After a refusal the status must equal the one read just before the call, which is 1 or 2
        // for the cases on a closed period. After a success it must equal the mode.
        EXPECT_EQ(ar_status(20), *c.refusal ? before : c.mode);
    }
}

TEST_P(PeriodCloseDb, PermanentCloseOfAClosedPeriodNeedsEverythingPermanent) {
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 2 WHERE PeriodID = 19");
    // Period 20 starts at 1, as after an ordinary close. With 19 and inventory both at 2, nothing
    // stands in the way of mode 2.
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 1, INStatus = 2 WHERE PeriodID = 20");
    EXPECT_EQ(close(rt::Value("20"), 2), "");
    EXPECT_EQ(ar_status(20), 2);
}

TEST_P(PeriodCloseDb, AnUnpostedDocumentEnteredAfterTheWindowLookedStillRefuses) {
    // Void ones, other kinds and other periods never count.
    add_doc({.trno = "SI0001", .void_ = 1});
    add_doc({.trno = "XX0001", .trans_code = 7, .type = "SI"});
    add_doc({.trno = "SI0002", .period = 19});
    // The only document that can block: code 14, in period 20, neither void nor posted.
    long late = add_doc({.trno = "PM0001", .trans_code = 14});
    EXPECT_EQ(close(rt::Value(20), 1),
              "There are some transactions that have not been posted.|They should be posted before closing "
              "period");
    EXPECT_EQ(ar_status(20), 0);
    ASSERT_EQ(post(late), "");
    // The same call now succeeds, so the unposted document was the sole reason for the refusal.
    EXPECT_EQ(close(rt::Value(20), 1), "");
    EXPECT_EQ(ar_status(20), 1);
    // Once closed, the period takes no more postings or unpostings.
    EXPECT_NE(unpost(late), "");
    EXPECT_EQ(posted(late), 1);
}

TEST_P(PeriodCloseDb, BadArgumentsAreRefused) {
    // The text is refused as a whole; its leading 20 is not taken for the period.
    EXPECT_EQ(close(rt::Value("20 or 1=1"), 1), "Accounting Period is not valid.");
    EXPECT_EQ(close(rt::Value(20), 3), "Closing mode must be 1 or 2.");
    // Unlike a missing previous period, a missing row for the period itself is an error.
    EXPECT_EQ(close(rt::Value(99), 1), "Accounting Period 99 has not been set.");
    EXPECT_EQ(ar_status(20), 0);
}

DEBKO_INSTANTIATE_ENGINES(PeriodCloseDb);

}  // namespace
