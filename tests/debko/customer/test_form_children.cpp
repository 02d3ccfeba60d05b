// The customer form's child lists open the real form of their row with the
// button's request: a new row, the highlighted one to change; a form that
// completes reloads the list; after the collateral and payment-term forms the
// rights are read again, whatever their outcome. Every case runs on each
// engine.
#include <gtest/gtest.h>

#include <string>

#include "debko/customer/test_form_fixture.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace {

using custform_test::FormTest;

// Drives the customer form in a headless window and opens child forms on top of it, so the window
// count tells which of the two is in front: 2 while a child is open, 1 once it has closed. Three
// of the four tests take their tabs, lists and buttons from kChildCases; the address test names
// its controls itself. Each child has to be closed before the parent can be used again, which is
// why the count is asserted after the steps that open or close one.
class FormChildren : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        config("UseCustomerTaxGroup_", "1");
        config("AR_UseCustBankInReceiveCheck", "1");
        // With this switch on and the next one off the form shows the sales representative tab for
        // a changed customer. With both on or both off the tab is hidden and the sales
        // representatives case would have no list to work on.
        config("AR_UseMultiSalesRepCust", "1");
        config("AR_UseSalesRepCustTOP", "0");
        suite::rights::Store store;
        // The bank form has a rights name of its own, which the base set-up does not grant: it
        // covers FARCustomer and TARCustomer.
        for (int i = 1; i <= 32; ++i) store.grant(suite::rights::Grantee::user("ANA"), "fARCustomerBank", i);
    }
};

// The suffix is appended to ?INSERT and ?CHANGE, so ":6" gives "?INSERT:6" and "?CHANGE:6". The
// field is a control that shows which child form has opened.
struct ChildCase {
    const char* name;
    int tab;
    const char* list;
    const char* suffix;  // of the buttons: "" or ":2" ...
    const char* insert;  // the form's caption for a new row
    const char* field;   // a control of the form
};

// Keep the order. The rights test takes entries 2 and 4 by index, and the last test pairs entry i
// with tables[i], so a case put in the middle would shift both.
const ChildCase kChildCases[] = {
    {"tax groups by item", 4, "?LIST:6", ":6", "Record will be Added", "?ARC16:ItemID"},
    {"sales representatives", 6, "?LIST:5", ":5", "Record Will Be Added", "?ARC15:SalesRepID"},
    {"collateral", 7, "?LIST", "", "Record Will Be Added", "?ARC12:Amount"},
    {"addresses", 8, "?LIST:2", ":2", "Record Will Be Added", "?ARC13:Address"},
    {"payment terms", 9, "?LIST:3", ":3", "Record Will Be Added", "?ARC17:TOP_ID"},
    {"bank accounts", 10, "?LIST:4", ":4", "Record Will Be Added", "?ARCB:BankName"},
};

TEST_P(FormChildren, InsertAndChangeOfEachListOpenTheRowsFormWithTheRequest) {
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
    for (const ChildCase& c : kChildCases) {
        SCOPED_TRACE(c.name);
        ui.tab("?CURRENTTAB", c.tab);
        ui.press(std::string("?INSERT") + c.suffix);
        // An assertion and not an expectation: if no child had opened, the ?CANCEL below would
        // close the customer form itself.
        ASSERT_EQ(ui.window_count(), 2) << (ui.has_message() ? ui.message().text : ui.last_error());
        EXPECT_EQ(ui.caption(), c.insert);
        EXPECT_NO_THROW(ui.control(c.field));
        ui.press("?CANCEL");
        ASSERT_EQ(ui.window_count(), 1) << ui.caption();
        // An empty list has no row to highlight, so the change half is left out for that case
        // without failing it.
        if (ui.rows(c.list).empty()) continue;
        ui.pick_row(c.list, 1);
        ui.press(std::string("?CHANGE") + c.suffix);
        ASSERT_EQ(ui.window_count(), 2) << ui.last_error();
        EXPECT_EQ(ui.caption(), "Record Will Be Changed");
        ui.press("?CANCEL");
        ASSERT_EQ(ui.window_count(), 1);
    }
    ui.press("?CANCEL");
}

