// The approval inbox through the headless UI on both engines: what it lists
// for a login, "Appro&ve" with each kind's refusals, a list rebuilt between
// highlight and press, the document passing on to the next approver, and
// "Approve &All" with its locator.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "approval_test.h"
#include "debko/posting/approval.h"
#include "support/db_fixture.h"

namespace {

using approval_test::ApprovalTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These tests judge the inbox by opening the real window for a login and comparing the transaction
// numbers in its rows, so the selection and the window's own refresh are checked together. What
// was approved is read separately from the database.
class ApprovalInbox : public ApprovalTest {
  protected:
    // Takes the second cell of each list row. A row with fewer than two cells gives "" instead of
    // being dropped, so it shows up as a mismatch in the comparison.
    static std::vector<std::string> numbers(const headless::Ui& ui) {
        std::vector<std::string> out;
        for (auto& r : ui.rows("?LIST")) out.push_back(r.size() > 1 ? r[1] : "");
        return out;
    }
    // Switches the current login and leaves it switched, so a test that goes on as someone else
    // has to call as() again. The numbers are copied out before the window is closed.
    static std::vector<std::string> inbox_of(const char* login) {
        as(login);
        headless::Ui ui;
        start(ui, [] { debko::TRPApproval(); });
        auto out = numbers(ui);
        ui.press("?EXIT");
        return out;
    }
};

TEST_P(ApprovalInbox, ListsOnlyWhatTheLoginMayApproveNow) {
    band(1, "0", 1, 0, {{"BOB", 0}, {"ANN", 0}});
    // ANN is second in the sequential set above and first in this one, where nobody waits. The
    // same login is therefore held back on one document and free on the others.
    band(2, "0", 0, 0, {{"ANN", 0}, {"BOB", 0}}, 0, 0, "ANY");
    // Payments keep the sequential set; all other types move to the free one.
    sql("UPDATE DBA.RPTRTYPE SET AppSetID = 'ANY' WHERE TrType <> 'PMT'");
    doc({.sys = 1, .trno = "WAITS-FOR-BOB"});
    doc({.sys = 2, .type = "CN", .code = 34, .trno = "OPEN"});
    doc({.sys = 3, .type = "CN", .code = 34, .trno = "VOID", .void_ = 1});
    doc({.sys = 4, .type = "CN", .code = 34, .trno = "LATER", .period = 6});
    doc({.sys = 5, .type = "CN", .code = 34, .trno = "MINE-DONE"});
    build(1);
    for (int sys : {2, 3, 4, 5}) build(sys, "CN");
    // ANN approves only her own row. BOB's is still open, so the document leaves her inbox and
    // stays in his.
    approve("ANN", 5, 1);
    // WAITS-FOR-BOB is missing because BOB comes first there, VOID and LATER because of their
    // state and period, and MINE-DONE because ANN has already approved it.
    EXPECT_THAT(inbox_of("ANN"), ElementsAre("OPEN"));
    EXPECT_THAT(inbox_of("BOB"), ElementsAre("WAITS-FOR-BOB", "OPEN", "MINE-DONE"));
    EXPECT_THAT(inbox_of("CAT"), IsEmpty());
}

// Two approvers in sequence: ANN's press must empty her list at once and open the document to BOB,
// and only his press sets the document's own Approved.
TEST_P(ApprovalInbox, AnApprovalPassesTheDocumentToTheNextAndTheLastOutOfEveryInbox) {
    band(1, "0", 1, 0, {{"ANN", 0}, {"BOB", 0}});
    doc({.sys = 1, .trno = "PAY-1"});
    build(1);
    as("ANN");
    headless::Ui ui;
    start(ui, [] { debko::TRPApproval(); });
    EXPECT_EQ(ui.caption(), "AR Pending Approval for User : ANN / ANN");
    EXPECT_THAT(numbers(ui), ElementsAre("PAY-1"));
    // With a payment highlighted the window offers the allocation and hides the schedule.
    EXPECT_TRUE(ui.control("?PaymentSchedule").hidden);
    EXPECT_FALSE(ui.control("?PaymentAllocation").hidden);
    ui.press("?Approve");
    EXPECT_FALSE(ui.has_message());
    EXPECT_THAT(numbers(ui), IsEmpty());
    // Nothing is left to highlight, so the button must go dead with the list.
    EXPECT_TRUE(ui.control("?Approve").disabled);
    ui.press("?EXIT");
    EXPECT_THAT(inbox_of("BOB"), ElementsAre("PAY-1"));
    as("BOB");
    headless::Ui bob;
    start(bob, [] { debko::TRPApproval(); });
    bob.press("?Approve");
    bob.press("?EXIT");
    EXPECT_EQ(approved(1), 1);
    EXPECT_THAT(inbox_of("ANN"), IsEmpty());
    EXPECT_THAT(inbox_of("BOB"), IsEmpty());
}

// Each case writes a document with its schedule or allocation, then approves it through the window
// as ANN, the only approver. A refusal must show its exact text and leave her row at 0; an
// approval must show nothing and set it to 1.
TEST_P(ApprovalInbox, ApproveRefusesWhatAKindMayNotBeApprovedWith) {
    band(1, "0", 0, 0, {{"ANN", 0}});
    struct Case {
        const char* name;
        Doc doc;
        std::function<void(int sys)> rows;
        const char* message;  // "" when approved
    };
    // Static, so that the closures made by the schedule helper can call it without capturing it.
    static auto schedule_row = [](int sys, const char* amount) {
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('S1', ?, 1, ?)",
            {rt::Value::from_int(sys), money(amount)});
    };
    auto schedule = [](const char* amount) { return [amount](int sys) { schedule_row(sys, amount); }; };
    // What the documents allocate pays one invoice's schedule row, which none of them fills.
    doc({.sys = 99, .type = "INV", .code = 3, .trno = "PAID"});
    // The allocations in this test take 20 + 50 + 1 and at the end 1 more, 72 of this 100, so the
    // invoice's side never runs out.
    schedule_row(99, "100");
    // The row is tied to its payment or return by the number "D" + sys, which a document has when
    // the case gives no trno. A case with its own trno could not use this helper as it stands.
    auto allocation = [](const char* amount) {
        return [amount](int sys) {
            sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                "SchNo_, Amount) VALUES ('', 0, 0, ?, ?, 'S1', 99, 1, ?)",
                {rt::Value::from_int(sys), rt::Value("D" + std::to_string(sys)), money(amount)});
        };
    };
    auto none = [](int) {};
    const char* not_scheduled = "Access denied !|Amount is not fully scheduled.";
    const char* not_allocated = "Access denied !|Amount is not fully allocated.";
    // The debit notes pin the comparison to the cent: 100.00 against 99.99 is refused, 100.004
    // against 100 passes and 100.006 does not. The note of net 0 has a schedule of 0, so its
    // amounts agree and only the check on the net amount can stop it. The invoice is given a
    // schedule for the same reason, leaving the missing lines as its fault.
    Case cases[] = {
        {"a provisional number",
         {.sys = 1, .trno = ":0001"},
         none,
         "Cannot approve document with malformed transaction number (:nnn...)."},
        {"a debit note scheduled a cent short",
         {.sys = 2, .type = "DN", .code = 13, .net = "100.00"},
         schedule("99.99"),
         not_scheduled},
        {"a debit note without a schedule", {.sys = 3, .type = "DN", .code = 13}, none, not_scheduled},
        {"a debit note 0.004 over its schedule",
         {.sys = 4, .type = "DN", .code = 13, .net = "100.004"},
         schedule("100"),
         ""},
        {"a debit note 0.006 over its schedule",
         {.sys = 5, .type = "DN", .code = 13, .net = "100.006"},
         schedule("100"),
         not_scheduled},
        {"a debit note of net amount 0",
         {.sys = 6, .type = "DN", .code = 13, .net = "0"},
         schedule("0"),
         "Cannot approve this transaction because net amount = 0"},
        {"a payment without allocations", {.sys = 7}, none, ""},
        {"a payment allocated in part", {.sys = 8, .net = "50"}, allocation("20"), not_allocated},
        {"a payment allocated in full", {.sys = 9, .net = "50"}, allocation("50"), ""},
        {"a return in the first period",
         {.sys = 10, .type = "RET", .code = 4, .period = 7},
         allocation("1"),
         ""},
        {"an invoice without lines",
         {.sys = 11, .type = "INV", .code = 3},
         schedule("100"),
         "Access denied !|Transaction detail is empty."},
    };
    // Everything is written and built before the first window opens, so a list can hold several
    // documents and refused ones stay in it. That is why the loop below looks its row up by
    // number.
    for (auto& c : cases) {
        doc(c.doc);
        c.rows(c.doc.sys);
        build(c.doc.sys, c.doc.type);
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The return lies in period 7 and would not be listed from an earlier current period. The
        // setting outlives the loop, so it is put back to 5 further down.
        Glo::CurrentPeriod() = c.doc.period;
        as("ANN");
        headless::Ui ui;
        start(ui, [] { debko::TRPApproval(); });
        std::string no = c.doc.trno ? c.doc.trno : "D" + std::to_string(c.doc.sys);
        auto listed = numbers(ui);
        auto at = std::find(listed.begin(), listed.end(), no);
        ASSERT_NE(at, listed.end());
        // Rows are picked counting from 1, while the iterator's distance starts at 0.
        ui.pick_row("?LIST", at - listed.begin() + 1);
        ui.press("?Approve");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(row_approved(c.doc.sys, 1), 0);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(row_approved(c.doc.sys, 1), 1);
        }
        ui.press("?EXIT");
    }
    // The must-allocate setting: 1 checks a payment without allocations, 2 never checks.
    doc({.sys = 20, .net = "30"});
    doc({.sys = 21, .net = "30"});
    build(20);
    build(21);
    Glo::CurrentPeriod() = 5;
    // From here the check is called directly, without a window, so that the setting can be chosen.
    // The 14 in the key is the payment's code.
    suite::dbproc::ApprovalContext ctx{5, 1, 0, 0};
    auto r = suite::dbproc::first_refusal(conn(), {"S1", 20, 14}, ctx);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, not_allocated);
    // With 2 even a payment of 30 with only 1 allocated passes, whereas 20 of 50 was refused
    // above.
    ctx.must_allocate_pmt = 2;
    allocation("1")(21);
    EXPECT_FALSE(suite::dbproc::first_refusal(conn(), {"S1", 21, 14}, ctx));
}

