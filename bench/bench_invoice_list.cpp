// bench_invoice_list.cpp: the sales-invoice list over 1,000,000 invoices of
// the current period, against the same reads written by hand on the same
// connection: opening and paging (the first page and the two after it, in
// the list's first order, the number), locating a number, and the reads a
// new highlight makes (the invoice by key, the period, the detail approvals
// and the login's approver row). The list side reads through the list's view
// with its two joins and fixed condition and puts each row into the buffers.
// SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/tables.h"
#include "debko/invoice/invoice_list.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace {

// Compares the invoice list's paging layer with hand-written SQL over a million invoices on the
// same connection. The list side builds an af::ListView and asks it for pages; the hand side runs
// cached statements and moves each column into the global buffers itself, keeping the last row's
// sort key to find the next page. Both sides must select, filter and order alike for the timings
// to be comparable, so a change to the view has to be repeated in the SQL text. A further
// benchmark times the reads behind a new highlight, which has no hand-written counterpart.
constexpr int kHeaders = 1'000'000;
// Must equal the LIMIT in kOrder, or the two sides would read pages of different length.
constexpr int kPage = 20;

// Invoices SI0000001.. of site HQ, entity E1, period 1, over 28 days, on
// 10,000 customers; type SI of the login BENCH; one approver row each.
bool prepare(const std::string& engine) {
    // Holds the engine prepared last; a repeated call for it returns at once.
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "invoice_list.db");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 3");
    // A kept database with the right number of sales invoices is used as it is; otherwise the
    // tables are cleared and refilled in one transaction, so the new rows appear together at the
    // commit.
    if (!n || n->as_int() != kHeaders) {
        db::Transaction tx(conn);
        bench::clear(
            conn, {"RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS", "ARCustomer", "RPTRHDRAPPROVAL", "QZPERIOD"});
        // Ties the type SI to the login BENCH, which the EXISTS condition in kHand looks for.
        bench::add_type(conn, "SI", "Sales Invoice", 3, "D", 7, "2", "BENCH");
        conn.execute("INSERT INTO DBA.QZPERIOD (PeriodID, ARStatus, OpeningPeriod) VALUES (1, 0, 0)");
        bench::add_customers(conn, 10000);
        // i % 28 gives offsets 0 to 27, so the dates run from 1 to 28 February 2025.
        std::string day = bench::days_after(conn, "2025-02-01", "i % 28");
        std::string number = bench::padded(conn, "SI", 7);
        // Customer numbers cycle with 1 + i % 10000: i = 9999 gives C10000 and i = 10000 gives C1,
        // in step with the 10,000 customers added above.
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TrType, TransCode, CustID, CurrencyID, "
            "EntityID, PeriodID, COAID, Taxable, Tax, NetAmt, Approved, Posted, Void_, Printed, OrderNo, "
            "TaxInvoiceNo) " +
            bench::series(kHeaders) + "SELECT 'HQ', i, " + number + ", " + day +
            ", 'SI', 3, 'C' || (1 + i % 10000), 'USD', 'E1', 1, 0, 100, 0, 100, 0, 0, 0, 0, '', '' FROM n");
        // Builds its rows by selecting from the headers, so it has to follow their insert.
        conn.execute(
            "INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) "
            "SELECT SiteID, Sys, 1, 1, 'BENCH', 0 FROM DBA.RPTRANSHDR WHERE TransCode = 3");
        tx.commit();
        bench::analyze(conn, {"RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS", "ARCustomer", "RPTRHDRAPPROVAL"});
    }
    // Stands outside the refill, so the login is also made when the kept rows are reused.
    bench::log_in_everywhere("BENCH", 1);
    ready = engine;
    return true;
}

// The list's view: its joins, the fields it reads and its condition.
af::ListView list_view() {
    af::ListView v(RPTRANSHDR);
    v.join(RPTRTYPE, {{"RPT1:TrType", "RPT:TrType"}});
    v.join(ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}});
    for (auto f : {"RPT:Void_",     "RPT:Posted",     "RPT:Printed", "RPT:Approved",    "RPT:EntityID",
                   "RPT:SiteID",    "RPT:TrDate",     "RPT:TrNo",    "RPT:TrManualRef", "RPT:TrManualRef2",
                   "ARC7:CustName", "RPT:CurrencyID", "RPT:NetAmt",  "RPT:OrderNo",     "RPT:TaxInvoiceNo",
                   "RPT:Sys",       "RPT:TransCode",  "RPT:COAID",   "RPT:TaxCalc",     "RPT:TaxInvoiceDate",
                   "RPT:CustID",    "RPT:TrType",     "RPT1:TrType", "ARC7:CustID"})
        v.add_field(f);
    // The condition comes from the list's own code, so the view follows it when it changes; the
    // WHERE of kHand does not and has to be kept in step by hand.
    v.set_filter(debko::invoice::invoice_list_filter());
    // The sort field is looked up in the view, so the fields must have been added before this
    // line.
    v.set_sort({{v.find_field("RPT:TrNo"), false}});
    return v;
}

