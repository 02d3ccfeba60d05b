// test_payments.cpp: a new payment's header while it is entered, and the log of
// a deleted document.
#include <gtest/gtest.h>

#include "debko/dict/procedures.h"
#include "payment_fixture.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "suite/crystalrpt.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"

namespace payment_test {

// Period 1 around the server's date, rate period 1 of rate type "CR" over it,
// the types "PMT" (numbered automatically) and "PMM" (by hand) of the login,
// customer C001 in USD.
class PaymentForm : public PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        suite::SqlReply q({"DateResult"});
        ASSERT_TRUE(q.send("SELECT CURRENT_DATE") && q.next());
        today = DUM.DateResult;
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, StartDate, EndDate, ARStatus, GLClosed, OpeningPeriod, "
            "ClosingRateID) VALUES (1, ?, ?, 0, 0, 0, 7)",
            {rt::Value::from_date(today - 10), rt::Value::from_date(today + 20)});
        sql("INSERT INTO DBA.QZXRPERIOD (XRPeriod, Date1, Date2, XRType) VALUES (1, ?, ?, 'CR')",
            {rt::Value::from_date(today - 10), rt::Value::from_date(today + 20)});
        rate(1, "USD", "USD", 1);
        rate(1, "USD", "EUR", 0.9);
        for (auto [type, numbering] : {std::pair{"PMT", "2"}, std::pair{"PMM", "1"}}) {
            sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, RP_, AppSetID, "
                "System_, XRType, EntityID, CL) VALUES (?, 'S1', ?, ?, 14, 1, '0', 0, 'CR', 'A', 4)",
                {type, std::string("Payment ") + type, numbering});
            sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, ?)", {type, kLogin});
        }
        for (auto ccy : {"USD", "EUR"})
            sql("INSERT INTO DBA.QZCURRENCY (CurrencyID, Description) VALUES (?, ?)", {ccy, ccy});
        customer("C001", "First Customer");
        sql("UPDATE DBA.ARCUSTOMER SET CurrencyID = 'USD', GroupA_ID = 1");
        Glo::CurrentPeriod() = 1;
        Glo::DefaultJournalType() = "PMT";
        Glo::FromCustGroup() = 0;
        Glo::ToCustGroup() = 99;
        Glo::SiteID1() = "S1";
        Glo::SiteID2() = "S1";
        Glo::Entity1() = "A";
        Glo::Entity2() = "H";
    }

    // A new payment's form, its opening messages answered.
    void open_new(headless::Ui& ui) {
        ASSERT_TRUE(start(ui, [] {
            suite::GLOBALREQUEST() = suite::InsertRecord;
            debko::fARPayment(0);
        }));
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }

    // Invoice INV1 (sys 1) of 1000 in one schedule row, which the tests' allocations pay.
    static void invoice_to_pay() {
        header({.sys = 1, .trno = "INV1", .net = "1000"});
        schedule("S1", 1, 1, "1000");
    }

    // Payment 50 opened for a change, its approver row `row` highlighted on the approval tab.
    // Payment 50 opened for a change, its opening messages answered.
    static void change_payment_50(headless::Ui& ui) {
        ASSERT_TRUE(start(ui, [] {
            RPT.SiteID = "S1";
            RPT.Sys = 50;
            RPTRANSHDR.fetch("PK");
            suite::GLOBALREQUEST() = suite::ChangeRecord;
            debko::fARPayment(0);
        }));
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
    static void approvers_of_payment_50(headless::Ui& ui, long row) {
        ASSERT_NO_FATAL_FAILURE(change_payment_50(ui));
        ui.tab("?SHEET1", 3);
        ui.pick_row("?Approvers", row);
    }

    rt::LONG today = 0;
};

namespace {

// The header row exists with a provisional number while the form is open, and a
// cancelled insert takes it and the allocations made for it away.
TEST_P(PaymentForm, ACancelledNewPaymentLeavesNoHeaderAndNoAllocation) {
    invoice_to_pay();
    headless::Ui ui;
    ASSERT_TRUE(start(ui, [] {
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::fARPayment(0);
    }));
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("RPTRANSHDR", "TransCode = 14 AND TrNo LIKE ':%'"), 1);
    std::string provisional = text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 14");
    sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, SchNo_, "
        "Amount, FromMovt) VALUES ('S1', 0, 0, 991, ?, 'S1', 1, 1, 10, 0)",
        {rt::Value::from_text(provisional)});
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("RPTRANSHDR", "TransCode = 14"), 0);
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = ?", {rt::Value::from_text(provisional)}), 0);
}

// A number a user gave beginning with ":" is no provisional number: the next
// one follows the provisional numbers only.
TEST_P(PaymentForm, ANumberRenumberedToAColonAndLettersLeavesNewPaymentsTheirNumber) {
    header({.sys = 7, .trno = ":A1", .net = "10"});
    header({.sys = 8, .trno = ":", .net = "10"});
    header({.sys = 9, .trno = ":41", .net = "10"});
    headless::Ui ui;
    ASSERT_TRUE(start(ui, [] {
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::fARPayment(0);
    }));
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("RPTRANSHDR", "TransCode = 14 AND TrNo = ':42'"), 1);
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
}

// A new payment of an automatically numbered type gets its number at OK, and
// the allocations made before OK carry it.
TEST_P(PaymentForm, ANewPaymentsAllocationsCarryTheNumberItGetsAtOK) {
    invoice_to_pay();
    headless::Ui ui;
    open_new(ui);
    std::string provisional = text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 14");
    ASSERT_EQ(provisional.front(), ':');
    for (int no : {991, 992})
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
            "SchNo_, "
            "Amount, FromMovt) VALUES ('S1', 0, 0, ?, ?, 'S1', 1, 1, 50, 0)",
            {no, rt::Value::from_text(provisional)});
    ui.type("?RPT:CustID", "C001");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ui.type("?RPT:Taxable", "100");
    ui.press("?OK");
    std::string said;
    while (ui.has_message()) {
        said += ui.message().text + ";";
        ui.answer(rt::Button::Ok);
    }
    ASSERT_TRUE(ui.finished()) << ui.caption() << said;
    std::string number = text("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 14");
    EXPECT_NE(number.front(), ':');
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = ?", {rt::Value::from_text(number)}), 2);
    EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = ?", {rt::Value::from_text(provisional)}), 0);
}

