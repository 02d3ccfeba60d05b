// Reading the exception log: the session copy of the module's lines of a date
// range, the list of one session, printing, and the deletion of the
// session's rows when the list closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/posting/posting.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "suite/print_scheme.h"
#include "suite/sqltext.h"
#include "suite/tables/report_tables.h"
#include "suite/test_report_support.h"
#include "support/db_fixture.h"
#include "support/posting_fixture.h"

namespace {

using ::testing::HasSubstr;

// Sets up four log lines of which exactly two qualify, being of today and of module AR. The tests
// then follow those two through the session copy, the list and the printed report.
class PostExceptionLog : public posting_test::PostingTest {
  protected:
    void SetUp() override {
        PostingTest::SetUp();
        rt::LONG today = rt::today();
        line(1, today, "AR", "Supervisor unapproved SI0001", "ANN");
        // The apostrophe in text and login checks that the values survive quoting on their way
        // through copy, list and print.
        line(2, today, "AR", "User unapproved O'K", "O'K");
        line(3, today - 1, "AR", "Yesterday's line", "ANN");
        line(4, today, "IN", "Another module's line", "ANN");
    }
    static void line(long sys, rt::LONG date, const char* module, const char* text, const char* login) {
        // Adding sys to the time gives each line its own moment, in the order of the numbers.
        // Values are bound, so apostrophes need no doubling here.
        sql("INSERT INTO DBA.QZEXCEPTIONLOG (Sys, EventDate_DATE, EventDate_TIME, EventStatus, EventStr, "
            "Module, "
            "Menu, Submenu, LoginID) VALUES (?, ?, ?, 2, ?, ?, 'AR Sales Invoice', 'Unapprove', ?)",
            {sys, rt::Value::from_date(date), rt::Value::from_time(rt::make_time(9, 30, 0) + sys), text,
             module, login});
    }
    // Counts the copies of all sessions together, not just those of the open list.
    static long temp_rows() { return count("SELECT COUNT(*) FROM DBA.QZTEMPEXCEPTIONLOG"); }
    // The session id DBA.QZ_InsertTempExceptionLog answers for today, 0 on failure.
    static long copy_today() {
        suite::SqlReply q;
        if (!q.call("DBA.QZ_InsertTempExceptionLog",
                    {rt::Value::from_date(rt::today()), rt::Value::from_date(rt::today()), "ANN", "AR"}))
            return 0;
        // The answer is not a return value: next() fetches the row, and the id is then read from
        // the shared DUM buffer.
        q.next();
        return DUM.LongResult;
    }
    void open(headless::Ui& ui) {
        start(ui, [] { debko::AR_ExceptionLog(); });
    }
    static std::vector<std::string> events(headless::Ui& ui) {
        std::vector<std::string> out;
        // The event text is the last column of the list.
        for (const auto& row : ui.rows("?LIST")) out.push_back(row.back());
        return out;
    }
};

TEST_P(PostExceptionLog, TodayShowsOnlyTodaysLinesOfTheModuleOfEveryLogin) {
    headless::Ui ui;
    open(ui);
    EXPECT_EQ(ui.caption(), "Exception Log");
    EXPECT_EQ(ui.control("?DATE1").value, ui.control("?DATE2").value);
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_EQ(ui.caption(), "Exception Log");
    // The second line belongs to another login and is still listed, as the copy is limited by date
    // and module only.
    EXPECT_EQ(events(ui), (std::vector<std::string>{"Supervisor unapproved SI0001", "User unapproved O'K"}));
    EXPECT_EQ(temp_rows(), 2);
    ASSERT_TRUE(ui.press("?EXIT"));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(temp_rows(), 0);
    // Closing the list clears the copy; the log itself keeps its four lines.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG"), 4);
}

TEST_P(PostExceptionLog, ExitAndEscBothDeleteTheSessionsRows) {
    // Both ways out must clean up, or rows would pile up in the shared table.
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Exit");
        headless::Ui ui;
        open(ui);
        ASSERT_TRUE(ui.press("?OKBUTTON"));
        EXPECT_EQ(temp_rows(), 2);
        if (esc)
            ASSERT_TRUE(ui.key(rt::key::Esc));
        else
            ASSERT_TRUE(ui.press("?EXIT"));
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(temp_rows(), 0);
    }
}

