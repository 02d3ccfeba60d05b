// bench_lines.cpp: invoice lines written with the header totals kept by the
// database: lines inserted into one document (100 and 1,000) and lines spread
// over documents of ten lines each (10,000 and 100,000 over 1,000 and 10,000
// documents). The time per line (the items rate) must stay flat as the count
// grows tenfold. SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
//
// One document's lines are written in the ways the module writes them: each
// line saved in its own transaction, as the line form's OK saves it
// (`Saved`); all lines before their header, which carries the totals, in one
// transaction, as the invoicing run writes a document (`LinesFirst`); all
// lines after the header in one transaction as a run that rewrites a
// document's lines writes them, with the header's totals set once at its end
// (`Run`, debko::LinesRun). Two more write all lines after the header in one
// transaction with the totals moved by every line: a plain transaction
// (`OneDocument`) and an all-or-nothing bulk, whose writes go out without a
// savepoint each and without waiting (`Bulk`). On PostgreSQL these two grow
// with the document: each line rewrites the one header row, its net amount is
// indexed, so no rewrite stays on the row's page and every one adds index
// entries that the next lookup of the header walks; none can be cleared
// before the transaction ends.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/lines_run.h"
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

enum class Shape { OneTransaction, Saved, LinesFirst, Bulk, Run };

const char* const kHeader = "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, Taxable, Tax, NetAmt) "
                            "VALUES ('B', ?, ?, 3, ?, ?, ?)";
const char* const kLine =
    "INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitPrice, GrossAmt, Taxable, "
    "TaxAmt, NetAmt, LineType) VALUES ('B', ?, ?, 3, 'I', 1, 10, 10, 10, 1, 11, 'T')";

void header(db::Connection& c, int sys, int lines) {
    c.execute(kHeader, {rt::Value::from_int(sys), rt::Value::from_text("B" + std::to_string(sys)),
                        rt::Value::from_int(10 * lines), rt::Value::from_int(lines),
                        rt::Value::from_int(11 * lines)});
}

void line(db::Connection& c, int sys, int no) {
    db::Statement& st = c.cached(kLine);
    st.bind(1, rt::Value::from_int(sys));
    st.bind(2, rt::Value::from_int(no));
    st.step();
    st.reset();
}

// `documents` documents of `per_document` lines each, written in `shape`.
void write(int documents, int per_document, Shape shape = Shape::OneTransaction) {
    auto& c = af::connection();
    for (int d = 0; d < documents; ++d) {
        int sys = g_next_sys++;
        switch (shape) {
            case Shape::OneTransaction: {
                db::Transaction tx(c);
                header(c, sys, 0);
                for (int l = 1; l <= per_document; ++l) line(c, sys, l);
                tx.commit();
                break;
            }
            case Shape::Saved:
                header(c, sys, 0);
                for (int l = 1; l <= per_document; ++l) {
                    db::Transaction tx(c);
                    line(c, sys, l);
                    tx.commit();
                }
                break;
            case Shape::LinesFirst: {
                db::Transaction tx(c);
                for (int l = 1; l <= per_document; ++l) line(c, sys, l);
                header(c, sys, per_document);
                tx.commit();
                break;
            }
            case Shape::Run: {
                header(c, sys, 0);
                db::Transaction tx(c);
                debko::LinesRun run(c, "B", sys);
                for (int l = 1; l <= per_document; ++l) line(c, sys, l);
                run.finish();
                tx.commit();
                break;
            }
            case Shape::Bulk: {
                header(c, sys, 0);
                db::BulkWrites bulk(c);
                for (int l = 1; l <= per_document; ++l) line(c, sys, l);
                bulk.finish();
                break;
            }
        }
    }
}

void check_totals(benchmark::State& state, int sys, int lines) {
    auto net = af::connection().query_value(
        "SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = 'B' AND Sys = ?", {rt::Value::from_int(sys)});
    if (!net || net->as_decimal() != rt::Decimal(11 * lines)) state.SkipWithError("header totals not kept");
}

void one_document(benchmark::State& state, const std::string& engine, Shape shape) {
    if (!use(engine)) return state.SkipWithError("no PostgreSQL server");
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) write(1, lines, shape);
    check_totals(state, g_next_sys - 1, lines);
    state.SetItemsProcessed(state.iterations() * lines);
}

void OneDocument(benchmark::State& state, const std::string& engine) {
    one_document(state, engine, Shape::OneTransaction);
}
void OneDocumentSaved(benchmark::State& state, const std::string& engine) {
    one_document(state, engine, Shape::Saved);
}
void OneDocumentLinesFirst(benchmark::State& state, const std::string& engine) {
    one_document(state, engine, Shape::LinesFirst);
}
void OneDocumentBulk(benchmark::State& state, const std::string& engine) {
    one_document(state, engine, Shape::Bulk);
}
void OneDocumentRun(benchmark::State& state, const std::string& engine) {
    one_document(state, engine, Shape::Run);
}

void ManyDocuments(benchmark::State& state, const std::string& engine) {
    if (!use(engine)) return state.SkipWithError("no PostgreSQL server");
    const int documents = static_cast<int>(state.range(0));
    for (auto _ : state) write(documents, 10);
    check_totals(state, g_next_sys - 1, 10);
    state.SetItemsProcessed(state.iterations() * documents * 10);
}

}  // namespace

#define LINES_IN_ONE(name, engine) \
    BENCHMARK_CAPTURE(name, engine, std::string(#engine))->UseRealTime()->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)
#define LINES_OVER_MANY(engine)                                  \
    BENCHMARK_CAPTURE(ManyDocuments, engine, std::string(#engine)) \
        ->UseRealTime()                                          \
        ->Arg(1000)                                              \
        ->Arg(10000)                                             \
        ->Iterations(1)                                          \
        ->Unit(benchmark::kMillisecond)

LINES_IN_ONE(OneDocument, sqlite);
LINES_IN_ONE(OneDocumentSaved, sqlite);
LINES_IN_ONE(OneDocumentLinesFirst, sqlite);
LINES_IN_ONE(OneDocumentBulk, sqlite);
LINES_IN_ONE(OneDocumentRun, sqlite);
LINES_OVER_MANY(sqlite);
LINES_IN_ONE(OneDocument, postgresql);
LINES_IN_ONE(OneDocumentSaved, postgresql);
LINES_IN_ONE(OneDocumentLinesFirst, postgresql);
LINES_IN_ONE(OneDocumentBulk, postgresql);
LINES_IN_ONE(OneDocumentRun, postgresql);
LINES_OVER_MANY(postgresql);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db.reset();
    return 0;
}
