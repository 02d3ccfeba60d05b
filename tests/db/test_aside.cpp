// test_aside.cpp: work run aside on a connection of its own: the session's
// connection goes on while it runs, its result is seen once it is done, a
// failure leaves nothing, and the work is cancelled or undone when it goes.
#include <gtest/gtest.h>

#include "db/connection.h"
#include "support/db_fixture.h"

namespace {

class AsideTest : public dbtest::EngineTest {
  protected:
    void SetUp() override {
        dbtest::EngineTest::SetUp();
        conn().execute_script(
            "CREATE TABLE DBA.SRC (id INTEGER NOT NULL PRIMARY KEY, amount NUMERIC(19,4));"
            "CREATE TABLE DBA.UNDONE (id INTEGER)");
        conn().execute("INSERT INTO DBA.SRC (id, amount) VALUES (1, 30), (2, 10), (3, 20)");
    }
    bool exists(const char* table) { return conn().table_exists(table); }
    int64_t undone() { return conn().query_value("SELECT count(*) FROM DBA.UNDONE")->as_int(); }

    // Makes DBA.COPY from SRC; its undo drops it and leaves a mark.
    std::unique_ptr<db::AsideWork> copy_aside(const char* tail = "") {
        return conn().run_aside(
            std::string("CREATE TABLE DBA.COPY AS SELECT row_number() OVER (ORDER BY amount, id) AS pos, id "
                        "FROM DBA.SRC") +
                tail,
            "DROP TABLE IF EXISTS DBA.COPY; INSERT INTO DBA.UNDONE (id) VALUES (1)");
    }
};

TEST_P(AsideTest, SqliteOffersNoConnectionAside) {
    if (is_postgres()) GTEST_SKIP() << "SQLite only";
    EXPECT_EQ(copy_aside(), nullptr);
}

TEST_P(AsideTest, TheResultShowsOnceDoneAndGoesWithTheWork) {
    if (!is_postgres()) GTEST_SKIP() << "PostgreSQL only";
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept by its owner" : "undone by the work");
        conn().execute("DELETE FROM DBA.UNDONE");
        {
            auto work = copy_aside("; CREATE UNIQUE INDEX COPY_POS ON DBA.COPY (pos)");
            ASSERT_NE(work, nullptr);
            // This connection goes on meanwhile, in and out of a transaction.
            {
                db::Transaction tx(conn());
                conn().execute("UPDATE DBA.SRC SET amount = amount WHERE id = 1");
                tx.commit();
            }
            work->wait();
            EXPECT_TRUE(work->done());
            auto st = conn().prepare("SELECT id FROM DBA.COPY ORDER BY pos");
            std::vector<int64_t> ids;
            while (st->step()) ids.push_back(st->column(0).as_int());
            EXPECT_EQ(ids, (std::vector<int64_t>{2, 3, 1}));
            if (keep) work->forget_undo();
        }
        EXPECT_EQ(exists("DBA.COPY"), keep);
        EXPECT_EQ(undone(), keep ? 0 : 1);
        conn().execute("DROP TABLE IF EXISTS DBA.COPY");
    }
}

TEST_P(AsideTest, AFailureIsReportedAndLeavesNothing) {
    if (!is_postgres()) GTEST_SKIP() << "PostgreSQL only";
    {
        auto work = copy_aside("; SELECT no_such_column FROM DBA.SRC");
        ASSERT_NE(work, nullptr);
        try {
            work->wait();
            FAIL() << "the failing script was reported as done";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::NotFound) << e.what();
        }
        EXPECT_THROW(work->done(), db::DbError);
    }
    EXPECT_FALSE(exists("DBA.COPY"));  // one transaction: the table made first went with it
    EXPECT_EQ(undone(), 0);            // nothing stood, so nothing was undone
}

TEST_P(AsideTest, WorkStillRunningIsCancelledWhenItGoes) {
    if (!is_postgres()) GTEST_SKIP() << "PostgreSQL only";
    // This connection holds the source table, so the work waits for it.
    conn().begin();
    conn().execute("LOCK TABLE DBA.SRC IN ACCESS EXCLUSIVE MODE");
    auto work = copy_aside();
    ASSERT_NE(work, nullptr);
    const char* waiting =
        "SELECT count(*) FROM pg_locks WHERE NOT granted AND relation = CAST('dba.src' AS regclass)";
    while (conn().query_value(waiting)->as_int() == 0) EXPECT_FALSE(work->done());
    work.reset();  // cancelled in its wait: it never stood, and there is nothing to undo
    conn().rollback();
    EXPECT_FALSE(exists("DBA.COPY"));
    EXPECT_EQ(undone(), 0);
}

DEBKO_INSTANTIATE_ENGINES(AsideTest);

}  // namespace
