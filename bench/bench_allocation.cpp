// bench_allocation.cpp: the allocation lists TAR_Allocated2 (after approval)
// and TARPmtAllocation (before) of a payment with 1,000 allocation rows among
// 1,000,000 (500,000 invoices of one schedule row each, paid in two parts by
// 1,000 payments), against the same page written by hand over the base
// tables: opening (the first page in the allocations' key order) and paging
// on twice; and the lists' total, existence and tax-share queries, which read
// the payment's rows through PMA:FK_RPTr. The list side reads through the
// lists' own joins with their conditions and puts each row into the buffers.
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
#include "bench_support.h"
#include "db/connection.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/tables.h"
#include "runtime/strings.h"
#include "suite/dbproc/registry.h"
#include "suite/tables/tables.h"

namespace {

// kNumbers spells the same 500000 in its text, and both must change together: prepare() expects
// two allocations per invoice, and with another count it would load again on every run.
constexpr int kInvoices = 500'000;
constexpr int kPage = 20;
// Allocation numbers run from 1 to 1,000,000: invoice i gets 2i - 1 for its first part and 2i for
// its second. First parts go to the even-numbered payments and second parts to the odd ones. PAY7
// gets the second part of invoices 2, 502, 1002 and so on, which makes 1,000 rows numbered 4,
// 1004, 2004 and up.
constexpr const char* kPayment = "PAY7";

// Put in front of a SELECT from n; a smaller set is cut out with a WHERE, as the 1,000 payments
// are.
const char* const kNumbers =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000) ";

// Empties the tables and fills them in one transaction. Invoices lie at site B and payments at
// site P, so the same Sys can serve in both without a clash of keys.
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
    // One schedule row per invoice, over its full 100; the two allocations of 50 below both point
    // at it through site, Sys and number 1.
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
    // PostgreSQL plans from gathered statistics, which a fresh bulk load has not brought up to
    // date. Without this the printed plans and the timings could rest on wrong row counts.
    if (conn.engine() == db::Engine::PostgreSQL)
        for (auto t : {"RPTRANSHDR", "RPPMTSCH", "RPPMTALLOCATION"})
            conn.execute(std::string("ANALYZE DBA.") + t);
}

bool prepare(const std::string& engine) {
    // The engine prepared last. Repeated calls by the benchmark library return at once, while a
    // change of engine opens the other database and counts its rows.
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "allocation.db");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.RPPMTALLOCATION");
    // The number of allocations is the whole test: at 1,000,000 the kept rows are reused, at
    // anything else the tables are emptied and filled again.
    if (!n || n->as_int() != 2 * kInvoices) load(conn);
    ready = engine;
    return true;
}

// The columns and carried fields of each list, and its fixed condition.
struct ListShape {
    std::vector<const char*> fields;
    // Goes into the query as plain SQL, with the payment's number written in as a literal.
    std::string filter;
};
// Names the same 13 values the hand-written query selects, so this list is the closer match for
// that baseline.
const ListShape kAllocated2{
    {"RPTA:TrNo", "RPP:No_", "RPP:DueDate", "RPTA:TrManualRef", "RPTA:CurrencyID", "PMA:Amount",
     "PMA:GLJournalNo", "PMA:SiteID", "PMA:CATRSys", "PMA:CA_DetSys", "PMA:No_", "PMA:TrNo", "PMA:FromMovt"},
    std::string("PMA.TrNo = '") + kPayment + "'"};
// Ten fields: the other list's without the journal number, the payment's number and FromMovt. The
// added test for a filled TrNo changes no row for PAY7, but it is part of the SQL the engine has
// to plan.
const ListShape kPmtAllocation{{"RPTA:TrNo", "RPP:No_", "RPTA:TrManualRef", "RPP:DueDate", "RPTA:CurrencyID",
                                "PMA:Amount", "PMA:SiteID", "PMA:CATRSys", "PMA:CA_DetSys", "PMA:No_"},
                               std::string("PMA.TrNo = '") + kPayment + "' AND PMA.TrNo <> ''"};

// The joins come from the allocation module itself, inner flag included, so a change there reaches
// this measurement without an edit here.
af::ListView list_view(const ListShape& shape) {
    af::ListView v(RPPMTALLOCATION);
    for (const auto& j : debko::allocation::invoice_joins()) v.join(*j.table, j.on, j.inner);
    for (auto f : shape.fields) v.add_field(f);
    v.set_filter(shape.filter);
    // The lists' order: the document's number, then the key.
    v.set_sort({{v.add_field(debko::allocation::kDocumentOrder), false}});
    return v;
}

// With after set, the text takes one parameter, the last No_ read. That is enough to continue from
// because the load gives all allocations the same SiteID, CATRSys and CA_DetSys. The invoice's
// TransCode is tested in the join and not in the WHERE clause, so an allocation without such an
// invoice stays in the page with empty invoice columns.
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

// Reads one page into the buffers, the invoice's columns into vIn3 and the allocation's into PMA,
// and returns the No_ of the last row for the next page. The column numbers follow hand_sql(). An
// empty page returns 0; PAY7's 1,000 rows far outlast the three pages of 20 read here.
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
    // Has to come before the cached statement is bound again for the following page.
    st.reset();
    benchmark::DoNotOptimize(PMA);
    return last;
}

