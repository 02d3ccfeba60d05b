// The outstanding inquiry and the history of one line: which lines are
// listed at each amount picture, the tab's columns and totals (the open
// invoices and the open payments add up to the outstanding total and to the
// listed lines), what moved a schedule row or a whole document and what
// remains of it, the Source button per kind, and the rights that hide.
#include <gtest/gtest.h>

#include <string>

#include "../payment/payment_fixture.h"
#include "debko/customer/custform.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "suite/crystalrpt.h"
#include "suite/globals.h"
#include "suite/tables/report_tables.h"
#include "suite/test_report_support.h"
#include "support/db_fixture.h"

namespace {

using payment_test::Doc;
using payment_test::trimmed;

std::string str(const rt::Decimal& v) {
    return v.trimmed().to_string();
}

// Customer E1 (EUR) in entity A (USD, EUR): INV1 of 100 in two schedule rows
// of 60 and 40, paid 25 on the first by PAY1 and 10 by the unapproved PAY2;
// DN1 of 0.004 without schedule; RET1 of 15 unallocated.
class Outstanding : public payment_test::PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, StartDate, EndDate, ClosingRateID) VALUES (1, "
            "'P1', "
            "'2024-03-01', '2024-03-31', 0)");
        rate(1, "USD", "EUR", 1.1);
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, BlockAR_, BlockSale_) VALUES ('E1', "
            "'Euro', "
            "'EUR', 0, 0)");
        header({.sys = 1, .trno = "INV1", .customer = "E1", .currency = "EUR", .net = "100"});
        schedule("S1", 1, 1, "60");
        schedule("S1", 1, 2, "40");
        header({.sys = 2, .trno = "PAY1", .trans = 14, .customer = "E1", .currency = "EUR", .net = "25"});
        header({.sys = 3,
                .trno = "PAY2",
                .trans = 14,
                .customer = "E1",
                .currency = "EUR",
                .net = "10",
                .approved = 0});
        allocation("PAY1", "S1", 1, 1, "25");
        allocation("PAY2", "S1", 1, 1, "10");
        header({.sys = 4, .trno = "DN1", .trans = 13, .customer = "E1", .currency = "EUR", .net = "0.004"});
        header({.sys = 5, .trno = "RET1", .trans = 4, .customer = "E1", .currency = "EUR", .net = "15"});
    }
    // The history of a line of E1's, as the outstanding window opens it.
    void start_history(headless::Ui& ui, rt::LONG sys, rt::LONG no, const char* trno) {
        start(ui, [sys, no, trno] {
            vAR8.SiteID = "S1";
            vAR8.Sys = sys;
            vAR8.No_ = no;
            vAR8.TrNo = trno;
            vAR8.EntityID = "A";
            ARC7.CustID = "E1";
            ARC7.CustName = "Euro";
            debko::TAR_OutstandingHistory();
        });
    }
    // An amount of the first row, without trailing zeros.
    static std::string one(const std::string& q) {
        auto v = conn().query_value(q);
        return v && !v->is_null() ? str(v->as_decimal()) : "<none>";
    }
};

TEST_P(Outstanding, ListsEachOpenLineOnceAndHidesHalfCentsAtTwoPlaces) {
    struct Case {
        int picture;
        long lines;
    };
    // INV1/1 25, INV1/2 40, RET1 -15, DN1 only at four places; PAY1 has nothing open.
    for (const Case& c : {Case{2, 3}, Case{4, 4}}) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(count("vAR_OutstandingBySchedule vAR8", debko::outstanding_filter("E1", "A", 1, c.picture)),
                  c.lines);
    }
    EXPECT_EQ(one("SELECT Discrepancy1_ FROM DBA.vAR_OutstandingBySchedule WHERE TrNo = 'INV1' AND No_ = 1"),
              "27.5");
    EXPECT_EQ(
        one("SELECT UnapprovedPymtAlc_ FROM DBA.vAR_OutstandingBySchedule WHERE TrNo = 'INV1' AND No_ = 1"),
        "10");
    EXPECT_EQ(text("SELECT PaymentNo FROM DBA.vAR_OutstandingBySchedule WHERE TrNo = 'INV1' AND No_ = 1"),
              "PAY2");
    EXPECT_EQ(count("vAR_OutstandingBySchedule vAR8", debko::outstanding_filter("O'K", "O'K", 1, 2)), 0);
}

