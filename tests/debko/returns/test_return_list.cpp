// The sales-return list: its button states per return state and period,
// "Insert" after the first list event, "Change No" by user group and item,
// the approve refusals in their order, the inventory check before posting,
// voiding, the batch print of a right click and the "Price" column.
#include <gtest/gtest.h>

#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;

// The defaults describe a freshly entered return, so a case names only what differs. Designated
// initialisers must follow declaration order, so moving a member breaks the cases below. The net
// amount is text and is parsed as a decimal, which keeps a value such as 110.004 exact.
struct ReturnRow {
    std::string no = "SR00001";
    int approved = 0;
    int posted = 0;
    int void_ = 0;
    int printed = 0;
    std::string net = "110";
};

// Each test fills the tables through the static helpers, opens the list on them with open_list and
// checks the controls and the stored rows. The helpers write straight to the database, so a row
// must be in place before the list that should show it is opened.
class ReturnList : public invoice_test::InvoiceTest {
  protected:
    // The base set-up comes first because the inserts and context_ rely on it. The SR type gets
    // TransCode 4, the same code add_return gives its headers, and is assigned to ANN, the user
    // whose rights the tests change.
    void SetUp() override {
        InvoiceTest::SetUp();
        context_->DefaultJournalType = "SR";
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
            "VALUES ('SR', 'HQ', 'Sales Return', '2', 4, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, 'E', 0, "
            "'TRADING')");
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('SR', 'ANN')");
        reset_rights();
    }
    // Grants ANN every declared item, so a test starts from full rights and takes single items
    // away with withdraw_item. That includes items that restrict when held, such as "Restrict
    // ChangeNo". A failed ASSERT here leaves only this helper; the calling test runs on.
    void reset_rights(int level = 0) {
        suite::rights::Store store;
        ASSERT_TRUE(store.register_declared());
        ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user("ANN")));
        ASSERT_TRUE(store.set_level("ANN", level));
    }
    void withdraw_item(std::string_view item) {
        auto outcome = suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"),
                                                       "TSalesInvoiceReturn", std::string(item));
        ASSERT_TRUE(outcome) << outcome.error;
    }
    // Returns the Sys of the new header, which the other helpers use to attach rows. Printed and
    // the amounts are written by a second statement, and the net amount goes into both NetAmt and
    // Taxable, so the document carries no tax difference.
    static long add_return(const ReturnRow& r) {
        long sys = add_invoice({.no = r.no, .type = "SR", .approved = r.approved, .void_ = r.void_,
                                .posted = r.posted, .trans_code = 4});
        sql("UPDATE DBA.RPTRANSHDR SET Printed = ?, NetAmt = ?, Taxable = ? WHERE SiteID = 'HQ' AND Sys = ?",
            {r.printed, rt::Value::from_decimal(rt::Decimal::parse(r.net).value()),
             rt::Value::from_decimal(rt::Decimal::parse(r.net).value()), sys});
        if (r.posted) add_journal(sys, r.no, r.net);
        return sys;
    }
    // The journal of a posted document, not yet posted in the ledger.
    static void add_journal(long sys, const std::string& no, const std::string& amount) {
        // An empty table gives MAX as null, which COALESCE turns into 0, so the first journal gets
        // Sys 1.
        long journal = count("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR");
        sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, Posted, SourceModule, "
            "SourceSiteID, SourceSys) VALUES (?, ?, 'SR', 24, 'TRADING', 0, 'RP', 'HQ', ?)",
            {journal, no, sys});
        const rt::Value value = rt::Value::from_decimal(rt::Decimal::parse(amount).value());
        // Two lines with the same amount, a debit on 4100 and a credit on 1200, keep the journal
        // in balance.
        sql("INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit) VALUES (?, 1, 4100, ?, 0), "
            "(?, 2, 1200, 0, ?)",
            {journal, value, journal, value});
    }
    // Invoice SI-PAID (sys 900) of 1000 in one schedule row, which the returns' allocations pay.
    static void invoice_to_pay() {
        // add_allocation calls this for each allocation, so a second call in the same test must
        // find the invoice and leave it alone.
        if (count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = 900")) return;
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrDate, TrType, TransCode, "
            "CustID, CurrencyID, Approved, Void_, Posted, Taxable, Tax, NetAmt) VALUES ('HQ', 900, 24, "
            "'TRADING', 'SI-PAID', ?, 'SI', 3, 'C001', 'USD', 1, 0, 0, 1000, 0, 1000)",
            {day(2024, 3, 1)});
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES ('HQ', 900, 1, ?, 1000)",
            {day(2024, 3, 31)});
    }
    // Adds ANN as an approver in group 1. The default of 0 leaves her approval pending, which is
    // what a test needs before it presses Approve.
    static void add_approver(long sys, long no, int approved = 0) {
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
            "('HQ', ?, ?, 1, 'ANN', ?)",
            {sys, no, approved});
    }
    // The allocation is tied to the return by its number and not by its Sys, so trno must equal
    // the return's TrNo. It pays schedule row 1 of invoice 900. With from_movt 1 it counts as made
    // from the customer statement, with 0 as made on the document itself. Callers give each
    // allocation of a return its own no.
    static void add_allocation(std::string_view trno, long no, std::string_view amount, int from_movt) {
        invoice_to_pay();
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, SchNo_, "
            "Amount, FromMovt) VALUES ('', 0, 0, ?, ?, 'HQ', 900, 1, ?, ?)",
            {no, std::string(trno), rt::Value::from_decimal(rt::Decimal::parse(amount).value()), from_movt});
    }
    // Messages shown while the list opens are answered here, so a later has_message() speaks only
    // of the button the test pressed.
    void open_list(headless::Ui& ui) {
        start(ui, [] { debko::TSalesInvoiceReturn(); });
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
};

