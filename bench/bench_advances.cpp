// bench_advances.cpp: the advance picker SelectARAdvance for a customer with
// 500 open advance lines among 1,000,000 advance lines (one allocation on
// each), against the same first page written by hand over the base tables
// (allocations of void documents left out, as the view does);
// and the advance rounding write-off of 10,000 and of 100,000 remainders,
// which should take about ten times as long (the work is per remainder).
// SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "suite/dbproc/registry.h"
#include "suite/tables/tables.h"

namespace {

constexpr int kPage = 20;

// Gives a WITH clause whose table n holds i from 1 to n, to be followed by a SELECT. The first row
// does not depend on the limit, so 0 yields one row just as 1 does.
std::string numbers(int n) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
           ") ";
}

// Advance documents ADV1..ADVn of site B, entity E1, one line of 100 each,
// 99.50 (or all) allocated; every 2000th of the benchmark customer.
void load(db::Connection& conn, int n, bool remainders) {
    db::Transaction tx(conn);
    for (auto t : {"RPTRANSHDR", "RPTRANSDTL", "RPADVALLOCATION", "INITEM", "INGLGROUP", "RPTRTYPE",
                   "RPNUMBERING", "QZPERIOD", "QZENTITY"})
        conn.execute(std::string("DELETE FROM DBA.") + t);
    // The group's X of 2 is what the hand-written picker query asks for, so DP lines count as
    // advances there. WOI is the item handed to the write-off.
    conn.execute("INSERT INTO DBA.INGLGROUP (ID, X) VALUES ('ADV', 2), ('WO', 6)");
    conn.execute(
        "INSERT INTO DBA.INITEM (ItemID, GL_GroupID, ItemType) VALUES ('DP', 'ADV', 3), ('WOI', 'WO', 3)");
    conn.execute(
        "INSERT INTO DBA.RPTRTYPE (TrType, Description, TransCode, Numbering, System_, CL) VALUES "
        "('WO', 'Write-off', 3, '2', 0, 7)");
    // The period ends on 2024-03-31, the date the picker compares with; the advances are dated
    // 2024-03-01 and fall before it.
    conn.execute("INSERT INTO DBA.QZPERIOD (PeriodID, EndDate, ClosingRateID) VALUES (1, '2024-03-31', 1)");
    conn.execute(
        "INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) VALUES ('E1', 'E1', "
        "0, "
        "'USD', 'USD')");
    // One header in 2000 goes to CBENCH: 500 of 1,000,000, and 5 of 10,000. The others are spread
    // over customers numbered by i % 20000, so headers 1 and 20001 share C1.
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, PeriodID, "
        "XRPeriod, TrDate, Taxable, Tax, NetAmt, Approved, Void_) " +
        numbers(n) +
        "SELECT 'B', i, 'ADV' || i, 3, CASE WHEN i % 2000 = 0 THEN 'CBENCH' ELSE 'C' || (i % 20000) END, "
        "'USD', 'E1', 1, 1, '2024-03-01', 100, 0, 100, 1, 0 FROM n");
    conn.execute("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, ItemID, Taxable, NetAmt) " + numbers(n) +
                 "SELECT 'B', i, 1, 'DP', 100, 100 FROM n");
    conn.execute(
        "INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, FromMovt) " +
        numbers(n) + "SELECT 'D', i, 1, 'ADV' || i, 1, " + (remainders ? "99.5" : "50") + ", 1 FROM n");
    tx.commit();
}

// Opens the named database and leaves the rows to the caller: the picker checks them by count, the
// write-off loads them anew. False means the engine has no database to use.
bool prepare(const std::string& engine, const std::string& name) {
    std::string setting = bench::kept_database(engine, std::string(name) + ".db");
    if (setting.empty()) return false;
    bench::open_database(setting);
    return true;
}

// The open amount is rounded to cents before it is tested, so a remainder of 0.004 counts as
// settled and its line is left out.
const char* const kCondition =
    "VARADV.NetAmt > 0 AND VARADV.Approved = 1 AND ROUND(VARADV.Discrepancy, 2) <> 0 AND VARADV.CustID = "
    "'CBENCH' "
    "AND VARADV.CurrencyID = 'USD' AND VARADV.ItemID = 'DP' AND VARADV.TRDate <= '2024-03-31' AND "
    "VARADV.EntityID = 'E1'";

