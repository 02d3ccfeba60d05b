// The database procedures behind the cost-centre choice of a document, on
// both engines: which ids the scratch rows offer, the equal shares of the
// prorating, and the copy of the selection into the document's split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appframe/errors.h"
#include "db/connection.h"
#include "runtime/decimal.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

// The quote makes any statement that pastes the site id into its text fail, so each test here also
// covers the quoting.
constexpr const char* kSite = "O'K";

// All tests work on one document, Sys 5 of kSite, and follow the procedures' order: QZ_InsCCIDTemp
// fills the scratch rows, QZ_ProrateCCID shares the amount over the selected ones, and QZ_CopyCCID
// writes them to the document's split.
class CostCentreObjects : public dbtest::ModuleTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first, because the statements below need its connection.
        ModuleTest::SetUp();
        Glo::CCY1() = "USD";
        Glo::CCY2() = "EUR";
        // The second rate gives Amount2 its values: an amount in USD is divided by 1.25, so 5.0000
        // becomes 4.0000.
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'USD', 'USD', 1), (7, 'USD', "
            "'EUR', 1.25)");
        sql("INSERT INTO DBA.GLCOSTCENTERNAMES (No_, Description) VALUES (1, 'Department'), (2, 'Region')");
        // D30 is closed, so it is offered only when the document already uses it. R1 belongs to
        // number 2 and must stay out of the rows for number 1.
        sql("INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (1, 'D10', 'Sales', 0), "
            "(1, 'D20', 'Service', 0), (1, 'D30', 'Old', 1), (1, 'D40', 'Support', 0), (2, 'R1', 'North', "
            "0)");
        header("100");
    }
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        conn().execute(text, params);
    }
    static rt::Value dec(const char* v) { return rt::Value::from_decimal(rt::Decimal::parse(v).value()); }
    // Replaces the document instead of adding one, so a test can call it again with another amount
    // under the same key.
    static void header(const char* taxable) {
        sql("DELETE FROM DBA.RPTRANSHDR");
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, Taxable, NetAmt, CurrencyID, COAID) "
            "VALUES (?, 5, 'CA1', 34, ?, ?, 'USD', 7)",
            {rt::Value(kSite), dec(taxable), dec(taxable)});
    }
    // The one amount goes into Amount, Amount1 and Amount2 alike, with no rate applied. A
    // converted Amount2 in a result therefore comes from the prorating, not from here.
    static void split_row(int cc_no, const char* id, const char* pct, const char* amount) {
        sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, PCT_, Pct, Amount, Amount1, Amount2) "
            "VALUES (?, 5, ?, ?, 1, ?, ?, ?, ?)",
            {rt::Value(kSite), rt::Value::from_int(cc_no), rt::Value(id), dec(pct), dec(amount), dec(amount),
             dec(amount)});
    }
    static bool call(const char* name, std::vector<rt::Value> extra = {}) {
        std::vector<rt::Value> args{rt::Value(kSite), rt::Value::from_int(5), rt::Value::from_int(0),
                                    rt::Value("RP"), rt::Value::from_int(1)};
        for (auto& v : extra) args.push_back(v);
        suite::SqlReply q;
        return q.call_no_result(name, args);
    }
    // "id sel pct amount amount1 amount2" per row, by CC_ID.
    static std::vector<std::string> scratch(int cc_no = 1) {
        std::vector<std::string> out;
        // Filters by every part of the document's key as well as the number, and sorts by id so
        // that the result can be compared as a list.
        auto st = conn().prepare(
            "SELECT CC_ID, Selected, Pct, Amount, Amount1, Amount2 FROM DBA.QZTEMPCCID WHERE SiteID = ? AND "
            "Sys = 5 AND LineNo = 0 AND Module = 'RP' AND CC_No = ? ORDER BY CC_ID");
        st->bind_all({rt::Value(kSite), rt::Value::from_int(cc_no)});
        while (st->step()) {
            std::string r = st->column_as(0, rt::Value::Kind::Text).as_text() + " " +
                            st->column_as(1, rt::Value::Kind::Text).as_text();
            // Column 2 is the percentage with three places, the others are amounts with four.
            // Fixed scales make the texts the same on both engines.
            for (int i = 2; i < 6; ++i)
                r +=
                    " " + st->column_as(i, rt::Value::Kind::Decimal, i == 2 ? 3 : 4).as_decimal().to_string();
            out.push_back(r);
        }
        return out;
    }
    // Gives "id PCT_ pct amount" for each row of one number, read from the document's split and
    // not from the scratch rows.
    static std::vector<std::string> split(int cc_no) {
        std::vector<std::string> out;
        auto st = conn().prepare(
            "SELECT CC_ID, PCT_, Pct, Amount FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys = 5 AND CC_No = ? "
            "ORDER BY CC_ID");
        st->bind_all({rt::Value(kSite), rt::Value::from_int(cc_no)});
        while (st->step())
            out.push_back(st->column_as(0, rt::Value::Kind::Text).as_text() + " " +
                          st->column_as(1, rt::Value::Kind::Text).as_text() + " " +
                          st->column_as(2, rt::Value::Kind::Decimal, 3).as_decimal().to_string() + " " +
                          st->column_as(3, rt::Value::Kind::Decimal, 4).as_decimal().to_string());
        return out;
    }
    // Stands in for the user's tick. It goes by id alone, which is enough because the scratch
    // table holds rows of a single document and number here.
    static void select(const char* id) {
        sql("UPDATE DBA.QZTEMPCCID SET Selected = 1 WHERE CC_ID = ?", {rt::Value(id)});
    }
};

