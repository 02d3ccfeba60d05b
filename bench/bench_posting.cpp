// bench_posting.cpp: a posting run (DBA.RP_CreateGL's work) over 10,000 and
// 100,000 approved invoices, against a bulk insert of the same journal rows
// (one header and three lines per document, prepared inserts which a server
// takes without waiting for each reply, committed every 500 documents as the
// run commits), on SQLite (a file) and on PostgreSQL
// when DEBKO_TEST_PG names a server. Wall time is what counts (a server's work is not the program's CPU
// time). Time per document should stay level from 10,000 to 100,000 documents (linear), and the run should
// take at most twice the bulk insert. A run that leaves a document unposted fails.
// Beside them, the period close's check for unposted documents over 1,000,000 headers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/posting/periods.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/dbproc/gl_posting.h"
#include "suite/dbproc/registry.h"
#include "suite/tables/tables.h"

namespace {

namespace gl = suite::dbproc::gl;

// A fresh database of its own for each run.
std::string setting_for(const std::string& engine) {
    if (engine == "postgresql") {
        const char* pg = std::getenv("DEBKO_TEST_PG");
        if (!pg) return "";
        auto admin = db::Connection::open(std::string("postgresql:") + pg);
        admin->execute("DROP DATABASE IF EXISTS debko_bench_posting");
        admin->execute("CREATE DATABASE debko_bench_posting");
        return std::string("postgresql:") + pg + " dbname=debko_bench_posting";
    }
    auto dir = std::filesystem::temp_directory_path() / "debko-bench";
    std::filesystem::create_directories(dir);
    auto file = dir / "posting.db";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return "sqlite:" + file.string();
}

// Made when first asked: the calendar is not ready while statics start up.
rt::LONG kDate() {
    return rt::make_date(2017, 8, 15);
}

// The ledger, a customer and `n` approved invoices of 110 with 10 tax.
bool prepare(const std::string& engine, long n) {
    std::string setting = setting_for(engine);
    if (setting.empty()) return false;
    suite::declare_suite_tables();
    suite::dbproc::register_all();
    af::set_database(setting);
    auto& conn = af::connection();
    af::upgrade_schema(conn);
    conn.execute("INSERT INTO DBA.QZPERIOD (PeriodID, Description, ARStatus) VALUES (20, 'August', 0)");
    conn.execute(
        "INSERT INTO DBA.QZENTITY (EntityID, Description, Ccy1, RoundingAccount) VALUES ('TRADING', 'T', "
        "'IDR', 950)");
    for (int id : {100, 400, 200, 950})
        conn.execute("INSERT INTO DBA.GLCOA (COAID, Code, EntityID) VALUES (?, ?, 'TRADING')",
                     {id, std::to_string(id)});
    conn.execute("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'Bench')");
    conn.execute(
        "INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, Sales_Acc, SalesReturn_Acc, VAT) VALUES ('G1', "
        "'TRADING', 100, 400, 400, 200)");
    conn.execute("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, GL_GroupID) VALUES ('C1', 'Bench', 'G1')");
    conn.execute("INSERT INTO DBA.GLJOURNALTYPE (JournalType, SystemType, UFX_) VALUES ('ARJ', 'AR', 0)");
    conn.execute("INSERT INTO DBA.GLBATCH (BatchID, Description) VALUES ('B1', 'Bench')");
    conn.execute("INSERT INTO DBA.GLBATCHUSERS (BatchID, LoginID) VALUES ('B1', 'ANN')");
    conn.execute(
        "INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, RP_, System_, "
        "EntityID) VALUES ('SI', 'HQ', 'Sales', '2', 3, 1, 0, 'TRADING')");
    conn.execute("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('SI', 'ANN')");
    {
        db::BulkWrites bulk(conn);
        for (long i = 1; i <= n; ++i) {
            char no[24];
            std::snprintf(no, sizeof no, "N%07ld", i);
            conn.execute(
                "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrDate, TrType, "
                "TransCode, CustID, "
                "CurrencyID, Taxable, Tax, NetAmt, Approved, Posted, Void_) VALUES ('HQ', ?, 20, 'TRADING', "
                "?, ?, "
                "'SI', 3, 'C1', 'IDR', 100, 10, 110, 1, 0, 0)",
                {rt::Value(i), rt::Value(no), rt::Value::from_date(kDate())});
        }
        bulk.finish();
    }
    // As the planner would know the tables after a load of this size.
    db::keep_statistics(conn, true);
    af::close_connection();
    return true;
}

// Takes the documents back to approved and unposted. Only rows that changed are
// written, and a server's dead rows are cleared before the next timed run, so
// each repetition starts as a database whose upkeep keeps up would (no dead
// index entries piling up, no cleanup running inside the timing).
void reset(db::Connection& conn) {
    conn.execute("DELETE FROM DBA.GLTRDTL");
    conn.execute("DELETE FROM DBA.GLTRHDR");
    conn.execute(
        "UPDATE DBA.RPTRANSHDR SET Posted = 0, GLTrSys = 0, BatchID = '', PostedBy = '', PostedDate = NULL "
        "WHERE Posted <> 0");
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute_script("VACUUM DBA.RPTRANSHDR, DBA.GLTRHDR, DBA.GLTRDTL");
}

gl::RunRange august() {
    return gl::RunRange{kDate() - 14, kDate() + 16, "A", "Z", "0", "Z", "A", "Z", "ANN"};
}

void BM_PostRun(benchmark::State& state, const std::string& engine) {
    long n = state.range(0);
    if (!prepare(engine, n)) {
        state.SkipWithError("no database for this engine");
        return;
    }
    auto& conn = af::connection();
    for (auto _ : state) {
        state.PauseTiming();
        reset(conn);
        state.ResumeTiming();
        db::Transaction tx(conn);
        long posted = gl::post_run(conn, august(), "B1");
        tx.commit();
        if (posted != n) state.SkipWithError("a document was left unposted");
    }
    state.SetItemsProcessed(state.iterations() * n);
    af::close_connection();
}

// The same journal rows written as fast as the engine takes them.
void BM_BulkInsertJournals(benchmark::State& state, const std::string& engine) {
    long n = state.range(0);
    if (!prepare(engine, n)) {
        state.SkipWithError("no database for this engine");
        return;
    }
    auto& conn = af::connection();
    const rt::Decimal net(110), tax(10), sales(100), zero;
    for (auto _ : state) {
        state.PauseTiming();
        reset(conn);
        state.ResumeTiming();
        // Committed every gl::kChunk documents, as the run commits.
        std::optional<db::BulkWrites> bulk;
        db::Statement& hdr = conn.cached(
            "INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, PostDate, "
            "Posted, "
            "PostedBy, SourceModule, SourceSiteID, SourceSys) VALUES (?, ?, 'ARJ', 20, 'TRADING', 'B1', ?, "
            "0, 'ANN', "
            "'RP', 'HQ', ?)");
        db::Statement& dtl = conn.cached(
            "INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit, Amount, CurrencyID, CC_No, CC_ID) "
            "VALUES (?, ?, ?, ?, ?, ?, 'IDR', 0, '')");
        for (long i = 1; i <= n; ++i) {
            if (!bulk) bulk.emplace(conn);
            char no[24];
            std::snprintf(no, sizeof no, "N%07ld", i);
            hdr.bind(1, rt::Value(i));
            hdr.bind(2, rt::Value(no));
            hdr.bind(3, rt::Value::from_datetime(kDate(), 1));
            hdr.bind(4, rt::Value(i));
            while (hdr.step()) {
            }
            hdr.reset();
            const struct {
                int line, coaid;
                rt::Decimal debit, credit;
            } lines[] = {{1, 100, net, zero}, {2, 400, zero, sales}, {3, 200, zero, tax}};
            for (const auto& l : lines) {
                dtl.bind(1, rt::Value(i));
                dtl.bind(2, rt::Value(l.line));
                dtl.bind(3, rt::Value(l.coaid));
                dtl.bind(4, rt::Value(l.debit));
                dtl.bind(5, rt::Value(l.credit));
                dtl.bind(6, rt::Value(l.debit - l.credit));
                while (dtl.step()) {
                }
                dtl.reset();
            }
            if (i % gl::kChunk == 0 || i == n) {
                bulk->finish();
                bulk.reset();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    af::close_connection();
}

// The period close's question "is any document of the period unposted" over
// 1,000,000 headers of `periods` periods, each period's documents entered in
// it, every one posted: the worst case, in which the whole period is read
// through its index.
void BM_CloseUnpostedCheck(benchmark::State& state, const std::string& engine) {
    const long n = 1000000, periods = state.range(0);
    std::string setting = setting_for(engine);
    if (setting.empty()) {
        state.SkipWithError("no database for this engine");
        return;
    }
    suite::declare_suite_tables();
    suite::dbproc::register_all();
    af::set_database(setting);
    auto& conn = af::connection();
    af::upgrade_schema(conn);
    {
        const int codes[] = {3, 4, 13, 14, 34};
        db::BulkWrites bulk(conn);
        db::Statement& ins = conn.cached(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrDate, TrType, TransCode, "
            "CustID, CurrencyID, Taxable, Tax, NetAmt, Approved, Posted, Void_) VALUES ('HQ', ?, ?, "
            "'TRADING', ?, ?, 'SI', ?, 'C1', 'IDR', 100, 10, 110, 1, 1, 0)");
        for (long i = 1; i <= n; ++i) {
            char no[24];
            std::snprintf(no, sizeof no, "N%07ld", i);
            ins.bind(1, rt::Value(i));
            ins.bind(2, rt::Value(1 + (i - 1) / (n / periods)));
            ins.bind(3, rt::Value(no));
            ins.bind(4, rt::Value::from_date(kDate() + static_cast<rt::LONG>(i % 28)));
            ins.bind(5, rt::Value(codes[i % 5]));
            while (ins.step()) {
            }
            ins.reset();
        }
        bulk.finish();
    }
    db::keep_statistics(conn, true);
    for (auto _ : state) {
        auto v = conn.query_value(debko::posting::close_sql::kUnpostedDocuments,
                                  {rt::Value(static_cast<long>(periods))});
        if (v) state.SkipWithError("a posted period answered unposted");
    }
    af::close_connection();
}

BENCHMARK_CAPTURE(BM_CloseUnpostedCheck, sqlite, std::string("sqlite"))
    ->ArgName("periods")
    ->Arg(20)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CloseUnpostedCheck, postgresql, std::string("postgresql"))
    ->ArgName("periods")
    ->Arg(20)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_PostRun, sqlite, std::string("sqlite"))
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BulkInsertJournals, sqlite, std::string("sqlite"))
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PostRun, postgresql, std::string("postgresql"))
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BulkInsertJournals, postgresql, std::string("postgresql"))
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
