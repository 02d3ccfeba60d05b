// bench_tax_report.cpp: the tax invoice print list over 1,000,000 numbered
// invoices of the current period, against the same reads written by hand on
// the same connection: opening and paging (the first page and the two after
// it, in the list's first order, the date). The list side reads through the
// list's view with its customer join and the list's own condition and puts
// each row into the buffers. SQLite; PostgreSQL too when DEBKO_TEST_PG names
// a server. The list should stay within 1.5 times the hand-written reads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace {

constexpr int kHeaders = 1'000'000;
constexpr int kPage = 20;

// Invoices SI0000001.. of site HQ, entity E1, period 1, over 28 days, on
// 10,000 customers, each with a tax number; type SI of the login BENCH.
bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "tax_report.db");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    auto n = conn.query_value(
        "SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND TaxInvoiceNo LIKE '010.%'");
    if (!n || n->as_int() != kHeaders) {
        db::Transaction tx(conn);
        bench::clear(conn, {"RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS", "ARCustomer"});
        bench::add_type(conn, "SI", "Sales Invoice", 3, "D", 7, "2", "BENCH");
        bench::add_customers(conn, 10000);
        std::string day = bench::days_after(conn, "2025-02-01", "i % 28");
        std::string number = bench::padded(conn, "SI", 7);
        std::string tax_no = bench::padded(conn, "010.000-25.", 8);
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TrType, TransCode, CustID, CurrencyID, "
            "EntityID, PeriodID, COAID, Taxable, Tax, NetAmt, Approved, Posted, Void_, TaxCalc, "
            "TaxInvoiceNo, "
            "TaxInvoiceDate) " +
            bench::series(kHeaders) + "SELECT 'HQ', i, " + number + ", " + day +
            ", 'SI', 3, 'C' || (1 + i % 10000), 'USD', 'E1', 1, 0, 100, 10, 110, 1, 0, 0, "
            "'E', " +
            tax_no + ", " + day + " FROM n");
        tx.commit();
        bench::analyze(conn, {"RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS", "ARCustomer"});
    }
    bench::log_in_everywhere("BENCH", 1);
    ready = engine;
    return true;
}

// The list's view: its join, the fields it shows and carries, its condition.
af::ListView list_view() {
    af::ListView v(RPTRANSHDR);
    v.join(ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}});
    for (auto f : {"RPT:TrDate", "RPT:TaxInvoiceNo", "RPT:TrNo", "ARC7:CustName", "RPT:CurrencyID",
                   "RPT:NetAmt", "RPT:SiteID", "RPT:Sys", "RPT:EntityID", "RPT:TaxInvoiceDate", "RPT:COAID",
                   "RPT:CustID", "ARC7:CustID"})
        v.add_field(f);
    v.set_filter(debko::tax_report_filter());
    v.set_sort({{v.find_field("RPT:TrDate"), false}});
    return v;
}

constexpr const char* kHand =
    "SELECT h.TrDate, h.TaxInvoiceNo, h.TrNo, c.CustName, h.CurrencyID, h.NetAmt, h.SiteID, h.Sys, "
    "h.EntityID, "
    "h.TaxInvoiceDate, h.COAID, h.CustID FROM DBA.RPTRANSHDR h LEFT JOIN DBA.ARCustomer c ON c.CustID = "
    "h.CustID WHERE h.TransCode = 3 AND h.SiteID BETWEEN 'A' AND 'Z' AND h.EntityID BETWEEN 'A' AND 'Z' AND "
    "h.PeriodID = 1 AND EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u JOIN DBA.RPTRTYPE t ON t.TrType = u.TrType "
    "WHERE u.TrType = h.TrType AND u.LoginID = 'BENCH' AND t.TransCode = 3) AND "
    "TRIM(COALESCE(h.TaxInvoiceNo, "
    "'')) <> '' AND COALESCE(h.TaxCalc, '') <> 'N'";
constexpr const char* kOrder =
    " ORDER BY h.TrDate NULLS FIRST, h.SiteID NULLS FIRST, h.Sys NULLS FIRST LIMIT 20";

struct Last {
    rt::Value date, site, sys;
};

void read_by_hand(db::Statement& st, Last* last) {
    while (st.step()) {
        last->date = st.column_as(0, rt::Value::Kind::Date);
        RPT.TrDate = static_cast<rt::LONG>(last->date.as_date());
        RPT.TaxInvoiceNo = st.column_as(1, rt::Value::Kind::Text).as_text();
        RPT.TrNo = st.column_as(2, rt::Value::Kind::Text).as_text();
        ARC7.CustName = st.column_as(3, rt::Value::Kind::Text).as_text();
        RPT.CurrencyID = st.column_as(4, rt::Value::Kind::Text).as_text();
        RPT.NetAmt = st.column_as(5, rt::Value::Kind::Decimal, 4).as_decimal();
        RPT.SiteID = st.column_as(6, rt::Value::Kind::Text).as_text();
        RPT.Sys = static_cast<rt::LONG>(st.column_as(7, rt::Value::Kind::Int).as_int());
        RPT.EntityID = st.column_as(8, rt::Value::Kind::Text).as_text();
        RPT.TaxInvoiceDate = static_cast<rt::LONG>(st.column_as(9, rt::Value::Kind::Date).as_date());
        RPT.COAID = static_cast<rt::LONG>(st.column_as(10, rt::Value::Kind::Int).as_int());
        RPT.CustID = st.column_as(11, rt::Value::Kind::Text).as_text();
        last->site = rt::Value(RPT.SiteID.str());
        last->sys = rt::Value::from_int(RPT.Sys);
    }
    st.reset();
    benchmark::DoNotOptimize(RPT);
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

void BM_TaxReportOpenPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        bench::open_three_pages(list_view(), kPage);
    }
}

void BM_TaxReportOpenPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    auto& first = conn.cached(std::string(kHand) + kOrder);
    auto& next = conn.cached(
        std::string(kHand) +
        " AND (h.TrDate > ? OR (h.TrDate = ? AND (h.SiteID > ? OR (h.SiteID = ? AND h.Sys > ?))))" + kOrder);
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

BENCHMARK_CAPTURE(BM_TaxReportOpenPage_List, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_TaxReportOpenPage_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_TaxReportOpenPage_List, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_TaxReportOpenPage_Hand, postgresql, std::string("postgresql"));

BENCHMARK_MAIN();
