// A customer's whole year in a month, through the windows, on each engine: a
// new customer added from the customer list with its payment term given on
// its tab; an invoice of three lines with a discount and tax, approved and
// posted; two payments that settle it, allocated; a credit adjustment
// allocated against a second invoice; a sales return. After every step the
// books hold together, and at the end the statement's closing balance is the
// customer's open items and the receivable account's balance in the ledger,
// to the cent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "debko/adjustments/adjustments.h"
#include "debko/customer/custform.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "runtime/decimal.h"
#include "runtime/picture.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/books_check.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

constexpr long kReceivable = 100;

class BooksStory : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // What the customer form offers.
        sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('DOMESTIC', 'Domestic trade')");
        sql("INSERT INTO DBA.ARCUSTOMERGROUPA (GroupA_ID, Description) VALUES (5, 'Retail')");
        sql("INSERT INTO DBA.ARCOLLECTOR (CollectorID, Name_) VALUES ('COL01', 'Anna Berg')");
        sql("INSERT INTO DBA.ARAREAE (AreaID, Description) VALUES ('E-PORT', 'Port City')");
        // The ledger: the group's accounts in the entity, a system journal type and a batch.
        for (auto [id, code, name] :
             {std::tuple{kReceivable, "1100", "Receivables"}, std::tuple{400L, "4000", "Sales"},
              std::tuple{410L, "4100", "Sales Returns"}, std::tuple{200L, "2200", "Tax Payable"},
              std::tuple{300L, "1000", "Bank"}, std::tuple{900L, "9000", "System Errors"},
              std::tuple{950L, "9500", "Rounding"}})
            sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, Blocked, SystemAcc_) VALUES (?, ?, "
                "'TRADING', ?, 0, 0)",
                {id, code, name});
        // The account a credit adjustment is booked against, in the login's list.
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, FixedCcy, "
            "CurrencyID) VALUES (500, 'AL-5000', 'TRADING', 'Allowances', 'R', 0, 0, 0, 'USD')");
        sql("INSERT INTO DBA.INRP_CONTRAACCLIST (ListID, COAID, Description, Code, Module_) VALUES ('ALLOW', "
            "500, 'Allowances', 'AL-5000', 'AR')");
        sql("INSERT INTO DBA.INRP_CONTRAACCLISTUSERS (ListID, LoginID) VALUES ('ALLOW', 'ANN')");
        // The inventory side's return type, whose returns of goods become sales returns.
        sql("INSERT INTO DBA.QZSITE (SiteID, Description) VALUES ('HQ', 'Head Office')");
        sql("INSERT INTO DBA.QZTRTYPE (TrType, SiteID, Description, Numbering, TransCode, EntityID, "
            "UseProject, "
            "UsePriceList, XRType, TaxCalc) VALUES ('RET', 'HQ', 'Goods Return', '2', 4, 'TRADING', 0, 0, "
            "'COM', 'E')");
        sql("INSERT INTO DBA.QZTRTYPEUSERS (TrType, LoginID) VALUES ('RET', 'ANN')");
        sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, Sales_Acc, SalesReturn_Acc, VAT, "
            "AP_PMTSUSPACC) VALUES ('DOMESTIC', 'TRADING', 100, 400, 410, 200, 300)");
        sql("UPDATE DBA.QZENTITY SET SysErrorAccount = 900, RoundingAccount = 950, Ccy1 = 'USD', Ccy2 = "
            "'EUR' "
            "WHERE EntityID = 'TRADING'");
        sql("UPDATE DBA.QZPERIOD SET ClosingRateID = 6 WHERE PeriodID = 23");
        sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, Description, System_, SystemType, UFX_) VALUES "
            "('ARJ', 'AR Journals', 1, 'AR', 0)");
        sql("INSERT INTO DBA.GLBATCH (BatchID, Description) VALUES ('B1', 'March Sales')");
        sql("INSERT INTO DBA.GLBATCHUSERS (BatchID, LoginID) VALUES ('B1', 'ANN')");
        // Tax of 10 on the service item, sold at 50 an hour.
        sql("INSERT INTO DBA.QZTAXTYPE (TaxType, Description, RoundStep) VALUES ('VAT', 'VAT', 0.01)");
        sql("INSERT INTO DBA.INTAXGROUP (ID, Description) VALUES ('VAT10', 'VAT')");
        sql("INSERT INTO DBA.INTAXDETAIL (TaxGroupID, TypeID, Rate) VALUES ('VAT10', 'VAT', 10)");
        sql("UPDATE DBA.INITEM SET SalesUnit = Inventory_Unit, SalesPrice = 50, SalesCurrencyID = 'USD'");
        // Invoices wait for ANN's approval; each kind is numbered.
        sql("UPDATE DBA.RPTRTYPE SET AppSetID = 'SET' WHERE TrType = 'SI'");
        sql("INSERT INTO DBA.QZAPPROVALSET (AppSetID, Description) VALUES ('SET', 'Invoices')");
        sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
            "Group_) "
            "VALUES (1, 'SET', 0, 0, 0, 0, 0)");
        sql("INSERT INTO DBA.QZAPPROVALSETUSER (DetailPK, ApproverNo, LoginID, GroupNo) VALUES (1, 1, 'ANN', "
            "1)");
        sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('SI', '', 7)");
        for (auto [type, code, name, calc] :
             {std::tuple{"PMT", 14, "Payment", "E"}, std::tuple{"CN", 34, "Credit Note", "N"},
              std::tuple{"SR", 4, "Sales Return", "E"}}) {
            sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, "
                "AppSetID, System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) VALUES "
                "(?, "
                "'HQ', ?, '2', ?, 'C', 1, 'SET', 0, 'COM', 'TAX', 0, 4, ?, 0, 'TRADING')",
                {type, name, code, calc});
            sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'ANN')", {type});
            sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES (?, '', 1)", {type});
        }
    }

    // Every finding of the books check fails the step it follows.
    void books(const char* after) {
        auto findings = dbtest::check_books(conn());
        EXPECT_TRUE(findings.empty()) << "after " << after << ":\n" << dbtest::describe(findings);
    }
    static void answer_all(headless::Ui& ui) {
        for (int n = 0; n < 10 && ui.has_message(); ++n) ui.answer(rt::Button::Ok);
    }
    static std::string plain(const std::string& v) {
        auto d = rt::Decimal::parse(v);
        return d ? d->trimmed().to_string() : "<" + v + ">";
    }
    static std::string shown(const headless::Ui& ui, std::string_view use) {
        std::string v = ui.control(use).value;
        v.erase(0, v.find_first_not_of(' '));
        v.erase(v.find_last_not_of(' ') + 1);
        return v;
    }
    static long sys_of(const std::string& trno) {
        return count("SELECT Sys FROM DBA.RPTRANSHDR WHERE TrNo = ?", {trno});
    }

    // The customer list's Insert, then its term through the form's tab.
    void add_customer() {
        headless::Ui ui;
        start(ui, [] { debko::TARCustomer(); });
        ui.press("?INSERT");
        ASSERT_EQ(ui.window_count(), 2) << ui.last_error();
        ui.type("?ARC7:CUSTID", "C900");
        ui.type("?ARC7:CUSTNAME", "Elm Street Stores");
        ui.tab("?CURRENTTAB", 2);
        ui.choose("?ARG:DESCRIPTION", "Domestic trade");
        ui.choose("?GROUPASTR", "Retail");
        ui.type("?ARC7:AREAID", "E-PORT");
        ui.tab("?CURRENTTAB", 5);
        ui.type("?ARC7:SALESREPID", "SR01");
        ui.type("?ARC7:COLLECTORID", "COL01");
        ui.press("?OK");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_EQ(ui.window_count(), 1) << ui.caption() << " at " << ui.focused();
        ui.press("?CHANGE");
        ASSERT_EQ(ui.window_count(), 2) << ui.last_error();
        ui.tab("?CURRENTTAB", 9);
        ui.press("?INSERT:3");
        ASSERT_EQ(ui.caption(), "Record Will Be Added");
        ui.choose("?ARC17:TOP_ID", "30 days");
        ui.press("?OK");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ui.press("?OK");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ui.close();
    }

    // One line through the invoice form's line form; a discount amount when given.
    static void add_line(headless::Ui& ui, const char* qty, const char* discount = "") {
        ASSERT_FALSE(ui.control("?INSERT").disabled);
        ui.press("?INSERT");
        ASSERT_TRUE(ui.type("?RPT4:ItemID", "SRV-INSTALL"));
        answer_all(ui);
        ASSERT_TRUE(ui.type("?RPT4:QT", qty));
        if (*discount) ASSERT_TRUE(ui.type("?RPT4:DiscAmt", discount));
        answer_all(ui);
        ASSERT_TRUE(ui.press("?OK"));
        answer_all(ui);
        ASSERT_EQ(ui.caption(), "Invoice - Record Will Be Added")
            << "the line form stays at " << ui.focused();
    }

    // A new invoice of the customer (C900) with its lines and a schedule of its whole amount; returns its
    // number.
    std::string new_invoice(const std::vector<std::pair<const char*, const char*>>& lines,
                            const char* customer = "C900") {
        context_->DefaultJournalType = "SI";
        headless::Ui ui;
        open(ui, suite::InsertRecord);
        ui.type("?RPT:CUSTID", customer);
        answer_all(ui);
        for (auto [qty, discount] : lines) add_line(ui, qty, discount);
        const std::string net = shown(ui, "?RPT:NETAMT");
        ui.press("?PAYMENTSCHEDULE");
        EXPECT_EQ(ui.caption(), "Payment Schedule");
        ui.press("?INSERT");
        ui.type("?RPP:Amount", net);
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        ui.press("?EXIT");
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_TRUE(ui.finished()) << ui.caption() << " at " << ui.focused();
        return text("SELECT MAX(TrNo) FROM DBA.RPTRANSHDR WHERE TransCode = 3");
    }

    // The invoice list's Approve on its highlighted row.
    void approve_invoice(const std::string& trno) {
        headless::Ui ui;
        start(ui, [] { debko::TARInvoice(); });
        pick(ui, trno);
        ui.press("?APPROVE");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        answer_all(ui);
        ui.press("?EXIT");
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR WHERE TrNo = ?", {trno}), 1);
    }

    // A list's Post on the document: the batch window, batch B1, OK.
    void post(const std::string& trno, debko::PostList list) {
        const long sys = sys_of(trno);
        headless::Ui ui;
        start(ui, [sys, list] {
            RPTRANSHDR.open();
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            RPTRANSHDR.fetch("PK");
            debko::post_from_list(list);
        });
        answer_all(ui);
        ASSERT_EQ(ui.caption(), "Determine G/L Batch ID");
        ASSERT_TRUE(ui.choose("?LOC:BatchID", "March Sales"));
        ASSERT_TRUE(ui.press("?OK"));
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        answer_all(ui);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(count("SELECT Posted FROM DBA.RPTRANSHDR WHERE TrNo = ?", {trno}), 1);
    }

    // A new payment of the customer (C900) for `amount`, allocated through its "Invoice to pay"
    // entry area to the invoice's open row, then approved from the payment list.
    std::string new_payment(const char* amount, const char* customer = "C900") {
        context_->DefaultJournalType = "PMT";
        {
            headless::Ui ui;
            start(ui, [] {
                suite::GLOBALREQUEST() = suite::InsertRecord;
                debko::fARPayment(0);
            });
            answer_all(ui);
            ui.type("?RPT:CustID", customer);
            answer_all(ui);
            ui.type("?RPT:Taxable", amount);
            answer_all(ui);
            ui.press("?InvoiceToPay");
            answer_all(ui);
            ui.press("?LookupSchedule");
            ui.double_click("?LIST", 1);
            EXPECT_EQ(plain(shown(ui, "?LOC:TAmount3")), plain(amount));
            ui.press("?Save");
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            ui.press("?EXIT");
            answer_all(ui);
            ui.press("?OK");
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            answer_all(ui);
            EXPECT_TRUE(ui.finished()) << ui.caption() << " at " << ui.focused();
        }
        const std::string trno = text("SELECT MAX(TrNo) FROM DBA.RPTRANSHDR WHERE TransCode = 14");
        headless::Ui ui;
        start(ui, [] { debko::TARPayment(); });
        pick(ui, trno);
        ui.press("?Approve");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        answer_all(ui);
        ui.press("?EXIT");
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR WHERE TrNo = ?", {trno}), 1);
        return trno;
    }
    // The row (from 1) of the active window's list that shows the number; 0 when none does.
    static long row_of(const headless::Ui& ui, const std::string& trno) {
        auto rows = ui.rows("?LIST");
        for (size_t i = 0; i < rows.size(); ++i)
            for (const auto& cell : rows[i])
                if (cell == trno) return static_cast<long>(i) + 1;
        return 0;
    }
    // Highlights the list's row that shows the number.
    static void pick(headless::Ui& ui, const std::string& trno) {
        const long at = row_of(ui, trno);
        ASSERT_GT(at, 0) << trno << " not listed";
        ui.pick_row("?LIST", at);
    }
    // A list's Approve on the document's row.
    void approve_in(std::function<void()> list, const std::string& trno) {
        headless::Ui ui;
        start(ui, std::move(list));
        pick(ui, trno);
        ui.press("?APPROVE");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        answer_all(ui);
        ui.press("?EXIT");
        EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR WHERE TrNo = ?", {trno}), 1) << trno;
    }

    // A credit adjustment of C900 for `amount` against the allowances account,
    // allocated through its "Invoice to Pay" list to the invoice's open row.
    std::string new_credit(const char* amount, const std::string& invoice) {
        context_->DefaultJournalType = "CN";
        headless::Ui ui;
        start(ui, [] {
            suite::GLOBALREQUEST() = suite::InsertRecord;
            debko::fCreditNote(0);
        });
        answer_all(ui);
        ui.type("?RPT:TRDATE", rt::format_picture(day(2024, 3, 15), "@d6-"));
        answer_all(ui);
        ui.type("?RPT:CUSTID", "C900");
        answer_all(ui);
        ui.type("?LOC:Code", "AL-5000");
        answer_all(ui);
        ui.type("?RPT:TAXABLE", amount);
        answer_all(ui);
        ui.press("?INVOICETOPAY");
        EXPECT_EQ(ui.caption(), "Invoice to Pay");
        ui.press("?INSERT");
        const long at = row_of(ui, invoice);
        EXPECT_GT(at, 0) << invoice << " not offered";
        if (at) ui.double_click("?LIST", at);
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(ui.caption(), "Invoice to Pay");
        ui.press("?EXIT");
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        answer_all(ui);
        EXPECT_TRUE(ui.finished()) << ui.caption() << " at " << ui.focused();
        const std::string trno = text("SELECT MAX(TrNo) FROM DBA.RPTRANSHDR WHERE TransCode = 34");
        approve_in([] { debko::TARCreditNote(); }, trno);
        return trno;
    }

    // The goods C900 sends back (the inventory side's record), made a sales
    // return by the return invoicing windows.
    std::string new_return() {
        sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode, EntityID, CustID, OrderNo, "
            "InvoiceNo, TrType, TrManualRef, CustTaxTo, CurrencyID, TOP_ID, SalesRepID, TaxCalc, ProjectID, "
            "Approved, Void_) VALUES ('HQ', 1, 'RET-1', ?, 4, 'TRADING', 'C900', '', '', 'RET', 'back', "
            "'C900', "
            "'USD', 'NET30', 'SR01', 'E', '', 1, 0)",
            {day(2024, 3, 15)});
        sql("INSERT INTO DBA.INTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, Qty, UnitPrice, "
            "DiscAmt, OrderNo) VALUES ('HQ', 1, 1, 4, 'SRV-INSTALL', 1, 'HR', 1, 50, 0, '')");
        headless::Ui ui;
        start(ui, [] { debko::Pre_InvoicetoProcess_Ret(); });
        EXPECT_EQ(ui.caption(), "Sales Return Invoicing Process");
        ui.choose("?FRTYPE", "RET");
        ui.choose("?TOTYPE", "RET");
        ui.type("?LOC:CUSTID", "C900");
        ui.choose("?LOC:TAXCALC", "Exclude");
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        ui.press("?SelectAll");
        ui.press("?CreateInvoice");
        EXPECT_EQ(ui.caption(), "Create Sales Return Invoice");
        ui.choose("?LOC:RPTRTYPESTR", "Sales Return");
        ui.press("?OK");
        EXPECT_EQ(ui.message().text, "1 sales return invoice(s) created successfully");
        answer_all(ui);
        EXPECT_TRUE(ui.finished()) << ui.caption();
        const std::string trno = text("SELECT MAX(TrNo) FROM DBA.RPTRANSHDR WHERE TransCode = 4");
        // Saved once from its form, the return has its approvers.
        headless::Ui list;
        start(list, [] { debko::TSalesInvoiceReturn(); });
        pick(list, trno);
        list.press("?CHANGE");
        answer_all(list);
        EXPECT_EQ(list.window_count(), 2) << list.last_error();
        // The run gives the return its rate period; the tax date and rate are the clerk's.
        list.tab("?SHEET1", 2);
        list.type("?RPT:TAXINVOICEDATE", rt::format_picture(day(2024, 3, 15), "@d6-"));
        answer_all(list);
        list.type("?RPT:XRPERIODTAX", "107");
        answer_all(list);
        list.press("?OK");
        EXPECT_FALSE(list.has_message()) << list.message().text;
        answer_all(list);
        EXPECT_EQ(list.window_count(), 1) << list.caption() << " at " << list.focused();
        list.press("?EXIT");
        approve_in([] { debko::TSalesInvoiceReturn(); }, trno);
        return trno;
    }

    // The receivable account's balance in the ledger, debit less credit.
    static std::string ledger_receivable() {
        return plain(
            text("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM DBA.GLTRDTL WHERE "
                 "COAID = ?",
                 {kReceivable}));
    }
    // What the customer owes by its open items: open schedule rows less unallocated credits.
    static std::string open_items() {
        return plain(text(
            "SELECT (SELECT COALESCE(SUM(Discrepancy), 0) FROM DBA.vInvoiceToPay WHERE CustID = 'C900') + "
            "(SELECT COALESCE(SUM(Discrepancy_), 0) FROM DBA.vARMov WHERE custid = 'C900' AND transcode IN "
            "(4, "
            "14, 34))"));
    }
    // The statement's closing balance of the current period, as its window shows it on
    // the tab (1 the customer's currency, 2 the home one).
    void statement(std::string* ending, const char* customer = "C900", int tab = 1) {
        headless::Ui ui;
        start(ui, [customer] {
            ARCUSTOMER.open();
            ARC7.CustID = customer;
            ARCUSTOMER.fetch("KEY1");
            debko::TCustStatement();
        });
        answer_all(ui);
        ASSERT_EQ(ui.caption(), "Customer statement");
        if (tab != 1) ui.tab("?Sheet", tab);
        std::string figure = shown(ui, "?Ending");
        figure.erase(std::remove(figure.begin(), figure.end(), ','), figure.end());
        *ending = plain(figure);
        ui.press("?EXIT");
    }
};

