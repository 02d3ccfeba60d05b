// test_connection.cpp: what callers rely on from a connection, on both engines:
// names in any spelling reach the one object of owner DBA, a failed statement
// undoes only itself, errors carry their kind, and quoted values stay values.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "db/column_type.h"
#include "db/connection.h"
#include "db/database_clock.h"
#include "runtime/date.h"
#include "support/db_fixture.h"

namespace {

using Kind = rt::Value::Kind;

// Each test gets a fresh parent table, RPTRTYPEUSERS, and a child, RPTRANSHDR, that refers to it.
// Most tests first add the type INV, because a child row with an unknown type is refused, and
// several use that refusal as their failing statement.
class ConnectionTest : public dbtest::EngineTest {
  protected:
    void SetUp() override {
        dbtest::EngineTest::SetUp();
        // The parent's primary key is the pair (TrType, Login), but the child refers to TrType
        // alone. A foreign key needs a unique target, so the separate unique index has to exist
        // before the child table is created. REFERENCES leaves out the owner on purpose or not,
        // yet must still reach the table in DBA.
        conn().execute_script(
            "CREATE TABLE DBA.RPTRTYPEUSERS (TrType VARCHAR(6) NOT NULL, Login VARCHAR(60) NOT NULL, "
            "  Discrepancy1 NUMERIC(15,4), CONSTRAINT PK_RPTRTYPEUSERS PRIMARY KEY (TrType, Login));"
            "CREATE UNIQUE INDEX RPTRTYPEUSERS_TRTYPE ON DBA.RPTRTYPEUSERS (TrType);"
            "CREATE TABLE DBA.RPTRANSHDR (TrNo VARCHAR(15) NOT NULL PRIMARY KEY, TrType VARCHAR(6) NOT NULL, "
            "  Amount NUMERIC(19,4) NOT NULL, CONSTRAINT FK_RPTRANSHDR_REF_RPTRTYPEUSERS FOREIGN KEY "
            "(TrType) "
            "  REFERENCES RPTRTYPEUSERS (TrType))");
    }
    // The table name is joined into the text because a name cannot be bound as a parameter, so
    // pass fixed names only.
    int64_t count(const std::string& table) {
        return conn().query_value("SELECT count(*) FROM " + table)->as_int();
    }
    // TrType is unique by itself, so adding the same type twice fails even with another login.
    // Discrepancy1 stays null, which the half-way failure test relies on.
    void add_type(const char* type, const char* login = "ADMIN") {
        conn().execute("INSERT INTO DBA.RPTRTYPEUSERS (TrType, Login) VALUES (?, ?)", {type, login});
    }
};

// The database's clock is its own, local to it; tests move it apart from the
// program's, and it runs on from where it was put.
TEST_P(ConnectionTest, TheDatabasesClockCanBeSetApartFromTheProgramsAndRunsOn) {
    // The unpinned time is read first, so that the last check can tell whether the clock came back
    // to it.
    rt::DateTimePair real = db::database_now(conn());
    EXPECT_GT(real.date, rt::make_date(2020, 1, 1));
    EXPECT_GT(real.time, 0);
    db::pin_database_clock_for_test(conn(), rt::make_date(2030, 1, 2), rt::make_time(12, 0, 0));
    rt::DateTimePair pinned = db::database_now(conn());
    // A shift of zero ends the pinning. The pinned reading is already held in a variable, so the
    // checks below still see it, while the last one reads the clock again and expects the real
    // date.
    db::shift_database_clock_for_test(0);
    EXPECT_EQ(pinned.date, rt::make_date(2030, 1, 2));
    EXPECT_GE(pinned.time, rt::make_time(12, 0, 0));
    // The pinned clock keeps running, so the reading may be a little past 12:00:00. A window of
    // one minute allows for that.
    EXPECT_LT(pinned.time, rt::make_time(12, 1, 0));
    EXPECT_EQ(db::database_now(conn()).date, real.date);
}

TEST_P(ConnectionTest, AnySpellingOfANameFindsTheRow) {
    conn().execute("INSERT INTO RPTRTYPEUSERS (TrType, Login, Discrepancy1) VALUES ('INV', 'ADMIN', 2.5)");
    // The first view reaches its columns through an alias, the second through the bare table name
    // without an owner. Both are read below under several spellings.
    conn().execute_script(
        "CREATE VIEW DBA.VRPTYPES AS SELECT u.TrType, u.Discrepancy1 FROM DBA.RPTRTYPEUSERS u;"
        "CREATE VIEW DBA.VRPTYPES2 AS SELECT RPTRTYPEUSERS.TrType FROM RPTRTYPEUSERS");
    // Plain PostgreSQL matches a quoted name by its exact case and folds an unquoted one to lower
    // case, so "TRTYPE" and "trtype" would be two different columns there. The connection has to
    // make them one.
    const char* spellings[] = {
        "SELECT TrType FROM DBA.RPTRTYPEUSERS",
        "SELECT TRTYPE FROM DBA.RPTrTypeUsers",
        "SELECT RPU.\"TRTYPE\" FROM \"DBA\".RPTRTYPEUSERS RPU",
        "SELECT RPTRTYPEUSERS.TrType FROM RPTRTYPEUSERS",
        "SELECT \"trtype\" FROM \"dba\".\"rptrtypeusers\"",
        "SELECT dba.rptrtypeusers.trtype FROM dba.rptrtypeusers",
        "SELECT vIn1.\"TrType\" FROM DBA.VRPTYPES vIn1 WHERE vIn1.\"Discrepancy1\" = 2.5",
        "SELECT TrType FROM VRPTYPES2",
        "SELECT TrType FROM DBA.vrptypes2",
    };
    for (const char* sql : spellings) {
        auto v = conn().query_value(sql);
        ASSERT_TRUE(v) << sql;
        EXPECT_EQ(v->as_text(), "INV") << sql;
    }
    // Two of these names are views: table_exists() answers for them as well as for tables.
    for (const char* name :
         {"RPTRTYPEUSERS", "DBA.RPTrTypeUsers", "rptrtypeusers", "VRPTYPES", "DBA.vrptypes2"})
        EXPECT_TRUE(conn().table_exists(name)) << name;
    EXPECT_FALSE(conn().table_exists("DBA.NOSUCHTABLE"));
}

TEST_P(ConnectionTest, ColumnNamesAreFoldedToLowerCase) {
    add_type("INV");
    auto st = conn().prepare(
        "SELECT TrType, Login AS \"UserLogin\", count(*) AS n FROM DBA.RPTRTYPEUSERS GROUP BY TrType, Login");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->column_count(), 3);
    EXPECT_EQ(st->column_name(0), "trtype");
    // Even an alias quoted in mixed case comes back folded, so callers must look columns up in
    // lower case. Columns count from 0, whereas bind() counts parameters from 1.
    EXPECT_EQ(st->column_name(1), "userlogin");
    EXPECT_EQ(st->column_name(2), "n");
}

