// The approval tab of the debit-adjustment form: withdrawing an approval is
// refused while a live document pays its schedule (a void payer does not
// count), a supervisor withdraws another's approval with its log line, a new
// document approved at once without a schedule is saved unapproved after the
// message, a type that gives no number keeps the form open with nothing
// saved, and the customer test of logins limited to their entities.
#include <gtest/gtest.h>

#include "adjustment_fixture.h"
#include "debko/adjustments/document_form.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace {

using adjustment_test::AdjustmentTest;
using adjustment_test::DebitRow;
namespace ui_ = debko::adjustments::ui;

// The date that new documents in these tests carry, as the text a user would type: the picture
// "@d6-" formats it for the date control. It lies in the period with PeriodID 24, the row that the
// numbering test deletes to make the save fail.
std::string march_15() {
    return rt::format_picture(rt::Value::from_date(rt::make_date(2024, 3, 15)), "@d6-");
}

class DebitApproval : public AdjustmentTest {
  protected:
    // One approval set whose only approver is the login.
    void approval_set(const char* login = "ANN") {
        // Four linked rows make the approval usable: the type DN points at set S1, the set has one
        // detail with key 1, and the user row reaches that detail through DetailPK = 1. Dropping
        // one of them breaks the chain from document type to approver.
        sql("UPDATE DBA.RPTRTYPE SET AppSetID = 'S1' WHERE TrType = 'DN'");
        sql("INSERT INTO DBA.QZAPPROVALSET (AppSetID, Description, Active_) VALUES ('S1', 'Set one', 1)");
        sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
            "Group_) "
            "VALUES (1, 'S1', 0, 0, 0, 0, 0)");
        sql("INSERT INTO DBA.QZAPPROVALSETUSER (DetailPK, ApproverNo, LoginID, GroupNo) VALUES (1, 1, ?, 0)",
            {login});
    }
};