void BM_AdvancePicker_Picker(benchmark::State& state, const std::string& engine) {
    static bool loaded = false;
    if (!prepare(engine, "advances")) return state.SkipWithError("no PostgreSQL server");
    if (!loaded) {
        auto n = af::connection().query_value("SELECT COUNT(*) FROM DBA.RPADVALLOCATION");
        if (!n || n->as_int() != 1'000'000) load(af::connection(), 1'000'000, false);
        loaded = true;
    }
    for (auto _ : state) {
        // Built anew in each round, so composing the view is timed along with reading the page.
        af::ListView v(VARADVANCE);
        for (auto f : {"VARADV:TRDate", "VARADV:TRNo", "VARADV:TrManualRef", "VARADV:OrderNo",
                       "VARADV:TaxCalc", "VARADV:LineNo", "VARADV:Remarks", "VARADV:NetAmt", "VARADV:Paid",
                       "VARADV:Discrepancy", "VARADV:ProjectID"})
            v.add_field(f);
        v.set_filter(kCondition);
        v.set_sort({{v.find_field("VARADV:TRDate"), false}});
        auto page = v.first(kPage);
        for (auto& r : page) v.put(r);
        benchmark::DoNotOptimize(VARADV);
    }
}

void BM_AdvancePicker_Hand(benchmark::State& state, const std::string& engine) {
    // Loads nothing itself and reads the rows the picker benchmark put into the same database,
    // which is why it is registered after it.
    if (!prepare(engine, "advances")) return state.SkipWithError("no PostgreSQL server");
    // The inner query works out Paid so that the outer one can filter on Taxable less Paid.
    // COALESCE matters for a line without allocations: its sum would be NULL, the comparison would
    // not be true and a fully open line would vanish. All dates are equal here, so site and Sys
    // decide the order and the page holds Sys 2000, 4000 and on to 40000.
    auto& st = af::connection().cached(
        "SELECT x.* FROM (SELECT h.TrDate, h.TrNo, h.TrManualRef, d.OrderNo, h.TaxCalc, d.LineNo, d.Remarks, "
        "d.Taxable, h.ProjectID, h.SiteID, h.Sys, (SELECT COALESCE(SUM(a.Amount), 0) FROM "
        "DBA.RPADVALLOCATION a "
        "WHERE a.AdvTrNo = h.TrNo AND a.AdvLineNo = d.LineNo AND NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR v "
        "WHERE v.SiteID = a.SiteID AND v.Sys = a.Sys AND v.Void_ <> 0)) AS Paid FROM DBA.RPTRANSHDR h JOIN "
        "DBA.RPTRANSDTL d "
        "ON d.SiteID = h.SiteID AND d.Sys = h.Sys JOIN DBA.INITEM i ON i.ItemID = d.ItemID JOIN "
        "DBA.INGLGROUP g ON "
        "g.ID = i.GL_GroupID WHERE h.CustID = 'CBENCH' AND h.CurrencyID = 'USD' AND h.EntityID = 'E1' AND "
        "h.Approved = 1 AND h.Void_ = 0 AND g.X = 2 AND d.ItemID = 'DP' AND d.Taxable > 0 AND h.TrDate <= "
        "'2024-03-31') x WHERE ROUND(x.Taxable - x.Paid, 2) <> 0 ORDER BY x.TrDate, x.SiteID, x.Sys LIMIT "
        "20");
    for (auto _ : state) {
        while (st.step()) benchmark::DoNotOptimize(st.column(1));
        st.reset();
    }
}

void BM_AdvanceWriteOff(benchmark::State& state, const std::string& engine) {
    // Has a database of its own because load() empties the tables; in the picker's database it
    // would wipe the million rows.
    if (!prepare(engine, "advance_write_off")) return state.SkipWithError("no PostgreSQL server");
    const int n = static_cast<int>(state.range(0));
    const auto* proc = suite::dbproc::find("RP_FixAdvanceDiscrepancy");
    // Taken by position. E1, WO and WOI name the entity, type and item that load() inserts, so
    // they must change together with it.
    std::vector<rt::Value> args{
        1, 1, "E1", 1, *rt::Decimal::parse("1000"), 1, *rt::Decimal::parse("10"), "WO", "BENCH", "WOI"};
    for (auto _ : state) {
        // The write-off works on fresh remainders in each round, so the rows are loaded again
        // while the clock stands still.
        state.PauseTiming();
        load(af::connection(), n, true);
        state.ResumeTiming();
        // Opened after load() has committed its own transaction. The commit below is timed as
        // well, as part of the write-off's cost.
        db::Transaction tx(af::connection());
        auto reply = (*proc)(af::connection(), args);
        tx.commit();
        benchmark::DoNotOptimize(reply);
    }
}

}  // namespace

// The picker comes before the hand-written read on each engine, because it is the one that loads
// the rows.
BENCHMARK_CAPTURE(BM_AdvancePicker_Picker, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_AdvancePicker_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_AdvancePicker_Picker, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_AdvancePicker_Hand, postgresql, std::string("postgresql"));
// One iteration per size, as each needs a full load first. Comparing the two times shows whether
// the work grows with the number of remainders.
BENCHMARK_CAPTURE(BM_AdvanceWriteOff, sqlite, std::string("sqlite"))
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AdvanceWriteOff, postgresql, std::string("postgresql"))
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
