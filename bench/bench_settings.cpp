// bench_settings.cpp: the accounts list of a GL integration group, whose rows show
// seven account codes: a page read with the codes joined into its one query (as
// the list reads it) against the same page with one chart lookup per shown
// account, and the first page sorted by a joined code, once as one sorted query
// per page and once through the list's snapshot (the first page taking it, the
// pages after it). A group with accounts in 2,000 entities over a chart of
// 40,000 accounts. Then the renumbering of a document (DBA.RPChangeTRNo) over
// 1,000,000 headers and 200,000 lines (SQLite; PostgreSQL too when
// DEBKO_TEST_PG names a server).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "suite/dbproc/registry.h"
#include "suite/tables/tables.h"

namespace {

constexpr int kEntities = 2000;
constexpr int kPerEntity = 20;
constexpr int kPage = 20;

// The shown accounts and the buffer each is read through.
struct Shown {
    const char* field;
    const af::TableBase* buffer;
    const char* prefix;
};
const Shown kShown[] = {{"AR_Acc", &GLCOA, "GLC7"},
                        {"AR_TEMPACC", &GLCOA2, "GLC72"},
                        {"AR_DEFERREDPMT", &GLCOA6, "GLC76"},
                        {"Sales_Acc", &GLCOA3, "GLC73"},
                        {"SALES_TEMPACC", &GLCOA4, "GLC74"},
                        {"SalesReturn_Acc", &GLCOA7, "GLC77"},
                        {"SALESRETURN_TEMPACC", &GLCOA_GIT, "GLC7G"}};

bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "settings.db");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.ARGLGROUPDTL");
    if (!n || n->as_int() != kEntities) {
        db::Transaction tx(conn);
        conn.execute("DELETE FROM DBA.ARGLGROUPDTL");
        conn.execute("DELETE FROM DBA.ARGLGROUP");
        conn.execute("DELETE FROM DBA.GLCOA");
        for (int e = 0; e < kEntities; ++e) {
            std::string entity = "E" + std::to_string(10000 + e);
            for (int a = 0; a < kPerEntity; ++a)
                conn.execute(
                    "INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, "
                    "FixedCcy, CurrencyID, OneCurrency_) VALUES (?, ?, ?, ?, 'A', 0, 2, 0, '', 0)",
                    {e * kPerEntity + a + 1, entity + "-" + std::to_string(1000 + a), entity,
                     "Account " + std::to_string(a)});
        }
        conn.execute("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('BIG', 'Every entity')");
        for (int e = 0; e < kEntities; ++e) {
            std::string sql = "INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID";
            std::string marks = "?, ?";
            std::vector<rt::Value> values;
            values.push_back(rt::Value::from_text("BIG"));
            values.push_back(rt::Value::from_text("E" + std::to_string(10000 + e)));
            int a = 0;
            for (const auto& s : kShown) {
                sql += std::string(", ") + s.field;
                marks += ", ?";
                values.emplace_back(e * kPerEntity + ++a);
            }
            conn.execute(sql + ") VALUES (" + marks + ")", values);
        }
        tx.commit();
        if (conn.engine() == db::Engine::PostgreSQL) conn.execute("ANALYZE");
    }
    ready = engine;
    return true;
}

af::ListView joined_view() {
    af::ListView v(ARGLGROUPDTL);
    for (const auto& s : kShown)
        v.join(*s.buffer, {{std::string(s.prefix) + ":COAID", std::string("ARG22:") + s.field}});
    v.add_field("ARG22:ID");
    v.add_field("ARG22:EntityID");
    for (const auto& s : kShown) v.add_field(std::string(s.prefix) + ":Code");
    v.set_where("ARG22.\"ID\" = 'BIG'");
    return v;
}