// PostgreSQL by itself refuses every further statement of a transaction once one has failed, until
// a rollback. The insert of row '2' after two failures shows that the connection confines the
// damage: 10 + 30 gives the 40 read at the end.
TEST_P(ConnectionTest, AFailedStatementInATransactionUndoesOnlyItself) {
    add_type("INV");
    db::Transaction tx(conn());
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('1', 'INV', 10)");
    EXPECT_THROW(conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('1', 'INV', 20)"), db::DbError);
    EXPECT_THROW(conn().execute("UPDATE DBA.NOSUCHTABLE SET x = 1"), db::DbError);
    EXPECT_FALSE(conn().last_error().empty());
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('2', 'INV', 30)");
    // A statement that succeeds clears the last error, so it must be read before the next
    // statement runs.
    EXPECT_TRUE(conn().last_error().empty());
    EXPECT_EQ(conn().transaction_depth(), 1);
    tx.commit();
    EXPECT_FALSE(conn().in_transaction());
    // A second connection sees only what was really committed.
    auto other = open_another();
    EXPECT_EQ(other->query_value("SELECT sum(Amount) FROM DBA.RPTRANSHDR")->as_int(), 40);
}

TEST_P(ConnectionTest, ATransactionThatFailsHalfWayLeavesNothing) {
    add_type("INV");
    try {
        // The transaction lives inside the try block, so its destructor rolls back before the
        // handler runs. That is why the checks after the handler find no open transaction, no rows
        // and the update undone.
        db::Transaction tx(conn());
        conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('1', 'INV', 10)");
        conn().execute("UPDATE DBA.RPTRTYPEUSERS SET Discrepancy1 = 5");
        conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('2', 'NOTYPE', 10)");  // no such type
        tx.commit();
        FAIL() << "the foreign key was not enforced";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Constraint);
    }
    EXPECT_FALSE(conn().in_transaction());
    EXPECT_EQ(count("DBA.RPTRANSHDR"), 0);
    EXPECT_TRUE(conn().query_value("SELECT Discrepancy1 FROM DBA.RPTRTYPEUSERS")->is_null());
}

