// bench_lines.cpp: invoice lines written with the header totals kept by the
// database: lines inserted into one document (100 and 1,000) and lines spread
// over documents of ten lines each (10,000 and 100,000 over 1,000 and 10,000
// documents). The time per line (the items rate) must stay flat as the count
// grows tenfold. SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/module.h"

namespace {

void admin(const std::string& sql) {
    PGconn* pg = PQconnectdb(std::getenv("DEBKO_TEST_PG"));
    PQsetNoticeProcessor(
        pg, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(pg, sql.c_str()));
    PQfinish(pg);
}

// A fresh database per engine for the run, dropped at the end.
struct BenchDatabase {
    std::string setting, pg_name;
    std::filesystem::path dir;
    explicit BenchDatabase(bool postgres) {
        if (postgres) {
            pg_name = "debko_bench_lines_" + std::to_string(getpid());
            admin("CREATE DATABASE " + pg_name);
            setting = std::string("postgresql:") + std::getenv("DEBKO_TEST_PG") + " dbname=" + pg_name;
        } else {
            dir = std::filesystem::temp_directory_path() / ("debko-bench-lines-" + std::to_string(getpid()));
            std::filesystem::create_directories(dir);
            setting = "sqlite:" + (dir / "lines.db").string();
        }
    }
    ~BenchDatabase() {
        if (!pg_name.empty()) admin("DROP DATABASE IF EXISTS " + pg_name + " WITH (FORCE)");
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

std::unique_ptr<BenchDatabase> g_db;
std::string g_engine;

bool use(const std::string& engine) {
    if (g_engine == engine) return true;
    if (engine == "postgresql" && (!std::getenv("DEBKO_TEST_PG") || !*std::getenv("DEBKO_TEST_PG")))
        return false;
    g_db.reset();
    g_db = std::make_unique<BenchDatabase>(engine == "postgresql");
    debko::start_module(g_db->setting);
    g_engine = engine;
    return true;
}

int g_next_sys = 1;

// `documents` headers, then `per_document` lines each, one transaction per document.
void write(int documents, int per_document) {
    auto& c = af::connection();
    for (int d = 0; d < documents; ++d) {
        int sys = g_next_sys++;
        db::Transaction tx(c);
        c.execute("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode) VALUES ('B', ?, ?, 3)",
                  {rt::Value::from_int(sys), rt::Value::from_text("B" + std::to_string(sys))});
        db::Statement& st = c.cached(
            "INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitPrice, GrossAmt, "
            "Taxable, "
            "TaxAmt, NetAmt, LineType) VALUES ('B', ?, ?, 3, 'I', 1, 10, 10, 10, 1, 11, 'T')");
        for (int l = 1; l <= per_document; ++l) {
            st.bind(1, rt::Value::from_int(sys));
            st.bind(2, rt::Value::from_int(l));
            st.step();
            st.reset();
        }
        tx.commit();
    }
}

void check_totals(benchmark::State& state, int sys, int lines) {
    auto net = af::connection().query_value(
        "SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = 'B' AND Sys = ?", {rt::Value::from_int(sys)});
    if (!net || net->as_decimal() != rt::Decimal(11 * lines)) state.SkipWithError("header totals not kept");
}

void OneDocument(benchmark::State& state, const std::string& engine) {
    if (!use(engine)) return state.SkipWithError("no PostgreSQL server");
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) write(1, lines);
    check_totals(state, g_next_sys - 1, lines);
    state.SetItemsProcessed(state.iterations() * lines);
}

void ManyDocuments(benchmark::State& state, const std::string& engine) {
    if (!use(engine)) return state.SkipWithError("no PostgreSQL server");
    const int documents = static_cast<int>(state.range(0));
    for (auto _ : state) write(documents, 10);
    check_totals(state, g_next_sys - 1, 10);
    state.SetItemsProcessed(state.iterations() * documents * 10);
}

}  // namespace

BENCHMARK_CAPTURE(OneDocument, sqlite, std::string("sqlite"))
    ->UseRealTime()
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyDocuments, sqlite, std::string("sqlite"))
    ->UseRealTime()
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneDocument, postgresql, std::string("postgresql"))
    ->UseRealTime()
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyDocuments, postgresql, std::string("postgresql"))
    ->UseRealTime()
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db.reset();
    return 0;
}