TEST_P(PostExceptionLog, TwoSessionsSeeTheirOwnRows) {
    // Two copies of the same lines stand for two other readers, with two rows each.
    long first = copy_today();
    long second = copy_today();
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZTEMPEXCEPTIONLOG WHERE SessionID = ?", {first}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZTEMPEXCEPTIONLOG WHERE SessionID = ?", {second}), 2);
    headless::Ui ui;
    open(ui);
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    // Six rows are in the table by now; the list must show just its own two.
    EXPECT_EQ(events(ui).size(), 2u);
    ASSERT_TRUE(ui.press("?EXIT"));
    // The other readers' copies stay.
    EXPECT_EQ(temp_rows(), 4);
}

TEST_P(PostExceptionLog, WithoutASessionIdNothingIsDeleted) {
    // Rows of session 0 that are no reader's of ours.
    sql("INSERT INTO DBA.QZTEMPEXCEPTIONLOG (SessionID, Sys, EventStr, LoginID) VALUES (0, 1, 'O''K', "
        "'O''K')");
    // Without this table the procedure cannot hand out a session id, so the copy fails and the id
    // stays 0.
    sql("DROP TABLE DBA.QZTEMPEXCEPTIONSESSION");
    headless::Ui ui;
    open(ui);
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_EQ(ui.message().title, "File Error");
    messages(ui);
    EXPECT_EQ(ui.caption(), "Exception Log");
    // The list opens after the error and shows what is stored under session 0.
    EXPECT_EQ(events(ui), std::vector<std::string>{"O'K"});
    ASSERT_TRUE(ui.press("?EXIT"));
    EXPECT_TRUE(ui.finished());
    // Deleting by id 0 on closing would have removed this row, so the deletion must be skipped
    // without an id.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZTEMPEXCEPTIONLOG WHERE SessionID = 0"), 1);
}

TEST_P(PostExceptionLog, PrintIsHiddenWithoutThePrintRight) {
    // The right belongs to the list, not to the date window before it, which still opens.
    withdraw("ANN", "BrowseAR_QZEXceptionLog", "Print");
    headless::Ui ui;
    open(ui);
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    EXPECT_TRUE(ui.control("?PRINT").hidden);
    ASSERT_TRUE(ui.press("?EXIT"));
}

TEST_P(PostExceptionLog, PrintShowsTheSessionsLines) {
    suite::fill_report_demo(conn());
    // Passes the list's session id to the report, which would otherwise have nothing to tell the
    // sessions apart.
    sql("INSERT INTO DBA.QZ_PRINTBUTTONPARAMETER (ReportID, ParamName, ParamType, ValueKind, ParamValue) "
        "VALUES "
        "('1510061', 'SessionID', 'Number', 'E', 'QZE2:SessionID')");
    reporttest::TempDir documents;
    suite::set_reports_folder(reporttest::shipped_reports());
    suite::set_documents_folder(documents.path());
    long other = copy_today();  // another reader's copy is not printed
    ASSERT_GT(other, 0);
    // Both copies hold the same texts, so the other one is reworded to make a leak visible in the
    // print.
    sql("UPDATE DBA.QZTEMPEXCEPTIONLOG SET EventStr = 'Not ours' WHERE SessionID = ?", {other});
    headless::Ui ui;
    open(ui);
    ASSERT_TRUE(ui.press("?OKBUTTON"));
    ASSERT_TRUE(ui.press("?PRINT"));
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.documents().size(), 1u);
    EXPECT_EQ(ui.documents()[0].title, "Report AR Exception Log");
    EXPECT_EQ(ui.documents()[0].report, "1510061.report");
    std::string pdf = reporttest::pdf_text(ui.documents()[0].path);
    EXPECT_THAT(pdf, HasSubstr("Report AR Exception Log"));
    EXPECT_THAT(pdf, HasSubstr("Supervisor unapproved SI0001"));
    EXPECT_THAT(pdf, HasSubstr("User unapproved O'K"));
    EXPECT_THAT(pdf, ::testing::Not(HasSubstr("Not ours")));
    // The total would read 4 if the other session's rows were counted in.
    EXPECT_THAT(pdf, HasSubstr("Lines: 2"));
    ASSERT_TRUE(ui.press("?EXIT"));
}

DEBKO_INSTANTIATE_ENGINES(PostExceptionLog);

}  // namespace
