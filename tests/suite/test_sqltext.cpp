// SQL text through DUMMYTOTALS and calls of DBA objects, on both engines: where a
// reply lands, what a failure leaves, and that a refused procedure writes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "appframe/errors.h"
#include "appframe/schema.h"
#include "db/connection.h"
#include "suite/QZ_INTLOOKUP.h"
#include "suite/dbproc/registry.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"

namespace {

// Each test gets a database of its own, once per engine setting. Replies don't come back as return
// values: next() writes the row into the fields of the one global DUM, named when the handle is
// made, so a test must read DUM before the next reply overwrites the same field.
class SqlText : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        suite::dbproc::register_all();
        // The insert comes before the refusal on purpose, so that a refused call has a write to
        // take back. The first argument is the name to store; a second argument of 1 refuses, and
        // another number answers one row of 7 and "done".
        suite::dbproc::define("TEST_WriteThenRefuse", [](db::Connection& c, std::span<const rt::Value> args) {
            c.execute("INSERT INTO DBA.TSQLT (Name) VALUES (?)", {suite::dbproc::arg(args, 0)});
            if (suite::dbproc::arg(args, 1).as_int() == 1)
                throw suite::dbproc::Refusal("Number already used");
            return suite::dbproc::Reply{{rt::Value::from_int(7), rt::Value::from_text("done")}};
        });
        // The setting is kept in setting_ because TearDown needs the same string to drop the
        // database.
        setting_ = dbtest::make_database(GetParam());
        af::set_database(setting_);
        af::upgrade_schema(af::connection());
        af::connection().execute("CREATE TABLE DBA.TSQLT (Name VARCHAR(20), Amount NUMERIC(19,4), D DATE)");
        // The three rows carry the edge cases used below: a quote in a name, a space in a name, a
        // NULL date with an amount, and a NULL amount.
        af::connection().execute(
            "INSERT INTO DBA.TSQLT (Name, Amount, D) VALUES ('O''K', 1.25, '2011-10-23'), ('AB', 2.5, NULL), "
            "('A B', NULL, NULL)");
    }
    // The connection is closed first, so that the database isn't dropped while the application
    // still has it open.
    void TearDown() override {
        af::close_connection();
        dbtest::drop_database(setting_);
    }
    std::string setting_;
};

TEST_P(SqlText, ReplyFillsTheViewFieldsInOrder) {
    suite::SqlReply q({"TextResult", "LongResult", "DecimalResult", "DateResult"});
    // Columns are matched to fields by position, not by name: the literal 5 has no column name and
    // still lands in LongResult.
    ASSERT_TRUE(q.send("SELECT Name, 5, Amount, D FROM DBA.TSQLT WHERE Name = ?", {"O'K"}));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DUM.TextResult, "O'K");
    EXPECT_EQ(DUM.LongResult, 5);
    EXPECT_EQ(rt::Decimal(DUM.DecimalResult), *rt::Decimal::parse("1.25"));
    // Dates arrive as a day number. Counting from 1800-12-28 as day 0, 2011-10-23 is day 77000.
    EXPECT_EQ(DUM.DateResult, 77000);
    EXPECT_FALSE(q.next());
}