TEST_P(BooksStory, EveryStepLeavesSoundBooksAndTheStatementAgreesWithOpenItemsAndLedger) {
    add_customer();
    ASSERT_EQ(count("SELECT COUNT(*) FROM DBA.ARCUSTTOPID WHERE CustID = 'C900' AND TOP_ID = 'NET30'"), 1);
    books("the new customer");

    // 2 h, 1 h less 5, 3 h at 50 with tax of 10: 100 + 45 + 150 = 295, tax 29.50.
    const std::string invoice = new_invoice({{"2", ""}, {"1", "5"}, {"3", ""}});
    ASSERT_EQ(invoice, "SI00007");
    EXPECT_EQ(plain(text("SELECT Taxable FROM DBA.RPTRANSHDR WHERE TrNo = ?", {invoice})), "295");
    EXPECT_EQ(plain(text("SELECT Tax FROM DBA.RPTRANSHDR WHERE TrNo = ?", {invoice})), "29.5");
    EXPECT_EQ(plain(text("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE TrNo = ?", {invoice})), "324.5");
    books("the invoice");
    approve_invoice(invoice);
    books("its approval");
    post(invoice, debko::PostList::SalesInvoices);
    books("its posting");
    EXPECT_EQ(ledger_receivable(), "324.5");

    // A payment for part, then one for the rest.
    const std::string first = new_payment("200");
    books("the first payment");
    post(first, debko::PostList::Payments);
    books("its posting");
    EXPECT_EQ(plain(text("SELECT Discrepancy FROM DBA.vInvoiceToPay WHERE TRNo = ?", {invoice})), "124.5");
    const std::string second = new_payment("124.5");
    books("the second payment");
    post(second, debko::PostList::Payments);
    books("its posting");
    EXPECT_EQ(plain(text("SELECT Discrepancy FROM DBA.vInvoiceToPay WHERE TRNo = ?", {invoice})), "0");
    EXPECT_EQ(ledger_receivable(), "0");

    // A second invoice, 1 h at 50 and its tax, of which a credit of 40 takes part.
    const std::string invoice2 = new_invoice({{"1", ""}});
    books("the second invoice");
    approve_invoice(invoice2);
    post(invoice2, debko::PostList::SalesInvoices);
    books("its posting");
    const std::string credit = new_credit("40", invoice2);
    books("the credit adjustment");
    post(credit, debko::PostList::CreditAdjustments);
    books("its posting");
    EXPECT_EQ(plain(text("SELECT Discrepancy FROM DBA.vInvoiceToPay WHERE TRNo = ?", {invoice2})), "15");

    // An hour's work returned: 50 and its tax, left unallocated.
    const std::string returned = new_return();
    books("the sales return");
    EXPECT_EQ(plain(text("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE TrNo = ?", {returned})), "55");
    post(returned, debko::PostList::SalesReturns);
    books("its posting");

    // 15 open on the second invoice less the 55 returned.
    std::string ending;
    statement(&ending);
    EXPECT_EQ(ending, "-40");
    EXPECT_EQ(open_items(), ending);
    EXPECT_EQ(ledger_receivable(), ending);
}