// Two sessions entering payments of one type at once: each header has its own
// provisional number while open and its own number once saved.
TEST_P(PaymentForm, TwoSessionsSavingPaymentsOfOneTypeGetDistinctNumbers) {
    headless::Ui first, second;
    open_new(first);
    open_new(second);
    EXPECT_EQ(count("RPTRANSHDR", "TransCode = 14 AND TrNo LIKE ':%'"), 2);
    EXPECT_EQ(text("SELECT COUNT(DISTINCT TrNo) FROM DBA.RPTRANSHDR WHERE TransCode = 14"), "2");
    for (headless::Ui* ui : {&second, &first}) {
        ui->type("?RPT:CustID", "C001");
        while (ui->has_message()) ui->answer(rt::Button::Ok);
        ui->type("?RPT:Taxable", "100");
        ui->press("?OK");
        while (ui->has_message()) ui->answer(rt::Button::Ok);
        ASSERT_TRUE(ui->finished()) << ui->caption();
    }
    EXPECT_EQ(count("RPTRANSHDR", "TransCode = 14 AND TrNo NOT LIKE ':%'"), 2);
    EXPECT_EQ(text("SELECT COUNT(DISTINCT TrNo) FROM DBA.RPTRANSHDR WHERE TransCode = 14"), "2");
}

// A date outside the current period is refused with the period's dates and
// goes back to the last one accepted.
TEST_P(PaymentForm, ADateOutsideThePeriodIsRefused) {
    headless::Ui ui;
    open_new(ui);
    ui.type("?RPT:TrDate", "01-01-90");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text.rfind("Transaction Date must be between ", 0), 0u) << ui.message().text;
    EXPECT_NE(ui.message().text.find(" for this period"), std::string::npos);
    ui.answer(rt::Button::Ok);
    ui.press("?Cancel");
    EXPECT_EQ(count("RPTRANSHDR", "TransCode = 14"), 0);
}

// Re-dating a payment inside its own rate period: the search skips the period
// the payment had, so it is cleared with the message; accepting again finds it.
TEST_P(PaymentForm, ReDatingInsideItsOwnRatePeriodClearsItOnceAndThenFindsIt) {
    header({.sys = 50, .trno = "P0001", .trans = 14, .approved = 0});
    sql("UPDATE DBA.RPTRANSHDR SET TrType = 'PMT', SiteID = 'S1', CustID = 'C001', TrDate = ?, PeriodID = 1, "
        "XRPeriod = 1",
        {rt::Value::from_date(today)});
    headless::Ui ui;
    ASSERT_NO_FATAL_FAILURE(change_payment_50(ui));
    EXPECT_EQ(trimmed(ui.control("?RPT:XRPeriod").value), "1");
    const std::string later = rt::format_picture(rt::Value::from_date(today + 1), "@d6-");
    ui.type("?RPT:TrDate", later);
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "There is no appropriate Exchange Rate ID for this type.");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_NE(trimmed(ui.control("?RPT:XRPeriod").value), "1");
    ui.type("?RPT:TrDate", later);
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(trimmed(ui.control("?RPT:XRPeriod").value), "1");
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("RPTRANSHDR", "XRPeriod = 1 AND TrDate = ?", {rt::Value::from_date(today)}), 1);
}

// The entity of a payment stays as it is once the payment has allocations,
// also when they were made while the form was open.
TEST_P(PaymentForm, TheEntityOfAPaymentWithAllocationsCannotChange) {
    config("UseClearEntityOnTRType_", "1");
    invoice_to_pay();
    header({.sys = 50, .trno = "P0001", .trans = 14, .approved = 0});
    sql("UPDATE DBA.RPTRANSHDR SET TrType = 'PMT', SiteID = 'S1', CustID = 'C001', TrDate = ?, PeriodID = 1, "
        "XRPeriod = 1",
        {rt::Value::from_date(today)});
    headless::Ui ui;
    ASSERT_NO_FATAL_FAILURE(change_payment_50(ui));
    allocation("P0001", "S1", 1, 1, "10");
    ui.choose("?RPT:EntityID", "B");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot change entity. This transaction has allocation(s).");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?RPT:EntityID");
    EXPECT_EQ(trimmed(ui.control("?RPT:EntityID").value), "A");
    ui.press("?OK");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(text("SELECT EntityID FROM DBA.RPTRANSHDR WHERE Sys = 50"), "A");
}

// A supervisor (level 3) unapproves another approver's row from the form and
// the exception log says so; a payment allocated from a customer statement is
// not unapproved.
TEST_P(PaymentForm, ASupervisorUnapprovesAnotherApproversRowUnlessAStatementAllocated) {
    struct Case {
        const char* name;
        bool statement_row;
        const char* refusal;  // "" when unapproved
    } cases[] = {
        {"another approver's row", false, ""},
        {"allocated from a statement", true,
         "Cannot unapprove because this transaction has been allocated from customer statement.|Please "
         "delete "
         "the allocation(s) first."},
    };
    ASSERT_TRUE(suite::rights::Store().set_level(kLogin, 3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
        sql("DELETE FROM DBA.QZEXCEPTIONLOG");
        invoice_to_pay();
        header({.sys = 50, .trno = "P0001", .trans = 14, .approved = 1});
        sql("UPDATE DBA.RPTRANSHDR SET TrType = 'PMT', SiteID = 'S1', CustID = 'C001', TrDate = ?, PeriodID "
            "= "
            "1, XRPeriod = 1",
            {rt::Value::from_date(today)});
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo) VALUES "
            "('S1', 50, 1, 'ANN', 1, 0)");
        if (c.statement_row)
            sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                "SchNo_, Amount, FromMovt) VALUES ('S1', 0, 0, 901, 'P0001', 'S1', 1, 1, 10, 1)");
        headless::Ui ui;
        ASSERT_NO_FATAL_FAILURE(approvers_of_payment_50(ui, 1));
        EXPECT_EQ(ui.control("?Approve").text, "Unapprove");
        ui.press("?Approve");
        if (*c.refusal) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.refusal);
        }
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(count("RPTRHDRAPPROVAL", "Approved = 1"), *c.refusal ? 1 : 0);
        EXPECT_EQ(count("QZEXCEPTIONLOG", "EventStr = 'Supervisor (PAY) unapprove trno: P0001'"),
                  *c.refusal ? 0 : 1);
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
    ASSERT_TRUE(suite::rights::Store().set_level(kLogin, 0));
}

