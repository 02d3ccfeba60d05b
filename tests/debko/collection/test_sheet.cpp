// The collection sheet's work on a run's lines: counts by selection state,
// toggling and (un)selecting all without touching downloaded lines, the total
// allocated in the control total's currency, the refill of a confirmed run
// with its log line, the control total after a payment, and the checks
// before the payment step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "collection_fixture.h"
#include "db/database_clock.h"
#include "debko/collection/collection.h"
#include "debko/collection/sheet.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "suite/globals.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

using collection_test::day;
using collection_test::dec;
using ::testing::ElementsAre;
namespace sheet = debko::sheet;

// Calls the sheet's functions without a window and checks their results against the rows. Two ways
// of naming the run are in play: counting, selecting and totalling take site and number, while the
// refill and the payment check take neither and need load_run() first to put the run in the
// table's buffer. The helpers here all work on run number 1.
class CollectionSheet : public collection_test::CollectionTest {
  protected:
    // Gives selected/unselected/downloaded as one text, so a mismatch shows all three figures at
    // once. An empty result becomes "failed", which no expected text equals.
    static std::string counts() {
        auto c = sheet::count("S1", 1);
        if (!c) return "failed";
        return std::to_string(c->selected) + "/" + std::to_string(c->unselected) + "/" +
               std::to_string(c->downloaded);
    }
    // Updates an existing line, so line() must come first or nothing matches. Result 3 is paid in
    // full and 4 paid in part; the amount is stored as given and isn't checked against the
    // invoice.
    static void paid(const char* invoice, const char* amount, int result = 3) {
        sql("UPDATE DBA.ARCollectionDtl SET ResultStatus = ?, Type_ = 1, ListID = 'L1', Amount = ? "
            "WHERE Sys = 1 AND InvoiceNo = ?",
            {result, dec(amount), invoice});
    }
    // Sets the key fields, then fetches by them; false means the run could not be read. Changes
    // made to the run's row by SQL afterwards are not in the buffer until it is loaded again.
    static bool load_run() {
        ARC1.SiteID = "S1";
        ARC1.Sys = 1;
        return ARCOLLECTION.fetch("PK");
    }
};

