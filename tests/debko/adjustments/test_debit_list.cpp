// The debit-adjustment list: the approve checks in their order (schedule
// first, then the number, the amounts), voiding asked once, the edit-log line
// of a completed delete (none for a cancelled one), the tabs and the batch
// print of a right click; the fixed 10 % tax of the form as a table.
#include <gtest/gtest.h>

#include "adjustment_fixture.h"
#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/crystalrpt.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace {

using adjustment_test::AdjustmentTest;
using adjustment_test::DebitRow;

// Amounts are parsed from text, so four-place values such as 33.3333 are exact and do not pass
// through binary floating point.
rt::Decimal d(const char* s) {
    return rt::Decimal::parse(s).value();
}

TEST(DebitTaxRule, TheFixedTenPercentHoldsFourPlacesAndTheTaxIsTheDifference) {
    struct Case {
        const char* calc;
        const char* typed;  // the taxable amount, or the net amount for "I"
        const char* taxable;
        const char* tax;
        const char* net;
    };
    // For "I" the net is typed and divided by 1.1: 100 gives 90.9091, and the tax is the rest,
    // 9.0909, so the two add up to 100 again. For "E" 33.3333 gives 3.3333 and a net of 36.6666.
    // At 0.0005 the taxable part rounds back to 0.0005 and the tax is 0. "N" adds no tax.
    const Case cases[] = {
        {"I", "110.0000", "100.0000", "10.0000", "110.0000"},
        {"I", "100.0000", "90.9091", "9.0909", "100.0000"},
        {"E", "100.0000", "100.0000", "10.0000", "110.0000"},
        {"E", "33.3333", "33.3333", "3.3333", "36.6666"},
        {"N", "57.5000", "57.5000", "0.0000", "57.5000"},
        {"I", "0.0005", "0.0005", "0.0000", "0.0005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.calc) + " " + c.typed);
        // The rule takes both a taxable and a net amount, and the calculation type decides which
        // one counts. The other is passed as a default Decimal, so a result drawn from the wrong
        // argument would show up in the table.
        bool net_typed = std::string_view(c.calc) == "I";
        auto t = debko::adjustments::tax_rule(c.calc, net_typed ? rt::Decimal() : d(c.typed),
                                              net_typed ? d(c.typed) : rt::Decimal());
        EXPECT_EQ(t.taxable.to_string(), c.taxable);
        EXPECT_EQ(t.tax.to_string(), c.tax);
        EXPECT_EQ(t.net.to_string(), c.net);
    }
}

// The class adds nothing to the fixture, but it gives these tests a suite name of their own, which
// the instantiation at the end needs.
class DebitList : public AdjustmentTest {};

TEST_P(DebitList, ApprovingChecksTheScheduleFirstThenNumberAndAmounts) {
    struct Case {
        const char* name;
        DebitRow row;
        // The amounts of the schedule lines, which get the numbers 1, 2 and so on. An empty list
        // leaves the document without a schedule.
        std::vector<const char*> schedule;
        const char* message;  // "" approves
    };
    const char* kScheduled = "Access denied !|Amount is not fully scheduled.";
    // The outcomes fit a difference rounded to cents, not two rounded sums. 100 - 99.996 = 0.004
    // gives 0.00 and passes, while 100.002 - 99.996 = 0.006 gives 0.01 and is refused, although
    // both of those sums round to 100.00. The case with number ":17" and no schedule would fail
    // two checks, and its message shows which comes first.
    const Case cases[] = {
        {"scheduled in full", {.net = "100", .taxable = "100", .tax_calc = "N"}, {"60", "40"}, ""},
        {"a cent short", {.net = "100", .taxable = "100", .tax_calc = "N"}, {"60", "39.99"}, kScheduled},
        {"a cent over", {.net = "100", .taxable = "100", .tax_calc = "N"}, {"60", "40.01"}, kScheduled},
        {"0.004 off rounds alike and passes",
         {.net = "100", .taxable = "100", .tax_calc = "N"},
         {"60", "39.996"},
         ""},
        {"0.006 off is refused",
         {.net = "100.002", .taxable = "100.002", .tax_calc = "N"},
         {"60", "39.996"},
         kScheduled},
        {"no schedule comes before a provisional number",
         {.no = ":17", .net = "100", .taxable = "100"},
         {},
         kScheduled},
        {"a provisional number",
         {.no = ":17", .net = "100", .taxable = "100", .tax_calc = "N"},
         {"100"},
         "Cannot approve document with malformed transaction number (:nnn...)."},
        {"taxable 0 with a net amount",
         {.net = "100", .taxable = "0", .tax_calc = "N"},
         {"100"},
         "Cannot approve this transaction because net amount = 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Side rows are removed before the header. Each case must leave exactly one document in
        // the list, since the Approve button works on the selected row, and exactly one approver
        // row for the unfiltered reads of Approved.
        sql("DELETE FROM DBA.RPPMTSCH");
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        long sys = add_debit(c.row);
        long no = 0;
        for (const char* amount : c.schedule) add_schedule(sys, ++no, amount);
        add_approver(sys, 1, "ANN");
        headless::Ui ui;
        open_list(ui);
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
        // The button stays enabled even for documents that will be refused: the checks run on the
        // press, not when the row is shown.
        ASSERT_FALSE(ui.control("?APPROVE").disabled);
        ui.press("?APPROVE");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 1);
        }
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(DebitList, VoidingAsksOnceAndNoLeavesTheDocument) {
    long sys = add_debit({});
    // No comes first, so the same document is still live for the second round. Each pair gives the
    // answer and the Void_ value expected after it.
    for (auto [button, expected] : {std::pair{rt::Button::No, 0L}, std::pair{rt::Button::Yes, 1L}}) {
        headless::Ui ui;
        open_list(ui);
        ui.press("?VOID");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text,
                  "Are you sure you want to void this record ?|Voided records can not be restored.");
        ui.answer(button);
        // One answer must settle the matter: a second question after either button would fail
        // here.
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(count("SELECT Void_ FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), expected);
        if (expected) {
            // Once the document is void, its row no longer offers voiding, and the list shows this
            // without being reopened.
            EXPECT_TRUE(ui.control("?VOID").disabled);
        }
        ui.press("?EXIT");
    }
    EXPECT_EQ(text("SELECT Changed_by FROM DBA.RPTRANSHDR"), "ANN");
}

TEST_P(DebitList, ACompletedDeleteWritesOneEditLogLineACancelledNone) {
    // The apostrophe in the number is deliberate. It has to reach the log whole, which would fail
    // if the number were pasted unescaped into a quoted SQL string.
    add_debit({.no = "O'K-1"});
    {
        // The inner block ends this session before the next list opens, so the second delete
        // starts from a fresh list.
        headless::Ui ui;
        open_list(ui);
        ui.press("?DELETE");
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::No);
        ui.press("?EXIT");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEDITDELETELOG"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 1);
    headless::Ui ui;
    open_list(ui);
    ui.press("?DELETE");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Yes);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
    // The log line is compared after the header is gone, so the number, type and transaction code
    // in it are the lasting record of what was deleted.
    EXPECT_EQ(
        text("SELECT App || '|' || CAST(TransCode AS VARCHAR(3)) || '|' || TrType || '|' || TrNo || '|' || "
             "LoginID FROM DBA.QZEDITDELETELOG"),
        "RP|13|DN|O'K-1|ANN");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEDITDELETELOG"), 1);
}

// Last changed by another login, a debit adjustment is deleted on the first
// try with its own rows; one whose schedule row another document pays stays
// whole, with the refusal shown.
TEST_P(DebitList, ADeleteTakesTheDocumentsOwnRowsOrIsRefusedWhilePaid) {
    struct Case {
        const char* name;
        bool paid;
    };
    const Case cases[] = {{"unpaid, changed by another login", false}, {"paid by a credit", true}};
    for (const Case& c : cases) {
        // The allocation is cleared first, because a schedule row that is still paid may not be
        // deleted. The edit log is emptied too, so that its count below belongs to this case
        // alone.
        for (const char* t : {"RPPMTALLOCATION", "RPPMTSCH", "RPTRCCDTL", "QZAdditionalRemarks", "RPTRANSHDR",
                              "QZEDITDELETELOG"})
            sql(std::string("DELETE FROM DBA.") + t);
        long sys = add_debit({.no = "DN00001", .net = "200", .taxable = "200", .tax_calc = "N"});
        sql("UPDATE DBA.RPTRANSHDR SET Changed_by = 'BOB' WHERE Sys = ?", {sys});
        add_schedule(sys, 1, "200");
        sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, Amount) VALUES ('HQ', ?, 1, 'CC1', 200)",
            {sys});
        sql("INSERT INTO DBA.QZAdditionalRemarks (SiteID, Sys, App, Number, Remarks) VALUES ('HQ', ?, 'RP', "
            "1, "
            "'call first')",
            {sys});
        if (c.paid) {
            long credit = add_invoice({.no = "CN00001", .approved = 1, .trans_code = 34});
            sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 50 WHERE Sys = ?", {credit});
            sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                "SchNo_, Amount, FromMovt) VALUES ('', 0, 0, 0, 'CN00001', 'HQ', ?, 1, 50, 1)",
                {sys});
        }
        headless::Ui ui;
        open_list(ui);
        ui.press("?DELETE");
        ASSERT_TRUE(ui.has_message()) << c.name;
        ui.answer(rt::Button::Yes);
        // One value describes the whole outcome. When paid, kept is 1: each table still has its
        // row and the log has 1 - 1 = 0 lines. When unpaid, kept is 0: the rows are gone and the
        // log has one. The allocation count fits too, since the unpaid case adds none.
        const long kept = c.paid ? 1 : 0;
        if (c.paid) {
            ASSERT_TRUE(ui.has_message()) << c.name;
            // The refusal comes after the user has already confirmed the delete, and only a
            // fragment of its text is checked. Further messages are answered by the loop below
            // before the list is closed.
            EXPECT_NE(ui.message().text.find("Cannot delete Schedule record"), std::string::npos)
                << c.name << ": " << ui.message().text;
            ui.answer(rt::Button::Ok);
        } else {
            EXPECT_FALSE(ui.has_message()) << c.name << ": " << ui.message().text;
        }
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.press("?EXIT");
        // The header count is limited to DN00001 because the paying credit is a row of this table
        // as well and would be counted with it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'DN00001'"), kept) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPPMTSCH"), kept) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL"), kept) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZAdditionalRemarks"), kept) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION"), kept) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEDITDELETELOG"), 1 - kept) << c.name;
    }
}

