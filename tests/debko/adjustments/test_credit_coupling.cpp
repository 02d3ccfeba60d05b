// A credit adjustment passed on to another customer: approving it from the
// form, the list or the inbox makes one linked debit adjustment of that
// customer, a refused approval none; withdrawing the approval removes an
// open couple (a new approval makes a new one) and keeps an approved one.
#include <gtest/gtest.h>

#include "credit_fixture.h"
#include "debko/adjustments/adjustments.h"
#include "debko/adjustments/document_form.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/posting/approval.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using adjustment_test::CreditTest;
namespace ui_ = debko::adjustments::ui;

class CreditCoupling : public CreditTest {
  protected:
    // CN-7 of C001 for 100, passed on to C003 as a DN debit, with the login its only approver.
    long credit() {
        sql("UPDATE DBA.RPTRTYPE SET AppSetID = 'S1' WHERE TrType IN ('CN', 'DN')");
        sql("INSERT INTO DBA.QZAPPROVALSET (AppSetID, Description, Active_) VALUES ('S1', 'Set one', 1)");
        sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, Group_) "
            "VALUES (1, 'S1', 0, 0, 0, 0, 0)");
        sql("INSERT INTO DBA.QZAPPROVALSETUSER (DetailPK, ApproverNo, LoginID, GroupNo) VALUES (1, 1, 'ANN', 0)");
        long sys = add_credit({.no = "CN-7", .net = "100", .taxable = "100", .tax_calc = "N"});
        sql("UPDATE DBA.RPTRANSHDR SET CustSellTo = 'C003', PriceID = 'DN' WHERE Sys = ?", {sys});
        sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, Amount) VALUES ('HQ', ?, 1, 'SALES', 100)",
            {sys});
        add_approver(sys, 1, "ANN", 0, 0);
        return sys;
    }
    static std::string couples() {
        return text(
            "SELECT COALESCE(MAX(TrNo || '|' || CustID || '|' || TrType || '|' || TrManualRef || '|' || "
            "CAST(Approved AS VARCHAR(3))), '') || '#' || CAST(COUNT(*) AS VARCHAR(5)) FROM DBA.RPTRANSHDR WHERE "
            "TransCode = 13 AND TrManualRef2 = 'Couple Transaction'");
    }
    static std::string link() {
        return text("SELECT COALESCE(TrManualRef, '') || '|' || COALESCE(TrManualRef2, '') FROM DBA.RPTRANSHDR WHERE "
                    "TrNo = 'CN-7'");
    }
    void press_in_form(long sys) {
        headless::Ui ui;
        open_credit_form(ui, suite::ChangeRecord, sys);
        ui.tab("?SHEET1", 6);
        ui.press(ui_::kApprove);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        ui.press(ui_::kOK);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_TRUE(ui.finished());
    }
};

TEST_P(CreditCoupling, ApprovingFromEveryPathMakesOneLinkedDebitOfTheOtherCustomer) {
    const std::string made = "DN00001|C003|DN|CN-7|0#1";
    for (const char* path : {"form", "list", "inbox"}) {
        SCOPED_TRACE(path);
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TransCode = 34 OR TrManualRef2 = 'Couple Transaction'");
        for (const char* t : {"RPTRHDRAPPROVAL", "RPTRCCDTL", "QZAPPROVALSET", "QZAPPROVALSETDTL", "QZAPPROVALSETUSER",
                              "RPNUMBERING"})
            sql(std::string("DELETE FROM DBA.") + t);
        long sys = credit();
        if (std::string_view(path) == "form") {
            press_in_form(sys);
        } else {
            headless::Ui ui;
            start(ui, [path] {
                if (std::string_view(path) == "list")
                    debko::TARCreditNote();
                else
                    debko::TRPApproval();
            });
            ASSERT_EQ(ui.rows("?LIST").size(), 1u);
            ui.press(std::string_view(path) == "list" ? "?APPROVE" : "?Approve");
            while (ui.has_message()) {
                ADD_FAILURE() << ui.message().text;
                ui.answer(rt::Button::Ok);
            }
            ui.press("?EXIT");
        }
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR WHERE TrNo = 'CN-7'"), 1);
        EXPECT_EQ(couples(), made);
        EXPECT_EQ(link(), "DN00001|Create Couple");
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL a JOIN DBA.RPTRANSHDR h ON h.SiteID = a.SiteID AND "
                        "h.Sys = a.Sys WHERE h.TrNo = 'DN00001' AND a.CC_ID = 'SALES' AND a.Amount = 100"),
                  1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL a JOIN DBA.RPTRANSHDR h ON h.SiteID = a.SiteID "
                        "AND h.Sys = a.Sys WHERE h.TrNo = 'DN00001' AND a.Approved = 0"),
                  1);
    }
}