TEST_P(FormChildren, AnAddressSavedThroughItsTabShowsInTheListAtOnce) {
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
    ui.tab("?CURRENTTAB", 8);
    const size_t before = ui.rows("?LIST:2").size();
    ui.press("?INSERT:2");
    ui.type("?ARC13:Address", "Quay Street 9");
    ui.type("?ARC13:City", "Harbourtown");
    ui.press("?OK");
    ASSERT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.window_count(), 1);
    // Read in the same open form, without opening it again, so the extra row can only come from a
    // reload after the child completed.
    EXPECT_EQ(ui.rows("?LIST:2").size(), before + 1);
    EXPECT_EQ(field("C001", "CustID"), "C001");
    ui.press("?CANCEL");
}

TEST_P(FormChildren, TheRightsAreReadAgainWhenTheTermOrCollateralFormReturnsEvenCancelled) {
    for (const ChildCase* c : {&kChildCases[2], &kChildCases[4]}) {
        SCOPED_TRACE(c->name);
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
        // The tab has to show at first, or finding it hidden at the end would prove nothing.
        ASSERT_FALSE(ui.control("?TabPOS").hidden);
        ui.tab("?CURRENTTAB", c->tab);
        ui.press(std::string("?INSERT") + c->suffix);
        ASSERT_EQ(ui.window_count(), 2);
        {
            suite::rights::Store store;
            // Withdrawn while the child is open, after the form has read its rights. Only a second
            // reading, on the child's return, can hide the tab.
            store.withdraw(suite::rights::Grantee::user("ANA"), "FARCustomer", 24);  // "POS"
        }
        ui.press("?CANCEL");
        EXPECT_TRUE(ui.control("?TabPOS").hidden);
        ui.press("?CANCEL");
        suite::rights::Store store;
        // Given back because the next pass opens a new form and again expects the tab to show.
        store.grant(suite::rights::Grantee::user("ANA"), "FARCustomer", 24);
    }
}

// The rows stay with the customer as stored while its code is typed anew and not yet saved.
TEST_P(FormChildren, ARowChangedWhileANewCodeIsTypedStaysWithTheStoredCustomer) {
    const char* tables[] = {"ARCUSTOMERTAXGROUP", "ARCUSTSALESREP", "ARCUSTCOLLATERAL",
                            "ARCUSTADDRESS",      "ARCUSTTOPID",    "ARCUSTOMERBANK"};
    // Gives the tax group list a row for C001, since every case below asserts that its list is not
    // empty.
    sql("INSERT INTO DBA.ARCUSTOMERTAXGROUP (CustID, ItemID, TaxGroupID, UserID) VALUES ('C001', 'ITM-1001', "
        "'EXPORT', 'accountant')");
    for (size_t i = 0; i < std::size(kChildCases); ++i) {
        const ChildCase& c = kChildCases[i];
        SCOPED_TRACE(c.name);
        const std::string count_of =
            std::string("SELECT COUNT(*) FROM DBA.") + tables[i] + " WHERE CustID = ?";
        const long before = count(count_of, {std::string("C001")});
        headless::Ui ui;
        ASSERT_TRUE(open_form(ui, suite::ChangeRecord, "C001"));
        ui.type("?ARC7:CUSTID", "C0X1");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ui.tab("?CURRENTTAB", c.tab);
        ASSERT_FALSE(ui.rows(c.list).empty()) << "the fixture gives C001 a row";
        // The customer's main representative is not to be changed: the second one is.
        ui.pick_row(c.list, std::string_view(c.suffix) == ":5" ? 2 : 1);
        ui.press(std::string("?CHANGE") + c.suffix);
        ASSERT_EQ(ui.window_count(), 2) << ui.last_error();
        ui.press("?OK");
        while (ui.has_message()) ui.answer(rt::Button::Ok);
        ASSERT_EQ(ui.window_count(), 1) << ui.caption();
        EXPECT_EQ(ui.rows(c.list).size(), static_cast<size_t>(before)) << "the row stays in the list";
        ui.press("?CANCEL");
        while (ui.has_message()) ui.answer(rt::Button::No);
        // Counted under both codes. A child saved under the typed code would turn, say, 2 rows of
        // C001 and 0 of C0X1 into 1 and 1.
        EXPECT_EQ(count(count_of, {std::string("C001")}), before);
        EXPECT_EQ(count(count_of, {std::string("C0X1")}), 0);
    }
}

DEBKO_INSTANTIATE_ENGINES(FormChildren);

}  // namespace
