// bench_document_delete.cpp: the delete of one unapproved invoice with two
// schedule rows, among 50,000 invoices whose schedule rows are paid by
// allocations, one delete of the header per transaction as the frame does it;
// and the insert of one allocation to a schedule row, as the writers do it.
// SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "db/connection.h"
#include "debko/module.h"

namespace {

// Fills a fresh database once per engine with 59,000 unapproved invoices of two schedule rows
// each, then times small transactions against it. The first 50,000 invoices have a payment
// allocated to their first schedule row and stay in place as bulk; the 9,000 above them are there
// to be deleted. Both benchmarks call prepare() first and draw their next row from counters that
// it resets.
constexpr long kInvoices = 50000;
constexpr long kPool = 9000;  // invoices kept for deleting, above kInvoices
// Kept outside the benchmarks because the library may call a benchmark function more than once; a
// later call goes on where the earlier one stopped instead of deleting rows that are already gone.
long next_deleted = 0, next_paid = 0;

// Remembers just the last engine prepared, so a change of engine builds a new database and resets
// the counters. Returns false when no database setting is available.
bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::fresh_database(engine, "document_delete");
    if (setting.empty()) return false;
    af::close_connection();
    debko::start_module(setting);
    auto& conn = af::connection();
    db::Transaction tx(conn);
    const long all = kInvoices + kPool;
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, "
        "PeriodID, TrDate, Taxable, Tax, NetAmt, Approved, Void_) " +
        bench::series(all) + "SELECT 'HQ', i, " + bench::padded(conn, "SI", 7) +
        ", 3, 'C1', 'USD', 'E', 1, '2024-03-01', 1000, 0, 1000, 0, 0 FROM n");
    // The two schedule rows, 600 and 400, add up to the invoice's NetAmt of 1000.
    conn.execute("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) " + bench::series(all) +
                 "SELECT 'HQ', i, 1, '2024-04-01', 600 FROM n");
    conn.execute("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) " + bench::series(all) +
                 "SELECT 'HQ', i, 2, '2024-05-01', 400 FROM n");
    // The payments of the first invoices, one allocation per schedule row.
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, "
        "PeriodID, TrDate, Taxable, Tax, NetAmt, Approved, Void_) " +
        bench::series(kInvoices) + "SELECT 'HQ', " + std::to_string(all) + " + i, " +
        bench::padded(conn, "PY", 7) + ", 14, 'C1', 'USD', 'E', 1, '2024-03-05', 1000, 0, 1000, 1, 0 FROM n");
    // Allocation i pays the 600 of schedule row 1 of invoice i. It stops at kInvoices, so the
    // invoices in the delete pool have no allocations.
    conn.execute(
        "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
        "SchNo_, Amount, FromMovt) " +
        bench::series(kInvoices) + "SELECT '', 0, 0, i, " + bench::padded(conn, "PY", 7) +
        ", 'HQ', i, 1, 600, 1 FROM n");
    tx.commit();
    bench::analyze(conn, {"RPTRANSHDR", "RPPMTSCH", "RPPMTALLOCATION"});
    // The counter is raised before use, so the first delete takes invoice 50,001.
    next_deleted = kInvoices;
    next_paid = 0;
    // Set last, so a fill that throws is not taken for a finished one.
    ready = engine;
    return true;
}

void BM_DeleteInvoiceWithSchedule(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    auto& conn = af::connection();
    for (auto _ : state) {
        // Without this stop the DELETE would match no row, and the benchmark would time an empty
        // statement.
        if (++next_deleted > kInvoices + kPool) return state.SkipWithError("no invoice left to delete");
        db::Transaction tx(conn);
        conn.execute("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = ?",
                     {rt::Value::from_int(next_deleted)});
        tx.commit();
    }
}

void BM_InsertAllocation(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    auto& conn = af::connection();
    for (auto _ : state) {
        long next = ++next_paid;
        db::Transaction tx(conn);
        // Uses schedule row 2, which the fill left without an allocation. The modulo keeps the
        // invoice within 1 to 50,000: next = 1 gives 2, and next = 50,000 gives 1.
        conn.execute(
            "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
            "SchNo_, "
            "Amount, FromMovt) VALUES ('', 0, 0, 0, ?, 'HQ', ?, 2, 1, 1)",
            {rt::Value::from_text("PY" + std::to_string(next)), rt::Value::from_int(next % kInvoices + 1)});
        tx.commit();
    }
}

}  // namespace

// The count is fixed at 3,000 because the pool is finite; it allows three such runs for one
// prepared database.
BENCHMARK_CAPTURE(BM_DeleteInvoiceWithSchedule, sqlite, std::string("sqlite"))
    ->Iterations(kPool / 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InsertAllocation, sqlite, std::string("sqlite"))
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
// The benchmarks of one engine stay together, since prepare() rebuilds the database whenever the
// engine changes.
BENCHMARK_CAPTURE(BM_DeleteInvoiceWithSchedule, postgresql, std::string("postgresql"))
    ->Iterations(kPool / 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InsertAllocation, postgresql, std::string("postgresql"))
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
