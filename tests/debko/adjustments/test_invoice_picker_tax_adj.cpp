// The invoice picker of a return with tax adjustment: which invoices a return
// sees by its currency and its customer's tax group, never another tax-to
// customer, entity, tax calculation, currency or document kind, the pick
// handed back in the view's buffer, and when the return form's chooser opens
// it rather than the plain picker.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "appframe/windowmanager.h"
#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "runtime/window.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

// Opens the invoice picker from a small caller window that stands in for the return form, with the
// return's header in the RPT buffer. The fixture fills the database with invoices that differ from
// one plain match, open runs the picker and keeps its response, and the tests compare the numbers
// listed with those expected. The picker is replaceable, so the last test sends the chooser down
// the same path. The defaults here describe a return in USD by C001, billed to itself.
struct ReturnHeader {
    std::string currency = "USD";
    std::string customer = "C001";
    std::string tax_to = "C001";
};

class InvoicePickerTaxAdj : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // C004 is in tax group A1 and O'K in A2. The quote in the second customer's key must
        // survive being built into the picker's filter; in SQL text it is written doubled.
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, TaxGroupID, GL_GroupID) VALUES "
            "('C004', 'Dogwood Plain', 'USD', 'A1', 'DOMESTIC'), ('O''K', 'Oak Quoted', 'USD', 'A2', "
            "'DOMESTIC')");
        // The plain match for the default header. The invoices up to SI-OPEN each depart from it
        // in one respect, such as currency, tax-to customer or approval, so a filter condition
        // that got lost would put the matching number on the list.
        add_invoice({.no = "SI-USD", .approved = 1});
        add_invoice({.no = "SI-EUR", .currency = "EUR", .xr_period_tax = 106, .approved = 1});
        add_invoice({.no = "SI-TAXTO", .approved = 1, .tax_to = "C003"});
        // The entity is changed by a direct update afterwards, which is why the key of this
        // invoice is kept.
        long other_entity = add_invoice({.no = "SI-ENT", .approved = 1});
        sql("UPDATE DBA.RPTRANSHDR SET EntityID = 'DISTRIB' WHERE Sys = ?", {other_entity});
        add_invoice({.no = "SI-INCL", .tax_calc = "I", .approved = 1});
        add_invoice({.no = "SI-GBP", .currency = "GBP", .approved = 1});
        add_invoice({.no = "DN-USD", .approved = 1, .trans_code = 13});
        add_invoice({.no = "SI-VOID", .approved = 1, .void_ = 1});
        add_invoice({.no = "SI-OPEN"});
        add_invoice({.no = "SI-A1-USD", .customer = "C004", .approved = 1, .tax_to = "C004"});
        add_invoice(
            {.no = "SI-A1-EUR", .customer = "C004", .currency = "EUR", .approved = 1, .tax_to = "C004"});
        add_invoice({.no = "SI-OK", .customer = "O'K", .approved = 1, .tax_to = "O'K"});
    }

    // Opens the picker as the return form's chooser does, the return in RPT.
    void open(headless::Ui& ui, const ReturnHeader& h, std::function<void()> capture = {},
              std::function<void()> picker = [] { debko::Select_ARInvoiceNo_TaxAdj(); }) {
        start(ui, [h, capture, picker, this] {
            suite::use_suite_request_globals();
            // Clears the whole buffer first, so that nothing of an earlier return or test case
            // reaches the picker's filter.
            RPT = {};
            RPT.SiteID = "HQ";
            RPT.EntityID = "TRADING";
            RPT.CustID = h.customer;
            RPT.CustTaxto = h.tax_to;
            RPT.TaxCalc = "E";
            RPT.CurrencyID = h.currency;
            static const rt::WindowDef kCaller{
                .label = "P1$FORMWINDOW", .caption = "Return", .controls = {rt::button("?Lookup", "...")}};
            rt::Window w(kCaller);
            af::WindowManager wm(w, "Caller");
            // The number given to the picker here must be the one passed to RUN, which calls it up
            // by that number.
            wm.add_picker(1, picker);
            response_ = wm.RUN(1, suite::SelectRecord);
            // Runs inside the same lambda straight after the picker returns, while the view's
            // buffer still holds the picked row.
            if (capture) capture();
        });
    }
    // Takes the first column of the list. A row without columns is kept as an empty string, so it
    // shows up as a difference instead of being skipped.
    static std::vector<std::string> numbers(const headless::Ui& ui) {
        std::vector<std::string> out;
        for (const auto& r : ui.rows("?LIST")) out.push_back(r.empty() ? std::string() : r[0]);
        return out;
    }
    // Written by the lambda handed to start and read from the test body, hence atomic.
    std::atomic<int> response_{0};
};

