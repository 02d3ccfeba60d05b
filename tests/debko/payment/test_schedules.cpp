// The payment schedule of a document, on each engine: rows within the net
// amount (compared exactly), numbered within the document and due after the
// term, one row only under the collection-date setting, paid rows kept (also
// against an allocation made while the list is open or the delete is being
// confirmed), an approved document's rows changed in their remarks only, the
// principal and interest split, and the rights under "TRPPmtSch".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include "appframe/filemanager.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "payment_fixture.h"
#include "runtime/event.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using payment_test::column;
using payment_test::dec;
using payment_test::Doc;
using ::testing::ElementsAre;

// Drives the schedule list and its two forms through a headless user interface and checks the
// outcome both on the screen and in the database. A test first writes its documents, rows and
// allocations straight into the tables, then opens the list, presses buttons as a user would, and
// reads RPPMTSCH back. The helpers here hold the shared steps: opening the list on one document,
// seeding the paying document, and reading the saved amounts. Tests that loop over cases give each
// case its own Sys, or put back what they changed, because the cases of one test share a database.
class Schedules : public payment_test::PaymentTest {
  protected:
    // The schedule list on the document (site S1, sys) in RPT.
    static void open(headless::Ui& ui, int sys = 1) {
        // The record fields are set inside the started procedure, ahead of the list, because the
        // list takes its document from RPT. The header has to exist already, since it is fetched
        // by its key here. The lambda copies sys, so it doesn't depend on this function's
        // parameter still being there.
        start(ui, [sys] {
            RPT.SiteID = "S1";
            RPT.Sys = sys;
            RPTRANSHDR.fetch("PK");
            debko::TARPmtSch();
        });
    }
    // Payment PAY (sys 100), which the tests' allocations pay with.
    static void payment() { header({.sys = 100, .trno = "PAY", .trans = 14, .net = "100"}); }
    // Reads the rows in No_ order, so an expected list such as {"600", "300"} also fixes which row
    // holds which amount. Trailing zeros are trimmed to make the text independent of the scale an
    // engine returns: 300.00 and 300 both compare as "300".
    static std::vector<std::string> amounts(int sys = 1) {
        auto st =
            conn().prepare("SELECT Amount FROM DBA.RPPMTSCH WHERE SiteID = 'S1' AND Sys = ? ORDER BY No_");
        st->bind(1, rt::Value::from_int(sys));
        std::vector<std::string> out;
        while (st->step())
            out.push_back(st->column_as(0, rt::Value::Kind::Decimal).as_decimal().trimmed().to_string());
        return out;
    }
};

