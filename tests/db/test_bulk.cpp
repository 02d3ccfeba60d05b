// test_bulk.cpp: a bulk of writes is all or nothing on both engines, whether
// its failure shows at the failing write (SQLite) or later (PostgreSQL, where
// replies are read in batches).
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "db/connection.h"
#include "support/db_fixture.h"

namespace {

class BulkTest : public dbtest::EngineTest {
  protected:
    void SetUp() override {
        dbtest::EngineTest::SetUp();
        conn().execute_script("CREATE TABLE DBA.LINES (id INTEGER PRIMARY KEY, note VARCHAR(20))");
    }
    int64_t rows() { return conn().query_value("SELECT count(*) FROM DBA.LINES")->as_int(); }
    // Inserts ids first..first+n-1, with `duplicate` written in place of the id at position `at`.
    void insert(int first, int n, int at = -1, int duplicate = 0) {
        auto& st = conn().cached("INSERT INTO DBA.LINES (id, note) VALUES (?, ?)");
        for (int i = 0; i < n; ++i) {
            st.bind(1, i == at ? duplicate : first + i);
            st.bind(2, "line");
            st.step();
        }
    }
};

TEST_P(BulkTest, WritesOfAFinishedBulkAreKeptAndVisibleToItsQueries) {
    db::BulkWrites bulk(conn());
    insert(1, 1000);
    EXPECT_EQ(rows(), 1000);  // a query waits for the writes before it
    conn().execute("UPDATE DBA.LINES SET note = ? WHERE id > ?", {"late", 990});
    insert(1001, 600);
    bulk.finish();
    EXPECT_FALSE(conn().in_transaction());
    auto other = open_another();
    EXPECT_EQ(other->query_value("SELECT count(*) FROM DBA.LINES")->as_int(), 1600);
    EXPECT_EQ(other->query_value("SELECT count(*) FROM DBA.LINES WHERE note = 'late'")->as_int(), 10);
}

TEST_P(BulkTest, AFailedWriteUndoesTheWholeBulkButNotTheTransaction) {
    for (int at : {1, 500, 999}) {
        SCOPED_TRACE(at);
        conn().execute("DELETE FROM DBA.LINES");
        conn().begin();
        insert(100000, 1);
        std::optional<db::DbError> error;
        try {
            db::BulkWrites bulk(conn());
            insert(1, 1000, at, 5);  // id 5 again
            bulk.finish();
        } catch (const db::DbError& e) {
            error = e;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), db::ErrorKind::Constraint) << error->what();
        EXPECT_EQ(conn().transaction_depth(), 1);
        EXPECT_EQ(rows(), 1);
        insert(200000, 1);
        conn().commit();
        EXPECT_EQ(rows(), 2);
    }
}

// Whatever statement fails inside a bulk, and even when the caller goes on,
// the bulk can only be undone: finish() raises and nothing of it stays.
TEST_P(BulkTest, AFailedStatementCaughtInsideABulkStillFailsIt) {
    struct Case {
        const char* name;
        std::function<void(db::Connection&)> fail;
    };
    const Case cases[] = {
        {"one-off write", [](db::Connection& c) { c.execute("INSERT INTO DBA.LINES (id, note) VALUES (5, 'again')"); }},
        {"query", [](db::Connection& c) { c.query_value("SELECT nothing_here FROM DBA.LINES"); }},
        {"cached write",
         [](db::Connection& c) {
             auto& st = c.cached("UPDATE DBA.LINES SET id = ? WHERE id = ?");
             st.bind(1, 7);
             st.bind(2, 8);
             st.step();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        conn().execute("DELETE FROM DBA.LINES");
        bool caught = false, finished = true;
        {
            db::BulkWrites bulk(conn());
            insert(1, 100);
            try {
                k.fail(conn());
            } catch (const db::DbError&) {
                caught = true;
            }
            try {
                bulk.finish();
            } catch (const db::DbError&) {
                finished = false;
            }
        }
        EXPECT_TRUE(caught);
        EXPECT_FALSE(finished);
        EXPECT_FALSE(conn().in_transaction());
        EXPECT_EQ(rows(), 0);
        insert(1, 2);
        EXPECT_EQ(rows(), 2);
    }
}

TEST_P(BulkTest, AnUnfinishedBulkIsRolledBack) {
    {
        db::BulkWrites bulk(conn());
        insert(1, 300);
    }
    EXPECT_FALSE(conn().in_transaction());
    EXPECT_EQ(rows(), 0);
    db::BulkWrites again(conn());
    insert(1, 3);
    again.finish();
    EXPECT_EQ(rows(), 3);
}

TEST_P(BulkTest, TransactionsInsideABulkArePartOfIt) {
    {
        db::BulkWrites bulk(conn());
        for (int i = 1; i <= 300; ++i) {  // as a file manager writes each record
            db::Transaction tx(conn());
            insert(i, 1);
            tx.commit();
        }
        bulk.finish();
    }
    EXPECT_EQ(rows(), 300);
    std::optional<db::DbError> error;
    try {
        db::BulkWrites bulk(conn());
        insert(1000, 10);
        {
            db::Transaction tx(conn());
            insert(2000, 1);
        }  // rolled back: the bulk cannot keep its other writes
        insert(3000, 10);
        bulk.finish();
    } catch (const db::DbError& e) {
        error = e;
    }
    EXPECT_TRUE(error);
    EXPECT_FALSE(conn().in_transaction());
    EXPECT_EQ(rows(), 300);
}

DEBKO_INSTANTIATE_ENGINES(BulkTest);

}  // namespace
