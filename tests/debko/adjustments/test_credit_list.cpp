// The credit-adjustment list: approving checks the allocation by the
// must-allocate setting, the cost-centre split with the list's wording and a
// statement allocation of an approved document; "A&llocate" only while an
// approved document is not allocated from a document; the rights of the
// kind; and unapproving a credit with a coupled debit adjustment in the form.
#include <gtest/gtest.h>

#include "credit_fixture.h"
#include "debko/adjustments/adjustments.h"
#include "debko/adjustments/document_form.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using adjustment_test::CreditTest;
using adjustment_test::DebitRow;
namespace ui_ = debko::adjustments::ui;

// Tests here store their documents directly in the tables and then work through the list, so the
// cases of one test share a database and need clearing in between.
class CreditList : public CreditTest {
  protected:
    // Removes the credits and the rows that hang on them. Debits have another TransCode and stay,
    // among them the open debit that allocations pay, as do schedule rows.
    void reset() {
        for (const char* t : {"RPPMTALLOCATION", "RPTRHDRAPPROVAL", "RPTRCCDTL"})
            sql(std::string("DELETE FROM DBA.") + t);
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TransCode = 34");
    }
};

// A credit adjustment deleted from the list, last changed by another login,
// goes on the first try with the allocations it paid with, its schedule and
// cost-centre rows: the open debit it paid 50 of is open for all 200 again,
// and a credit taking the next number inherits nothing.
TEST_P(CreditList, ADeletedCreditTakesItsAllocationsAndTheDebitIsOpenAgain) {
    long sys = add_credit({.no = "CN-9", .net = "50", .taxable = "50", .tax_calc = "N"});
    // The test's login is not BOB, so the delete meets a record that somebody else changed last.
    sql("UPDATE DBA.RPTRANSHDR SET Changed_by = 'BOB' WHERE Sys = ?", {sys});
    allocate("CN-9", "50");
    add_schedule(sys, 1, "50");
    sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, Amount) VALUES ('HQ', ?, 1, 'CC1', 50)",
        {sys});
    // Reads what is still unpaid on the fixture's open debit. It is called before and after the
    // delete, so it queries the view afresh each time.
    auto open_amount = [] {
        return text("SELECT Discrepancy FROM DBA.VINVOICETOPAY WHERE SiteID = 'HQ' AND Sys = ?", {open_sys_});
    };
    // 200 less the allocated 50 leaves 150. The text is parsed to a decimal before comparing, so
    // that differing numbers of decimals, as in 150 and 150.00, do not matter.
    ASSERT_EQ(rt::Decimal::parse(open_amount()).value(), rt::Decimal(150));
    headless::Ui ui;
    open_credit_list(ui);
    ui.press("?DELETE");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Yes);
    // The confirmation is the only message: a second one here would mean that the delete did not
    // go through on the first try.
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ui.press("?EXIT");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrNo = 'CN-9'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPPMTSCH WHERE Sys = ?", {sys}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL WHERE Sys = ?", {sys}), 0);
    EXPECT_EQ(rt::Decimal::parse(open_amount()).value(), rt::Decimal(200));
}

