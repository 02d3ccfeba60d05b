// test_function.cpp: database functions of owner DBA that SQL calls inside a
// larger statement (list filters) give the same answers on both engines,
// called as name(...) or DBA.name(...).
#include <gtest/gtest.h>

#include "db/connection.h"
#include "support/db_fixture.h"

namespace {

using Kind = rt::Value::Kind;

// SqlFunction holds the rule twice: a C++ callback and the text of a PostgreSQL function with the
// same name and argument count. A change to one needs the same change to the other, since the
// tests expect equal answers.
db::SqlFunction twice() {
    return {"QZ_Twice", 1,
            [](db::Connection&, std::span<const rt::Value> a) -> rt::Value {
                // A null argument gives a null result, as x * 2 does in SQL. The third DOCS row
                // has no Amount and relies on this.
                if (a[0].is_null()) return rt::Value();
                return a[0].as_decimal() * rt::Decimal(2);
            },
            "CREATE OR REPLACE FUNCTION DBA.QZ_Twice(x NUMERIC) RETURNS NUMERIC LANGUAGE sql IMMUTABLE "
            "AS $$ SELECT x * 2 $$"};
}

// Its SQL form is STABLE where QZ_Twice is IMMUTABLE, because the answer depends on a table.
// PostgreSQL may compute an IMMUTABLE call with constant arguments once while planning, which
// would go stale here.
db::SqlFunction get_config() {
    return {"GetConfig", 1,
            [](db::Connection& c, std::span<const rt::Value> a) -> rt::Value {
                auto v = c.query_value("SELECT ConfigValue FROM DBA.QZ_CONFIG WHERE ConfigKey = ?", {a[0]});
                // A key without a row gives empty text, not null, to match the coalesce in the SQL
                // form.
                return v ? *v : rt::Value("");
            },
            "CREATE OR REPLACE FUNCTION DBA.GetConfig(k VARCHAR) RETURNS VARCHAR LANGUAGE sql STABLE "
            "AS $$ SELECT coalesce((SELECT ConfigValue FROM dba.qz_config WHERE ConfigKey = k), '') $$"};
}

// The SQL body names its arguments $1 and $2 because login and trtype are also columns of
// approvers. In a LANGUAGE sql function a bare name that fits both means the column.
db::SqlFunction allowed_to_approve() {
    return {
        "QZ_AllowedToApprove", 2,
        [](db::Connection& c, std::span<const rt::Value> a) -> rt::Value {
            // The result is tested for presence, not for its value, so several matching rows still
            // give 1, as EXISTS does.
            return c.query_value("SELECT 1 FROM DBA.APPROVERS WHERE Login = ? AND TrType = ?", {a[0], a[1]})
                       ? 1
                       : 0;
        },
        "CREATE OR REPLACE FUNCTION DBA.QZ_AllowedToApprove(login VARCHAR, trtype VARCHAR) RETURNS INTEGER "
        "LANGUAGE sql STABLE AS $$ SELECT CASE WHEN EXISTS (SELECT 1 FROM dba.approvers a "
        "WHERE a.Login = $1 AND a.TrType = $2) THEN 1 ELSE 0 END $$"};
}

class FunctionTest : public dbtest::EngineTest {
  protected:
    void SetUp() override {
        dbtest::EngineTest::SetUp();
        // ADMIN may approve INV but not PMT, so of the three documents 1 and 3 pass the approval
        // filter and 2 does not.
        conn().execute_script(
            "CREATE TABLE DBA.QZ_CONFIG (ConfigKey VARCHAR(40) PRIMARY KEY, ConfigValue VARCHAR(255));"
            "CREATE TABLE DBA.APPROVERS (Login VARCHAR(12), TrType VARCHAR(6));"
            "CREATE TABLE DBA.DOCS (id INTEGER PRIMARY KEY, TrType VARCHAR(6), Amount NUMERIC(15,4));"
            "INSERT INTO DBA.QZ_CONFIG VALUES ('RVQ_UserLimited', '1');"
            "INSERT INTO DBA.APPROVERS VALUES ('ADMIN', 'INV');"
            "INSERT INTO DBA.DOCS VALUES (1, 'INV', 1.25), (2, 'PMT', 2.5), (3, 'INV', NULL)");
        // The functions come after the tables, because PostgreSQL checks the body of a LANGUAGE
        // sql function when it is created and would refuse one that reads a missing table.
        for (const auto& f : {twice(), get_config(), allowed_to_approve()}) conn().register_function(f);
    }
};

TEST_P(FunctionTest, FunctionsGiveTheSameAnswersOnBothEngines) {
    struct {
        const char* sql;
        std::vector<rt::Value> params;
        std::vector<const char*> rows;  // first column of each row, as text of a 2-place decimal or as text
        // The kind the value is converted to before comparison, so that an id or a count can be
        // listed as text.
        Kind kind;
    } cases[] = {
        {"SELECT QZ_Twice(Amount) FROM DBA.DOCS ORDER BY id", {}, {"2.50", "5.00", ""}, Kind::Decimal},
        {"SELECT DBA.QZ_Twice(Amount) FROM DBA.DOCS WHERE DBA.QZ_Twice(Amount) > 3",
         {},
         {"5.00"},
         Kind::Decimal},
        {"SELECT \"DBA\".qz_twice(1.5)", {}, {"3.00"}, Kind::Decimal},
        {"SELECT GetConfig('RVQ_UserLimited')", {}, {"1"}, Kind::Text},
        {"SELECT DBA.GetConfig(?)", {rt::Value("RVQ_UserLimited   ")}, {"1"}, Kind::Text},
        {"SELECT DBA.GetConfig('NoSuchKey')", {}, {""}, Kind::Text},
        {"SELECT id FROM DBA.DOCS d WHERE DBA.QZ_AllowedToApprove(?, d.TrType) = 1 ORDER BY id",
         {rt::Value("ADMIN")},
         {"1", "3"},
         Kind::Text},
        {"SELECT id FROM DBA.DOCS d WHERE QZ_AllowedToApprove('GUEST', d.TrType) = 1", {}, {}, Kind::Text},
        {"SELECT count(*) FROM DBA.DOCS WHERE DBA.GetConfig('RVQ_UserLimited') = '1'", {}, {"3"}, Kind::Text},
    };
    for (const auto& c : cases) {
        auto st = conn().prepare(c.sql);
        st->bind_all(c.params);
        std::vector<std::string> got;
        while (st->step()) {
            rt::Value v = st->column(0);
            // A null is listed as empty text: doubling the missing Amount of document 3 gives the
            // last entry of the first case.
            if (v.is_null())
                got.push_back("");
            else
                got.push_back(db::convert_for_field(v, c.kind, 2).as_text());
        }
        // Whole lists are compared, so a missing, extra or misplaced row fails too. The queries
        // that return several rows therefore carry an ORDER BY.
        EXPECT_EQ(got, std::vector<std::string>(c.rows.begin(), c.rows.end())) << c.sql;
    }
}

TEST_P(FunctionTest, ANewDefinitionReplacesTheOldOne) {
    // Builds definitions that share a name and differ in the number returned. The callback
    // captures n by value because it outlives the call to version.
    auto version = [](int n) {
        return db::SqlFunction{
            "QZ_Version", 0, [n](db::Connection&, std::span<const rt::Value>) { return rt::Value(n); },
            "CREATE OR REPLACE FUNCTION DBA.QZ_Version() RETURNS INTEGER LANGUAGE sql AS $$ SELECT " +
                std::to_string(n) + " $$"};
    };
    conn().register_function(version(1));
    EXPECT_EQ(conn().query_value("SELECT DBA.QZ_Version()")->as_int(), 1);
    // PostgreSQL keeps the function in the database, so this connection meets a definition that
    // already exists, while SQLite functions belong to one connection. Registering version 1 again
    // must work in both situations.
    auto other = open_another();
    other->register_function(version(1));
    EXPECT_EQ(other->query_value("SELECT QZ_Version()")->as_int(), 1);
    other->register_function(version(2));
    EXPECT_EQ(other->query_value("SELECT QZ_Version()")->as_int(), 2);
}

TEST_P(FunctionTest, AFunctionUsedInsideATransactionSeesItsWrites) {
    db::Transaction tx(conn());
    // GetConfig reads through the connection that called it, so it finds '0' before any commit and
    // '1' again after the rollback.
    conn().execute("UPDATE DBA.QZ_CONFIG SET ConfigValue = '0' WHERE ConfigKey = 'RVQ_UserLimited'");
    EXPECT_EQ(conn().query_value("SELECT DBA.GetConfig('RVQ_UserLimited')")->as_text(), "0");
    tx.rollback();
    EXPECT_EQ(conn().query_value("SELECT DBA.GetConfig('RVQ_UserLimited')")->as_text(), "1");
}

DEBKO_INSTANTIATE_ENGINES(FunctionTest);

}  // namespace
