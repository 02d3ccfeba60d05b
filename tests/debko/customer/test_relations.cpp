// A customer and the rows that hang on it: deleting it takes its side rows in
// the same transaction, changing its code carries them to the new code, and
// both are refused, with everything kept, while documents or the other rows
// that name a customer (calls, routes, cheques ... its children) name it. The
// file manager's field validation by number checks the area and the
// representative.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "appframe/errors.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

// Drives deletes, code changes and field checks of a customer through the table object ARCUSTOMER
// and the shared record ARC7, then reads the outcome back with plain SQL counts. SetUp seeds two
// customers with the same side rows: K1 is the one worked on, K2 mostly the bystander that shows
// nothing else moved. The usual path is load(), which fetches a row into ARC7, then an edit of
// ARC7, then relate().update or relate().remove. ARC7 outlives a single step, so a case that
// follows an edited code has to load again before it starts.
class CustomerRelations : public dbtest::ModuleTest {
  protected:
    // The base SetUp runs before the inserts. Each customer ends up with two representative rows
    // and one terms row, so sides() gives 3 for K1 and for K2.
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
    // Values go in as parameters for the question marks in the text; with no params the text runs
    // as it stands.
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        conn().execute(text, params);
    }
    // A query that yields no value counts as 0, so a test expecting 0 cannot tell an empty answer
    // from a real zero.
    static long count(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(text, params);
        return v ? static_cast<long>(v->as_int()) : 0;
    }
    // The side rows of a customer: representatives and terms.
    static long sides(const char* cust) {
        // Two tables are added up: after SetUp that is 2 representatives + 1 terms row = 3, the
        // number the tests expect wherever a customer kept its rows.
        return count("SELECT COUNT(*) FROM DBA.ARCustSalesRep WHERE CustID = ?", {cust}) +
               count("SELECT COUNT(*) FROM DBA.ARCustTOPID WHERE CustID = ?", {cust});
    }
    // The code is put in ARC7 before the fetch because the fetch by KEY1 looks it up there. The
    // ASSERT leaves only this helper, not the calling test, so a failed load is reported while the
    // test runs on.
    static void load(const char* cust) {
        ARCUSTOMER.open();
        ARC7.CustID = cust;
        ASSERT_TRUE(ARCUSTOMER.fetch("KEY1"));
    }
    // Two headers that differ in Sys, so that refusals must report a count of 2 and use the plural
    // "documents name".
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
    // K2 has rows in the same tables, so a delete that forgot to limit itself to K1 would show
    // here as fewer than 3.
    EXPECT_EQ(sides("K2"), 3);
}

// Each case plants documents that name K1 in one particular column, tries a delete or a new code,
// and expects the same refusal with the customer and its side rows untouched.
TEST_P(CustomerRelations, ACustomerNamedByDocumentsIsNeitherDeletedNorRecoded) {
    struct Case {
        const char* name;
        // A function rather than a text, so that a case can call the documents() helper or run its
        // own insert. It runs inside the loop, after the tables are emptied.
        std::function<void()> documents;
        bool recode;
        const char* message;
    };
    // The cases cover both header tables and the columns CustID, CustTaxto, CustSellTo and
    // CustBillTo. A count of 1 must read "1 document names", a count of 2 "2 documents name".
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
             // CustID holds K0 here and K1 stands only in the tax-to column. The expected count of
             // 1 can therefore come from that column alone; a check that looked just at CustID
             // would find nothing and let the delete through.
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
        // Documents of the previous case would add to the count: after the first case's two, the
        // sales order would make it 3 instead of the expected 1.
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("DELETE FROM DBA.PSTRANSHDR");
        c.documents();
        // Fetched anew for each case, since a recode case leaves K9 in ARC7.CustID even though the
        // change was refused.
        load("K1");
        af::Level l;
        if (c.recode) {
            // Only the code in the record changes after the fetch; this difference from the stored
            // row is what turns the update into a change of code.
            ARC7.CustID = "K9";
            l = ARCUSTOMER.relate().update(false);
        } else {
            l = ARCUSTOMER.relate().remove(false);
        }
        EXPECT_EQ(l, af::Level::Notify);
        // A refused change of code reports the same error code as a refused delete, so the text is
        // what tells them apart.
        EXPECT_EQ(af::ERRORCODE(), af::errc::kDeleteRefused);
        EXPECT_EQ(af::ERROR_TEXT(), c.message);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K1'"), 1);
        // K9 must not exist either: a refused change may not leave a copy of the customer under
        // the new code.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K9'"), 0);
        EXPECT_EQ(sides("K1"), 3);
    }
}

