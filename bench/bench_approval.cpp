// bench_approval.cpp: the approval inbox's list over 1,000,000 document headers
// with three approver rows each (a sequential set; the first approver has
// approved every other document): the first page and the next page in date
// order for the second approver. Two hand-written baselines: the same read
// through the database's order function (what the list sends; the list
// class must add little to it), and the order rule as a subquery (what the
// function costs against a join the planner can see). One call of the
// function against one read by key shows it reads a few rows, never scans.
// SQLite; PostgreSQL too when DEBKO_TEST_PG names a server (in a database of
// its own, filled anew when it does not hold the rows). The ratios are printed at the
// end.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "db/connection.h"
#include "debko/dict/rptranshdr.h"
#include "debko/dict/rptrhdrapproval.h"
#include "debko/module.h"

namespace {

constexpr int kDocuments = 1000000;
constexpr int kPage = 20;

// The inbox's fixed filter as the window composes it for login A2.
const std::string kFilter =
    "RPT.\"SiteID\" >= 'S1' AND RPT.\"SiteID\" <= 'S1' AND RPT.\"EntityID\" >= 'E' AND RPT.\"EntityID\" <= "
    "'E' AND "
    "RPT.\"PeriodID\" = '5' AND RPA.\"ApproverID\" = 'A2' AND RPA.\"Approved\" = 0 AND (rpt.transcode=3 or  "
    "rpt.transcode=4 or   rpt.transcode=14 or   rpt.transcode=34 or rpt.transcode=13 ) AND rpt.void_=0 AND "
    "RPT.\"Approved\" = 0 AND ";
const std::string kOrderFunction =
    "DBA.QZ_AllowedToApprove(RPT.SiteID,RPT.Sys,'RP',RPA.ApproverNo, RPA.GroupNo) = 1";

// By hand: the columns the list reads, the same terms, and the order rule either
// as a subquery (the baseline) or through the function (what the list runs).
const std::string kHand =
    "SELECT RPT.SiteID, RPT.Sys, RPT.TrDate, RPT.TrNo, RPT.TrManualRef, RPA.ApproverNo, RPA.GroupNo FROM "
    "DBA.RPTRANSHDR RPT JOIN DBA.RPTRHDRAPPROVAL RPA ON RPA.SiteID = RPT.SiteID AND RPA.Sys = RPT.Sys WHERE "
    "RPT.SiteID >= 'S1' AND RPT.SiteID <= 'S1' AND RPT.EntityID >= 'E' AND RPT.EntityID <= 'E' AND "
    "RPT.PeriodID = 5 AND RPA.ApproverID = 'A2' AND RPA.Approved = 0 AND RPT.TransCode IN (3, 4, 14, 34, 13) "
    "AND RPT.Void_ = 0 AND RPT.Approved = 0 AND ";
const std::string kSubquery =
    "NOT EXISTS (SELECT 1 FROM DBA.RPTRHDRAPPROVAL b WHERE b.SiteID = RPA.SiteID AND b.Sys = RPA.Sys AND "
    "b.ApproverNo < RPA.ApproverNo AND b.Approved = 0) ";

// The bench's own database on the server, kept between runs so that the rows
// are loaded once; the database the setting names is never written.
constexpr const char* kPgDatabase = "debko_bench_approval";

bool make_pg_database(const char* server) {
    PGconn* pg = PQconnectdb(server);
    bool ok = PQstatus(pg) == CONNECTION_OK;
    if (ok) {
        PQsetNoticeProcessor(
            pg, [](void*, const char*) {}, nullptr);
        PGresult* r = PQexec(pg, (std::string("SELECT 1 FROM pg_database WHERE datname = '") + kPgDatabase +
                                  "'")
                                     .c_str());
        bool found = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
        PQclear(r);
        if (!found) {
            r = PQexec(pg, (std::string("CREATE DATABASE ") + kPgDatabase).c_str());
            ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
    }
    if (!ok) std::cerr << "PostgreSQL: " << PQerrorMessage(pg);
    PQfinish(pg);
    return ok;
}

std::string setting_for(const std::string& engine) {
    if (engine == "postgresql") {
        const char* pg = std::getenv("DEBKO_TEST_PG");
        if (!pg || !*pg || !make_pg_database(pg)) return "";
        return std::string("postgresql:") + pg + " dbname=" + kPgDatabase;
    }
    auto dir = std::filesystem::temp_directory_path() / "debko-bench";
    std::filesystem::create_directories(dir);
    return "sqlite:" + (dir / "approval.db").string();
}

bool holds_rows(db::Connection& c) {
    auto h = c.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR");
    auto a = c.query_value("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL");
    auto d = c.query_value("SELECT COUNT(*) FROM DBA.QZAPPROVALSETDTL WHERE PK_ = 1");
    // The dates of the layout below: document 29 stands on the first day.
    auto day = c.query_value("SELECT TrDate FROM DBA.RPTRANSHDR WHERE SiteID = 'S1' AND Sys = 29");
    return h && a && d && day && h->as_int() == kDocuments && a->as_int() == 3 * kDocuments &&
           d->as_int() == 1 && day->as_text() == "2024-05-01";
}

// Loaded in bulk: the documents' Approved is written as their rows imply, so
// the row triggers are kept out of the load (the next start makes them anew).
void load(db::Connection& c) {
    bool pg = c.engine() == db::Engine::PostgreSQL;
    if (pg) {
        c.execute("TRUNCATE DBA.RPTRANSHDR, DBA.RPTRHDRAPPROVAL, DBA.QZAPPROVALSETDTL CASCADE");
        c.execute("ALTER TABLE DBA.RPTRHDRAPPROVAL DISABLE TRIGGER USER");
    } else {
        for (auto t : {"RPTRHDRAPPROVAL_UPKEEP", "RPTRHDRAPPROVAL_UPKEEP_U", "RPTRHDRAPPROVAL_UPKEEP_D",
                       "RPTRANSHDR_DELETE_LINES"})
            c.execute(std::string("DROP TRIGGER IF EXISTS DBA.") + t);
        for (auto t : {"RPTRHDRAPPROVAL", "RPTRANSHDR", "QZAPPROVALSETDTL"})
            c.execute(std::string("DELETE FROM DBA.") + t);
    }
    const std::string numbers = pg ? "SELECT i FROM generate_series(1, 1000000) AS g(i)"
                                   : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                                     "< 1000000) SELECT i FROM n";
    const std::string day =
        pg ? "DATE '2024-05-01' + (i % 29)" : "date('2024-05-01', '+' || (i % 29) || ' days')";
    db::Transaction tx(c);
    c.execute(
        "INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
        "Group_) VALUES (1, 'SEQ', 0, 1, 0, 0, 0)");
    c.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrManualRef, TrDate, TrType, "
        "TransCode, Void_, Approved, Posted, NetAmt) SELECT 'S1', i, 5, 'E', 'PMT' || i, 'REF' || (i % "
        "997), " +
        day + ", 'PMT', 14, 0, 0, 0, 10 FROM (" + numbers + ") AS n");
    c.execute(
        "INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo, DetailPK) "
        "SELECT 'S1', i, k.no, 'A' || k.no, CASE WHEN k.no = 1 AND i % 2 = 0 THEN 1 ELSE 0 END, 0, 1 FROM (" +
        numbers + ") AS n CROSS JOIN (SELECT 1 AS no UNION ALL SELECT 2 UNION ALL SELECT 3) AS k");
    tx.commit();
    if (pg) {
        c.execute("ALTER TABLE DBA.RPTRHDRAPPROVAL ENABLE TRIGGER USER");
        for (auto t : {"RPTRANSHDR", "RPTRHDRAPPROVAL", "QZAPPROVALSETDTL"})
            c.execute(std::string("VACUUM ANALYZE DBA.") + t);
    } else {
        c.execute("ANALYZE");
    }
}

bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = setting_for(engine);
    if (setting.empty()) return false;
    debko::start_module(setting);
    auto& c = af::connection();
    if (c.engine() == db::Engine::SQLite) c.execute_script("PRAGMA cache_size = -262144");
    if (!holds_rows(c)) load(c);
    ready = engine;
    return true;
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

// The order of the indexes as the schema creates them on each engine.
std::string hand_order(const std::string& engine) {
    std::string n = engine == "postgresql" ? " NULLS FIRST" : "";
    return "ORDER BY RPT.TrDate ASC" + n + ", RPT.SiteID ASC" + n + ", RPT.Sys ASC" + n + " LIMIT 20";
}

af::ListView inbox_view() {
    af::ListView v(RPTRANSHDR);
    v.join(RPTRHDRAPPROVAL, {{"RPA:SiteID", "RPT:SiteID"}, {"RPA:Sys", "RPT:Sys"}}, true);
    for (const char* f : {"RPT:TrDate", "RPT:TrNo", "RPT:TrManualRef", "RPT:SiteID", "RPT:Sys",
                          "RPA:ApproverNo", "RPA:GroupNo"})
        v.add_field(f);
    v.set_filter(kFilter + kOrderFunction);
    v.set_sort({{v.find_field("RPT:TrDate"), false}});
    return v;
}

// A page read by hand, each value converted as the list converts it.
void read_page(benchmark::State& state, db::Statement& st) {
    int n = 0;
    while (st.step()) {
        benchmark::DoNotOptimize(st.column_as(0, rt::Value::Kind::Text));
        benchmark::DoNotOptimize(st.column_as(1, rt::Value::Kind::Int));
        benchmark::DoNotOptimize(st.column_as(2, rt::Value::Kind::Date));
        benchmark::DoNotOptimize(st.column_as(3, rt::Value::Kind::Text));
        benchmark::DoNotOptimize(st.column_as(4, rt::Value::Kind::Text));
        benchmark::DoNotOptimize(st.column_as(5, rt::Value::Kind::Int));
        benchmark::DoNotOptimize(st.column_as(6, rt::Value::Kind::Int));
        ++n;
    }
    st.reset();
    if (n != kPage) state.SkipWithError("short page");
}

void first_by_hand(benchmark::State& state, const std::string& engine, const std::string& rule) {
    auto& st = af::connection().cached(kHand + rule + hand_order(engine));
    for (auto _ : state) read_page(state, st);
}

// The page after the first, from the first page's last row.
void next_by_hand(benchmark::State& state, const std::string& engine, const std::string& rule) {
    auto& c = af::connection();
    auto& first = c.cached(kHand + rule + hand_order(engine));
    std::vector<rt::Value> last;
    while (first.step()) last = {first.column(2), first.column(0), first.column(1)};
    first.reset();
    auto& st =
        c.cached(kHand + rule + "AND RPT.TrDate >= ? AND (RPT.TrDate, RPT.SiteID, RPT.Sys) > (?, ?, ?) " +
                 hand_order(engine));
    for (auto _ : state) {
        st.bind_all({last[0], last[0], last[1], last[2]});
        read_page(state, st);
    }
}

void BM_FirstPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    first_by_hand(state, engine, kSubquery);
}