// The couple is numbered as the debit form numbers its type: the period's
// sequence set (not the document date's), the counter as long as the type's
// counter length says, from the counter the forms take from.
TEST_P(CreditCoupling, TheCoupleTakesTheNumberTheDebitFormsWouldGive) {
    struct Case {
        const char* numbering;
        const char* couple;
        const char* form_next;
    } cases[] = {
        {"3", "DN00241", "DN00242"},
        {"4", "DN24031", "DN24032"},
        {"5", "DN20241", "DN20242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbering);
        sql("DELETE FROM DBA.RPTRANSHDR WHERE TransCode = 34 OR TrManualRef2 = 'Couple Transaction'");
        for (const char* t : {"RPTRHDRAPPROVAL", "RPTRCCDTL", "QZAPPROVALSET", "QZAPPROVALSETDTL",
                              "QZAPPROVALSETUSER", "RPNUMBERING"})
            sql(std::string("DELETE FROM DBA.") + t);
        sql("UPDATE DBA.RPTRTYPE SET Numbering = ?, CL = 0 WHERE TrType = 'DN'", {c.numbering});
        long sys = credit();
        // Dated in another month and year than its period (March 2024).
        sql("UPDATE DBA.RPTRANSHDR SET TrDate = ? WHERE Sys = ?", {day(2023, 12, 20), sys});
        press_in_form(sys);
        EXPECT_EQ(couples(), std::string(c.couple) + "|C003|DN|CN-7|0#1");
        EXPECT_EQ(debko::ARTRTYPEGETNEWTRNO("DN", 24), c.form_next);
    }
}

TEST_P(CreditCoupling, ARefusedApprovalMakesNone) {
    config("AR_MustAllocateAdj", "1");
    credit();
    headless::Ui ui;
    open_credit_list(ui);
    ui.press("?APPROVE");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Access denied !|Amount is not fully allocated.");
    ui.answer(rt::Button::Ok);
    ui.press("?EXIT");
    EXPECT_EQ(couples(), "#0");
    EXPECT_EQ(link(), "|");
}

TEST_P(CreditCoupling, WithdrawingRemovesAnOpenCoupleAndKeepsAnApprovedOne) {
    long sys = credit();
    press_in_form(sys);
    ASSERT_EQ(couples(), "DN00001|C003|DN|CN-7|0#1");
    press_in_form(sys);  // withdraws
    EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR WHERE TrNo = 'CN-7'"), 0);
    EXPECT_EQ(couples(), "#0");
    EXPECT_EQ(link(), "|");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRCCDTL"), 1) << "the credit's own split only";

    press_in_form(sys);  // a new approval makes a new couple
    ASSERT_EQ(couples(), "DN00002|C003|DN|CN-7|0#1");
    sql("UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 1 WHERE Sys = (SELECT Sys FROM DBA.RPTRANSHDR WHERE TrNo = "
        "'DN00002')");
    press_in_form(sys);  // withdraws; the approved couple stays linked
    EXPECT_EQ(couples(), "DN00002|C003|DN|CN-7|1#1");
    EXPECT_EQ(link(), "DN00002|Create Couple");
    press_in_form(sys);  // approving again makes no second couple
    EXPECT_EQ(couples(), "DN00002|C003|DN|CN-7|1#1");
}

DEBKO_INSTANTIATE_ENGINES(CreditCoupling);

}  // namespace