// Two updates in a row on one loaded record: the first changes the name alone, the second the
// code.
TEST_P(CustomerRelations, ANewCodeCarriesTheSideRowsAndAnUnchangedCodeWritesOnlyTheRow) {
    load("K1");
    ARC7.CustName = "Renamed";
    ASSERT_EQ(ARCUSTOMER.relate().update(false), af::Level::Benign);
    EXPECT_EQ(sides("K1"), 3);

    // No load in between, so the second update starts from the record as the first one left it.
    // The new name has to arrive under K9 together with the code.
    ARC7.CustID = "K9";
    ASSERT_EQ(ARCUSTOMER.relate().update(false), af::Level::Benign);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K9' AND CustName = 'Renamed'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K1'"), 0);
    // The side rows must have moved, not been copied: 0 left at K1, 3 at K9, and K2 still at its
    // own 3.
    EXPECT_EQ(sides("K1"), 0);
    EXPECT_EQ(sides("K9"), 3);
    EXPECT_EQ(sides("K2"), 3);
}

// K2 exists already, so the new code collides. The test asks only for a level other than Benign,
// and that both customers keep 3 side rows; had K1's rows moved before the failure, K1 would count
// 0.
TEST_P(CustomerRelations, ACodeTakenByAnotherCustomerMovesNothing) {
    load("K1");
    ARC7.CustID = "K2";
    EXPECT_NE(ARCUSTOMER.relate().update(false), af::Level::Benign);
    EXPECT_EQ(sides("K1"), 3);
    EXPECT_EQ(sides("K2"), 3);
}