// The rest open to a row is the net amount less the other rows, never counting the row being
// edited. Changing row 2 of 600 and 400 under a net of 1000 leaves 1000 - 600 = 400, so a typed
// 500 is reported and cut to 400. The rest may be negative: with 120 already scheduled under a net
// of 100, a typed 5 becomes -20.
TEST_P(Schedules, AnAmountBeyondTheNetAmountIsReducedToWhatTheOtherRowsLeave) {
    struct Case {
        const char* name;
        const char* net;
        std::vector<const char*> rows;
        int change;  // the row changed; 0 inserts one
        const char* typed;
        const char* message;  // "" for none
        std::vector<std::string> saved;
    };
    // The half-cent cases separate what the entry shows from what is stored. A net of 298.575
    // appears as 298.58, yet the saved amount has to be the exact 298.575. In the other direction
    // 33.15 typed against a rest of 33.154 is taken as the whole rest, without a message, while
    // 33.14 is a real cent short and is saved as typed.
    const Case cases[] = {
        {"first row above the net amount", "1000", {}, 0, "1200", "Total Amount > 1000", {"1000"}},
        {"a row that fills the rest", "1000", {}, 0, "1000", "", {"1000"}},
        {"a row counts without itself",
         "1000",
         {"600", "400"},
         2,
         "500",
         "Total Amount > 1000",
         {"600", "400"}},
        {"a row made smaller", "1000", {"600", "400"}, 2, "300", "", {"600", "300"}},
        {"exact decimals", "100.3", {"100.2"}, 0, "0.1", "", {"100.2", "0.1"}},
        {"a plain net amount", "100.3", {"100.2"}, 0, "0.2", "Total Amount > 100.3", {"100.2", "0.1"}},
        {"a schedule over the net amount", "100", {"120"}, 0, "5", "Total Amount > 100", {"120", "-20"}},
        {"a net amount of half a cent, as the entry shows it",
         "298.575",
         {},
         0,
         "298.58",
         "Total Amount > 298.575",
         {"298.575"}},
        {"half a cent, typed in full", "298.575", {}, 0, "298.575", "Total Amount > 298.575", {"298.575"}},
        {"typed as the entry shows the rest, less than a cent short",
         "33.154",
         {},
         0,
         "33.15",
         "",
         {"33.154"}},
        {"a cent short stays short", "33.154", {}, 0, "33.14", "", {"33.14"}},
        {"half a cent left by other rows",
         "298.575",
         {"100"},
         0,
         "198.58",
         "Total Amount > 298.575",
         {"100", "198.575"}},
    };
    int sys = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document per case, so the rows saved by an earlier case don't count towards this
        // one's total.
        ++sys;
        std::string no = "INV" + std::to_string(sys);
        header({.sys = sys, .trno = no.c_str(), .net = c.net, .approved = 0});
        int row = 0;
        for (const char* a : c.rows) schedule("S1", sys, ++row, a);
        headless::Ui ui;
        open(ui, sys);
        // The row number doubles as the list position, as the rows were seeded 1, 2 and so on and
        // the list belongs to this document alone.
        if (c.change) {
            ui.pick_row("?LIST", c.change);
            ui.press("?CHANGE");
        } else {
            ui.press("?INSERT");
        }
        ui.type("?RPP:Amount", c.typed);
        // The message comes when the amount is entered, before OK is pressed. Answering it returns
        // the focus to the same entry, which by then holds the reduced amount.
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.focused(), "?RPP:Amount");
        }
        EXPECT_FALSE(ui.has_message());
        // OK has to accept the reduced amount as it stands. A second comparison made on the
        // rounded display value, such as 298.58 against 298.575, would raise the message again
        // here.
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.caption(), "Payment Schedule");
        EXPECT_EQ(amounts(sys), c.saved);
        ui.press("?EXIT");
    }
}

// Numbering and due date are both taken from the document itself. INV1 has one row and a term of
// 30 days from 2017-03-01, so the new row is number 2 and due on 2017-03-31.
TEST_P(Schedules, ANewRowIsNumberedInItsDocumentAndDueAfterTheTermFromTheCollectionDate) {
    header({.trno = "INV1", .approved = 0});
    sql("UPDATE DBA.RPTRANSHDR SET CollectionDate = '2017-03-01', TOP_days = 30 WHERE Sys = 1");
    schedule("S1", 1, 1, "100");
    header({.sys = 2, .trno = "INV2", .approved = 0});
    // Three rows on another document of the same site: numbering that ran over the site instead of
    // the document would give INV1's new row 4 instead of 2.
    for (int no = 1; no <= 3; ++no) schedule("S1", 2, no, "1");
    header({.sys = 3, .trno = "INV3", .approved = 0});  // no collection date
    headless::Ui ui;
    open(ui, 1);
    EXPECT_EQ(ui.control("?RPT:TrNo").value, "INV1");
    ui.press("?INSERT");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.control("?RPP:SiteID").value, "S1");
    ui.type("?RPP:Amount", "50");
    ui.press("?OK");
    EXPECT_THAT(column(ui, "?LIST", 0), ElementsAre("1", "2"));
    // After the insert the list stands on the new row, not back on the first one.
    EXPECT_EQ(ui.control("?LIST").selected, 2);
    ui.press("?EXIT");
    EXPECT_EQ(text("SELECT CAST(DueDate AS VARCHAR(10)) FROM DBA.RPPMTSCH WHERE Sys = 1 AND No_ = 2"),
              "2017-03-31");
    headless::Ui none;
    open(none, 3);
    none.press("?INSERT");
    none.type("?RPP:Amount", "5");
    none.press("?OK");
    none.press("?EXIT");
    // Without a collection date there is nothing to add the term to, so the due date stays null
    // and the row is still saved.
    EXPECT_EQ(text("SELECT DueDate FROM DBA.RPPMTSCH WHERE Sys = 3"), "<null>");
}