// The form's Approve keeps the order of a sequential set: by approver number
// without groups, by the groups' order with them; a refusal approves nothing.
TEST_P(PaymentForm, ApprovingFromTheFormKeepsTheSetsOrder) {
    struct Case {
        const char* name;
        int group_set;  // the set approves by groups
        int first_group, own_group;
        int first_approved;   // ANN, approver 1
        const char* refusal;  // "" when approved
        const char* title;
    } cases[] = {
        {"in turn, the first not yet", 0, 0, 0, 0, "Access denied !|Another user must approve first.",
         "Error"},
        {"in turn, after the first", 0, 0, 0, 1, "", ""},
        {"by groups, an earlier group open", 1, 1, 2, 0, "Access denied !|Another group must approve first.",
         "Warning"},
        {"by groups, within the first group", 1, 1, 1, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"RPTRANSHDR", "RPTRHDRAPPROVAL", "QZAPPROVALSETDTL"})
            sql(std::string("DELETE FROM DBA.") + t);
        header({.sys = 50, .trno = "P0001", .trans = 14, .net = "100", .approved = 0});
        sql("UPDATE DBA.RPTRANSHDR SET TrType = 'PMT', SiteID = 'S1', CustID = 'C001', TrDate = ?, PeriodID "
            "= 1, "
            "XRPeriod = 1",
            {rt::Value::from_date(today)});
        sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
            "Group_) "
            "VALUES (7, 'SEQ', 0, 1, 0, 0, ?)",
            {c.group_set});
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo, "
            "DetailPK) "
            "VALUES ('S1', 50, 1, 'ANN', ?, ?, 7), ('S1', 50, 2, ?, 0, ?, 7)",
            {c.first_approved, c.first_group, kLogin, c.own_group});
        headless::Ui ui;
        ASSERT_NO_FATAL_FAILURE(approvers_of_payment_50(ui, 2));
        ASSERT_EQ(ui.control("?Approve").text, "Approve");
        ui.press("?Approve");
        if (*c.refusal) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.refusal);
            EXPECT_EQ(ui.message().title, c.title);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
        }
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(count("RPTRHDRAPPROVAL", "ApproverNo = 2 AND Approved = 1"), *c.refusal ? 0 : 1);
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
}

// Another user's save rebuilt the approver list after the form showed the row.
TEST_P(PaymentForm, ApproveTakesOnlyTheRowItShowedIfStillTheLogins) {
    const std::pair<const char*, const char*> cases[] = {
        {"the row is gone", "DELETE FROM DBA.RPTRHDRAPPROVAL"},
        {"the row is another login's", "UPDATE DBA.RPTRHDRAPPROVAL SET ApproverID = 'BOB'"},
        {"the row is of another group", "UPDATE DBA.RPTRHDRAPPROVAL SET GroupNo = 4"},
    };
    for (const auto& [name, rebuilt] : cases) {
        SCOPED_TRACE(name);
        for (const char* t : {"RPTRANSHDR", "RPTRHDRAPPROVAL"}) sql(std::string("DELETE FROM DBA.") + t);
        header({.sys = 50, .trno = "P0001", .trans = 14, .net = "100", .approved = 0});
        sql("UPDATE DBA.RPTRANSHDR SET TrType = 'PMT', SiteID = 'S1', CustID = 'C001', TrDate = ?, PeriodID "
            "= 1, XRPeriod = 1",
            {rt::Value::from_date(today)});
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo) VALUES "
            "('S1', 50, 1, ?, 0, 0)",
            {kLogin});
        headless::Ui ui;
        ASSERT_NO_FATAL_FAILURE(approvers_of_payment_50(ui, 1));
        ASSERT_EQ(ui.control("?Approve").text, "Approve");
        sql(rebuilt);
        ui.press("?Approve");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Approval list changed, Please approve again!");
        EXPECT_EQ(ui.message().title, "Information");
        EXPECT_EQ(ui.message().icon, "information");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(count("RPTRHDRAPPROVAL", "Approved = 1"), 0);
        EXPECT_EQ(count("RPTRANSHDR", "Approved = 1"), 0);
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
    }
}

// A separate tax payment is not saved without its tax amount: OK puts the
// cursor on "Tax Amount:" (on the tax rate period while that is missing).
TEST_P(PaymentForm, ASeparateTaxPaymentNeedsItsTaxRatePeriodAndTaxAmountAtOK) {
    headless::Ui ui;
    open_new(ui);
    ui.type("?RPT:CustID", "C001");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ui.press("?RPT:TaxPmt");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ui.press("?OK");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), "?RPT:XRPeriodTax");
    ui.type("?RPT:XRPeriodTax", "1");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ui.press("?OK");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), "?RPT:Tax");
    EXPECT_EQ(count("RPTRANSHDR", "TransCode = 14 AND TrNo LIKE ':%'"), 1);
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
}

// A number typed for a type numbered by hand that another header holds is refused and cleared.
TEST_P(PaymentForm, AHandNumberAnotherHeaderHoldsIsClearedWithItsMessage) {
    header({.sys = 50, .trno = "P0001", .trans = 14});
    Glo::DefaultJournalType() = "PMM";
    headless::Ui ui;
    open_new(ui);
    ui.type("?RPT:TrNo", "P0001");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Transaction No already exists.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(trimmed(ui.control("?RPT:TrNo").value), "");
    ui.press("?Cancel");
}

// Without the payment currency's rate OK is refused with the rate message and
// the cursor on the currency: no approver rows are built on a home amount of 0.
TEST_P(PaymentForm, OKWithoutTheCurrencyRateIsRefused) {
    headless::Ui ui;
    open_new(ui);
    ui.type("?RPT:CustID", "C001");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ui.type("?RPT:Taxable", "100");
    sql("DELETE FROM DBA.QZXRATE WHERE Ccy2 = 'USD'");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Commercial Currency Rate for Exchange Rate Period = 1 had not been set");
    ui.answer(rt::Button::Ok);
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), "?RPT:CurrencyID");
    EXPECT_EQ(count("RPTRANSHDR", "TransCode = 14 AND TrNo LIKE ':%'"), 1);
    ui.press("?Cancel");
}