// The rows beyond documents that name a customer: each keeps it, whether
// deleted or recoded, and the message says what names it.
TEST_P(CustomerRelations, EveryOtherRowNamingACustomerKeepsItsCode) {
    // One row that names K1, and the words its refusal must contain. The loop puts "Cannot delete:
    // 1 " or "Cannot change the code: 1 " before what, and the ending after it.
    struct Case {
        const char* name;
        const char* row;  // an insert naming K1
        const char* what;
        bool recode = true;  // a child takes its parent's new code instead
    };
    const Case cases[] = {
        {"a sales call",
         "INSERT INTO DBA.ARSALESREPCALLDTL (Sys, SalesRepID, CustomerID) VALUES (1, 'SR1', 'K1')",
         "sales call names"},
        {"a route stop",
         "INSERT INTO DBA.ARSALESSUBROUTE (EntityID, RouteID, SalesRepID, CustomerID) VALUES ('A', 1, 'SR1', "
         "'K1')",
         "route stop names"},
        {"an order plan", "INSERT INTO DBA.WAPSOPLAN (Sys, CustID) VALUES (1, 'K1')", "order plan names"},
        {"a cheque's detail",
         "INSERT INTO DBA.CACHECKDTL (BankID, AccountNo, ChkNo, CustomerID) VALUES ('B1', '1', 'CHQ-1', "
         "'K1')",
         "cheque names"},
        {"a cheque", "INSERT INTO DBA.CACHECKS (ChkNo, CustID) VALUES ('CHQ-1', 'K1')", "cheque names"},
        {"a cash receipt",
         "INSERT INTO DBA.CATRHDR (SiteID, CATRSys, TRNo, CustID) VALUES ('S1', 1, 'CR1', 'K1')",
         "cash receipt names"},
        {"a shipment", "INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, CustID) VALUES ('S1', 1, 'SH1', 'K1')",
         "shipment names"},
        {"a shipment's tax-to customer",
         "INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, CustID, CustTaxTo) VALUES ('S1', 1, 'SH1', 'K0', "
         "'K1')",
         "shipment names"},
        {"a legal document", "INSERT INTO DBA.LS_LEGALDOCS (Sys, CustID) VALUES (1, 'K1')",
         "legal document names"},
        {"a period balance",
         "INSERT INTO DBA.ARPERIODBALANCE (PeriodID, EntityID, CustID, CurrencyID, Amount, HomeAmount) "
         "VALUES "
         "(1, 'A', 'K1', 'USD', 0, 0)",
         "period balance names"},
        {"a child customer", "UPDATE DBA.ARCustomer SET ParentID = 'K1' WHERE CustID = 'K2'",
         "customer has this customer as parent", false},
    };
    // The tables that the cases insert into. The child customer case is not covered by this list,
    // as it updates ARCustomer itself; the reset of ParentID in the loop undoes it.
    const char* tables[] = {"ARSALESREPCALLDTL", "ARSALESSUBROUTE", "WAPSOPLAN",
                            "CACHECKDTL",        "CACHECKS",        "CATRHDR",
                            "INTRANSHDR",        "LS_LEGALDOCS",    "ARPERIODBALANCE"};
    for (const auto& c : cases) {
        // Each case runs as a delete and as a new code, except the child customer, which runs as a
        // delete only because a recoded parent takes its children along.
        for (bool recode : {false, true}) {
            if (recode && !c.recode) continue;
            SCOPED_TRACE(std::string(c.name) + (recode ? ", new code" : ", delete"));
            // A table name cannot be bound as a parameter, so it is joined into the text; the
            // names come from the fixed list above.
            for (const char* t : tables) sql("DELETE FROM DBA." + std::string(t));
            // Makes each customer its own parent, which also clears the K2 to K1 link of the child
            // case. In that case both K1 and K2 then have ParentID K1, yet the message must say 1:
            // a customer does not count as its own child.
            sql("UPDATE DBA.ARCustomer SET ParentID = CustID");
            sql(c.row);
            load("K1");
            af::Level l;
            if (recode) {
                ARC7.CustID = "K9";
                l = ARCUSTOMER.relate().update(false);
            } else {
                l = ARCUSTOMER.relate().remove(false);
            }
            EXPECT_EQ(l, af::Level::Notify);
            // The child case already ends in "this customer as parent", so it takes just a full
            // stop. The others take " this customer.", as in "Cannot delete: 1 sales call names
            // this customer."
            EXPECT_EQ(
                af::ERROR_TEXT(),
                std::string(recode ? "Cannot change the code: 1 " : "Cannot delete: 1 ") + c.what +
                    (std::string(c.what).find("parent") == std::string::npos ? " this customer." : "."));
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K1'"), 1);
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K9'"), 0);
            EXPECT_EQ(sides("K1"), 3);
        }
    }
}

// A parent's new code is its children's, its own ParentID with it; a customer
// that is its own parent deletes and recodes like any other.
TEST_P(CustomerRelations, ANewCodeOfAParentCarriesItsChildrenAndItself) {
    // K1 becomes the parent of K1, K2 and K3, while K4 is its own parent and must not be touched
    // by K1's change.
    sql("INSERT INTO DBA.ARCustomer (CustID, CustName, ParentID) VALUES ('K3', 'Third', 'K1')");
    sql("UPDATE DBA.ARCustomer SET ParentID = 'K1' WHERE CustID IN ('K1', 'K2')");
    sql("INSERT INTO DBA.ARCustomer (CustID, CustName, ParentID) VALUES ('K4', 'Fourth', 'K4')");
    load("K1");
    ARC7.CustID = "K9";
    ASSERT_EQ(ARCUSTOMER.relate().update(false), af::Level::Benign) << af::ERROR_TEXT();
    // Three rows point to K9: the recoded customer itself, K2 and K3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE ParentID = 'K9'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE ParentID = 'K1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K4' AND ParentID = 'K4'"), 1);

    // K4 has no other children, so this isolates the self-reference: it must follow to K5, and
    // must not block the delete that comes after.
    load("K4");
    ARC7.CustID = "K5";
    ASSERT_EQ(ARCUSTOMER.relate().update(false), af::Level::Benign) << af::ERROR_TEXT();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K5' AND ParentID = 'K5'"), 1);
    load("K5");
    ASSERT_EQ(ARCUSTOMER.relate().remove(false), af::Level::Benign) << af::ERROR_TEXT();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARCustomer WHERE CustID = 'K5'"), 0);
}