TEST_P(ConnectionTest, NestedTransactionsAreSavepoints) {
    add_type("INV");
    // Three levels end differently here: row '2' is rolled back with its savepoint, row '3' is
    // kept by the inner commit, and the outer commit makes the rest permanent. The sum is 1 + 3 =
    // 4.
    conn().begin();
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('1', 'INV', 1)");
    conn().begin();
    EXPECT_EQ(conn().transaction_depth(), 2);
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('2', 'INV', 2)");
    conn().rollback();
    conn().begin();
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('3', 'INV', 3)");
    conn().commit();
    {
        // Leaving the scope undoes only this inner level, so the depth falls back to 1 and the
        // outer rows survive.
        db::Transaction inner(conn());  // never used, never committed
    }
    EXPECT_EQ(conn().transaction_depth(), 1);
    conn().commit();
    EXPECT_EQ(conn().query_value("SELECT sum(Amount) FROM DBA.RPTRANSHDR")->as_int(), 4);
    // With no transaction open, commit() and rollback() raise instead of doing nothing, so an
    // unbalanced call shows up.
    EXPECT_THROW(conn().commit(), db::DbError);
    EXPECT_THROW(conn().rollback(), db::DbError);
}

TEST_P(ConnectionTest, FailuresCarryTheirKindAndTheDriversText) {
    add_type("INV");
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('1', 'INV', 10)");
    // The kind has to be the same on both engines, while the exact code is compared only on
    // PostgreSQL; on SQLite it just has to be present. The DELETE fails because row '1' still
    // refers to the type INV.
    struct {
        const char* sql;
        db::ErrorKind kind;
        const char* sqlstate;  // PostgreSQL's code
    } cases[] = {
        {"INSERT INTO DBA.RPTRANSHDR VALUES ('1', 'INV', 10)", db::ErrorKind::Constraint, "23505"},
        {"INSERT INTO DBA.RPTRANSHDR VALUES ('2', 'NONE', 10)", db::ErrorKind::Constraint, "23503"},
        {"INSERT INTO DBA.RPTRANSHDR (TrNo, TrType) VALUES ('3', 'INV')", db::ErrorKind::Constraint, "23502"},
        {"DELETE FROM DBA.RPTRTYPEUSERS", db::ErrorKind::Constraint, "23503"},
        {"SELECT * FROM DBA.NOSUCHTABLE", db::ErrorKind::NotFound, "42P01"},
        {"SELECT NoSuchColumn FROM DBA.RPTRANSHDR", db::ErrorKind::NotFound, "42703"},
        {"SELECT DBA.NoSuchFunction(1)", db::ErrorKind::NotFound, "42883"},
        {"SELEKT 1", db::ErrorKind::Other, "42601"},
    };
    for (const auto& c : cases) {
        // Each statement fails once by itself and once inside a transaction. The commit after the
        // failure must still be accepted, since only the statement was undone.
        for (bool in_tx : {false, true}) {
            if (in_tx) conn().begin();
            try {
                conn().execute(c.sql);
                ADD_FAILURE() << "no error: " << c.sql;
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.kind(), c.kind) << c.sql << ": " << e.what();
                EXPECT_FALSE(e.driver_message().empty());
                EXPECT_EQ(std::string(e.what()), e.driver_message());
                EXPECT_EQ(conn().last_error(), e.driver_message());
                if (is_postgres())
                    EXPECT_EQ(e.code(), c.sqlstate) << c.sql;
                else
                    EXPECT_FALSE(e.code().empty());
            }
            if (in_tx) conn().commit();
        }
    }
    // Neither table has changed after all the failures and the commits that followed them.
    EXPECT_EQ(count("DBA.RPTRANSHDR"), 1);
    EXPECT_EQ(count("DBA.RPTRTYPEUSERS"), 1);
}

TEST_P(ConnectionTest, AQuoteInsideAValueCannotEndItsQuotedText) {
    // Each value would change the statement if its quote ended the text: the fourth would match
    // every row in the WHERE clause below, and the fifth would empty the table.
    const char* values[] = {
        "O'Brien", "'", "''", "a' OR '1'='1", "x'); DELETE FROM DBA.RPTRTYPEUSERS; --", "back\\slash'", "  "};
    int n = 0;
    for (const char* v : values) {
        std::string type = "T" + std::to_string(++n);
        conn().execute("INSERT INTO DBA.RPTRTYPEUSERS (TrType, Login) VALUES (" + db::quote(type) + ", " +
                       db::quote(v) + ")");
        auto back = conn().query_value("SELECT Login FROM DBA.RPTRTYPEUSERS WHERE TrType = ?", {type});
        ASSERT_TRUE(back) << v;
        // Trailing blanks are dropped by quote(), so a value of two blanks is stored as an empty
        // text. The other values come back unchanged.
        EXPECT_EQ(back->as_text(), std::string(v) == "  " ? "" : v);
        EXPECT_EQ(conn()
                      .query_value("SELECT count(*) FROM DBA.RPTRTYPEUSERS WHERE Login = " + db::quote(v))
                      ->as_int(),
                  1)
            << v;
    }
    EXPECT_EQ(count("DBA.RPTRTYPEUSERS"), static_cast<int64_t>(std::size(values)));
    EXPECT_EQ(db::quote("ADMIN   "), "'ADMIN'");
    EXPECT_EQ(db::quote("it's"), "'it''s'");
}