// A customer billed in euros, at 1.10 dollars in March: the invoice and the
// payment carry euros, the receivable account dollars at that rate, and the
// books check holds each posted journal to it.
TEST_P(BooksStory, AForeignCustomersReceivableIsItsOpenItemsAtTheirRate) {
    sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, GL_GroupID, CurrencyID, BlockAR_, BlockSale_) VALUES "
        "('C901', 'Quai des Fleurs', 'DOMESTIC', 'EUR', 0, 0)");
    sql("INSERT INTO DBA.ARCUSTTOPID (TOP_ID, CustID, SalesRepID) VALUES ('NET30', 'C901', '')");
    sql("UPDATE DBA.INITEM SET SalesCurrencyID = 'EUR'");

    // 2 h at 50 euros and tax of 10: 110 euros, 121 dollars.
    const std::string invoice = new_invoice({{"2", ""}}, "C901");
    EXPECT_EQ(text("SELECT CurrencyID FROM DBA.RPTRANSHDR WHERE TrNo = ?", {invoice}), "EUR");
    EXPECT_EQ(plain(text("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE TrNo = ?", {invoice})), "110");
    approve_invoice(invoice);
    post(invoice, debko::PostList::SalesInvoices);
    books("the euro invoice's posting");
    EXPECT_EQ(ledger_receivable(), "121");
    EXPECT_EQ(plain(text("SELECT Discrepancy1 FROM DBA.vInvoiceToPay_Ccy1 WHERE TRNo = ?", {invoice})),
              "121");

    // 60 euros paid at the same rate: 66 dollars off, 50 euros open, 55 dollars.
    const std::string paid = new_payment("60", "C901");
    post(paid, debko::PostList::Payments);
    books("the euro payment's posting");
    EXPECT_EQ(plain(text("SELECT Discrepancy FROM DBA.vInvoiceToPay WHERE TRNo = ?", {invoice})), "50");
    EXPECT_EQ(ledger_receivable(), "55");
    std::string ending;
    statement(&ending, "C901");
    EXPECT_EQ(ending, "50");
    statement(&ending, "C901", 2);
    EXPECT_EQ(ending, "55");
    EXPECT_EQ(ledger_receivable(), ending);
}

DEBKO_INSTANTIATE_ENGINES(BooksStory);

}  // namespace
