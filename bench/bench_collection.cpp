// bench_collection.cpp: DBA.ARCollectionSheet at volume: a run of entity A
// filled from 1,000 to 100,000 open instalments (one approved invoice of one
// schedule row each, all due before the run's date), emptied again between
// rounds. The fill should grow linearly with the instalments it takes (the
// fitted complexity is printed). SQLite; PostgreSQL too when DEBKO_TEST_PG
// names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/module.h"
#include "runtime/date.h"
#include "suite/sqltext.h"

namespace {

std::string setting_for(const std::string& engine) {
    if (engine == "postgresql") {
        const char* pg = std::getenv("DEBKO_TEST_PG");
        return pg ? std::string("postgresql:") + pg : "";
    }
    auto dir = std::filesystem::temp_directory_path() / "debko-bench";
    std::filesystem::create_directories(dir);
    return "sqlite:" + (dir / "collection.db").string();
}

// The first `n` invoices stay open in entity A; the rest move to entity Z.
void open_only(db::Connection& conn, long n) {
    conn.execute(
        "UPDATE DBA.RPTRANSHDR SET EntityID = CASE WHEN Sys <= ? THEN 'A' ELSE 'Z' END WHERE SiteID = 'BS'",
        {rt::Value::from_int(n)});
}

bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = setting_for(engine);
    if (setting.empty()) return false;
    af::close_connection();
    debko::start_module(setting);
    auto& conn = af::connection();
    auto have = conn.query_value("SELECT COUNT(*) FROM DBA.RPPMTSCH WHERE SiteID = 'BS'");
    if (!have || have->as_int() != 100000) {
        db::Transaction tx(conn);
        conn.execute("DELETE FROM DBA.RPPMTSCH WHERE SiteID = 'BS'");
        conn.execute("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = 'BS'");
        rt::LONG date = rt::make_date(2024, 3, 1);
        for (int i = 1; i <= 100000; ++i) {
            std::string no = "BS" + std::to_string(i);
            conn.execute(
                "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, "
                "PeriodID, "
                "TrDate, NetAmt, Approved, Void_) VALUES ('BS', ?, ?, 3, 'C1', 'USD', 'A', 1, ?, 100, 1, 0)",
                {rt::Value::from_int(i), rt::Value::from_text(no), rt::Value::from_date(date)});
            conn.execute(
                "INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount, PrincipalAmt, InterestAmt) "
                "VALUES ('BS', ?, 1, ?, 100, 0, 0)",
                {rt::Value::from_int(i), rt::Value::from_date(date)});
        }
        conn.execute("DELETE FROM DBA.ARCollection WHERE SiteID = 'BS'");
        conn.execute(
            "INSERT INTO DBA.ARCollection (SiteID, Sys, CollectionDate, EntityID, DaysAhead, Void_, Confirm, "
            "OrderNo) "
            "VALUES ('BS', 1, '2024-03-31', 'A', 0, 0, 0, 'BS-1')");
        tx.commit();
    }
    ready = engine;
    return true;
}

void BM_FillRun(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    auto& conn = af::connection();
    open_only(conn, state.range(0));
    for (auto _ : state) {
        suite::SqlReply q;
        if (!q.call_no_result("DBA.ARCollectionSheet",
                              {rt::Value::from_text("2024-03-31"), rt::Value::from_text("BS"),
                               rt::Value::from_int(1), rt::Value::from_text("A")}))
            return state.SkipWithError(af::FILEERROR().c_str());
        state.PauseTiming();
        conn.execute("DELETE FROM DBA.ARCollectionDtl WHERE SiteID = 'BS' AND Sys = 1");
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK_CAPTURE(BM_FillRun, sqlite, std::string("sqlite"))
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillRun, postgresql, std::string("postgresql"))
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