TEST_P(CostCentreObjects, TheScratchRowsOfferTheOpenIdsAndTheDocumentsOwnRowsSelected) {
    split_row(1, "D20", "75", "75");
    split_row(1, "D30", "25", "25");  // closed since: still offered, selected
    split_row(1, "GONE", "0", "0");   // no longer a cost centre at all
    split_row(2, "R1", "100", "100");
    // The open ids D10 and D40 come unselected with zeros. D20, D30 and GONE come selected with
    // the figures of their split rows, even where the centre is closed or no longer exists.
    ASSERT_TRUE(call("DBA.QZ_InsCCIDTemp")) << af::FILEERROR();
    EXPECT_EQ(scratch(), (std::vector<std::string>{
                             "D10 0 0.000 0.0000 0.0000 0.0000", "D20 1 75.000 75.0000 75.0000 75.0000",
                             "D30 1 25.000 25.0000 25.0000 25.0000", "D40 0 0.000 0.0000 0.0000 0.0000",
                             "GONE 1 0.000 0.0000 0.0000 0.0000"}));
    EXPECT_TRUE(scratch(2).empty()) << "only the number asked for";
    // Filling again replaces the rows instead of failing on their key.
    select("D10");
    // The tick on D10 is lost, since the selection is taken anew from the document's split, which
    // has no D10.
    ASSERT_TRUE(call("DBA.QZ_InsCCIDTemp")) << af::FILEERROR();
    EXPECT_EQ(scratch().front(), "D10 0 0.000 0.0000 0.0000 0.0000");
}