// A blocked customer is put back silently, and with him his currency.
TEST_P(PaymentForm, ABlockedCustomerGivesWayToThePreviousOneAndHisCurrency) {
    customer("C003", "Blocked Customer");
    sql("UPDATE DBA.ARCUSTOMER SET CurrencyID = 'EUR', GroupA_ID = 1, BlockAR_ = 1 WHERE CustID = 'C003'");
    headless::Ui ui;
    open_new(ui);
    ui.type("?RPT:CustID", "C001");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ui.type("?RPT:CustID", "C003");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(trimmed(ui.control("?RPT:CustID").value), "C001");
    EXPECT_EQ(trimmed(ui.control("?RPT:CurrencyID").value), "USD");
    ui.press("?Cancel");
}

// With the read-only flag the payment is shown locked, OK closes it, nothing is
// written and the caller's buffer comes back as it went in.
TEST_P(PaymentForm, TheReadOnlyFlagShowsThePaymentAndWritesNothing) {
    header({.sys = 50, .trno = "P0001", .trans = 14, .approved = 0});
    sql("UPDATE DBA.RPTRANSHDR SET TrType = 'PMT', SiteID = 'S1', CustID = 'C001'");
    headless::Ui ui;
    ASSERT_TRUE(start(ui, [] {
        RPT.SiteID = "S1";
        RPT.Sys = 50;
        RPTRANSHDR.fetch("PK");
        suite::GLOBALREQUEST() = suite::ChangeRecord;
        debko::fARPayment(1);
        EXPECT_EQ(RPT.Void_, 0);
        EXPECT_EQ(trimmed(RPT.TrNo.view()), "P0001");
    }));
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    for (const char* use : {"?RPT:TrDate", "?RPT:CustID", "?RPT:Taxable", "?RPT:Note", "?InvoiceToPay"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("RPTRANSHDR", "Void_ = 0 AND Changed_by IS NULL"), 1);
    EXPECT_EQ(count("RPTRHDRAPPROVAL"), 0);
}

// An approved payment is not deleted.
TEST_P(PaymentForm, AnApprovedPaymentIsNotDeleted) {
    header({.sys = 50, .trno = "P0001", .trans = 14, .approved = 1});
    sql("UPDATE DBA.RPTRANSHDR SET SiteID = 'S1'");
    headless::Ui ui;
    ASSERT_TRUE(start(ui, [] {
        RPT.SiteID = "S1";
        RPT.Sys = 50;
        RPTRANSHDR.fetch("PK");
        suite::GLOBALREQUEST() = suite::DeleteRecord;
        debko::fARPayment(0);
    }));
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Cannot delete Approved record");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(count("RPTRANSHDR"), 1);
}

// A payment not yet approved is deleted with the allocations it pays with: the
// invoice it paid is open again, and no row of the payment is left.
TEST_P(PaymentForm, ADeletedPaymentTakesItsAllocations) {
    header({.sys = 1, .trno = "INV1", .net = "300"});
    schedule("S1", 1, 1, "300");
    header({.sys = 50, .trno = "P0001", .trans = 14, .net = "120", .approved = 0});
    allocation("P0001", "S1", 1, 1, "120");
    sql("INSERT INTO DBA.QZAdditionalRemarks (SiteID, Sys, App, Number, Remarks) VALUES ('S1', 50, 'RP', 1, "
        "'by cheque')");
    auto open_amount = [] {
        auto row = to_pay("S1", 1, 1);
        return row ? rt::Decimal(row->Discrepancy) : rt::Decimal(-1);
    };
    ASSERT_EQ(open_amount(), rt::Decimal(180));
    headless::Ui ui;
    ASSERT_TRUE(start(ui, [] {
        RPT.SiteID = "S1";
        RPT.Sys = 50;
        RPTRANSHDR.fetch("PK");
        suite::GLOBALREQUEST() = suite::DeleteRecord;
        debko::fARPayment(0);
    }));
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Yes);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("RPTRANSHDR", "TrNo = 'P0001'"), 0);
    EXPECT_EQ(count("RPPMTALLOCATION"), 0);
    EXPECT_EQ(count("QZAdditionalRemarks"), 0);
    EXPECT_EQ(count("RPPMTSCH"), 1);
    EXPECT_EQ(open_amount(), rt::Decimal(300));
}

class PaymentList : public PaymentForm {
  protected:
    // Payment P0001 of 100.0040 in period 1, not approved, with the login as its one approver.
    void payment(const char* trno = "P0001", const char* net = "100.0040") {
        header({.sys = 50, .trno = trno, .trans = 14, .net = net, .approved = 0});
        sql("UPDATE DBA.RPTRANSHDR SET TrType = 'PMT', SiteID = 'S1' WHERE Sys = 50");
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo) VALUES "
            "('S1', 50, 1, ?, 0, 0)",
            {kLogin});
    }
    static void pay(const char* trno, int no, const char* amount) {
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
            "SchNo_, "
            "Amount, FromMovt) VALUES ('S1', 0, 0, ?, ?, 'S1', 1, 1, ?, 0)",
            {no, trno, dec(amount)});
    }
};