TEST_P(DebitApproval, AnApprovalStaysWhileALiveDocumentPaysTheSchedule) {
    struct Case {
        const char* name;
        // The allocation names its payer in one of two ways. A document in RPTRANSHDR is found by
        // its number, so the cash columns stay '' and 0. A document in CATRHDR is found by site
        // and CATRSys, so the number stays ''.
        const char* payer_sql;  // the paying document, then the allocation's payer columns
        const char* trno;
        const char* cash_site;
        long cash_sys;
        const char* message;  // "" withdraws
    };
    const Case cases[] = {
        {"a credit adjustment",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, TrNo, TransCode, Void_) VALUES ('HQ', 90, 24, "
         "'CN-7', "
         "34, 0)",
         "CN-7", "", 0, "Error : Cannot unapprove paid invoice. |See AR Credit Note no. CN-7 (period 24)"},
        {"a void payment",
         "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, TrNo, TransCode, Void_) VALUES ('HQ', 90, 24, "
         "'PM-1', "
         "14, 1)",
         "PM-1", "", 0, ""},
        {"a bank receipt",
         "INSERT INTO DBA.CATRHDR (SiteID, CATRSys, TRNo, TrType, PeriodID, DocType, Void_) VALUES ('HQ', 5, "
         "'BR-1', "
         "'BR', 23, '3', 0)",
         "", "HQ", 5, "Error : Cannot unapprove paid invoice. |See CA Bank Receipt no. BR-1 (period 23)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts from empty tables. The allocation goes
        // before the schedule line it points at, and the headers go last. The later reads of
        // Approved have no WHERE clause and count on a single approver row.
        for (const char* t : {"RPPMTALLOCATION", "RPPMTSCH", "RPTRHDRAPPROVAL", "RPTRANSHDR", "CATRHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        long sys = add_debit({.approved = 1});
        add_schedule(sys, 1, "110");
        add_approver(sys, 1, "ANN", 1);
        sql(c.payer_sql);
        sql("INSERT INTO DBA.RPPMTALLOCATION (No_, TrNo, SiteID, CATRSys, CA_DetSys, SchSiteID, SchSys, "
            "SchNo_, Amount) "
            "VALUES (1, ?, ?, ?, 0, 'HQ', ?, 1, 110)",
            {c.trno, c.cash_site, c.cash_sys, sys});
        headless::Ui ui;
        open_form(ui, suite::ChangeRecord, sys);
        ui.tab("?SHEET1", 6);
        // The button carries the action it would perform. Checking the text first proves that the
        // press below withdraws an approval and does not give one.
        ASSERT_EQ(ui.control(ui_::kApprove).text, "Unapprove");
        ui.press(ui_::kApprove);
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Unapprove Sales Invoicing");
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 1);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
        }
        ui.press("?Cancel");
    }
}

TEST_P(DebitApproval, ASupervisorWithdrawsAnotherApproversApprovalAndItIsLogged) {
    // The level, the rights and the current login are all set before the form opens. The approver
    // row below still names ANN, so SUP's press acts on another login's approval.
    add_login("SUP", 3);
    ASSERT_TRUE(suite::rights::Store().grant_all(suite::rights::Grantee::user("SUP")));
    context_->CurrentLogin = "SUP";
    long sys = add_debit({.no = "DN00031"});
    add_approver(sys, 1, "ANN", 1);
    headless::Ui ui;
    open_form(ui, suite::ChangeRecord, sys);
    ui.tab("?SHEET1", 6);
    ASSERT_FALSE(ui.control(ui_::kApprove).disabled);
    ui.press(ui_::kApprove);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
    // The log line names the acting login, SUP, and the document, not the approver whose approval
    // was withdrawn.
    EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG"), "Supervisor (SUP) unapprove trno: DN00031");
    ui.press("?Cancel");
}

TEST_P(DebitApproval, ImmediateApprovalWithoutAScheduleSavesTheDocumentUnapproved) {
    approval_set();
    // The flag has to be set before the form opens, because the new document shows it in its
    // immediate-approval control at once.
    context_->ARImmediateApprove = 1;
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    EXPECT_EQ(ui.control(ui_::kImmediate).value, "1");
    ui.type(ui_::kDate, march_15());
    ui.type(ui_::kCustomer, "C001");
    ui.type(ui_::kTaxable, "100");
    ui.type(ui_::kContra, "TR-6400");
    ui.press(ui_::kOK);
    // OK tries to approve during the save. A taxable amount of 100 stands against no schedule
    // rows, so the approval is refused. Answering the message still lets the save finish and
    // closes the form.
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Access denied !|Amount is not fully scheduled.");
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
    // The prefix DN shows that the document took a real number in place of its provisional one,
    // while Approved stayed 0.
    EXPECT_EQ(text("SELECT SUBSTR(TrNo, 1, 2) || '|' || CAST(Approved AS VARCHAR(3)) FROM DBA.RPTRANSHDR"),
              "DN|0");
    // The test adds no approver row itself: this one comes from the approval set, with ANN as its
    // login and no approval given.
    EXPECT_EQ(text("SELECT ApproverID || '|' || CAST(Approved AS VARCHAR(3)) FROM DBA.RPTRHDRAPPROVAL"),
              "ANN|0");
}

TEST_P(DebitApproval, ATypeThatGivesNoNumberKeepsTheFormOpenWithNothingSaved) {
    // The numbering is changed before the form opens, but the period's row goes only after the
    // date and the other fields are filled in. That leaves OK as the step that meets the failure.
    sql("UPDATE DBA.RPTRTYPE SET Numbering = '4' WHERE TrType = 'DN'");
    headless::Ui ui;
    open_form(ui, suite::InsertRecord);
    ui.type(ui_::kDate, march_15());
    ui.type(ui_::kCustomer, "C001");
    ui.type(ui_::kTaxable, "100");
    ui.type(ui_::kContra, "TR-6400");
    // Without its period's row a YYMM type gives no number.
    sql("DELETE FROM DBA.QZPERIOD WHERE PeriodID = 24");
    ui.press(ui_::kOK);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Period record:24 not found");
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    // The header row already exists while a new document is being entered. Its leading ':' shows
    // that the number is still provisional, so a failed save leaves this row until Cancel removes
    // it.
    EXPECT_EQ(text("SELECT SUBSTR(TrNo, 1, 1) FROM DBA.RPTRANSHDR"), ":");
    ui.press("?Cancel");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
}

TEST_P(DebitApproval, ALoginLimitedToItsEntitiesTakesOnlyCustomersOfThem) {
    config("RVQ_Customer_UserLimited", "1");
    sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('DOMESTIC', 'Domestic')");
    // Each pair gives the entity listed for the login's group and the customer code left in the
    // control afterwards. With DISTRIB the typed C001 is blanked without a message, and with
    // TRADING it stays.
    for (auto [entity, kept] : {std::pair{"DISTRIB", ""}, std::pair{"TRADING", "C001"}}) {
        SCOPED_TRACE(entity);
        sql("DELETE FROM DBA.ARGLGROUPDTL");
        sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID) VALUES ('DOMESTIC', ?)", {entity});
        headless::Ui ui;
        open_form(ui, suite::InsertRecord);
        ui.type(ui_::kCustomer, "C001");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(ui.control(ui_::kCustomer).value, kept);
        ui.press("?Cancel");
    }
}

DEBKO_INSTANTIATE_ENGINES(DebitApproval);

}  // namespace