TEST_P(DebitList, TheTabsSplitOrdinaryFromSystemTypes) {
    add_debit({.no = "DN00001"});
    add_debit({.no = "DNS0001", .type = "DNS", .approved = 1});
    headless::Ui ui;
    open_list(ui);
    // Two documents exist, but the tab shown on opening lists one of them. Tab 2 must then list
    // the other, DNS0001, so neither appears on both.
    ASSERT_EQ(ui.rows("?LIST").size(), 1u);
    ui.tab("?SHEET1", 2);
    auto rows = ui.rows("?LIST");
    ASSERT_EQ(rows.size(), 1u);
    // Columns count from 0, so index 7 is the eighth column, the one that holds the document
    // number.
    EXPECT_EQ(rows[0][7], "DNS0001");
    EXPECT_TRUE(ui.control("?POST").disabled);
    EXPECT_TRUE(ui.control("?VOID").disabled);
    ui.press("?EXIT");
}

TEST_P(DebitList, ARightClickOnPrintOpensBatchPrintingOfTheKindFromTheRow) {
    // The path is bound as a parameter, so its backslashes reach the table unchanged. The C++
    // literal doubles each one: the stored value starts with two backslashes.
    sql("INSERT INTO DBA.QZ_PRINTBUTTONREPORTFILE (ReportID, ReportFile, Caption, Permission) VALUES "
        "('1510077', "
        "?, 'Batch', 1)",
        {std::string("\\\\srv\\forms\\dn.rpt")});
    add_debit({.no = "DN00042"});
    headless::Ui ui;
    open_list(ui);
    ui.right_click("?PRINT");
    EXPECT_EQ(ui.caption(), "AR Batch Print1 Debit Note");
    // The range starts at the number of the selected row and ends at "Z", which sorts after the
    // numbers beginning with DN. clip takes off the padding before the comparison.
    EXPECT_EQ(std::string(rt::clip(ui.control("?FROMNO").value)), "DN00042");
    EXPECT_EQ(std::string(rt::clip(ui.control("?TONO").value)), "Z");
    ui.press("?CANCELBUTTON");
    // The run's row carries the network path with one more leading backslash;
    // the report engine reads that file name (and refuses a network path).
    std::vector<std::string> log;
    // The callback holds a reference to the local vector, so it must be unset before the test
    // returns. For that reason no ASSERT stands between setting and clearing it: an early return
    // there would leave the callback pointing at a destroyed vector.
    suite::set_report_log([&log](std::string_view t) { log.emplace_back(t); });
    ui.right_click("?PRINT");
    ui.press("?OKBUTTON");
    suite::set_report_log(nullptr);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"\\\\\\srv\\forms\\dn.rpt\""), std::string::npos) << log[0];
    // The batch table is empty again after the run, so the rows of one print do not carry over
    // into the next.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZBATCHPRINT"), 0);
    ui.press("?EXIT");
}