// ANN is approver 1 in both bands, so after the rebuild her login and number are the same as
// before. The press must still notice that the row she highlighted belongs to another list.
TEST_P(ApprovalInbox, AListRebuiltBetweenHighlightAndPressIsNotApproved) {
    band(1, "0", 0, 0, {{"ANN", 0}});
    band(2, "1000", 0, 0, {{"ANN", 0}});
    doc({.sys = 1});
    build(1);
    as("ANN");
    headless::Ui ui;
    start(ui, [] { debko::TRPApproval(); });
    // At 5000 the document falls in the band from 1000, and the build replaces the approver rows
    // behind the open window.
    sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 5000 WHERE Sys = 1");
    build(1);
    ui.press("?Approve");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Approval list changed, Please approve again!");
    EXPECT_EQ(ui.message().title, "Information");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(row_approved(1, 1), 0);
    // The window has reread its list after the message, so the second press works without
    // reopening it.
    ui.press("?Approve");
    EXPECT_EQ(row_approved(1, 1), 1);
    ui.press("?EXIT");
}

TEST_P(ApprovalInbox, ApproveAllTakesTheLocatorOfTheSortColumnAndSkipsARefusedDocument) {
    band(1, "0", 0, 0, {{"ANN", 0}});
    // The apostrophe would break a statement that pasted the locator into its text unescaped.
    doc({.sys = 1, .trno = "O'K-1", .date = "2024-05-01", .ref = "north"});
    doc({.sys = 2, .trno = "O'K-2", .date = "2024-05-02", .ref = "south"});
    doc({.sys = 3, .trno = "X-3", .date = "2024-05-02", .ref = "north"});
    doc({.sys = 4, .type = "DN", .code = 13, .trno = "X-4", .date = "2024-05-02"});  // not scheduled
    for (int sys : {1, 2, 3}) build(sys);
    build(4, "DN");
    // Calls the procedure without the window, so the locator arrives exactly as written and a
    // pattern must bring its own %. Column 1 is the date and column 2 the number.
    auto approve_all = [&](int column, const char* locator) {
        suite::SqlReply q;
        EXPECT_TRUE(q.call_no_result(
            "DBA.RP_ARApproveAll",
            {rt::Value("S1"), rt::Value("S1"), rt::Value("E"), rt::Value("E"), rt::Value::from_int(5),
             rt::Value("ANN"), rt::Value::from_int(0), rt::Value::from_int(0), rt::Value::from_int(0),
             rt::Value("2024-05-02"), rt::Value(locator), rt::Value::from_int(column)}))
            << af::FILEERROR();
    };
    approve_all(2, "O'K%");
    EXPECT_EQ(row_approved(1, 1) + row_approved(2, 1), 2);
    EXPECT_EQ(row_approved(3, 1), 0);
    // Documents 1 and 2 are already approved, which leaves 3 and 4. The refusal of 4 must neither
    // fail the call nor hold up 3.
    approve_all(1, "2024-05-02");
    EXPECT_EQ(row_approved(3, 1), 1);
    EXPECT_EQ(row_approved(4, 1), 0);  // refused by its check, still listed
    EXPECT_THAT(inbox_of("ANN"), ElementsAre("X-4"));
    // From the window: a closed period does nothing and shows nothing.
    doc({.sys = 5, .trno = "N-5", .ref = "north"});
    build(5);
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 5");
    as("ANN");
    headless::Ui ui;
    start(ui, [] { debko::TRPApproval(); });
    ui.press("?ApproveAll");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(row_approved(5, 1), 0);
    // The same window stays open: once the period is open again the next press approves N-5, and
    // X-4 is refused again and remains.
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE PeriodID = 5");
    ui.press("?ApproveAll");
    EXPECT_EQ(row_approved(5, 1), 1);
    EXPECT_THAT(numbers(ui), ElementsAre("X-4"));
    ui.press("?EXIT");
}

