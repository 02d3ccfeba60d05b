// bench_opening_list.cpp: the opening-balance invoice list over 1,000,000
// invoices of the opening-balance period: opening and paging (the first page
// and the two after it, by number), locating a number, and the reads a new
// highlight makes (the period, the invoice by key, the login's approver row).
// The list reads through its view with its two joins and fixed condition and
// puts each row into the buffers. SQLite; PostgreSQL too when DEBKO_TEST_PG
// names a server.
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
#include "debko/invoice/opening.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace {

constexpr int kHeaders = 1'000'000;
constexpr int kPage = 20;

// Invoices OB0000001.. of site HQ, entity E1, period 1 (the opening-balance
// period), on 10,000 customers; type OB of the login BENCH; one approver row each.
bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "opening_list.db");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND TrType = 'OB'");
    if (!n || n->as_int() != kHeaders) {
        db::Transaction tx(conn);
        bench::clear(
            conn, {"RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS", "ARCustomer", "RPTRHDRAPPROVAL", "QZPERIOD"});
        bench::add_type(conn, "OB", "Opening Invoice", 3, "D", 7, "1", "BENCH");
        conn.execute("INSERT INTO DBA.QZPERIOD (PeriodID, ARStatus, OpeningPeriod) VALUES (1, 0, 1)");
        bench::add_customers(conn, 10000);
        std::string day = bench::days_after(conn, "2025-01-01", "i % 28");
        std::string number = bench::padded(conn, "OB", 7);
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TrType, TransCode, CustID, CurrencyID, "
            "EntityID, PeriodID, XRPeriod, Taxable, Tax, NetAmt, Approved, Posted, Void_, Printed, "
            "TrManualRef) " +
            bench::series(kHeaders) + "SELECT 'HQ', i, " + number + ", " + day +
            ", 'OB', 3, 'C' || (1 + i % 10000), 'USD', 'E1', 1, 1, 100, 0, 100, 0, 0, 0, 0, '' FROM n");
        conn.execute(
            "INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) "
            "SELECT SiteID, Sys, 1, 1, 'BENCH', 0 FROM DBA.RPTRANSHDR WHERE TransCode = 3");
        tx.commit();
        bench::analyze(conn, {"RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS", "ARCustomer", "RPTRHDRAPPROVAL"});
    }
    bench::log_in_everywhere("BENCH", 1);
    ready = engine;
    return true;
}

// The list's view: its joins, the fields it reads and its condition.
af::ListView list_view() {
    af::ListView v(RPTRANSHDR);
    v.join(ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}});
    v.join(RPTRTYPE, {{"RPT1:TrType", "RPT:TrType"}});
    for (auto f :
         {"RPT:Void_", "RPT:Printed", "RPT:Posted", "RPT:Approved", "RPT:EntityID", "RPT:TrDate",
          "RPT:XRPeriod", "RPT:TrNo", "RPT:TrManualRef", "ARC7:CustName", "RPT:CurrencyID", "RPT:NetAmt",
          "RPT:TransCode", "RPT1:System_", "RPT:SiteID", "RPT:Sys", "RPT:CustID", "RPT:TrType"})
        v.add_field(f);
    v.set_filter(debko::invoice::opening_list_filter());
    v.set_sort({{v.find_field("RPT:TrNo"), false}});
    return v;
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

void BM_OpeningListOpenPage(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        bench::open_three_pages(list_view(), kPage);
    }
}

// Typing a number into the locator: the page from the first invoice at or after it.
void BM_OpeningListLocate(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = list_view();
    bench::put_all(v, v.first(kPage));
    int i = 0;
    for (auto _ : state) {
        char no[16];
        std::snprintf(no, sizeof no, "OB%07d", 1 + (i++ * 7919) % kHeaders);
        bench::put_all(v, v.from({rt::Value(std::string(no))}, kPage));
    }
}

// What the list reads for the buttons when another invoice is highlighted.
void BM_OpeningListHighlight(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    int i = 0;
    for (auto _ : state) {
        RPT.SiteID = "HQ";
        RPT.Sys = 1 + (i++ * 7919) % kHeaders;
        QZP.PeriodID = 1;
        benchmark::DoNotOptimize(QZPERIOD.fetch("KEY1"));
        benchmark::DoNotOptimize(RPTRANSHDR.fetch("PK"));
        benchmark::DoNotOptimize(debko::approval::list_button(RPT, 0));
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_OpeningListOpenPage, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_OpeningListLocate, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_OpeningListHighlight, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_OpeningListOpenPage, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_OpeningListLocate, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_OpeningListHighlight, postgresql, std::string("postgresql"));

BENCHMARK_MAIN();