// The limit looks at the rows already there when Insert is pressed. With the setting at "1" an
// empty document still takes its first row and a second is refused; with "0" a document holding
// two rows takes a third.
TEST_P(Schedules, UnderTheCollectionDateSettingADocumentHasOneRowAtMost) {
    struct Case {
        const char* setting;
        int rows;
        bool refused;
    };
    int sys = 0;
    for (const Case& c : {Case{"1", 0, false}, Case{"1", 1, true}, Case{"0", 2, false}}) {
        SCOPED_TRACE(std::string(c.setting) + "/" + std::to_string(c.rows));
        // Written before the list opens, and again for each case, because the setting is shared by
        // the documents of this test.
        config("AR_CollectionDate4Inv", c.setting);
        ++sys;
        std::string no = "INV" + std::to_string(sys);
        header({.sys = sys, .trno = no.c_str(), .approved = 0});
        for (int r = 1; r <= c.rows; ++r) schedule("S1", sys, r, "10");
        headless::Ui ui;
        open(ui, sys);
        ui.press("?INSERT");
        if (c.refused) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text,
                      "Cannot create more than one payment schedules for invoice with collection date.");
            ui.answer(rt::Button::Ok);
            // The refusal comes before the form opens, so after the message the list is still the
            // current window.
            EXPECT_EQ(ui.caption(), "Payment Schedule");
        } else {
            ASSERT_EQ(ui.caption(), "Record Will Be Added");
            ui.type("?RPP:Amount", "10");
            ui.press("?OK");
        }
        ui.press("?EXIT");
        // A refused insert has to leave the count as it was (1 stays 1), and an accepted one adds
        // exactly one row (0 to 1, 2 to 3).
        EXPECT_EQ(count("RPPMTSCH", "Sys = ?", {sys}), c.rows + (c.refused ? 0 : 1));
    }
}

// A new row starts with no amount, so pressing OK at once tests the required entry. The form stays
// open with the focus on the amount, and Cancel then leaves no half-made row behind.
TEST_P(Schedules, OkWithAZeroAmountStaysOnTheAmountWithoutAMessage) {
    header({.trno = "INV1", .approved = 0});
    headless::Ui ui;
    open(ui);
    ui.press("?INSERT");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.focused(), "?RPP:Amount");
    ui.press("?Cancel");
    ui.press("?EXIT");
    EXPECT_EQ(count("RPPMTSCH"), 0);
}

// When an allocation comes to pay the row the user deletes.
enum class Paid { Never, BeforeTheListOpens, AfterTheListOpened, WhileConfirming };

