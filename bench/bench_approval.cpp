// bench_approval.cpp: the approval inbox's list over 1,000,000 document headers
// with three approver rows each (a sequential set; the first approver has
// approved every other document), against the same read written by hand with
// the order rule as a subquery: the first page and the next page in date
// order for the second approver. The list filters through the database's order
// function, which reads by key and so must stay within 1.5x of the hand-written
// read (SQLite).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "db/connection.h"
#include "debko/dict/rptranshdr.h"
#include "debko/dict/rptrhdrapproval.h"
#include "debko/module.h"
#include "runtime/date.h"

namespace {

constexpr int kDocuments = 1000000;
constexpr int kPage = 20;

const std::string kFilter =
    "RPT.\"SiteID\" >= 'S1' AND RPT.\"SiteID\" <= 'S1' AND RPT.\"EntityID\" >= 'E' AND RPT.\"EntityID\" <= "
    "'E' AND "
    "RPT.\"PeriodID\" = '5' AND RPA.\"ApproverID\" = 'A2' AND RPA.\"Approved\" = 0 AND (rpt.transcode=3 or  "
    "rpt.transcode=4 or   rpt.transcode=14 or   rpt.transcode=34 or rpt.transcode=13 ) AND rpt.void_=0 AND "
    "RPT.\"Approved\" = 0 AND DBA.QZ_AllowedToApprove(RPT.SiteID,RPT.Sys,'RP',RPA.ApproverNo, RPA.GroupNo) = "
    "1";

const std::string kHand =
    "SELECT RPT.TrDate, RPT.TrNo, RPT.TrManualRef, RPT.SiteID, RPT.Sys FROM DBA.RPTRANSHDR RPT JOIN "
    "DBA.RPTRHDRAPPROVAL RPA ON RPA.SiteID = RPT.SiteID AND RPA.Sys = RPT.Sys WHERE RPT.SiteID >= 'S1' AND "
    "RPT.SiteID <= 'S1' AND RPT.EntityID >= 'E' AND RPT.EntityID <= 'E' AND RPT.PeriodID = 5 AND "
    "RPA.ApproverID = "
    "'A2' AND RPA.Approved = 0 AND RPT.TransCode IN (3, 4, 14, 34, 13) AND RPT.Void_ = 0 AND RPT.Approved = "
    "0 AND "
    "NOT EXISTS (SELECT 1 FROM DBA.RPTRHDRAPPROVAL b WHERE b.SiteID = RPA.SiteID AND b.Sys = RPA.Sys AND "
    "b.ApproverNo < RPA.ApproverNo AND b.Approved = 0) ";

void load() {
    static bool done = [] {
        auto dir = std::filesystem::temp_directory_path() / "debko-bench-approval";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        debko::start_module("sqlite:" + (dir / "bench.db").string());
        auto& c = af::connection();
        // Loaded in bulk: the document flags are written as the rows imply.
        c.execute("DROP TRIGGER DBA.RPTRHDRAPPROVAL_UPKEEP");
        c.execute(
            "INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
            "Group_) VALUES (1, 'SEQ', 0, 1, 0, 0, 0)");
        db::BulkWrites bulk(c);
        auto& h = c.cached(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrManualRef, TrDate, TrType, "
            "TransCode, Void_, Approved, Posted, NetAmt) VALUES ('S1', ?, 5, 'E', ?, ?, ?, 'PMT', 14, 0, 0, "
            "0, 10)");
        auto& a = c.cached(
            "INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo, "
            "DetailPK) "
            "VALUES ('S1', ?, ?, ?, ?, 0, 1)");
        rt::LONG day = rt::parse_iso_date("2024-05-01").value();
        for (int i = 1; i <= kDocuments; ++i) {
            h.bind_all({rt::Value::from_int(i), rt::Value("PMT" + std::to_string(i)),
                        rt::Value("REF" + std::to_string(i % 997)), rt::Value::from_date(day + i % 28)});
            h.step();
            h.reset();
            for (int no = 1; no <= 3; ++no) {
                a.bind_all({rt::Value::from_int(i), rt::Value::from_int(no),
                            rt::Value("A" + std::to_string(no)),
                            rt::Value::from_int(no == 1 && i % 2 == 0 ? 1 : 0)});
                a.step();
                a.reset();
            }
        }
        bulk.finish();
        c.execute("ANALYZE");
        return true;
    }();
    (void)done;
}

af::ListView inbox_view() {
    af::ListView v(RPTRANSHDR);
    v.join(RPTRHDRAPPROVAL, {{"RPA:SiteID", "RPT:SiteID"}, {"RPA:Sys", "RPT:Sys"}}, true);
    for (const char* f : {"RPT:TrDate", "RPT:TrNo", "RPT:TrManualRef", "RPT:SiteID", "RPT:Sys",
                          "RPA:ApproverNo", "RPA:GroupNo"})
        v.add_field(f);
    v.set_filter(kFilter);
    v.set_sort({{v.find_field("RPT:TrDate"), false}});
    return v;
}

void BM_HandFirstPage(benchmark::State& state) {
    load();
    auto& c = af::connection();
    for (auto _ : state) {
        auto st = c.prepare(kHand + "ORDER BY RPT.TrDate, RPT.SiteID, RPT.Sys LIMIT 20");
        int n = 0;
        while (st->step()) ++n;
        if (n != kPage) state.SkipWithError("short page");
    }
}

void BM_ListFirstPage(benchmark::State& state) {
    load();
    for (auto _ : state) {
        auto v = inbox_view();
        auto page = v.first(kPage);
        if (page.size() != kPage) state.SkipWithError("short page");
    }
}

void BM_HandNextPage(benchmark::State& state) {
    load();
    auto& c = af::connection();
    for (auto _ : state) {
        auto st = c.prepare(
            kHand +
            "AND (RPT.TrDate > '2024-05-01' OR (RPT.TrDate = '2024-05-01' AND (RPT.SiteID > 'S1' OR "
            "(RPT.SiteID = 'S1' AND RPT.Sys > 4000)))) ORDER BY RPT.TrDate, RPT.SiteID, RPT.Sys "
            "LIMIT 20");
        int n = 0;
        while (st->step()) ++n;
        if (n != kPage) state.SkipWithError("short page");
    }
}

void BM_ListNextPage(benchmark::State& state) {
    load();
    auto v = inbox_view();
    auto first = v.first(kPage);
    for (auto _ : state) {
        auto page = v.after(first.back().position, kPage);
        if (page.size() != kPage) state.SkipWithError("short page");
    }
}

BENCHMARK(BM_HandFirstPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListFirstPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandNextPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListNextPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
