// The sales-tax adjustment windows: the parameter windows' defaults and
// checks, the candidate list's ticks and total, the creation dialog's reply,
// the session's removal whatever the way out, the reprocess refused while
// another user runs it, and the rights both parameter windows share.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/tax/tax.h"
#include "debko/tax/tax_adjust_windows.h"
#include "suite/dbproc/registry.h"
#include "suite/dbproc/tax_adjust.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "tax_fixture.h"

namespace {

using Kind = debko::taxadj::Run;

// Drives the tax adjustment windows through a headless user interface and checks the outcome in
// the database. The set-up adds the two adjustment types and the helpers make EUR invoices, pay
// them, or create their adjustments without a window. A run goes from the parameter window to the
// candidate list and on to the creation dialog, and the rows of DBA.RPInvoiceToProcess carry the
// candidates and their ticks from one step to the next. Tests that need a reprocess first call
// create_all for the ordinary process, because a reprocess works on invoices that already have an
// adjustment.
class TaxAdjustWindows : public tax_test::TaxTest {
  protected:
    // The base set-up has to come first: the UPDATE below changes row 1 of QZSETUP and would
    // silently change nothing if that row were not there yet.
    void SetUp() override {
        TaxTest::SetUp();
        // With USD as the setup currency the EUR invoices made by doc() count as foreign ones,
        // which is what makes them candidates.
        sql("UPDATE DBA.QZSETUP SET CurrencyID = 'USD' WHERE ID = 1");
        sql("INSERT INTO DBA.ARCUSTOMERGROUPA (GroupA_ID, Description) VALUES (5, 'Trade')");
        // Code 34 makes O'K a choice of ?CRType and code 13 makes DN a choice of ?DBType. The
        // apostrophe in O'K shows up any SQL text that puts a type between quotes without doubling
        // it.
        for (auto [type, kind] : {std::pair<const char*, int>{"O'K", 34}, {"DN", 13}}) {
            sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, "
                "AppSetID, System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) VALUES "
                "(?, "
                "'HQ', 'adj', '2', ?, 'D', 1, '', 0, 'COM', 'TAX', 0, 5, 'E', 0, 'TRADING')",
                {type, kind});
            // ANN is the login the procedure calls of these tests pass, so both types are linked
            // to it.
            sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'ANN')", {type});
        }
    }

    // A EUR invoice with a tax number and 100 of tax at rate period `xr_tax`.
    static void doc(const std::string& no, rt::LONG xr_tax, const std::string& tax_to = "C001") {
        // The tax date of 15 March 2024 lies inside the March period both parameter windows open
        // with, so the default dates find the invoice.
        add_invoice({.no = no,
                     .currency = "EUR",
                     .tax_date = rt::make_date(2024, 3, 15),
                     .tax_no = "010.001-24.1",
                     .xr_period_tax = xr_tax,
                     .approved = 1,
                     .tax_to = tax_to});
        // Net is taxable plus tax, 1000 + 100 = 1100. pay() copies NetAmt into the schedule row,
        // so it must be set before a payment is made.
        sql("UPDATE DBA.RPTRANSHDR SET Tax = 100, Taxable = 1000, NetAmt = 1100 WHERE TrNo = ?", {no});
    }
    // Leaves an invoice partly paid, which is enough for the creation to count it as failed: of
    // the 1100 scheduled, 10 is allocated. It can be called for several invoices in one test,
    // since PAY1 is made on the first call and shared afterwards.
    static void pay(const std::string& trno) {
        // Payment PAY1 pays up to 10 of the document's one schedule row.
        if (count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'PAY1'") == 0) {
            long payment = add_invoice({.no = "PAY1", .type = "PM", .approved = 1, .trans_code = 14});
            sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 1000 WHERE Sys = ?", {payment});
        }
        long sys = count("SELECT Sys FROM DBA.RPTRANSHDR WHERE TrNo = ?", {trno});
        // The NOT EXISTS keeps a second payment of the same invoice from adding another schedule
        // row; the allocation below refers to row 1.
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) SELECT SiteID, Sys, 1, NetAmt FROM "
            "DBA.RPTRANSHDR h WHERE SiteID = 'HQ' AND Sys = ? AND NOT EXISTS (SELECT 1 FROM DBA.RPPMTSCH s "
            "WHERE s.SiteID = h.SiteID AND s.Sys = h.Sys)",
            {sys});
        // The allocation number is the highest one plus one, and COALESCE turns the NULL of an
        // empty table into 0, so the first allocation gets 1.
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, TRDate, SchSiteID, "
            "SchSys, SchNo_, Amount, DateAllocated, FromMovt, GLJournalNo, PrincipalAmt, InterestAmt, "
            "FormEntry) SELECT '', 0, 0, ?, 'PAY1', ?, 'HQ', Sys, 1, CASE WHEN Amount < 10 THEN Amount ELSE "
            "10 END, ?, 0, '', 0, 0, 0 FROM DBA.RPPMTSCH WHERE SiteID = 'HQ' AND Sys = ? AND No_ = 1",
            {count("SELECT COALESCE(MAX(No_), 0) + 1 FROM DBA.RPPMTALLOCATION"), day(2024, 3, 20),
             day(2024, 3, 20), sys});
    }
    // A created adjustment is a transaction of its own that names its invoice in TrManualRef, so
    // the count is taken by that reference and not by the adjustment's own number.
    static long adjustments(const std::string& trno) {
        return count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrManualRef = ? AND Remarks = '*TaxAdj*'",
                     {trno});
    }
    // Keeps just the digits, so a formatted value such as 70,000 reads as 70000. A control without
    // a digit gives -1, which keeps an empty total apart from a total of 0.
    static long total(const headless::Ui& ui) {
        std::string digits;
        for (char ch : ui.control("?Loc:Tot_Inv").value)
            if (ch >= '0' && ch <= '9') digits += ch;
        return digits.empty() ? -1 : std::stol(digits);
    }
    // Counts the rows of every session, not just the one a test opened, so 0 means that no window
    // left anything behind.
    static long session_rows() { return count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess"); }

    void open(headless::Ui& ui, Kind run) {
        start(ui, [run] {
            if (run == Kind::Process)
                debko::Pre_CreateARTaxAdj();
            else
                debko::Pre_ReCreateARTaxAdj();
        });
    }
    // From the parameter window to the list of the candidates.
    void to_list(headless::Ui& ui, Kind run) {
        open(ui, run);
        // OK takes the defaults as they stand; the caption then tells which of the two lists has
        // opened.
        ASSERT_TRUE(ui.press("?OK"));
        ASSERT_EQ(ui.caption(), run == Kind::Process ? "Sales Invoice Tax Adjustment To Process"
                                                     : "Sales Invoice Tax Adjustment To Reprocess");
    }
    // Does without windows what a user does in them: fills session 1, ticks it and creates the
    // adjustments. It returns void because the ASSERT macros leave the function with a bare
    // return.
    static void create_all(Kind run) {
        suite::SqlReply q;
        ASSERT_TRUE(q.call_no_result(
            run == Kind::Process ? "DBA.ARTaxAdjust" : "DBA.ARTaxAdjustReprocess",
            {rt::Value::from_int(1), rt::Value("HQ"), rt::Value("TRADING"), rt::Value::from_int(24),
             rt::Value("2024-03-01"), rt::Value("2024-04-30"), rt::Value("A"), rt::Value("ZZZZZ"),
             rt::Value("C001"), rt::Value("O'K"), rt::Value::from_int(0), rt::Value("ANN")}))
            << af::FILEERROR();
        // The fill does not tick the candidates, so they are ticked here before the creation is
        // called.
        sql("UPDATE DBA.RPInvoiceToProcess SET Selected = 1 WHERE SessionID = 1");
        suite::SqlReply c({"DUM:LongResult"});
        ASSERT_TRUE(c.call(run == Kind::Process ? "DBA.ARCreateTaxAdj" : "DBA.ARCreateTaxAdjReprocess",
                           {rt::Value::from_int(1), rt::Value("O'K"), rt::Value("DN"), rt::Value("ANN")}))
            << af::FILEERROR();
        // Emptying the table lets the test's own window start without rows of session 1, and lets
        // session_rows() count that window's rows alone.
        sql("DELETE FROM DBA.RPInvoiceToProcess");
    }
};

