// bench_allocation.cpp: the after-approval allocation list TAR_Allocated2 of a
// payment with 1,000 allocation rows among 1,000,000 (500,000 invoices of one
// schedule row each, paid in two parts by 1,000 payments), against the same
// page written by hand over the base tables: opening (the first page in the
// allocations' key order) and paging on twice; and the list's total and
// existence queries, which read the payment's rows through PMA:FK_RPTr. The
// list side reads through the list's view of RPPMTALLOCATION joined to
// VINVOICETOPAY with the list's condition and puts each row into the buffers.
// The plans of the first page and of the two queries are printed first.
// SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "db/connection.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/tables.h"
#include "runtime/strings.h"
#include "suite/dbproc/registry.h"
#include "suite/tables/tables.h"

namespace {

constexpr int kInvoices = 500'000;
constexpr int kPage = 20;
constexpr const char* kPayment = "PAY7";

std::string setting_for(const std::string& engine) {
    if (engine == "postgresql") {
        const char* pg = std::getenv("DEBKO_TEST_PG");
        return pg ? std::string("postgresql:") + pg : "";
    }
    auto dir = std::filesystem::temp_directory_path() / "debko-bench";
    std::filesystem::create_directories(dir);
    return "sqlite:" + (dir / "allocation.db").string();
}

const char* const kNumbers =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000) ";

void load(db::Connection& conn) {
    db::Transaction tx(conn);
    for (auto t : {"RPTRANSHDR", "RPPMTSCH", "RPPMTALLOCATION", "RPTRANSDTL"})
        conn.execute(std::string("DELETE FROM DBA.") + t);
    conn.execute(
        std::string("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, "
                    "EntityID, PeriodID, XRPeriod, TrDate, Taxable, Tax, NetAmt, Approved, Void_, TaxPmt, "
                    "IC_, OrderNo, TrManualRef, TrManualRef2) ") +
        kNumbers +
        "SELECT 'B', i, 'INV' || i, 3, 'C' || (i % 20000), 'USD', 'E1', 1, 1, '2024-03-01', 100, 0, "
        "100, 1, 0, 0, 0, '', 'R' || i, '' FROM n");
    conn.execute(
        std::string("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, "
                    "EntityID, PeriodID, XRPeriod, TrDate, Taxable, Tax, NetAmt, Approved, Void_, TaxPmt, "
                    "IC_) ") +
        kNumbers +
        "SELECT 'P', i, 'PAY' || i, 14, 'C' || i, 'USD', 'E1', 1, 1, '2024-03-05', 0, 0, 100000, 1, 0, "
        "0, 0 FROM n WHERE i <= 1000");
    conn.execute(std::string("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount, PrincipalAmt, "
                             "InterestAmt, Remarks) ") +
                 kNumbers + "SELECT 'B', i, 1, '2024-04-01', 100, 0, 0, '' FROM n");
    // Numbered here, so the database's numbering stays out of the load.
    for (int part : {1, 2})
        conn.execute(std::string("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, "
                                 "SchSiteID, SchSys, SchNo_, Amount, FromMovt, PrincipalAmt, InterestAmt, "
                                 "FormEntry) ") +
                     kNumbers + "SELECT '', 0, 0, 2 * i - " + std::to_string(2 - part) +
                     ", 'PAY' || (1 + (2 * i + " + std::to_string(part) +
                     ") % 1000), 'B', i, 1, 50, 1, 0, 0, 1 FROM n");
    tx.commit();
    if (conn.engine() == db::Engine::PostgreSQL)
        for (auto t : {"RPTRANSHDR", "RPPMTSCH", "RPPMTALLOCATION"})
            conn.execute(std::string("ANALYZE DBA.") + t);
}

bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = setting_for(engine);
    if (setting.empty()) return false;
    suite::declare_suite_tables();
    suite::dbproc::register_all();
    af::close_connection();
    af::set_database(setting);
    auto& conn = af::connection();
    if (conn.engine() == db::Engine::SQLite) conn.execute_script("PRAGMA cache_size = -262144");
    af::upgrade_schema(conn);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION");
    if (!n || n->as_int() != 2 * kInvoices) load(conn);
    ready = engine;
    return true;
}

const char* const kListFields[] = {"vIn3:TRNo",       "vIn3:No_",      "vIn3:Duedate",    "vIn3:TRManualRef",
                                   "vIn3:CurrencyID", "PMA:Amount",    "PMA:GLJournalNo", "PMA:SiteID",
                                   "PMA:CATRSys",     "PMA:CA_DetSys", "PMA:No_",         "PMA:TrNo",
                                   "PMA:FromMovt"};

af::ListView list_view() {
    af::ListView v(RPPMTALLOCATION);
    v.join(VINVOICETOPAY,
           {{"vIn3:SiteID", "PMA:SchSiteID"}, {"vIn3:Sys", "PMA:SchSys"}, {"vIn3:No_", "PMA:SchNo_"}});
    for (auto f : kListFields) v.add_field(f);
    v.set_filter(std::string("PMA.TrNo = '") + kPayment + "'");
    v.set_sort({{v.find_field("PMA:SiteID"), false},
                {v.find_field("PMA:CATRSys"), false},
                {v.find_field("PMA:CA_DetSys"), false},
                {v.find_field("PMA:No_"), false}});
    return v;
}