// Approve from the list: the must-allocate setting, the allocations at two
// decimals and the provisional number decide; a refusal writes nothing.
TEST_P(PaymentList, ApproveFollowsTheAllocationsAndTheNumber) {
    struct Case {
        const char* name;
        const char* must;
        const char* trno;
        std::vector<const char*> allocations;
        const char* refusal;  // "" when approved
    };
    const Case cases[] = {
        {"no allocation, not required", "0", "P0001", {}, ""},
        {"partly allocated", "0", "P0001", {"99.99"}, "Access denied !|Amount is not fully allocated."},
        {"allocated at two decimals", "0", "P0001", {"60", "40.0000"}, ""},
        {"required without allocation", "1", "P0001", {}, "Access denied !|Amount is not fully allocated."},
        {"provisional number",
         "0",
         ":12",
         {"100"},
         "Cannot approve document with malformed transaction number (:nnn...)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
        config("AR_MustAllocate", c.must);
        invoice_to_pay();
        payment(c.trno);
        int no = 900;
        for (const char* a : c.allocations) pay(c.trno, ++no, a);
        headless::Ui ui;
        ASSERT_TRUE(start(ui, [] { debko::TARPayment(); }));
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
        ui.pick_row("?LIST", 1);
        ui.press("?Approve");
        if (*c.refusal) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.refusal);
            ui.answer(rt::Button::Ok);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
        }
        EXPECT_EQ(count("RPTRHDRAPPROVAL", "Approved = 1"), *c.refusal ? 0 : 1);
        ui.press("?EXIT");
    }
}

// "A&llocate" is offered for an approved payment that has no allocation rows
// of its own form (FromMovt 0); rows from the customer statement do not count.
TEST_P(PaymentList, AllocateIsOfferedForAnApprovedPaymentWithoutFormRows) {
    struct Case {
        const char* name;
        int approved;
        int from_movt;  // -1: no row
        bool shown;
    } cases[] = {
        {"not approved", 0, -1, false},
        {"approved, no rows", 1, -1, true},
        {"approved, statement rows only", 1, 1, true},
        {"approved, form rows", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPPMTALLOCATION");
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.RPTRHDRAPPROVAL");
        invoice_to_pay();
        payment();
        sql("UPDATE DBA.RPTRANSHDR SET Approved = ? WHERE Sys = 50", {c.approved});
        if (c.from_movt >= 0)
            sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                "SchNo_, Amount, FromMovt) VALUES ('S1', 0, 0, 901, 'P0001', 'S1', 1, 1, 10, ?)",
                {c.from_movt});
        headless::Ui ui;
        ASSERT_TRUE(start(ui, [] { debko::TARPayment(); }));
        ui.pick_row("?LIST", 1);
        EXPECT_EQ(!ui.control("?Allocate").hidden, c.shown);
        ui.press("?EXIT");
    }
}

// The list's rights: each item guards its button; Print and Reprint also come
// with level 3; Insert and Delete have no item and follow the period alone.
TEST_P(PaymentList, EachRightGuardsItsButtonAndLevelThreeMayPrint) {
    struct Case {
        std::vector<const char*> withdrawn;
        int level;
        const char* control;
        bool hidden, disabled;
    } cases[] = {
        {{}, 0, "?Print", false, false},
        {{"Change"}, 0, "?CHANGE", false, true},
        {{"Post/Unpost"}, 0, "?Post", true, true},
        {{"Void"}, 0, "?Void", true, false},
        {{"Approve"}, 0, "?Approve", true, false},
        {{"Preview"}, 0, "?Preview", true, false},
        {{"Print2"}, 0, "?Print2", true, false},
        {{"Print", "Reprint"}, 0, "?Print", true, false},
        {{"Print", "Reprint"}, 3, "?Print", false, false},
        {{"Change", "Post/Unpost", "Void", "Approve", "Print", "Reprint"}, 0, "?INSERT", false, false},
        {{"Change", "Post/Unpost", "Void", "Approve", "Print", "Reprint"}, 0, "?DELETE", false, false},
    };
    payment();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " level " + std::to_string(c.level));
        for (const char* item : c.withdrawn) withdraw("TARPayment", item);
        ASSERT_TRUE(suite::rights::Store().set_level(kLogin, c.level));
        headless::Ui ui;
        ASSERT_TRUE(start(ui, [] { debko::TARPayment(); }));
        ui.pick_row("?LIST", 1);
        EXPECT_EQ(ui.control(c.control).hidden, c.hidden);
        if (!c.hidden) {
            EXPECT_EQ(ui.control(c.control).disabled, c.disabled);
        }
        ui.press("?EXIT");
        for (const char* item : c.withdrawn) grant("TARPayment", item);
    }
}

// Delete in either payment list takes the payment with its allocations and
// leaves one line of the edit log.
TEST_P(PaymentList, DeleteTakesThePaymentWithItsAllocationsAndLogsIt) {
    struct Case {
        const char* name;
        void (*list)();
        int opening_period;
    } cases[] = {{"payments", debko::TARPayment, 0}, {"opening-balance payments", debko::TARPayment2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"RPPMTALLOCATION", "RPTRHDRAPPROVAL", "RPTRANSHDR", "QZEDITDELETELOG"})
            sql(std::string("DELETE FROM DBA.") + t);
        sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = ?", {c.opening_period});
        invoice_to_pay();
        payment();
        pay("P0001", 1, "60");
        headless::Ui ui;
        ASSERT_TRUE(start(ui, c.list));
        ui.pick_row("?LIST", 1);
        ui.press("?DELETE");
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::Yes);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(count("RPTRANSHDR", "TrNo = 'P0001'"), 0);
        EXPECT_EQ(count("RPPMTALLOCATION", "TrNo = 'P0001'"), 0);
        EXPECT_EQ(
            text("SELECT App || '/' || TransCode || '/' || TrType || '/' || TrNo FROM DBA.QZEDITDELETELOG"),
            "RP/14/PMT/P0001");
        ui.press("?EXIT");
    }
}

