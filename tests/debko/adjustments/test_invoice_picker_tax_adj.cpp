// The invoice picker of a return with tax adjustment: which invoices a return
// sees by its currency and its customer's tax group, never another tax-to
// customer, entity, tax calculation, currency or document kind, and the pick
// handed back in the view's buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appframe/windowmanager.h"
#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "runtime/window.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

struct ReturnHeader {
    std::string currency = "USD";
    std::string customer = "C001";
    std::string tax_to = "C001";
};

class InvoicePickerTaxAdj : public invoice_test::InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, TaxGroupID, GL_GroupID) VALUES "
            "('C004', 'Dogwood Plain', 'USD', 'A1', 'DOMESTIC'), ('O''K', 'Oak Quoted', 'USD', 'A2', "
            "'DOMESTIC')");
        add_invoice({.no = "SI-USD", .approved = 1});
        add_invoice({.no = "SI-EUR", .currency = "EUR", .xr_period_tax = 106, .approved = 1});
        add_invoice({.no = "SI-TAXTO", .approved = 1, .tax_to = "C003"});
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
    void open(headless::Ui& ui, const ReturnHeader& h, std::function<void()> capture = {}) {
        start(ui, [h, capture, this] {
            suite::use_suite_request_globals();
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
            wm.add_picker(1, [] { debko::Select_ARInvoiceNo_TaxAdj(); });
            response_ = wm.RUN(1, suite::SelectRecord);
            if (capture) capture();
        });
    }
    static std::vector<std::string> numbers(const headless::Ui& ui) {
        std::vector<std::string> out;
        for (const auto& r : ui.rows("?LIST")) out.push_back(r.empty() ? std::string() : r[0]);
        return out;
    }
    std::atomic<int> response_{0};
};

TEST_P(InvoicePickerTaxAdj, AReturnSeesTheInvoicesOfItsCurrencyAndTaxGroup) {
    struct Case {
        const char* name;
        ReturnHeader header;
        std::vector<std::string> offered;
    };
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
    std::string no;
    long period = 0;
    headless::Ui ui;
    open(ui, {.currency = "EUR"}, [&] {
        no = VRP2.TRNo.str();
        period = VRP2.XRPeriodTax;
    });
    ASSERT_EQ(numbers(ui), std::vector<std::string>{"SI-EUR"});
    ui.double_click("?LIST", 1);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(response_.load(), suite::RequestCompleted);
    EXPECT_EQ(no, "SI-EUR");
    EXPECT_EQ(period, 106);
}

DEBKO_INSTANTIATE_ENGINES(InvoicePickerTaxAdj);

}  // namespace
