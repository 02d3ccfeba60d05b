// test_values.cpp: the runtime's values go into both engines and come back
// exactly, dates mean what SQL date literals say, and decimal sums are exact.
#include <gtest/gtest.h>

#include "db/column_type.h"
#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "support/db_fixture.h"

namespace {

using db::ColumnKind;
using Kind = rt::Value::Kind;

// The parse result is used unchecked, so the text must be a valid decimal.
rt::Decimal dec(const char* text) {
    return *rt::Decimal::parse(text);
}

class ValuesTest : public dbtest::EngineTest {
  protected:
    // One table with a column per case: `c<n>`.
    void make_table(std::initializer_list<std::string> columns) {
        std::string sql = "CREATE TABLE DBA.VALS (id INTEGER NOT NULL PRIMARY KEY";
        for (const auto& c : columns) sql += ", " + c;
        conn().execute_script(sql + ")");
    }
    // The column type is spelled by the engine under test, which lets one test body create
    // matching tables on both. Sizes that a kind does not use stay 0.
    std::string col(std::string_view name, ColumnKind kind, int precision = 0, int scale = 0,
                    int length = 0) {
        return db::column_sql(engine(), name, kind, precision, scale, length);
    }
};

// Stored and expected differ where a field has no exact counterpart in the database: padded text
// returns without its trailing blanks, and null returns as the zero or empty value of the kind
// asked for.
struct RoundTrip {
    const char* name;
    ColumnKind column;
    int precision, scale, length;
    rt::Value stored;
    Kind read_as;
    rt::Value expected;
};

TEST_P(ValuesTest, FieldValuesComeBackExactly) {
    // The lowest 32-bit integer is written as -2147483647 - 1 because 2147483648 alone does not
    // fit an int literal. The times include the first and last of the day, where an offset by one
    // would show.
    const RoundTrip cases[] = {
        {"amount", ColumnKind::Decimal, 15, 4, 0, dec("12345678901.2345"), Kind::Decimal,
         dec("12345678901.2345")},
        {"tiny", ColumnKind::Decimal, 15, 4, 0, dec("-0.0001"), Kind::Decimal, dec("-0.0001")},
        {"rate", ColumnKind::Decimal, 15, 4, 0, dec("0.1000"), Kind::Decimal, dec("0.1")},
        {"padded", ColumnKind::Text, 0, 0, 10, rt::Value("ABC       "), Kind::Text, rt::Value("ABC")},
        {"quoted", ColumnKind::Text, 0, 0, 30, rt::Value("O'Brien \"Ltd\" ünï"), Kind::Text,
         rt::Value("O'Brien \"Ltd\" ünï")},
        {"day", ColumnKind::Date, 0, 0, 0, rt::Value::from_date(77000), Kind::Date,
         rt::Value::from_date(77000)},
        {"first_day", ColumnKind::Date, 0, 0, 0, rt::Value::from_date(rt::kFirstDate), Kind::Date,
         rt::Value::from_date(rt::kFirstDate)},
        {"no_day", ColumnKind::Date, 0, 0, 0, rt::Value::from_date(0), Kind::Date, rt::Value::from_date(0)},
        {"at", ColumnKind::Time, 0, 0, 0, rt::Value::from_time(rt::make_time(10, 30, 5, 25)), Kind::Time,
         rt::Value::from_time(rt::make_time(10, 30, 5, 25))},
        {"midnight", ColumnKind::Time, 0, 0, 0, rt::Value::from_time(1), Kind::Time, rt::Value::from_time(1)},
        {"last", ColumnKind::Time, 0, 0, 0, rt::Value::from_time(rt::kLastTime), Kind::Time,
         rt::Value::from_time(rt::kLastTime)},
        {"stamp", ColumnKind::DateTime, 0, 0, 0,
         rt::Value::from_datetime(77000, rt::make_time(23, 59, 59, 99)), Kind::DateTime,
         rt::Value::from_datetime(77000, rt::make_time(23, 59, 59, 99))},
        {"count", ColumnKind::Long, 0, 0, 0, rt::Value(-2147483647 - 1), Kind::Int,
         rt::Value(-2147483647 - 1)},
        {"flag", ColumnKind::Byte, 0, 0, 0, rt::Value(255), Kind::Int, rt::Value(255)},
        {"ratio", ColumnKind::Real, 0, 0, 0, rt::Value(0.1), Kind::Real, rt::Value(0.1)},
        {"no_amount", ColumnKind::Decimal, 15, 4, 0, rt::Value(), Kind::Decimal, dec("0.0000")},
        {"no_text", ColumnKind::Text, 0, 0, 10, rt::Value(), Kind::Text, rt::Value("")},
    };
    // All cases become columns of a single row, so one insert and one select cover them.
    std::string create = "CREATE TABLE DBA.VALS (id INTEGER NOT NULL PRIMARY KEY";
    for (const auto& c : cases) create += ", " + col(c.name, c.column, c.precision, c.scale, c.length);
    conn().execute_script(create + ")");
    std::string insert = "INSERT INTO DBA.VALS VALUES (1";
    for (size_t i = 0; i < std::size(cases); ++i) insert += ", ?";
    auto& ins = conn().cached(insert + ")");
    // The id is a literal in the statement, so the first case is parameter 1.
    for (size_t i = 0; i < std::size(cases); ++i) ins.bind(static_cast<int>(i) + 1, cases[i].stored);
    // False means that there is no row to read, as expected of an insert.
    EXPECT_FALSE(ins.step());
    EXPECT_EQ(ins.rows_affected(), 1);

    auto st = conn().prepare("SELECT * FROM DBA.VALS");
    ASSERT_TRUE(st->step());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Column 0 is the id, so case i sits in column i + 1.
        int column = static_cast<int>(i) + 1;
        EXPECT_EQ(st->column_name(column), c.name);
        rt::Value got = st->column_as(column, c.read_as, c.scale);
        EXPECT_EQ(got.kind(), c.read_as) << c.name;
        EXPECT_EQ(got, c.expected) << c.name << ": " << got;
        if (c.read_as == Kind::Decimal) {
            // Equality ignores the scale: 0.1 expected equals 0.1000 read. The four decimal places
            // therefore need a check of their own.
            EXPECT_EQ(got.as_decimal().scale(), c.scale) << c.name;
        }
    }
    EXPECT_FALSE(st->step());
}