TEST_P(ReturnList, ButtonsFollowTheReturnAndThePeriod) {
    // opening and ar_status are written to period 24. The four lists hold only the controls a case
    // makes a claim about; a button in none of them is not checked.
    struct Case {
        const char* name;
        ReturnRow row;
        int opening, ar_status;
        std::vector<const char*> disabled, enabled, hidden, shown;
        const char* post_text = "&Post";
    };
    // Approval swaps the buttons: an entered return can be voided and renumbered but not posted,
    // an approved one can be posted but neither voided nor renumbered. A closed period overrides
    // this, so even the approved return there has Post disabled, while Change stays enabled.
    const Case cases[] = {
        {"entered", {}, 0, 0,
         {"?INSERT", "?POST"}, {"?VOID", "?CHANGETRNO", "?APPROVE", "?CREATERETINV", "?CHANGE"}, {"?ALLOCATE"},
         {}},
        {"approved", {.approved = 1}, 0, 0,
         {"?VOID", "?CHANGETRNO"}, {"?POST", "?CREATERETINV"}, {}, {"?ALLOCATE"}},
        {"posted", {.approved = 1, .posted = 1}, 0, 0, {"?VOID", "?APPROVE"}, {"?POST"}, {}, {}, "&Unpost"},
        {"void", {.void_ = 1}, 0, 0, {"?VOID", "?CHANGETRNO", "?PRINT", "?APPROVE", "?POST"}, {}, {}, {}},
        {"opening period", {}, 1, 0,
         {"?INSERT", "?CHANGE", "?DELETE", "?CREATERETINV"}, {"?VOID", "?APPROVE"}, {}, {}},
        {"closed period", {.approved = 1}, 0, 1,
         {"?INSERT", "?DELETE", "?POST", "?CREATERETINV", "?CHANGETRNO", "?VOID", "?APPROVE"},
         {"?CHANGE", "?PRINT"}, {"?ALLOCATE"}, {}},
        {"permanently closed period", {}, 0, 2,
         {"?INSERT", "?DELETE", "?POST", "?CREATERETINV", "?VOID", "?APPROVE"}, {"?CHANGE"}, {"?ALLOCATE"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without documents or approvals and overwrites both period columns, so
        // nothing carries over from the case before.
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = ?, ARStatus = ? WHERE PeriodID = 24",
            {c.opening, c.ar_status});
        long sys = add_return(c.row);
        add_approver(sys, 1, c.row.approved);
        // The header flag is written again after the approver row, so the header ends with the
        // case's value whatever that insert did to it.
        sql("UPDATE DBA.RPTRANSHDR SET Approved = ? WHERE Sys = ?", {c.row.approved, sys});
        headless::Ui ui;
        open_list(ui);
        // The button states depend on the selected return, so without exactly one row the checks
        // below would mean nothing.
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
        for (const char* use : c.disabled) EXPECT_TRUE(ui.control(use).disabled) << use;
        for (const char* use : c.enabled) EXPECT_FALSE(ui.control(use).disabled) << use;
        for (const char* use : c.hidden) EXPECT_TRUE(ui.control(use).hidden) << use;
        for (const char* use : c.shown) EXPECT_FALSE(ui.control(use).hidden) << use;
        EXPECT_EQ(ui.control("?POST").text, c.post_text);
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(ReturnList, AllocateHidesOnceADocumentAllocationExists) {
    long sys = add_return({.approved = 1});
    add_approver(sys, 1, 1);
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE Sys = ?", {sys});
    // The rounds build on each other, so their order matters. First only a statement allocation
    // exists and the button stays; then a document allocation joins it and the button goes.
    // Reversed, the document allocation would already be there in the statement round.
    for (int from_movt : {1, 0}) {
        SCOPED_TRACE(from_movt);
        // from_movt + 1 gives the two allocations different numbers, 2 and then 1.
        add_allocation("SR00001", from_movt + 1, "10", from_movt);
        headless::Ui ui;
        open_list(ui);
        EXPECT_EQ(ui.control("?ALLOCATE").hidden, from_movt == 0);
        ui.press("?EXIT");
    }
}

TEST_P(ReturnList, ChangeNoFollowsTheUserGroupTheItemAndLevelThree) {
    struct Case {
        const char* group;
        bool restricted;
        int level;
        bool shown;
    };
    // The button shows for the group ChangeNo, in any letter case, unless the restricting item is
    // held. Level 3 outweighs both conditions: the last case has the wrong group and the
    // restriction and still shows it.
    const Case cases[] = {
        {"ChangeNo", false, 0, true}, {"cHANGEno", false, 0, true}, {"ChangeNo", true, 0, false},
        {"Sales", false, 0, false},   {"Sales", true, 3, true},
    };
    add_return({});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + (c.restricted ? " restricted" : "") + " level " +
                     std::to_string(c.level));
        reset_rights(c.level);
        // reset_rights has just granted this item too, so restricted is the starting state and the
        // unrestricted cases must withdraw it.
        if (!c.restricted) withdraw_item("Restrict ChangeNo");
        context_->CurrentUserGroup = c.group;
        headless::Ui ui;
        open_list(ui);
        EXPECT_EQ(!ui.control("?CHANGETRNO").hidden, c.shown);
        ui.press("?EXIT");
    }
}

TEST_P(ReturnList, WithoutPriceTheNetAmountColumnHasNoWidth) {
    add_return({});
    for (bool price : {true, false}) {
        // Restores the full rights in each round, so only the withdrawal below decides whether
        // Price is held.
        reset_rights();
        if (!price) withdraw_item("Price");
        headless::Ui ui;
        open_list(ui);
        const auto& columns = ui.control("?LIST").columns;
        // Guards the fixed indexes 12 and 14 below.
        ASSERT_GE(columns.size(), 15u);
        EXPECT_EQ(columns[12].header, "Net Amount");
        // The column is narrowed to nothing but not removed, so the columns after it keep their
        // indexes; the check on column 14 confirms that.
        EXPECT_EQ(columns[12].width, price ? 70 : 0);
        EXPECT_EQ(columns[14].header, "Tax Deduction Slip");
        ui.press("?EXIT");
    }
}

TEST_P(ReturnList, ApprovingRefusesInOrder) {
    struct Case {
        const char* name;
        ReturnRow row;
        int must_allocate;
        std::vector<const char*> allocations;
        const char* message;  // "" approves
    };
    const char* kAllocated = "Access denied !|Amount is not fully allocated.";
    // The net amount is 110. Allocations of 60 and 50 add up to it and pass, and 110.004 against
    // 110 passes because both are 110.00 to the cent. With setting 0 no allocation at all is
    // accepted, but a started one must be complete, so 60 is refused. The number :12 meets the
    // allocation message first when setting 1 applies and its own message only under setting 0.
    // Setting 2 lets 60 of 110 through.
    const Case cases[] = {
        {"must allocate, none", {}, 1, {}, kAllocated},
        {"must allocate, in full", {}, 1, {"60", "50"}, ""},
        {"must allocate, half a cent off rounds alike", {.net = "110.004"}, 1, {"110"}, ""},
        {"not required, none", {}, 0, {}, ""},
        {"not required, partly allocated", {}, 0, {"60"}, kAllocated},
        {"allocation before a provisional number", {.no = ":12"}, 1, {}, kAllocated},
        {"a provisional number", {.no = ":12"}, 0, {},
         "Cannot approve document with malformed transaction number (:nnn...)."},
        {"another setting skips the check", {}, 2, {"60"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
        sql("DELETE FROM DBA.RPTRANSHDR");
        // The setting lives in the context and in the stored configuration, so both get the same
        // value and the result does not depend on which one is read.
        context_->ARMustAllocateRet = static_cast<rt::SHORT>(c.must_allocate);
        config("AR_MustAllocateRet", std::to_string(c.must_allocate));
        long sys = add_return(c.row);
        add_approver(sys, 1);
        long no = 0;
        // Allocations are numbered from 1 and carry the case's own document number, so they also
        // match a return numbered :12.
        for (const char* a : c.allocations) add_allocation(c.row.no, ++no, a, 0);
        headless::Ui ui;
        open_list(ui);
        // Makes sure a refusal comes from the check behind the button and not from a button that
        // could not be pressed.
        ASSERT_FALSE(ui.control("?APPROVE").disabled);
        ui.press("?APPROVE");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
        } else {
            // The streamed text is evaluated only when the expectation fails, so message() is not
            // read while no message is open.
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 1);
        }
        ui.press("?EXIT");
    }
}

// One return goes through three refusals in turn, each set up by changing its row after the
// refusal before it.
TEST_P(ReturnList, HeaderCostCentresAndStatementAllocationsRefuseApproval) {
    // The names given here return in the messages: a bad second field is reported as Region, a bad
    // fourth one as C4.
    sql("UPDATE DBA.QZSETUP SET HdrCCMode = '2', Hdr1Name = 'Dept', Hdr2Name = 'Region', Hdr3Name = 'C3', "
        "Hdr4Name = 'C4' WHERE ID = 1");
    for (int k = 1; k <= 4; ++k)
        sql("INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (?, 'OK', 'open', 0)", {k});
    // SHUT exists in centre 2 but is closed, so the first refusal shows that a closed entry counts
    // as no entry.
    sql("INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (2, 'SHUT', 'closed', 1)");
    context_->ARMustAllocateRet = 0;
    long sys = add_return({});
    add_approver(sys, 1);
    // Opens a new list for each attempt, so the header values just written are the ones the check
    // sees.
    auto approve = [&](const char* expected) {
        headless::Ui ui;
        open_list(ui);
        ui.press("?APPROVE");
        if (*expected) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, expected);
            ui.answer(rt::Button::Ok);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
        }
        ui.press("?EXIT");
    };
    sql("UPDATE DBA.RPTRANSHDR SET String1 = 'OK', String2 = 'SHUT', String3 = 'OK', String4 = 'OK'");
    approve("Extra Field : Region must be in Cost Center Details");
    // Region is now valid, so the check gets as far as the fourth field, where an empty value is
    // refused as well.
    sql("UPDATE DBA.RPTRANSHDR SET String2 = 'OK', String4 = ''");
    approve("Extra Field : C4 must be in Cost Center Details");
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
        "('HQ', ?, 2, 1, 'BOB', 1)",
        {sys});
    // The allocation covers the full 110 but comes from the statement, which is what the last
    // refusal is about.
    add_allocation("SR00001", 1, "110", 1);
    // The fourth field is made valid so that the cost centres no longer stop the attempt. With the
    // header approved, pressing Approve now means unapproving, although ANN's own row is still
    // pending.
    sql("UPDATE DBA.RPTRANSHDR SET String4 = 'OK', Approved = 1");
    approve(
        "Cannot unapprove because this transaction has been allocated from customer statement.|Please delete "
        "the allocation(s) first.");
    // Approver 1 is ANN; BOB's row was inserted as approved and would spoil an unfiltered count.
    EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL WHERE ApproverNo = 1"), 0);
}

