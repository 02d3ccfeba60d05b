// bench_db.cpp: the connection layer's hot paths: a bulk insert of 1,000,000 rows
// in one transaction through cached statements (each row under its own statement
// savepoint on PostgreSQL, one round trip per row), the same through BulkWrites
// (replies read in batches), a prepared fetch by key, and an unbounded select of
// 1,000,000 rows read through a prepared statement (its rows come as they are
// read) against the same select through a cached one (read whole on a server),
// with the time to the first row and how much the process's resident memory grew
// (which must stay under 20 MB for the prepared one). SQLite always; PostgreSQL
// too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>

#include "db/column_type.h"
#include "db/connection.h"
#include "runtime/decimal.h"

namespace {

// BM_KeyedFetch both fills its table with this many rows and reduces its keys modulo it, so TrNo
// runs from "0" to "99999" and each key drawn has a row.
constexpr int kKeyedRows = 100000;

// Runs one statement on a short-lived connection of its own, since PostgreSQL can't drop the
// database a session is connected to. DEBKO_TEST_PG must be set; register_all adds the PostgreSQL
// runs only when it is.
void admin(const char* sql) {
    PGconn* pg = PQconnectdb(std::getenv("DEBKO_TEST_PG"));
    // Without the empty processor libpq prints notices to stderr, such as the one DROP DATABASE IF
    // EXISTS raises when there is nothing to drop.
    PQsetNoticeProcessor(
        pg, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(pg, sql));
    PQfinish(pg);
}

// A fresh database per engine for the whole run.
struct BenchDatabase {
    std::string setting;
    // Set for SQLite only, as pg_name is for PostgreSQL only; the destructor tells from the
    // non-empty one what to remove.
    std::filesystem::path dir;
    std::string pg_name;

