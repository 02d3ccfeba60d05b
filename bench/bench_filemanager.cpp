// bench_filemanager.cpp: the dictionary's file managers against the same statements
// called directly, over a table of 1,000,000 rows (SQLite; PostgreSQL too when
// DEBKO_TEST_PG names a server). Each pair alternates which side runs first, so
// neither always finds the caches the other warmed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"

namespace {

// Declares a small table with its record buffer, fills it with a million rows, and times lookups
// by key and scans by customer in two ways. The file manager side puts key values into the global
// buffer BD and gets its rows back there; the direct side binds the same values to a cached
// statement and copies the columns into a local record. prepare() must succeed before either side
// runs, as it selects the database and makes sure of the row count. The bulk insert does its own
// setup, because it has to empty the table before every fill.
struct Doc_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> TrNo;
    rt::CSTRING<11> CustID;
    rt::LONG TrDate = 0;
    rt::DECIMAL<19, 4> Amount;
};

// The definition is a function-local static, built on the first call, so the static objects that
// use it do not depend on initialization order. The key names given here, "PK" and "Cust", are the
// ones passed to fetch() and set() below.
const af::TableDef& DOC_def() {
    using R = Doc_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("BENCHDOC", "BD");
        d.field<&R::SiteID>("SiteID")
            .field<&R::Sys>("Sys")
            .field<&R::TrNo>("TrNo")
            .field<&R::CustID>("CustID")
            .date<&R::TrDate>("TrDate")
            .field<&R::Amount>("Amount")
            .key("PK", {"SiteID", "Sys"}, af::kPrimary)
            .key("Cust", {"CustID"});
        return d;
    }();
    return def;
}
// Runs during static initialization, so the table is registered before prepare() calls
// upgrade_schema().
const af::Register kReg(DOC_def());

}  // namespace

DEBKO_TABLE(BENCHDOC, Doc_Record, BD, DOC_def);

namespace {

constexpr int kRows = 1'000'000;

// Inserts rows 1 to rows through the file manager in one transaction. With a million rows, the
// modulo spreads them over customers C0 to C4999, 200 rows each.
void fill(int rows) {
    BENCHDOC.open();
    db::Transaction tx(af::connection());
    for (int i = 1; i <= rows; ++i) {
        // Empties the buffer so that no field carries over from the previous row.
        BENCHDOC.clear();
        BD.SiteID = "HQ";
        BD.Sys = i;
        BD.TrNo = "SI" + std::to_string(100000 + i);
        BD.CustID = "C" + std::to_string(i % 5000);
        BD.TrDate = 77000 + i % 365;
        // Eighths from 0 to 124.875 need at most three decimals, so they fit the four of the field
        // exactly; i = 7 gives 0.875.
        BD.Amount = rt::Decimal(i % 1000) / rt::Decimal(8);
        // A failed insert ends the process, since timings over a partly filled table would mean
        // nothing.
        if (BENCHDOC.insert() != af::Level::Benign) std::abort();
    }
    tx.commit();
}

bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "filemanager.db");
    if (setting.empty()) return false;
    af::set_database(setting);
    auto& conn = af::connection();
    // A negative cache_size is counted in KiB, so this gives SQLite a 64 MiB page cache.
    if (conn.engine() == db::Engine::SQLite) conn.execute_script("PRAGMA cache_size = -65536");
    af::upgrade_schema(conn);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.BENCHDOC");
    // A table that already has the full count is reused; any other count, left by a broken fill or
    // a changed kRows, is emptied and filled again.
    if (!n || n->as_int() != kRows) {
        conn.execute("DELETE FROM DBA.BENCHDOC");
        fill(kRows);
    }
    ready = engine;
    return true;
}