TEST_P(CollectionSheet, TogglingAndSelectingAllLeaveDownloadedLinesAlone) {
    run("S1", 1, "A", day(3, 10));
    line("S1", 1, "I1", 1, 0, 0);
    line("S1", 1, "I2", 1, 0, 1);
    line("S1", 1, "I3", 1, 0, 2);
    line("S1", 1, "I4", 1, 0, 0);  // added by a refill
    // The entry time is what sets I4 apart from I1, as both start with selection 0. It keeps I4
    // out of "select all" although I4 still counts as unselected: I2 selected, I1 and I4
    // unselected, I3 downloaded gives 1/2/1.
    sql("UPDATE DBA.ARCollectionDtl SET EntryTime = '2024-03-11 10:00:00' WHERE InvoiceNo = 'I4'");
    EXPECT_EQ(counts(), "1/2/1");
    struct Step {
        const char* name;
        std::function<bool()> act;
        std::vector<std::string> lines;
    };
    // The steps build on each other, so their order matters: "toggle off" undoes "toggle on", and
    // "unselect all" starts from what "select all" left.
    const Step steps[] = {
        {"toggle on",
         [] { return sheet::toggle("S1", 1, "I1", 1); },
         {"I1/1/1/1", "I2/1/1/1", "I3/1/1/2", "I4/1/1/0+t"}},
        {"toggle off",
         [] { return sheet::toggle("S1", 1, "I1", 1); },
         {"I1/1/1/0", "I2/1/1/1", "I3/1/1/2", "I4/1/1/0+t"}},
        {"toggle a downloaded line",
         [] { return sheet::toggle("S1", 1, "I3", 1); },
         {"I1/1/1/0", "I2/1/1/1", "I3/1/1/2", "I4/1/1/0+t"}},
        {"select all",
         [] { return sheet::select_all("S1", 1); },
         {"I1/1/1/1", "I2/1/1/1", "I3/1/1/2", "I4/1/1/0+t"}},
        {"unselect all",
         [] { return sheet::unselect_all("S1", 1); },
         {"I1/1/1/0", "I2/1/1/0", "I3/1/1/2", "I4/1/1/0+t"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // Toggling the downloaded line must also return true: leaving it alone counts as success,
        // not as a failure.
        EXPECT_TRUE(s.act());
        EXPECT_EQ(lines("S1", 1), s.lines);
    }
    // I1, I2 and I4 are now unselected and I3 is still downloaded.
    EXPECT_EQ(counts(), "0/3/1");
}

// Two lines count towards the dollar total: I1 with 100 on the sheet and I2 with 40, paid in part
// and already downloaded, together 140. The other four each miss one condition: selection, result,
// currency or an empty PaymentNo.
TEST_P(CollectionSheet, TotalAllocatedCountsPaidLinesOfTheCurrencyNotYetPaidOut) {
    invoice("I1", 1, "100", day(3, 10));
    invoice("I2", 2, "100", day(3, 10));
    invoice("I3", 3, "100", day(3, 10));
    invoice("I4", 4, "100", day(3, 10));
    invoice("I5", 5, "100", day(3, 10));
    invoice("I6", 6, "100", day(3, 10));
    // The currency is changed on the invoice, not on the line, so the total has to look it up
    // through the invoice number.
    sql("UPDATE DBA.RPTRANSHDR SET CurrencyID = 'EUR' WHERE TrNo = 'I5'");
    run("S1", 1, "A", day(3, 10));
    line("S1", 1, "I1", 1);
    paid("I1", "100");
    line("S1", 1, "I2", 1, 0, 2);
    paid("I2", "40", 4);
    line("S1", 1, "I3", 1, 0, 0);  // off the sheet
    paid("I3", "100");
    line("S1", 1, "I4", 1);  // unpaid
    sql("UPDATE DBA.ARCollectionDtl SET ResultStatus = 5 WHERE InvoiceNo = 'I4'");
    line("S1", 1, "I5", 1);  // another currency
    paid("I5", "100");
    line("S1", 1, "I6", 1);  // already paid out
    paid("I6", "100");
    sql("UPDATE DBA.ARCollectionDtl SET PaymentNo = 'CR-1' WHERE InvoiceNo = 'I6'");
    EXPECT_EQ(sheet::total_allocated("S1", 1, "USD"), rt::Decimal(140));
    EXPECT_EQ(sheet::total_allocated("S1", 1, "EUR"), rt::Decimal(100));
    // With no currency the total is zero, not a sum across currencies.
    EXPECT_EQ(sheet::total_allocated("S1", 1, ""), rt::Decimal());
}

// The control total falls by the difference between what was allocated before and after the step:
// 500 - (300 - 100) = 300. When nothing stays allocated it becomes 0 and not 500 - 300 = 200. When
// nothing was paid out, 300 before and after, it stays as it was.
TEST_P(CollectionSheet, ControlTotalAfterThePaymentStepDropsByWhatWasPaid) {
    struct Case {
        int control, before, after, expected;
    };
    for (const auto& c : {Case{500, 300, 100, 300}, Case{500, 300, 0, 0}, Case{300, 300, 300, 300}}) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(
            sheet::control_after_payment(rt::Decimal(c.control), rt::Decimal(c.before), rt::Decimal(c.after)),
            rt::Decimal(c.expected));
    }
}

TEST_P(CollectionSheet, RefreshUnselectedLogsOnlyWhenItAddedLines) {
    invoice("I1", 1, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10), 0, 1);
    // A line without an invoice behind it, already on the confirmed run. It must not count among
    // the added lines: the refill below reports 1, which is I1.
    sql("INSERT INTO DBA.ARCollectionDtl (SiteID, Sys, InvoiceNo, SchNo, CollStatus, ResultStatus, "
        "CollectorID, "
        "Selected, Amount) VALUES ('S1', 1, 'I0', 1, 1, 0, 'C1', 1, 0)");
    ASSERT_TRUE(load_run());
    // The log is measured against this starting count, so entries written earlier don't disturb
    // the test.
    const long logs = count("QZEXCEPTIONLOG");
    auto added = sheet::refresh_unselected();
    // The result separates failure from "added none": no value means the refill failed, while 0 is
    // a good result.
    ASSERT_TRUE(added) << af::FILEERROR();
    EXPECT_EQ(*added, 1);
    EXPECT_EQ(count("QZEXCEPTIONLOG"), logs + 1);
    EXPECT_EQ(last_log(), "User : PAY Refresh Unselected Collection Date: 10-03-2024, Entity ID:A");
    // I1 is on the run by now, so the second refill finds nothing new and must write no log line.
    added = sheet::refresh_unselected();
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, 0);
    EXPECT_EQ(count("QZEXCEPTIONLOG"), logs + 1);
}