TEST_P(Outstanding, TheTotalsAddUpToTheListedLines) {
    headless::Ui ui;
    Glo::CurrentPeriod() = 1;
    Glo::ARPicturePrice() = 4;
    start(ui, [] {
        ARC7.CustID = "E1";
        debko::TAR_OutStanding();
    });
    ASSERT_EQ(ui.caption(), "Outstanding Invoices & Payments");
    EXPECT_EQ(ui.control("?TAB1").text, "EUR");
    EXPECT_EQ(ui.control("?TAB2").text, "USD");
    // Invoices 65.004 open, payments -15: 50.004, the sum of the four lines.
    EXPECT_EQ(trimmed(ui.control("?INVOICE_").value), "65.0040");
    EXPECT_EQ(trimmed(ui.control("?PAYMENT_").value), "-15.0000");
    EXPECT_EQ(trimmed(ui.control("?TOTAL_").value), "50.0040");
    EXPECT_EQ(ui.rows("?LIST").size(), 4u);
    ui.tab("?SHEET1", 2);
    EXPECT_EQ(trimmed(ui.control("?TOTAL_").value), "55.0044");
    const auto& cols = ui.control("?LIST").columns;
    ASSERT_GE(cols.size(), 11u);
    EXPECT_EQ(cols[5].width, 0);
    EXPECT_EQ(cols[6].width, 80);
    EXPECT_EQ(cols[9].width, 80);
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
}

TEST_P(Outstanding, AHistoryEndsOnWhatIsOpenOfItsLine) {
    struct Case {
        const char* site;
        int sys, no;
        const char* ending;
        long rows;
    };
    // Schedule row 1: 60 less 25 and 10; row 2: 40; the return: -15; the payment: 25 - 25.
    for (const Case& c : {Case{"S1", 1, 1, "25", 3}, Case{"S1", 1, 2, "40", 1}, Case{"S1", 5, 0, "-15", 1},
                          Case{"S1", 2, 0, "0", 2}}) {
        SCOPED_TRACE(std::to_string(c.sys) + "/" + std::to_string(c.no));
        EXPECT_EQ(count("vRPOutstandingHistory vRPOH", debko::history_filter(c.site, c.sys, c.no)), c.rows);
        const std::string where =
            c.no != 0 ? "SchSiteID = ? AND SchSys = ? AND SchNo_ = ?" : "SiteID = ? AND Sys = ? AND No_ = ?";
        auto v = conn().query_value(
            "SELECT SUM(Debit) - SUM(Credit) FROM DBA.vRPOutstandingHistory WHERE " + where,
            {c.site, c.sys, c.no});
        ASSERT_TRUE(v);
        EXPECT_EQ(str(v->as_decimal()), c.ending);
    }
}

TEST_P(Outstanding, TheHistoryWindowOpensTheRowsDocumentReadOnlyAndHidesSourceWithoutTheRight) {
    vAR8.SiteID = "S1";
    vAR8.Sys = 5;
    vAR8.No_ = 0;
    vAR8.TrNo = "RET1";
    vAR8.EntityID = "A";
    {
        headless::Ui ui;
        start_history(ui, 5, 0, "RET1");
        ASSERT_EQ(ui.caption(), "AR Outstanding History");
        EXPECT_EQ(trimmed(ui.control("?ENDING").value), "-15.00");
        EXPECT_EQ(trimmed(ui.control("?LOC:CUSTIDNAME").value), "E1 (Euro)");
        EXPECT_EQ(trimmed(ui.control("?CURRENCY").value), "EUR");
        EXPECT_FALSE(ui.control("?SOURCE").disabled);
        ui.press("?SOURCE");
        // The return's own form, read-only: nothing can be saved.
        EXPECT_EQ(ui.caption(), "Record Will Be Changed");
        EXPECT_TRUE(ui.control("?OK").disabled);
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::No);
        EXPECT_EQ(ui.caption(), "AR Outstanding History");
        ui.press("?EXIT");
    }
    withdraw("TAR_OutstandingHistory", "Source");
    headless::Ui ui;
    start(ui, [] {
        vAR8.SiteID = "S1";
        vAR8.Sys = 99;
        vAR8.No_ = 0;
        debko::TAR_OutstandingHistory();
    });
    EXPECT_TRUE(ui.control("?SOURCE").hidden);
    ui.press("?EXIT");
}