TEST_P(ConnectionTest, StatementsRunAgainWithNewValues) {
    auto& ins = conn().cached("INSERT INTO DBA.RPTRTYPEUSERS (TrType, Login, Discrepancy1) VALUES (?, ?, ?)");
    // The same text gives the same statement object, so two users of one text share its bindings
    // and its position. Code that needs a cursor of its own uses prepare() instead.
    EXPECT_EQ(&ins,
              &conn().cached("INSERT INTO DBA.RPTRTYPEUSERS (TrType, Login, Discrepancy1) VALUES (?, ?, ?)"));
    EXPECT_EQ(ins.parameter_count(), 3);
    for (int i = 0; i < 3; ++i) {
        // The statement is bound again right after a step, with no reset() in between. Rows T0, T1
        // and T2 get the values 0, 1 and 2, on which the counts below depend. An insert yields no
        // row, so step() returns false although it succeeded.
        ins.bind_all({"T" + std::to_string(i), "U", rt::Value(i)});
        EXPECT_FALSE(ins.step());
        EXPECT_EQ(ins.rows_affected(), 1);
    }
    EXPECT_THROW(ins.bind(4, 1), db::DbError);
    auto st = conn().prepare("SELECT TrType FROM DBA.RPTRTYPEUSERS WHERE Discrepancy1 >= ? ORDER BY TrType");
    st->bind(1, 1);
    std::vector<std::string> got;
    while (st->step()) got.push_back(st->column(0).as_text());
    EXPECT_FALSE(st->step());  // stays done until reset
    // reset() starts the query again but keeps the bound 1, so T1 and T2 are read a second time.
    st->reset();               // same value bound
    while (st->step()) got.push_back(st->column(0).as_text());
    EXPECT_EQ(got, (std::vector<std::string>{"T1", "T2", "T1", "T2"}));
    EXPECT_EQ(conn().execute("UPDATE DBA.RPTRTYPEUSERS SET Login = ? WHERE Discrepancy1 < ?", {"V", 2}), 2);
    EXPECT_EQ(conn().execute("DELETE FROM DBA.RPTRTYPEUSERS WHERE Login = ?", {"nobody"}), 0);
    // No row at all gives an empty optional, which differs from a row whose value is null. Callers
    // have to test for the two separately.
    EXPECT_FALSE(conn().query_value("SELECT TrType FROM DBA.RPTRTYPEUSERS WHERE 1 = 2"));
}

TEST_P(ConnectionTest, AScriptRunsWhollyOrNotAtAll) {
    // The first two statements succeed and only the third fails, yet the table is gone afterwards:
    // creating a table is undone along with the writes.
    EXPECT_THROW(conn().execute_script("CREATE TABLE DBA.A1 (x INTEGER);"
                                       "INSERT INTO DBA.A1 VALUES (1);"
                                       "INSERT INTO DBA.NOSUCH VALUES (1)"),
                 db::DbError);
    EXPECT_FALSE(conn().table_exists("A1"));
    conn().begin();
    add_type("INV");
    // Inside an open transaction a failed script undoes only its own statements. The type added
    // before it and the script run after it are both kept by the commit.
    EXPECT_THROW(conn().execute_script("CREATE TABLE DBA.A2 (x INTEGER); SELECT * FROM DBA.NOSUCH"),
                 db::DbError);
    conn().execute_script("CREATE TABLE DBA.A3 (x INTEGER); INSERT INTO DBA.A3 VALUES (1)");
    conn().commit();
    EXPECT_FALSE(conn().table_exists("A2"));
    EXPECT_TRUE(conn().table_exists("A3"));
    EXPECT_EQ(count("DBA.RPTRTYPEUSERS"), 1);
}

TEST_P(ConnectionTest, AnotherConnectionWaitsForAWriterInsteadOfFailing) {
    add_type("INV");
    auto other = open_another();
    conn().begin();
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('1', 'INV', 1)");
    std::string error;
    // The thread may reach its insert before or after the commit below, and must succeed either
    // way. The error text is read only after join(), so the two threads never touch it at once.
    std::thread writer([&] {
        try {
            other->execute("INSERT INTO DBA.RPTRANSHDR VALUES ('2', 'INV', 2)");
        } catch (const db::DbError& e) {
            error = e.what();
        }
    });
    conn().commit();
    writer.join();
    EXPECT_EQ(error, "");
    EXPECT_EQ(count("DBA.RPTRANSHDR"), 2);
}