// The payment is looked up at two moments: when Delete is pressed and again after the user
// confirms. Each paid case places the allocation at a different point, so dropping either lookup,
// or trusting what the list loaded earlier, makes a case fail.
TEST_P(Schedules, ARowAnAllocationPaysIsNeverDeleted) {
    payment();
    struct Case {
        const char* name;
        Paid paid;
    };
    const Case cases[] = {{"unpaid", Paid::Never},
                          {"paid", Paid::BeforeTheListOpens},
                          {"paid after the list opened", Paid::AfterTheListOpened},
                          {"paid while the delete is confirmed", Paid::WhileConfirming}};
    int sys = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++sys;
        std::string no = "INV" + std::to_string(sys);
        header({.sys = sys, .trno = no.c_str(), .approved = 0});
        schedule("S1", sys, 1, "600");
        schedule("S1", sys, 2, "400");
        if (c.paid == Paid::BeforeTheListOpens) allocation("PAY", "S1", sys, 2, "10");
        headless::Ui ui;
        open(ui, sys);
        ui.pick_row("?LIST", 2);
        // The list has already read its rows here, so the refusal below can only come from a new
        // look at the database.
        if (c.paid == Paid::AfterTheListOpened) allocation("PAY", "S1", sys, 2, "10");
        ui.press("?DELETE");
        bool refused = c.paid != Paid::Never;
        // A row already paid when Delete is pressed is refused straight away, without the
        // question. The two cases that do reach the question are the unpaid row and the one paid
        // while it is open.
        if (c.paid != Paid::BeforeTheListOpens && c.paid != Paid::AfterTheListOpened) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().title, "Confirm Delete");
            // The allocation arrives between the question and the answer. Yes therefore leads to
            // the refusal and not to a deletion.
            if (c.paid == Paid::WhileConfirming) allocation("PAY", "S1", sys, 2, "10");
            ui.answer(rt::Button::Yes);
        }
        if (refused) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, "Cannot delete Schedule record");
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
        }
        EXPECT_FALSE(ui.has_message());
        const std::vector<std::string> left =
            refused ? std::vector<std::string>{"1", "2"} : std::vector<std::string>{"1"};
        // The list on the screen and the table are checked separately, since a row could vanish
        // from one and remain in the other.
        EXPECT_EQ(column(ui, "?LIST", 0), left);
        ui.press("?EXIT");
        EXPECT_EQ(count("RPPMTSCH", "Sys = ?", {sys}), refused ? 2 : 1);
    }
}

// Change follows the selected row, not the document: it is disabled on the paid row 1, enabled on
// the unpaid row 2, and disabled again on return.
TEST_P(Schedules, ChangeWaitsOnAPaidRowOfADocumentStillBeingEntered) {
    payment();
    header({.trno = "INV1", .approved = 0});
    schedule("S1", 1, 1, "600");
    schedule("S1", 1, 2, "400");
    allocation("PAY", "S1", 1, 1, "10");
    headless::Ui ui;
    open(ui);
    ui.pick_row("?LIST", 1);
    EXPECT_TRUE(ui.control("?CHANGE").disabled);
    ui.pick_row("?LIST", 2);
    EXPECT_FALSE(ui.control("?CHANGE").disabled);
    ui.pick_row("?LIST", 1);
    // A double click is another way into the change form, so it must obey the same rule. The
    // window count of 1 shows that only the list is open.
    ui.key("?LIST", rt::key::MouseLeft2);
    EXPECT_EQ(ui.window_count(), 1);
    ui.press("?EXIT");
}