TEST_P(SqlText, NoRowNullAndFailureLeaveClearedValues) {
    suite::SqlReply q({"LongResult", "TextResult"});
    // 99 is a stale value planted to show that the field is really cleared and not merely
    // untouched.
    DUM.LongResult = 99;
    // GROUP BY matters here: over no rows it gives no group and so no row, while a bare COUNT(*)
    // would answer one row holding 0.
    ASSERT_TRUE(q.send("SELECT COUNT(*), 'x' FROM DBA.TSQLT WHERE 1 = 0 GROUP BY Name"));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(DUM.LongResult, 0);

    // A row of NULLs is still a row, so next() succeeds and the fields hold 0 and empty text. Only
    // its return value tells this from having no row.
    ASSERT_TRUE(q.send("SELECT NULL, NULL"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DUM.LongResult, 0);
    EXPECT_EQ(DUM.TextResult, "");

    // The stale value is planted again for the failing statement, which must also leave 0 behind
    // and no row from the query before it.
    DUM.LongResult = 99;
    EXPECT_FALSE(q.send("SELECT NoSuchColumn FROM DBA.TSQLT"));
    EXPECT_EQ(af::ERRORCODE(), af::errc::kFileError);
    EXPECT_FALSE(af::FILEERROR().empty());
    EXPECT_FALSE(q.next());
    EXPECT_EQ(DUM.LongResult, 0);
}

TEST_P(SqlText, NoResultCallReadsNoReplyInAnySpelling) {
    // The prefix is recognised in upper, lower and mixed case, and after leading spaces.
    for (const char* prefix : {"NoResultCall ", "noresultcall ", "  NORESULTCALL "}) {
        suite::SqlReply q;
        ASSERT_TRUE(q.send(std::string(prefix) + "UPDATE DBA.TSQLT SET Amount = 3 WHERE Name = ?", {"AB"}))
            << prefix << af::FILEERROR();
        EXPECT_FALSE(q.next());
        // Asking for a row after such a call is answered with a state of its own, so a caller can
        // tell "no reply was expected" from an ordinary end of rows.
        EXPECT_EQ(af::FILEERRORCODE(), suite::kNoReplyState) << prefix;
    }
    // Reading the amount back, 2.5 before and 3 now, shows that the prefixed statements did run.
    EXPECT_EQ(af::connection().query_value("SELECT Amount FROM DBA.TSQLT WHERE Name = 'AB'")->as_decimal(),
              rt::Decimal(3));
}

TEST_P(SqlText, TwoReplyHandlesOpenAtOnce) {
    // Both handles write into the same DUM, so they are given different fields; with a shared
    // field the later next() would overwrite the earlier value.
    suite::SqlReply a({"TextResult"});
    suite::SqlReply b({"LongResult"});
    ASSERT_TRUE(a.send("SELECT Name FROM DBA.TSQLT ORDER BY Name"));
    ASSERT_TRUE(b.send("SELECT COUNT(*) FROM DBA.TSQLT"));
    ASSERT_TRUE(a.next());
    EXPECT_EQ(DUM.TextResult, "A B");
    ASSERT_TRUE(b.next());
    EXPECT_EQ(DUM.LongResult, 3);
    // The first handle goes on with its second row, although another query was sent and read in
    // between.
    ASSERT_TRUE(a.next());
    EXPECT_EQ(DUM.TextResult, "AB");
}

TEST_P(SqlText, RefusedProcedureWritesNothing) {
    suite::SqlReply q({"LongResult", "TextResult"});
    // The name is given here with the DBA. owner and further down without it; both reach the
    // procedure defined in SetUp.
    EXPECT_FALSE(q.call("DBA.TEST_WriteThenRefuse", {"new", 1}));
    EXPECT_EQ(af::ERRORCODE(), af::errc::kFileError);
    EXPECT_EQ(af::FILEERROR(), "Number already used");
    // The row was inserted before the refusal was thrown, so a count of 0 means the insert was
    // undone.
    EXPECT_EQ(af::connection().query_value("SELECT COUNT(*) FROM DBA.TSQLT WHERE Name = 'new'")->as_int(), 0);

    // With 0 as second argument the same procedure completes, which shows that the missing row
    // above was due to the refusal.
    ASSERT_TRUE(q.call("TEST_WriteThenRefuse", {"new", 0}));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DUM.LongResult, 7);
    EXPECT_EQ(DUM.TextResult, "done");
    EXPECT_EQ(af::connection().query_value("SELECT COUNT(*) FROM DBA.TSQLT WHERE Name = 'new'")->as_int(), 1);
}

