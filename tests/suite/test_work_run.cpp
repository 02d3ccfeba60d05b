// Runs of a work table on both engines: numbers drawn once each even under
// many windows at once, the placeholder kept out of ticks and counts, and a
// closed run leaving nothing behind.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "appframe/schema.h"
#include "db/connection.h"
#include "debko/dict/rpinvoicetoprocess.h"
#include "suite/work_run.h"
#include "support/db_fixture.h"

namespace {

// The table, the column that totals add up, and the module whose failure records are removed when
// a run closes.
const suite::WorkTable kTable{"DBA.RPInvoiceToProcess", "NetAmt", "AR"};

class WorkRunTest : public dbtest::EngineTest {
  protected:
    void SetUp() override {
        // The base SetUp has to come first, since the statements below already use conn().
        dbtest::EngineTest::SetUp();
        for (const af::TableDef* def : {&debko::RPINVOICETOPROCESS_def(), &debko::TEMPINVRETFAIL_def()})
            for (auto& ddl : af::table_ddl(*def, conn())) conn().execute(ddl);
    }

    // Writes a row without going through open_run, so a run made only this way has no placeholder.
    // The amount must be valid decimal text, as the parse result is used unchecked.
    void add_row(rt::LONG run, const std::string& trno, const char* net) {
        conn().execute(
            "INSERT INTO DBA.RPInvoiceToProcess (SessionID, TrNo, NetAmt, Selected) VALUES (?, ?, ?, 0)",
            {rt::Value::from_int(run), rt::Value::from_text(trno),
             rt::Value::from_decimal(*rt::Decimal::parse(net))});
    }
    // The query needs exactly one parameter, the run, and must answer a row; COUNT does so even
    // when nothing matches.
    int64_t count(const std::string& sql, rt::LONG run) {
        return conn().query_value(sql, {rt::Value::from_int(run)})->as_int();
    }
    // -1 means there is no such row, as distinct from 0 for a row that isn't ticked.
    int64_t selected(rt::LONG run, const std::string& trno) {
        auto v =
            conn().query_value("SELECT Selected FROM DBA.RPInvoiceToProcess WHERE SessionID = ? AND TrNo = ?",
                               {rt::Value::from_int(run), rt::Value::from_text(trno)});
        return v && !v->is_null() ? v->as_int() : -1;
    }
};

TEST_P(WorkRunTest, NextRunIsHighestPlusOneAndReservedAtOnce) {
    // An empty table starts at 1. The second call gets 2 because the first has already written its
    // placeholder, a row with TrNo '0'.
    EXPECT_EQ(suite::open_run(conn(), kTable, suite::RunDraw::Next), 1);
    EXPECT_EQ(suite::open_run(conn(), kTable, suite::RunDraw::Next), 2);
    // A run left behind by a window that never closed is drawn above.
    add_row(40, "SHP-OLD", "1");
    // The next number is one above the highest, 40 + 1; the gap from 3 to 39 isn't filled.
    EXPECT_EQ(suite::open_run(conn(), kTable, suite::RunDraw::Next), 41);
    // Another connection sees the number taken before anything else is written.
    auto other = open_another();
    EXPECT_EQ(
        other->query_value("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE SessionID = 41 AND TrNo = '0'")
            ->as_int(),
        1);
    suite::close_run(conn(), kTable, 41);
    suite::close_run(conn(), kTable, 40);
    // With 41 and 40 closed the highest run left is 2, so 3 is drawn. Numbers of closed runs can
    // therefore come back.
    EXPECT_EQ(suite::open_run(conn(), kTable, suite::RunDraw::Next), 3);
}

TEST_P(WorkRunTest, RandomRunIsDrawnAgainWhileAnyRowCarriesIt) {
    add_row(7, "SHP-A", "1");  // a run with rows but no placeholder
    // Leaves run 9 with nothing but its placeholder, the opposite of run 7 above.
    suite::open_run(conn(), kTable, suite::RunDraw::Random, [] { return 9; });
    // 7 is taken by a plain row, 9 by a placeholder, and 0 is turned down although no row carries
    // it; 12 is the first usable draw.
    std::vector<rt::LONG> draws{7, 9, 0, 12};
    size_t i = 0;
    rt::LONG run = suite::open_run(conn(), kTable, suite::RunDraw::Random, [&] { return draws[i++]; });
    EXPECT_EQ(run, 12);
    // All four numbers were asked for, so each refused draw led to exactly one more.
    EXPECT_EQ(i, draws.size());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE SessionID = ? AND TrNo = '0'", 12), 1);
    // Run 7 still has just its own row: a refused draw must not leave a placeholder in someone
    // else's run.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE SessionID = ?", 7), 1);

    // Without a generator the function draws for itself, within 1 and the limit.
    rt::LONG drawn = suite::open_run(conn(), kTable, suite::RunDraw::Random);
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, suite::kRandomRunLimit);
}

