// The side forms' demo rows hold together: every row names a demo customer
// and the codes of its tables, the bank accounts show each status and a
// cheque's account, and the accountant's template passes its own OK with
// nothing cleared. A second fill writes nothing new.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "debko/customer/sides.h"
#include "debko/demo.h"
#include "suite/globals.h"
#include "support/db_fixture.h"
#include "support/sides_fixture.h"

namespace {

// Loads the demo rows and checks them mainly by counting: rows pointing at a customer, country,
// bank, item, tax group or account that does not exist must number zero, and a second fill must
// leave the totals unchanged. The accountant's template is read from its stored rows before and
// after its form is confirmed, so a cleared or altered value shows as a difference between two
// maps.
class SidesDemo : public sides_test::SidesTest {
  protected:
    // Collects one login's entries whose name starts with CustTpl: and leaves its other preserved
    // values out. The map sorts by name, so two results compare equal whatever order the rows
    // arrive in.
    static std::map<std::string, std::string> template_of(const char* login) {
        std::map<std::string, std::string> out;
        auto st = conn().prepare(
            "SELECT Preserved, PreservedValue FROM DBA.QZPreserved WHERE UserID = ? AND "
            "Preserved LIKE 'CustTpl:%'");
        st->bind(1, rt::Value::from_text(login));
        while (st->step()) out[st->column(0).as_text()] = st->column(1).as_text();
        return out;
    }
};

TEST_P(SidesDemo, TheDemoRowsHoldTogether) {
    load_demo_rows();
    // Each table carries the alias s because the subquery refers back to the outer row through it.
    const std::pair<const char*, const char*> orphans[] = {
        {"ARCustCollateral s", "NOT EXISTS (SELECT 1 FROM DBA.ARCustomer c WHERE c.CustID = s.CustID)"},
        {"ARCustAddress s", "NOT EXISTS (SELECT 1 FROM DBA.ARCustomer c WHERE c.CustID = s.CustID)"},
        {"ARCustAddress s", "NOT EXISTS (SELECT 1 FROM DBA.QZCOUNTRY c WHERE c.CountryID = s.CountryID)"},
        {"ARCustomerBank s", "NOT EXISTS (SELECT 1 FROM DBA.ARCustomer c WHERE c.CustID = s.CustID)"},
        {"ARCustomerBank s", "NOT EXISTS (SELECT 1 FROM DBA.CABANKS b WHERE b.BankID = s.BankName)"},
        {"ARCustomerTaxGroup s", "NOT EXISTS (SELECT 1 FROM DBA.INITEM i WHERE i.ItemID = s.ItemID)"},
        {"ARCustomerTaxGroup s", "NOT EXISTS (SELECT 1 FROM DBA.INTaxGroup g WHERE g.ID = s.TaxGroupID)"},
        {"CACheckDtl s",
         "NOT EXISTS (SELECT 1 FROM DBA.ARCustomerBank b WHERE b.CustID = s.CustomerID AND b.BankName = "
         "s.BankID AND b.AccountNo = s.AccountNo)"},
    };
    for (auto [table, where] : orphans) EXPECT_EQ(count(table, where), 0) << table << " " << where;
    EXPECT_EQ(count("ARCustCollateral", "Ignored = 1"), 1);
    EXPECT_EQ(count("ARCustomerBank", "Blocked = 1"), 1);
    // One account two customers hold, allowed by one of them.
    EXPECT_EQ(
        count("ARCustomerBank s",
              "Blocked = 2 AND EXISTS (SELECT 1 FROM DBA.ARCustomerBank o WHERE o.CustID <> s.CustID AND "
              "o.BankName = s.BankName AND o.AccountNo = s.AccountNo AND o.Blocked <> 2)"),
        1);
    // The number of stored entries must equal the number of template keys.
    EXPECT_EQ(template_of("accountant").size(), debko::sides::template_keys().size());

    // The total is taken before the second fill, so rows that fill adds would raise the sum.
    long rows = count("ARCustomerBank") + count("ARCustCollateral") + count("ARCustAddress") +
                count("ARCustomerTaxGroup") + count("QZPreserved");
    debko::sides::demo_sides(conn());
    EXPECT_EQ(count("ARCustomerBank") + count("ARCustCollateral") + count("ARCustAddress") +
                  count("ARCustomerTaxGroup") + count("QZPreserved"),
              rows);
}

TEST_P(SidesDemo, TheAccountantsTemplatePassesItsOwnChecks) {
    load_demo_rows();
    // Login and entity are set before the form starts, so that it works on the same login whose
    // rows are compared afterwards.
    Glo::CurrentLogin() = "accountant";
    Glo::CurrentEntityID() = "TRADING";
    auto before = template_of("accountant");
    headless::Ui ui;
    start(ui, debko::AR_CustTemplate);
    // The form must open without complaint, and OK must then close it with no message left to
    // answer.
    EXPECT_FALSE(ui.has_message());
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(template_of("accountant"), before);
}

DEBKO_INSTANTIATE_ENGINES(SidesDemo);

}  // namespace