TEST_P(CostCentreObjects, ProratingSharesTaxableExactlyOverTheSelectedIds) {
    struct Case {
        const char* taxable;
        std::vector<const char*> ids;
        std::vector<std::string> rows;
    };
    // Each share is rounded to four places and the last id takes what is left: 100 over three
    // gives 33.3333 twice and then 33.3334. With 10.0001 over two, 5.00005 rounds up to 5.0001 and
    // leaves 5.0000. With 0.0001 over three, the first two round to 0 and the last gets it all.
    const Case cases[] = {
        {"100",
         {"D10", "D20", "D40"},
         {"D10 1 33.333 33.3333 33.3333 26.6666", "D20 1 33.333 33.3333 33.3333 26.6666",
          "D40 1 33.334 33.3334 33.3334 26.6667"}},
        {"10.0001",
         {"D10", "D20"},
         {"D10 1 50.000 5.0001 5.0001 4.0001", "D20 1 50.000 5.0000 5.0000 4.0000"}},
        {"0.0001",
         {"D10", "D20", "D40"},
         {"D10 1 33.333 0.0000 0.0000 0.0000", "D20 1 33.333 0.0000 0.0000 0.0000",
          "D40 1 33.334 0.0001 0.0001 0.0001"}},
    };
    for (const Case& c : cases) {
        header(c.taxable);
        // The copy at the end of the previous case left split rows behind. They would come back
        // selected and add to the ids of this case.
        sql("DELETE FROM DBA.RPTRCCDTL");
        ASSERT_TRUE(call("DBA.QZ_InsCCIDTemp")) << af::FILEERROR();
        for (const char* id : c.ids) select(id);
        // The extra 7 matches the XRPeriod of the rates from SetUp. Amount2 is converted share by
        // share, so 33.3333 / 1.25 gives 26.6666 and 33.3334 / 1.25 gives 26.6667.
        ASSERT_TRUE(call("DBA.QZ_ProrateCCID", {rt::Value::from_int(7)})) << af::FILEERROR();
        std::vector<std::string> selected;
        // Only the Selected flag can match " 1 ", because the percentages and amounts are printed
        // with decimals.
        for (const auto& r : scratch())
            if (r.find(" 1 ") != std::string::npos) selected.push_back(r);
        EXPECT_EQ(selected, c.rows) << c.taxable;
        ASSERT_TRUE(call("DBA.QZ_CopyCCID")) << af::FILEERROR();
        // The sum is compared inside the database, so the exact decimals are tested and no
        // conversion on the way out can hide a lost 0.0001.
        auto v = conn().query_value(
            "SELECT CASE WHEN SUM(Amount) = ? THEN 1 ELSE 0 END FROM DBA.RPTRCCDTL WHERE SiteID = ? AND Sys "
            "= 5",
            {dec(c.taxable), rt::Value(kSite)});
        EXPECT_EQ(v->as_int(), 1) << c.taxable << ": the copied amounts add up to Taxable";
    }
}

TEST_P(CostCentreObjects, ProratingWithNothingSelectedChangesNothing) {
    split_row(1, "D20", "40", "40");
    ASSERT_TRUE(call("DBA.QZ_InsCCIDTemp"));
    // Only the flag is cleared. D20 keeps its 40, so a prorating that wiped or rewrote unselected
    // rows would show in the comparison.
    sql("UPDATE DBA.QZTEMPCCID SET Selected = 0");
    auto before = scratch();
    // With nothing selected there is no number of ids to divide by, and the call still has to
    // succeed.
    ASSERT_TRUE(call("DBA.QZ_ProrateCCID", {rt::Value::from_int(7)})) << af::FILEERROR();
    EXPECT_EQ(scratch(), before);
}

TEST_P(CostCentreObjects, TheCopyReplacesOnlyTheNumbersRowsByTheSelectedOnes) {
    split_row(1, "D10", "100", "100");
    split_row(2, "R1", "100", "100");
    ASSERT_TRUE(call("DBA.QZ_InsCCIDTemp"));
    // D10 came in selected from the split and is dropped here, while D20 and D40 take its place
    // with 60 and 40.
    sql("UPDATE DBA.QZTEMPCCID SET Selected = 0, Pct = 0, Amount = 0 WHERE CC_ID = 'D10'");
    sql("UPDATE DBA.QZTEMPCCID SET Selected = 1, Pct = 60, Amount = 60 WHERE CC_ID = 'D20'");
    sql("UPDATE DBA.QZTEMPCCID SET Selected = 1, Pct = 40, Amount = 40 WHERE CC_ID = 'D40'");
    ASSERT_TRUE(call("DBA.QZ_CopyCCID")) << af::FILEERROR();
    // The old D10 row has to go as well; were the new rows only added, the split would total 200
    // instead of 100.
    EXPECT_EQ(split(1), (std::vector<std::string>{"D20 1 60.000 60.0000", "D40 1 40.000 40.0000"}));
    // The call names number 1, so the rows of number 2 stay as they were.
    EXPECT_EQ(split(2), (std::vector<std::string>{"R1 1 100.000 100.0000"}));
}

DEBKO_INSTANTIATE_ENGINES(CostCentreObjects);

}  // namespace