// A connection that still holds a row of a query it has not read to its end
// must still be able to write once another connection has written meanwhile:
// on SQLite its old snapshot would refuse the write lock with "database is
// locked" at once, however long the busy timeout.
TEST_P(ConnectionTest, AWriterWithAQueryHalfReadWaitsForTheOthersInsteadOfFailing) {
    add_type("INV");
    for (int i = 0; i < 5; ++i)
        conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES (?, 'INV', ?)", {std::to_string(i), i});
    auto other = open_another();
    struct Case {
        const char* what;
        bool in_transaction;
    };
    for (Case c : {Case{"transaction", true}, Case{"single statement", false}}) {
        SCOPED_TRACE(c.what);
        // This cached query is left half read into the second round. There cached() must start it
        // over, or step() would move on to row '1' and the check for "0" at the end of the round
        // would fail.
        auto& lookup = conn().cached("SELECT TrNo FROM DBA.RPTRANSHDR ORDER BY TrNo");
        ASSERT_TRUE(lookup.step());
        auto cursor = conn().prepare("SELECT TrNo, Amount FROM DBA.RPTRANSHDR ORDER BY TrNo");
        ASSERT_TRUE(cursor->step());
        // This write comes after both queries have begun reading, which makes their view of the
        // data out of date before this connection writes.
        other->execute("UPDATE DBA.RPTRANSHDR SET Amount = Amount + 1 WHERE TrNo = '4'");
        if (c.in_transaction) {
            db::Transaction tx(conn());
            conn().execute("UPDATE DBA.RPTRANSHDR SET Amount = Amount + 10 WHERE TrNo = '0'");
            tx.commit();
        } else {
            conn().execute("UPDATE DBA.RPTRANSHDR SET Amount = Amount + 10 WHERE TrNo = '0'");
        }
        // The half-read query goes on where it was.
        std::vector<std::string> rest;
        while (cursor->step()) rest.push_back(cursor->column(0).as_text());
        EXPECT_EQ(rest, (std::vector<std::string>{"1", "2", "3", "4"}));
        EXPECT_EQ(lookup.column(0).as_text(), "0");
    }
    // Row '0' started at 0 and got 10 in each of two rounds, giving 20. Row '4' started at 4 and
    // got 1 from the other connection in each round, giving 6.
    EXPECT_EQ(conn().query_value("SELECT Amount FROM DBA.RPTRANSHDR WHERE TrNo = '0'")->as_int(), 20);
    EXPECT_EQ(conn().query_value("SELECT Amount FROM DBA.RPTRANSHDR WHERE TrNo = '4'")->as_int(), 6);
}

// Eight writers at once, each holding a half-read query while it saves: all of
// them get through, one after another.
TEST_P(ConnectionTest, EightWritersAtOnceAllSucceed) {
    add_type("INV");
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('N', 'INV', 0)");
    constexpr int kWriters = 8, kRounds = 25;
    std::vector<std::string> errors(kWriters);
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            // An exception that leaves a thread's function ends the whole program, so each thread
            // catches its own and stores the text in its own slot. The slots are checked after all
            // threads have joined.
            try {
                auto c = open_another();
                for (int r = 0; r < kRounds; ++r) {
                    auto& held = c->cached("SELECT TrNo FROM DBA.RPTRANSHDR WHERE TrNo = 'N'");
                    // The single step leaves the read open while the transaction below writes,
                    // which is the situation under test.
                    held.step();
                    db::Transaction tx(*c);
                    c->execute("UPDATE DBA.RPTRANSHDR SET Amount = Amount + 1 WHERE TrNo = 'N'");
                    c->execute("INSERT INTO DBA.RPTRANSHDR VALUES (?, 'INV', 1)",
                               {std::to_string(w) + "-" + std::to_string(r)});
                    tx.commit();
                }
            } catch (const std::exception& e) {
                errors[w] = e.what();
            }
        });
    for (auto& t : threads) t.join();
    for (const auto& e : errors) EXPECT_EQ(e, "");
    // All threads add to the same row, so a lost update would show as a total below 8 * 25 = 200.
    // The table then holds those 200 inserted rows and the row 'N'.
    EXPECT_EQ(db::convert_for_field(*conn().query_value("SELECT Amount FROM DBA.RPTRANSHDR WHERE TrNo = 'N'"),
                                    Kind::Int)
                  .as_int(),
              kWriters * kRounds);
    EXPECT_EQ(count("DBA.RPTRANSHDR"), kWriters * kRounds + 1);
}

