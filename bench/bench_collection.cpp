// bench_collection.cpp: DBA.ARCollectionSheet at volume: a run of entity A
// filled from 1,000 to 100,000 open instalments (one approved invoice of one
// schedule row each, all due before the run's date), emptied again between
// rounds. The fill should grow linearly with the instalments it takes (the
// fitted complexity is printed). DBA.AR_PaidCollRun paying a confirmed run
// of 1,000 and 10,000 paid cash lines (one customer, one receipt) should grow
// linearly too; what it wrote is removed between rounds. SQLite; PostgreSQL
// too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/module.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/sqltext.h"

namespace {

std::string setting_for(const std::string& engine) {
    if (engine == "postgresql") {
        const char* pg = std::getenv("DEBKO_TEST_PG");
        return pg ? std::string("postgresql:") + pg : "";
    }
    auto dir = std::filesystem::temp_directory_path() / "debko-bench";
    std::filesystem::create_directories(dir);
    return "sqlite:" + (dir / "collection.db").string();
}

// The first `n` invoices stay open in entity A; the rest move to entity Z.
void open_only(db::Connection& conn, long n) {
    conn.execute(
        "UPDATE DBA.RPTRANSHDR SET EntityID = CASE WHEN Sys <= ? THEN 'A' ELSE 'Z' END WHERE SiteID = 'BS'",
        {rt::Value::from_int(n)});
}

bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = setting_for(engine);
    if (setting.empty()) return false;
    af::close_connection();
    debko::start_module(setting);
    auto& conn = af::connection();
    auto have = conn.query_value("SELECT COUNT(*) FROM DBA.RPPMTSCH WHERE SiteID = 'BS'");
    if (!have || have->as_int() != 100000) {
        db::Transaction tx(conn);
        conn.execute("DELETE FROM DBA.RPPMTSCH WHERE SiteID = 'BS'");
        conn.execute("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = 'BS'");
        rt::LONG date = rt::make_date(2024, 3, 1);
        for (int i = 1; i <= 100000; ++i) {
            std::string no = "BS" + std::to_string(i);
            conn.execute(
                "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, "
                "PeriodID, "
                "TrDate, NetAmt, Approved, Void_) VALUES ('BS', ?, ?, 3, 'C1', 'USD', 'A', 1, ?, 100, 1, 0)",
                {rt::Value::from_int(i), rt::Value::from_text(no), rt::Value::from_date(date)});
            conn.execute(
                "INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount, PrincipalAmt, InterestAmt) "
                "VALUES ('BS', ?, 1, ?, 100, 0, 0)",
                {rt::Value::from_int(i), rt::Value::from_date(date)});
        }
        conn.execute("DELETE FROM DBA.ARCollection WHERE SiteID = 'BS'");
        conn.execute(
            "INSERT INTO DBA.ARCollection (SiteID, Sys, CollectionDate, EntityID, DaysAhead, Void_, Confirm, "
            "OrderNo) "
            "VALUES ('BS', 1, '2024-03-31', 'A', 0, 0, 0, 'BS-1')");
        tx.commit();
    }
    ready = engine;
    return true;
}