// Both windows start on 1 March, but the end date of the reprocess is one month later than that of
// the process, 30 April against 31 March.
TEST_P(TaxAdjustWindows, TheParameterWindowsOpenWithThePeriodTheLoginsTypesAndTheEligibleCustomers) {
    struct Case {
        Kind run;
        const char* caption;
        const char* date2;
    } cases[] = {{Kind::Process, "Process Create AR Sales Tax Adjustment", "31-03-2024"},
                 {Kind::Reprocess, "Reprocess Create AR Sales Tax Adjustment", "30-04-2024"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        headless::Ui ui;
        open(ui, c.run);
        EXPECT_EQ(ui.caption(), c.caption);
        EXPECT_EQ(ui.control("?Date1").value, "01-03-2024");
        EXPECT_EQ(ui.control("?Date2").value, c.date2);
        // Invoice types of HQ the login holds; no adjustment types.
        EXPECT_EQ(ui.control("?Type1").value, "SI");
        EXPECT_EQ(ui.control("?Type2").value, "SIP");
        // C002 is blocked.
        EXPECT_EQ(ui.control("?Cust1").value, "C001");
        EXPECT_EQ(ui.control("?Cust2").value, "O'K");
        ASSERT_TRUE(ui.press("?Cancel"));
        EXPECT_TRUE(ui.finished());
    }
}

// An empty message in the table means the window must stay silent, and an empty kept value means
// the field was cleared. The reprocess limits its from date to March as the process does, yet
// takes 20 May as its to date. A blocked customer is cleared without a word.
TEST_P(TaxAdjustWindows, FieldChecksClearWhatTheyRefuse) {
    struct Case {
        const char* what;
        Kind run;
        const char* field;
        const char* typed;
        std::string message;  // empty: none
        const char* kept;     // the field afterwards
    } cases[] = {
        {"from date before the period", Kind::Process, "?Date1", "29-02-2024",
         "Date must be between 01-03-2024 and 31-03-2024 for this period", ""},
        {"to date after the period", Kind::Process, "?Date2", "01-04-2024",
         "Date must be between 01-03-2024 and 31-03-2024 for this period", ""},
        {"reprocess: to date in May", Kind::Reprocess, "?Date2", "20-05-2024", "", "20-05-2024"},
        {"reprocess: from date in February", Kind::Reprocess, "?Date1", "20-02-2024",
         "Date must be between 01-03-2024 and 31-03-2024 for this period", ""},
        {"reprocess: to date before from date", Kind::Reprocess, "?Date2", "20-02-2024",
         "To Date must be greater than or equal with From Date", ""},
        {"blocked customer", Kind::Process, "?Cust1", "C002", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::Ui ui;
        open(ui, c.run);
        ASSERT_TRUE(ui.type(c.field, c.typed));
        // The warning has to be answered before the field is read and Cancel is pressed, since it
        // stands in front of the window.
        if (c.message.empty()) {
            EXPECT_FALSE(ui.has_message());
        } else {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Warning");
            ASSERT_TRUE(ui.answer(rt::Button::Ok));
        }
        EXPECT_EQ(ui.control(c.field).value, c.kept);
        // A cleared field keeps the focus, so the user can type again at once.
        if (!*c.kept) {
            EXPECT_EQ(ui.focused(), c.field);
        }
        ASSERT_TRUE(ui.press("?Cancel"));
    }
}

// The window opens with both customers filled, so both are emptied first. Otherwise ?Cust2 would
// already hold O'K and the check would pass without any filling.
TEST_P(TaxAdjustWindows, OneCustomerAloneFillsTheOtherEnd) {
    headless::Ui ui;
    open(ui, Kind::Process);
    ASSERT_TRUE(ui.type("?Cust2", ""));
    ASSERT_TRUE(ui.type("?Cust1", ""));
    ASSERT_TRUE(ui.type("?Cust1", "O'K"));
    EXPECT_EQ(ui.control("?Cust2").value, "O'K");
    // OK with an empty end starts nothing.
    ASSERT_TRUE(ui.type("?Cust2", ""));
    // OK goes back to the empty field before a session is reserved, hence no row at all, not even
    // the reserving one.
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_EQ(ui.focused(), "?Cust2");
    EXPECT_EQ(session_rows(), 0);
    ASSERT_TRUE(ui.press("?Cancel"));
}

TEST_P(TaxAdjustWindows, TicksTotalAndCreationReportWhatWasAdjusted) {
    // Three invoices at rate period 107 and one at 106 are all candidates. E-PAID belongs to
    // customer O'K, so the quote also passes through the fill.
    doc("A-ABOVE", 107);
    doc("B-BELOW", 106);
    doc("E-PAID", 107, "O'K");
    doc("F-SHARED", 107);
    headless::Ui ui;
    to_list(ui, Kind::Process);
    // The session's reserving row is never listed nor counted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE TrNo = '0'"), 1);
    EXPECT_EQ(ui.rows("?List").size(), 4u);
    EXPECT_EQ(total(ui), 0);
    // With nothing ticked there is nothing to create, so the button stays disabled until the total
    // rises above 0.
    EXPECT_TRUE(ui.control("?CreateAdj").disabled);
    ASSERT_TRUE(ui.press("?SelectAll"));
    EXPECT_EQ(total(ui), 4);
    // A double click flips the tick of row 4: the total goes from 4 to 3, then to 4 and back to 3
    // with the next two. The row stays the selected one throughout.
    ASSERT_TRUE(ui.double_click("?List", 4));
    EXPECT_EQ(total(ui), 3);
    ASSERT_TRUE(ui.double_click("?List", 4));
    ASSERT_TRUE(ui.double_click("?List", 4));
    EXPECT_EQ(total(ui), 3);
    EXPECT_EQ(ui.control("?List").selected, 4);
    // E-PAID is paid once listed: it fails.
    pay("E-PAID");
    // This ticks row 4 again, so the creation gets four invoices whichever one that row shows:
    // three succeed and the paid one fails.
    ASSERT_TRUE(ui.double_click("?List", 4));
    ASSERT_TRUE(ui.press("?CreateAdj"));
    EXPECT_EQ(ui.caption(), "Create AR Invoice Tax Adjusment");
    EXPECT_EQ(ui.control("?CRType").choices, std::vector<std::string>{"O'K"});
    ASSERT_TRUE(ui.choose("?CRType", "O'K"));
    // OK with just one of the two types chosen starts nothing and moves to the type still missing.
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_EQ(ui.focused(), "?DBType");
    ASSERT_TRUE(ui.choose("?DBType", "DN"));
    ASSERT_TRUE(ui.press("?OK"));
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "3 invoices successfully processed,|1 failed because they have been paid");
    EXPECT_EQ(ui.message().title, "Information");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    // Answering the reply closes the creation dialog and the list together.
    EXPECT_TRUE(ui.finished());
    for (auto [no, n] : {std::pair{"A-ABOVE", 1}, {"B-BELOW", 1}, {"E-PAID", 0}, {"F-SHARED", 1}}) {
        SCOPED_TRACE(no);
        EXPECT_EQ(adjustments(no), n);
    }
    EXPECT_EQ(session_rows(), 0);
}

// The expected reply is worked out from the table: 10 documents less 3 paid gives 7 done. The
// reprocess case has no failures and must still name the 0.
TEST_P(TaxAdjustWindows, TheReplySaysHowManyWereDoneAndHowManyFailed) {
    struct Case {
        Kind run;
        int documents, paid;
        const char* reply;
    } cases[] = {
        {Kind::Process, 10, 3, "7 invoices successfully processed,|3 failed because they have been paid"},
        {Kind::Reprocess, 4, 0,
         "4 invoices successfully reprocessed,|0 failed because their tax adjustment have been posted or "
         "allocated."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The second case uses the numbers from R-10 on again, so the first case's invoices,
        // adjustments and allocations have to go. PAY1 stays, and pay() finds it there.
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TrNo LIKE 'R-%' OR Remarks = '*TaxAdj*'");
        for (int i = 0; i < c.documents; ++i) doc("R-" + std::to_string(10 + i), 107);
        // The reprocess lists invoices that have an adjustment, so one is created for each
        // document first.
        if (c.run == Kind::Reprocess) create_all(Kind::Process);
        headless::Ui ui;
        to_list(ui, c.run);
        ASSERT_EQ(ui.rows("?List").size(), static_cast<size_t>(c.documents));
        ASSERT_TRUE(ui.press("?SelectAll"));
        // Pays R-10, R-13 and R-16. It happens after the list was filled and ticked, so the
        // creation itself has to notice the payments.
        for (int i = 0; i < c.paid; ++i) pay("R-" + std::to_string(10 + 3 * i));
        ASSERT_TRUE(ui.press("?CreateAdj"));
        ASSERT_TRUE(ui.choose("?CRType", "O'K"));
        ASSERT_TRUE(ui.choose("?DBType", "DN"));
        ASSERT_TRUE(ui.press("?OK"));
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, c.reply);
        ASSERT_TRUE(ui.answer(rt::Button::Ok));
        EXPECT_TRUE(ui.finished());
        // After the reprocess there are 4 adjustments and not 8: it replaces the earlier ones
        // instead of adding to them.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Remarks = '*TaxAdj*'"),
                  c.documents - c.paid);
    }
}