TEST(ConnectionSettings, BadSettingsFailWithoutShowingTheSetting) {
    // The three fail at different points: a file that cannot be opened, a server that cannot be
    // reached, and a text whose quote is never closed. An error may reach a user or a log, so
    // neither the path nor the password may be in it.
    const char* settings[] = {
        "sqlite:/nonexistent-dir-debko/sub/x.db",
        "postgresql:host=/nonexistent-debko port=1 user=u password=Secret123 dbname=d",
        "postgresql:password=Secret123 'broken",
    };
    for (const char* s : settings) {
        try {
            db::Connection::open(s);
            ADD_FAILURE() << "opened " << s;
        } catch (const db::DbError& e) {
            std::string msg = e.what();
            EXPECT_EQ(msg.find("Secret123"), std::string::npos) << msg;
            EXPECT_EQ(msg.find("nonexistent"), std::string::npos) << msg;
            EXPECT_FALSE(msg.empty());
        }
    }
}

TEST_P(ConnectionTest, StatementsOnlyOneAtATime) {
    EXPECT_THROW(conn().execute("SELECT 1; SELECT 2"), db::DbError);
    // A text with nothing but a comment is no error and counts as zero rows affected.
    EXPECT_EQ(conn().execute("  -- nothing\n"), 0);
}

// One-off statements may keep their plans between runs (a filler's insert in
// a loop); each run still binds its own values, reads the table as it is then
// and leaves no read open behind it, whatever ran in between.
TEST_P(ConnectionTest, OneOffStatementsRunAgainAndAgainKeepTheirMeaning) {
    // More texts than any engine keeps, each run twice, the second time on other values.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; ++i)
            conn().execute("INSERT INTO DBA.RPTRTYPEUSERS (TrType, Login, Discrepancy1) VALUES (?, ?, " +
                               std::to_string(i) + ")",
                           {"T" + std::to_string(round * 40 + i), "U"});
    EXPECT_EQ(count("DBA.RPTRTYPEUSERS"), 80);
    const char* const sum = "SELECT SUM(Discrepancy1) FROM DBA.RPTRTYPEUSERS WHERE Login = ?";
    // Each round stores 0 to 39, which add up to 780, so two rounds give 1560. A run that reused
    // the values of an earlier one would break the unique types or this sum.
    EXPECT_EQ(conn().query_value(sum, {"U"})->as_int(), 2 * (39 * 40 / 2));
    // A SUM over no rows still returns one row, so the optional is filled and the value inside it
    // is null.
    EXPECT_TRUE(conn().query_value(sum, {"nobody"})->is_null());

    // A query's read is over once its value is back: the table may go, and
    // come again with its columns in another order.
    const char* const first = "SELECT x FROM DBA.A1 WHERE y = ?";
    conn().execute_script("CREATE TABLE DBA.A1 (x INTEGER, y INTEGER); INSERT INTO DBA.A1 VALUES (1, 2)");
    EXPECT_EQ(conn().query_value(first, {2})->as_int(), 1);
    // SQLite refuses to drop a table while a query is still reading it, so this fails if
    // query_value() leaves its statement open.
    conn().execute("DROP TABLE DBA.A1");
    EXPECT_THROW(conn().query_value(first, {2}), db::DbError);
    conn().execute_script("CREATE TABLE DBA.A1 (y INTEGER, x INTEGER); INSERT INTO DBA.A1 VALUES (2, 7)");
    // The column order is now y, x. A plan kept from the old table that read the first column
    // would return 2 instead of 7.
    EXPECT_EQ(conn().query_value(first, {2})->as_int(), 7);

    // What another connection wrote meanwhile is read.
    auto other = open_another();
    other->execute("UPDATE DBA.A1 SET x = 8");
    EXPECT_EQ(conn().query_value(first, {2})->as_int(), 8);
}

// A database function may run, on the connection that called it, the very
// text that is calling it: each run has a statement of its own.
TEST(ConnectionSqlite, AFunctionMayRunTheStatementThatCallsIt) {
    dbtest::TestDatabase tdb("sqlite");
    auto conn = tdb.open();
    const std::string text = "SELECT QZ_Depth(?)";
    // Each call runs the same text with n - 1 until it reaches 0, so an argument of 3 nests three
    // further runs and returns 1 + 1 + 1 + 0. If the runs shared one statement, the inner bind
    // would disturb the outer run.
    conn->register_function(
        {"QZ_Depth", 1, [&](db::Connection& c, std::span<const rt::Value> a) -> rt::Value {
             const int64_t n = a[0].as_int();
             if (n == 0) return rt::Value::from_int(0);
             return rt::Value::from_int(1 + c.query_value(text, {n - 1})->as_int());
         }});
    for (int n : {0, 1, 3})
        for (int again = 0; again < 2; ++again) EXPECT_EQ(conn->query_value(text, {n})->as_int(), n) << n;
}

