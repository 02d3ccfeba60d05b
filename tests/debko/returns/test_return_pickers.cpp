// What the sales-return form looks up: the return's inventory lines, the
// invoices a return may be made from (the picker chosen by currency and tax
// group, each offering only the return's own kind of invoice), the pick
// copied back into the form, and the tax rate period found with the date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debko/dict/document_form.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/invoice_fixture.h"

namespace {

using invoice_test::InvoiceRow;
namespace ui_ = debko::adjustments::ui;

// Drives the sales-return form and its two pickers through a headless window against a seeded
// database. SetUp stores the return type SR and the rights of login ANN. A test then adds
// inventory documents or invoices, sets the shared RPT record and GLOBALREQUEST inside the
// callable given to start, and works the window by its control names. Results are read back from
// list columns, controls, the response code or the database.
class ReturnLookups : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        context_->DefaultJournalType = "SR";
        // The rate type COM in this row is what the rate-period test relies on: the QZXRPERIOD
        // rows it deletes and inserts carry the same XRType.
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
            "VALUES ('SR', 'HQ', 'Sales Return', '2', 4, 'C', 1, '', 0, 'COM', 'TAX', 0, 5, 'E', 0, "
            "'TRADING')");
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('SR', 'ANN')");
        suite::rights::Store store;
        // The declared rights are registered before they are granted. A fatal failure here keeps
        // GoogleTest from running the test body, so missing rights do not show up later as
        // puzzling window errors.
        ASSERT_TRUE(store.register_declared());
        ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user("ANN")));
    }
    // An inventory document of kind `code` carrying `ar_no` in InvoiceNo, with lines
    // {item, quantity, price, gross}.
    static void add_inventory(long sys, int code, std::string_view no, std::string_view ar_no,
                              std::vector<std::vector<const char*>> lines) {
        // The manual reference is built from the document number, so IR-1 gets "RMA IR-1". A test
        // can thus tell which header is displayed.
        sql("INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode, EntityID, CustID, InvoiceNo, "
            "TrManualRef, Posted) VALUES ('HQ', ?, ?, ?, ?, 'TRADING', 'C001', ?, ?, 1)",
            {sys, std::string(no), day(2024, 3, 12), code, std::string(ar_no), "RMA " + std::string(no)});
        long line = 0;
        // Numbers are parsed from text into decimals, so 12.3456 is stored without binary
        // rounding. The gross is taken as given and not calculated, so callers keep it consistent
        // themselves: 2.5 times 12.3456 is 30.864.
        for (const auto& l : lines)
            sql("INSERT INTO DBA.INTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, LocationID, QT, UnitID, "
                "UnitPrice, Description, GrossAmt) VALUES ('HQ', ?, ?, ?, ?, 'MAIN', ?, 'PCS', ?, ?, ?)",
                {sys, ++line, code, l[0], rt::Value::from_decimal(rt::Decimal::parse(l[1]).value()),
                 rt::Value::from_decimal(rt::Decimal::parse(l[2]).value()), std::string("About ") + l[0],
                 rt::Value::from_decimal(rt::Decimal::parse(l[3]).value())});
    }
    // The number is captured by value because the parameter is gone once this method returns,
    // while the window stays open for the test to drive.
    void open_details(headless::Ui& ui, std::string no) {
        start(ui, [no] {
            RPT.TrNo = no;
            suite::GLOBALREQUEST() = 0;
            debko::TSalesInvoiceReturnDtls();
        });
    }
    // Returns one list column from top to bottom, counting columns from zero. Leading blanks are
    // dropped, so right-aligned numbers compare as plain text; at() throws when a row has no such
    // column.
    static std::vector<std::string> column(const headless::Ui& ui, size_t n) {
        std::vector<std::string> out;
        for (const auto& r : ui.rows("?LIST")) out.push_back(trimmed(r.at(n)));
        return out;
    }
    // Strips leading blanks only, so "   106" becomes "106" and trailing blanks stay. A text of
    // nothing but blanks gives an empty string.
    static std::string trimmed(const std::string& s) {
        size_t from = s.find_first_not_of(' ');
        return from == std::string::npos ? std::string() : s.substr(from);
    }
};