// All cases start from one payable state, a confirmed run with a line of 90 paid on an invoice of
// 100, and setup spoils a single thing in it. The allocated total is handed in as 90 throughout.
// An empty text means the payment step may go on.
TEST_P(CollectionSheet, PaymentStepRefusals) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        bool control_totals;
        const char* currency;
        int control;
        const char* expected;
    };
    // "Above open" pays 30 elsewhere, which leaves 70 open against the line's 90. A control total
    // of 50 is below the 90 allocated and is refused, while 100 covers it. With control totals
    // off, an empty currency and a control of 0 are no reason to refuse.
    const Case cases[] = {
        {"not confirmed", [] { sql("UPDATE DBA.ARCollection SET Confirm = 0"); }, false, "", 0,
         sheet::kNotConfirmed},
        {"nothing paid", [] { sql("UPDATE DBA.ARCollectionDtl SET ResultStatus = 5"); }, false, "", 0,
         sheet::kNothingToPay},
        {"only paid out lines", [] { sql("UPDATE DBA.ARCollectionDtl SET PaymentNo = 'CR-1'"); }, false, "",
         0, sheet::kNothingToPay},
        {"above open", [] { allocation("P9", "S1", 1, 1, "30"); }, false, "", 0, sheet::kAboveOpen},
        {"other currency", [] {}, true, "EUR", 500, sheet::kOtherCurrency},
        {"control below allocated", [] {}, true, "USD", 50, sheet::kAboveControl},
        {"fine without control totals", [] {}, false, "", 0, ""},
        {"fine with control totals", [] {}, true, "USD", 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case inserts the same run, line and invoice again, so the rows of the case before
        // must go first. Lines are deleted before their run, and allocations and schedules before
        // the invoice headers.
        for (const char* t : {"ARCollectionDtl", "ARCollection", "RPPMTALLOCATION", "RPPMTSCH", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        invoice("I1", 1, "100", day(3, 10));
        run("S1", 1, "A", day(3, 10), 0, 1);
        line("S1", 1, "I1", 1);
        paid("I1", "90");
        // The spoiling happens before the run is loaded; the other way round, the buffer would
        // still show the run as confirmed after the first case's update.
        c.setup();
        ASSERT_TRUE(load_run());
        EXPECT_EQ(
            sheet::payment_refusal(c.control_totals, c.currency, rt::Decimal(c.control), rt::Decimal(90)),
            c.expected);
    }
}

// The sheet's list reads each line's open figures through the lines' view:
// they must be the open invoice view's, and none where that has no row.
TEST_P(CollectionSheet, LinesViewCarriesTheOpenInvoiceFigures) {
    invoice("I1", 1, "100", day(3, 10));
    invoice("I2", 2, "100", day(3, 10));
    // CN1 has a header and a schedule, so currency and amount can be read, but the open invoice
    // view has no row for this transaction type and the open figures stay null.
    header({.sys = 3, .trno = "CN1", .trans = 4, .net = "50"});
    schedule("S1", 3, 1, "50");
    // P7 is an approved payment and P8 an unapproved one. Both lower the open figure, 100 - 30 =
    // 70 for I1 and 100 - 40 = 60 for I2, but P8's 40 also shows as unapproved.
    header({.sys = 8, .trno = "P7", .trans = 14, .net = "30"});
    header({.sys = 9, .trno = "P8", .trans = 5, .approved = 0});
    allocation("P7", "S1", 1, 1, "30");
    allocation("P8", "S1", 2, 1, "40");
    run("S1", 1, "A", day(3, 10));
    for (const char* inv : {"I1", "I2", "CN1", "GONE"}) line("S1", 1, inv, 1);
    // The invoice exists but has no second instalment: the currency comes from the header, while
    // amount and open figures have no source and are null.
    line("S1", 1, "I1", 2);
    struct Case {
        const char* invoice;
        int sch;
        const char* currency;
        const char* amount;
        const char* open;
        const char* unapproved;
    };
    const Case cases[] = {
        {"I1", 1, "USD", "100", "70", "0"},
        {"I2", 1, "USD", "100", "60", "40"},
        {"CN1", 1, "USD", "50", "<null>", "<null>"},
        {"GONE", 1, "<null>", "<null>", "<null>", "<null>"},
        {"I1", 2, "USD", "<null>", "<null>", "<null>"},
    };
    // Trailing zeros are dropped so that 70 and 70.00 compare equal, whatever scale the database
    // returns. The null marker is passed through, since it is no number and can't be parsed.
    auto figure = [](const std::string& t) {
        return t == "<null>" ? t : rt::Decimal::parse(t).value().trimmed().to_string();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.invoice) + "/" + std::to_string(c.sch));
        // A column name can't be a bound parameter, so it is joined into the statement; invoice
        // and instalment are bound.
        auto of = [&](const char* col) {
            return text(
                std::string("SELECT ") + col +
                    " FROM DBA.vARCollectionDtl WHERE siteId = 'S1' AND sys = 1 AND InvoiceNo = ? AND "
                    "SchNo = ?",
                {c.invoice, c.sch});
        };
        EXPECT_EQ(payment_test::trimmed(of("CurrencyID")), c.currency);
        EXPECT_EQ(figure(of("Amount")), figure(c.amount));
        EXPECT_EQ(figure(of("Discrepancy")), figure(c.open));
        EXPECT_EQ(figure(of("UnapprovePayment")), figure(c.unapproved));
    }
    // One row for each of the five lines: the view must not drop a line whose invoice is gone, nor
    // double one through its joins.
    EXPECT_EQ(count("vARCollectionDtl"), 5);
}

