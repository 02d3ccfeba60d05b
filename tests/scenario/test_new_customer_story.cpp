// A clerk opens the customer list, adds a customer, gives it a payment term
// and a further address through the customer form's tabs, and invoices it:
// the invoice form takes the new customer and its term. Runs on each engine.
#include <gtest/gtest.h>

#include "debko/customer/custform.h"
#include "debko/dict/procedures.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/invoice_fixture.h"

namespace {

// Seeds the master rows by SQL, then works in two headless sessions that share nothing but the
// database: the first drives the customer list and the forms opened over it, the second enters the
// invoice. The customer id C900 ties them together, so the customer and its term must be stored
// before the invoice starts. Window counts and captions show which form is taking input, and the
// closing queries check the stored rows rather than the screen.
class NewCustomerStory : public invoice_test::InvoiceTest {};

TEST_P(NewCustomerStory, ACustomerAddedThroughTheWindowsIsInvoicedWithTheTermGivenOnItsTab) {
    // The group and customer group are later picked by description, the area and collector typed
    // by id, so these texts must match the entries below.
    sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('DOMESTIC', 'Domestic trade')");
    sql("INSERT INTO DBA.ARCOLLECTOR (CollectorID, Name_) VALUES ('COL01', 'Anna Berg')");
    sql("INSERT INTO DBA.ARCUSTOMERGROUPA (GroupA_ID, Description) VALUES (5, 'Retail')");
    sql("INSERT INTO DBA.ARAREAE (AreaID, Description) VALUES ('E-PORT', 'Port City')");
    {
        headless::Ui ui;
        start(ui, [] { debko::TARCustomer(); });
        ui.press("?INSERT");
        // The list counts as one window and the form over it as two; stopping here keeps the
        // typing below from going to the wrong window.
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
        // Checked before the window count, so that a refused save fails with its own message text.
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_EQ(ui.window_count(), 1) << ui.caption() << " at " << ui.focused();
        ASSERT_EQ(count("SELECT COUNT(*) FROM DBA.ARCUSTOMER WHERE CustID = 'C900'"), 1);

        // The new customer's side tabs open once it exists.
        ui.press("?CHANGE");
        ASSERT_EQ(ui.window_count(), 2) << ui.last_error() << (ui.has_message() ? ui.message().text : "");
        ASSERT_EQ(ui.control("?ARC7:CUSTID").value, "C900");
        ui.tab("?CURRENTTAB", 9);
        EXPECT_FALSE(ui.control("?INSERT:3").disabled);
        ui.press("?INSERT:3");
        ASSERT_EQ(ui.caption(), "Record Will Be Added");
        // The term is chosen by its description, while the list and the table hold its id: "60
        // days" becomes NET60.
        ui.choose("?ARC17:TOP_ID", "60 days");
        ui.press("?OK");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_EQ(ui.window_count(), 2);
        EXPECT_EQ(ui.rows("?LIST:3").at(0).at(0), "NET60");

        ui.tab("?CURRENTTAB", 8);
        ui.press("?INSERT:2");
        ASSERT_EQ(ui.caption(), "Record Will Be Added");
        ui.type("?ARC13:ADDRESS", "Warehouse Lane 4");
        ui.type("?ARC13:CITY", "Portville");
        ui.press("?OK");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ASSERT_EQ(ui.rows("?LIST:2").size(), 1u);
        EXPECT_EQ(ui.rows("?LIST:2").at(0).at(1), "Warehouse Lane 4");
        // The address form has already closed, so this OK belongs to the customer form.
        ui.press("?OK");
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ui.close();
    }
    EXPECT_EQ(text("SELECT TOP_ID FROM DBA.ARCUSTTOPID WHERE CustID = 'C900'"), "NET60");
    EXPECT_EQ(text("SELECT Address FROM DBA.ARCUSTADDRESS WHERE CustID = 'C900'"), "Warehouse Lane 4");

    // NextNo 7 for type SI is what makes the expected number SI00007, padded to five digits.
    sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('SI', '', 7)");
    headless::Ui ui;
    open(ui, suite::InsertRecord);
    // No term is typed here, so NET60 on the stored header can come only from the customer.
    ui.type("?RPT:CUSTID", "C900");
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    ui.press("?OK");
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT TrNo || '|' || TOP_ID FROM DBA.RPTRANSHDR WHERE CustID = 'C900'"),
              "SI00007|NET60");
}

DEBKO_INSTANTIATE_ENGINES(NewCustomerStory);

}  // namespace