// Leaves the calling benchmark when there is no database, so it needs state in scope and a
// function returning void.
#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

void BM_AllocationListOpenPage_List(benchmark::State& state, const std::string& engine,
                                    const ListShape& shape) {
    NEED(engine);
    for (auto _ : state) {
        // Inside the loop on purpose of the measure: opening a list includes building its view and
        // its SQL.
        auto v = list_view(shape);
        auto page = v.first(kPage);
        for (auto& r : page) v.put(r);
        // The test for an empty page guards page.back(), which is undefined on an empty vector.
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
    // Both statements are fetched before the loop, so the hand side is timed without composing its
    // text.
    auto& first = conn.cached(hand_sql(false));
    auto& after = conn.cached(hand_sql(true));
    for (auto _ : state) {
        int64_t last = read_by_hand(first);
        for (int i = 0; i < 2; ++i) {
            // For PAY7 the first page ends at No_ 19004, so this binds 19004 and the second page
            // starts at 20004.
            after.bind_all({rt::Value::from_int(last)});
            last = read_by_hand(after);
        }
    }
}

// The tax share TARPmtAllocation reads after every change.
const char* const kTaxShare =
    "SELECT SUM(CASE WHEN v.NetAmt = 0 THEN 0 ELSE a.Amount * v.Tax / v.NetAmt END) FROM DBA.RPPmtAllocation "
    "a "
    "JOIN DBA.vInvoiceToPay v ON a.SchSiteID = v.SiteID AND a.SchSys = v.Sys AND a.SchNo_ = v.No_ "
    "WHERE a.TRNo = ?";

// What the lists ask when they open and after every form.
void BM_AllocationListTotals(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    // The query's CASE keeps an invoice with a net amount of 0 out of the division. Otherwise it
    // takes the tax in proportion: 50 allocated on an invoice of 100 with a tax of 8 counts 4.
    auto& tax_share = af::connection().cached(kTaxShare);
    for (auto _ : state) {
        // One round is three queries: the total and the existence test through the allocation
        // module, then the tax share by the statement above. The figure is their sum.
        benchmark::DoNotOptimize(debko::allocation::allocated_total(kPayment));
        benchmark::DoNotOptimize(debko::allocation::has_form_rows(kPayment));
        tax_share.bind_all({rt::Value::from_text(kPayment)});
        while (tax_share.step()) benchmark::DoNotOptimize(tax_share.column(0));
        tax_share.reset();
    }
}

// Prints how the engine means to run each query, so that a scan of the whole table shows up before
// any timing. It prepares the engine first, so a load that is due happens here; without a database
// it prints nothing.
void print_plan(const std::string& engine) {
    if (!prepare(engine)) return;
    auto& conn = af::connection();
    bool pg = conn.engine() == db::Engine::PostgreSQL;
    auto v = list_view(kAllocated2);
    std::string tax_share = kTaxShare;
    // The plan is asked for without binding, so the query's single question mark is replaced by
    // the quoted payment number.
    tax_share.replace(tax_share.find('?'), 1, std::string("'") + kPayment + "'");
    // The last query looks for FromMovt = 0, while the load writes 1 throughout. It finds no
    // match, so EXISTS cannot stop early and has to go through the payment's rows.
    const std::string queries[] = {
        v.first_page_sql(kPage), list_view(kPmtAllocation).first_page_sql(kPage), tax_share,
        std::string("SELECT SUM(Amount) FROM DBA.RPPmtAllocation WHERE TRNo = '") + kPayment + "'",
        std::string("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.RPPmtAllocation WHERE TRNo = '") + kPayment +
            "' AND FromMovt = 0) THEN 1 ELSE 0 END"};
    for (const auto& q : queries) {
        // SQLite's plain EXPLAIN lists its bytecode, so the readable plan needs QUERY PLAN. That
        // answer has several columns with the text in the last, and PostgreSQL's has just one, so
        // reading the last column suits both.
        auto st = conn.prepare((pg ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + q);
        std::cout << "Plan on " << engine << " of " << q.substr(0, 60) << "...:\n";
        while (st->step()) std::cout << "  " << st->column(st->column_count() - 1).as_text() << "\n";
    }
    std::cout << std::flush;
}

}  // namespace

// Kept together by engine, because prepare() remembers one engine and opens the database again at
// each change.
BENCHMARK_CAPTURE(BM_AllocationListOpenPage_List, TAR_Allocated2_sqlite, std::string("sqlite"), kAllocated2);
BENCHMARK_CAPTURE(BM_AllocationListOpenPage_List, TARPmtAllocation_sqlite, std::string("sqlite"),
                  kPmtAllocation);
BENCHMARK_CAPTURE(BM_AllocationListOpenPage_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_AllocationListTotals, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_AllocationListOpenPage_List, TAR_Allocated2_postgresql, std::string("postgresql"),
                  kAllocated2);
BENCHMARK_CAPTURE(BM_AllocationListOpenPage_List, TARPmtAllocation_postgresql, std::string("postgresql"),
                  kPmtAllocation);
BENCHMARK_CAPTURE(BM_AllocationListOpenPage_Hand, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_AllocationListTotals, postgresql, std::string("postgresql"));

// Written out in place of BENCHMARK_MAIN so that the plans can be printed between reading the
// options and running the benchmarks.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    print_plan("sqlite");
    print_plan("postgresql");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
