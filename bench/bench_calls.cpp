// bench_calls.cpp: call management at volume. The call list over 1,000,000
// call days (first page of the period through the list's view) and one day's
// page of 5,000 visits, each against the same read written by hand (ratios
// printed at the end; the lists should stay within 1.5 times). Then the
// database's work: the download of a day from routes of 1,000 to 10,000
// visit-list rows, and the orders of a visit of 100 to 1,000 lines; both
// should grow linearly (the fitted complexity is printed). SQLite;
// PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/route.h"
#include "debko/dict/route_calls.h"
#include "debko/module.h"
#include "runtime/date.h"
#include "suite/sqltext.h"

namespace {

// prepare() compares the stored call days with this number, so changing it makes the next run
// refill a kept database.
constexpr int kDays = 1000000;
constexpr int kVisits = 5000;
// Rows in one page; the hand-written statements carry the same number as LIMIT 20, so the two
// change together.
constexpr int kPage = 20;

// Replaces everything the benchmarks read, in one transaction, so the new rows appear together at
// the commit. The deletes have no WHERE: the tables are emptied whole, whatever they held.
void fill(db::Connection& conn) {
    db::Transaction tx(conn);
    for (auto t : {"ARSALESREPCALLDTLITEM", "ARSALESREPCALLDTL", "ARSALESREPCALLHDR", "ARSALESSUBROUTE",
                   "ARSALESREPDTL", "PSTRANSDTL", "PSTRANSHDR", "QZTRTYPE"})
        conn.execute(std::string("DELETE FROM DBA.") + t);
    {
        // Call days of 1,000 entities over many periods; period 7 is the login's.
        db::BulkWrites bulk(conn);
        // n / 1000 moves the date one day on for every 1,000 rows: Sys 1 to 999 fall on 1 January
        // 2000, Sys 1000 on the 2nd.
        rt::LONG first = rt::make_date(2000, 1, 1);
        // Entities run from E0 to E999 and periods from 1 to 12. Period 7 takes the rows with n %
        // 12 = 6 (Sys 6, 18, 30 and so on), 83,333 of the million.
        for (int n = 1; n <= kDays; ++n)
            conn.execute(
                "INSERT INTO DBA.ARSALESREPCALLHDR (Sys, EntityID, CallDate, RouteID, PeriodID, SiteID, "
                "DownCall) VALUES (?, ?, ?, 1, ?, 'S1', 0)",
                {n, "E" + std::to_string(n % 1000), rt::Value::from_date(first + n / 1000), 1 + n % 12});
        bulk.finish();
    }
    {
        db::BulkWrites bulk(conn);
        // All visits belong to call day 500000, one of the days written above. SqNo is v itself,
        // so it has no duplicates and the first page is v = 0 to 19.
        for (int v = 0; v < kVisits; ++v)
            conn.execute(
                "INSERT INTO DBA.ARSALESREPCALLDTL (Sys, SalesRepID, CustomerID, CreateSO_, SqNo, "
                "CallStatus, "
                "ReasonID, ExtNumeric1) VALUES (500000, ?, ?, 0, ?, 0, 0, 0)",
                {"R" + std::to_string(v % 50), "C" + std::to_string(v), v});
        bulk.finish();
    }
    {
        // Routes of 1,000 .. 10,000 visits, their representatives not blocked.
        db::BulkWrites bulk(conn);
        // R0 to R99 cover every representative the routes below name with v % 100.
        for (int r = 0; r < 100; ++r)
            conn.execute("INSERT INTO DBA.ARSALESREPDTL (SalesRepID, Blocked) VALUES (?, 0)",
                         {"R" + std::to_string(r)});
        // The size of a route is also its RouteID. BM_Download passes its argument as the route
        // number, so an argument added there needs a route of that size here.
        for (int size : {1000, 2500, 5000, 10000})
            for (int v = 0; v < size; ++v)
                conn.execute(
                    "INSERT INTO DBA.ARSALESSUBROUTE (EntityID, RouteID, SalesRepID, CustomerID, SqNo, "
                    "SiteID) "
                    "VALUES ('BIG', ?, ?, ?, ?, 'S1')",
                    {size, "R" + std::to_string(v % 100), "C" + std::to_string(v), v});
        bulk.finish();
    }
    // The order type that BM_OrderLines passes as 'SO'.
    conn.execute(
        "INSERT INTO DBA.QZTRTYPE (TrType, SiteID, Description, Numbering, TransCode, EntityID, UseProject, "
        "UsePriceList, XRType, TaxCalc) VALUES ('SO', 'S1', 'Sales order', '2', 52, 'E1', 0, 1, 'COM', 'E')");
    tx.commit();
    // PostgreSQL plans from stored statistics, which may not yet describe rows loaded a moment
    // ago. ANALYZE brings them up to date before anything is timed.
    if (conn.engine() == db::Engine::PostgreSQL)
        for (auto t : {"ARSALESREPCALLHDR", "ARSALESREPCALLDTL", "ARSALESSUBROUTE"})
            conn.execute(std::string("ANALYZE DBA.") + t);
}

// Makes the engine's database the open one and fills it if needed; false means there is none to
// open. The library may call a benchmark function several times while it settles the number of
// iterations, so a repeated call for the same engine returns at once.
bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "calls.db");
    if (setting.empty()) return false;
    // One connection serves both engines in turn, so the previous one is closed before the module
    // starts on the new setting.
    af::close_connection();
    debko::start_module(setting);
    auto& conn = af::connection();
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.ARSALESREPCALLHDR");
    // Only the call days are counted. A change to the other rows fill() writes does not reach a
    // kept database until this count differs or the file is made anew.
    if (!n || n->as_int() != kDays) fill(conn);
    // Set last, so an exception while opening or filling leaves the engine to be prepared again.
    ready = engine;
    return true;
}