TEST_P(DebitList, AWithdrawnRightHidesItsButtonAndPrintFollowsThePrintedFlag) {
    struct Case {
        const char* name;
        std::vector<const char*> withdrawn;
        int printed;
        std::vector<const char*> hidden;
        std::vector<const char*> shown;
        int level = 0;
    };
    // For the print button the printed flag selects the right that counts: Print for a document
    // not yet printed, Reprint for one already printed. With Print alone withdrawn the button is
    // hidden at printed = 0 and shown at printed = 1. Level 3 needs neither item.
    const Case cases[] = {
        {"all rights", {}, 0, {}, {"?PRINT", "?VOID", "?PRINT2_", "?POST", "?APPROVE", "?PREVIEW"}},
        {"no void, second print or preview",
         {"Void", "Print2", "Preview"},
         0,
         {"?VOID", "?PRINT2_", "?PREVIEW"},
         {"?PRINT", "?PRINT3_"}},
        {"no post or approve", {"Post/Unpost", "Approve"}, 0, {"?POST", "?APPROVE"}, {"?VOID"}},
        {"neither print nor reprint", {"Print", "Reprint"}, 0, {"?PRINT"}, {"?PRINT2_"}},
        {"reprint only, not printed yet", {"Print"}, 0, {"?PRINT"}, {}},
        {"reprint only, printed", {"Print"}, 1, {}, {"?PRINT"}},
        {"print only, printed", {"Reprint"}, 1, {"?PRINT"}, {}},
        {"level 3 prints without the items", {"Print", "Reprint"}, 0, {}, {"?PRINT", "?CHANGETRNO"}, 3},
        {"level 3 reprints without the items", {"Print", "Reprint"}, 1, {}, {"?PRINT"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSHDR");
        suite::rights::Store store;
        // Granting everything first undoes what the previous case withdrew. The withdrawals must
        // follow it, and the level must be set before the list opens, because the buttons are
        // checked right after opening.
        ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user("ANN")));
        withdraw_item("TARDebitNote", "Restrict ChangeNo");
        for (const char* item : c.withdrawn) withdraw_item("TARDebitNote", item);
        ASSERT_TRUE(store.set_level("ANN", c.level));
        add_debit({.printed = c.printed});
        headless::Ui ui;
        open_list(ui);
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
        for (const char* use : c.hidden) EXPECT_TRUE(ui.control(use).hidden) << use;
        for (const char* use : c.shown) EXPECT_FALSE(ui.control(use).hidden) << use;
        ui.press("?EXIT");
    }
}