TEST_P(WorkRunTest, TicksAndTotalsLeaveThePlaceholderOut) {
    rt::LONG run = suite::open_run(conn(), kTable, suite::RunDraw::Next);
    // The neighbour gets the same SHP-1, so a statement that matched on the number alone would
    // show up in its row.
    rt::LONG neighbour = suite::open_run(conn(), kTable, suite::RunDraw::Next);
    add_row(run, "SHP-1", "10.00");
    add_row(run, "SHP-2", "20.5");
    add_row(run, "O'K", "-5.25");
    add_row(neighbour, "SHP-1", "99");

    // With nothing ticked the total is a real 0, although a SUM over no rows is NULL in SQL.
    auto totals = suite::ticked(conn(), kTable, run);
    EXPECT_EQ(totals.count, 0);
    EXPECT_EQ(totals.total, rt::Decimal(0));
    EXPECT_EQ(suite::run_rows(conn(), kTable, run), 3);

    // Ticking twice unticks; a number with a quote is bound, not spliced.
    EXPECT_TRUE(suite::tick(conn(), kTable, run, "O'K"));
    EXPECT_EQ(selected(run, "O'K"), 1);
    EXPECT_TRUE(suite::tick(conn(), kTable, run, "SHP-1"));
    EXPECT_TRUE(suite::tick(conn(), kTable, run, "SHP-1"));
    EXPECT_EQ(selected(run, "SHP-1"), 0);
    totals = suite::ticked(conn(), kTable, run);
    EXPECT_EQ(totals.count, 1);
    // SHP-1 was ticked and unticked again, which leaves O'K alone with its negative amount.
    EXPECT_EQ(totals.total, *rt::Decimal::parse("-5.25"));

    // The placeholder is no row to tick, and tick-all passes it by.
    EXPECT_FALSE(suite::tick(conn(), kTable, run, "0"));
    // An unknown number gets the same answer as the placeholder: false, with nothing ticked.
    EXPECT_FALSE(suite::tick(conn(), kTable, run, "SHP-9"));
    // tick_all sets the mark and doesn't toggle it. O'K was already ticked, so only 2 of the 3
    // rows change, and the total becomes 10.00 + 20.5 - 5.25 = 25.25.
    EXPECT_EQ(suite::tick_all(conn(), kTable, run, true), 2);
    EXPECT_EQ(selected(run, "0"), 0);
    totals = suite::ticked(conn(), kTable, run);
    EXPECT_EQ(totals.count, 3);
    EXPECT_EQ(totals.total, *rt::Decimal::parse("25.25"));
    // Another run's rows are never touched.
    EXPECT_EQ(selected(neighbour, "SHP-1"), 0);

    // A placeholder ticked from outside still counts for nothing.
    conn().execute("UPDATE DBA.RPInvoiceToProcess SET Selected = 1, NetAmt = 1000 WHERE TrNo = '0'");
    EXPECT_EQ(suite::ticked(conn(), kTable, run).count, 3);
    // The three real rows are unticked, and the placeholder keeps the mark set from outside, as
    // the last check shows.
    EXPECT_EQ(suite::tick_all(conn(), kTable, run, false), 3);
    EXPECT_EQ(suite::ticked(conn(), kTable, run).count, 0);
    EXPECT_EQ(selected(run, "0"), 1);
}