// An unknown customer is treated differently from a blocked one: C404 opens the picker without a
// message, where C002 is just cleared.
TEST_P(TaxAdjustWindows, ACustomerTheTableDoesNotHoldOpensThePicker) {
    headless::Ui ui;
    open(ui, Kind::Process);
    ASSERT_TRUE(ui.type("?Cust1", "C404"));
    EXPECT_FALSE(ui.has_message());
    ASSERT_EQ(ui.caption(), "Select Customer");
    // The picker offers no blocked customer; picking one fills the field.
    long oak = 0, row = 0;
    // pick_row counts from 1, so the counter is raised before the cells are compared, and 0 is
    // left to mean that O'K was not found.
    for (const auto& r : ui.rows("?LIST")) {
        ++row;
        for (const auto& cell : r) {
            EXPECT_NE(cell, "C002");
            if (cell == "O'K") oak = row;
        }
    }
    ASSERT_GT(oak, 0);
    ASSERT_TRUE(ui.pick_row("?LIST", oak));
    ASSERT_TRUE(ui.press("?SELECT"));
    EXPECT_EQ(ui.caption(), "Process Create AR Sales Tax Adjustment");
    EXPECT_EQ(ui.control("?Cust1").value, "O'K");
    // Closed without a pick: back on the field.
    ASSERT_TRUE(ui.type("?Cust2", "C404"));
    ASSERT_EQ(ui.caption(), "Select Customer");
    ASSERT_TRUE(ui.press("?EXIT"));
    EXPECT_EQ(ui.caption(), "Process Create AR Sales Tax Adjustment");
    EXPECT_EQ(ui.focused(), "?Cust2");
    EXPECT_EQ(session_rows(), 0);
    ASSERT_TRUE(ui.press("?Cancel"));
}