TEST_P(InvoicePickerTaxAdj, AReturnSeesTheInvoicesOfItsCurrencyAndTaxGroup) {
    struct Case {
        const char* name;
        ReturnHeader header;
        std::vector<std::string> offered;
    };
    // The home currency offers invoices to group A2 alone: C004 gets an empty list in USD although
    // SI-A1-USD fits otherwise, and SI-A1-EUR in EUR. A return without a customer sees nothing.
    const Case cases[] = {
        {"home currency, customer of tax group A2", {}, {"SI-USD"}},
        {"foreign currency, tax group A2", {.currency = "EUR"}, {"SI-EUR"}},
        {"home currency, customer of tax group A1", {.customer = "C004", .tax_to = "C004"}, {}},
        {"foreign currency, tax group A1", {"EUR", "C004", "C004"}, {"SI-A1-EUR"}},
        {"a quote in the customer", {.customer = "O'K", .tax_to = "O'K"}, {"SI-OK"}},
        {"no customer", {.customer = "", .tax_to = ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        open(ui, c.header);
        ASSERT_EQ(ui.caption(), "Select AR Sales Invoice No");
        EXPECT_EQ(numbers(ui), c.offered);
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(response_.load(), suite::RequestCancelled);
    }
}

TEST_P(InvoicePickerTaxAdj, APickLeavesTheInvoiceAndItsTaxRatePeriodInTheBuffer) {
    // Both variables are declared before the window and captured by reference, so they outlive it.
    std::string no;
    long period = 0;
    headless::Ui ui;
    open(ui, {.currency = "EUR"}, [&] {
        no = VRP2.TRNo.str();
        period = VRP2.XRPeriodTax;
    });
    // Makes sure that row 1, which is double-clicked next, is the EUR invoice. Its tax rate period
    // of 106 was set in SetUp.
    ASSERT_EQ(numbers(ui), std::vector<std::string>{"SI-EUR"});
    ui.double_click("?LIST", 1);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(response_.load(), suite::RequestCompleted);
    EXPECT_EQ(no, "SI-EUR");
    EXPECT_EQ(period, 106);
}

TEST_P(InvoicePickerTaxAdj, TheChooserTakesThisPickerUnlessAHomeReturnHasNoA2Customer) {
    // The plain picker ignores the tax-to customer, this one does not: the
    // invoices billed to C003 tell which of the two the chooser opened.
    add_invoice({.no = "SI-EUR-TAXTO", .currency = "EUR", .approved = 1, .tax_to = "C003"});
    add_invoice({.no = "SI-A1-TAXTO", .customer = "C004", .approved = 1, .tax_to = "C003"});
    add_invoice(
        {.no = "SI-A1-EUR-TAXTO", .customer = "C004", .currency = "EUR", .approved = 1, .tax_to = "C003"});
    // C404 appears on invoices but is not on the customer file, which lets the chooser's lookup of
    // the tax group come back empty.
    add_invoice({.no = "SI-GONE", .customer = "C404", .approved = 1, .tax_to = "C404"});
    add_invoice({.no = "SI-GONE-TAXTO", .customer = "C404", .approved = 1, .tax_to = "C003"});
    add_invoice(
        {.no = "SI-GONE-EUR", .customer = "C404", .currency = "EUR", .approved = 1, .tax_to = "C404"});
    add_invoice({.no = "SI-NOCUST", .customer = "", .approved = 1, .tax_to = "C003"});
    add_invoice({.no = "SI-NOCUST-EUR", .customer = "", .currency = "EUR", .approved = 1, .tax_to = "C003"});
    struct Case {
        const char* name;
        ReturnHeader header;
        std::vector<std::string> offered;
    };
    // For C004 in USD the plain picker lists SI-A1-TAXTO and SI-A1-USD, where this picker would
    // list none. For a foreign return without a customer the empty list is the proof, since the
    // plain picker would not be stopped by the tax-to customer of SI-NOCUST-EUR.
    const Case cases[] = {
        {"home currency, group A2: this picker", {}, {"SI-USD"}},
        {"home currency, group A1: the plain picker",
         {.customer = "C004", .tax_to = "C004"},
         {"SI-A1-TAXTO", "SI-A1-USD"}},
        {"home currency, customer not on file: the plain picker",
         {.customer = "C404", .tax_to = "C404"},
         {"SI-GONE", "SI-GONE-TAXTO"}},
        {"home currency, no customer: the plain picker", {.customer = "", .tax_to = ""}, {"SI-NOCUST"}},
        {"foreign currency, group A2: this picker", {.currency = "EUR"}, {"SI-EUR"}},
        {"foreign currency, group A1: this picker", {"EUR", "C004", "C004"}, {"SI-A1-EUR"}},
        {"foreign currency, customer not on file: this picker", {"EUR", "C404", "C404"}, {"SI-GONE-EUR"}},
        {"foreign currency, no customer: this picker", {"EUR", "", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        open(ui, c.header, {}, [] { debko::CHOOSE_SELECTARINVOICENO(); });
        // The caption is the same for both pickers, so the rows have to tell them apart.
        ASSERT_EQ(ui.caption(), "Select AR Sales Invoice No");
        EXPECT_EQ(numbers(ui), c.offered);
        ui.press("?EXIT");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(response_.load(), suite::RequestCancelled);
    }
}

DEBKO_INSTANTIATE_ENGINES(InvoicePickerTaxAdj);

}  // namespace
