// The collateral, addresses, bank accounts and tax groups of a customer go
// with it: deleted with the customer, carried to its new code, other
// customers' rows untouched.
#include <gtest/gtest.h>

#include <string>

#include "debko/dict/tables.h"
#include "support/db_fixture.h"
#include "support/sides_fixture.h"

namespace {

class SideRows : public sides_test::SidesTest {
  protected:
    void SetUp() override {
        SidesTest::SetUp();
        for (const char* c : {"K1", "K2"}) {
            add_customer(c, std::string("Customer ") + c);
            sql("INSERT INTO DBA.ARCustCollateral (CustID, No_, Type_) VALUES (?, 1, 'Deposit')", {c});
            sql("INSERT INTO DBA.ARCustAddress (CustID, No_, City) VALUES (?, 1, 'Port City')", {c});
            add_account(c, 1, "NCB", "100");
            sql("INSERT INTO DBA.ARCustomerTaxGroup (CustID, ItemID, TaxGroupID) VALUES (?, 'ITM-1', "
                "'VAT10')",
                {c});
        }
    }
    // The side rows of a customer in each of the four tables.
    static std::string sides(const char* cust) {
        std::string out;
        for (const char* t : {"ARCustCollateral", "ARCustAddress", "ARCustomerBank", "ARCustomerTaxGroup"})
            out += std::to_string(count(t, "CustID = ?", {rt::Value::from_text(cust)}));
        return out;
    }
    static void load(const char* cust) {
        ARCUSTOMER.open();
        ARC7.CustID = cust;
        ASSERT_TRUE(ARCUSTOMER.fetch("KEY1"));
    }
};

TEST_P(SideRows, GoWithTheirCustomer) {
    load("K1");
    ARC7.CustID = "K9";
    ASSERT_EQ(ARCUSTOMER.relate().update(false), af::Level::Benign);
    EXPECT_EQ(sides("K1"), "0000");
    EXPECT_EQ(sides("K9"), "1111");
    EXPECT_EQ(ARCUSTOMER.relate().remove(false), af::Level::Benign);
    EXPECT_EQ(sides("K9"), "0000");
    EXPECT_EQ(sides("K2"), "1111");
}

DEBKO_INSTANTIATE_ENGINES(SideRows);

}  // namespace