// An empty tab leaves nothing to act on.
TEST_P(PaymentList, AnEmptyTabDisablesTheDocumentButtons) {
    payment();
    headless::Ui ui;
    ASSERT_TRUE(start(ui, [] { debko::TARPayment(); }));
    EXPECT_EQ(column(ui, "?LIST", 7), std::vector<std::string>{"P0001"});
    ui.tab("?CurrentTab", 2);
    EXPECT_TRUE(ui.rows("?LIST").empty());
    for (const char* use : {"?Preview", "?Approve", "?Print", "?Post", "?Print2", "?Print3", "?Print4",
                            "?Print5", "?Allocate", "?Void"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    ui.press("?EXIT");
}

// Void asks first, No being the default; Yes voids and stamps the login.
TEST_P(PaymentList, VoidAsksAndStampsTheLogin) {
    payment();
    headless::Ui ui;
    ASSERT_TRUE(start(ui, [] { debko::TARPayment(); }));
    ui.pick_row("?LIST", 1);
    ui.press("?Void");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Are you sure you want to void this record ?|Voided records can not be restored.");
    ui.answer(rt::Button::No);
    EXPECT_EQ(count("RPTRANSHDR", "Void_ = 1"), 0);
    ui.press("?Void");
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(count("RPTRANSHDR", "Void_ = 1 AND Changed_by = ?", {kLogin}), 1);
    ui.press("?EXIT");
}

// "&Unpost" refuses while the ledger has posted the payment's journal or the
// journal of an invoice it paid from a statement, and writes nothing then;
// otherwise the database procedure unposts it.
TEST_P(PaymentList, UnpostRefusesWhileTheLedgerHoldsAPostedJournal) {
    struct Case {
        const char* name;
        int own_journal_posted;   // -1: no journal
        int paid_journal_posted;  // -1: no allocation row with a journal
        const char* refusal;      // "" when unposted
    } cases[] = {
        {"its journal posted", 1, -1,
         "Error : Cannot unpost because computer generated journal in G/L has been posted."},
        {"a paid invoice's journal posted", 0, 1,
         "Error : Cannot unpost because paid invoice computer generated journal in G/L no. AJ0002 has been "
         "posted."},
        {"nothing posted in the ledger", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"GLTRDTL", "GLTRHDR", "RPPMTALLOCATION", "RPTRANSHDR", "RPTRHDRAPPROVAL"})
            sql(std::string("DELETE FROM DBA.") + t);
        invoice_to_pay();
        payment();
        sql("UPDATE DBA.RPTRANSHDR SET Approved = 1, Posted = 1 WHERE Sys = 50");
        // The payment's journal names it as its source; the allocation's names none.
        struct Journal {
            const char* no;
            int posted;
            const char* source;
            int source_sys;
        };
        int sys = 0;
        for (const Journal& j : {Journal{"P0001", c.own_journal_posted, "RP", 50},
                                 Journal{"AJ0002", c.paid_journal_posted, nullptr, 0}}) {
            if (j.posted < 0) continue;
            sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, Posted, "
                "SourceModule, SourceSiteID, SourceSys) VALUES (?, ?, 'GJ', 1, 'A', ?, ?, ?, ?)",
                {++sys, j.no, j.posted, j.source ? rt::Value(j.source) : rt::Value(),
                 j.source ? rt::Value("S1") : rt::Value(), j.source_sys});
            sql("INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit) VALUES (?, 1, 1100, 10, 0), "
                "(?, 2, 1200, 0, 10)",
                {sys, sys});
        }
        if (c.paid_journal_posted >= 0)
            sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                "SchNo_, Amount, FromMovt, GLJournalNo) VALUES ('S1', 0, 0, 901, 'P0001', 'S1', 1, 1, 10, 1, "
                "'AJ0002')");
        headless::Ui ui;
        ASSERT_TRUE(start(ui, [] { debko::TARPayment(); }));
        ui.pick_row("?LIST", 1);
        ASSERT_EQ(ui.control("?Post").text, "&Unpost");
        ui.press("?Post");
        if (*c.refusal) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.refusal);
            EXPECT_EQ(ui.message().title, "Unposting AR Payment");
        }
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(count("RPTRANSHDR", "Posted = 1"), *c.refusal ? 1 : 0);
        // Unposted, the payment's journal goes with it; refused, it stays.
        EXPECT_EQ(count("GLTRHDR", "JournalNo = 'P0001'"), *c.refusal ? 1 : 0);
        ui.press("?EXIT");
    }
}

// The opening-balance list keeps payments only in the opening-balance period.
TEST_P(PaymentList, OutsideTheOpeningPeriodTheOpeningListOnlyShows) {
    payment();
    for (int opening : {0, 1}) {
        SCOPED_TRACE(opening);
        sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = ?", {opening});
        headless::Ui ui;
        ASSERT_TRUE(start(ui, [] { debko::TARPayment2(); }));
        for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"})
            EXPECT_EQ(ui.control(use).disabled, opening == 0) << use;
        ui.press("?EXIT");
    }
}

// The opening-balance list offers Approve only to the approver's login as stored.
TEST_P(PaymentList, TheOpeningListComparesTheApproverExactly) {
    payment();
    for (auto [stored, enabled] : {std::pair{"PAY", true}, std::pair{"pay", false}}) {
        SCOPED_TRACE(stored);
        sql("UPDATE DBA.RPTRHDRAPPROVAL SET ApproverID = ?", {stored});
        headless::Ui ui;
        ASSERT_TRUE(start(ui, [] { debko::TARPayment2(); }));
        ui.pick_row("?LIST", 1);
        EXPECT_EQ(ui.control("?Approve").disabled, !enabled);
        ui.press("?EXIT");
    }
}

// The print buttons, their batch runs and the opening list's prints, with the
// form set in use and the report files of the ids.
class PaymentPrints : public PaymentList {
  protected:
    void SetUp() override {
        PaymentList::SetUp();
        suite::set_reports_folder(suite::default_reports_folder());
        config("RVQ_UserLimited", "1");
        preserve("Glo:ARUseFormSet", "Preserved", "1");
        sql("UPDATE DBA.ARCUSTOMER SET FormSetID = 'FS'");
        payment();
        // The buttons' parameter rows name the highlighted payment.
        for (const char* id : {"1500008", "1500009", "1500010", "1500011", "1500012"})
            for (auto [name, value] : {std::pair{"SiteID", "RPT:SiteID"}, std::pair{"Sys", "RPT:Sys"}})
                sql("INSERT INTO DBA.QZ_PRINTBUTTONPARAMETER (ReportID, ParamName, ParamType, ValueKind, "
                    "ParamValue) "
                    "VALUES (?, ?, 'Text', 'E', ?)",
                    {id, name, value});
    }
    static void preserve(const char* name, const char* section, const char* value) {
        sql("INSERT INTO DBA.QZPreserved (Module, UserID, Preserved, Section, PreservedValue) VALUES ('AR', "
            "?, ?, "
            "?, ?)",
            {kLogin, name, section, value});
    }
    static void report_file(const std::string& id, const std::string& file, int permission = 1) {
        sql("INSERT INTO DBA.QZ_PRINTBUTTONREPORTFILE (ReportID, ReportFile, Caption, Permission) VALUES (?, "
            "?, "
            "?, ?)",
            {id, file, "Caption " + id, permission});
    }
    static void form(int button, const char* file = "ar_document.report") {
        sql("INSERT INTO DBA.QZFORM (FormSetID, EntityID, TrType, PrintNo, ReportFile) VALUES ('FS', 'A', "
            "'PMT', "
            "?, ?)",
            {button, file});
    }
    static std::string param(const rt::DocumentState& d, const char* name) {
        for (const auto& [n, v] : d.parameters)
            if (n == name) return v;
        return "(none)";
    }
};

