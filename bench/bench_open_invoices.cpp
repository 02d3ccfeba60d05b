// bench_open_invoices.cpp: the open-invoice picker Select_ARInvoicetoPay for a
// customer with 1,000 open schedule rows among 1,000,000 invoices (two
// schedule rows each, one allocation on each row), against the same page
// written by hand over the base tables on the same connection: opening (the
// first page in the picker's first sort order) and paging on twice. The
// picker side reads through the list's view of VINVOICETOPAY with the
// condition the picker builds and puts each row into the record buffers.
// Before the runs the plans of the picker's first page are printed for each
// engine, with the tables they read whole (none is expected: the schedule,
// allocation and collection-line tables are searched by index).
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
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "runtime/strings.h"
#include "suite/dbproc/registry.h"
#include "suite/tables/tables.h"

namespace {

constexpr int kInvoices = 1'000'000;
constexpr int kPage = 20;
constexpr const char* kCustomer = "CBENCH";

const char* const kNumbers =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) ";

// Invoices INV1..INV1000000 of site B, entity E1, in dollars; every 2000th
// belongs to the benchmark's customer, the others to 20,000 customers. Each
// has rows of 60 and 40, each row 10 paid by one of 1,000 payments. One in a
// hundred invoices stands on a collection run, one in three hundred of them
// held (none of the benchmark customer's).
void load(db::Connection& conn) {
    db::Transaction tx(conn);
    for (auto t : {"RPTRANSHDR", "RPPMTSCH", "RPPMTALLOCATION", "ARCollectionDtl", "RPTRANSDTL"})
        conn.execute(std::string("DELETE FROM DBA.") + t);
    conn.execute(
        std::string("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, "
                    "EntityID, PeriodID, XRPeriod, TrDate, Taxable, Tax, NetAmt, Approved, Void_, TaxPmt, "
                    "IC_, OrderNo, TrManualRef, TrManualRef2) ") +
        kNumbers +
        "SELECT 'B', i, 'INV' || i, 3, CASE WHEN i % 2000 = 0 THEN 'CBENCH' ELSE 'C' || (i % 20000) "
        "END, 'USD', 'E1', 1, 1, '2024-03-01', 100, 0, 100, 1, 0, 0, 0, '', 'R' || i, '' FROM n");
    conn.execute(
        std::string("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, "
                    "EntityID, PeriodID, XRPeriod, TrDate, Taxable, Tax, NetAmt, Approved, Void_, TaxPmt, "
                    "IC_) ") +
        kNumbers +
        "SELECT 'P', i, 'PAY' || i, 14, 'C' || i, 'USD', 'E1', 1, 1, '2024-03-05', 0, 0, 0, 1, 0, 0, 0 "
        "FROM n WHERE i <= 1000");
    for (int no : {1, 2})
        conn.execute(std::string("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount, PrincipalAmt, "
                                 "InterestAmt, Remarks) ") +
                     kNumbers + "SELECT 'B', i, " + std::to_string(no) + ", '2024-04-01', " +
                     (no == 1 ? "60" : "40") + ", 0, 0, '' FROM n");
    // Numbered here, so the database's numbering stays out of the load.
    for (int no : {1, 2})
        conn.execute(std::string("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, "
                                 "SchSiteID, SchSys, SchNo_, Amount, FromMovt, PrincipalAmt, InterestAmt, "
                                 "FormEntry) ") +
                     kNumbers + "SELECT '', 0, 0, 2 * i - " + std::to_string(2 - no) +
                     ", 'PAY' || (1 + i % 1000), 'B', i, " + std::to_string(no) + ", 10, 1, 0, 0, 1 FROM n");
    conn.execute(
        std::string("INSERT INTO DBA.ARCollectionDtl (SiteID, Sys, InvoiceNo, SchNo, Amount, Selected) ") +
        kNumbers +
        "SELECT 'B', 1, 'INV' || i, 1, 0, CASE WHEN i % 300 = 0 AND i % 2000 <> 0 THEN 2 ELSE 1 END "
        "FROM n WHERE i % 100 = 0");
    tx.commit();
    if (conn.engine() == db::Engine::PostgreSQL)
        for (auto t : {"RPTRANSHDR", "RPPMTSCH", "RPPMTALLOCATION", "ARCollectionDtl", "RPTRANSDTL"})
            conn.execute(std::string("ANALYZE DBA.") + t);
}

bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "open_invoices.db");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION");
    if (!n || n->as_int() != 2 * kInvoices) load(conn);
    ready = engine;
    return true;
}

