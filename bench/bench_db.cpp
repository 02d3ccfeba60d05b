// bench_db.cpp: the connection layer's hot paths: a bulk insert of 1,000,000 rows
// in one transaction through cached statements (each row under its own statement
// savepoint on PostgreSQL, one round trip per row), the same through BulkWrites
// (replies read in batches), and a prepared fetch by key. SQLite always;
// PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include "db/column_type.h"
#include "db/connection.h"
#include "runtime/decimal.h"

namespace {

constexpr int kKeyedRows = 100000;

void admin(const char* sql) {
    PGconn* pg = PQconnectdb(std::getenv("DEBKO_TEST_PG"));
    PQsetNoticeProcessor(
        pg, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(pg, sql));
    PQfinish(pg);
}

// A fresh database per engine for the whole run.
struct BenchDatabase {
    std::string setting;
    std::filesystem::path dir;
    std::string pg_name;

    explicit BenchDatabase(bool postgres) {
        if (postgres) {
            pg_name = "debko_bench_" + std::to_string(getpid());
            admin(("DROP DATABASE IF EXISTS " + pg_name).c_str());
            admin(("CREATE DATABASE " + pg_name).c_str());
            setting = std::string("postgresql:") + std::getenv("DEBKO_TEST_PG") + " dbname=" + pg_name;
        } else {
            dir = std::filesystem::temp_directory_path() / ("debko-bench-" + std::to_string(getpid()));
            std::filesystem::create_directories(dir);
            setting = "sqlite:" + (dir / "bench.db").string();
        }
    }
    ~BenchDatabase() {
        if (!pg_name.empty()) admin(("DROP DATABASE IF EXISTS " + pg_name + " WITH (FORCE)").c_str());
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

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
        auto& st = conn.cached(sql);
        st.bind(1, std::to_string(i));
        st.bind(2, "INV   ");
        st.bind(3, rt::Decimal::from_units(i % 1000000, 4));
        st.bind(4, rt::Value::from_date(77000 + i % 365));
        st.bind(5, i % 3);
        st.step();
    }
    if constexpr (std::is_same_v<Scope, db::Transaction>)
        scope.commit();
    else
        scope.finish();
}

// Scope: db::Transaction (each row waits for its reply) or db::BulkWrites.
template <class Scope>
void BM_BulkInsert(benchmark::State& state, bool postgres) {
    BenchDatabase tdb(postgres);
    auto conn = db::Connection::open(tdb.setting);
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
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
        key = key * 1103515245u + 12345u;
        st->bind(1, std::to_string(key % kKeyedRows));
        if (!st->step()) state.SkipWithError("row not found");
        benchmark::DoNotOptimize(st->column_as(1, rt::Value::Kind::Decimal, 4));
        st->reset();
    }
    state.SetItemsProcessed(state.iterations());
}

int register_all() {
    bool pg = std::getenv("DEBKO_TEST_PG") && *std::getenv("DEBKO_TEST_PG");
    for (bool postgres : {false, true}) {
        if (postgres && !pg) continue;
        const char* engine = postgres ? "postgresql" : "sqlite";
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
    }
    return 0;
}

const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