// The return leaves the benchmark function itself, so the macro needs a variable named state and a
// function returning void.
#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

// ---- the call list ----------------------------------------------------------------------------

af::ListView call_view() {
    af::ListView v(ARSALESREPCALLHDR);
    for (auto f :
         {"ARCH:EntityID", "ARCH:SiteID", "ARCH:CallDate", "ARCH:RouteID", "ARCH:Sys", "ARCH:PeriodID"})
        v.add_field(f);
    // The bounds compare as text, where 'E0' is the lowest and 'E999' the highest of the entities
    // filled, so they let all 1,000 through; the period does the narrowing.
    v.set_filter("ARCH.EntityID >= 'E0' AND ARCH.EntityID <= 'E999' AND ARCH.PeriodID = 7");
    // find_field looks among the view's own fields, so the sort is set after they are added.
    v.set_sort({{v.find_field("ARCH:CallDate"), false}});
    return v;
}

void BM_CallListFirstPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = call_view();
    // The view is built before the loop; the time is that of reading a page and putting its rows.
    for (auto _ : state) bench::put_all(v, v.first(kPage));
}

void BM_CallListFirstPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    // Sys settles the order within a date. The page is Sys 6, 18, 30 up to 234, all on the first
    // date, so without it the 20 rows would not be fixed.
    auto& st = af::connection().cached(
        "SELECT h.Sys, h.EntityID, h.SiteID, h.CallDate, h.RouteID, h.PeriodID FROM DBA.ARSALESREPCALLHDR h "
        "WHERE "
        "h.EntityID >= 'E0' AND h.EntityID <= 'E999' AND h.PeriodID = 7 ORDER BY h.CallDate, h.Sys LIMIT 20");
    for (auto _ : state) {
        while (st.step()) {
            // Each value is converted and stored in the record, so the hand-written side also pays
            // for filling ARCH and not just for stepping through rows.
            ARCH.Sys = static_cast<rt::LONG>(st.column_as(0, rt::Value::Kind::Int).as_int());
            ARCH.EntityID = st.column_as(1, rt::Value::Kind::Text).as_text();
            ARCH.SiteID = st.column_as(2, rt::Value::Kind::Text).as_text();
            ARCH.CallDate = st.column_as(3, rt::Value::Kind::Date).as_date();
            ARCH.RouteID = static_cast<rt::SHORT>(st.column_as(4, rt::Value::Kind::Int).as_int());
            ARCH.PeriodID = static_cast<rt::LONG>(st.column_as(5, rt::Value::Kind::Int).as_int());
        }
        // The statement has run to its end; the reset lets the next round start again at the first
        // row.
        st.reset();
        // Keeps the compiler from dropping stores into ARCH that nothing reads afterwards.
        benchmark::DoNotOptimize(ARCH);
    }
}

