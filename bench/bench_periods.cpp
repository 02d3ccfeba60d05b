// bench_periods.cpp: the period close's checks over 1,000,000 documents and
// 1,000,000 journals spread over ten periods (every one posted, so each check
// finds nothing and must look at what it can), against hand-written queries
// of the same answers on the indexes; they should take at most 1.5x as long.
// And DBA.Create_UFXAllEntity over 10,000 and 100,000 open foreign-currency
// documents: time per document should stay level (linear). SQLite (a file),
// and PostgreSQL when DEBKO_TEST_PG names a server. Wall time is what counts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/posting/periods.h"
#include "runtime/date.h"
#include "suite/dbproc/registry.h"
#include "suite/tables/tables.h"

namespace {

// The setting of a database made earlier in this run, left as it is.
std::string existing(const std::string& engine, const std::string& name) {
    if (engine == "postgresql") {
        const char* pg = std::getenv("DEBKO_TEST_PG");
        return pg ? std::string("postgresql:") + pg + " dbname=debko_bench_" + name : "";
    }
    return "sqlite:" + (std::filesystem::temp_directory_path() / "debko-bench" / (name + ".db")).string();
}

// Made when first asked: the calendar is not ready while statics start up.
rt::LONG kDate() {
    return rt::make_date(2017, 8, 15);
}

// `n` posted documents and `n` posted journals over periods 11 to 20; documents
// in USD (rate 10000 at period 7, 10500 at the closing rate 8) when `foreign`.
bool prepare(const std::string& engine, const std::string& name, long n, bool foreign) {
    std::string setting = bench::fresh_database(engine, name);
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    for (int p = 10; p <= 21; ++p)
        conn.execute(
            "INSERT INTO DBA.QZPERIOD (PeriodID, Description, ARStatus, ClosingRateID) VALUES (?, 'P', 0, 8)",
            {p});
    conn.execute(
        "INSERT INTO DBA.QZENTITY (EntityID, Description, Ccy1, AR_UFXType, BatchID) VALUES ('TRADING', 'T', "
        "'IDR', "
        "'ARX', 'B1')");
    conn.execute("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (7, 'IDR', 'USD', 10000)");
    conn.execute("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (8, 'IDR', 'USD', 10500)");
    conn.execute("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'Bench')");
    conn.execute(
        "INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, AP_UNREALIZED) VALUES ('G1', 'TRADING', 100, "
        "960)");
    conn.execute("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, GL_GroupID) VALUES ('C1', 'Bench', 'G1')");
    conn.execute("INSERT INTO DBA.GLJOURNALTYPE (JournalType, SystemType, UFX_) VALUES ('ARJ', 'AR', 0)");
    conn.execute("INSERT INTO DBA.GLJOURNALTYPE (JournalType, SystemType, UFX_) VALUES ('ARX', 'AR', 1)");
    conn.execute(
        "INSERT INTO DBA.QZCALCULATEUFXLOG (AppID, PeriodID, EntityID, Reprocess_) VALUES ('AR', 20, "
        "'TRADING', 0)");
    {
        db::BulkWrites bulk(conn);
        for (long i = 1; i <= n; ++i) {
            char no[16];
            std::snprintf(no, sizeof no, "N%07ld", i);
            long period = 11 + i % 10;
            conn.execute(
                "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, TrNo, TrDate, "
                "TrType, "
                "TransCode, CustID, CurrencyID, NetAmt, Approved, Posted, Void_) VALUES ('HQ', ?, ?, "
                "'TRADING', 7, ?, "
                "?, 'SI', 3, 'C1', ?, 110, 1, 1, 0)",
                {rt::Value(i), rt::Value(period), rt::Value(no), rt::Value::from_date(kDate()),
                 rt::Value(foreign ? "USD" : "IDR")});
            conn.execute(
                "INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, "
                "PostDate, Posted) "
                "VALUES (?, ?, 'ARJ', ?, 'TRADING', 'B1', ?, 1)",
                {rt::Value(i), rt::Value(no), rt::Value(period), rt::Value::from_datetime(kDate(), 100)});
        }
        conn.execute(
            "INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, PostDate, "
            "Posted) "
            "VALUES (?, 'UFX20', 'ARX', 20, 'TRADING', 'B1', ?, 1)",
            {rt::Value(n + 1), rt::Value::from_datetime(kDate(), 200)});
        bulk.finish();
    }
    return true;
}

// Each statement parsed afresh, as one press of the window does, or kept
// prepared, which leaves only the reads of the data.
long found(db::Connection& conn, const char* sql, int uses, bool kept) {
    if (kept) {
        db::Statement& st = conn.cached(sql);
        for (int i = 1; i <= uses; ++i) st.bind(i, rt::Value(20));
        long any = st.step() ? 1 : 0;
        st.reset();
        return any;
    }
    auto st = conn.prepare(sql);
    for (int i = 1; i <= uses; ++i) st->bind(i, rt::Value(20));
    return st->step() ? 1 : 0;
}

// Made once per engine and shared by the check benchmarks of this run.
bool checks_database(const std::string& engine, long n) {
    static std::vector<std::string> made;
    for (const auto& e : made)
        if (e == engine) {
            suite::declare_suite_tables();
            suite::dbproc::register_all();
            af::set_database(existing(engine, "periods"));
            return true;
        }
    if (!prepare(engine, "periods", n, false)) return false;
    made.push_back(engine);
    return true;
}

void run_checks(benchmark::State& state, const std::string& engine,
                const std::vector<std::pair<const char*, int>>& checks) {
    if (!checks_database(engine, state.range(0))) {
        state.SkipWithError("no database for this engine");
        return;
    }
    auto& conn = af::connection();
    bool kept = state.range(1) != 0;
    for (auto _ : state) {
        long any = 0;
        for (auto [sql, uses] : checks) any += found(conn, sql, uses, kept);
        if (any != 0) state.SkipWithError("a check found something");
    }
    af::close_connection();
}

void BM_CloseChecks(benchmark::State& state, const std::string& engine) {
    using namespace debko::posting::close_sql;
    run_checks(state, engine,
               {{kUnpostedDocuments, 1},
                {kUnpostedJournals, 1},
                {kEntityWithoutRun, 1},
                {kEntityMarked, 1},
                {kJournalAfterRun, 2}});
}

// The same answers, written straight on the indexes.
void BM_IndexedChecks(benchmark::State& state, const std::string& engine) {
    run_checks(
        state, engine,
        {{"SELECT 1 FROM DBA.RPTRANSHDR WHERE PeriodID = ? AND Posted = 0 LIMIT 1", 1},
         {"SELECT 1 FROM DBA.GLTRHDR WHERE PeriodID = ? AND Posted = 0 LIMIT 1", 1},
         {"SELECT 1 FROM DBA.QZENTITY a WHERE NOT EXISTS (SELECT 1 FROM DBA.QZCALCULATEUFXLOG z WHERE "
          "z.AppID = 'AR' AND z.PeriodID = ? AND z.EntityID = a.EntityID) LIMIT 1",
          1},
         {"SELECT 1 FROM DBA.QZCALCULATEUFXLOG WHERE AppID = 'AR' AND PeriodID = ? AND Reprocess_ = 1 LIMIT "
          "1",
          1},
         {"SELECT 1 FROM DBA.GLTRHDR WHERE PeriodID = ? AND JournalType = 'ARJ' AND PostDate > (SELECT "
          "MAX(PostDate) FROM DBA.GLTRHDR WHERE PeriodID = ? AND JournalType = 'ARX') LIMIT 1",
          2}});
}

void BM_CreateUfxAllEntity(benchmark::State& state, const std::string& engine) {
    long n = state.range(0);
    if (!prepare(engine, "ufx", n, true)) {
        state.SkipWithError("no database for this engine");
        return;
    }
    auto& conn = af::connection();
    const suite::dbproc::Proc* proc = suite::dbproc::find("Create_UFXAllEntity");
    for (auto _ : state) {
        db::Transaction tx(conn);
        std::vector<rt::Value> args{rt::Value("HQ"), rt::Value(20), rt::Value::from_date(kDate()),
                                    rt::Value("AR"), rt::Value("ANN")};
        auto reply = (*proc)(conn, args);
        tx.commit();
        if (reply.empty() || reply[0][0].as_int() != 1) state.SkipWithError("no journal booked");
    }
    state.SetItemsProcessed(state.iterations() * n);
    af::close_connection();
}

// Second argument: 0 parses each statement per press, 1 keeps them prepared.
BENCHMARK_CAPTURE(BM_CloseChecks, sqlite, std::string("sqlite"))
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IndexedChecks, sqlite, std::string("sqlite"))
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CreateUfxAllEntity, sqlite, std::string("sqlite"))
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CloseChecks, postgresql, std::string("postgresql"))
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IndexedChecks, postgresql, std::string("postgresql"))
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CreateUfxAllEntity, postgresql, std::string("postgresql"))
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