std::string hand_sql(bool after) {
    return std::string(
               "SELECT h.TrNo, s.No_, s.DueDate, h.TrManualRef, h.CurrencyID, a.Amount, a.GLJournalNo, "
               "a.SiteID, a.CATRSys, a.CA_DetSys, a.No_, a.TrNo, a.FromMovt "
               "FROM DBA.RPPMTALLOCATION a LEFT JOIN DBA.RPPMTSCH s ON s.SiteID = a.SchSiteID AND s.Sys = "
               "a.SchSys AND s.No_ = a.SchNo_ LEFT JOIN DBA.RPTRANSHDR h ON h.SiteID = s.SiteID AND h.Sys = "
               "s.Sys AND h.TransCode IN (3, 13) WHERE a.TrNo = '") +
           kPayment + "' " + (after ? "AND a.No_ > ? " : "") +
           "ORDER BY a.SiteID, a.CATRSys, a.CA_DetSys, a.No_ LIMIT " + std::to_string(kPage);
}

int64_t read_by_hand(db::Statement& st) {
    int64_t last = 0;
    while (st.step()) {
        vIn3.TRNo = st.column_as(0, rt::Value::Kind::Text).as_text();
        vIn3.No_ = static_cast<rt::LONG>(st.column_as(1, rt::Value::Kind::Int).as_int());
        vIn3.Duedate = st.column_as(2, rt::Value::Kind::Date).as_date();
        vIn3.TRManualRef = st.column_as(3, rt::Value::Kind::Text).as_text();
        vIn3.CurrencyID = st.column_as(4, rt::Value::Kind::Text).as_text();
        PMA.Amount = st.column_as(5, rt::Value::Kind::Decimal).as_decimal();
        PMA.GLJournalNo = st.column_as(6, rt::Value::Kind::Text).as_text();
        PMA.SiteID = st.column_as(7, rt::Value::Kind::Text).as_text();
        PMA.CATRSys = static_cast<rt::LONG>(st.column_as(8, rt::Value::Kind::Int).as_int());
        PMA.CA_DetSys = static_cast<rt::LONG>(st.column_as(9, rt::Value::Kind::Int).as_int());
        PMA.No_ = static_cast<rt::LONG>(st.column_as(10, rt::Value::Kind::Int).as_int());
        PMA.TrNo = st.column_as(11, rt::Value::Kind::Text).as_text();
        PMA.FromMovt = static_cast<rt::BYTE>(st.column_as(12, rt::Value::Kind::Int).as_int());
        last = PMA.No_;
    }
    st.reset();
    benchmark::DoNotOptimize(PMA);
    return last;
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

void BM_AllocationListOpenPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        auto v = list_view();
        auto page = v.first(kPage);
        for (auto& r : page) v.put(r);
        for (int i = 0; i < 2 && !page.empty(); ++i) {
            page = v.after(page.back().position, kPage);
            for (auto& r : page) v.put(r);
        }
        benchmark::DoNotOptimize(PMA);
    }
}

void BM_AllocationListOpenPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    auto& first = conn.cached(hand_sql(false));
    auto& after = conn.cached(hand_sql(true));
    for (auto _ : state) {
        int64_t last = read_by_hand(first);
        for (int i = 0; i < 2; ++i) {
            after.bind_all({rt::Value::from_int(last)});
            last = read_by_hand(after);
        }
    }
}

// What the list asks when it opens and after every form.
void BM_AllocationListTotals(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(debko::allocation::allocated_total(kPayment));
        benchmark::DoNotOptimize(debko::allocation::has_form_rows(kPayment));
    }
}

void print_plan(const std::string& engine) {
    if (!prepare(engine)) return;
    auto& conn = af::connection();
    bool pg = conn.engine() == db::Engine::PostgreSQL;
    auto v = list_view();
    const std::string queries[] = {
        v.first_page_sql(kPage),
        std::string("SELECT SUM(Amount) FROM DBA.RPPmtAllocation WHERE TRNo = '") + kPayment + "'",
        std::string("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPmtAllocation WHERE TRNo = '") + kPayment +
            "' AND FromMovt = 0) THEN 1 ELSE 0 END"};
    for (const auto& q : queries) {
        auto st = conn.prepare((pg ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + q);
        std::cout << "Plan on " << engine << " of " << q.substr(0, 60) << "...:\n";
        while (st->step()) std::cout << "  " << st->column(st->column_count() - 1).as_text() << "\n";
    }
    std::cout << std::flush;
}

}  // namespace

BENCHMARK_CAPTURE(BM_AllocationListOpenPage_List, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_AllocationListOpenPage_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_AllocationListTotals, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_AllocationListOpenPage_List, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_AllocationListOpenPage_Hand, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_AllocationListTotals, postgresql, std::string("postgresql"));

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    print_plan("sqlite");
    print_plan("postgresql");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
