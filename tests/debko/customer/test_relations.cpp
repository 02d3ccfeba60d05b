// A customer and the rows that hang on it: deleting it takes its side rows in
// the same transaction, changing its code carries them to the new code, and
// both are refused, with everything kept, while documents name it. The file
// manager's field validation by number checks the area and the representative.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "appframe/errors.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

class CustomerRelations : public dbtest::ModuleTest {
  protected:
    void SetUp() override {
        ModuleTest::SetUp();
        sql("INSERT INTO DBA.ARCustomer (CustID, CustName, SalesRepID) VALUES ('K1', 'First', 'SR1')");
        sql("INSERT INTO DBA.ARCustomer (CustID, CustName, SalesRepID) VALUES ('K2', 'Second', 'SR1')");
        for (const char* c : {"K1", "K2"}) {
            sql("INSERT INTO DBA.ARCustSalesRep (SalesRepID, CustID) VALUES ('SR1', ?)", {c});
            sql("INSERT INTO DBA.ARCustSalesRep (SalesRepID, CustID) VALUES ('SR2', ?)", {c});
            sql("INSERT INTO DBA.ARCustTOPID (TOP_ID, CustID, SalesRepID, CreditLimit) VALUES ('NET30', ?, "
                "'SR1', 0)",
                {c});
        }
    }
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        conn().execute(text, params);
    }
    static long count(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(text, params);
        return v ? static_cast<long>(v->as_int()) : 0;
    }
    // The side rows of a customer: representatives and terms.
    static long sides(const char* cust) {
        return count("SELECT COUNT(*) FROM DBA.ARCustSalesRep WHERE CustID = ?", {cust}) +
               count("SELECT COUNT(*) FROM DBA.ARCustTOPID WHERE CustID = ?", {cust});
    }
    static void load(const char* cust) {
        ARCUSTOMER.open();
        ARC7.CustID = cust;
        ASSERT_TRUE(ARCUSTOMER.fetch("KEY1"));
    }
    static void documents(const char* cust) {
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrType, CustID) VALUES ('S1', 1, 'SI', ?)", {cust});
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrType, CustID) VALUES ('S1', 2, 'SI', ?)", {cust});
    }
};

TEST_P(CustomerRelations, DeletingACustomerTakesItsSideRowsOnly) {
    load("K1");
    EXPECT_EQ(ARCUSTOMER.relate().remove(false), af::Level::Benign);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K1'"), 0);
    EXPECT_EQ(sides("K1"), 0);
    EXPECT_EQ(sides("K2"), 3);
}

TEST_P(CustomerRelations, ACustomerNamedByDocumentsIsNeitherDeletedNorRecoded) {
    struct Case {
        const char* name;
        std::function<void()> documents;
        bool recode;
        const char* message;
    };
    const Case cases[] = {
        {"AR documents, delete", [] { documents("K1"); }, false,
         "Cannot delete: 2 documents name this customer."},
        {"a sales order, delete",
         [] { sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, CustID) VALUES ('S1', 1, 'SO1', 'K1')"); },
         false, "Cannot delete: 1 document names this customer."},
        {"AR documents, new code", [] { documents("K1"); }, true,
         "Cannot change the code: 2 documents name this customer."},
        {"the tax-to customer of an invoice, delete",
         [] {
             sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, CustID, CustTaxto) VALUES ('S1', 1, 'SI1', "
                 "'K0', 'K1')");
         },
         false, "Cannot delete: 1 document names this customer."},
        {"the sell-to customer of an invoice, new code",
         [] {
             sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, CustID, CustSellTo) VALUES ('S1', 1, 'SI1', "
                 "'K0', 'K1')");
         },
         true, "Cannot change the code: 1 document names this customer."},
        {"the sell-to customer of a sales order, delete",
         [] {
             sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, CustID, CustSellTo) VALUES ('S1', 1, 'SO1', "
                 "'K0', 'K1')");
         },
         false, "Cannot delete: 1 document names this customer."},
        {"the bill-to customer of a sales order, delete",
         [] {
             sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, CustID, CustBillTo) VALUES ('S1', 1, 'SO1', "
                 "'K0', 'K1')");
         },
         false, "Cannot delete: 1 document names this customer."},
        {"the tax-to customer of a sales order, new code",
         [] {
             sql("INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, TrNo, CustID, CustTaxto) VALUES ('S1', 1, 'SO1', "
                 "'K0', 'K1')");
         },
         true, "Cannot change the code: 1 document names this customer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.PSTRANSHDR");
        c.documents();
        load("K1");
        af::Level l;
        if (c.recode) {
            ARC7.CustID = "K9";
            l = ARCUSTOMER.relate().update(false);
        } else {
            l = ARCUSTOMER.relate().remove(false);
        }
        EXPECT_EQ(l, af::Level::Notify);
        EXPECT_EQ(af::ERRORCODE(), af::errc::kDeleteRefused);
        EXPECT_EQ(af::ERROR_TEXT(), c.message);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K1'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K9'"), 0);
        EXPECT_EQ(sides("K1"), 3);
    }
}