void BM_FirstPage_HandFunction(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    first_by_hand(state, engine, kOrderFunction + " ");
}

void BM_FirstPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        auto v = inbox_view();
        auto page = v.first(kPage);
        if (page.size() != kPage) state.SkipWithError("short page");
    }
}

void BM_NextPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    next_by_hand(state, engine, kSubquery);
}

void BM_NextPage_HandFunction(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    next_by_hand(state, engine, kOrderFunction + " ");
}

void BM_NextPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = inbox_view();
    auto first = v.first(kPage);
    for (auto _ : state) {
        auto page = v.after(first.back().position, kPage);
        if (page.size() != kPage) state.SkipWithError("short page");
    }
}

// The order function for one approver row whose earlier approver is pending,
// against reading that row by its key: a few key reads, never a scan.
void BM_OrderFunction(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached("SELECT DBA.QZ_AllowedToApprove('S1', 500001, 'RP', 2, 0)");
    for (auto _ : state) {
        if (!st.step() || st.column_as(0, rt::Value::Kind::Int).as_int() != 0)
            state.SkipWithError("wrong answer");
        st.reset();
    }
}

void BM_RowByKey(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& st = af::connection().cached(
        "SELECT Approved FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = 'S1' AND Sys = 500001 AND ApproverNo = 1");
    for (auto _ : state) {
        if (!st.step()) state.SkipWithError("no row");
        st.reset();
    }
}