struct PrintCase {
    const char* use;
    const char* id;
    int button;
    const char* title;
    int permission;
};
constexpr PrintCase kPrintCases[] = {{"?Print", "1500008", 66, "AR Payment", 0},
                                     {"?Print2", "1500009", 67, "AR Payment 2", 2},
                                     {"?Print3", "1500010", 68, "AR Payment 3", 3},
                                     {"?Print4", "1500011", 69, "AR Payment 4", 4},
                                     {"?Print5", "1500012", 70, "AR Payment 5", 5}};

// Each button prints the customer's form of its print number, with the
// permission of its id; without such a form the id's own file, after a word.
TEST_P(PaymentPrints, EachButtonPrintsTheFormSetsFormOrElseItsIdsFile) {
    for (const auto& c : kPrintCases) {
        report_file(c.id, "ar_taxinvoice.report", c.permission);
        form(c.button);
    }
    report_file("1500008R", "ar_taxinvoice.report");
    headless::Ui ui;
    ASSERT_TRUE(start(ui, [] { debko::TARPayment(); }));
    ui.pick_row("?LIST", 1);
    EXPECT_EQ(ui.control("?Print").text, "Caption 1500");
    EXPECT_EQ(ui.control("?Print3").text, "Caption 1500010");
    for (const auto& c : kPrintCases) {
        SCOPED_TRACE(c.use);
        const size_t before = ui.documents().size();
        ui.press(c.use);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_EQ(ui.documents().size(), before + 1);
        const auto& doc = ui.documents().back();
        EXPECT_EQ(doc.title, c.title);
        EXPECT_EQ(doc.report, "ar_document.report");
        EXPECT_EQ(doc.permission, c.permission);
    }
    // The main print counts on the payment, which then offers its reprint.
    EXPECT_EQ(count("RPTRANSHDR", "Printed = 1"), 1);
    ui.pick_row("?LIST", 1);
    EXPECT_EQ(ui.control("?Print").text, "Caption 1500008R");
    ui.press("?EXIT");

    sql("DELETE FROM DBA.QZFORM");
    sql("UPDATE DBA.RPTRANSHDR SET Printed = 0");
    const struct {
        const char* use;
        const char* message;
    } missing[] = {{"?Print",
                    "Specified Printout Form for Customer=C001, Form set=FS,|Entity=A, Type=PMT and "
                    "Button=Payment's Print |not found."},
                   {"?Print2", "Specified Printout Form not found, using default form"}};
    headless::Ui again;
    ASSERT_TRUE(start(again, [] { debko::TARPayment(); }));
    again.pick_row("?LIST", 1);
    for (const auto& m : missing) {
        SCOPED_TRACE(m.use);
        again.press(m.use);
        ASSERT_TRUE(again.has_message());
        EXPECT_EQ(again.message().text, m.message);
        again.answer(rt::Button::Ok);
        ASSERT_FALSE(again.documents().empty());
        EXPECT_EQ(again.documents().back().report, "ar_taxinvoice.report");
    }
    again.press("?EXIT");
}

// A right click on a print button opens the batch print of payments at the
// button's print number from the payment's number and date; a network path
// of the batch id's file reaches it with one more backslash.
TEST_P(PaymentPrints, ARightClickOpensTheBatchPrintOfItsButton) {
    report_file("1510067", "\\\\srv\\forms\\pm.rpt");
    headless::Ui ui;
    ASSERT_TRUE(start(ui, [] { debko::TARPayment(); }));
    ui.pick_row("?LIST", 1);
    sql("UPDATE DBA.RPTRANSHDR SET TrDate = ?", {rt::Value::from_date(today - 2)});
    const std::string date = rt::format_picture(rt::Value::from_date(today - 2), "@d6-");
    for (const auto& c : kPrintCases) {
        SCOPED_TRACE(c.use);
        ui.right_click(c.use);
        EXPECT_EQ(ui.caption(), "AR Batch Print" + std::to_string(c.button - 65) + " Payment");
        EXPECT_EQ(trimmed(ui.control("?FROMNO").value), "P0001");
        EXPECT_EQ(trimmed(ui.control("?FROMDATE").value), date);
        ui.press("?CANCELBUTTON");
    }
    ui.press("?EXIT");
    // Without the form set the run prints the file passed.
    sql("UPDATE DBA.QZPreserved SET PreservedValue = '0' WHERE Preserved = 'Glo:ARUseFormSet'");
    headless::Ui plain;
    ASSERT_TRUE(start(plain, [] { debko::TARPayment(); }));
    plain.pick_row("?LIST", 1);
    std::vector<std::string> log;
    suite::set_report_log([&log](std::string_view t) { log.emplace_back(t); });
    plain.right_click("?Print");
    plain.press("?OKBUTTON");
    suite::set_report_log(nullptr);
    EXPECT_FALSE(plain.has_message()) << plain.message().text;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"\\\\\\srv\\forms\\pm.rpt\""), std::string::npos) << log[0];
    plain.press("?EXIT");
}