// What the window sends from the locator it shows, one sort column at a time;
// each step approves only the documents its pattern or date matches.
TEST_P(ApprovalInbox, ApproveAllFromTheWindowSendsTheLocatorOfTheColumnSortedBy) {
    band(1, "0", 0, 0, {{"ANN", 0}});
    doc({.sys = 1, .trno = "A-1", .date = "2024-05-01", .ref = "north"});
    doc({.sys = 2, .trno = "A-2", .date = "2024-05-02", .ref = "northern"});
    doc({.sys = 3, .trno = "B-3", .date = "2024-05-02", .ref = "south"});
    doc({.sys = 4, .trno = "B-4", .date = "2024-05-03", .ref = "or"});
    doc({.sys = 5, .trno = "C-5", .date = "2024-05-05", .ref = "south"});
    doc({.sys = 6, .trno = "C-6", .date = "2024-05-06", .ref = "west"});
    for (int sys = 1; sys <= 6; ++sys) build(sys);
    // The steps build on each other: left is what remains after this step and all those before it.
    struct Step {
        const char* name;
        int column;
        const char* locator;
        std::vector<std::string> left;  // by date
    };
    // "%or" is sent without a % behind it, so it takes "or" but not "north"; "north" becomes
    // "north%" and takes "northern" too. The "B" step approves nothing, since both B documents are
    // gone by then: it shows that C-6 is not swept along.
    const Step steps[] = {
        {"a leading % is kept", 3, "%or", {"A-1", "A-2", "B-3", "C-5", "C-6"}},
        {"% is appended", 3, "north", {"B-3", "C-5", "C-6"}},
        {"the date column takes the date year first", 1, "2024-05-02", {"C-5", "C-6"}},
        {"or as the list shows it", 1, "05-05-2024", {"C-6"}},
        {"the number column", 2, "B", {"C-6"}},
        {"no locator: everything listed", 1, "", {}},
    };
    as("ANN");
    headless::Ui ui;
    start(ui, [] { debko::TRPApproval(); });
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        ui.header_click("?LIST", st.column);
        ui.type("?LOCATOR", st.locator);
        ui.press("?ApproveAll");
        EXPECT_FALSE(ui.has_message());
        // Sorts by date again, because the expected numbers are written in that order.
        ui.header_click("?LIST", 1);
        EXPECT_EQ(numbers(ui), st.left);
    }
    ui.press("?EXIT");
}

// The tests above are parameterised and run only through this instantiation, once for each engine.
DEBKO_INSTANTIATE_ENGINES(ApprovalInbox);

}  // namespace