TEST_P(CreditList, ApprovingChecksTheAllocationByTheSetting) {
    const char* kShort = "Access denied !|Amount is not fully allocated.";
    struct Case {
        const char* name;
        const char* must;  // AR_MustAllocateAdj
        std::vector<const char*> allocations;
        const char* message;  // "" approves
        // Most cases share this number; just the last one overrides it, to show that a quote in a
        // document number does not upset the allocation check.
        const char* no = "CN-1";
    };
    // The document is for 100 throughout. Setting 0 accepts no allocation at all but refuses 60 of
    // 100; setting 1 wants the full amount, here 60 + 40; setting 2 accepts even 10. For setting 1
    // a gap of 0.01 (99.99) is refused, while a gap of 0.004 (99.996) counts as fully allocated.
    const Case cases[] = {
        {"0 without allocation", "0", {}, ""},
        {"0 with a partial allocation", "0", {"60"}, kShort},
        {"1 allocated in full", "1", {"60", "40"}, ""},
        {"1 a cent short", "1", {"99.99"}, kShort},
        {"1 not allocated", "1", {}, kShort},
        {"1 off by less than half a cent", "1", {"99.996"}, ""},
        {"2 never checks", "2", {"10"}, ""},
        {"a number with a quote", "1", {"100"}, "", "O'K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        config("AR_MustAllocateAdj", c.must);
        long sys = add_credit({.no = c.no, .net = "100", .taxable = "100", .tax_calc = "N"});
        for (const char* a : c.allocations) allocate(c.no, a);
        // ANN is the approver whose row the test follows: approving from the list must set it to
        // 1, and a refusal must leave it at 0.
        add_approver(sys, 1, "ANN");
        headless::Ui ui;
        open_credit_list(ui);
        // With one row in the list there is no doubt about which document the button acts on.
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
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
    }
}

TEST_P(CreditList, ApprovingRefusesASplitOffItsAmountAndAStatementAllocationOfAnApprovedDocument) {
    struct Case {
        const char* name;
        int approved;
        int from_movt;
        bool split_off;
        const char* message;
    };
    // Each refused case breaks one rule only. The first has 60 split over cost centres against an
    // amount of 100; the second and third differ solely in where the allocation came from, and
    // only the one from a statement is refused.
    const Case cases[] = {
        {"split off the amount", 0, 0, true, "Cost Center total must be same with detail amount"},
        {"approved, allocated from a statement", 1, 1, false,
         "Cannot unapprove because this transaction has been allocated from customer statement.|Please "
         "delete "
         "the allocation(s) first."},
        {"approved, allocated from a document", 1, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The case with the split uses account 6410 and the others use 6400, which get no
        // cost-centre rows here.
        long sys = add_credit({.no = "CN-2",
                               .net = "100",
                               .taxable = "100",
                               .tax_calc = "N",
                               .coaid = c.split_off ? 6410 : 6400,
                               .approved = c.approved});
        // The full 100 is allocated in every case, so a refusal cannot be due to a missing
        // allocation. The last argument marks the source: 1 for a statement, 0 for a document.
        allocate("CN-2", "100", c.from_movt);
        // BEN comes first and has approved in the approved cases, while ANN is always still
        // pending. That leaves an approval to give on a document that already counts as approved.
        add_approver(sys, 1, "BEN", c.approved);
        add_approver(sys, 2, "ANN");
        // Approved already by a partial set's first approver.
        sql("UPDATE DBA.RPTRANSHDR SET Approved = ? WHERE Sys = ?", {c.approved, sys});
        if (c.split_off)
            sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, Amount) VALUES ('HQ', ?, 1, 'SALES', "
                "60)",
                {sys});
        headless::Ui ui;
        open_credit_list(ui);
        // The button is enabled in the refused cases too; the rules are checked when it is
        // pressed.
        ASSERT_FALSE(ui.control("?APPROVE").disabled);
        ui.press("?APPROVE");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
        }
        // Only ANN's row is read, because BEN's may already be 1 from the setup.
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL WHERE ApproverID = 'ANN'"),
                  *c.message ? 0 : 1);
        ui.press("?EXIT");
    }
}