TEST_P(ReturnList, PostingWaitsForTheInventoryReturn) {
    long sys = add_return({.approved = 1});
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
        "('HQ', ?, 1, 1, 'clerk', 1)", {sys});
    sql("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE Sys = ?", {sys});
    sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType) VALUES (9100, 'ERR', 'TRADING', "
        "'Errors', 'R')");
    sql("UPDATE DBA.QZENTITY SET SysErrorAccount = 9100");
    sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 8");
    // The inventory document refers to the return through InvoiceNo, which holds the return's
    // number, and is itself unposted. That combination holds back the posting.
    sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode, EntityID, CustID, InvoiceNo, Posted) "
        "VALUES ('HQ', 1, 'IR00001', ?, 4, 'TRADING', 'C001', 'SR00001', 0)",
        {day(2024, 3, 15)});
    {
        headless::Ui ui;
        open_list(ui);
        ASSERT_FALSE(ui.control("?POST").disabled);
        ui.press("?POST");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "IN Sales Return must be posted first");
        EXPECT_EQ(ui.message().title, "Warning");
        ui.answer(rt::Button::Ok);
        ui.press("?EXIT");
    }
    // The refusal must leave the return as it was, not merely show a warning.
    EXPECT_EQ(count("SELECT Posted FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 0);
    // Posting without journals only switches the flag, inventory or not.
    config("RVQ_AR_PostWithoutJurnal", "1");
    // The list is opened again after the setting has changed. The inventory document is still
    // unposted, so success here shows that this mode does not wait for it.
    headless::Ui ui;
    open_list(ui);
    ui.press("?POST");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT Posted FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 1);
    EXPECT_EQ(ui.control("?POST").text, "&Unpost");
    // The same button now takes the posting back, so the flag returns to 0.
    ui.press("?POST");
    EXPECT_EQ(count("SELECT Posted FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 0);
    ui.press("?EXIT");
}

TEST_P(ReturnList, VoidIsAskedOnceAndARightClickBatchPrintsReturns) {
    sql("INSERT INTO DBA.QZ_PRINTBUTTONREPORTFILE (ReportID, ReportFile, Caption, Permission) VALUES "
        "('1510072', ?, 'Batch', 1)",
        {std::string("\\\\srv\\forms\\sr.rpt")});
    // The apostrophe would end a quoted SQL literal early, so the print and void steps also show
    // that such a number is handled intact.
    long sys = add_return({.no = "SR'1"});
    {
        headless::Ui ui;
        open_list(ui);
        ui.right_click("?PRINT");
        // The caption shows that the right click opened another window over the list. Its starting
        // number must be that of the selected return.
        EXPECT_NE(ui.caption(), "AR Sales Return");
        EXPECT_EQ(std::string(rt::clip(ui.control("?FROMNO").value)), "SR'1");
        ui.press("?CANCELBUTTON");
        ui.press("?EXIT");
    }
    // No must come before Yes because both rounds use the same return. No leaves Void_ at 0, so it
    // can still be voided in the second round; once voided, its Void button would be disabled.
    for (auto [button, expected] : {std::pair{rt::Button::No, 0L}, std::pair{rt::Button::Yes, 1L}}) {
        headless::Ui ui;
        open_list(ui);
        ui.press("?VOID");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text,
                  "Are you sure you want to void this record ?|Voided records can not be restored.");
        ui.answer(button);
        // No second question or notice may follow either answer.
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(count("SELECT Void_ FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), expected);
        ui.press("?EXIT");
    }
}

TEST_P(ReturnList, TheIconColumnsShowVoidPostedPrintedAndApproved) {
    struct Case {
        const char* name;
        ReturnRow row;
        std::vector<std::string> icons;
    };
    // The icons stand in the order void, posted, printed, approved. An approved and posted return
    // therefore has the tick at the second and fourth place and nothing between them.
    const Case cases[] = {
        {"entered", {}, {"", "", "", ""}},
        {"void", {.void_ = 1}, {"~Wizcncl.ico", "", "", ""}},
        {"printed", {.printed = 1}, {"", "", "~print.ico", ""}},
        {"approved and posted", {.approved = 1, .posted = 1}, {"", "~yes3.ico", "", "~yes3.ico"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSHDR");
        add_return(c.row);
        headless::Ui ui;
        open_list(ui);
        const auto& rows = ui.control("?LIST").rows;
        ASSERT_EQ(rows.size(), 1u);
        // Four empty names are filled with whatever icons the row has, so a row with fewer icons
        // compares as having blanks and is not read past its end.
        std::vector<std::string> icons(4);
        for (size_t i = 0; i < 4 && i < rows[0].icons.size(); ++i) icons[i] = rows[0].icons[i];
        EXPECT_EQ(icons, c.icons);
        ui.press("?EXIT");
    }
}

TEST_P(ReturnList, ACompletedDeleteWritesOneEditLogLineACancelledNone) {
    add_return({.no = "SR'1"});
    {
        headless::Ui ui;
        open_list(ui);
        ui.press("?DELETE");
        ASSERT_TRUE(ui.has_message());
        // Refuses the deletion and then clears whatever message may follow, so the list can be
        // closed.
        ui.answer(rt::Button::No);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.press("?EXIT");
    }
    // Checked before the second attempt: the log must be empty here for the single line counted at
    // the end to belong to the completed deletion.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEDITDELETELOG"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 1);
    headless::Ui ui;
    open_list(ui);
    ui.press("?DELETE");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Yes);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
    // Joining the columns checks them in one comparison: module, code 4, type, number with its
    // apostrophe, and user.
    EXPECT_EQ(text("SELECT App || '|' || CAST(TransCode AS VARCHAR(3)) || '|' || TrType || '|' || TrNo || '|' || "
                   "LoginID FROM DBA.QZEDITDELETELOG"),
              "RP|4|SR|SR'1|ANN");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEDITDELETELOG"), 1);
    ui.press("?EXIT");
}

// The first Delete takes a return whoever changed it last.
TEST_P(ReturnList, TheFirstDeleteTakesAReturnLastChangedByAnyone) {
    // "<null>" is a marker that becomes a real database null below, which keeps it apart from the
    // empty string. The other values are a different user and ANN's login in lower case.
    for (const char* by : {"<null>", "", "BOB", "ann"}) {
        SCOPED_TRACE(by);
        sql("DELETE FROM DBA.RPTRANSHDR");
        long sys = add_return({});
        sql("UPDATE DBA.RPTRANSHDR SET Changed_by = ? WHERE Sys = ?",
            {std::string(by) == "<null>" ? rt::Value() : rt::Value(by), sys});
        headless::Ui ui;
        open_list(ui);
        ui.press("?DELETE");
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::Yes);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.press("?EXIT");
    }
}

// TEST_P bodies run only for the parameter values of an instantiation, so without this line none
// of the tests above would run.
DEBKO_INSTANTIATE_ENGINES(ReturnList);

}  // namespace