// Covers the suite above; the window suite further down needs its own instantiation.
DEBKO_INSTANTIATE_ENGINES(CollectionSheet);

}  // namespace

namespace {

using collection_test::column;

// Works the same sheet through its window: a test types, picks and presses on named controls, then
// reads the controls, the messages or the stored lines. The sheet opens on run S1/1, so rows,
// settings and rights are prepared before open_sheet(). Tests end by leaving the sheet through its
// exit button.
class CollectionSheetWindow : public collection_test::CollectionTest {
  protected:
    // Adds the contra list L1, which the tests type into the list field. It has to exist, because
    // an unknown code opens a picker in place of being accepted.
    void SetUp() override {
        CollectionTest::SetUp();
        sql("INSERT INTO DBA.CACONTRAACCLIST (ListID, COAID, Description, ConnType, PmtAlloc_, Blocked_, "
            "AR_TypeID) VALUES ('L1', 201, 'Receipts', 2, 1, 0, '')");
    }
    // The run's key goes into the ARC14 buffer in the same callback that opens the form, as the
    // form is called without arguments.
    static headless::Outcome open_sheet(headless::Ui& ui) {
        return start(ui, [] {
            ARC14.SiteID = "S1";
            ARC14.Sys = 1;
            debko::UpdateCollectionSheetQuickForm();
        });
    }
    // Same order as the other suite's counts(), but read from the screen, so it also shows whether
    // the window refreshed its totals.
    static std::string counts(const headless::Ui& ui) {
        return payment_test::trimmed(ui.control("?LOC:TotalSelected").value) + "/" +
               payment_test::trimmed(ui.control("?LOC:TotalUnselected").value) + "/" +
               payment_test::trimmed(ui.control("?LOC:TotalDownloaded").value);
    }
};

TEST_P(CollectionSheetWindow, FiltersCountsAndTogglingFollowTheLines) {
    for (auto [inv, sys] : {std::pair{"I1", 1}, std::pair{"I2", 2}, std::pair{"I3", 3}, std::pair{"I4", 4}})
        invoice(inv, sys, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10));
    line("S1", 1, "I1", 1, 0, 1);
    line("S1", 1, "I2", 1, 0, 0);
    line("S1", 1, "I3", 1, 0, 2);
    line("S1", 1, "I4", 1, 0, 0);
    sql("UPDATE DBA.ARCollectionDtl SET EntryTime = '2024-03-11 10:00:00' WHERE InvoiceNo = 'I4'");
    headless::Ui ui;
    ASSERT_TRUE(open_sheet(ui));
    ASSERT_EQ(ui.caption(), "Collection Detail");
    EXPECT_EQ(counts(ui), "1/2/1");
    struct Case {
        const char* choice;
        std::vector<std::string> invoices;
    };
    // "All" comes last on purpose of the steps below: it leaves the four lines listed in invoice
    // order, so rows 2, 3 and 4 are I2, I3 and I4.
    const Case cases[] = {{"Selected", {"I1"}},
                          {"Unselected", {"I2", "I4"}},
                          {"Downloaded", {"I3"}},
                          {"All", {"I1", "I2", "I3", "I4"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        ui.choose("?LOC:Filter", c.choice);
        EXPECT_EQ(column(ui, "?LIST", 3), c.invoices);
    }
    ui.double_click("?LIST", 2);  // I2 on the sheet
    EXPECT_EQ(counts(ui), "2/1/1");
    ui.double_click("?LIST", 2);  // and off again
    EXPECT_EQ(counts(ui), "1/2/1");
    ui.double_click("?LIST", 3);  // downloaded: unchanged
    EXPECT_EQ(counts(ui), "1/2/1");
    // I4 carries an entry time, so a double click is answered with a message, unlike the
    // downloaded I3, which is passed over silently.
    ui.double_click("?LIST", 4);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Can not select invoices from refresh unselected.");
    ui.answer(rt::Button::Ok);
    // Selecting all takes I2 but skips I4 without a message, hence 2/1/1 and not 3/0/1.
    ui.press("?SelectAll");
    EXPECT_EQ(counts(ui), "2/1/1");
    EXPECT_EQ(lines("S1", 1), (std::vector<std::string>{"I1/1/1/1", "I2/1/1/1", "I3/1/1/2", "I4/1/1/0+t"}));
    ui.press("?EXIT");
}

TEST_P(CollectionSheetWindow, RefreshUnselectedStampsOnlyTheLinesItAddsWithTheDatabasesClock) {
    for (auto [inv, sys] : {std::pair{"I1", 1}, std::pair{"I2", 2}}) invoice(inv, sys, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10), 0, 1);
    line("S1", 1, "I1", 1);
    line("S1", 1, "I2", 1, 0, 0);         // taken off the sheet before Confirm
    invoice("I3", 3, "100", day(3, 10));  // falls due after Confirm
    // The two clocks are set two days apart, so the stored time tells which one was used: 10 March
    // 8:00 would be the program's, 12 March 9:15 the database's.
    rt::Clock::set_for_test(day(3, 10), rt::make_time(8, 0, 0));
    db::pin_database_clock_for_test(conn(), day(3, 12), rt::make_time(9, 15, 0));
    {
        headless::Ui ui;
        ASSERT_TRUE(open_sheet(ui));
        ui.press("?RefreshUnselected");
        EXPECT_FALSE(ui.has_message());
        ui.press("?EXIT");
    }
    // Both clocks are shared beyond this test, so they are put back before anything else runs on
    // them.
    db::shift_database_clock_for_test(0);
    rt::Clock::reset();
    // I2 was off the sheet before the refill and must stay without an entry time, although its
    // selection is 0 just like the new I3's.
    EXPECT_EQ(lines("S1", 1), (std::vector<std::string>{"I1/1/1/1", "I2/1/1/0", "I3/1/1/0+t"}));
    auto stamp = conn().query_value("SELECT EntryTime FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I3'");
    // Guards the reads below, which go through the result and need a value that isn't null.
    ASSERT_TRUE(stamp && !stamp->is_null());
    EXPECT_EQ(stamp->datetime().date, rt::make_date(2024, 3, 12));
    EXPECT_EQ(rt::time_hour(stamp->datetime().time), 9);
    EXPECT_EQ(rt::time_minute(stamp->datetime().time), 15);
    {
        headless::Ui ui;
        // Unconfirms through the list of runs, as a user would, and answers whatever messages come
        // up. The check that follows makes sure it took effect; without it the rest would test a
        // confirmed run.
        start(ui, [] { debko::TCollection(); });
        ui.pick_row("?LIST", 1);
        ui.press("?Unconfirm");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.press("?EXIT");
    }
    ASSERT_EQ(text("SELECT CAST(Confirm AS VARCHAR(2)) FROM DBA.ARCollection WHERE Sys = 1"), "0");
    headless::Ui ui;
    ASSERT_TRUE(open_sheet(ui));
    ui.choose("?LOC:Filter", "All");
    ASSERT_EQ(column(ui, "?LIST", 3), (std::vector<std::string>{"I1", "I2", "I3"}));
    // On the unconfirmed run, I2 can be put on the sheet again, because it has no entry time. The
    // filter was set to "All" first, so row 2 is I2.
    ui.double_click("?LIST", 2);
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(lines("S1", 1), (std::vector<std::string>{"I1/1/1/1", "I2/1/1/1", "I3/1/1/0+t"}));
    // Takes I2 off again so that selecting all has a line to change. I3 keeps its entry time after
    // the unconfirm and is still skipped.
    ui.double_click("?LIST", 2);
    ui.press("?SelectAll");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(lines("S1", 1), (std::vector<std::string>{"I1/1/1/1", "I2/1/1/1", "I3/1/1/0+t"}));
    ui.press("?EXIT");
}

// Both lines are paid with 60, but I2 is in euros, so 60.00 and not 120.00 is allocated in the
// proposed currency. A control total of 100 leaves 100 - 60 = 40 unallocated. 50 would leave -10,
// so it is refused and the field goes back to the last good value, 100.00.
TEST_P(CollectionSheetWindow, ControlTotalProposesTheHomeCurrencyAndStaysAtLeastTheTotalAllocated) {
    invoice("I1", 1, "100", day(3, 10));
    invoice("I2", 2, "100", day(3, 10));
    sql("UPDATE DBA.RPTRANSHDR SET CurrencyID = 'EUR' WHERE TrNo = 'I2'");
    run("S1", 1, "A", day(3, 10));
    line("S1", 1, "I1", 1, 3);
    line("S1", 1, "I2", 1, 3);
    sql("UPDATE DBA.ARCollectionDtl SET Type_ = 1, ListID = 'L1', Amount = 60");
    // The home currency is set before the sheet opens, as the sheet proposes it on opening.
    Glo::CCY1() = "USD";
    headless::Ui ui;
    ASSERT_TRUE(open_sheet(ui));
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:ControlTotalCcy").value), "USD");
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:TotalAllocated").value), "60.00");
    EXPECT_TRUE(ui.control("?LOC:ControlTotalCcy").disabled);
    ui.type("?LOC:ControlTotalAmt", "100");
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:Unallocated").value), "40.00");
    ui.type("?LOC:ControlTotalAmt", "50");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Control total amount must be greater than or equal with total allocated amount");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:ControlTotalAmt").value), "100.00");
    // The run was never confirmed, so the payment step stops at its first check.
    ui.press("?CreatePayment");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Please confirm, before create payment");
    ui.answer(rt::Button::Ok);
    ui.press("?EXIT");
}