// Here column is called without a wanted kind, so the value's kind has to come from the declared
// type of the column.
TEST_P(ValuesTest, NaturalValuesFollowTheColumnType) {
    make_table({col("amount", ColumnKind::Decimal, 15, 4), col("day", ColumnKind::Date),
                col("at", ColumnKind::Time), col("stamp", ColumnKind::DateTime),
                col("name", ColumnKind::Text, 0, 0, 5)});
    conn().execute(
        "INSERT INTO DBA.VALS VALUES (1, 2.5, '2011-10-23', '10:30:00', '2011-10-23 10:30:00', 'x'), "
        "(2, NULL, NULL, NULL, NULL, NULL)");
    auto st = conn().prepare("SELECT amount, day, at, stamp, name FROM DBA.VALS ORDER BY id");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->column(0).kind(), Kind::Decimal);
    EXPECT_EQ(st->column(0), rt::Value(dec("2.5")));
    EXPECT_EQ(st->column(1), rt::Value::from_date(77000));
    EXPECT_EQ(st->column(2), rt::Value::from_time(rt::make_time(10, 30, 0)));
    EXPECT_EQ(st->column(3), rt::Value::from_datetime(77000, rt::make_time(10, 30, 0)));
    EXPECT_EQ(st->column(4), rt::Value("x"));
    ASSERT_TRUE(st->step());
    // A plain read keeps null apart from zero and empty text; column_as then turns it into the
    // empty value of the kind, day 0 or "".
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(st->column(i).is_null()) << i;
    EXPECT_EQ(st->column_as(1, Kind::Date).as_date(), 0);
    EXPECT_EQ(st->column_as(4, Kind::Text).as_text(), "");
}