// Leaves the list in two ways, from the creation dialog and directly. The second round can list
// the same invoice again because the first one created nothing.
TEST_P(TaxAdjustWindows, CancelInTheCreationClosesTheListAndRemovesTheSession) {
    doc("A-ABOVE", 107);
    for (auto way : {"?Cancel", "?EXIT"}) {
        SCOPED_TRACE(way);
        headless::Ui ui;
        to_list(ui, Kind::Process);
        ASSERT_TRUE(ui.press("?SelectAll"));
        if (std::string(way) == "?Cancel") {
            ASSERT_TRUE(ui.press("?CreateAdj"));
            // This Cancel belongs to the creation dialog, and it ends the list beneath it as well.
            ASSERT_TRUE(ui.press("?Cancel"));
        } else {
            ASSERT_TRUE(ui.press(way));
        }
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(adjustments("A-ABOVE"), 0);
        EXPECT_EQ(session_rows(), 0);
    }
}

TEST_P(TaxAdjustWindows, TheTotalHoldsCountsBeyondSixteenBits) {
    // One recursive statement writes 70000 ticked rows. A 16-bit total would wrap to 70000 - 65536
    // = 4464.
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) INSERT INTO "
        "DBA.RPInvoiceToProcess (SessionID, TrNo, Selected) SELECT 9, 'T' || CAST(i AS VARCHAR(10)), 1 FROM "
        "n");
    headless::Ui ui;
    // The list is opened directly on session 9, without the parameter window, so no fill is run.
    start(ui, [] { debko::TARTaxAdj(9); });
    EXPECT_EQ(total(ui), 70000);
    EXPECT_FALSE(ui.control("?CreateAdj").disabled);
    ASSERT_TRUE(ui.press("?EXIT"));
}