TEST_P(CollectionSheetWindow, QuickUpdateRecordsResultsRowAfterRow) {
    // Without control totals, a save isn't held against a control amount or its currency, so the
    // test sees the results alone.
    config("AR_CollRunUseControlTotalAmt", "0");
    invoice("I1", 1, "100", day(3, 10));
    invoice("I2", 2, "100", day(3, 10));
    invoice("I3", 3, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10));
    for (const char* i : {"I1", "I2", "I3"}) line("S1", 1, i, 1);
    headless::Ui ui;
    ASSERT_TRUE(open_sheet(ui));
    ui.pick_row("?LIST", 1);
    // Choosing "Paid" proposes cash and the whole open amount, so a full payment needs little more
    // than the list.
    ui.choose("?LOC:ResultStatus", "Paid");
    EXPECT_EQ(ui.control("?LOC:Type").value, "Cash");
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:Amount").value), "100.00");
    ui.type("?LOC:ListID", "L1");
    ui.type("?LOC:Amount", "40");
    ui.press("?SaveNext");
    // The amount decides the stored result, not the choice made: 40 of 100 open turns "Paid" into
    // 4, partly paid.
    EXPECT_EQ(text("SELECT ResultStatus FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I1'"), "4");
    // The next row proposes what was saved, with its own open amount.
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:InvoiceNo").value), "I2");
    EXPECT_EQ(ui.control("?LOC:ResultStatus").value, "Partial Paid");
    EXPECT_EQ(ui.control("?LOC:Type").value, "Cash");
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:Amount").value), "100.00");
    ui.type("?LOC:ListID", "L1");
    // The other direction: the proposal says "Partial Paid", but 100.004 differs from the open 100
    // by less than a cent and is stored as 3, paid in full.
    ui.type("?LOC:Amount", "100.004");
    ui.press("?SaveNext");
    EXPECT_EQ(text("SELECT ResultStatus FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I2'"), "3");
    // Bank to AR cheques clears the contra list, cash to bank keeps it.
    ui.choose("?LOC:Type", "Bank");
    ui.type("?LOC:ListID", "L1");
    ui.choose("?LOC:Type", "AR Checks");
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:ListID").value), "");
    ui.choose("?LOC:Type", "Cash");
    ui.type("?LOC:ListID", "L1");
    ui.choose("?LOC:Type", "Bank");
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:ListID").value), "L1");
    // Unpaid clears the payment and closes the receipt fields.
    ui.choose("?LOC:ResultStatus", "Unpaid");
    EXPECT_FALSE(ui.control("?LOC:ReceiptNo").usable);
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:ListID").value), "");
    ui.press("?SaveNext");
    // An unpaid line is stored with result 5, type 0 and no list. COALESCE lets a null list and an
    // empty one read the same, as both mean none.
    EXPECT_EQ(text("SELECT CAST(ResultStatus AS VARCHAR(3)) || '/' || CAST(Type_ AS VARCHAR(3)) || '/' || "
                   "COALESCE(ListID, '') FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I3'"),
              "5/0/");
    ui.press("?EXIT");
}

