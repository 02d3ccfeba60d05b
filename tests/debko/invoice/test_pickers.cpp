// The invoice form's look-up buttons: each opens its own picker over the form,
// and closing the picker without a pick brings the form back as it was.
#include <gtest/gtest.h>

#include "debko/dict/procedures.h"
#include "runtime/date.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

// Uses the shared invoice fixture unchanged. Both tests watch the window count and the caption: a
// look-up puts a second window over the form, and closing it must leave one window with the
// entry's old value.
class InvoicePickers : public invoice_test::InvoiceTest {};

TEST_P(InvoicePickers, EachLookUpOpensItsPicker) {
    // The header field's label is data: "Area" set here is the caption the last case expects of
    // its picker.
    sql("UPDATE DBA.QZSETUP SET Hdr1Name = 'Area', Hdr1Lookup = 1");
    sql("INSERT INTO DBA.QZHEADERTRANSACTION (ID, Transcode) VALUES ('HT1', 'Sales Invoice')");
    struct Case {
        const char* type;
        rt::BYTE request;
        int tab;
        const char* button;
        const char* entry;
        const char* caption;
    };
    // The order and project look-ups are tried on new invoices of types SIO and SIP, the others on
    // the saved invoice.
    const Case cases[] = {
        {"SI", suite::ChangeRecord, 1, "?CALLLOOKUP:7", "?RPT:XRPERIOD", "Exchange Rate Periods"},
        {"SIO", suite::InsertRecord, 1, "?CALLLOOKUP:3", "?RPT:ORDERNO", "Select Order No"},
        {"SIP", suite::InsertRecord, 1, "?CALLLOOKUP:4", "?RPT:PROJECTID", "Select Project"},
        {"SI", suite::ChangeRecord, 1, "?CALLLOOKUP", "?RPT:CUSTID", "Select Customer"},
        {"SI", suite::ChangeRecord, 1, "?CALLLOOKUP:5", "?RPT:SALESREPID", "Sales Representative"},
        {"SI", suite::ChangeRecord, 2, "?CALLLOOKUP:2", "?RPT:CUSTTAXTO", "Select CustomerTaxTo"},
        {"SI", suite::ChangeRecord, 2, "?CALLLOOKUP:8", "?RPT:XRPERIODTAX", "Exchange Rate ID"},
        {"SI", suite::ChangeRecord, 4, "?CALLLOOKUP:6", "?RPT:STRING1", "Area"},
    };
    long sys = add_invoice({.tax_date = rt::make_date(2024, 3, 15)});
    for (const auto& c : cases) {
        // The journal type has to be set before the form opens, as a new invoice has no row to
        // take its type from.
        login().DefaultJournalType = c.type;
        headless::Ui ui;
        open(ui, c.request, sys);
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        std::string before = ui.control(c.entry).value;
        ui.tab("?SHEET1", c.tab);
        ui.press(c.button);
        // Stops the test if no picker came, because the close below would then close the form
        // itself.
        ASSERT_EQ(ui.window_count(), 2) << c.button;
        EXPECT_EQ(ui.caption(), c.caption) << c.button;
        ui.close();
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.window_count(), 1) << c.button;
        EXPECT_EQ(ui.control(c.entry).value, before) << c.button << ": nothing picked";
        ui.press("?Cancel");
    }
}

// An unknown representative brings up the picker directly, without a message, and does so again on
// OK. Closing it neither accepts the typed code nor saves the form.
TEST_P(InvoicePickers, ARepresentativeNotFoundOpensThePickerAndAPickReplacesIt) {
    long sys = add_invoice({});
    headless::Ui ui;
    open(ui, suite::ChangeRecord, sys);
    ui.type("?RPT:SALESREPID", "SR99");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.caption(), "Sales Representative");
    ui.close();
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(ui.focused(), "?RPT:SALESREPID") << "a cancelled pick puts the cursor back";
    // OK does not save a representative the table does not hold.
    ui.press("?OK");
    ASSERT_EQ(ui.caption(), "Sales Representative");
    ui.close();
    EXPECT_FALSE(ui.finished());
    // The row still holds SR01: the attempt to save with SR99 wrote nothing.
    EXPECT_EQ(text("SELECT SalesRepID FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "SR01");
    ui.type("?RPT:SALESREPID", "SR98");
    ASSERT_EQ(ui.caption(), "Sales Representative");
    auto rows = ui.rows("?LIST");
    // Rows are picked counting from 1, so 0 is free to mean that SR01 was not in the list.
    long row = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        for (const auto& cell : rows[i])
            if (cell.find("SR01") != std::string::npos) row = static_cast<long>(i) + 1;
    ASSERT_NE(row, 0);
    ui.pick_row("?LIST", row);
    ui.press("?Select");
    while (ui.has_message()) ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_EQ(ui.control("?RPT:SALESREPID").value, "SR01");
    // The name beside the field follows the pick as well.
    EXPECT_EQ(ui.control("?SALESREP_").value, "Sam Reed");
    ui.press("?Cancel");
}

// Has to name the suite, or its TEST_P bodies are not run.
DEBKO_INSTANTIATE_ENGINES(InvoicePickers);

}  // namespace