// Loyalty points are the customer's own: they go with it and follow its code.
TEST_P(CustomerRelations, LoyaltyPointsGoWithTheCustomerAndFollowItsCode) {
    // Both customers get one row in each of the two points tables, so points() gives 2 for each at
    // the start.
    for (const char* c : {"K1", "K2"}) {
        sql("INSERT INTO DBA.POS_CustPoin (CustID, PeriodID, PointBegin, PointAccm, PointUsed) VALUES (?, 1, "
            "0, "
            "5, 0)",
            {c});
        sql("INSERT INTO DBA.POS_PointHistory (PeriodID, CustID, No_, TrNo, Points) VALUES (1, ?, 1, 'SI1', "
            "5)",
            {c});
    }
    auto points = [](const char* cust) {
        return count("SELECT COUNT(*) FROM DBA.POS_CustPoin WHERE CustID = ?", {cust}) +
               count("SELECT COUNT(*) FROM DBA.POS_PointHistory WHERE CustID = ?", {cust});
    };
    load("K1");
    ARC7.CustID = "K9";
    ASSERT_EQ(ARCUSTOMER.relate().update(false), af::Level::Benign) << af::ERROR_TEXT();
    EXPECT_EQ(points("K1"), 0);
    EXPECT_EQ(points("K9"), 2);
    // Loaded under the new code, so the delete works on the customer as it was stored after the
    // change and has to find the points that moved with it.
    load("K9");
    ASSERT_EQ(ARCUSTOMER.relate().remove(false), af::Level::Benign) << af::ERROR_TEXT();
    EXPECT_EQ(points("K9"), 0);
    EXPECT_EQ(points("K2"), 2);
}

// The number picks the field to check, 25 for the area and 30 for the representative. The value
// itself comes from ARC7, and an empty area passes.
TEST_P(CustomerRelations, FieldValidationByNumberChecksAreaAndRepresentative) {
    // The SetUp above names SR1 in its rows but adds no ARSALESREP row, so the lookup needs one
    // here.
    sql("INSERT INTO DBA.ARAREAE (AreaID, Description) VALUES ('E-1', 'Port')");
    sql("INSERT INTO DBA.ARSALESREP (SalesRepID, Name_) VALUES ('SR1', 'Rep')");
    struct Case {
        int number;
        const char* area;
        const char* rep;
        bool passes;
        const char* message;
    };
    // O'K carries a quote to show that the value reaches both the lookup and the message
    // unchanged. Position 29 passes although neither E-9 nor SR9 was added by this test.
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
        // The whole record is cleared, so a value from the previous case cannot decide this one.
        ARC7 = {};
        ARC7.AreaID = c.area;
        ARC7.SalesRepID = c.rep;
        af::Level l = ARCUSTOMER.access().validate_field(c.number, false);
        EXPECT_EQ(l == af::Level::Benign, c.passes);
        // Error code and text are compared for refusals only; the empty message of a passing case
        // is not checked.
        if (!c.passes) {
            EXPECT_EQ(af::ERRORCODE(), af::errc::kNotInFile);
            EXPECT_EQ(af::ERROR_TEXT(), c.message);
        }
    }
}

// A plain TEST, run once and without the fixture, because it reads only the table definition. One
// field can answer to several positions: 42 and 45 both give RegisterDate, and 46 is the next
// field. Position 75 must give null instead of a field.
TEST(CustomerRecord, PositionsFollowTheRecordLayout) {
    const auto& def = ARCUSTOMER.def();
    const std::pair<int, const char*> positions[] = {
        {1, "CustID"},        {25, "AreaID"},        {30, "SalesRepID"},  {42, "RegisterDate"},
        {45, "RegisterDate"}, {46, "LastTransDate"}, {70, "ExtraField4"}, {74, "Barcode"}};
    for (auto [n, name] : positions) {
        // ASSERT rather than EXPECT, since the next line follows the pointer.
        ASSERT_NE(def.field_by_number(n), nullptr) << n;
        EXPECT_EQ(def.field_by_number(n)->name, name) << n;
    }
    EXPECT_EQ(def.field_by_number(75), nullptr);
}

// A TEST_P body runs only through an instantiation, so the suite needs this line. The plain TEST
// above does not depend on it.
DEBKO_INSTANTIATE_ENGINES(CustomerRelations);

}  // namespace