// The lock starts with the first approval, not with the last. One approver who has approved sets
// the header's flag to 1; of two approvers with one approval the flag is still 0, and the rows are
// locked all the same. A test of the flag alone would miss the second case.
TEST_P(Schedules, AnApprovedDocumentKeepsItsRowsAndLetsOnlyTheirRemarksChange) {
    payment();
    // The database keeps the header's flag in step with its approvers.
    struct Case {
        const char* name;
        std::vector<int> approvers;  // each approver row's Approved
    };
    int sys = 0;
    for (const Case& c : {Case{"approved", {1}}, Case{"approval begun", {1, 0}}}) {
        SCOPED_TRACE(c.name);
        ++sys;
        std::string no = "INV" + std::to_string(sys);
        header({.sys = sys, .trno = no.c_str(), .approved = 0});
        // Numbers the approvers 1, 2 and so on within the document, as ++n is evaluated once per
        // inserted row.
        int n = 0;
        for (int a : c.approvers)
            sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo) "
                "VALUES "
                "('S1', ?, ?, 'BOSS', ?, 0)",
                {sys, ++n, a});
        EXPECT_EQ(text("SELECT Approved FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}),
                  c.approvers.size() == 1 ? "1" : "0");
        schedule("S1", sys, 1, "1000", "700", "300");
        // The row is paid as well, which would disable Change on a document still being entered.
        // Here Change stays open, because the form it leads to lets only the remarks through.
        allocation("PAY", "S1", sys, 1, "10");
        headless::Ui ui;
        open(ui, sys);
        EXPECT_TRUE(ui.control("?INSERT").disabled);
        EXPECT_TRUE(ui.control("?DELETE").disabled);
        ASSERT_FALSE(ui.control("?CHANGE").disabled);
        ui.press("?CHANGE");
        ASSERT_EQ(ui.caption(), "Record Will Be Changed");
        for (const char* use : {"?RPP:SiteID", "?RPP:DueDate", "?RPP:Amount"})
            EXPECT_TRUE(ui.control(use).disabled);
        ui.type("?RPP:Remarks", "Agreed by phone");
        ui.press("?OK");
        EXPECT_EQ(text("SELECT Remarks FROM DBA.RPPMTSCH WHERE Sys = ?", {sys}), "Agreed by phone");
        ui.press("?EditPrincipal");
        // The split form's caption differs from the row form's in letter case only ("will be"
        // against "Will Be"), so the exact text tells which of the two opened.
        ASSERT_EQ(ui.caption(), "Record will be Changed");
        EXPECT_TRUE(ui.control("?RPP:PrincipalAmt").readonly);
        EXPECT_TRUE(ui.control("?RPP:InterestAmt").readonly);
        ui.press("?Cancel");
        // Regaining the focus takes nothing back.
        ui.post_from_outside(rt::event::GainFocus);
        EXPECT_TRUE(ui.control("?INSERT").disabled);
        ui.press("?EXIT");
    }
}

// The two parts are compared with the amount when OK is pressed. For 1000, the sums 0 + 0 and 700
// + 250 = 950 are refused and the form stays open for correction; 700 + 300 closes it.
TEST_P(Schedules, PrincipalAndInterestAreSavedOnlyWhenTheyAddUpToTheAmount) {
    header({.trno = "INV1", .approved = 0});
    schedule("S1", 1, 1, "1000");
    headless::Ui ui;
    open(ui);
    ui.press("?EditPrincipal");
    ASSERT_EQ(ui.caption(), "Record will be Changed");
    EXPECT_EQ(payment_test::trimmed(ui.control("?RPP:Amount").value), "1,000.00");
    // A new row's parts are 0: nothing to confirm yet.
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Total of Principal and Interest must be same with Total Amount");
    EXPECT_EQ(ui.message().title, "Edit Principal/Interest");
    ui.answer(rt::Button::Ok);
    ui.type("?RPP:PrincipalAmt", "700");
    ui.type("?RPP:InterestAmt", "250");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.caption(), "Record will be Changed");
    ui.type("?RPP:InterestAmt", "300");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.caption(), "Payment Schedule");
    ui.press("?EXIT");
    // Compared as decimals and not as text, so 700 and 700.00 count as equal whatever scale the
    // engine returns.
    EXPECT_EQ(rt::Decimal::parse(text("SELECT PrincipalAmt FROM DBA.RPPMTSCH WHERE Sys = 1")).value(),
              rt::Decimal(700));
    EXPECT_EQ(rt::Decimal::parse(text("SELECT InterestAmt FROM DBA.RPPMTSCH WHERE Sys = 1")).value(),
              rt::Decimal(300));
}

// A row of half a cent is split as the entries show it; the interest takes the rest.
TEST_P(Schedules, ARowBetweenCentsIsSplitAsTheEntriesShowIt) {
    header({.trno = "INV1", .net = "298.575", .approved = 0});
    schedule("S1", 1, 1, "298.575");
    headless::Ui ui;
    open(ui);
    ui.press("?EditPrincipal");
    ui.type("?RPP:PrincipalAmt", "200");
    ui.type("?RPP:InterestAmt", "98.57");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message()) << "a cent apart is refused";
    ui.answer(rt::Button::Ok);
    ui.type("?RPP:InterestAmt", "98.58");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.caption(), "Payment Schedule");
    ui.press("?EXIT");
    EXPECT_EQ(rt::Decimal::parse(text("SELECT InterestAmt FROM DBA.RPPMTSCH WHERE Sys = 1")).value(),
              rt::Decimal::parse("98.575").value());
}

