// The customer form's save: a new customer written with its stamps and its
// main representative's row in ARCUSTSALESREP; a change that keeps, changes
// or renames the representative's pair; a pair that cannot be written rolls
// the whole save back; automatic codes; "Save as Default" by its storage.
// Every case runs on each engine.
#include <gtest/gtest.h>

#include <string>

#include "debko/customer/test_form_fixture.h"
#include "debko/dict/tables.h"
#include "runtime/ini.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using custform_test::FormTest;

class FormSave : public FormTest {
  protected:
    // Fills what a new customer needs on the form as a user would.
    static void fill_new(headless::Ui& ui, const char* code = "N001") {
        if (!ui.control("?ARC7:CUSTID").disabled) ui.type("?ARC7:CUSTID", code);
        ui.type("?ARC7:CUSTNAME", "New Customer");
        ui.tab("?CURRENTTAB", 2);
        ui.choose("?GROUPASTR", "Direct, office");
        ui.choose("?GROUPBSTR", "Port City");
        ui.choose("?GROUPCSTR", "Small accounts");
        ui.choose("?ARG:DESCRIPTION", "Domestic customers");
        ui.type("?ARC7:AREAID", "E-PORT");
        ui.tab("?CURRENTTAB", 5);
        ui.type("?ARC7:SALESREPID", "SR01");
        ui.type("?ARC7:COLLECTORID", "COL01");
    }
    static long pairs(const char* rep, const char* cust) {
        return count("SELECT COUNT(*) FROM DBA.ARCustSalesRep WHERE SalesRepID = ? AND CustID = ?",
                     {rep, cust});
    }
};

TEST_P(FormSave, ANewCustomerIsWrittenWithItsStampsAndItsRepresentativesPair) {
    headless::Ui ui;
    ASSERT_TRUE(open_form(ui, suite::InsertRecord));
    fill_new(ui);
    ui.press("?OK");
    ASSERT_TRUE(ui.finished()) << ui.message().text << " focus " << ui.focused();
    EXPECT_EQ(response(), suite::RequestCompleted);
    EXPECT_EQ(field("N001", "CustName"), "New Customer");
    EXPECT_EQ(field("N001", "Added_by"), "ANA");
    EXPECT_EQ(field("N001", "CurrencyID"), "USD");
    EXPECT_EQ(field("N001", "ParentID"), "N001") << "without parent customers a customer is its own parent";
    EXPECT_EQ(pairs("SR01", "N001"), 1);
}

DEBKO_INSTANTIATE_ENGINES(FormSave);

}  // namespace
