// bench_routes.cpp: the route calendars and focus items at volume. The day list
// of one calendar among 1,000 full-year calendars (365,000 days): its first
// page and a page further on through the list's view, against the same reads
// written by hand on the same connection (the ratios are printed at the end;
// the list should stay within 1.5 times the hand-written read). Then the
// database's copies: a calendar of 46 to 365 days copied to a new calendar, and
// the items of a focus-item version, 1,000 to 100,000 of them, copied into
// another version; both should grow linearly with what they copy (the fitted
// complexity is printed). SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/route_calendar.h"
#include "debko/module.h"
#include "runtime/date.h"
#include "suite/sqltext.h"

namespace {

// Times two kinds of work on route data: reading pages of one calendar's day list, by ListView and
// by hand-written SQL, and copying calendars and focus items of growing size through database
// procedures. Each benchmark first has prepare open and, if needed, fill the engine's database
// behind the shared af::connection. The copy benchmarks delete their result off the clock, so
// every pass starts from the same state. RatioReporter gathers the page timings by benchmark name
// and prints list against hand at the end, so the _List and _Hand name endings matter.
constexpr int kCalendars = 1000;
// The hand-written queries repeat this as LIMIT 20, and the hand page-down starts from the 20th
// day, so all three change together.
constexpr int kPage = 20;
constexpr const char* kListed = "C0500S12017";  // a calendar in the middle

// Padding to four digits makes 7 into C0007S12017, so ids sort as text in number order. kListed
// has to be an id in this form.
std::string calendar_id(int n) {
    char id[16];
    std::snprintf(id, sizeof id, "C%04dS12017", n);
    return id;
}

// Writes the calendar's header, then one row for each day from 1 January 2017. With days = 46 the
// last is 15 February; more than 365 would run into 2018 while YearID stays 2017. RouteID cycles
// through 1 to 5.
void add_calendar(db::Connection& conn, const std::string& id, const std::string& entity, int days) {
    conn.execute(
        "INSERT INTO DBA.ARSALESREPROUTECALENDAR (CalendarID, EntityID, SiteID, YearID, Description, "
        "SystemClose, "
        "DaysBackdated) VALUES (?, ?, 'S1', '2017', 'Bench', 0, 0)",
        {id, entity});
    db::BulkWrites bulk(conn);
    rt::LONG first = rt::make_date(2017, 1, 1);
    for (int d = 0; d < days; ++d) {
        rt::LONG date = first + d;
        conn.execute(
            "INSERT INTO DBA.ARSALESREPROUTECALENDARDTL (CalendarID, DateID, WeekID, MonthID, RouteID, "
            "NonWorkingTime, CloseStatus, Remarks) VALUES (?, ?, ?, ?, ?, 0, 0, '')",
            {id, rt::Value::from_date(date), rt::week_of_year(date), rt::date_month(date), 1 + d % 5});
    }
    bulk.finish();
}

bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "routes.db");
    if (setting.empty()) return false;
    // The suite works through one shared connection, so the other engine's has to be closed before
    // the module starts on this one.
    af::close_connection();
    debko::start_module(setting);
    auto& conn = af::connection();
    // A negative cache_size counts KiB, so this is 256 MiB. SQLite keeps the setting per
    // connection, which is why it is repeated at every opening and not just after a load.
    if (conn.engine() == db::Engine::SQLite) conn.execute_script("PRAGMA cache_size = -262144");
    // The pattern counts only the 1,000 listed calendars: the copy sources start with SRC and the
    // copy target with TGT. A full set is 365,000 days.
    auto n =
        conn.query_value("SELECT COUNT(*) FROM DBA.ARSALESREPROUTECALENDARDTL WHERE CalendarID LIKE 'C%'");
    if (!n || n->as_int() != kCalendars * 365) {
        db::Transaction tx(conn);
        // Day and item rows go before the headers they belong to.
        for (auto t :
             {"ARSALESREPROUTECALENDARDTL", "ARSALESREPROUTECALENDAR", "INPRIORITYITEM", "INPRIORITYMASTER"})
            conn.execute(std::string("DELETE FROM DBA.") + t);
        for (int c = 1; c <= kCalendars; ++c)
            add_calendar(conn, calendar_id(c), "C" + std::to_string(c), 365);
        // One source calendar for each size that BM_CalendarCopy is registered with; a new Arg
        // there needs its length added here.
        for (int days : {46, 92, 183, 365})
            add_calendar(conn, "SRC" + std::to_string(days) + "S12017", "SRC", days);
        // The version number doubles as the item count: version 1000 holds 1,000 items.
        // BM_ItemCopy relies on this when it passes its argument as the version to copy.
        for (int items : {1000, 10000, 100000}) {
            conn.execute(
                "INSERT INTO DBA.INPRIORITYMASTER (EntityID, VersionNo, FromDate, ToDate, Note) VALUES "
                "('SRC', ?, "
                "'2017-01-01', '2017-01-31', '')",
                {items});
            db::BulkWrites bulk(conn);
            for (int i = 0; i < items; ++i)
                conn.execute(
                    "INSERT INTO DBA.INPRIORITYITEM (EntityID, VersionNo, ItemID) VALUES ('SRC', ?, ?)",
                    {items, "I" + std::to_string(1000000 + i)});
            bulk.finish();
        }
        // The version that items are copied into. It is created once and stays, as BM_ItemCopy
        // removes only the items.
        conn.execute(
            "INSERT INTO DBA.INPRIORITYMASTER (EntityID, VersionNo, FromDate, ToDate, Note) VALUES ('TGT', "
            "1, "
            "'2017-01-01', '2017-01-31', '')");
        tx.commit();
        // Fresh statistics after the bulk load, so that PostgreSQL plans the reads for the real
        // table sizes.
        if (conn.engine() == db::Engine::PostgreSQL)
            for (auto t : {"ARSALESREPROUTECALENDARDTL", "INPRIORITYITEM"})
                conn.execute(std::string("ANALYZE DBA.") + t);
    }
    ready = engine;
    return true;
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

