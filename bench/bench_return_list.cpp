// bench_return_list.cpp: the sales-return list over 1,000,000 returns of the
// current period against the same reads written by hand on the same
// connection: opening and paging (the first page and the two after it, in
// the list's first order, the date). The list side reads through the list's
// view with its three joins and its fixed condition (no tab of system
// types), and puts each row into the record buffers.
// SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/document_list.h"
#include "debko/dict/tables.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace {

// Times the opening of a sales-return list and two further pages, once through a ListView and once
// through hand-written SQL on the same connection. Each benchmark first calls prepare, which opens
// the engine's database, loads it if its row count is off, and logs in. The hand side then fills
// the global record buffers column by column and carries the last row's key from page to page. The
// view and the hand query describe the same list, so a change to the joins, fields, filter or
// order of one belongs in the other too.
constexpr int kHeaders = 1'000'000;
// The hand-written query spells this number out in its LIMIT, so change both together.
constexpr int kPage = 20;

// Returns SR1.. of site HQ, entity E1, period 1, over 28 days, on 10,000
// customers; type SR of the login BENCH.
bool prepare(const std::string& engine) {
    // Remembers the engine prepared last. The library may call a benchmark function several times
    // while it settles the iteration count, and the later calls return here at once.
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "SR_list.db");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    // The database is kept between runs, so the load is skipped when exactly kHeaders returns are
    // already there. Any other count rebuilds the data.
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 4");
    if (!n || n->as_int() != kHeaders) {
        db::Transaction tx(conn);
        bench::clear(conn, {"RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS", "ARCustomer", "GLCOA"});
        bench::add_type(conn, "SR", "Sales Return", 4, "C", 5, "2", "BENCH");
        bench::add_customers(conn, 10000);
        // i = 27 falls on 28 February, i = 28 on 1 February again. Each day thus holds about
        // 35,700 returns, so the date alone can't order the rows.
        std::string day = bench::days_after(conn, "2025-02-01", "i % 28");
        // Row 1 is SR1 of customer C2, dated 2 February and approved; even rows are not approved.
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TrType, TransCode, CustID, CurrencyID, "
            "EntityID, PeriodID, Taxable, Tax, NetAmt, Approved, Posted, Void_, Printed, TaxInvoiceNo, "
            "TaxDeductionSlip) " +
            bench::series(kHeaders) + "SELECT 'HQ', i, 'SR' || i, " + day +
            ", 'SR', 4, 'C' || (1 + i % 10000), 'USD', 'E1', 1, 100, 0, 100, i % 2, 0, 0, 0, 'TX' || i, '' "
            "FROM n");
        tx.commit();
        bench::analyze(conn, {"RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS", "ARCustomer"});
    }
    // Needed even when the data was kept, since a login belongs to the running process. The hand
    // query names the same login in its EXISTS condition.
    bench::log_in_everywhere("BENCH", 1);
    // Set last, so that an attempt that returned early is tried again by the next benchmark.
    ready = engine;
    return true;
}

af::ListView list_view() {
    af::ListView v(RPTRANSHDR);
    v.join(GLCOA, {{"GLC7:COAID", "RPT:COAID"}});
    v.join(ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}});
    v.join(RPTRTYPE, {{"RPT1:TrType", "RPT:TrType"}});
    // The same columns as the hand query selects, in the same order, plus the key fields of the
    // three joined tables.
    for (auto f :
         {"RPT:Void_",     "RPT:Posted",     "RPT:Printed",   "RPT:Approved",     "RPT:EntityID",
          "RPT:SiteID",    "RPT:TrDate",     "RPT:TrNo",      "RPT:TrManualRef",  "RPT:TrManualRef2",
          "ARC7:CustName", "RPT:CurrencyID", "RPT:NetAmt",    "RPT:TaxInvoiceNo", "RPT:TaxDeductionSlip",
          "RPT:Sys",       "RPT:TrType",     "RPT:TransCode", "RPT:CustID",       "GLC7:COAID",
          "ARC7:CustID",   "RPT1:TrType",    "RPT1:System_"})
        v.add_field(f);
    v.set_filter(debko::adjustments::document_filter(4, -1));
    // Follows the loop above because the sort field is looked up among the view's fields.
    v.set_sort({{v.find_field("RPT:TrDate"), false}});
    return v;
}

// The column order is fixed by the indexes in read_by_hand. The text ends inside its WHERE clause,
// so callers can append a further AND condition before the ORDER BY.
const char* kHand =
    "SELECT h.Void_, h.Posted, h.Printed, h.Approved, h.EntityID, h.SiteID, h.TrDate, h.TrNo, h.TrManualRef, "
    "h.TrManualRef2, c.CustName, h.CurrencyID, h.NetAmt, h.TaxInvoiceNo, h.TaxDeductionSlip, h.Sys, "
    "h.TrType, "
    "h.TransCode, h.CustID, t.System_ FROM DBA.RPTRANSHDR h LEFT JOIN DBA.GLCOA a ON a.COAID = h.COAID LEFT "
    "JOIN DBA.ARCustomer c ON c.CustID = h.CustID LEFT JOIN DBA.RPTRTYPE t ON t.TrType = h.TrType "
    "WHERE h.TransCode = 4 AND h.SiteID >= 'A' AND h.SiteID <= 'Z' AND h.EntityID >= 'A' AND h.EntityID <= "
    "'Z' AND h.PeriodID = 1 AND EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = h.TrType AND "
    "u.LoginID = 'BENCH')";

