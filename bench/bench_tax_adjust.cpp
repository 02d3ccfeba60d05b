// bench_tax_adjust.cpp: sales-tax adjustment sessions of 1,000 and 10,000
// euro invoices whose tax rate differs from the commercial one: the fill of
// the session, every row ticked, and the creation of one adjustment per
// invoice, each in a transaction of its own. On SQLite (a file) and on
// PostgreSQL when DEBKO_TEST_PG names a server. Items per second should stay
// level as the session grows: both runs are linear.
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

// `n` approved euro invoices of March 2024 with tax numbers, their tax at the
// tax rate period 101 (1.10) against the commercial period 1 (1.08).
bool prepare(const std::string& engine, long n) {
    std::string setting = bench::fresh_database(engine, "tax_adjust");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    conn.execute("INSERT INTO DBA.QZSETUP (ID, CurrencyID) VALUES (1, 'USD')");
    conn.execute(
        "INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (1, 'USD', 'EUR', 1.08), (101, 'USD', "
        "'EUR', 1.10)");
    conn.execute("INSERT INTO DBA.ARCUSTOMER (CustID, CustName) VALUES ('C1', 'Bench')");
    for (auto [type, kind] : {std::pair{"SI", 3}, std::pair{"CN", 34}, std::pair{"DN", 13}}) {
        conn.execute(
            "INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, RP_, System_, CL, "
            "EntityID) VALUES (?, 'HQ', 'Bench', '2', ?, 1, 0, 7, 'TRADING')",
            {rt::Value(type), rt::Value::from_int(kind)});
        conn.execute("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'BENCH')",
                     {rt::Value(type)});
    }
    // Computed here: at start-up the runtime's day numbering may not be set up yet.
    const rt::LONG date = rt::make_date(2024, 3, 15);
    db::BulkWrites bulk(conn);
    for (long i = 1; i <= n; ++i) {
        char no[32], tax_no[32];
        std::snprintf(no, sizeof no, "N%07ld", i);
        std::snprintf(tax_no, sizeof tax_no, "010.001-24.%08ld", i);
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrDate, TrType, TransCode, "
            "CustID, CustTaxto, CurrencyID, TaxCalc, Taxable, Tax, NetAmt, Approved, Posted, Void_, "
            "XRPeriod, "
            "XRPeriodTax, TaxInvoiceNo, TaxInvoiceDate, TaxAdjCreated) VALUES ('HQ', ?, 24, 'TRADING', ?, ?, "
            "'SI', 3, 'C1', 'C1', 'EUR', 'E', 1000, 100, 1100, 1, 0, 0, 1, 101, ?, ?, 0)",
            {rt::Value::from_int(i), rt::Value(no), rt::Value::from_date(date), rt::Value(tax_no),
             rt::Value::from_date(date)});
    }
    bulk.finish();
    return true;
}

void reset(db::Connection& conn) {
    conn.execute("DELETE FROM DBA.RPTRANSHDR WHERE Remarks = '*TaxAdj*'");
    conn.execute("UPDATE DBA.RPTRANSHDR SET TaxAdjCreated = 0");
    conn.execute("DELETE FROM DBA.RPInvoiceToProcess");
}

void BM_TaxAdjustSession(benchmark::State& state, const std::string& engine) {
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
        suite::SqlReply fill;
        if (!fill.call_no_result(
                "DBA.ARTaxAdjust",
                {rt::Value::from_int(1), rt::Value("HQ"), rt::Value("TRADING"), rt::Value::from_int(24),
                 rt::Value("2024-03-01"), rt::Value("2024-03-31"), rt::Value("A"), rt::Value("ZZZZZ"),
                 rt::Value("C1"), rt::Value("C1"), rt::Value::from_int(0), rt::Value("BENCH")}))
            state.SkipWithError("the fill failed");
        conn.execute("UPDATE DBA.RPInvoiceToProcess SET Selected = 1 WHERE SessionID = 1");
        suite::SqlReply create({"DUM:LongResult"});
        if (!create.call("DBA.ARCreateTaxAdj",
                         {rt::Value::from_int(1), rt::Value("CN"), rt::Value("DN"), rt::Value("BENCH")}) ||
            !create.next())
            state.SkipWithError("the creation failed");
        auto made = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Remarks = '*TaxAdj*'");
        if (!made || made->as_int() != n) {
            auto listed = conn.query_value("SELECT COUNT(*) FROM DBA.RPInvoiceToProcess WHERE Selected = 1");
            std::string why = "an invoice was left unadjusted: " + std::to_string(listed->as_int()) +
                              " listed, " + std::to_string(DUM.LongResult) + " adjusted";
            state.SkipWithError(why.c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    af::close_connection();
}

}  // namespace

BENCHMARK_CAPTURE(BM_TaxAdjustSession, sqlite, std::string("sqlite"))
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TaxAdjustSession, postgresql, std::string("postgresql"))
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