// The picker's list: its view, the fields it reads, its first sort order and
// the condition it builds for a document of the customer in dollars, entity E1,
// amounts at two places.
const char* const kPickerFields[] = {
    "vIn3:EntityID",    "vIn3:TRDate",  "vIn3:TRNo",    "vIn3:Duedate",      "vIn3:TRManualRef",
    "vIn3:CurrencyID",  "vIn3:Taxable", "vIn3:Tax",     "vIn3:Amount",       "vIn3:AmtPaid",
    "vIn3:Discrepancy", "vIn3:OrderNo", "vIn3:ShipNo",  "vIn3:TRManualRef2", "vIn3:SiteID",
    "vIn3:Sys",         "vIn3:No_",     "vIn3:PeriodID"};

af::ListView picker_view() {
    af::ListView v(VINVOICETOPAY);
    for (auto f : kPickerFields) v.add_field(f);
    v.set_filter(
        "vIn3.PaymentCloseFlag = 0 AND vIn3.CustID = 'CBENCH' AND vIn3.CurrencyID = 'USD' AND vIn3.EntityID "
        "= "
        "'E1' AND ROUND(vIn3.Discrepancy, 2) <> 0 AND NOT EXISTS (SELECT 1 FROM DBA.ARCollectionDtl c WHERE "
        "c.InvoiceNo = vIn3.TRNo AND c.Selected = 2)");
    v.set_sort({{v.find_field("vIn3:EntityID"), false}});
    return v;
}

// The same page over the base tables: what each row's allocations paid,
// counted unless the paying document is void.
std::string hand_paid(const char* column) {
    return std::string("(SELECT COALESCE(SUM(a.") + column +
           "), 0) FROM DBA.RPPMTALLOCATION a WHERE a.SchSiteID = s.SiteID AND a.SchSys = s.Sys AND a.SchNo_ "
           "= "
           "s.No_ AND NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR p WHERE p.TrNo = a.TrNo AND p.Void_ <> 0))";
}

std::string hand_sql(bool after) {
    std::string paid = hand_paid("Amount");
    return "SELECT h.EntityID, h.TrDate, h.TrNo, s.DueDate, h.TrManualRef, h.CurrencyID, h.Taxable, h.Tax, "
           "s.Amount, " +
           paid + ", ROUND(s.Amount - " + paid +
           ", 4), (SELECT SUBSTR(DBA.group_concat(u.v, ', '), 1, 255) FROM (SELECT 0 AS k, "
           "COALESCE(h.OrderNo, '') "
           "AS v WHERE COALESCE(h.OrderNo, '') <> '' UNION SELECT 1, d.OrderNo FROM DBA.RPTRANSDTL d WHERE "
           "d.SiteID = h.SiteID AND d.Sys = h.Sys AND COALESCE(d.OrderNo, '') <> '' AND d.OrderNo <> "
           "COALESCE(h.OrderNo, '') ORDER BY 1, 2) u), (SELECT SUBSTR(DBA.group_concat(u.v, ', '), 1, 255) "
           "FROM "
           "(SELECT DISTINCT d.ShipmentTRNo AS v FROM DBA.RPTRANSDTL d WHERE d.SiteID = h.SiteID AND d.Sys = "
           "h.Sys AND COALESCE(d.ShipmentTRNo, '') <> '' ORDER BY 1) u), "
           "h.TrManualRef2, s.SiteID, s.Sys, s.No_, h.PeriodID "
           "FROM DBA.RPTRANSHDR h JOIN DBA.RPPMTSCH s ON s.SiteID = h.SiteID AND s.Sys = h.Sys "
           "WHERE h.CustID = 'CBENCH' AND h.CurrencyID = 'USD' AND h.EntityID = 'E1' AND h.TransCode IN (3, "
           "13) "
           "AND h.Approved = 1 AND COALESCE(h.Void_, 0) = 0 AND ROUND(s.Amount - " +
           paid +
           ", 2) <> 0 AND NOT EXISTS (SELECT 1 FROM DBA.ARCollectionDtl c WHERE c.InvoiceNo = h.TrNo AND "
           "c.Selected = 2) " +
           (after ? "AND (h.EntityID > ? OR (h.EntityID = ? AND (s.SiteID > ? OR (s.SiteID = ? AND (s.Sys > "
                    "? OR "
                    "(s.Sys = ? AND s.No_ > ?)))))) "
                  : "") +
           "ORDER BY h.EntityID, s.SiteID, s.Sys, s.No_ LIMIT " + std::to_string(kPage);
}

struct Last {
    std::string entity, site;
    int64_t sys = 0, no = 0;
};