// The second argument is the number done and the third the number ticked; the failures are the
// difference, 10 - 7 = 3 and 4 - 4 = 0.
TEST_P(TaxAdjustWindows, TheReplyLinesOfBothRuns) {
    EXPECT_EQ(debko::taxadj::outcome(Kind::Process, 7, 10),
              "7 invoices successfully processed,|3 failed because they have been paid");
    EXPECT_EQ(
        debko::taxadj::outcome(Kind::Reprocess, 4, 4),
        "4 invoices successfully reprocessed,|0 failed because their tax adjustment have been posted or "
        "allocated.");
}

// One reprocess is held inside the procedure by a hook while the window tries its own. The window
// must be refused without losing its dialog or its ticks, and succeed once the other has ended.
TEST_P(TaxAdjustWindows, AReprocessRunningElsewhereKeepsTheDialogOpen) {
    doc("S1", 107);
    create_all(Kind::Process);
    headless::Ui ui;
    to_list(ui, Kind::Reprocess);
    ASSERT_EQ(ui.rows("?List").size(), 1u);
    ASSERT_TRUE(ui.press("?SelectAll"));
    ASSERT_TRUE(ui.press("?CreateAdj"));
    ASSERT_TRUE(ui.choose("?CRType", "O'K"));
    ASSERT_TRUE(ui.choose("?DBType", "DN"));
    EXPECT_TRUE(ui.control("?WaitText").hidden);

    // Another user's reprocess, held inside.
    std::promise<void> inside, release;
    auto held = release.get_future().share();
    std::atomic<int> entered{0};
    // The first caller reports that it is inside and waits for the release. A later caller returns
    // at once, since setting the promise a second time would throw, and shows in the counter.
    suite::dbproc::taxadj::reprocess_hook = [&] {
        if (entered++ != 0) return;  // the window got in too: a fault
        inside.set_value();
        held.wait();
    };
    // Session 999 has no rows: this run is there to occupy the procedure, not to adjust anything.
    std::thread other([&] {
        suite::SqlReply q({"DUM:LongResult"});
        q.call("DBA.ARCreateTaxAdjReprocess",
               {rt::Value::from_int(999), rt::Value("O'K"), rt::Value("DN"), rt::Value("ANN")});
        af::close_connection();
    });
    // Without this wait the window could enter the procedure before the other thread and be the
    // one that is held.
    inside.get_future().wait();
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_EQ(entered, 1);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Process cancelled because it is being used by another user.");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    // The release must come before the join, or both threads would wait for each other. The hook
    // is cleared after the join because the other thread may still be in it, and it refers to
    // locals of this test.
    release.set_value();
    other.join();
    suite::dbproc::taxadj::reprocess_hook = nullptr;
    EXPECT_EQ(ui.caption(), "Create AR Invoice Tax Adjusment");
    EXPECT_TRUE(ui.control("?WaitText").hidden);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE Selected = 1"), 1);

    // Once the other run ended the same ticks go through.
    ASSERT_TRUE(ui.press("?OK"));
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(
        ui.message().text,
        "1 invoices successfully reprocessed,|0 failed because their tax adjustment have been posted or "
        "allocated.");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(session_rows(), 0);
}