// Ends inside the WHERE clause, so callers can append further AND conditions before kOrder. The
// left join to RPTRTYPE supplies no column and is there to match the view's join. EXISTS tests the
// login without repeating an invoice that has several matching user rows.
constexpr const char* kHand =
    "SELECT h.Void_, h.Posted, h.Printed, h.Approved, h.EntityID, h.SiteID, h.TrDate, h.TrNo, h.TrManualRef, "
    "h.TrManualRef2, c.CustName, h.CurrencyID, h.NetAmt, h.OrderNo, h.TaxInvoiceNo, h.Sys, h.TransCode, "
    "h.COAID, "
    "h.TaxCalc, h.TaxInvoiceDate, h.CustID, h.TrType FROM DBA.RPTRANSHDR h LEFT JOIN DBA.RPTRTYPE t ON "
    "t.TrType = "
    "h.TrType LEFT JOIN DBA.ARCustomer c ON c.CustID = h.CustID WHERE h.SiteID >= 'A' AND h.SiteID <= 'Z' "
    "AND "
    "h.EntityID >= 'A' AND h.EntityID <= 'Z' AND h.PeriodID = 1 AND h.TransCode = 3 AND EXISTS (SELECT 1 "
    "FROM "
    "DBA.RPTRTYPEUSERS u WHERE u.TrType = h.TrType AND u.LoginID = 'BENCH')";
// Site and Sys break ties between equal numbers, so the order is settled and the next page can
// continue exactly after the last row.
constexpr const char* kOrder =
    " ORDER BY h.TrNo NULLS FIRST, h.SiteID NULLS FIRST, h.Sys NULLS FIRST LIMIT 20";

// The sort key of the last row read, from which the next page starts.
struct Last {
    rt::Value trno, site, sys;
};

// Reads a page into the same global buffers that the list fills. The column numbers follow the
// select list of kHand, so the two must change together. If no row comes back, *last keeps its
// former value.
void read_by_hand(db::Statement& st, Last* last) {
    while (st.step()) {
        RPT.Void_ = static_cast<rt::BYTE>(st.column_as(0, rt::Value::Kind::Int).as_int());
        RPT.Posted = static_cast<rt::SHORT>(st.column_as(1, rt::Value::Kind::Int).as_int());
        RPT.Printed = static_cast<rt::BYTE>(st.column_as(2, rt::Value::Kind::Int).as_int());
        RPT.Approved = static_cast<rt::SHORT>(st.column_as(3, rt::Value::Kind::Int).as_int());
        RPT.EntityID = st.column_as(4, rt::Value::Kind::Text).as_text();
        RPT.SiteID = st.column_as(5, rt::Value::Kind::Text).as_text();
        RPT.TrDate = static_cast<rt::LONG>(st.column_as(6, rt::Value::Kind::Date).as_date());
        last->trno = st.column_as(7, rt::Value::Kind::Text);
        RPT.TrNo = last->trno.as_text();
        RPT.TrManualRef = st.column_as(8, rt::Value::Kind::Text).as_text();
        RPT.TrManualRef2 = st.column_as(9, rt::Value::Kind::Text).as_text();
        ARC7.CustName = st.column_as(10, rt::Value::Kind::Text).as_text();
        RPT.CurrencyID = st.column_as(11, rt::Value::Kind::Text).as_text();
        RPT.NetAmt = st.column_as(12, rt::Value::Kind::Decimal, 4).as_decimal();
        RPT.OrderNo = st.column_as(13, rt::Value::Kind::Text).as_text();
        RPT.TaxInvoiceNo = st.column_as(14, rt::Value::Kind::Text).as_text();
        RPT.Sys = static_cast<rt::LONG>(st.column_as(15, rt::Value::Kind::Int).as_int());
        RPT.TransCode = static_cast<rt::SHORT>(st.column_as(16, rt::Value::Kind::Int).as_int());
        RPT.COAID = static_cast<rt::LONG>(st.column_as(17, rt::Value::Kind::Int).as_int());
        RPT.TaxCalc = st.column_as(18, rt::Value::Kind::Text).as_text();
        RPT.TaxInvoiceDate = static_cast<rt::LONG>(st.column_as(19, rt::Value::Kind::Date).as_date());
        RPT.CustID = st.column_as(20, rt::Value::Kind::Text).as_text();
        RPT.TrType = st.column_as(21, rt::Value::Kind::Text).as_text();
        // Overwritten for every row, so after the loop the key belongs to the last one.
        last->site = rt::Value(RPT.SiteID.str());
        last->sys = rt::Value::from_int(RPT.Sys);
    }
    // Frees the statement for the next bind; the paging loop uses the same one twice per
    // iteration.
    st.reset();
    benchmark::DoNotOptimize(RPT);
}