TEST_P(CreditList, AllocateIsOfferedOnlyOnAnApprovedDocumentNotAllocatedFromADocument) {
    struct Case {
        const char* name;
        int approved;
        int from_movt;  // -1: no allocation
        bool shown;
    };
    // Two conditions decide: the document must be approved, and it must not have an allocation
    // made from a document. An allocation from a statement does not take the button away.
    const Case cases[] = {{"entered", 0, -1, false},
                          {"approved", 1, -1, true},
                          {"approved, allocated from a document", 1, 0, false},
                          {"approved, allocated from a statement", 1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        add_credit({.no = "CN-3", .approved = c.approved});
        // A source of -1 skips the allocation, while 0 is a real source and must not be taken for
        // none.
        if (c.from_movt >= 0) allocate("CN-3", "10", c.from_movt);
        headless::Ui ui;
        open_credit_list(ui);
        EXPECT_EQ(!ui.control("?ALLOCATE").hidden, c.shown);
        // Creating a credit does not depend on the selected document, so it stays enabled in all
        // four cases.
        EXPECT_FALSE(ui.control("?CREATECRADJ").disabled);
        ui.press("?EXIT");
    }
}

TEST_P(CreditList, TheKindsOwnRightsHideTheirButtons) {
    add_credit({.no = "CN-4", .approved = 1});
    struct Case {
        const char* item;
        const char* hidden;
    };
    // Nothing gives a right back between rounds, so later rounds run without the earlier ones as
    // well. Each round therefore first checks that its own button is still visible.
    for (const Case& c : {Case{"Create CR Adj", "?CREATECRADJ"}, Case{"Reprint", "?GROUPREPRINT"},
                          Case{"Preview", "?PREVIEW"}}) {
        SCOPED_TRACE(c.item);
        {
            // The inner block ends this first session before the right is withdrawn, and the list
            // is then opened anew to pick up the change.
            headless::Ui ui;
            open_credit_list(ui);
            EXPECT_FALSE(ui.control(c.hidden).hidden);
            ui.press("?EXIT");
        }
        withdraw_item("TARCreditNote", c.item);
        headless::Ui ui;
        open_credit_list(ui);
        EXPECT_TRUE(ui.control(c.hidden).hidden);
        ui.press("?EXIT");
    }
}

TEST_P(CreditList, AClosedPeriodHidesAllocateAndLocksCreating) {
    // An approved credit without allocations would normally be offered for allocating, so the
    // hidden button below is the effect of the closed period.
    add_credit({.no = "CN-5", .approved = 1});
    sql("UPDATE DBA.QZPERIOD SET ARStatus = 1 WHERE PeriodID = 24");
    headless::Ui ui;
    open_credit_list(ui);
    EXPECT_TRUE(ui.control("?ALLOCATE").hidden);
    EXPECT_TRUE(ui.control("?CREATECRADJ").disabled);
    ui.press("?EXIT");
}

// Unapproving in the form a credit whose coupled debit adjustment exists.
TEST_P(CreditList, UnapprovingIsRefusedWhileTheCoupleIsPostedOrAllocated) {
    struct Case {
        const char* name;
        int posted;
        int allocations;
        bool broken;  // the allocation query fails
        const char* message;
    };
    // The first two cases have a couple that is posted or already paid from. The third has neither
    // and may be unapproved. In the last one the couple is just as open, but the check itself
    // fails, and that must refuse as well instead of passing for "not allocated".
    const Case cases[] = {
        {"posted couple", 1, 0, false, "Cannot unapprove transaction with posted couple"},
        {"couple allocated twice", 0, 2, false, "Cannot unapprove transaction with allocated couple"},
        {"open couple", 0, 0, false, ""},
        {"the couple query fails", 0, 0, true, "Check whether Couple Transaction allocated ="},
    };
    // The payment whose allocations pay the couple.
    long payment = add_debit({.no = "PAY-X", .net = "20", .taxable = "20", .tax_calc = "N", .approved = 1});
    // The row made as a debit is recoded to TransCode 14, the kind of document whose number the
    // allocations below carry. Since reset deletes only TransCode 34, it lasts through all cases.
    sql("UPDATE DBA.RPTRANSHDR SET TransCode = 14 WHERE SiteID = 'HQ' AND Sys = ?", {payment});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The couple is a debit, so reset leaves it behind and it has to be deleted by its number.
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TrNo = 'DN-CPL'");
        // Keeps the schedule of the fixture's open debit and drops the couple's from the round
        // before.
        sql("DELETE FROM DBA.RPPMTSCH WHERE Sys <> ?", {open_sys_});
        // Partly approved: the login's approval may be withdrawn while another's is pending.
        long sys = add_credit({.no = "CN-6", .net = "100", .taxable = "100", .tax_calc = "N"});
        // The pair is linked by numbers in both directions: the credit names DN-CPL in
        // TrManualRef, and the couple, further down, names CN-6. TrManualRef2 says which side each
        // one is.
        sql("UPDATE DBA.RPTRANSHDR SET TrManualRef = 'DN-CPL', TrManualRef2 = 'Create Couple', CustSellTo = "
            "'C003', PriceID = 'DN' WHERE Sys = ?",
            {sys});
        long couple = add_debit({.no = "DN-CPL", .customer = "C003", .posted = c.posted});
        sql("UPDATE DBA.RPTRANSHDR SET TrManualRef = 'CN-6', TrManualRef2 = 'Couple Transaction' WHERE Sys = "
            "?",
            {couple});
        // The allocations point to a schedule row and not to the header, so the couple needs
        // schedule 1 for them to pay.
        add_schedule(couple, 1, "110");
        // Two allocations of 10 add up to the 20 that PAY-X is for.
        for (int n = 0; n < c.allocations; ++n)
            sql("INSERT INTO DBA.RPPMTALLOCATION (No_, TrNo, SiteID, CATRSys, CA_DetSys, SchSiteID, SchSys, "
                "SchNo_, Amount) VALUES (0, 'PAY-X', '', 0, 0, 'HQ', ?, 1, 10)",
                {couple});
        // ANN has approved and BEN has not, which is why the button reads "Unapprove" for this
        // login.
        add_approver(sys, 1, "ANN", 1);
        add_approver(sys, 2, "BEN");
        // Renaming a column the check needs makes its query fail in the database itself, with no
        // special hook in the program.
        if (c.broken) sql("ALTER TABLE DBA.RPPMTALLOCATION RENAME COLUMN SchSys TO SchSysGone");
        headless::Ui ui;
        open_credit_form(ui, suite::ChangeRecord, sys);
        ui.tab("?SHEET1", 6);
        ASSERT_EQ(ui.control(ui_::kApprove).text, "Unapprove");
        ui.press(ui_::kApprove);
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            // Only the beginning is compared, because in the failing case the text goes on after
            // the equals sign.
            EXPECT_EQ(ui.message().text.substr(0, std::string_view(c.message).size()), c.message);
            ui.answer(rt::Button::Ok);
            // A refusal must leave the approval as it was, not just show a message.
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL WHERE ApproverID = 'ANN'"), 1);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL WHERE ApproverID = 'ANN'"), 0);
        }
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Yes);
        // The table is shared with whatever runs next on this database, so the column gets its
        // name back after the form is closed.
        if (c.broken) sql("ALTER TABLE DBA.RPPMTALLOCATION RENAME COLUMN SchSysGone TO SchSys");
    }
}

// Without this instantiation the parameterised tests above would not run; the engine is their
// parameter.
DEBKO_INSTANTIATE_ENGINES(CreditList);

}  // namespace