TEST_P(ValuesTest, DateLiteralsAndIsNullMeanWhatTheySay) {
    make_table({col("day", ColumnKind::Date), col("stamp", ColumnKind::DateTime)});
    auto& ins = conn().cached("INSERT INTO DBA.VALS (id, day, stamp) VALUES (?, ?, ?)");
    // In SQL terms these are 2011-10-23, no date, 2000-01-01 and 2011-10-24, stored under ids 1 to
    // 4.
    const rt::LONG days[] = {77000, 0, 72687, 77001};
    for (int i = 0; i < 4; ++i) {
        // The second row has a time of 8:00 but no date, and its stamp must still be null as a
        // whole.
        ins.bind_all({i + 1, rt::Value::from_date(days[i]),
                      rt::Value::from_datetime(days[i], rt::make_time(8, 0, 0))});
        ins.step();
        ins.reset();
    }
    // Day 0 has to be stored as NULL. Stored as a number or an early date it would also satisfy
    // day < '2011-01-01' and make that count 2 instead of 1.
    struct {
        const char* where;
        int64_t count;
    } cases[] = {
        {"day = '2011-10-23'", 1},
        {"day IS NULL", 1},
        {"day IS NOT NULL", 3},
        {"day >= '2011-10-23' AND day <= '2011-10-24'", 2},
        {"day < '2011-01-01'", 1},
        {"stamp = '2011-10-23 08:00:00'", 1},
        {"stamp >= '2011-10-23' AND stamp < '2011-10-24'", 1},
        {"stamp IS NULL", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conn().query_value(std::string("SELECT count(*) FROM DBA.VALS WHERE ") + c.where)->as_int(),
                  c.count)
            << c.where;
    // The minimum skips the null and finds 2000-01-01. The result of an expression has no declared
    // column type in SQLite, so the kind is given explicitly.
    auto first = conn().query_value("SELECT min(day) FROM DBA.VALS");
    EXPECT_EQ(db::convert_for_field(*first, Kind::Date, 0).as_date(), 72687);
    // A day number as a parameter compares like the literal.
    EXPECT_EQ(
        conn().query_value("SELECT id FROM DBA.VALS WHERE day = ?", {rt::Value::from_date(77001)})->as_int(),
        4);
}

TEST_P(ValuesTest, BlankPaddedTextFindsTheStoredText) {
    make_table({col("login", ColumnKind::Text, 0, 0, 12)});
    // The fixed-length string fills ADMIN up with seven blanks, and the view includes them.
    rt::STRING<12> login("ADMIN");
    ASSERT_EQ(login.view().size(), 12u);
    conn().execute("INSERT INTO DBA.VALS (id, login) VALUES (1, ?)", {rt::Value(login.view())});
    // A length of 5 shows that the blanks were removed on the way in, not merely ignored when
    // comparing.
    EXPECT_EQ(conn().query_value("SELECT length(login) FROM DBA.VALS")->as_int(), 5);
    EXPECT_EQ(
        conn().query_value("SELECT id FROM DBA.VALS WHERE login = ?", {rt::Value(login.view())})->as_int(),
        1);
    // Text placed in the statement through quote must lose its padding just as a bound parameter
    // does.
    EXPECT_EQ(
        conn().query_value("SELECT id FROM DBA.VALS WHERE login = " + db::quote(login.view()))->as_int(), 1);
    // Case still counts, on both engines.
    EXPECT_FALSE(conn().query_value("SELECT id FROM DBA.VALS WHERE login = 'admin'").has_value());
    // SQLite's LIKE ignores the case of ASCII letters by default, so this result needs a setting
    // on that engine.
    EXPECT_FALSE(conn().query_value("SELECT id FROM DBA.VALS WHERE login LIKE 'adm%'").has_value());
}

TEST_P(ValuesTest, ValuesThatDoNotFitTheirColumnAreRefused) {
    make_table({col("n", ColumnKind::Long), col("s", ColumnKind::Short),
                col("name", ColumnKind::Text, 0, 0, 3), col("amount", ColumnKind::Decimal, 5, 2),
                col("day", ColumnKind::Date)});
    // Each statement breaks one column's rule: 40000 is past the 16-bit limit of 32767, 'abcd' is
    // one character too long, and 1000.00 needs six digits where five are allowed. SQLite on its
    // own would store such values, as it does not enforce declared lengths or precision.
    const char* bad[] = {
        "INSERT INTO DBA.VALS (id, n) VALUES (1, 'abc')",
        "INSERT INTO DBA.VALS (id, s) VALUES (1, 40000)",
        "INSERT INTO DBA.VALS (id, name) VALUES (1, 'abcd')",
        "INSERT INTO DBA.VALS (id, amount) VALUES (1, 1000.00)",
        "INSERT INTO DBA.VALS (id, day) VALUES (1, '2011-02-30')",
        "INSERT INTO DBA.VALS (id, day) VALUES (1, 'soon')",
    };
    for (const char* sql : bad) {
        try {
            conn().execute(sql);
            // Reached only when the statement was accepted. The loop goes on, so one run reports
            // every value that slipped through.
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const db::DbError& e) {
            // Callers can rely on the same error kind from both engines, whatever the wording of
            // the message.
            EXPECT_EQ(e.kind(), db::ErrorKind::Conversion) << sql << ": " << e.what();
        }
    }
    EXPECT_EQ(conn().query_value("SELECT count(*) FROM DBA.VALS")->as_int(), 0);
    // Values right at the limits are accepted: three characters in a column of three, 999.99 as
    // the largest NUMERIC(5,2), and 29 February of a leap year.
    conn().execute(
        "INSERT INTO DBA.VALS (id, n, s, name, amount, day) VALUES (1, 7, -5, 'abc', 999.99, '2012-02-29')");
    EXPECT_EQ(conn().query_value("SELECT count(*) FROM DBA.VALS")->as_int(), 1);
}

// Amounts in SQL: sums, averages and rounding are exact on both engines.
TEST_P(ValuesTest, DecimalSumsAreExact) {
    make_table({col("amount", ColumnKind::Decimal, 19, 4)});
    {
        db::Transaction tx(conn());
        auto& ins = conn().cached("INSERT INTO DBA.VALS (id, amount) VALUES (?, ?)");
        // 100000 times 0.0001 is exactly 10. Adding the same amounts as doubles would gather
        // rounding errors and need not end on 10.
        for (int i = 1; i <= 100000; ++i) {
            ins.bind(1, i);
            ins.bind(2, dec("0.0001"));
            ins.step();
        }
        tx.commit();
    }
    auto sum = conn().query_value("SELECT sum(amount) FROM DBA.VALS");
    ASSERT_TRUE(sum);
    EXPECT_EQ(db::convert_for_field(*sum, Kind::Decimal, 4), rt::Value(dec("10")));
    // HAVING without GROUP BY treats the table as one group, so a row comes back only if the sum
    // equals 10 inside the engine. The second query repeats this with 10.0000, which must compare
    // as the same number.
    EXPECT_EQ(conn().query_value("SELECT count(*) FROM DBA.VALS HAVING sum(amount) = 10")->as_int(), 100000);
    EXPECT_EQ(conn().query_value("SELECT count(*) FROM DBA.VALS HAVING sum(amount) = 10.0000")->as_int(),
              100000);

    // The ids 1 to 4 are used again below.
    conn().execute("DELETE FROM DBA.VALS");
    conn().execute("INSERT INTO DBA.VALS (id, amount) VALUES (1, 0.1), (2, 0.2), (3, 2.675), (4, -2.675)");
    // The double nearest 2.675 lies slightly below it and would round to 2.67. Exact decimals give
    // 2.68, and -2.68 for the negative, as halves round away from zero. An empty expected text
    // stands for null, the sum over no rows.
    struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT sum(amount) FROM DBA.VALS WHERE id < 3", "0.3"},
        {"SELECT count(*) FROM DBA.VALS WHERE id < 3 HAVING sum(amount) = 0.3", "2"},
        {"SELECT avg(amount) FROM DBA.VALS WHERE id < 3", "0.15"},
        {"SELECT round(amount, 2) FROM DBA.VALS WHERE id = 3", "2.68"},
        {"SELECT round(amount, 2) FROM DBA.VALS WHERE id = 4", "-2.68"},
        {"SELECT round(2.675, 2) FROM DBA.VALS WHERE id = 1", "2.68"},
        {"SELECT round(amount) FROM DBA.VALS WHERE id = 3", "3"},
        {"SELECT id FROM DBA.VALS WHERE round(amount * 3, 4) = 0.6", "2"},
        {"SELECT sum(amount) FROM DBA.VALS WHERE id > 99", ""},
        {"SELECT coalesce(sum(amount), 0) FROM DBA.VALS WHERE id > 99", "0"},
    };
    for (const auto& c : cases) {
        auto v = conn().query_value(c.sql);
        // The optional tells whether there was a row. A sum over nothing still returns one, with
        // null in it.
        ASSERT_TRUE(v) << c.sql;
        if (*c.expected == 0) {
            EXPECT_TRUE(v->is_null()) << c.sql;
            continue;
        }
        EXPECT_EQ(db::convert_for_field(*v, Kind::Decimal, 4).as_decimal(), dec(c.expected))
            << c.sql << ": " << *v;
    }
}