// A macro and not a function, because its return has to leave the calling benchmark; it expects a
// variable named state there.
#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

void BM_InvoiceListOpenPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        // The view is built anew in every iteration, so its construction counts as part of opening
        // the list.
        bench::open_three_pages(list_view(), kPage);
    }
}

void BM_InvoiceListOpenPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    auto& first = conn.cached(std::string(kHand) + kOrder);
    // Continues after the last row instead of skipping with an offset. After (SI0000020, HQ, 20)
    // it admits a higher number, the same number at a higher site, or the same number and site
    // with a higher Sys, so the next page begins at SI0000021.
    auto& next = conn.cached(
        std::string(kHand) +
        " AND (h.TrNo > ? OR (h.TrNo = ? AND (h.SiteID > ? OR (h.SiteID = ? AND h.Sys > ?))))" + kOrder);
    for (auto _ : state) {
        Last last;
        read_by_hand(first, &last);
        // Two more pages after the first, the same three that the list side opens.
        for (int p = 0; p < 2; ++p) {
            // Number and site are bound twice, since each appears once in a "greater" and once in
            // an "equal" test.
            next.bind(1, last.trno);
            next.bind(2, last.trno);
            next.bind(3, last.site);
            next.bind(4, last.site);
            next.bind(5, last.sys);
            read_by_hand(next, &last);
        }
    }
}

// Typing a number into the locator: the page from the first invoice at or after it.
void BM_InvoiceListLocate_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = list_view();
    // Reads a page before timing begins, so the loop locates within a view that has already been
    // used.
    bench::put_all(v, v.first(kPage));
    int i = 0;
    for (auto _ : state) {
        char no[16];
        // Steps of 7919 keep successive lookups far apart: i = 0 gives SI0000001 and i = 1 gives
        // SI0007920. The text takes ten bytes with its terminator and fits the buffer.
        std::snprintf(no, sizeof no, "SI%07d", 1 + (i++ * 7919) % kHeaders);
        bench::put_all(v, v.from({rt::Value(std::string(no))}, kPage));
    }
}

void BM_InvoiceListLocate_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    // The comparison is inclusive, unlike the paging condition, because the located invoice itself
    // has to open the page.
    auto& st = af::connection().cached(std::string(kHand) + " AND h.TrNo >= ?" + kOrder);
    int i = 0;
    for (auto _ : state) {
        char no[16];
        std::snprintf(no, sizeof no, "SI%07d", 1 + (i++ * 7919) % kHeaders);
        st.bind(1, rt::Value(std::string(no)));
        Last last;
        read_by_hand(st, &last);
    }
}

// What the list reads for the buttons when another invoice is highlighted.
void BM_InvoiceListHighlight(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    int i = 0;
    for (auto _ : state) {
        // The key fields go into the buffers first, because the fetches take their keys from
        // there. The last two calls use RPT, so they come after the invoice has been read.
        RPT.SiteID = "HQ";
        RPT.Sys = 1 + (i++ * 7919) % kHeaders;
        QZP.PeriodID = 1;
        benchmark::DoNotOptimize(QZPERIOD.fetch("KEY1"));
        benchmark::DoNotOptimize(RPTRANSHDR.fetch("PK"));
        benchmark::DoNotOptimize(suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP"));
        benchmark::DoNotOptimize(debko::approval::list_button(RPT, 0));
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_InvoiceListOpenPage_List, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_InvoiceListOpenPage_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_InvoiceListLocate_List, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_InvoiceListLocate_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_InvoiceListHighlight, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_InvoiceListOpenPage_List, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_InvoiceListOpenPage_Hand, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_InvoiceListLocate_List, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_InvoiceListLocate_Hand, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_InvoiceListHighlight, postgresql, std::string("postgresql"));

BENCHMARK_MAIN();