// ---- the day list -----------------------------------------------------------------------------

// The day list's view as the calendar window reads it: its columns, the link to the calendar.
af::ListView day_view() {
    af::ListView v(ARSALESREPROUTECALENDARDTL);
    for (auto f : {"ARRC2:DateID", "ARRC2:WeekID", "ARRC2:RouteID", "ARRC2:MonthID", "ARRC2:NonWorkingTime",
                   "ARRC2:CloseStatus", "ARRC2:Remarks"})
        v.add_field(f);
    // Restricts the view to one calendar, as the hand query does with its bound CalendarID. No
    // sort is set here; the hand query writes its order as CalendarID, DateID.
    v.set_filter(std::string("ARRC2.CalendarID = '") + kListed + "'");
    return v;
}

// Ends inside the WHERE clause so that the page-down query can append its start condition.
// read_by_hand depends on the column order.
constexpr const char* kColumns =
    "SELECT d.CalendarID, d.DateID, d.WeekID, d.RouteID, d.MonthID, d.NonWorkingTime, d.CloseStatus, "
    "d.Remarks "
    "FROM DBA.ARSALESREPROUTECALENDARDTL d WHERE d.CalendarID = ?";

void read_by_hand(db::Statement& st) {
    while (st.step()) {
        ARRC2.CalendarID = st.column_as(0, rt::Value::Kind::Text).as_text();
        ARRC2.DateID = st.column_as(1, rt::Value::Kind::Date).as_date();
        ARRC2.WeekID = static_cast<rt::SHORT>(st.column_as(2, rt::Value::Kind::Int).as_int());
        ARRC2.RouteID = static_cast<rt::SHORT>(st.column_as(3, rt::Value::Kind::Int).as_int());
        ARRC2.MonthID = static_cast<rt::SHORT>(st.column_as(4, rt::Value::Kind::Int).as_int());
        ARRC2.NonWorkingTime = static_cast<rt::BYTE>(st.column_as(5, rt::Value::Kind::Int).as_int());
        ARRC2.CloseStatus = static_cast<rt::BYTE>(st.column_as(6, rt::Value::Kind::Int).as_int());
        ARRC2.Remarks = st.column_as(7, rt::Value::Kind::Text).as_text();
    }
    // Leaves the cached statement ready for the bind_all of the next pass.
    st.reset();
    benchmark::DoNotOptimize(ARRC2);
}

void BM_DayFirstPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    // Built outside the loop, so only reading the page and filling the buffers is timed.
    auto v = day_view();
    for (auto _ : state) bench::put_all(v, v.first(kPage));
}

void BM_DayFirstPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached(std::string(kColumns) + " ORDER BY d.CalendarID, d.DateID LIMIT 20");
    for (auto _ : state) {
        st.bind_all({kListed});
        read_by_hand(st);
    }
}

void BM_DayPageDown_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = day_view();
    auto first = v.first(kPage);
    // The position of the 20th row, taken once; every pass then reads the same second page.
    auto from = first.back().position;
    for (auto _ : state) bench::put_all(v, v.after(from, kPage));
}

void BM_DayPageDown_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    // The row comparison starts strictly after the given calendar and day. The calendar is bound
    // twice, for the equality in kColumns and for this comparison.
    auto& st =
        af::connection().cached(std::string(kColumns) +
                                " AND (d.CalendarID, d.DateID) > (?, ?) ORDER BY d.CalendarID, d.DateID "
                                "LIMIT 20");
    // The last day of the first page, since the calendar has a row for every day from 1 January.
    // The page read is thus 21 January to 9 February, the same as on the list side.
    rt::Value from = rt::Value::from_date(rt::make_date(2017, 1, 20));
    for (auto _ : state) {
        st.bind_all({kListed, kListed, from});
        read_by_hand(st);
    }
}

// ---- the copies -------------------------------------------------------------------------------