Last read_by_hand(db::Statement& st) {
    Last last;
    while (st.step()) {
        vIn3.EntityID = st.column_as(0, rt::Value::Kind::Text).as_text();
        vIn3.TRDate = st.column_as(1, rt::Value::Kind::Date).as_date();
        vIn3.TRNo = st.column_as(2, rt::Value::Kind::Text).as_text();
        vIn3.Duedate = st.column_as(3, rt::Value::Kind::Date).as_date();
        vIn3.TRManualRef = st.column_as(4, rt::Value::Kind::Text).as_text();
        vIn3.CurrencyID = st.column_as(5, rt::Value::Kind::Text).as_text();
        vIn3.Taxable = st.column_as(6, rt::Value::Kind::Decimal).as_decimal();
        vIn3.Tax = st.column_as(7, rt::Value::Kind::Decimal).as_decimal();
        vIn3.Amount = st.column_as(8, rt::Value::Kind::Decimal).as_decimal();
        vIn3.AmtPaid = st.column_as(9, rt::Value::Kind::Decimal).as_decimal();
        vIn3.Discrepancy = st.column_as(10, rt::Value::Kind::Decimal).as_decimal();
        vIn3.OrderNo = st.column_as(11, rt::Value::Kind::Text).as_text();
        vIn3.ShipNo = st.column_as(12, rt::Value::Kind::Text).as_text();
        vIn3.TRManualRef2 = st.column_as(13, rt::Value::Kind::Text).as_text();
        vIn3.SiteID = st.column_as(14, rt::Value::Kind::Text).as_text();
        vIn3.Sys = static_cast<rt::LONG>(st.column_as(15, rt::Value::Kind::Int).as_int());
        vIn3.No_ = static_cast<rt::LONG>(st.column_as(16, rt::Value::Kind::Int).as_int());
        vIn3.PeriodID = static_cast<rt::LONG>(st.column_as(17, rt::Value::Kind::Int).as_int());
        last = {vIn3.EntityID.str(), vIn3.SiteID.str(), vIn3.Sys, vIn3.No_};
    }
    st.reset();
    benchmark::DoNotOptimize(vIn3);
    return last;
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

// Opening: the first page, then two pages on.
void BM_OpenInvoicePickerOpenPage_Picker(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        auto v = picker_view();
        auto page = v.first(kPage);
        bench::put_all(v, page);
        for (int i = 0; i < 2 && !page.empty(); ++i) {
            page = v.after(page.back().position, kPage);
            bench::put_all(v, page);
        }
    }
}

void BM_OpenInvoicePickerOpenPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    auto& first = conn.cached(hand_sql(false));
    auto& after = conn.cached(hand_sql(true));
    for (auto _ : state) {
        Last last = read_by_hand(first);
        for (int i = 0; i < 2; ++i) {
            rt::Value e(last.entity), s(last.site), y = rt::Value::from_int(last.sys),
                                                    n = rt::Value::from_int(last.no);
            after.bind_all({e, e, s, s, y, y, n});
            last = read_by_hand(after);
        }
    }
}

// The plan of the picker's first page, and the tables it reads whole.
void print_plan(const std::string& engine) {
    if (!prepare(engine)) return;
    auto& conn = af::connection();
    bool pg = conn.engine() == db::Engine::PostgreSQL;
    auto v = picker_view();
    auto st = conn.prepare((pg ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + v.first_page_sql(kPage));
    std::vector<std::string> whole;
    std::cout << "Plan of the picker's first page on " << engine << ":\n";
    while (st->step()) {
        std::string line = st->column(st->column_count() - 1).as_text();
        std::cout << "  " << line << "\n";
        std::string l = rt::lower(rt::clip(line));
        while (!l.empty() && (l.front() == ' ' || l.front() == '-' || l.front() == '>')) l.erase(l.begin());
        bool scan = pg ? l.find("seq scan") != std::string::npos
                       : l.rfind("scan ", 0) == 0 && l.find("index") == std::string::npos;
        if (scan) whole.push_back(line);
    }
    std::cout << "  read whole: " << (whole.empty() ? "nothing" : "") << "\n";
    for (auto& w : whole) std::cout << "    " << w << "\n";
    std::cout << std::flush;
}

}  // namespace

BENCHMARK_CAPTURE(BM_OpenInvoicePickerOpenPage_Picker, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_OpenInvoicePickerOpenPage_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_OpenInvoicePickerOpenPage_Picker, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_OpenInvoicePickerOpenPage_Hand, postgresql, std::string("postgresql"));

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    print_plan("sqlite");
    print_plan("postgresql");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