TEST_P(DebitList, ThePeriodLocksWhatItsStateForbids) {
    struct Case {
        const char* name;
        int opening;
        int ar_status;
        std::vector<const char*> disabled;
        std::vector<const char*> enabled;
    };
    // The opening period blocks insert, change and delete. A closed period blocks insert, delete
    // and post but leaves Change enabled, and ARStatus 1 and 2 give the same buttons.
    const Case cases[] = {
        {"an open period", 0, 0, {}, {"?INSERT", "?CHANGE", "?DELETE", "?POST"}},
        {"the opening period", 1, 0, {"?INSERT", "?CHANGE", "?DELETE"}, {}},
        {"a closed period", 0, 1, {"?INSERT", "?DELETE", "?POST"}, {"?CHANGE"}},
        {"a permanently closed period", 0, 2, {"?INSERT", "?DELETE", "?POST"}, {"?CHANGE"}},
    };
    add_debit({.approved = 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both columns are written in each case, so a state left by the case before cannot linger.
        // The document itself is added once and stays the same, which leaves the period as the
        // only difference.
        sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = ?, ARStatus = ? WHERE PeriodID = 24",
            {c.opening, c.ar_status});
        headless::Ui ui;
        open_list(ui);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        // Messages shown on opening are answered first. They must not close the list, since the
        // buttons can be checked only while it is open.
        ASSERT_FALSE(ui.finished());
        for (const char* use : c.disabled) EXPECT_TRUE(ui.control(use).disabled) << use;
        for (const char* use : c.enabled) EXPECT_FALSE(ui.control(use).disabled) << use;
        ui.press("?EXIT");
    }
}

DEBKO_INSTANTIATE_ENGINES(DebitList);

}  // namespace