af::ListView plain_view() {
    af::ListView v(ARGLGROUPDTL);
    v.add_field("ARG22:ID");
    v.add_field("ARG22:EntityID");
    for (const auto& s : kShown) v.add_field(std::string("ARG22:") + s.field);
    v.set_where("ARG22.\"ID\" = 'BIG'");
    return v;
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

void BM_Page_Joined(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = joined_view();
    for (auto _ : state) {
        for (auto& r : v.first(kPage)) v.put(r);
        benchmark::DoNotOptimize(GLC7G);
    }
}

void BM_Page_LookupPerAccount(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = plain_view();
    for (auto _ : state) {
        for (auto& r : v.first(kPage)) {
            v.put(r);
            for (size_t i = 0; i < std::size(kShown); ++i) {
                GLC7.COAID = static_cast<rt::LONG>(r.values[2 + i].as_int());
                GLCOA.fetch("KEY1");
            }
        }
        benchmark::DoNotOptimize(GLC7);
    }
}

void BM_Page_SortedByJoinedCode(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = joined_view();
    v.set_sort({{v.find_field("GLC74:Code"), true}});
    for (auto _ : state) {
        for (auto& r : v.first(kPage)) v.put(r);
        benchmark::DoNotOptimize(GLC74);
    }
}

// The list sorted by a joined code pages through a snapshot of its keys.
af::ListView snapshot_view() {
    auto v = joined_view();
    v.set_snapshots(true);
    v.set_sort({{v.find_field("GLC74:Code"), true}});
    return v;
}

void BM_Page_SortedByJoinedCode_SnapshotTaken(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = snapshot_view();
    for (auto _ : state) {
        v.refresh();
        for (auto& r : v.first(kPage)) v.put(r);
        benchmark::DoNotOptimize(GLC74);
    }
}

void BM_Page_SortedByJoinedCode_SnapshotNextPage(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto v = snapshot_view();
    auto page = v.first(kPage);
    for (auto _ : state) {
        page = v.after(page.back().position, kPage);
        if (page.empty()) page = v.first(kPage);
        for (auto& r : page) v.put(r);
        benchmark::DoNotOptimize(GLC74);
    }
}

// ---- renumbering a document ---------------------------------------------------------------------

constexpr int kHeaders = 1'000'000;

bool prepare_documents(const std::string& engine) {
    if (!prepare(engine)) return false;
    static std::string ready;
    if (ready == engine) return true;
    auto& conn = af::connection();
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR");
    if (!n || n->as_int() != kHeaders) {
        db::Transaction tx(conn);
        conn.execute("DELETE FROM DBA.RPTRANSDTL");
        conn.execute("DELETE FROM DBA.RPTRANSHDR");
        // Every tenth document is a return of the invoice before it; the lines
        // of the first 200,000 name the document they were copied from.
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType, FromInvoiceNo) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
            "SELECT 'HQ', i, 'SI' || (1000000 + i), CASE WHEN i % 10 = 0 THEN 4 ELSE 3 END, 'SI', "
            "CASE WHEN i % 10 = 0 THEN 'SI' || (1000000 + i - 1) ELSE NULL END FROM n");
        conn.execute(
            "INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, SourceTrNo) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
            "SELECT 'HQ', i, 1, 'SI' || (1000000 + i - 1) FROM n");
        tx.commit();
        if (conn.engine() == db::Engine::PostgreSQL) conn.execute("ANALYZE");
    }
    suite::dbproc::register_all();
    ready = engine;
    return true;
}

// One invoice renumbered and back, each in its own committed transaction, as the
// renumbering window does it (the header's own number is written by the window).
void BM_RenumberDocument(benchmark::State& state, const std::string& engine) {
    if (!prepare_documents(engine)) return state.SkipWithError("no PostgreSQL server");
    auto& conn = af::connection();
    const suite::dbproc::Proc* change = suite::dbproc::find("RPChangeTRNo");
    std::mt19937 rng(5);
    for (auto _ : state) {
        int i = 10 * static_cast<int>(rng() % (kHeaders / 10 - 1)) + 9;  // an invoice with a return
        std::string old_no = "SI" + std::to_string(1000000 + i), new_no = "SX" + std::to_string(1000000 + i);
        for (int k = 0; k < 2; ++k) {
            db::Transaction tx(conn);
            rt::Value args[] = {rt::Value::from_text(k ? new_no : old_no),
                                rt::Value::from_text(k ? old_no : new_no), rt::Value::from_int(3),
                                rt::Value::from_text("ADMIN")};
            auto reply = (*change)(conn, args);
            tx.commit();
            benchmark::DoNotOptimize(reply);
        }
    }
    state.SetLabel("per iteration: renumbered and back");
}

}  // namespace

BENCHMARK_CAPTURE(BM_Page_SortedByJoinedCode_SnapshotTaken, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_Page_SortedByJoinedCode_SnapshotNextPage, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_Page_SortedByJoinedCode_SnapshotTaken, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_Page_SortedByJoinedCode_SnapshotNextPage, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_RenumberDocument, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenumberDocument, postgresql, std::string("postgresql"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page_Joined, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_Page_LookupPerAccount, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_Page_SortedByJoinedCode, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_Page_Joined, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_Page_LookupPerAccount, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_Page_SortedByJoinedCode, postgresql, std::string("postgresql"));

BENCHMARK_MAIN();