// An invoice's Source is the invoice form as a viewer: nothing in it writes.
TEST_P(Outstanding, TheSourceOfAnInvoiceRowIsTheInvoiceFormThatWritesNothing) {
    auto header_row = [] {
        return text(
            "SELECT TrNo || '|' || CAST(Approved AS VARCHAR(3)) || '|' || CAST(Void_ AS VARCHAR(3)) || '|' "
            "|| "
            "COALESCE(Changed_by, '') FROM DBA.RPTRANSHDR WHERE SiteID = 'S1' AND Sys = 1");
    };
    const std::string before = header_row();
    headless::Ui ui;
    start_history(ui, 1, 1, "INV1");
    ASSERT_EQ(ui.caption(), "AR Outstanding History");
    ui.press("?SOURCE");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ASSERT_EQ(ui.caption(), "Invoice - Record Will Be Changed");
    for (const char* use : {"?OK", "?PAYMENTSCHEDULE", "?INVDISC", "?INSERT", "?DELETE"})
        EXPECT_FALSE(ui.control(use).usable) << use;
    ui.tab("?SHEET1", 2);
    for (const char* use : {"?VOIDTAXNO", "?REMOVETAXNO", "?DELTAXADJ", "?RPT:TAXINVOICEDATE"})
        EXPECT_FALSE(ui.control(use).usable) << use;
    ui.press("?Cancel");
    while (ui.has_message()) ui.answer(rt::Button::No);
    EXPECT_EQ(ui.caption(), "AR Outstanding History");
    ui.press("?EXIT");
    EXPECT_EQ(header_row(), before);
}

TEST_P(Outstanding, WithoutPrintTheButtonIsHiddenAndWithoutAccessNoWindowOpens) {
    withdraw("TAR_OutStanding", "Print");
    {
        headless::Ui ui;
        start(ui, [] {
            ARC7.CustID = "E1";
            debko::TAR_OutStanding();
        });
        EXPECT_TRUE(ui.control("?PRINT").hidden);
        ui.press("?EXIT");
    }
    using Procedure = void (*)();
    for (auto [rights, procedure] :
         {std::pair<const char*, Procedure>{"TAR_OutstandingHistory", debko::TAR_OutstandingHistory},
          std::pair<const char*, Procedure>{"WithPay", debko::WithPay}}) {
        SCOPED_TRACE(rights);
        withdraw(rights, "Access");
        headless::Ui ui;
        start(ui, procedure);
        ASSERT_TRUE(ui.has_message());
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
    }
}

// "Print" prints the rows the window lists, for the customer, entity and
// period it shows, wherever the window was opened from.
TEST_P(Outstanding, PrintsTheListedRowsOfTheCustomerItWasOpenedFor) {
    suite::fill_report_demo(conn());
    reporttest::TempDir documents;
    suite::set_reports_folder(reporttest::shipped_reports());
    suite::set_documents_folder(documents.path());
    config("RVQ_Customer_UserLimited", "0");
    Glo::CurrentPeriod() = 1;
    Glo::FromCustGroup() = 0;
    Glo::ToCustGroup() = 9999;
    // The customer list shows customers of a group in the login's range.
    sql("INSERT INTO DBA.ARCUSTOMERGROUPA (GroupA_ID, Description) VALUES (1, 'Retail')");
    sql("UPDATE DBA.ARCUSTOMER SET GroupA_ID = 1 WHERE CustID = 'E1'");
    struct Case {
        const char* from;
        void (*procedure)();
    };
    for (const Case& c :
         {Case{"Customer Inquiries", debko::SelectCustomerTSales}, Case{"customers", debko::TARCustomer}}) {
        SCOPED_TRACE(c.from);
        headless::Ui ui;
        start(ui, c.procedure);
        ui.pick_row("?LIST", 1);
        ui.press("?Outstanding");
        ASSERT_EQ(ui.caption(), "Outstanding Invoices & Payments");
        const size_t before = ui.documents().size();
        ui.press("?PRINT");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_EQ(ui.documents().size(), before + 1);
        std::string text = reporttest::pdf_text(ui.documents().back().path);
        EXPECT_EQ(text.find("No data"), std::string::npos) << text;
        EXPECT_NE(text.find("Customer Euro (E1), entity"), std::string::npos) << text;
        // The three lines the window lists, and their sum.
        for (const char* amount : {"25.00", "40.00", "-15.00", "50.00"})
            EXPECT_NE(text.find(amount), std::string::npos) << amount << "\n" << text;
        EXPECT_EQ(text.find("DN1"), std::string::npos) << "a half cent at two places is not listed\n" << text;
        ui.press("?EXIT");
        ui.press("?EXIT");
    }
    suite::set_documents_folder(std::filesystem::temp_directory_path() / "debko-documents");
}

DEBKO_INSTANTIATE_ENGINES(Outstanding);

}  // namespace