// The form is called directly, with the row's key and the request set beforehand as a caller would
// do. It has to answer with a message, open no window and report the request as cancelled.
TEST_P(Schedules, TheSplitFormRefusesToAddOrDeleteARow) {
    header({.trno = "INV1", .approved = 0});
    schedule("S1", 1, 1, "1000");
    for (rt::BYTE request : {suite::InsertRecord, suite::DeleteRecord}) {
        SCOPED_TRACE(static_cast<int>(request));
        // Written by the started procedure and read by the test, hence atomic. It is declared
        // before ui, so it is still alive while ui is being destroyed.
        std::atomic<int> response{0};
        headless::Ui ui;
        start(ui, [request, &response] {
            RPP.SiteID = "S1";
            RPP.Sys = 1;
            RPP.No_ = 1;
            suite::GLOBALREQUEST() = request;
            debko::fRPPmtSch_LS();
            response = suite::GLOBALRESPONSE();
        });
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.window_count(), 0);
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(response, suite::RequestCancelled);
    }
    EXPECT_EQ(count("RPPMTSCH"), 1);
}

// One right is missing at a time, so a button found disabled or hidden can be put down to that
// right.
TEST_P(Schedules, RightsUnderTheirOwnNameTakeTheButtonsAway) {
    header({.trno = "INV1", .approved = 0});
    schedule("S1", 1, 1, "1000");
    struct Case {
        const char* item;
        const char* control;
        bool hidden;  // else disabled
    };
    const Case cases[] = {{"Insert", "?INSERT", false},
                          {"Edit", "?CHANGE", false},
                          {"Delete", "?DELETE", false},
                          {"Coll. Sheet History", "?CollectHistory", true},
                          {"Edit Princp Interest", "?EditPrincipal", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        withdraw("TRPPmtSch", c.item);
        headless::Ui ui;
        open(ui);
        EXPECT_EQ(c.hidden ? ui.control(c.control).hidden : ui.control(c.control).disabled, true);
        ui.press("?EXIT");
        // Given back after the list is closed, so the next case starts with the full set of rights
        // again.
        grant("TRPPmtSch", c.item);
    }
    // Nor does the key do what the missing right forbids.
    withdraw("TRPPmtSch", "Insert");
    headless::Ui ui;
    open(ui);
    ui.key("?LIST", rt::key::Insert);
    EXPECT_EQ(ui.window_count(), 1);
    ui.press("?EXIT");
    withdraw("TRPPmtSch", "Access");
    headless::Ui closed;
    open(closed);
    ASSERT_TRUE(closed.has_message());
    // Without "Access" the procedure stops at its message, before the list window is opened.
    EXPECT_EQ(closed.window_count(), 0);
    closed.answer(rt::Button::Ok);
}

// The history opens from the list and returns to it. The document was never put on a collection
// run, so an empty list is the right result and not a failed query.
TEST_P(Schedules, TheCollectionSheetHistoryShowsTheWholeDocument) {
    header({.trno = "INV1", .approved = 0});
    schedule("S1", 1, 1, "1000");
    headless::Ui ui;
    open(ui);
    ui.press("?CollectHistory");
    EXPECT_EQ(ui.caption(), "Browse Collection History Records...");
    EXPECT_TRUE(ui.rows("?LIST").empty());  // never on a collection run
    ui.press("?EXIT");
    EXPECT_EQ(ui.caption(), "Payment Schedule");
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
}

// TEST_P only defines the test bodies; they run once they are instantiated with parameters, here
// the engines.
DEBKO_INSTANTIATE_ENGINES(Schedules);

}  // namespace