// The ratio of each list side to its baseline, after the figures.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (!r.error_occurred) {
                auto& [sum, n] = times_[r.benchmark_name()];
                sum += r.GetAdjustedRealTime();
                ++n;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_FirstPage_List", "BM_FirstPage_Hand"},
            {"BM_NextPage_List", "BM_NextPage_Hand"},
            // The same read through the function by hand: what the list class adds.
            {"BM_FirstPage_List", "BM_FirstPage_HandFunction"},
            {"BM_NextPage_List", "BM_NextPage_HandFunction"},
            {"BM_OrderFunction", "BM_RowByKey"},
        };
        std::ostream& out = GetOutputStream();
        out << "\nratios (left / right, real time):\n";
        for (const char* engine : {"sqlite", "postgresql"})
            for (auto& [a, b] : pairs) {
                auto x = times_.find(std::string(a) + "/" + engine);
                auto y = times_.find(std::string(b) + "/" + engine);
                if (x == times_.end() || y == times_.end() || y->second.first <= 0) continue;
                double ratio = (x->second.first / x->second.second) / (y->second.first / y->second.second);
                out << "  " << engine << "  " << a << " / " << b << " = " << ratio << "\n";
            }
    }

  private:
    std::map<std::string, std::pair<double, int>> times_;  // sum of the runs, their number
};

}  // namespace

// Each pair runs twice: once with the hand-written read first, once with the list first.
#define PAIR_ON(name, engine)                                                                    \
    BENCHMARK_CAPTURE(name##_Hand, engine, std::string(#engine))->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(name##_List, engine, std::string(#engine))->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(name##_List, engine, std::string(#engine))->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(name##_Hand, engine, std::string(#engine))->Unit(benchmark::kMicrosecond)
#define ENGINE(engine)                                                                                \
    PAIR_ON(BM_FirstPage, engine);                                                                    \
    BENCHMARK_CAPTURE(BM_FirstPage_HandFunction, engine, std::string(#engine))                        \
        ->Unit(benchmark::kMicrosecond);                                                              \
    PAIR_ON(BM_NextPage, engine);                                                                     \
    BENCHMARK_CAPTURE(BM_NextPage_HandFunction, engine, std::string(#engine))                         \
        ->Unit(benchmark::kMicrosecond);                                                              \
    BENCHMARK_CAPTURE(BM_OrderFunction, engine, std::string(#engine))->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM_RowByKey, engine, std::string(#engine))->Unit(benchmark::kMicrosecond)

// One engine after the other: a change of engine starts the module again.
ENGINE(sqlite);
ENGINE(postgresql);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