// Only the right of Pre_CreateARTaxAdj is withdrawn, yet the reprocess window is refused too, so
// both windows depend on that one right.
TEST_P(TaxAdjustWindows, TheReprocessAsksTheProcessesAccess) {
    auto out =
        suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"), "Pre_CreateARTaxAdj", "Access");
    ASSERT_TRUE(out) << out.error;
    for (Kind run : {Kind::Process, Kind::Reprocess}) {
        headless::Ui ui;
        open(ui, run);
        EXPECT_TRUE(ui.has_message());
        while (ui.has_message()) ASSERT_TRUE(ui.answer(rt::Button::Ok));
        EXPECT_TRUE(ui.finished());
    }
}

// Five invoices leave a single one to offer: S1 is foreign, adjusted and not in session 5. S2 is
// in the session already, S3 is in the setup currency, S4 has no adjustment and ADJ3 is itself an
// adjustment.
TEST_P(TaxAdjustWindows, AnInvoiceAddedByHandIsPickedAmongAdjustedOnesNotYetInTheSession) {
    doc("S1", 107);
    doc("S2", 106);
    create_all(Kind::Process);
    // In the setup currency, yet adjusted; and a foreign one never adjusted.
    add_invoice({.no = "S3", .tax_no = "010.001-24.9", .approved = 1});
    // ADJ3 is turned into an adjustment of S3 by hand, through the reference in TrManualRef,
    // because S3 is no candidate of the process.
    add_invoice({.no = "ADJ3", .approved = 1, .trans_code = 34});
    sql("UPDATE DBA.RPTRANSHDR SET TrManualRef = 'S3' WHERE TrNo = 'ADJ3'");
    doc("S4", 107);
    sql("INSERT INTO DBA.RPInvoiceToProcess (SessionID, TrNo, Selected) VALUES (5, 'S2', 0)");
    auto open_form = [this](headless::Ui& ui) {
        start(ui, [] {
            // The request is set right before the call, so the form opens to add a record.
            suite::GLOBALREQUEST() = suite::InsertRecord;
            debko::fTARTaxAdjReprocess(5, rt::make_date(2024, 3, 1), rt::make_date(2024, 4, 30), "A", "ZZZZZ",
                                       "C001", "O'K");
        });
    };
    {
        // No invoice chosen: the form waits with its fields empty.
        headless::Ui ui;
        open_form(ui);
        ASSERT_EQ(ui.caption(), "Select Invoice To Reprocess");
        ASSERT_TRUE(ui.press("?EXIT"));
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(ui.control("?RPI:TrNo").value, "");
        ASSERT_TRUE(ui.press("?Cancel"));
        // The one row left is that of S2 from above; cancelling added none.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE SessionID = 5"), 1);
    }
    headless::Ui ui;
    open_form(ui);
    ASSERT_EQ(ui.caption(), "Select Invoice To Reprocess");
    auto rows = ui.rows("?List");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "S1");
    ASSERT_TRUE(ui.double_click("?List", 1));
    EXPECT_TRUE(ui.finished());
    // The new row takes its values from the invoice and starts unticked. CurrentyID is the
    // column's spelling in this table.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE SessionID = 5 AND TrNo = 'S1' AND "
                    "TransCode = 3 AND Selected = 0 AND CurrentyID = 'EUR' AND TaxCalc = 'E' AND Tax = 100"),
              1);
}