// Enter walks the area: an open result goes straight to the save button, a
// field the result closes is passed over.
TEST_P(CollectionSheetWindow, EnterWalksTheQuickUpdateArea) {
    config("AR_CollRunUseControlTotalAmt", "0");
    invoice("I1", 1, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10));
    line("S1", 1, "I1", 1);
    headless::Ui ui;
    ASSERT_TRUE(open_sheet(ui));
    ui.pick_row("?LIST", 1);
    struct Case {
        const char* result;
        const char* from;
        const char* to;
    };
    // Reads as a path per result: with "Paid" each target is the next case's start, from the
    // result down to the save button. "Unpaid" jumps from the result to the remarks, past the
    // receipt number and receiver that it closes.
    const Case cases[] = {
        {"Open", "?LOC:CollStatus", "?LOC:CollectorID"},
        {"Open", "?LOC:CollectorID", "?LOC:ResultStatus"},
        {"Open", "?LOC:ResultStatus", "?SaveNext"},
        {"Paid", "?LOC:ResultStatus", "?LOC:ReceiptNo"},
        {"Paid", "?LOC:ReceiptNo", "?LOC:ReceivedBy"},
        {"Paid", "?LOC:ReceivedBy", "?LOC:Remarks"},
        {"Paid", "?LOC:Remarks", "?LOC:ReturnDate"},
        {"Paid", "?LOC:ReturnDate", "?LOC:Type"},
        {"Paid", "?LOC:Type", "?LOC:ListID"},
        {"Paid", "?LOC:ListID", "?LOC:Amount"},
        {"Paid", "?LOC:Amount", "?SaveNext"},
        {"Unpaid", "?LOC:ResultStatus", "?LOC:Remarks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.result) + " " + c.from);
        // The result is chosen anew for each case, since the one before may have left another in
        // the area.
        ui.choose("?LOC:ResultStatus", c.result);
        ui.key(c.from, rt::key::Enter);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(ui.focused(), c.to);
    }
    // Choosing results and walking the fields must not write anything; that is left to the save
    // button, which is focused here but never pressed.
    EXPECT_EQ(count("ARCollectionDtl", "ResultStatus <> 0"), 0);
    ui.press("?EXIT");
}