void BM_FillRun(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    auto& conn = af::connection();
    open_only(conn, state.range(0));
    for (auto _ : state) {
        suite::SqlReply q;
        if (!q.call_no_result("DBA.ARCollectionSheet",
                              {rt::Value::from_text("2024-03-31"), rt::Value::from_text("BS"),
                               rt::Value::from_int(1), rt::Value::from_text("A")}))
            return state.SkipWithError(af::FILEERROR().c_str());
        state.PauseTiming();
        conn.execute("DELETE FROM DBA.ARCollectionDtl WHERE SiteID = 'BS' AND Sys = 1");
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Run BS/2, confirmed, with its first `n` instalments paid in cash in full.
bool paid_run(db::Connection& conn, long n) {
    db::Transaction tx(conn);
    conn.execute("DELETE FROM DBA.ARCollectionDtl WHERE SiteID = 'BS' AND Sys = 2");
    conn.execute("DELETE FROM DBA.ARCollection WHERE SiteID = 'BS' AND Sys = 2");
    conn.execute(
        "INSERT INTO DBA.ARCollection (SiteID, Sys, CollectionDate, EntityID, DaysAhead, Void_, Confirm, "
        "OrderNo) VALUES ('BS', 2, '2024-03-31', 'A', 0, 0, 1, 'BS-2')");
    conn.execute(
        "INSERT INTO DBA.ARCollectionDtl (SiteID, Sys, InvoiceNo, SchNo, CollStatus, ResultStatus, "
        "CollectorID, "
        "Selected, Type_, ListID, Amount) SELECT 'BS', 2, TrNo, 1, 1, 3, 'C1', 1, 1, 'L1', 100 FROM "
        "DBA.RPTRANSHDR WHERE SiteID = 'BS' AND Sys <= ?",
        {rt::Value::from_int(n)});
    if (!conn.query_value("SELECT 1 FROM DBA.CATRTYPE WHERE TrType = 'CR' AND SiteID = 'BS'")) {
        conn.execute(
            "INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, FixedCcy, "
            "CurrencyID, OneCurrency_) VALUES (90201, 'BS-1000', 'A', 'Cash', 'A', 0, 0, 1, 'USD', 1)");
        conn.execute(
            "INSERT INTO DBA.CATRTYPE (TrType, SiteID, Description, DocType, Numbering, COAID, XRType, "
            "System_, "
            "EntityID, LastNo) VALUES ('CR', 'BS', 'Cash receipt', '1', '0', 90201, 'C', 0, 'A', 0)");
    }
    tx.commit();
    return true;
}

// Removes what a payment of run BS/2 wrote.
void unpay(db::Connection& conn) {
    db::Transaction tx(conn);
    conn.execute(
        "DELETE FROM DBA.RPPMTALLOCATION WHERE TrNo IN (SELECT TRNo FROM DBA.CATRHDR WHERE SiteID = 'BS')");
    conn.execute("DELETE FROM DBA.CATRDTL WHERE SiteID = 'BS'");
    conn.execute("DELETE FROM DBA.CATRHDR WHERE SiteID = 'BS'");
    conn.execute("DELETE FROM DBA.ARCollectionDtlHistory WHERE SiteID = 'BS' AND Sys = 2");
    conn.execute("UPDATE DBA.ARCollectionDtl SET PaymentNo = NULL WHERE SiteID = 'BS' AND Sys = 2");
    tx.commit();
}

void BM_PayRun(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    auto& conn = af::connection();
    const long n = state.range(0);
    open_only(conn, 100000);
    paid_run(conn, n);
    for (auto _ : state) {
        suite::SqlReply q;
        if (!q.call("DBA.AR_PaidCollRun",
                    {rt::Value::from_text("BS"), rt::Value::from_int(2), rt::Value::from_text("A"),
                     rt::Value::from_int(1), rt::Value::from_text("PAY"), rt::Value::from_text("CR"),
                     rt::Value::from_text("2024-03-31"), rt::Value::from_int(1), rt::Value::from_int(1),
                     rt::Value::from_decimal(rt::Decimal()), rt::Value::from_text(""),
                     rt::Value::from_text(""), rt::Value::from_text(""), rt::Value::from_text(""),
                     rt::Value::from_int(0), rt::Value(), rt::Value::from_decimal(rt::Decimal())}))
            return state.SkipWithError(af::FILEERROR().c_str());
        state.PauseTiming();
        auto lines = conn.query_value(
            "SELECT COUNT(*) FROM DBA.ARCollectionDtl WHERE SiteID = 'BS' AND Sys = 2 AND PaymentNo IS NOT "
            "NULL");
        if (!lines || lines->as_int() != n) return state.SkipWithError("not every line was paid");
        unpay(conn);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK_CAPTURE(BM_FillRun, sqlite, std::string("sqlite"))
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillRun, postgresql, std::string("postgresql"))
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_PayRun, sqlite, std::string("sqlite"))
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PayRun, postgresql, std::string("postgresql"))
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
