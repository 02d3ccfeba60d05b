// bench_new_numbers.cpp: new document numbers per second from 1 and from 8
// threads taking numbers of one counter, against a bare UPDATE ... RETURNING of
// the same counter row in a transaction of its own, on SQLite (a file) and on
// PostgreSQL when DEBKO_TEST_PG names a server. Every number taken is checked
// against all others of the run: one taken twice fails the run. The two sides
// alternate which runs first.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "suite/tables/tables.h"

namespace {

// A Continuous type "BN" with counter length 8 and its counter row.
bool prepare(const std::string& engine) {
    std::string setting = bench::kept_database(engine, "new_numbers.db");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    conn.execute("DELETE FROM DBA.RPTRTYPE WHERE TrType = 'BN'");
    conn.execute("DELETE FROM DBA.RPNUMBERING WHERE TrType = 'BN'");
    conn.execute(
        "INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, CL, EntityID) "
        "VALUES ('BN', 'HQ', 'Bench Numbers', '2', 3, 'D', 1, 8, 'TRADING')");
    conn.execute("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('BN', '', 1)");
    af::close_connection();
    return true;
}

// The numbers taken in the current run, by every thread.
std::mutex g_taken_mutex;
std::unordered_set<std::string> g_taken;

// Before the threads of a run start: a fresh counter and no number taken yet.
void setup_run(const std::string& engine) {
    prepare(engine);
    std::lock_guard lock(g_taken_mutex);
    g_taken.clear();
}

// Adds a thread's numbers to the run's; false (and the number) when one was taken before.
bool all_new(const std::vector<std::string>& mine, std::string& twice) {
    std::lock_guard lock(g_taken_mutex);
    for (const auto& n : mine)
        if (!g_taken.insert(n).second) {
            twice = n;
            return false;
        }
    return true;
}

void check_numbers(benchmark::State& state, const std::vector<std::string>& mine) {
    std::string twice;
    if (!all_new(mine, twice)) state.SkipWithError(("number taken twice: " + twice).c_str());
}

void BM_NewNumber(benchmark::State& state, const std::string& engine) {
    if (bench::kept_database(engine, "new_numbers.db").empty()) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    std::vector<std::string> mine;
    for (auto _ : state) {
        std::string n = debko::ARTRTYPEGETNEWTRNO("BN", 1);
        if (n.empty()) state.SkipWithError("no number");
        mine.push_back(std::move(n));
    }
    check_numbers(state, mine);
    state.SetItemsProcessed(state.iterations());
    af::close_connection();
}

void BM_BareUpdateReturning(benchmark::State& state, const std::string& engine) {
    if (bench::kept_database(engine, "new_numbers.db").empty()) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    std::vector<std::string> mine;
    for (auto _ : state) {
        auto& conn = af::connection();
        db::Transaction tx(conn);
        auto& st = conn.cached(
            "UPDATE DBA.RPNUMBERING SET NextNo = NextNo + 1 WHERE TrType = ? AND SeqSet = ? RETURNING "
            "NextNo");
        st.bind(1, rt::Value::from_text("BN"));
        st.bind(2, rt::Value::from_text(""));
        rt::LONG next = st.step() ? static_cast<rt::LONG>(st.column(0).as_int()) : 0;
        st.reset();
        tx.commit();
        if (next == 0) state.SkipWithError("no number");
        mine.push_back(std::to_string(next));
    }
    check_numbers(state, mine);
    state.SetItemsProcessed(state.iterations());
    af::close_connection();
}

}  // namespace

void setup_sqlite(const benchmark::State&) {
    setup_run("sqlite");
}
void setup_postgresql(const benchmark::State&) {
    if (!bench::kept_database("postgresql", "new_numbers.db").empty()) setup_run("postgresql");
}

BENCHMARK_CAPTURE(BM_NewNumber, sqlite, std::string("sqlite"))
    ->Setup(setup_sqlite)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BareUpdateReturning, sqlite, std::string("sqlite"))
    ->Setup(setup_sqlite)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BareUpdateReturning, postgresql, std::string("postgresql"))
    ->Setup(setup_postgresql)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_NewNumber, postgresql, std::string("postgresql"))
    ->Setup(setup_postgresql)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();

BENCHMARK_MAIN();
