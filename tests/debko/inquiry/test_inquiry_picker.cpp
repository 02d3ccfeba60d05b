// The customer picker of the inquiries and the statement's smaller rules: who
// is listed for each RVQ_Customer_UserLimited reply, which inquiries a
// blocked customer keeps, the payments a statement row was paid with, the
// buttons a row kind allows, and what a reload and a missing period change.
#include <gtest/gtest.h>

#include <string>

#include "../payment/payment_fixture.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using payment_test::Doc;
using payment_test::trimmed;

class InquiryPicker : public payment_test::PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        for (auto [id, group, ar, sale] : {std::tuple{"K1", "G1", 0, 0}, std::tuple{"K2", "G2", 0, 1},
                                           std::tuple{"K3", "G1", 1, 0}})
            sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, GL_GroupID, BlockAR_, BlockSale_) VALUES "
                "(?, ?, 'USD', ?, ?, ?)",
                {id, std::string("Name ") + id, group, ar, sale});
        sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'One'), ('G2', 'Two')");
        // Only G1 has accounts in an entity of the login.
        sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID) VALUES ('G1', 'A'), ('G2', 'Z')");
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, StartDate, EndDate, ClosingRateID) VALUES (4, 'P4', "
            "'2024-04-01', '2024-04-30', 9)");
    }
};

TEST_P(InquiryPicker, ListsTheCustomersOpenForArByTheSetting) {
    struct Case {
        const char* setting;
        std::vector<std::string> ids;
    };
    for (const Case& c : {Case{"0", {"K1", "K2"}}, Case{"1", {"K1"}}, Case{"2", {}}, Case{"1' OR '1' = '1", {}}}) {
        SCOPED_TRACE(c.setting);
        config("RVQ_Customer_UserLimited", c.setting);
        headless::Ui ui;
        start(ui, debko::SelectCustomerTSales);
        ASSERT_EQ(ui.caption(), "Select Customer");
        EXPECT_EQ(payment_test::column(ui, "?LIST", 0), c.ids);
        ui.press("?EXIT");
    }
}

TEST_P(InquiryPicker, ACustomerBlockedForSalesKeepsItsArInquiriesAndPicks) {
    config("RVQ_Customer_UserLimited", "0");
    headless::Ui ui;
    rt::BYTE response = 0;
    start(ui, [&response] {
        suite::GLOBALREQUEST() = suite::SelectRecord;
        debko::SelectCustomerTSales();
        response = suite::GLOBALRESPONSE();
    });
    ui.pick_row("?LIST", 2);
    for (const char* b : {"?SalesHistory", "?OutstandingOrder"}) EXPECT_TRUE(ui.control(b).disabled) << b;
    for (const char* b : {"?CustStatement", "?Advance", "?Outstanding"}) EXPECT_FALSE(ui.control(b).disabled) << b;
    ui.press("?CustStatement");
    EXPECT_EQ(ui.caption(), "Customer statement");
    EXPECT_EQ(ui.control("?ARC7:CustID").value, "K2");
    ui.press("?EXIT");
    ui.press("?SELECT");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response, suite::RequestCompleted);
}

