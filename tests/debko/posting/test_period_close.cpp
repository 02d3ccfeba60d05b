// The period close window: what it offers at open, the checks of a press in
// order (each refusal closing the window with its text), when it runs the
// unrealised-difference calculation first, and the close itself.
#include <gtest/gtest.h>

#include "debko/posting/periods.h"
#include "runtime/event.h"
#include "suite/globals.h"
#include "support/db_fixture.h"
#include "support/period_fixture.h"

namespace {

using posting_test::DocRow;

// Drives the period close window through a headless UI and reads the outcome back from the
// database, the messages shown and the window count. The fixture leaves period 20 ready to close,
// with 19 before it and 21 after it; each test spoils one condition with a statement, presses a
// button and looks at the AR status. Status 0 is open, 1 closed and 2 closed permanently. A
// refused press leaves the status as it was, while a successful one moves it to 1 or 2. Tests that
// loop over cases call reset_periods() first, so that no case inherits the status left by the one
// before.
class PeriodClose : public period_test::PeriodTest {};

TEST_P(PeriodClose, OpeningOffersWhatTheStatusAllows) {
    // close and permanent tell which button must be enabled once the window is open. Status 1
    // leaves only the permanent close and status 2 leaves neither. A missing closing rate disables
    // both although the period is open, and a missing period row disables nothing.
    struct Case {
        const char* name;
        const char* setup;
        bool close, permanent;
        const char* warning;
    } cases[] = {
        {"open", "", true, true, ""},
        {"closed", "UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 20", false, true, ""},
        {"closed permanently", "UPDATE DBA.QZPERIOD SET ARStatus = 2 WHERE PeriodID = 20", false, false, ""},
        {"no closing rate", "UPDATE DBA.QZPERIOD SET ClosingRateID = 0 WHERE PeriodID = 20", false, false,
         "Cannot reprocess AR unrealized forex gain/loss calculation in period 20|because closing rate is not "
         "available"},
        {"no period row", "DELETE FROM DBA.QZPERIOD WHERE PeriodID = 20", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_periods();
        if (*c.setup) sql(c.setup);
        // Cleared so that the date found after Cancel can only have been set by the window, not
        // left over from the case before.
        Glo::DATE() = 0;
        headless::Ui ui;
        start(ui, [] { debko::Close_Prd_ar(); });
        if (*c.warning) {
            EXPECT_EQ(ui.message().title, "Warning");
            EXPECT_EQ(messages(ui), std::vector<std::string>{c.warning});
        }
        EXPECT_EQ(ui.caption(), "AR Closing Accounting Period");
        EXPECT_EQ(!ui.control("?CLOSE").disabled, c.close);
        EXPECT_EQ(!ui.control("?PERMANENT").disabled, c.permanent);
        EXPECT_TRUE(ui.control("?RECUFX").checked);
        // The open window counts as one and must give that count back on Cancel, or later cases
        // would start from a wrong number.
        EXPECT_EQ(window_count(), 1);
        ASSERT_TRUE(ui.press("?CANCELBUTTON"));
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(window_count(), 0);
        // The period's last day stays the working date after Cancel.
        if (std::string(c.name) != "no period row") {
            EXPECT_EQ(Glo::DATE(), aug(31));
        }
    }
    reset_periods();  // the exchange-run journal's period is back
}

TEST_P(PeriodClose, EachRefusalOfAPressClosesTheWindowWithItsText) {
    // Each setup breaks one condition and, where a second check could answer first, satisfies that
    // one. For "previous not permanent" the inventory status is raised to 2, so only period 19,
    // not permanently closed, can refuse. For "inventory not permanent" period 19 is raised to 2
    // instead, so the check of the previous period passes and the inventory check is reached.
    struct Case {
        const char* name;
        const char* setup;
        const char* button;
        const char* refusal;
    } cases[] = {
        {"previous open", "UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE PeriodID = 19", "?CLOSE",
         "Previous period has not been closed."},
        {"previous not permanent", "UPDATE DBA.QZPERIOD SET INStatus = 2 WHERE PeriodID = 20", "?PERMANENT",
         "Previous period has not been closed permanently."},
        {"inventory open", "UPDATE DBA.QZPERIOD SET INStatus = 0 WHERE PeriodID = 20", "?CLOSE",
         "Inventory application has not been closed."},
        {"inventory not permanent", "UPDATE DBA.QZPERIOD SET ARStatus = 2 WHERE PeriodID = 19", "?PERMANENT",
         "Inventory application has not been permanently closed."},
        {"last period", "DELETE FROM DBA.QZPERIOD WHERE PeriodID = 21", "?CLOSE",
         "Next Accounting Period has not been set."},
        {"unposted system journal", "UPDATE DBA.GLTRHDR SET Posted = 0 WHERE JournalNo = 'GJ-AR'", "?CLOSE",
         "There are some transactions in system generated journal that have not been posted.|They should be "
         "posted before closing period"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_periods();
        sql(c.setup);
        // The whole list is compared, so a press that went on to a second check and showed another
        // text would fail as well.
        EXPECT_EQ(press_close(c.button), std::vector<std::string>{c.refusal});
        EXPECT_EQ(ar_status(20), 0);
        EXPECT_EQ(window_count(), 0);
    }
}

TEST_P(PeriodClose, OnlyUnpostedDocumentsOfTheClosingKindsBlock) {
    // Never posted, but void, so it must not hold the period open.
    add_doc({.trno = "SI0001", .void_ = 1});
    // Posted, and its journal posted by the ledger before the exchange run.
    ASSERT_EQ(post(add_doc({.trno = "SI0002"})), "");
    // Posting the document left a journal under the same number. It is marked posted here because
    // an unposted system journal would block the close, and dated so that it does not count as
    // newer than the exchange run.
    sql("UPDATE DBA.GLTRHDR SET Posted = 1, PostDate = ? WHERE JournalNo = 'SI0002'",
        {rt::Value::from_datetime(aug(31), 50000)});
    // Unposted too, but it belongs to the next period.
    add_doc({.trno = "SI0003", .period = 21});
    // The type says SI while the transaction code is 7: the code decides whether a document
    // blocks, not the type.
    add_doc({.trno = "XX0001", .trans_code = 7, .type = "SI"});
    // Journals of other system types and the exchange-difference journals themselves never block.
    ledger_journal("GJ0001");
    sql("UPDATE DBA.GLTRHDR SET Posted = 0 WHERE JournalNo IN ('GJ0001', 'UFX-TRADING')");
    EXPECT_EQ(press_close("?CLOSE"), std::vector<std::string>{"Success : Closing Accounting Period 20"});
    EXPECT_EQ(ar_status(20), 1);

    // One unposted document for each code that blocks a close. The same number is used every time,
    // so the document of the previous round has to be deleted first; otherwise it would go on
    // blocking and hide a code that is no longer checked.
    for (int code : {3, 4, 13, 14, 34}) {
        SCOPED_TRACE(code);
        // The close that succeeded above left period 20 at status 1, so it has to be open again
        // before the first code is tried.
        reset_periods();
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TrNo = 'UNPOSTED'");
        add_doc({.trno = "UNPOSTED", .trans_code = code});
        EXPECT_EQ(press_close("?CLOSE"),
                  std::vector<std::string>{"There are some transactions that have not been posted.|They should "
                                           "be posted before closing period"});
        EXPECT_EQ(ar_status(20), 0);
    }
}

TEST_P(PeriodClose, TheFirstPeriodClosesAndAClosedOneClosesPermanently) {
    // With no row for period 19 there is no previous period to check, and the close goes through.
    sql("DELETE FROM DBA.QZPERIOD WHERE PeriodID = 19");
    EXPECT_EQ(press_close("?CLOSE"), std::vector<std::string>{"Success : Closing Accounting Period 20"});
    EXPECT_EQ(ar_status(20), 1);
    // A permanent close needs the inventory status at 2; the ordinary close above did not.
    sql("UPDATE DBA.QZPERIOD SET INStatus = 2 WHERE PeriodID = 20");
    // The closed period is revalued once more by its own close, which the window alone may not do.
    sql("UPDATE DBA.QZCALCULATEUFXLOG SET Reprocess_ = 1 WHERE PeriodID = 20");
    // The period goes from 1 to 2 here, so being closed already does not stand in the way of the
    // permanent close.
    EXPECT_EQ(press_close("?PERMANENT"), std::vector<std::string>{"Success : Closing Accounting Period 20"});
    EXPECT_EQ(ar_status(20), 2);
    // No marked row remains, which shows that the calculation ran during the press and renewed the
    // log.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZCALCULATEUFXLOG WHERE PeriodID = 20 AND Reprocess_ = 1"), 0);
}

TEST_P(PeriodClose, RightsHideTheButtonsAndAccessKeepsTheWindowShut) {
    // Each right hides its own button: without "Close" the permanent button still shows.
    withdraw("ANN", "Close_Prd_AR", "Close");
    {
        headless::Ui ui;
        start(ui, [] { debko::Close_Prd_ar(); });
        EXPECT_TRUE(ui.control("?CLOSE").hidden);
        EXPECT_FALSE(ui.control("?PERMANENT").hidden);
        // A right withdrawn while the window is open counts once it has the focus again.
        withdraw("ANN", "Close_Prd_AR", "Close Permanent");
        // Rights are read again on this event, so the second withdrawal takes effect without
        // reopening the window.
        ui.post_from_outside(rt::event::GainFocus);
        EXPECT_TRUE(ui.control("?PERMANENT").hidden);
        ASSERT_TRUE(ui.press("?CANCELBUTTON"));
    }
    // Without "Access" the procedure ends after its message, before a window is counted.
    withdraw("ANN", "Close_Prd_AR", "Access");
    headless::Ui ui;
    start(ui, [] { debko::Close_Prd_ar(); });
    EXPECT_TRUE(ui.has_message());
    messages(ui);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(window_count(), 0);
}

TEST_P(PeriodClose, AFailedCheckQueryEndsThePressWithNothingClosed) {
    // Each check in turn fails as a broken statement would; the first two end the press.
    for (const char* table : {"RPTRANSHDR", "GLTRHDR"}) {
        SCOPED_TRACE(table);
        reset_periods();
        break_table(table);
        auto shown = press_close("?CLOSE");
        // One message only: the press stops at the failed query and does not go on to the next
        // check or to the close.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(last_title(), "File Error");
        EXPECT_EQ(ar_status(20), 0);
        mend_table(table);
    }
}

TEST_P(PeriodClose, TheCalculationRunsFirstOnlyWhenMissingOrOutOfDate) {
    sql("UPDATE DBA.ARGLGROUPDTL SET AP_UNREALIZED = 960");
    // The run replaces the fixture's journal of TRADING: that shows whether it ran.
    auto ran = [] { return count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalNo = 'UFX-TRADING'") == 0; };
    // runs tells whether the calculation is expected before the close. It is needed when an entity
    // has no log row, when a log row is marked with Reprocess_ = 1, or when a system journal of
    // the entity was posted after its exchange-difference journal. The last case moves the late
    // journal to DISTRIB, which has no ARX journal to compare with, and expects no run.
    struct Case {
        const char* name;
        const char* setup;
        bool runs;
    } cases[] = {
        {"up to date", "", false},
        {"an entity without run", "DELETE FROM DBA.QZCALCULATEUFXLOG WHERE EntityID = 'DISTRIB'", true},
        {"an entity marked", "UPDATE DBA.QZCALCULATEUFXLOG SET Reprocess_ = 1 WHERE EntityID = 'DISTRIB'", true},
        {"a journal posted later the same day", "UPDATE DBA.GLTRHDR SET PostDate = ? WHERE JournalNo = 'GJ-AR'",
         true},
        {"a journal of another entity later", "UPDATE DBA.GLTRHDR SET PostDate = ?, EntityID = 'DISTRIB' WHERE "
         "JournalNo = 'GJ-AR'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_periods();
        // The details go first, since they are found through the headers that the next statement
        // deletes.
        sql("DELETE FROM DBA.GLTRDTL WHERE Sys IN (SELECT Sys FROM DBA.GLTRHDR WHERE JournalType = 'ARX')");
        sql("DELETE FROM DBA.GLTRHDR WHERE JournalType = 'ARX'");
        sql("DELETE FROM DBA.QZCALCULATEUFXLOG");
        // Both entities start with an unmarked log row, so the base state asks for no run and each
        // setup adds a single reason for one.
        for (const char* e : {"TRADING", "DISTRIB"})
            sql("INSERT INTO DBA.QZCALCULATEUFXLOG (AppID, PeriodID, EntityID, Reprocess_) VALUES ('AR', 20, ?, 0)",
                {e});
        // The order of times on 31 August decides the outcome: GJ-AR at 100000 lies before the
        // exchange-difference journal at 200000, so nothing is out of date. The setups with a
        // parameter move GJ-AR to 300000, after it.
        sql("UPDATE DBA.GLTRHDR SET EntityID = 'TRADING', PostDate = ? WHERE JournalNo = 'GJ-AR'",
            {rt::Value::from_datetime(aug(31), 100000)});
        journal("UFX-TRADING", "ARX", "TRADING", 1, 200000);
        // A setup containing a question mark takes the later posting time as its parameter; the
        // others run without one.
        if (std::string(c.setup).find('?') != std::string::npos)
            sql(c.setup, {rt::Value::from_datetime(aug(31), 300000)});
        else if (*c.setup)
            sql(c.setup);
        EXPECT_EQ(press_close("?CLOSE"), std::vector<std::string>{"Success : Closing Accounting Period 20"});
        EXPECT_EQ(ran(), c.runs);
        EXPECT_EQ(ar_status(20), 1);
        // Holds with or without a run: the seeded rows are left alone, or the run leaves both
        // entities logged and unmarked.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZCALCULATEUFXLOG WHERE PeriodID = 20 AND Reprocess_ = 0"), 2);
    }
}

TEST_P(PeriodClose, ARefusedCalculationKeepsTheWindowOpenAndClosesNothing) {
    // The missing log row makes the calculation necessary, and the blank batch of the same entity
    // makes it refuse.
    sql("DELETE FROM DBA.QZCALCULATEUFXLOG WHERE EntityID = 'DISTRIB'");
    sql("UPDATE DBA.QZENTITY SET BatchID = '' WHERE EntityID = 'DISTRIB'");
    headless::Ui ui;
    start(ui, [] { debko::Close_Prd_ar(); });
    ASSERT_TRUE(ui.press("?CLOSE"));
    EXPECT_EQ(messages(ui), std::vector<std::string>{"Failed creating AR Unrealized Forex Gain/Loss Journal with "
                                                     "blank Journal Type or Batch ID in entity setting."});
    // Unlike a refused check, a refused calculation leaves the window open, so the user can
    // correct the setting and press again.
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ar_status(20), 0);
    // Once the setting is mended the same window closes the period.
    sql("UPDATE DBA.ARGLGROUPDTL SET AP_UNREALIZED = 960");
    sql("UPDATE DBA.QZENTITY SET BatchID = 'B1'");
    ASSERT_TRUE(ui.press("?CLOSE"));
    EXPECT_EQ(messages(ui), std::vector<std::string>{"Success : Closing Accounting Period 20"});
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ar_status(20), 1);
    EXPECT_EQ(window_count(), 0);
}

TEST_P(PeriodClose, AFailedRunNeededQueryCountsAsNeeded) {
    sql("UPDATE DBA.ARGLGROUPDTL SET AP_UNREALIZED = 960");
    // Breaks the table that tells whether a run is needed and that the run itself writes to.
    break_table("QZCALCULATEUFXLOG");
    auto shown = press_close("?CLOSE");
    mend_table("QZCALCULATEUFXLOG");
    // The queries fail and the run is tried; its own write fails in turn, so nothing is closed.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(ar_status(20), 0);
    // The fixture's journal is still there, so the failed run did not leave its replacement half
    // done.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalNo = 'UFX-TRADING'"), 1);
}

TEST_P(PeriodClose, ADocumentUnpostedWhileTheCalculationRunsStillKeepsThePeriodOpen) {
    // The window found every document posted; while the calculation it runs first
    // logs its entities, a trigger unposts one, standing in for another session.
    sql("UPDATE DBA.ARGLGROUPDTL SET AP_UNREALIZED = 960");
    // Makes the calculation necessary. Without a run nothing would be inserted into the log, and
    // the trigger would never fire.
    sql("DELETE FROM DBA.QZCALCULATEUFXLOG WHERE EntityID = 'DISTRIB'");
    long sys = add_doc({.trno = "SI0009"});
    // The document must be posted at the moment of the press, or the window's own check would
    // refuse before the calculation starts.
    ASSERT_EQ(post(sys), "");
    sql("UPDATE DBA.GLTRHDR SET Posted = 1");  // its journal too, so only the document can block
    if (is_postgres()) {
        // PostgreSQL needs a function for the trigger to execute; on the other engine the update
        // stands in the trigger body itself.
        conn().execute_script(
            "CREATE FUNCTION dba.unpost_si0009() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN UPDATE dba.rptranshdr SET posted = 0 WHERE trno = 'SI0009'; RETURN NEW; END $$;"
            "CREATE TRIGGER unpost_si0009 AFTER INSERT ON dba.qzcalculateufxlog FOR EACH ROW "
            "EXECUTE FUNCTION dba.unpost_si0009();");
    } else {
        conn().execute_script(
            "CREATE TRIGGER DBA.unpost_si0009 AFTER INSERT ON QZCALCULATEUFXLOG "
            "BEGIN UPDATE RPTRANSHDR SET Posted = 0 WHERE TrNo = 'SI0009'; END;");
    }
    auto shown = press_close("?CLOSE");
    // Only the last message matters here, as the calculation may have shown its own before it.
    EXPECT_EQ(shown.back(),
              "There are some transactions that have not been posted.|They should be posted before closing period");
    // The document is still unposted afterwards, which proves that the trigger fired and that its
    // change outlived the refused close.
    EXPECT_EQ(posted(sys), 0);
    EXPECT_EQ(ar_status(20), 0);
    EXPECT_EQ(window_count(), 0);
}

// The TEST_P bodies above run only once the suite is instantiated.
DEBKO_INSTANTIATE_ENGINES(PeriodClose);

}  // namespace