TEST(ConnectionSqlite, TriggersAndViewsInDbaWorkWithBothSpellings) {
    dbtest::TestDatabase tdb("sqlite");
    auto conn = tdb.open();
    // The first trigger names the owner throughout and the second nowhere, and the view mixes
    // both. Two inserts and one delete leave three log rows; document 2 is gone, so the view joins
    // only document 1 with its single log row.
    conn->execute_script(
        "CREATE TABLE DBA.DOC (id INTEGER PRIMARY KEY, amount NUMERIC(15,4));"
        "CREATE TABLE DBA.DOCLOG (id INTEGER, what VARCHAR(10));"
        "CREATE TRIGGER DBA.DOC_INS AFTER INSERT ON DBA.DOC BEGIN "
        "  INSERT INTO DBA.DOCLOG VALUES (NEW.id, 'added'); END;"
        "CREATE TRIGGER DOC_DEL AFTER DELETE ON DOC BEGIN INSERT INTO DOCLOG VALUES (OLD.id, 'gone'); END;"
        "CREATE VIEW DBA.VDOC AS SELECT d.id, l.what FROM DBA.DOC d JOIN DOCLOG l ON l.id = d.id");
    conn->execute("INSERT INTO DOC VALUES (1, 2)");
    conn->execute("INSERT INTO DBA.DOC VALUES (2, 3)");
    conn->execute("DELETE FROM DBA.DOC WHERE id = 2");
    EXPECT_EQ(conn->query_value("SELECT count(*) FROM DBA.DOCLOG")->as_int(), 3);
    EXPECT_EQ(conn->query_value("SELECT what FROM DBA.VDOC WHERE id = 1")->as_text(), "added");
    EXPECT_EQ(conn->query_value("SELECT count(*) FROM VDOC")->as_int(), 1);
    // The data lives in the one file another connection opens.
    auto other = tdb.open();
    EXPECT_EQ(other->query_value("SELECT count(*) FROM DBA.VDOC")->as_int(), 1);
}

TEST(ConnectionSqlite, RunsInWalModeWithForeignKeys) {
    dbtest::TestDatabase tdb("sqlite");
    auto conn = tdb.open();
    EXPECT_EQ(conn->query_value("PRAGMA journal_mode")->as_text(), "wal");
    // SQLite leaves foreign keys unenforced unless each connection turns them on, so opening has
    // to do it every time.
    EXPECT_EQ(conn->query_value("PRAGMA foreign_keys")->as_int(), 1);
    EXPECT_EQ(conn->engine(), db::Engine::SQLite);
    auto memory = db::Connection::open("sqlite::memory:");
    memory->execute_script("CREATE TABLE DBA.T (x INTEGER)");
    EXPECT_TRUE(memory->table_exists("DBA.T"));
}

// The suite shares the tables and helpers of ConnectionTest but has its own tests. They are
// instantiated for the engines like the others, so each one must skip itself when it is not on
// PostgreSQL.
class ConnectionPostgres : public ConnectionTest {};

TEST_P(ConnectionPostgres, ALostConnectionIsReportedAndTheNextCallReconnects) {
    if (!is_postgres()) GTEST_SKIP() << "PostgreSQL only";
    add_type("INV");
    // This statement is prepared in the session that is about to end. Asking for the same text
    // later shows that the cache does not hand back something tied to the dead session.
    auto& st = conn().cached("SELECT count(*) FROM DBA.RPTRTYPEUSERS");
    ASSERT_TRUE(st.step());
    auto pid = conn().query_value("SELECT pg_backend_pid()")->as_int();
    auto admin = open_another();
    conn().begin();
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('1', 'INV', 1)");
    admin->query_value("SELECT pg_terminate_backend(?)", {pid});
    try {
        conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('2', 'INV', 1)");
        FAIL() << "no error after the server ended the session";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::LostConnection) << e.what();
    }
    // The server dropped the transaction with the session, so the connection must forget it too.
    // The failed statement is not repeated; only the next call reconnects, and the first insert is
    // lost as well.
    EXPECT_FALSE(conn().in_transaction());
    auto& again = conn().cached("SELECT count(*) FROM DBA.RPTRTYPEUSERS");
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.column(0).as_int(), 1);
    EXPECT_EQ(count("DBA.RPTRANSHDR"), 0);
}