TEST_P(InquiryPicker, TheStatementRowButtonsFollowTheRowsKindAndAReloadRecomputesTheFigures) {
    Glo::CurrentPeriod() = 4;
    struct Case {
        const char* trno;
        int kind;
        bool paid_with, to_pay;
    };
    int sys = 1;
    for (const Case& c : {Case{"D03", 3, true, false}, Case{"D13", 13, true, false}, Case{"D04", 4, false, true},
                          Case{"D14", 14, false, true}, Case{"D34", 34, false, true}}) {
        SCOPED_TRACE(c.trno);
        sql("DELETE FROM DBA.RPTRANSHDR");
        header({.sys = sys++, .trno = c.trno, .trans = c.kind, .customer = "K1", .net = "10"});
        sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 4");
        headless::Ui ui;
        start(ui, [] {
            ARC7.CustID = "K1";
            debko::TCustStatement();
        });
        EXPECT_EQ(ui.control("?PaidWith").disabled, !c.paid_with);
        EXPECT_EQ(ui.control("?InvoicesToPay").disabled, !c.to_pay);
        // A document written meanwhile: the reload shows it in the figures too.
        header({.sys = sys++, .trno = "LATE", .trans = 3, .customer = "K1", .net = "5"});
        sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 4 WHERE TrNo = 'LATE'");
        ui.post_from_outside(1023);
        EXPECT_EQ(trimmed(ui.control("?TotalDB").value), c.kind == 3 || c.kind == 13 ? "15.00" : "5.00");
        ui.press("?EXIT");
    }
    // No rows: neither.
    sql("DELETE FROM DBA.RPTRANSHDR");
    headless::Ui ui;
    start(ui, [] {
        ARC7.CustID = "K1";
        debko::TCustStatement();
    });
    EXPECT_TRUE(ui.control("?PaidWith").disabled);
    EXPECT_TRUE(ui.control("?InvoicesToPay").disabled);
    ui.press("?EXIT");
}

TEST_P(InquiryPicker, AMissingPeriodBeforeHasNoClosingRate) {
    // K1 is billed in EUR, the second home currency, by a USD document worth
    // 9 EUR at its rate and 8 at the closing rate of period 4.
    sql("UPDATE DBA.ARCUSTOMER SET CurrencyID = 'EUR' WHERE CustID = 'K1'");
    sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, StartDate, EndDate, ClosingRateID) VALUES (2, 'P2', "
        "'2024-02-01', '2024-02-29', 5)");
    rate(1, "USD", "EUR", 1 / 0.9);
    rate(9, "USD", "EUR", 1.25);
    header({.sys = 1, .trno = "I1", .customer = "K1", .currency = "USD", .net = "10"});
    sql("UPDATE DBA.RPTRANSHDR SET PeriodID = 4");
    // Opened on the missing period 3 (period 2 before it has a closing rate),
    // then period 4, whose period before is the missing 3: no exchange part.
    Glo::CurrentPeriod() = 3;
    headless::Ui ui;
    start(ui, [] {
        ARC7.CustID = "K1";
        debko::TCustStatement();
    });
    ui.choose("?Loc:PeriodID", "P4");
    EXPECT_EQ(trimmed(ui.control("?TotalDB").value), "9.00");
    EXPECT_EQ(trimmed(ui.control("?UNREALIZED_CR").value), "0.00");
    // The same movement on the home-currency tab of EUR shows the loss.
    ui.tab("?Sheet", 3);
    EXPECT_EQ(trimmed(ui.control("?UNREALIZED_CR").value), "1.00");
    ui.press("?EXIT");
}

TEST_P(InquiryPicker, ThePaidWithListShowsThePaymentsOfTheRowsDocument) {
    header({.sys = 1, .trno = "I1", .customer = "K1", .net = "100"});
    schedule("S1", 1, 1, "100");
    header({.sys = 2, .trno = "P1", .trans = 14, .customer = "K1", .net = "30"});
    header({.sys = 3, .trno = "P2", .trans = 14, .customer = "K1", .net = "20", .void_ = 1});
    allocation("P1", "S1", 1, 1, "30");
    allocation("P2", "S1", 1, 1, "20");
    headless::Ui ui;
    start(ui, [] {
        vAR5.trno = "I1";
        VARMOV.fetch("No_");
        debko::WithPay();
    });
    ASSERT_EQ(ui.caption(), "Browse Paid With  Records...");
    EXPECT_EQ(ui.control("?vAR5:trno").value, "I1");
    EXPECT_EQ(payment_test::column(ui, "?LIST", 0), std::vector<std::string>{"P1"});
    ui.press("?EXIT");
    withdraw("WithPay", "Print");
    headless::Ui again;
    start(again, debko::WithPay);
    EXPECT_TRUE(again.control("?Print").hidden);
    again.press("?EXIT");
}

DEBKO_INSTANTIATE_ENGINES(InquiryPicker);

}  // namespace