// The picker behind Insert offers S2 alone, since S1 is in the session through the fill. The added
// row arrives unticked, so the list grows to 2 while the total stays 0.
TEST_P(TaxAdjustWindows, TheReprocessListsInsertAddsAnAdjustedInvoiceTheFillLeftOut) {
    doc("S1", 107);
    doc("S2", 107);
    create_all(Kind::Process);
    // Its rates agree now: the fill leaves it out, though it has an adjustment.
    sql("UPDATE DBA.RPTRANSHDR SET XRPeriodTax = 7 WHERE TrNo = 'S2'");
    headless::Ui ui;
    to_list(ui, Kind::Reprocess);
    ASSERT_EQ(ui.rows("?List").size(), 1u);
    ASSERT_TRUE(ui.press("?Insert"));
    ASSERT_EQ(ui.caption(), "Select Invoice To Reprocess");
    auto offered = ui.rows("?List");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0][1], "S2");
    ASSERT_TRUE(ui.double_click("?List", 1));
    EXPECT_EQ(ui.caption(), "Sales Invoice Tax Adjustment To Reprocess");
    EXPECT_EQ(ui.rows("?List").size(), 2u);
    EXPECT_EQ(total(ui), 0);
    ASSERT_TRUE(ui.press("?EXIT"));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(session_rows(), 0);
}

// The TEST_P bodies above run through this instantiation; without it they would be compiled but
// not executed.
DEBKO_INSTANTIATE_ENGINES(TaxAdjustWindows);

}  // namespace