// A deadlock met inside a savepoint undoes only the statement on the server;
// the transaction around it must not commit the rest: its commit undoes all
// and raises the conflict, in plain words.
TEST_P(ConnectionPostgres, ADeadlockInsideANestedTransactionUndoesTheWholeTransaction) {
    if (!is_postgres()) GTEST_SKIP() << "PostgreSQL only";
    add_type("INV");
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('A', 'INV', 1), ('B', 'INV', 1)");
    auto other = open_another(), watcher = open_another();
    // PostgreSQL undoes the session that first notices the deadlock, which it looks for after
    // waiting this long. The long wait here leaves that role to the tested connection.
    other->execute("SET deadlock_timeout = '60s'");  // this connection is the one undone
    db::Transaction tx(conn());
    conn().execute("INSERT INTO DBA.RPTRANSHDR VALUES ('C', 'INV', 1)");
    conn().execute("UPDATE DBA.RPTRANSHDR SET Amount = 2 WHERE TrNo = 'A'");
    other->begin();
    other->execute("UPDATE DBA.RPTRANSHDR SET Amount = 3 WHERE TrNo = 'B'");
    // The tested connection holds row 'A' and the other holds 'B'. The thread waits, for about
    // five seconds at most, until a session is blocked on a lock, and only then asks for 'A',
    // which closes the circle.
    std::thread crossing([&] {
        for (int n = 0; n < 500; ++n) {
            auto waiting = watcher->query_value(
                "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                "wait_event_type = 'Lock'");
            if (waiting && waiting->as_int() > 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        other->execute("UPDATE DBA.RPTRANSHDR SET Amount = 3 WHERE TrNo = 'A'");
        other->rollback();
    });
    try {
        db::Transaction nested(conn());
        conn().execute("UPDATE DBA.RPTRANSHDR SET Amount = 2 WHERE TrNo = 'B'");
        nested.commit();
        ADD_FAILURE() << "no deadlock";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Conflict) << e.what();
        // The message is the program's own text here, not the driver's as with the failures tested
        // above.
        EXPECT_STREQ(e.what(), db::kAnotherUser);
    }
    try {
        tx.commit();
        ADD_FAILURE() << "the rest of the transaction was committed";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Conflict) << e.what();
    }
    // The join has to follow the outer commit. Row 'A' was locked before the savepoint, so undoing
    // the nested part does not free it, and the other connection's update waits until the whole
    // transaction ends.
    crossing.join();
    EXPECT_FALSE(conn().in_transaction());
    EXPECT_EQ(count("DBA.RPTRANSHDR"), 2);
    // Row 'C' and the change to 'A' are gone with the transaction, and the other connection rolled
    // back its own changes, so 'A' and 'B' are both 1 again.
    EXPECT_EQ(conn().query_value("SELECT SUM(Amount) FROM DBA.RPTRANSHDR")->as_int(), 2);
}

TEST_P(ConnectionTest, StatisticsAreTakenWhenMissingAndAfreshOnlyWhenAsked) {
    for (int i = 0; i < 50; ++i) add_type(("T" + std::to_string(i)).c_str());
    db::keep_statistics(conn(), false);
    if (conn().engine() == db::Engine::PostgreSQL) {
        EXPECT_NO_THROW(db::keep_statistics(conn(), true));
        return;
    }
    // The index name is compared without regard to case, and a missing entry becomes an empty
    // text, which fails the comparison instead of the read. In "50 1" the figures are the rows in
    // the index and the average number of rows per key.
    auto stat = [&] {
        auto v = conn().query_value(
            "SELECT stat FROM sqlite_stat1 WHERE idx = 'RPTRTYPEUSERS_TRTYPE' COLLATE NOCASE");
        return v ? v->as_text() : std::string();
    };
    // Marked so that the planner never skip-scans an index: a list's page comes
    // through its order's index, not from every row of its filter sorted.
    EXPECT_EQ(stat(), "50 1 noskipscan");
    // Statistics present are left as they are at an ordinary start, marked.
    conn().execute("UPDATE sqlite_stat1 SET stat = '7 1' WHERE idx = 'RPTRTYPEUSERS_TRTYPE' COLLATE NOCASE");
    // The figure 7 is false on purpose: had the statistics been taken again, it would have turned
    // back into 50.
    db::keep_statistics(conn(), false);
    EXPECT_EQ(stat(), "7 1 noskipscan");
    // An index added since gets its own, which the planner would otherwise guess.
    conn().execute("CREATE INDEX DBA.RPTRTYPEUSERS_LATER ON RPTRTYPEUSERS (Login, TrType)");
    db::keep_statistics(conn(), false);
    auto later = conn().query_value("SELECT stat FROM sqlite_stat1 WHERE idx = 'RPTRTYPEUSERS_LATER'");
    ASSERT_TRUE(later.has_value());
    // All 50 rows have the login ADMIN, so a login matches 50 rows and a login with a type matches
    // 1. The older index keeps its 7, which shows that only the new one was measured.
    EXPECT_EQ(later->as_text(), "50 50 1 noskipscan");
    EXPECT_EQ(stat(), "7 1 noskipscan");
    // Asking for fresh statistics replaces even those already present, so the true count of 50
    // returns.
    db::keep_statistics(conn(), true);
    EXPECT_EQ(stat(), "50 1 noskipscan");
}

DEBKO_INSTANTIATE_ENGINES(ConnectionTest);
// A derived suite does not inherit the instantiation of its base, so it needs a line of its own
// for its tests to run.
DEBKO_INSTANTIATE_ENGINES(ConnectionPostgres);

}  // namespace