// ---- a day of 5,000 visits ------------------------------------------------------------------

af::ListView visit_view() {
    af::ListView v(ARSALESREPCALLDTL);
    for (auto f : {"ARCD:CreateSO_", "ARCD:CallStatus", "ARCD:SalesRepID", "ARCD:SqNo", "ARCD:CustomerID"})
        v.add_field(f);
    v.set_filter("ARCD.Sys = 500000");
    v.set_sort({{v.find_field("ARCD:SqNo"), false}});
    return v;
}

void BM_VisitPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = visit_view();
    for (auto _ : state) bench::put_all(v, v.first(kPage));
}

void BM_VisitPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    // SqNo alone fixes the order of these visits; the key columns after it would only decide
    // between equal numbers.
    auto& st = af::connection().cached(
        "SELECT d.Sys, d.SalesRepID, d.CustomerID, d.CreateSO_, d.CallStatus, d.SqNo FROM "
        "DBA.ARSALESREPCALLDTL d "
        "WHERE d.Sys = 500000 ORDER BY d.SqNo, d.Sys, d.SalesRepID, d.CustomerID LIMIT 20");
    for (auto _ : state) {
        while (st.step()) {
            ARCD.Sys = static_cast<rt::LONG>(st.column_as(0, rt::Value::Kind::Int).as_int());
            ARCD.SalesRepID = st.column_as(1, rt::Value::Kind::Text).as_text();
            ARCD.CustomerID = st.column_as(2, rt::Value::Kind::Text).as_text();
            ARCD.CreateSO_ = static_cast<rt::BYTE>(st.column_as(3, rt::Value::Kind::Int).as_int());
            ARCD.CallStatus = static_cast<rt::SHORT>(st.column_as(4, rt::Value::Kind::Int).as_int());
            ARCD.SqNo = static_cast<rt::LONG>(st.column_as(5, rt::Value::Kind::Int).as_int());
        }
        st.reset();
        benchmark::DoNotOptimize(ARCD);
    }
}

// ---- the database's work ----------------------------------------------------------------------

void BM_Download(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    for (auto _ : state) {
        // Day 900000 gets no visits from fill(), so what is found under it afterwards comes from
        // this call.
        suite::SqlReply q;
        if (!q.call_no_result("DBA.IN_DesktopDownloadCallMgmt",
                              {rt::Value::from_int(900000), rt::Value::from_date(rt::make_date(2017, 1, 2)),
                               rt::Value("BIG"), rt::Value::from_int(state.range(0)), rt::Value(""),
                               rt::Value(""), rt::Value::from_int(0)}))
            return state.SkipWithError(af::FILEERROR().c_str());
        // The removal is kept out of the time, and each round begins with a day without visits.
        state.PauseTiming();
        conn.execute("DELETE FROM DBA.ARSALESREPCALLDTL WHERE Sys = 900000");
        state.ResumeTiming();
    }
    // The fitted complexity is worked out against this number, here the visits of the route.
    state.SetComplexityN(state.range(0));
}