TEST_P(CustomerRelations, ANewCodeCarriesTheSideRowsAndAnUnchangedCodeWritesOnlyTheRow) {
    load("K1");
    ARC7.CustName = "Renamed";
    ASSERT_EQ(ARCUSTOMER.relate().update(false), af::Level::Benign);
    EXPECT_EQ(sides("K1"), 3);

    ARC7.CustID = "K9";
    ASSERT_EQ(ARCUSTOMER.relate().update(false), af::Level::Benign);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K9' AND CustName = 'Renamed'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K1'"), 0);
    EXPECT_EQ(sides("K1"), 0);
    EXPECT_EQ(sides("K9"), 3);
    EXPECT_EQ(sides("K2"), 3);
}

TEST_P(CustomerRelations, ACodeTakenByAnotherCustomerMovesNothing) {
    load("K1");
    ARC7.CustID = "K2";
    EXPECT_NE(ARCUSTOMER.relate().update(false), af::Level::Benign);
    EXPECT_EQ(sides("K1"), 3);
    EXPECT_EQ(sides("K2"), 3);
}

TEST_P(CustomerRelations, FieldValidationByNumberChecksAreaAndRepresentative) {
    sql("INSERT INTO DBA.ARAREAE (AreaID, Description) VALUES ('E-1', 'Port')");
    sql("INSERT INTO DBA.ARSALESREP (SalesRepID, Name_) VALUES ('SR1', 'Rep')");
    struct Case {
        int number;
        const char* area;
        const char* rep;
        bool passes;
        const char* message;
    };
    const Case cases[] = {
        {25, "E-1", "", true, ""},
        {25, "", "", true, ""},
        {25, "E-9", "", false, "AreaID \"E-9\" is not in ARAREAE."},
        {30, "", "SR1", true, ""},
        {30, "", "O'K", false, "SalesRepID \"O'K\" is not in ARSALESREP."},
        // Other positions have no check.
        {29, "E-9", "SR9", true, ""},
    };
    ARCUSTOMER.open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.area + c.rep);
        ARC7 = {};
        ARC7.AreaID = c.area;
        ARC7.SalesRepID = c.rep;
        af::Level l = ARCUSTOMER.access().validate_field(c.number, false);
        EXPECT_EQ(l == af::Level::Benign, c.passes);
        if (!c.passes) {
            EXPECT_EQ(af::ERRORCODE(), af::errc::kNotInFile);
            EXPECT_EQ(af::ERROR_TEXT(), c.message);
        }
    }
}

TEST(CustomerRecord, PositionsFollowTheRecordLayout) {
    const auto& def = ARCUSTOMER.def();
    const std::pair<int, const char*> positions[] = {
        {1, "CustID"},        {25, "AreaID"},        {30, "SalesRepID"},  {42, "RegisterDate"},
        {45, "RegisterDate"}, {46, "LastTransDate"}, {70, "ExtraField4"}, {74, "Barcode"}};
    for (auto [n, name] : positions) {
        ASSERT_NE(def.field_by_number(n), nullptr) << n;
        EXPECT_EQ(def.field_by_number(n)->name, name) << n;
    }
    EXPECT_EQ(def.field_by_number(75), nullptr);
}

DEBKO_INSTANTIATE_ENGINES(CustomerRelations);

}  // namespace