TEST_P(ValuesTest, RunningSumsOverAWindowAreExact) {
    make_table({col("amount", ColumnKind::Decimal, 19, 4)});
    conn().execute("INSERT INTO DBA.VALS (id, amount) VALUES (1, 0.1), (2, 0.2), (3, 0.3), (4, 0.4)");
    // The frame holds the current row and the one before it: 0.1, then 0.1 + 0.2, 0.2 + 0.3 and
    // 0.3 + 0.4. From the third row on, a value leaves the frame as another enters, so removal has
    // to be exact as well.
    auto st = conn().prepare(
        "SELECT id, sum(amount) OVER (ORDER BY id ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM DBA.VALS "
        "ORDER BY id");
    const char* expected[] = {"0.1", "0.3", "0.5", "0.7"};
    for (const char* e : expected) {
        ASSERT_TRUE(st->step());
        EXPECT_EQ(st->column_as(1, Kind::Decimal, 4).as_decimal(), dec(e));
        // Read as a real, the sum must be the very double that the text denotes. Adding 0.1 and
        // 0.2 as doubles would give 0.30000000000000004 in the second row and fail.
        EXPECT_EQ(st->column_as(1, Kind::Real).as_real(), std::stod(e));
    }
}

DEBKO_INSTANTIATE_ENGINES(ValuesTest);

}  // namespace
