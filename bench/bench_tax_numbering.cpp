// bench_tax_numbering.cpp: batch tax numbering of runs of 1,000 and 10,000
// ticked invoices of one tax-to customer, each numbered in a transaction of
// its own, under the old scheme (the branch counter) and the new scheme (a
// pool of as many serials), on SQLite (a file) and on PostgreSQL when
// DEBKO_TEST_PG names a server. Items per second should stay level as the
// run grows: the numbering is linear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/dbproc/registry.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace {

// `n` approved invoices, a numbering row and a pool of `n` serials of 2024.
bool prepare(const std::string& engine, long n) {
    // fresh_database gives "" when PostgreSQL is asked for and no server is named. The caller then
    // skips the benchmark, and no connection has been opened.
    std::string setting = bench::fresh_database(engine, "tax_numbering");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    // C1 is the customer every invoice below carries in CustTaxto and the one the benchmark passes
    // to the procedure, so the three have to change together.
    conn.execute("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, InvTaxCode) VALUES ('C1', 'Bench', '01')");
    conn.execute(
        "INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, RP_, System_, "
        "EntityID) "
        "VALUES ('SI', 'HQ', 'Sales', '2', 3, 1, 0, 'TRADING')");
    conn.execute(
        "INSERT INTO DBA.QZTAXINVOICENO (EntityID, BranchCode, LastNo, TaxID) VALUES ('TRADING', '001', 1, "
        "'T')");
    conn.execute(
        "INSERT INTO DBA.QZTAXINVOICESET (EntityID, BranchCode, TrType) VALUES ('TRADING', '001', 'SI')");
    // The row with No_ 1 is the one the serials below name in their own No_, with the same entity
    // and branch.
    conn.execute(
        "INSERT INTO DBA.QZTAXINVOICECODE (No_, EntityID, BranchCode, Year, Reference) VALUES (1, 'TRADING', "
        "'001', "
        "2024, 'b')");
    // Computed here: at start-up the runtime's day numbering may not be set up yet.
    const rt::LONG date = rt::make_date(2024, 3, 15);
    db::BulkWrites bulk(conn);
    // The counter i is the invoice's Sys and also makes its number and its serial: i = 1 gives
    // N0000001 and 001-24.00000001. Zero padding keeps the numbers in text order up to the padded
    // width.
    for (long i = 1; i <= n; ++i) {
        char no[32], serial[32];
        std::snprintf(no, sizeof no, "N%07ld", i);
        std::snprintf(serial, sizeof serial, "001-24.%08ld", i);
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrDate, TrType, TransCode, "
            "CustID, "
            "CustTaxto, CurrencyID, TaxCalc, Taxable, Tax, NetAmt, Approved, Posted, Void_) VALUES ('HQ', ?, "
            "20, "
            "'TRADING', ?, ?, 'SI', 3, 'C1', 'C1', 'IDR', 'E', 100, 10, 110, 1, 0, 0)",
            {rt::Value(i), rt::Value(no), rt::Value::from_date(date)});
        // One serial goes in per invoice, so the pool holds exactly n and has none to spare for a
        // run that takes more.
        conn.execute(
            "INSERT INTO DBA.QZNEWTAXINVOICENO (No_, EntityID, BranchCode, TaxInvNo, Used_) VALUES (1, "
            "'TRADING', "
            "'001', ?, 0)",
            {rt::Value(serial)});
    }
    bulk.finish();
    return true;
}

// Brings invoices, serials and session back to the state before a run, and picks the scheme
// through the configuration row: "0" for the old one, "1" for the new one. The old configuration
// row is deleted before the insert, so repeated resets leave a single one.
void reset(db::Connection& conn, const char* use_new) {
    conn.execute("UPDATE DBA.RPTRANSHDR SET TaxInvoiceNo = NULL");
    conn.execute("UPDATE DBA.QZNEWTAXINVOICENO SET Used_ = 0");
    conn.execute("DELETE FROM DBA.RPTAXTOPROCESS");
    conn.execute("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = 'AR_UseNewTaxNumbering'");
    conn.execute(
        "INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES ('AR_UseNewTaxNumbering', "
        "'G', "
        "'G', ?)",
        {rt::Value(use_new)});
    // There is no WHERE because prepare put nothing but the benchmark's invoices into the table.
    // SessionID 1 is the session the procedure is called with, and Selected 1 is the tick.
    conn.execute(
        "INSERT INTO DBA.RPTAXTOPROCESS (SessionID, TrNo, CustTaxTo, Selected) SELECT 1, TrNo, CustTaxto, 1 "
        "FROM "
        "DBA.RPTRANSHDR");
}

void BM_BatchTaxNumbering(benchmark::State& state, const std::string& engine, const char* use_new) {
    long n = state.range(0);
    // The fill runs before the timed loop, once for each size. The return is needed as well as the
    // skip, since the code below expects the connection that prepare opened.
    if (!prepare(engine, n)) {
        state.SkipWithError("no database for this engine");
        return;
    }
    auto& conn = af::connection();
    for (auto _ : state) {
        // The reset rewrites every invoice and serial, so it is kept out of the measured time.
        state.PauseTiming();
        reset(conn, use_new);
        state.ResumeTiming();
        suite::SqlReply q({"DUM:TextResult"});
        if (!q.call("DBA.AR_CreateBatchTaxToProcess",
                    {rt::Value::from_int(1), rt::Value("2024-03-20"), rt::Value::from_int(0),
                     rt::Value("null"), rt::Value("C1"), rt::Value("TRADING"), rt::Value::from_int(0),
                     rt::Value(""), rt::Value("BENCH")}))
            state.SkipWithError("the numbering failed");
        // A successful call doesn't show that each invoice was numbered, so the rows still waiting
        // in the session table are counted; one left over, or no answer to the count, marks the
        // run as failed.
        auto left = conn.query_value("SELECT COUNT(*) FROM DBA.RPTAXTOPROCESS");
        if (!left || left->as_int() != 0) state.SkipWithError("an invoice was left unnumbered");
    }
    // Counting invoices rather than calls makes the sizes comparable: one iteration over 10,000
    // invoices reports 10,000 items.
    state.SetItemsProcessed(state.iterations() * n);
    // The next run drops or deletes this database before it opens its own connection, and
    // PostgreSQL refuses to drop a database that still has a session on it.
    af::close_connection();
}

}  // namespace

// Each Arg calls the function anew and so gets a fresh database. The iteration count is fixed at
// one, so the library doesn't repeat the long run to settle its timing.
BENCHMARK_CAPTURE(BM_BatchTaxNumbering, sqlite_old, std::string("sqlite"), "0")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_BatchTaxNumbering, sqlite_new, std::string("sqlite"), "1")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// These are registered even when no server is named; prepare then returns false and they report
// themselves as skipped.
BENCHMARK_CAPTURE(BM_BatchTaxNumbering, postgresql_old, std::string("postgresql"), "0")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_BatchTaxNumbering, postgresql_new, std::string("postgresql"), "1")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