void BM_CalendarCopy(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    // An argument of 46 gives SRC46S12017, one of the sources that prepare writes.
    std::string source = "SRC" + std::to_string(state.range(0)) + "S12017";
    for (auto _ : state) {
        suite::SqlReply q;
        if (!q.call_no_result("DBA.ARSalesRepCalendarCopy",
                              {rt::Value(source), rt::Value("TGTS12017"), rt::Value("TGT"), rt::Value("S1"),
                               rt::Value("2017"), rt::Value("0")}))
            return state.SkipWithError(af::FILEERROR().c_str());
        // The next pass copies to the same id, so the copy has to go first. Stopping the clock
        // keeps the deletes out of the measured time.
        state.PauseTiming();
        conn.execute("DELETE FROM DBA.ARSALESREPROUTECALENDARDTL WHERE CalendarID = 'TGTS12017'");
        conn.execute("DELETE FROM DBA.ARSALESREPROUTECALENDAR WHERE CalendarID = 'TGTS12017'");
        state.ResumeTiming();
    }
    // The number of days copied is the N against which Complexity fits the times.
    state.SetComplexityN(state.range(0));
}

void BM_ItemCopy(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    for (auto _ : state) {
        suite::SqlReply q;
        // The argument serves as the source version here and as N below, which holds because
        // prepare gives each version as many items as its number.
        if (!q.call_no_result("DBA.INCopy_PriorityItem",
                              {rt::Value("SRC"), rt::Value::from_int(state.range(0)), rt::Value("TGT"),
                               rt::Value::from_int(1)}))
            return state.SkipWithError(af::FILEERROR().c_str());
        state.PauseTiming();
        conn.execute("DELETE FROM DBA.INPRIORITYITEM WHERE EntityID = 'TGT'");
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Prints list / hand-written ratios of the day-list pairs at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Adds up the time per iteration of each measured run under its name, then lets the console
    // reporter print as usual. Failed or skipped runs and the computed rows, such as the
    // complexity fit, are left out.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
                // A name seen for the first time starts at a sum of 0 and a count of 0.
                auto& [sum, n] = times_[r.benchmark_name()];
                sum += r.GetAdjustedRealTime();
                ++n;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nday list / hand-written read (should stay below 1.5):\n";
        for (const char* engine : {"sqlite", "postgresql"})
            for (const char* pair : {"BM_DayFirstPage", "BM_DayPageDown"}) {
                // Builds the name that BENCHMARK_CAPTURE gives, such as
                // BM_DayFirstPage_List/sqlite. Options that extend the name, such as MinTime,
                // would make this lookup miss.
                auto x = times_.find(std::string(pair) + "_List/" + engine);
                auto y = times_.find(std::string(pair) + "_Hand/" + engine);
                // A pair is left out when either side has no timing, as after a filter on the
                // command line or without a PostgreSQL server.
                if (x == times_.end() || y == times_.end() || y->second.first <= 0) continue;
                // Mean against mean: list runs of 24 and 26 and hand runs of 20 and 20 give 25 /
                // 20 = 1.25.
                double ratio = (x->second.first / x->second.second) / (y->second.first / y->second.second);
                out << "  " << engine << "  " << pair << " = " << ratio << "\n";
            }
    }

  private:
    std::map<std::string, std::pair<double, int>> times_;
};

}  // namespace

// Registers each side twice, in the order hand, list, list, hand, so that a steady drift during
// the run weighs equally on both. The two registrations share a name, so RatioReporter averages
// them.
#define PAIR_ON(name, engine)                                     \
    BENCHMARK_CAPTURE(name##_Hand, engine, std::string(#engine)); \
    BENCHMARK_CAPTURE(name##_List, engine, std::string(#engine)); \
    BENCHMARK_CAPTURE(name##_List, engine, std::string(#engine)); \
    BENCHMARK_CAPTURE(name##_Hand, engine, std::string(#engine))
PAIR_ON(BM_DayFirstPage, sqlite);
PAIR_ON(BM_DayPageDown, sqlite);
PAIR_ON(BM_DayFirstPage, postgresql);
PAIR_ON(BM_DayPageDown, postgresql);
// If the PostgreSQL pairs above have run, prepare reopens the SQLite database here, finds its rows
// complete and loads nothing. The arguments must match the source lengths written there.
BENCHMARK_CAPTURE(BM_CalendarCopy, sqlite, std::string("sqlite"))
    ->Arg(46)
    ->Arg(92)
    ->Arg(183)
    ->Arg(365)
    ->Complexity(benchmark::oN);
// These arguments must be versions that prepare has filled.
BENCHMARK_CAPTURE(BM_ItemCopy, sqlite, std::string("sqlite"))
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CalendarCopy, postgresql, std::string("postgresql"))
    ->Arg(46)
    ->Arg(92)
    ->Arg(183)
    ->Arg(365)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_ItemCopy, postgresql, std::string("postgresql"))
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Written out in place of BENCHMARK_MAIN so that RatioReporter can be passed in; the library calls
// its Finalize after the last benchmark.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