void BM_BulkInsert(benchmark::State& state, const std::string& engine) {
    std::string setting = bench::kept_database(engine, "filemanager.db");
    if (setting.empty()) return state.SkipWithError("no PostgreSQL server");
    for (auto _ : state) {
        // Choosing the database, upgrading the schema and deleting the old rows are kept out of
        // the timing; building the field values inside fill() is part of it.
        state.PauseTiming();
        af::set_database(setting);
        auto& conn = af::connection();
        af::upgrade_schema(conn);
        conn.execute("DELETE FROM DBA.BENCHDOC");
        state.ResumeTiming();
        fill(kRows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_FetchByKey_FileManager(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server");
    BENCHDOC.open();
    // The direct version uses the same seed, so both sides ask for the same sequence of keys.
    std::mt19937 rng(1);
    for (auto _ : state) {
        BD.SiteID = "HQ";
        // Gives 1 to 1,000,000, the range that fill() wrote, so every lookup has a row to find.
        BD.Sys = 1 + static_cast<int>(rng() % kRows);
        benchmark::DoNotOptimize(BENCHDOC.fetch("PK"));
    }
}

void BM_FetchByKey_Direct(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server");
    auto& conn = af::connection();
    // Fetched once before the loop, so the iterations reuse one prepared statement.
    auto& st = conn.cached(
        "SELECT SiteID, Sys, TrNo, CustID, TrDate, Amount FROM DBA.BENCHDOC WHERE SiteID = ? AND Sys = ? "
        "LIMIT 1");
    std::mt19937 rng(1);
    Doc_Record rec;
    for (auto _ : state) {
        st.bind(1, rt::Value::from_text("HQ"));
        // Parameters are numbered from 1, while the columns read below are numbered from 0.
        st.bind(2, rt::Value::from_int(1 + static_cast<int>(rng() % kRows)));
        if (st.step()) {
            rec.SiteID = st.column_as(0, rt::Value::Kind::Text).as_text();
            rec.Sys = static_cast<rt::LONG>(st.column_as(1, rt::Value::Kind::Int).as_int());
            rec.TrNo = st.column_as(2, rt::Value::Kind::Text).as_text();
            rec.CustID = st.column_as(3, rt::Value::Kind::Text).as_text();
            rec.TrDate = st.column_as(4, rt::Value::Kind::Date).as_date();
            rec.Amount = st.column_as(5, rt::Value::Kind::Decimal, 4).as_decimal();
        }
        // SQLite does not accept new bindings on a stepped statement until it has been reset, so
        // this must come before the next iteration binds.
        st.reset();
        benchmark::DoNotOptimize(rec);
    }
}

// Reads the 200 rows of one customer in key order.
void BM_RangeScan_FileManager(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server");
    BENCHDOC.open();
    std::mt19937 rng(2);
    long rows = 0;
    for (auto _ : state) {
        BENCHDOC.clear();
        BD.CustID = "C" + std::to_string(rng() % 5000);
        // The customer has to be in the buffer before this call, which picks the rows that next()
        // then walks until they run out.
        BENCHDOC.set("Cust", 1);
        while (BENCHDOC.next()) ++rows;
    }
    // Counting rows and not scans makes the reported rate comparable per row read.
    state.SetItemsProcessed(rows);
}

void BM_RangeScan_Direct(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server");
    auto& conn = af::connection();
    // PostgreSQL sorts nulls last by default and SQLite first; spelling out NULLS FIRST gives both
    // the same order.
    auto& st = conn.cached(
        "SELECT SiteID, Sys, TrNo, CustID, TrDate, Amount FROM DBA.BENCHDOC WHERE CustID = ? "
        "ORDER BY CustID NULLS FIRST, SiteID NULLS FIRST, Sys NULLS FIRST");  // as the index orders
    std::mt19937 rng(2);
    Doc_Record rec;
    long rows = 0;
    for (auto _ : state) {
        st.bind(1, rt::Value::from_text("C" + std::to_string(rng() % 5000)));
        while (st.step()) {
            rec.SiteID = st.column_as(0, rt::Value::Kind::Text).as_text();
            rec.Sys = static_cast<rt::LONG>(st.column_as(1, rt::Value::Kind::Int).as_int());
            rec.TrNo = st.column_as(2, rt::Value::Kind::Text).as_text();
            rec.CustID = st.column_as(3, rt::Value::Kind::Text).as_text();
            rec.TrDate = st.column_as(4, rt::Value::Kind::Date).as_date();
            rec.Amount = st.column_as(5, rt::Value::Kind::Decimal, 4).as_decimal();
            ++rows;
        }
        st.reset();
        benchmark::DoNotOptimize(rec);
    }
    state.SetItemsProcessed(rows);
}

}  // namespace

BENCHMARK_CAPTURE(BM_FetchByKey_FileManager, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_FetchByKey_Direct, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_RangeScan_Direct, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_RangeScan_FileManager, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_FetchByKey_Direct, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_FetchByKey_FileManager, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_RangeScan_FileManager, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_RangeScan_Direct, postgresql, std::string("postgresql"));
// One iteration already inserts a million rows. The bulk inserts must stay after the readers: they
// switch the current database without updating the engine name that prepare() remembers.
BENCHMARK_CAPTURE(BM_BulkInsert, sqlite, std::string("sqlite"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BulkInsert, postgresql, std::string("postgresql"))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