TEST_P(WorkRunTest, ClosingRemovesTheRunAndItsFailuresOnly) {
    rt::LONG run = suite::open_run(conn(), kTable, suite::RunDraw::Next);
    rt::LONG other = suite::open_run(conn(), kTable, suite::RunDraw::Next);
    add_row(run, "SHP-1", "1");
    add_row(other, "SHP-1", "1");
    // The closed run has failures under two modules and the other run has one under "AR", so both
    // the run and the module must match for a record to be removed.
    for (auto [session, module] : {std::pair{run, "AR"}, {run, "IN"}, {other, "AR"}})
        conn().execute(
            "INSERT INTO DBA.TempInvRetFail (SessionID, Modul_, TrNo, Reason) VALUES (?, ?, 'RET-1', 'x')",
            {rt::Value::from_int(session), rt::Value::from_text(module)});

    suite::close_run(conn(), kTable, run);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE SessionID = ?", run), 0);
    // The two rows left are the other run's placeholder and its SHP-1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE SessionID = ?", other), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.TempInvRetFail WHERE SessionID = ?", run), 1);  // "IN" stays
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.TempInvRetFail WHERE SessionID = ?", other), 1);

    // A table without a failure record closes its rows alone.
    suite::WorkTable plain{kTable.table, kTable.amount, ""};
    suite::close_run(conn(), plain, other);
    // The failure record outlives its run here because an empty module names nothing to remove.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.TempInvRetFail WHERE SessionID = ?", other), 1);
}

TEST_P(WorkRunTest, ManyWindowsOpeningAtOnceNeverShareANumber) {
    constexpr int kThreads = 8;
    constexpr int kRuns = 500;
    for (suite::RunDraw draw : {suite::RunDraw::Next, suite::RunDraw::Random}) {
        SCOPED_TRACE(draw == suite::RunDraw::Next ? "next" : "random");
        // Starts each way of drawing from an empty table, so that the counts and the highest
        // number below are exact.
        conn().execute("DELETE FROM DBA.RPInvoiceToProcess");
        // Both vectors get their full size before the threads start, and each thread writes only
        // to its own index, so no lock is needed. They are read after all threads have joined.
        std::vector<std::vector<rt::LONG>> got(kThreads);
        std::vector<std::string> errors(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                // An exception that left the thread function would end the whole program, so its
                // text is kept and checked after the join.
                try {
                    // Each thread works on its own connection, as separate windows would.
                    auto c = open_another();
                    for (int i = 0; i < kRuns; ++i) got[t].push_back(suite::open_run(*c, kTable, draw));
                } catch (const std::exception& e) {
                    errors[t] = e.what();
                }
            });
        for (auto& th : threads) th.join();
        std::set<rt::LONG> all;
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_EQ(errors[t], "");
            all.insert(got[t].begin(), got[t].end());
        }
        // The set drops duplicates, so 8 x 500 = 4000 entries are reached only if no two calls got
        // the same number.
        EXPECT_EQ(all.size(), size_t{kThreads * kRuns});
        EXPECT_EQ(
            conn().query_value("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE TrNo = '0'")->as_int(),
            kThreads * kRuns);
        if (draw == suite::RunDraw::Next) {
            // 4000 different numbers with 4000 as the highest means that none was skipped, even
            // under contention.
            EXPECT_EQ(*all.rbegin(), kThreads * kRuns);
        }
        // This run holds only its placeholder, so there is nothing to tick or count.
        rt::LONG some = *all.begin();
        EXPECT_EQ(suite::tick_all(conn(), kTable, some, true), 0);
        EXPECT_EQ(suite::ticked(conn(), kTable, some).count, 0);
    }
}

DEBKO_INSTANTIATE_ENGINES(WorkRunTest);

}  // namespace