    explicit BenchDatabase(bool postgres) {
        if (postgres) {
            // The process id keeps simultaneous runs apart. Within one run the name repeats for
            // each benchmark, hence the drop before the create.
            pg_name = "debko_bench_" + std::to_string(getpid());
            admin(("DROP DATABASE IF EXISTS " + pg_name).c_str());
            admin(("CREATE DATABASE " + pg_name).c_str());
            // The database name is appended as a further keyword, so DEBKO_TEST_PG has to be in
            // libpq's keyword=value form rather than a URI.
            setting = std::string("postgresql:") + std::getenv("DEBKO_TEST_PG") + " dbname=" + pg_name;
        } else {
            dir = std::filesystem::temp_directory_path() / ("debko-bench-" + std::to_string(getpid()));
            std::filesystem::create_directories(dir);
            setting = "sqlite:" + (dir / "bench.db").string();
        }
    }
    ~BenchDatabase() {
        // FORCE ends sessions still connected to the database, which would otherwise make the drop
        // fail.
        if (!pg_name.empty()) admin(("DROP DATABASE IF EXISTS " + pg_name + " WITH (FORCE)").c_str());
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

// Drops the table first, so it can be called again before each iteration. The name goes into the
// SQL text as it is, so pass only fixed identifiers.
void create_table(db::Connection& conn, const char* name) {
    auto e = conn.engine();
    conn.execute_script(std::string("DROP TABLE IF EXISTS DBA.") + name + "; CREATE TABLE DBA." + name +
                        " (" + db::column_sql(e, "TrNo", db::ColumnKind::Text, 0, 0, 15, true) + ", " +
                        db::column_sql(e, "TrType", db::ColumnKind::Text, 0, 0, 6) + ", " +
                        db::column_sql(e, "Amount", db::ColumnKind::Decimal, 19, 4) + ", " +
                        db::column_sql(e, "TrDate", db::ColumnKind::Date) + ", " +
                        db::column_sql(e, "Printed", db::ColumnKind::Short) + ", PRIMARY KEY (TrNo))");
}

template <class Scope>
void insert_rows(db::Connection& conn, const char* table, int rows) {
    Scope scope(conn);
    const std::string sql = std::string("INSERT INTO DBA.") + table +
                            " (TrNo, TrType, Amount, TrDate, Printed) VALUES (?, ?, ?, ?, ?)";
    for (int i = 0; i < rows; ++i) {
        // The statement is looked up for each row, so the insert timings include the cost of that
        // lookup.
        auto& st = conn.cached(sql);
        st.bind(1, std::to_string(i));
        st.bind(2, "INV   ");
        // Amounts cycle from 0 to 99.9999: row 12345 gets 12345 units at four decimals, 1.2345.
        st.bind(3, rt::Decimal::from_units(i % 1000000, 4));
        st.bind(4, rt::Value::from_date(77000 + i % 365));
        st.bind(5, i % 3);
        st.step();
    }
    // The two scopes end through different methods, so the choice is made at compile time and only
    // the matching call is instantiated.
    if constexpr (std::is_same_v<Scope, db::Transaction>)
        scope.commit();
    else
        scope.finish();
}

// Scope: db::Transaction (each row waits for its reply) or db::BulkWrites.
template <class Scope>
void BM_BulkInsert(benchmark::State& state, bool postgres) {
    // Declared before the connection, so it is destroyed after it: the connection closes before
    // its database is removed.
    BenchDatabase tdb(postgres);
    auto conn = db::Connection::open(tdb.setting);
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Each iteration inserts the same TrNo values from "0" up, so the table must be new or the
        // primary key would reject them; its creation is kept out of the timing.
        state.PauseTiming();
        create_table(*conn, "BULK");
        state.ResumeTiming();
        insert_rows<Scope>(*conn, "BULK", rows);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_KeyedFetch(benchmark::State& state, bool postgres) {
    BenchDatabase tdb(postgres);
    auto conn = db::Connection::open(tdb.setting);
    create_table(*conn, "KEYED");
    insert_rows<db::BulkWrites>(*conn, "KEYED", kKeyedRows);
    auto st = conn->prepare("SELECT TrType, Amount, TrDate, Printed FROM DBA.KEYED WHERE TrNo = ?");
    uint32_t key = 12345;
    for (auto _ : state) {
        // Unsigned arithmetic wraps modulo 2^32, giving the same scattered key sequence in each
        // run. From 12345 the first step gives 3554416254, so the first key fetched is "16254".
        key = key * 1103515245u + 12345u;
        st->bind(1, std::to_string(key % kKeyedRows));
        if (!st->step()) state.SkipWithError("row not found");
        benchmark::DoNotOptimize(st->column_as(1, rt::Value::Kind::Decimal, 4));
        st->reset();
    }
    state.SetItemsProcessed(state.iterations());
}

constexpr int kSelectRows = 1000000;

// The second number in statm is the resident page count. If the file can't be read, the result is
// 0.
size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// streamed: through prepare(); otherwise through cached().
void BM_UnboundedSelect(benchmark::State& state, bool postgres, bool streamed) {
    BenchDatabase tdb(postgres);
    auto conn = db::Connection::open(tdb.setting);
    create_table(*conn, "WIDE");
    insert_rows<db::BulkWrites>(*conn, "WIDE", kSelectRows);
    const char* sql = "SELECT TrNo, TrType, Amount, TrDate, Printed FROM DBA.WIDE";
    size_t growth = 0;
    double first_ms = 0;
    for (auto _ : state) {
        // Owns the prepared statement for the iteration; a cached one is used by reference and
        // leaves this null.
        std::unique_ptr<db::Statement> own;
        // The baseline is taken before the statement exists, so the growth includes whatever
        // preparing and running it allocates.
        size_t before = resident_bytes(), most = before;
        auto start = std::chrono::steady_clock::now();
        db::Statement& st = streamed ? *(own = conn->prepare(sql)) : conn->cached(sql);
        int rows = 0;
        while (st.step()) {
            // The time includes preparing or looking up the statement. Each iteration overwrites
            // it, so the last one is reported, while growth keeps the largest.
            if (rows == 0)
                first_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                               .count();
            benchmark::DoNotOptimize(st.column_as(2, rt::Value::Kind::Decimal, 4));
            // Samples at rows 1, 10001, 20001 and so on, 100 times per select. The sample at row 1
            // already shows a result that was read whole before its first row.
            if (++rows % 10000 == 1) most = std::max(most, resident_bytes());
        }
        st.reset();
        if (rows != kSelectRows) state.SkipWithError("rows missing");
        // most starts at before and only rises, so this unsigned subtraction can't wrap.
        growth = std::max(growth, most - before);
    }
    double mb = static_cast<double>(growth) / (1 << 20);
    state.counters["first_row_ms"] = first_ms;
    state.counters["rss_growth_MB"] = mb;
    std::printf("%s select of %d rows (%s): first row after %.1f ms, resident memory grew by %.1f MB\n",
                streamed ? "streamed" : "cached", kSelectRows, postgres ? "postgresql" : "sqlite", first_ms,
                mb);
    if (streamed && mb >= 20) state.SkipWithError("a streamed select grew the process by 20 MB or more");
    state.SetItemsProcessed(state.iterations() * kSelectRows);
}

int register_all() {
    bool pg = std::getenv("DEBKO_TEST_PG") && *std::getenv("DEBKO_TEST_PG");
    for (bool postgres : {false, true}) {
        if (postgres && !pg) continue;
        const char* engine = postgres ? "postgresql" : "sqlite";
        // Real time is measured because CPU time would leave out the waits for the server's
        // replies.
        benchmark::RegisterBenchmark((std::string("BulkInsert/") + engine).c_str(),
                                     BM_BulkInsert<db::Transaction>, postgres)
            ->Arg(1000000)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("BulkInsertPipelined/") + engine).c_str(),
                                     BM_BulkInsert<db::BulkWrites>, postgres)
            ->Arg(1000000)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("KeyedFetch/") + engine).c_str(), BM_KeyedFetch, postgres)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        // The two sides alternate which runs first.
        for (int i = 0; i < 2; ++i) {
            // SQLite runs the streamed select first, PostgreSQL the cached one.
            bool streamed = (i == 0) != postgres;
            benchmark::RegisterBenchmark(
                (std::string(streamed ? "UnboundedSelect/" : "UnboundedSelectCached/") + engine).c_str(),
                BM_UnboundedSelect, postgres, streamed)
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return 0;
}

// Initializing this constant runs the registration before main, so the benchmarks are known when
// BENCHMARK_MAIN starts them.
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