// The apostrophe in SR'1 checks that the number survives its way into the list's query. Two
// inventory returns carry it, so their lines must come out as one list.
TEST_P(ReturnLookups, TheDetailsListTheLinesOfTheReturnsOwnInventoryReturns) {
    add_inventory(501, 4, "IR-1", "SR'1", {{"ITM-A", "2.5", "12.3456", "30.864"}, {"ITM-B", "1", "5", "5"}});
    add_inventory(502, 4, "IR-2", "SR'1", {{"ITM-C", "3", "1", "3"}});
    add_inventory(503, 4, "IR-3", "SR-OTHER", {{"ITM-X", "9", "9", "81"}});
    // A shipment billed by an invoice of the same number is no return line.
    add_inventory(504, 3, "SH-1", "SR'1", {{"ITM-S", "1", "1", "1"}});
    struct Case {
        const char* qty_format;
        rt::SHORT price_places;
        std::vector<std::string> qt, price;
    };
    // The same stored values are shown twice under different settings: the price 12.3456 rounds to
    // 12.35 with two places and stays whole with four, and the quantity 2.5 gains zeros to fill
    // its format.
    const Case cases[] = {
        {"2", 2, {"2.50", "1.00", "3.00"}, {"12.35", "5.00", "1.00"}},
        {"4", 4, {"2.5000", "1.0000", "3.0000"}, {"12.3456", "5.0000", "1.0000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qty_format);
        // The previous pass's setting is removed first, so that only the format of the current
        // case is in force when the window opens.
        sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = 'AR_QtyFormat'");
        config("AR_QtyFormat", c.qty_format);
        context_->ARPicturePrice = c.price_places;
        headless::Ui ui;
        open_details(ui, "SR'1");
        EXPECT_EQ(ui.caption(), "Browse Return Details Records...");
        EXPECT_EQ(column(ui, 0), (std::vector<std::string>{"ITM-A", "ITM-B", "ITM-C"}));
        EXPECT_EQ(column(ui, 2), (std::vector<std::string>{"About ITM-A", "About ITM-B", "About ITM-C"}));
        EXPECT_EQ(column(ui, 3), c.qt);
        EXPECT_EQ(column(ui, 4), (std::vector<std::string>{"PCS", "PCS", "PCS"}));
        EXPECT_EQ(column(ui, 5), c.price);
        // The gross amount has four decimals in both cases: it follows neither the quantity format
        // nor the price places.
        EXPECT_EQ(column(ui, 6), (std::vector<std::string>{"30.8640", "5.0000", "3.0000"}));
        // The highlighted line's inventory return above the list.
        EXPECT_EQ(rt::clip(ui.control("?VRE2:trno").value), "IR-1");
        EXPECT_EQ(rt::clip(ui.control("?VRE2:TrManualRef").value), "RMA IR-1");
        // Rows count from one here, so row 3 is ITM-C, the only line of IR-2. The header fields
        // above the list must change with the highlighted line.
        ui.pick_row("?LIST", 3);
        EXPECT_EQ(rt::clip(ui.control("?VRE2:trno").value), "IR-2");
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
    }
    // A return without inventory documents still opens the browse, with an empty list that can be
    // left normally.
    headless::Ui none;
    open_details(none, "SR-NONE");
    EXPECT_TRUE(none.rows("?LIST").empty());
    none.press("?EXIT");
    EXPECT_TRUE(none.finished());
}

// Every case runs over the same set of invoices, and the whole column is compared. An invoice
// offered wrongly therefore fails the test just like a missing one.
TEST_P(ReturnLookups, TheInvoicePickerFitsTheReturnsCurrencyAndTaxGroup) {
    // Approved invoices of C001 unless said otherwise.
    add_invoice({.no = "SI-USD-E", .approved = 1});
    add_invoice({.no = "SI-USD-E-TAXTO", .approved = 1, .tax_to = "C003"});
    // Not offered in any case, because the form's TaxCalc is set to E below.
    add_invoice({.no = "SI-USD-N", .tax_calc = "N", .approved = 1});
    add_invoice({.no = "SI-EUR-E", .currency = "EUR", .approved = 1});
    add_invoice({.no = "SI-C003", .customer = "C003", .approved = 1, .tax_to = "C003"});
    add_invoice({.no = "SI-GONE", .customer = "C404", .approved = 1, .tax_to = "C404"});
    // This one and the next two are left out in all cases: one is not approved, one is void, and
    // one is itself a return with TransCode 4.
    add_invoice({.no = "SI-OPEN"});
    add_invoice({.no = "SI-VOID", .approved = 1, .void_ = 1});
    add_invoice({.no = "SR-DONE", .type = "SR", .approved = 1, .trans_code = 4});
    struct Case {
        const char* name;
        const char* customer;
        const char* group;  // the customer's tax group
        const char* currency;
        std::vector<std::string> offered;
    };
    // SI-USD-E-TAXTO tells the first two cases apart. Its tax-to customer is C003 while the form
    // has C001, so group A1 offers it and group A2 drops it.
    const Case cases[] = {
        {"home currency, group A1: the tax-to customer does not count",
         "C001",
         "A1",
         "USD",
         {"SI-USD-E", "SI-USD-E-TAXTO"}},
        {"home currency, group A2: the tax-to customer must match", "C001", "A2", "USD", {"SI-USD-E"}},
        {"foreign currency", "C001", "A1", "EUR", {"SI-EUR-E"}},
        {"a customer no longer on file", "C404", "", "USD", {"SI-GONE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only C001's row is updated, so the empty group in the C404 case says nothing about C404
        // itself.
        sql("UPDATE DBA.ARCUSTOMER SET TaxGroupID = ? WHERE CustID = 'C001'", {std::string(c.group)});
        // The callable writes to this string by reference. It is declared before the window and so
        // is destroyed after it.
        std::string picked;
        headless::Ui ui;
        std::string customer = c.customer, currency = c.currency;
        // Customer and tax-to customer are set alike, so an invoice matches on tax-to only if it
        // names the buying customer there too.
        start(ui, [&picked, customer, currency] {
            RPT.SiteID = "HQ";
            RPT.EntityID = "TRADING";
            RPT.CustID = customer;
            RPT.CustTaxto = customer;
            RPT.TaxCalc = "E";
            RPT.CurrencyID = currency;
            suite::GLOBALREQUEST() = suite::SelectRecord;
            debko::CHOOSE_SELECTARINVOICENO();
            picked = std::string(VRP2.TRNo.trimmed()) + "|" + std::to_string(suite::GLOBALRESPONSE());
        });
        EXPECT_EQ(ui.caption(), "Select AR Sales Invoice No");
        EXPECT_EQ(column(ui, 0), c.offered);
        ui.double_click("?LIST", 1);
        // The callable fills picked only after the picker has returned, so the window must have
        // finished before the string is read.
        ASSERT_TRUE(ui.finished());
        // Invoice number and response code are joined into one text, so a right number with a
        // wrong response still fails.
        EXPECT_EQ(picked, c.offered.front() + "|" + std::to_string(suite::RequestCompleted));
    }
}

// Follows the pick all the way: lookup button, picker, back to the form, then the saved row.
TEST_P(ReturnLookups, TheFormTakesThePickedInvoiceAndItsTaxRatePeriod) {
    add_invoice({.no = "SI00001", .xr_period_tax = 106, .approved = 1});
    long sys = add_invoice({.no = "SR00001", .type = "SR", .trans_code = 4});
    // Each document's totals add up, 100 + 10 = 110 for the return and 200 + 20 = 220 for the
    // invoice, and the return stays below the invoice.
    sql("UPDATE DBA.RPTRANSHDR SET Taxable = 100, Tax = 10, NetAmt = 110 WHERE Sys = ?", {sys});
    sql("UPDATE DBA.RPTRANSHDR SET Taxable = 200, Tax = 20, NetAmt = 220 WHERE TrNo = 'SI00001'");
    headless::Ui ui;
    start(ui, [sys] {
        RPT.SiteID = "HQ";
        RPT.Sys = static_cast<rt::LONG>(sys);
        // The key fields have to be set before the fetch, and the fetch has to come before the
        // form, which then opens to change the loaded record.
        RPTRANSHDR.fetch("PK");
        suite::GLOBALREQUEST() = suite::ChangeRecord;
        debko::fSalesInvoiceReturn(0);
    });
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    ui.tab("?SHEET1", 2);
    ui.press("?CALLLOOKUP:FROMINVOICE");
    ASSERT_EQ(ui.caption(), "Select AR Sales Invoice No");
    ui.double_click("?LIST", 1);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_EQ(rt::clip(ui.control("?RPT:FROMINVOICENO").value), "SI00001");
    // 106 was stored on the invoice alone, so seeing it here shows that the period came with the
    // pick.
    EXPECT_EQ(trimmed(ui.control("?LOC:InvXRPerTax").value), "106");
    ui.press(ui_::kOK);
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    // The row is read again from the database, since the control's value alone would not prove
    // that OK saved it.
    EXPECT_EQ(text("SELECT FromInvoiceNo FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "SI00001");
}

// Choosing the type looks for a rate period of type COM that holds the date. The number found goes
// into both the rate and the tax rate field; the last case expects 0 in both.
TEST_P(ReturnLookups, TheTypesRatePeriodBecomesTheTaxRatePeriodToo) {
    struct Case {
        const char* name;
        bool period, second_rate;
        const char* message;
        const char* title;
        const char* found;
    };
    // An empty message means that none may appear. A missing second rate only warns and period 50
    // is still taken, whereas a missing period leaves 0.
    const Case cases[] = {
        {"found with both rates", true, true, "", "", "50"},
        {"found without the second currency's rate", true, false,
         "WARNING: 2nd currency rate for period 50 unavailable.", "", "50"},
        {"none holds the date", false, false, "There is no appropriate Exchange Rate ID for this type.",
         "Warning", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new return is dated today (the machine's date).
        sql("DELETE FROM DBA.QZXRPERIOD WHERE XRType = 'COM'");
        // Rows of the previous case go first, so that each case sees only the period and rates it
        // asks for.
        sql("DELETE FROM DBA.QZXRATE WHERE XRPeriod = 50");
        // The range 2000 to 2099 is wide because the return's date is the day the test runs.
        if (c.period)
            sql("INSERT INTO DBA.QZXRPERIOD (XRPeriod, Date1, Date2, XRType, Description) VALUES (50, ?, ?, "
                "'COM', "
                "'p')",
                {day(2000, 1, 1), day(2099, 12, 31)});
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (50, 'USD', 'USD', 1)");
        if (c.second_rate)
            sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (50, 'USD', 'EUR', 1.1)");
        headless::Ui ui;
        start(ui, [] {
            suite::GLOBALREQUEST() = suite::InsertRecord;
            debko::fSalesInvoiceReturn(0);
        });
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.choose(ui_::kType, "Sales Return");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, c.title);
            ui.answer(rt::Button::Ok);
        }
        // Nothing may follow the one expected message, and in the first case nothing may appear at
        // all.
        EXPECT_FALSE(ui.has_message()) << ui.message().text;
        EXPECT_EQ(trimmed(ui.control(ui_::kRate).value), c.found);
        EXPECT_EQ(trimmed(ui.control("?RPT:XRPERIODTAX").value), c.found);
        // Without a period the return cannot be saved, yet Cancel must still close the form.
        if (!c.period) EXPECT_TRUE(ui.control(ui_::kOK).disabled);
        // Cancelling may raise questions; each is answered Yes until none is left.
        ui.press("?Cancel");
        while (ui.has_message()) ui.answer(rt::Button::Yes);
        EXPECT_TRUE(ui.finished());
    }
}

// Tests written with TEST_P run only when their suite is instantiated, so without this line none
// of the above would be executed.
DEBKO_INSTANTIATE_ENGINES(ReturnLookups);

}  // namespace
