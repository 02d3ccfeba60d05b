// test_stream.cpp: a query's rows reach the caller as they are read, on both
// engines: other statements, transactions and savepoints may run between two
// rows, and the rest of the result is still there afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "db/connection.h"
#include "support/db_fixture.h"

namespace {

constexpr int kRows = 3000;  // many more than one batch of a server's cursor

// Resident memory of this process in bytes.
size_t resident_bytes() {
    // The first two numbers in statm are the total and the resident size, both in pages, hence the
    // multiplication by the page size. The file exists on Linux.
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

class StreamTest : public dbtest::EngineTest {
  protected:
    void SetUp() override {
        dbtest::EngineTest::SetUp();
        conn().execute_script(
            "CREATE TABLE DBA.NUMS (id INTEGER NOT NULL PRIMARY KEY, note VARCHAR(20));"
            "CREATE TABLE DBA.SEEN (id INTEGER NOT NULL PRIMARY KEY)");
        db::BulkWrites bulk(conn());
        auto& st = conn().cached("INSERT INTO DBA.NUMS (id, note) VALUES (?, ?)");
        for (int i = 1; i <= kRows; ++i) {
            st.bind(1, i);
            // The note is derived from the id, 7 giving n7, so a reader can check that both
            // columns belong to the same row.
            st.bind(2, "n" + std::to_string(i));
            st.step();
        }
        bulk.finish();
    }
    int64_t count(db::Connection& c, const char* table) {
        return c.query_value(std::string("SELECT count(*) FROM ") + table)->as_int();
    }
};

// Reads NUMS in order and calls `between` after each row; every row must come,
// in order, once.
void read_all(db::Connection& conn, const std::function<void(int)>& between) {
    auto st = conn.prepare("SELECT id, note FROM DBA.NUMS ORDER BY id");
    int expected = 1;
    while (st->step()) {
        ASSERT_EQ(st->column(0).as_int(), expected);
        ASSERT_EQ(st->column(1).as_text(), "n" + std::to_string(expected));
        // Runs while st is in the middle of its result; whatever the callback does must not
        // disturb the next step.
        between(expected);
        ++expected;
    }
    // The counter stands one past the last row read, so a full pass ends at 3001.
    EXPECT_EQ(expected, kRows + 1);
    EXPECT_EQ(st->rows_affected(), kRows);
}

TEST_P(StreamTest, OtherWorkBetweenRowsLeavesTheResultWhole) {
    // A second connection sees committed work only, which makes it the judge of what was really
    // kept.
    auto other = open_another();
    struct Case {
        const char* name;
        // True opens a transaction around the whole reading, so that begin inside the callback
        // sets a savepoint instead of starting a transaction.
        bool in_transaction;
        std::function<void(db::Connection&, int)> between;
    } cases[] = {
        {"nested reads and a failing statement", false,
         [](db::Connection& c, int id) {
             if (id % 500 != 0) return;
             auto inner = c.prepare("SELECT id FROM DBA.NUMS WHERE id > ? ORDER BY id");
             // Bound to 2997, which leaves the ids 2998, 2999 and 3000.
             inner->bind(1, kRows - 3);
             int n = 0;
             while (inner->step()) ++n;
             EXPECT_EQ(n, 3);
             EXPECT_EQ(c.query_value("SELECT note FROM DBA.NUMS WHERE id = ?", {id})->as_text(),
                       "n" + std::to_string(id));
             // Id 1 exists already, so the primary key refuses the insert. The outer reading has
             // to go on after this error.
             EXPECT_THROW(c.execute("INSERT INTO DBA.NUMS (id) VALUES (1)"), db::DbError);
         }},
        {"writes in their own transactions", false,
         [](db::Connection& c, int id) {
             // Acts at 700, 1400, 2100 and 2800, each write in a transaction that starts and ends
             // between two rows.
             if (id % 700 != 0) return;
             db::Transaction tx(c);
             c.execute("INSERT INTO DBA.SEEN (id) VALUES (?)", {id});
             tx.commit();
         }},
        {"savepoints rolled back and released", true,
         [](db::Connection& c, int id) {
             if (id % 400 != 0) return;
             c.begin();
             auto inner = c.prepare("SELECT id FROM DBA.NUMS ORDER BY id");
             // One row is taken before the savepoint ends, so the inner reading is already under
             // way and has to survive both outcomes. That row is why the count below starts at 1.
             ASSERT_TRUE(inner->step());
             c.execute("INSERT INTO DBA.SEEN (id) VALUES (?)", {id});
             // Of the seven ids 400 to 2800, the savepoints at 800, 1600 and 2400 are rolled back
             // and the other four are released.
             if (id % 800 == 0) {
                 c.rollback();
             } else {
                 c.commit();
             }
             int n = 1;
             while (inner->step()) ++n;
             EXPECT_EQ(n, kRows);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share SEEN, and both writing cases insert 2800, so rows left over from the
        // earlier one would break the primary key.
        conn().execute("DELETE FROM DBA.SEEN");
        if (c.in_transaction) conn().begin();
        read_all(conn(), [&](int id) { c.between(conn(), id); });
        if (c.in_transaction) conn().commit();
        // Reading a result must not leave a transaction open behind the caller's back.
        EXPECT_FALSE(conn().in_transaction());
    }
    // The last case kept the writes of the released savepoints only (400, 1200, ...).
    EXPECT_EQ(count(*other, "DBA.SEEN"), 4);
}

TEST_P(StreamTest, AReadingOutlivesTheTransactionItStartedIn) {
    // The order matters: the first pass commits id 1 and the second rolls back id 2, so SEEN holds
    // one row at the end of both.
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        conn().begin();
        conn().execute("INSERT INTO DBA.SEEN (id) VALUES (?)", {commit ? 1 : 2});
        auto st = conn().prepare("SELECT id FROM DBA.NUMS ORDER BY id");
        // Taking a row before the transaction ends makes sure the reading has started inside it.
        ASSERT_TRUE(st->step());
        if (commit)
            conn().commit();
        else
            conn().rollback();
        int n = 1;
        while (st->step()) {
            ++n;
            ASSERT_EQ(st->column(0).as_int(), n);
        }
        EXPECT_EQ(n, kRows);
        EXPECT_EQ(count(conn(), "DBA.SEEN"), 1);  // the committed row, and no second one
    }
}

TEST_P(StreamTest, WritesBetweenRowsOutsideATransactionAreCommittedAtOnce) {
    auto other = open_another();
    auto st = conn().prepare("SELECT id FROM DBA.NUMS ORDER BY id");
    ASSERT_TRUE(st->step());
    // Runs while st still has rows to give and no transaction was begun, so the other connection
    // must find the row at once.
    conn().execute("INSERT INTO DBA.SEEN (id) VALUES (7)");
    EXPECT_EQ(count(*other, "DBA.SEEN"), 1);
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->column(0).as_int(), 2);
}

TEST_P(StreamTest, OneOffQueriesReadOnlyWhatTheyNeed) {
    // The value comes from the first row, here the highest id because of the descending order.
    EXPECT_EQ(conn().query_value("SELECT id FROM DBA.NUMS ORDER BY id DESC")->as_int(), kRows);
    // No row at all gives an empty optional, which is different from a row holding null.
    EXPECT_FALSE(conn().query_value("SELECT id FROM DBA.NUMS WHERE id < 0"));
    // For a SELECT, execute returns the number of rows, here the ids 2991 to 3000.
    EXPECT_EQ(conn().execute("SELECT id FROM DBA.NUMS WHERE id > ?", {kRows - 10}), 10);
    db::Transaction tx(conn());
    EXPECT_EQ(conn().query_value("SELECT count(*) FROM DBA.NUMS")->as_int(), kRows);
    // PostgreSQL refuses further statements in a transaction after an error unless it goes back to
    // a savepoint. The execute that follows shows that a failed query leaves this transaction
    // usable.
    EXPECT_THROW(conn().query_value("SELECT nosuch FROM DBA.NUMS"), db::DbError);
    EXPECT_EQ(conn().execute("SELECT id FROM DBA.NUMS"), kRows);
    tx.commit();
}

class StreamPostgres : public StreamTest {};

TEST_P(StreamPostgres, ALargeResultIsNotHeldWhole) {
    if (!is_postgres()) GTEST_SKIP() << "PostgreSQL only";
    constexpr int rows = 200000;
    constexpr size_t width = 300;  // about 60 MB for the whole result
    // The server makes the rows itself, so no large table has to be loaded first.
    auto st = conn().prepare("SELECT g, repeat('x', ?) FROM generate_series(1, ?) g");
    st->bind(1, static_cast<int>(width));
    st->bind(2, rows);
    // Measured before the first step, so whatever is fetched for the result counts as growth.
    size_t before = resident_bytes();
    // Starts at the first measurement, so the unsigned subtraction at the end cannot go below
    // zero.
    size_t most = before;
    int n = 0;
    while (st->step()) {
        ++n;
        ASSERT_EQ(st->column(0).as_int(), n);
        // Samples rows 1, 1001, 2001 and so on; reading the process size at every row would be
        // needlessly slow.
        if (n % 1000 == 1) {
            ASSERT_EQ(st->column(1).as_text().size(), width);
            most = std::max(most, resident_bytes());
        }
    }
    EXPECT_EQ(n, rows);
    // The bound is 16 MB, well under the size of the whole result, so holding all rows would
    // exceed it while room remains for batches.
    EXPECT_LT(most - before, size_t(16) << 20) << "grew by " << (most - before) / 1024 << " kB";
}

TEST_P(StreamPostgres, AFailureFarDownIsRaisedWhereItIsReached) {
    if (!is_postgres()) GTEST_SKIP() << "PostgreSQL only";
    for (bool in_transaction : {false, true}) {
        SCOPED_TRACE(in_transaction ? "in a transaction" : "alone");
        if (in_transaction) {
            conn().begin();
            // Work done before the failure; the count after the commit shows that the error did
            // not undo it.
            conn().execute("INSERT INTO DBA.SEEN (id) VALUES (1)");
        }
        // The division fails at id 2500 alone, far enough down that earlier rows have been handed
        // over by then.
        auto st = conn().prepare("SELECT id, 10 / (id - 2500) FROM DBA.NUMS ORDER BY id");
        int n = 0;
        try {
            while (st->step()) ++n;
            FAIL() << "no error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(std::string(e.what()), "division by zero");
        }
        EXPECT_GT(n, 0);
        // The error may surface before row 2499 has been delivered, since rows arrive in batches;
        // the test therefore asks for a range, not an exact count.
        EXPECT_LT(n, 2500);
        EXPECT_EQ(conn().query_value("SELECT count(*) FROM DBA.NUMS")->as_int(), kRows);
        if (in_transaction) {
            EXPECT_TRUE(conn().in_transaction());
            conn().commit();
            EXPECT_EQ(count(conn(), "DBA.SEEN"), 1);
        }
    }
}

TEST_P(StreamPostgres, AReadingStoppedEarlyLocksNothing) {
    if (!is_postgres()) GTEST_SKIP() << "PostgreSQL only";
    auto other = open_another();
    other->execute("SET lock_timeout = '10s'");  // a held lock fails the test instead of hanging it
    // Three readings are set up: one begun outside the transaction and left unfinished, one inside
    // that ends at once because SEEN is empty, and one inside abandoned after its first row.
    auto outside = conn().prepare("SELECT id FROM DBA.NUMS ORDER BY id");
    ASSERT_TRUE(outside->step());
    conn().begin();
    auto inside = conn().prepare("SELECT id FROM DBA.SEEN");
    EXPECT_FALSE(inside->step());
    auto more = conn().prepare("SELECT note FROM DBA.NUMS");
    ASSERT_TRUE(more->step());
    conn().commit();
    // ALTER TABLE needs an exclusive lock, which conflicts even with the lock a plain SELECT holds
    // until its transaction ends. It succeeds only if neither unfinished reading still holds one.
    EXPECT_NO_THROW(other->execute_script("ALTER TABLE DBA.NUMS ADD COLUMN extra INTEGER"));
    int n = 1;
    while (outside->step()) ++n;
    EXPECT_EQ(n, kRows);
}

DEBKO_INSTANTIATE_ENGINES(StreamTest);
// GoogleTest instantiates per fixture class, so the derived fixture needs its own line although it
// inherits from StreamTest.
DEBKO_INSTANTIATE_ENGINES(StreamPostgres);

}  // namespace