// A search over a filter that shows no line leaves nothing of the last line in the area.
TEST_P(CollectionSheetWindow, TheLocatorOverNoLinesClearsTheQuickUpdateArea) {
    config("AR_CollRunUseControlTotalAmt", "0");
    invoice("I1", 1, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10));
    line("S1", 1, "I1", 1, 2, 1);
    // Fills the fields that are checked for emptiness later, so that a value left behind would
    // show.
    sql("UPDATE DBA.ARCollectionDtl SET CollStatus = 2, ReceiptNo = 'R1', ReceivedBy = 'Ann', Remarks = "
        "'seen'");
    headless::Ui ui;
    ASSERT_TRUE(open_sheet(ui));
    ui.pick_row("?LIST", 1);
    // Proves that the area did take over the line; otherwise the empty fields further down would
    // mean nothing.
    ASSERT_EQ(payment_test::trimmed(ui.control("?LOC:ReceiptNo").value), "R1");
    ui.choose("?LOC:Filter", "Downloaded");
    ASSERT_TRUE(ui.rows("?LIST").empty());
    // The one line is selected, not downloaded, so the list is empty and the search has no line to
    // land on.
    ui.type("?LOCATOR", "I");
    for (const char* use : {"?LOC:ReceiptNo", "?LOC:ReceivedBy", "?LOC:Remarks", "?LOC:InvoiceNo"})
        EXPECT_EQ(payment_test::trimmed(ui.control(use).value), "") << use;
    EXPECT_EQ(ui.control("?LOC:ResultStatus").value, "Open");
    EXPECT_NE(ui.control("?LOC:CollStatus").value, "To Collect");
    // With no line behind the area there is nothing to save to.
    EXPECT_TRUE(ui.control("?SaveNext").disabled);
    ui.press("?EXIT");
}

// Walks the refusals in one window. A missing receipt number or receiver moves the cursor to the
// field without a message, while the two control total checks speak up. Neither may change the
// stored line.
TEST_P(CollectionSheetWindow, QuickUpdateSaveRefusals) {
    invoice("I1", 1, "100", day(3, 10));
    invoice("I2", 2, "100", day(3, 10));
    invoice("I3", 3, "100", day(3, 10));
    sql("UPDATE DBA.RPTRANSHDR SET CurrencyID = 'EUR' WHERE TrNo = 'I2'");
    run("S1", 1, "A", day(3, 10));
    line("S1", 1, "I1", 1);
    line("S1", 1, "I2", 1);
    line("S1", 1, "I3", 1, 3);
    // A line with a PaymentNo no longer counts as allocated, so I3's 100 doesn't use up the
    // control total of 50 set next.
    sql("UPDATE DBA.ARCollectionDtl SET PaymentNo = 'CR-1', Type_ = 1, ListID = 'L1', Amount = 100 "
        "WHERE InvoiceNo = 'I3'");
    sql("UPDATE DBA.ARCollection SET ControlTotalCcy = 'USD', ControlTotalAmt = 50");
    headless::Ui ui;
    ASSERT_TRUE(open_sheet(ui));
    ui.pick_row("?LIST", 1);
    ui.choose("?LOC:ResultStatus", "Collection Receipt");
    ui.press("?SaveNext");
    EXPECT_EQ(ui.focused(), "?LOC:ReceiptNo");
    ui.type("?LOC:ReceiptNo", "R1");
    ui.press("?SaveNext");
    EXPECT_EQ(ui.focused(), "?LOC:ReceivedBy");
    ui.choose("?LOC:ResultStatus", "Paid");
    ui.type("?LOC:ListID", "L1");
    // Nothing is allocated yet, so saving 100 against a control total of 50 would leave -50
    // unallocated.
    ui.press("?SaveNext");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot save collection detail that causes minus unallocated amount");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(text("SELECT ResultStatus FROM DBA.ARCollectionDtl WHERE InvoiceNo = 'I1'"), "0");
    ui.pick_row("?LIST", 2);
    ui.choose("?LOC:ResultStatus", "Paid");
    ui.type("?LOC:ListID", "L1");
    ui.press("?SaveNext");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Cannot save collection detail whose currency other than control total currency");
    ui.answer(rt::Button::Ok);
    // After the refusal the area shows the stored result again, not the "Paid" that was chosen.
    EXPECT_EQ(ui.control("?LOC:ResultStatus").value, "Open");
    // A line already paid out is only looked at.
    ui.pick_row("?LIST", 3);
    EXPECT_FALSE(ui.control("?SaveNext").usable);
    ui.press("?EXIT");
}