// The opening list prints its own template, chosen by the report setting,
// with the number under the template's name for it and the user when the
// settings ask; a printed payment then offers only the reprint.
TEST_P(PaymentPrints, TheOpeningListPrintsByItsReportSettingAndShowsTheUser) {
    form(66);
    sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = 1");
    const struct {
        const char* setting;
        const char* show_user;
        const char* show_name;
        const char* number_param;
        const char* user;
    } cases[] = {{"0", "0", "0", "No_", "(none)"}, {"1", "1", "0", "@No", kLogin}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        sql("DELETE FROM DBA.QZPreserved WHERE Preserved = 'Opening Balance Payment'");
        preserve("Opening Balance Payment", "AR Report Setting", c.setting);
        // The form set's form takes the number under the setting's name for it.
        sql("UPDATE DBA.QZFORM SET ReportFile = ? WHERE PrintNo = 66",
            {std::string(c.setting) == "0" ? "AR_Payment.report" : "AR_FPayment.report"});
        config("RPT_ShowUser", c.show_user);
        config("RPT_ShowUserName", c.show_name);
        sql("UPDATE DBA.RPTRANSHDR SET Printed = 0");
        headless::Ui ui;
        ASSERT_TRUE(start(ui, [] { debko::TARPayment2(); }));
        ui.pick_row("?LIST", 1);
        EXPECT_FALSE(ui.control("?Print").disabled);
        EXPECT_TRUE(ui.control("?Reprint").disabled);
        ui.press("?Print");
        ASSERT_EQ(ui.documents().size(), 1u);
        const auto& doc = ui.documents().back();
        EXPECT_EQ(doc.title, "AR Payment");
        EXPECT_EQ(param(doc, c.number_param), "P0001");
        EXPECT_EQ(param(doc, "User_"), c.user);
        EXPECT_EQ(count("RPTRANSHDR", "Printed = 1"), 1);
        ui.pick_row("?LIST", 1);
        EXPECT_TRUE(ui.control("?Print").disabled);
        EXPECT_FALSE(ui.control("?Reprint").disabled);
        ui.press("?Reprint");
        EXPECT_EQ(ui.documents().size(), 2u);
        EXPECT_EQ(count("RPTRANSHDR", "Printed = 1"), 1);
        ui.press("?EXIT");
    }
    // Without a form the setting's template is what is loaded.
    sql("DELETE FROM DBA.QZFORM");
    headless::Ui ui;
    ASSERT_TRUE(start(ui, [] { debko::TARPayment2(); }));
    ui.pick_row("?LIST", 1);
    ui.press("?Reprint");
    if (ui.has_message()) ui.answer(rt::Button::Ok);  // no form: the default one
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.documents().size(), 1u);
    EXPECT_EQ(ui.documents().back().report, "AR_FPayment.report");
    ui.press("?EXIT");
}

// Print2 to Print5 follow the form set and the payment's void flag, and a closed
// period keeps the print rule of the highlighted payment.
TEST_P(PaymentPrints, TheFurtherPrintsAndThePrintRuleHoldInAnOpenAndAClosedPeriod) {
    struct Case {
        const char* name;
        int ar_status, void_, printed;
        const char* form_set;
        bool without_reprint;
        int print_hidden;  // -1: not looked at
        bool further_usable;
    } cases[] = {
        {"open period", 0, 0, 0, "1", false, 0, true},
        {"open period, void", 0, 1, 0, "1", false, -1, false},
        {"open period, no form set", 0, 0, 0, "0", false, 0, false},
        {"closed period", 1, 0, 0, "1", false, 0, true},
        {"closed period, void", 1, 1, 0, "1", false, -1, false},
        {"closed period, no form set", 1, 0, 0, "0", false, 0, false},
        {"closed period, printed, no Reprint", 1, 0, 1, "1", true, 1, true},
        {"closed period, printed, Reprint", 2, 0, 1, "1", false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("UPDATE DBA.QZPERIOD SET ARStatus = ?", {c.ar_status});
        sql("UPDATE DBA.RPTRANSHDR SET Void_ = ?, Printed = ? WHERE Sys = 50", {c.void_, c.printed});
        sql("UPDATE DBA.QZPreserved SET PreservedValue = ? WHERE Preserved = 'Glo:ARUseFormSet'",
            {c.form_set});
        if (c.without_reprint) withdraw("TARPayment", "Reprint");
        headless::Ui ui;
        ASSERT_TRUE(start(ui, [] { debko::TARPayment(); }));
        ui.pick_row("?LIST", 1);
        if (c.print_hidden >= 0) EXPECT_EQ(ui.control("?Print").hidden, c.print_hidden == 1);
        for (const char* use : {"?Print2", "?Print3", "?Print4", "?Print5"})
            EXPECT_EQ(ui.control(use).disabled, !c.further_usable) << use;
        ui.press("?EXIT");
        if (c.without_reprint) grant("TARPayment", "Reprint");
    }
}

// The opening-balance list sets its print pair in a closed period too.
TEST_P(PaymentPrints, TheOpeningListSetsItsPrintPairInAClosedPeriod) {
    sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = 1, ARStatus = 1");
    for (int printed : {0, 1}) {
        SCOPED_TRACE(printed);
        sql("UPDATE DBA.RPTRANSHDR SET Printed = ?", {printed});
        headless::Ui ui;
        ASSERT_TRUE(start(ui, [] { debko::TARPayment2(); }));
        ui.pick_row("?LIST", 1);
        EXPECT_EQ(ui.control("?Print").disabled, printed == 1);
        EXPECT_EQ(ui.control("?Reprint").disabled, printed == 0);
        ui.press("?EXIT");
    }
}

// The deleted document gets one line of the edit log with who deleted it.
TEST_P(PaymentForm, TheEditLogKeepsADeletedDocumentAsSent) {
    suite::SqlReply q;
    ASSERT_TRUE(q.call_no_result("DBA.QZ_EditDeleteLog",
                                 {rt::Value("RP"), rt::Value::from_int(14), rt::Value("PMT  "),
                                  rt::Value("P0001"), rt::Value("USER1")}));
    EXPECT_EQ(text("SELECT App || '/' || TransCode || '/' || TrType || '/' || TrNo || '/' || LoginID FROM "
                   "DBA.QZEDITDELETELOG"),
              "RP/14/PMT/P0001/USER1");
}

}  // namespace
}  // namespace payment_test

namespace {
using payment_test::PaymentForm;
using payment_test::PaymentList;
using payment_test::PaymentPrints;
DEBKO_INSTANTIATE_ENGINES(PaymentForm);
DEBKO_INSTANTIATE_ENGINES(PaymentPrints);
DEBKO_INSTANTIATE_ENGINES(PaymentList);
}  // namespace
