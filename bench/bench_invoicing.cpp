// bench_invoicing.cpp: invoicing runs at volume: a run filled with 1,000 or
// 10,000 approved shipments of one customer (one line each), and invoices
// created from all of them ticked, one per shipment and grouped into one.
// Both should grow linearly with the shipments (the fitted complexity is
// printed). SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "appframe/filemanager.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/module.h"
#include "runtime/date.h"
#include "suite/dbproc/registry.h"
#include "suite/work_run.h"

namespace {

// Measures how the two invoicing procedures scale with the number of shipments. prepare() writes
// 10,000 shipments once per engine, and only() then decides how many of them belong to the billed
// customer, so the table keeps its size while the run grows. A round opens a run, fills it, ticks
// its rows when invoices are to be made, calls the procedure and closes the run. Both benchmarks
// check the returned count, so a procedure that did too little work is not reported as fast.
const suite::WorkTable kTable{"DBA.RPInvoiceToProcess", "NetAmt", "AR"};
constexpr int kShipments = 10000;

rt::Value t(const char* s) {
    return rt::Value::from_text(s);
}

// The database is kept between runs, so the rows of site BS are deleted before they are written
// again. As ready is set after the commit, a fill that throws is repeated on the next call.
bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "invoicing.db");
    if (setting.empty()) return false;
    af::close_connection();
    debko::start_module(setting);
    auto& conn = af::connection();
    db::Transaction tx(conn);
    conn.execute("DELETE FROM DBA.INTRANSDTL WHERE SiteID = 'BS'");
    conn.execute("DELETE FROM DBA.INTRANSHDR WHERE SiteID = 'BS'");
    conn.execute("DELETE FROM DBA.RPTRTYPE WHERE TrType = 'BSI'");
    conn.execute(
        "INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, CL) VALUES ('BSI', "
        "'BS', "
        "'Bench invoices', '2', 3, 8)");
    rt::LONG date = rt::make_date(2024, 3, 10);
    // Each shipment has a single line of 2 pieces at 50, which makes 100.
    for (int i = 1; i <= kShipments; ++i) {
        std::string no = "BSHP" + std::to_string(i);
        conn.execute(
            "INSERT INTO DBA.INTRANSHDR (SiteID, Sys, TRNo, TRDate, TransCode, EntityID, CustID, InvoiceNo, "
            "TrType, "
            "CustTaxTo, CurrencyID, TOP_ID, TaxCalc, ProjectID, Approved, Void_) VALUES ('BS', ?, ?, ?, 3, "
            "'BE', "
            "'BC1', '', 'SHP', 'BC1', 'USD', '', 'N', '', 1, 0)",
            {rt::Value::from_int(i), rt::Value::from_text(no), rt::Value::from_date(date)});
        conn.execute(
            "INSERT INTO DBA.INTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, QT, UnitID, Qty, UnitPrice, "
            "DiscAmt) VALUES ('BS', ?, 1, 3, 'BITEM', 2, 'PC', 2, 50, 0)",
            {rt::Value::from_int(i)});
    }
    tx.commit();
    ready = engine;
    return true;
}

// The first `n` shipments belong to the bench customer, the rest to another.
void only(db::Connection& conn, long n) {
    // Blanking InvoiceNo makes shipments billed in an earlier round available again. With n =
    // 1000, shipments 1 to 1000 go to BC1 and the other 9,000 to BC2.
    conn.execute(
        "UPDATE DBA.INTRANSHDR SET InvoiceNo = '', CustID = CASE WHEN Sys <= ? THEN 'BC1' ELSE 'BC2' END "
        "WHERE SiteID = 'BS'",
        {rt::Value::from_int(n)});
    // Removes the invoices that earlier rounds created, so every round starts from the same state
    // and the tables do not grow.
    conn.execute("DELETE FROM DBA.RPPMTSCH WHERE SiteID = 'BS'");
    conn.execute("DELETE FROM DBA.RPTRANSDTL WHERE SiteID = 'BS'");
    conn.execute("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = 'BS'");
}

// Looks a procedure up by name and runs it with positional arguments. The name must be registered
// and the reply must have at least one row, since its first column is read as the count.
long call(db::Connection& conn, const char* name, std::vector<rt::Value> args) {
    auto reply = (*suite::dbproc::find(name))(conn, args);
    return static_cast<long>(reply[0][0].as_int());
}

// Asks for customer BC1 from 1 to 31 March 2024, which covers the shipments dated 10 March. The
// returned count should therefore equal the n given to only().
long fill(db::Connection& conn, rt::LONG run) {
    return call(conn, "AR_InvoiceToProcess",
                {run, t("BS"), t("BS"), t("BS"), t("BE"), t("BC1"), t("USD"), t("2024-03-01"),
                 t("2024-03-31"), t("A"), t("ZZZ"), 0, 0, t(""), 0, t("BC1"), t("BENCH")});
}

void BM_FillRun(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    auto& conn = af::connection();
    // Once is enough here: this benchmark fills runs but creates no invoices, so every iteration
    // finds the same shipments.
    only(conn, state.range(0));
    for (auto _ : state) {
        rt::LONG run = suite::open_run(conn, kTable, suite::RunDraw::Next);
        if (fill(conn, run) != state.range(0)) return state.SkipWithError("the run missed shipments");
        // Closing the run is needed between iterations but is not part of the measured fill.
        state.PauseTiming();
        suite::close_run(conn, kTable, run);
        state.ResumeTiming();
    }
    // Gives the library the problem size that the fitted complexity is computed from.
    state.SetComplexityN(state.range(0));
}

void BM_CreateInvoices(benchmark::State& state, const std::string& engine, int grouping) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    auto& conn = af::connection();
    for (auto _ : state) {
        state.PauseTiming();
        // Repeated in every iteration, unlike in the fill benchmark, because creating invoices
        // uses the shipments up.
        only(conn, state.range(0));
        rt::LONG run = suite::open_run(conn, kTable, suite::RunDraw::Next);
        fill(conn, run);
        // Ticks the whole run, so the expected count below can be worked out from its size.
        suite::tick_all(conn, kTable, run, true);
        state.ResumeTiming();
        long made = call(conn, "AR_CreateInvoiceToProcess",
                         {run, t("BS"), t("BE"), 3, t("2024-03-15"), t("BSI"), grouping, 2, 30,
                          t("2024-03-15"), 1, 0, t(""), 1, 1, t("BENCH")});
        // Grouping 1 makes one invoice per shipment, so a run of 1,000 must return 1,000; the
        // grouped case must return a single invoice.
        if (made != (grouping == 1 ? state.range(0) : 1))
            return state.SkipWithError("unexpected invoice count");
        state.PauseTiming();
        suite::close_run(conn, kTable, run);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

// Two sizes a factor of ten apart let the linear fit show whether the time per shipment stays
// level.
BENCHMARK_CAPTURE(BM_FillRun, sqlite, std::string("sqlite"))
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillRun, postgresql, std::string("postgresql"))
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
// The last argument is the grouping. A single iteration keeps the untimed reset and refill from
// being repeated many times.
BENCHMARK_CAPTURE(BM_CreateInvoices, sqlite_one_each, std::string("sqlite"), 1)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CreateInvoices, sqlite_grouped, std::string("sqlite"), 2)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CreateInvoices, postgresql_one_each, std::string("postgresql"), 1)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CreateInvoices, postgresql_grouped, std::string("postgresql"), 2)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