TEST_P(SqlText, DbaFunctionEvaluatedPerRowInBothSpellings) {
    suite::SqlReply q({"TextResult", "LongResult"});
    ASSERT_TRUE(q.send("SELECT Name, DBA.QZ_CheckPunctuation(Name) FROM DBA.TSQLT ORDER BY Name"))
        << af::FILEERROR();
    std::vector<std::pair<std::string, int>> rows;
    while (q.next()) rows.emplace_back(DUM.TextResult.str(), DUM.LongResult);
    // A space and a quote each count as punctuation and give 1; the plain "AB" gives 0.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{{"A B", 1}, {"AB", 0}, {"O'K", 1}}));
    // Here the function stands in the WHERE clause and without its owner. Only "AB" passes, so the
    // count is 1.
    ASSERT_TRUE(q.send("SELECT COUNT(*) FROM DBA.TSQLT WHERE QZ_CheckPunctuation(Name) = 0"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DUM.TextResult, "1");  // the view's first field takes the first column
}

TEST_P(SqlText, QuotedValueCannotEndItsText) {
    suite::SqlReply q;
    // Put between quotes unchanged, this would read Name = 'x' OR '1' = '1' and count all three
    // rows. As one quoted value it matches no name and counts 0.
    std::string hostile = "x' OR '1' = '1";
    ASSERT_TRUE(q.send("SELECT COUNT(*) FROM DBA.TSQLT WHERE Name = " + db::quote(hostile)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DUM.LongResult, 0);
}

// An integer expression evaluated on the database: day counts across months and
// years, dates bound as text or read from a column, a missing date as 0, and a
// failed statement as 0 with the file error set.
TEST_P(SqlText, IntegerLookupCountsDaysAndReportsFailure) {
    struct Case {
        const char* expression;
        std::vector<rt::Value> params;
        rt::LONG expected;
    };
    // From 27 February to 2 March 2024 is 4 days because of the 29th, and going back over the leap
    // year gives -365. The stored 2011-10-23 to 2011-10-30 is 7, less 5 gives 2. "AB" has no date,
    // so the whole expression is NULL and answers 0, not -5.
    const std::vector<Case> cases = {
        {"DBA.DaysBetween(?, ?)",
         {rt::Value::from_text("2024-02-27"), rt::Value::from_text("2024-03-02")},
         4},
        {"DBA.DaysBetween(?, ?)",
         {rt::Value::from_text("2024-12-31"), rt::Value::from_text("2024-01-01")},
         -365},
        {"DBA.DaysBetween((SELECT D FROM DBA.TSQLT WHERE Name = ?), ?) - ?",
         {rt::Value::from_text("O'K"), rt::Value::from_text("2011-10-30"), rt::Value::from_int(5)},
         2},
        {"DBA.DaysBetween((SELECT D FROM DBA.TSQLT WHERE Name = ?), ?) - ?",
         {rt::Value::from_text("AB"), rt::Value::from_text("2011-10-30"), rt::Value::from_int(5)},
         0},
    };
    for (const Case& c : cases) {
        rt::LONG got = 0;
        // The parameters are passed as a braced list, whose length is fixed in the source, hence
        // one branch per count. A case with another number of parameters needs its own branch, or
        // got stays 0.
        switch (c.params.size()) {
            case 2:
                got = suite::QZ_INTLOOKUP(c.expression, {c.params[0], c.params[1]});
                break;
            case 3:
                got = suite::QZ_INTLOOKUP(c.expression, {c.params[0], c.params[1], c.params[2]});
                break;
        }
        EXPECT_EQ(got, c.expected) << c.expression << " " << c.params[0].as_text();
        // This also holds for the missing date: its 0 is a result and not an error.
        EXPECT_EQ(af::ERRORCODE(), 0);
    }
    // A failure returns 0 just as a real zero does, so callers have to look at the error code to
    // tell them apart.
    EXPECT_EQ(suite::QZ_INTLOOKUP("(SELECT COUNT(*) FROM DBA.NoSuchTable)"), 0);
    EXPECT_EQ(af::ERRORCODE(), 90);
    EXPECT_FALSE(af::FILEERROR().empty());
    // The expression may carry its own FROM and WHERE without a leading SELECT. The success also
    // resets the error code left by the failure above.
    EXPECT_EQ(suite::QZ_INTLOOKUP("COUNT(*) FROM DBA.TSQLT WHERE Name = ?", {"O'K"}), 1);
    EXPECT_EQ(af::ERRORCODE(), 0);
}

// The setting itself becomes the name of the test instance, so each must be unique and made of
// characters that GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(Engines, SqlText, ::testing::ValuesIn(dbtest::test_engines()),
                         [](const auto& info) { return info.param; });

}  // namespace