// The sort key of the last row read, in ORDER BY order; the next page starts after it.
struct Last {
    rt::Value date, site, sys;
};

// Each row overwrites the one before, so at the end the buffers and last both describe the final
// row. If the query gives no rows, last keeps its old key.
void read_by_hand(db::Statement& st, Last* last) {
    while (st.step()) {
        RPT.Void_ = static_cast<rt::BYTE>(st.column_as(0, rt::Value::Kind::Int).as_int());
        RPT.Posted = static_cast<rt::SHORT>(st.column_as(1, rt::Value::Kind::Int).as_int());
        RPT.Printed = static_cast<rt::BYTE>(st.column_as(2, rt::Value::Kind::Int).as_int());
        RPT.Approved = static_cast<rt::SHORT>(st.column_as(3, rt::Value::Kind::Int).as_int());
        RPT.EntityID = st.column_as(4, rt::Value::Kind::Text).as_text();
        RPT.SiteID = st.column_as(5, rt::Value::Kind::Text).as_text();
        last->date = st.column_as(6, rt::Value::Kind::Date);
        RPT.TrDate = static_cast<rt::LONG>(last->date.as_date());
        RPT.TrNo = st.column_as(7, rt::Value::Kind::Text).as_text();
        RPT.TrManualRef = st.column_as(8, rt::Value::Kind::Text).as_text();
        RPT.TrManualRef2 = st.column_as(9, rt::Value::Kind::Text).as_text();
        ARC7.CustName = st.column_as(10, rt::Value::Kind::Text).as_text();
        RPT.CurrencyID = st.column_as(11, rt::Value::Kind::Text).as_text();
        RPT.NetAmt = st.column_as(12, rt::Value::Kind::Decimal, 4).as_decimal();
        RPT.TaxInvoiceNo = st.column_as(13, rt::Value::Kind::Text).as_text();
        RPT.TaxDeductionSlip = st.column_as(14, rt::Value::Kind::Text).as_text();
        RPT.Sys = static_cast<rt::LONG>(st.column_as(15, rt::Value::Kind::Int).as_int());
        RPT.TrType = st.column_as(16, rt::Value::Kind::Text).as_text();
        RPT.TransCode = static_cast<rt::SHORT>(st.column_as(17, rt::Value::Kind::Int).as_int());
        RPT.CustID = st.column_as(18, rt::Value::Kind::Text).as_text();
        RPT1.System_ = static_cast<rt::SHORT>(st.column_as(19, rt::Value::Kind::Int).as_int());
        last->site = rt::Value(RPT.SiteID.str());
        last->sys = rt::Value::from_int(RPT.Sys);
    }
    // Makes the cached statement ready for new bindings; SQLite refuses to bind to a statement
    // that is still being stepped.
    st.reset();
    benchmark::DoNotOptimize(RPT);
}

// Returns from the benchmark that uses it, so it has to stand before the timed loop and needs a
// parameter named state.
#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

void BM_ReturnListOpenPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        // The view is built anew in every pass, so its construction counts towards opening the
        // list. The hand side prepares its statements before its loop.
        bench::open_three_pages(list_view(), kPage);
    }
}

void BM_ReturnListOpenPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    // NULLS FIRST is spelled out because ascending order puts nulls first in SQLite but last in
    // PostgreSQL. SiteID and Sys break the ties between returns of one day.
    std::string order = " ORDER BY h.TrDate NULLS FIRST, h.SiteID NULLS FIRST, h.Sys NULLS FIRST LIMIT 20";
    auto& first = conn.cached(kHand + order);
    // Continues after a key instead of skipping rows with OFFSET. The first page ends at 1
    // February, HQ, Sys 560, so the next one starts at Sys 588. Date and site are bound twice,
    // once for "greater" and once for "equal".
    auto& next =
        conn.cached(std::string(kHand) +
                    " AND (h.TrDate > ? OR (h.TrDate = ? AND (h.SiteID > ? OR (h.SiteID = ? AND h.Sys > "
                    "?))))" +
                    order);
    for (auto _ : state) {
        Last last;
        read_by_hand(first, &last);
        for (int p = 0; p < 2; ++p) {
            next.bind(1, last.date);
            next.bind(2, last.date);
            next.bind(3, last.site);
            next.bind(4, last.site);
            next.bind(5, last.sys);
            read_by_hand(next, &last);
        }
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReturnListOpenPage_List, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_ReturnListOpenPage_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_ReturnListOpenPage_List, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_ReturnListOpenPage_Hand, postgresql, std::string("postgresql"));

BENCHMARK_MAIN();