void BM_OrderLines(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    // Builds visit 1/R1/C1 afresh with the wanted number of lines, so a round never meets lines an
    // earlier call has worked on.
    auto lines = [&] {
        db::Transaction tx(conn);
        conn.execute("DELETE FROM DBA.ARSALESREPCALLDTLITEM WHERE Sys = 1");
        conn.execute("DELETE FROM DBA.ARSALESREPCALLDTL WHERE Sys = 1");
        conn.execute(
            "INSERT INTO DBA.ARSALESREPCALLDTL (Sys, SalesRepID, CustomerID, CreateSO_, SqNo, CallStatus, "
            "ReasonID, ExtNumeric1) VALUES (1, 'R1', 'C1', 0, 1, 0, 0, 0)");
        db::BulkWrites bulk(conn);
        // Each line is 2 at 10: gross 20, no discount, tax 2, net 22. Odd lines take T30 and even
        // ones T60, and items repeat after 97: of 100 lines, the last three are I1, I2 and I3
        // again.
        for (int l = 1; l <= state.range(0); ++l)
            conn.execute(
                "INSERT INTO DBA.ARSALESREPCALLDTLITEM (Sys, SalesRepID, CustomerID, LineNo, TOPID, ItemID, "
                "QT, UnitID, UnitPrice, GrossAmt, DiscAmt, Taxable, TaxAmt, NetAmt, UseDiscPct) VALUES (1, "
                "'R1', "
                "'C1', ?, ?, ?, 2, 'PCS', 10, 20, 0, 20, 2, 22, 1)",
                {l, l % 2 ? "T30" : "T60", "I" + std::to_string(l % 97)});
        bulk.finish();
        tx.commit();
    };
    for (auto _ : state) {
        // Rebuilding the visit is left out of the time; only the call below is measured.
        state.PauseTiming();
        lines();
        state.ResumeTiming();
        suite::SqlReply q;
        if (!q.call_no_result("DBA.IN_CreateSOFromCallManagement",
                              {rt::Value::from_int(1), rt::Value("R1"), rt::Value("C1"), rt::Value("BENCH"),
                               rt::Value("SO"), rt::Value::from_int(1), rt::Value("L1")}))
            return state.SkipWithError(af::FILEERROR().c_str());
    }
    state.SetComplexityN(state.range(0));
}

// Prints the usual console table and gathers the times of each benchmark on the way, to set list
// against hand-written read at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
                // A name seen for the first time starts at zero. Repetitions of one benchmark add
                // to the same entry, while failed runs and aggregates such as means or fitted
                // complexity stay out.
                auto& [sum, n] = times_[r.benchmark_name()];
                sum += r.GetAdjustedRealTime();
                ++n;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nlist / hand-written read (should stay below 1.5):\n";
        for (const char* engine : {"sqlite", "postgresql"})
            for (const char* pair : {"BM_CallListFirstPage", "BM_VisitPage"}) {
                // BENCHMARK_CAPTURE names a benchmark function/case, as in
                // BM_VisitPage_List/sqlite. Renaming a function or a case in the registrations
                // means changing these strings too.
                auto x = times_.find(std::string(pair) + "_List/" + engine);
                auto y = times_.find(std::string(pair) + "_Hand/" + engine);
                // A pair is passed over when either side has no time, for instance because a
                // filter left it out or the engine was skipped.
                if (x == times_.end() || y == times_.end() || y->second.first <= 0) continue;
                // The ratio of the two averages: list runs of 30 and 34 against hand-written runs
                // of 20 and 20 give 32 / 20 = 1.6. Both sides must be reported in the same time
                // unit.
                double ratio = (x->second.first / x->second.second) / (y->second.first / y->second.second);
                out << "  " << engine << "  " << pair << " = " << ratio << "\n";
            }
    }

  private:
    // Full benchmark name to the sum of its times and the number of runs in it.
    std::map<std::string, std::pair<double, int>> times_;
};

}  // namespace

// Registers both sides of a pair; the engine's word serves as the case name and, as a string, as
// the argument given to prepare().
#define PAIR_ON(name, engine)                                     \
    BENCHMARK_CAPTURE(name##_Hand, engine, std::string(#engine)); \
    BENCHMARK_CAPTURE(name##_List, engine, std::string(#engine))
PAIR_ON(BM_CallListFirstPage, sqlite);
PAIR_ON(BM_VisitPage, sqlite);
PAIR_ON(BM_CallListFirstPage, postgresql);
PAIR_ON(BM_VisitPage, postgresql);
// Each argument must be one of the route sizes fill() writes.
BENCHMARK_CAPTURE(BM_Download, sqlite, std::string("sqlite"))
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrderLines, sqlite, std::string("sqlite"))
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Download, postgresql, std::string("postgresql"))
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrderLines, postgresql, std::string("postgresql"))
    ->Arg(100)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The program has its own main because the ratios need RatioReporter passed to the run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