// The quick update's lookups: a collector code opens the collector picker on
// it, a pick takes code and name, a cancel clears both; a contra list that
// exists stands, an unknown one opens the list picker and a cancel puts the
// cursor back.
TEST_P(CollectionSheetWindow, TheCollectorAndContraListLookUpWhatIsTyped) {
    invoice("I1", 1, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10));
    line("S1", 1, "I1", 1);
    headless::Ui ui;
    ASSERT_TRUE(open_sheet(ui));
    ui.pick_row("?LIST", 1);
    ui.type("?LOC:CollectorID", "C2");
    ASSERT_EQ(ui.caption(), "Collector");
    // The picker has opened on the typed code, but it still takes a pick: row 2 is C2, and its
    // name is filled in along with the code.
    ui.pick_row("?LIST", 2);
    ui.press("?SELECT");
    ASSERT_EQ(ui.caption(), "Collection Detail");
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:CollectorID").value), "C2");
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:CollectorName").value), "Collector C2");
    // The button opens the picker with C2 already in the field, so the empty code and name
    // afterwards come from the cancel.
    ui.press("?LookupCollector");
    ASSERT_EQ(ui.caption(), "Collector");
    ui.press("?EXIT");
    ASSERT_EQ(ui.caption(), "Collection Detail");
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:CollectorID").value), "");
    EXPECT_EQ(payment_test::trimmed(ui.control("?LOC:CollectorName").value), "");

    ui.choose("?LOC:ResultStatus", "Paid");
    ui.type("?LOC:ListID", "L1");
    EXPECT_EQ(ui.caption(), "Collection Detail");
    // A different caption is enough to show that a picker opened. The first exit closes that
    // picker, the later one the sheet.
    ui.type("?LOC:ListID", "ZZ");
    EXPECT_NE(ui.caption(), "Collection Detail");
    ui.press("?EXIT");
    ASSERT_EQ(ui.caption(), "Collection Detail");
    EXPECT_EQ(ui.focused(), "?LOC:ListID");
    ui.press("?EXIT");
}

// Each item of the sheet's rights takes its controls when withdrawn.
TEST_P(CollectionSheetWindow, AWithdrawnItemDisablesItsControls) {
    invoice("I1", 1, "100", day(3, 10));
    run("S1", 1, "A", day(3, 10));
    // The line is paid, so its result keeps the payment controls open and a disabled one can be
    // put down to the withdrawn right.
    line("S1", 1, "I1", 1, 3);
    struct Case {
        const char* item;
        std::vector<const char*> disabled;
    };
    const Case cases[] = {{"Create Payment", {"?CreatePayment"}},
                          {"Type", {"?PaymentGroup"}},
                          {"SelectAll", {"?SelectAllGroup"}},
                          {"UnselectAll", {"?UnselectAllGroup"}},
                          {"Collector", {"?LOC:CollectorID", "?LOC:CollectorName"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The right is taken away before the sheet opens, and a new window is used for each item,
        // so no state carries over from the last one.
        withdraw("Collection Sheet", c.item);
        headless::Ui ui;
        ASSERT_TRUE(open_sheet(ui));
        ui.pick_row("?LIST", 1);
        for (const char* use : c.disabled) EXPECT_TRUE(ui.control(use).disabled) << use;
        // The case itself is recognised by its address, which works because both loops go over the
        // array by reference; a copy would never match. The controls of the other items must stay
        // enabled, so an item that takes too much fails as well.
        for (const Case& other : cases)
            if (&other != &c) {
                for (const char* use : other.disabled) EXPECT_FALSE(ui.control(use).disabled) << use;
            }
        ui.press("?EXIT");
        // Given back so that the next case has one item withdrawn and not two.
        grant("Collection Sheet", c.item);
    }
}

DEBKO_INSTANTIATE_ENGINES(CollectionSheetWindow);

}  // namespace
