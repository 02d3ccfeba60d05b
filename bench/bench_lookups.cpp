// bench_lookups.cpp: the service-item picker over 1,000,000 items under the item
// user limit ("RVQ_Item_UserLimited" 1), against the same reads written by hand
// on the same connection: opening (the first page of the unblocked service
// items whose GL group serves an entity of the login) and locating an item
// code. The picker side reads through the list's view with the condition the
// picker builds, converts each row and puts it into the record buffers.
// SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/lookup/conditions.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"

namespace {

constexpr int kItems = 1'000'000;
constexpr int kGroups = 100;
constexpr int kPage = 20;

// Items I1000001.. of 100 GL groups; nine in ten are service items, one in
// fifty is blocked; the groups serve entities E0..E2, the login holds E1 and
// E2, so groups serving only E0 (every third) are left out.
bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "lookups.db");
    if (setting.empty()) return false;
    (void)suite::LOGINENTITIES_def();
    auto& conn = bench::open_database(setting);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.INITEM");
    if (!n || n->as_int() != kItems) {
        db::Transaction tx(conn);
        for (auto t : {"INITEM", "INGLGROUP", "INGLGROUPDTL", "LOGINENTITIES", "QZCONFIG"})
            conn.execute(std::string("DELETE FROM DBA.") + t);
        for (int g = 0; g < kGroups; ++g) {
            std::string id = "G" + std::to_string(g);
            conn.execute("INSERT INTO DBA.INGLGROUP (ID, Description, X) VALUES (?, ?, 0)",
                         {id, "Group " + id});
            conn.execute("INSERT INTO DBA.INGLGROUPDTL (ID, EntityID) VALUES (?, ?)",
                         {id, "E" + std::to_string(g % 3)});
        }
        conn.execute(
            "INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES ('BENCH', 'E1'), ('BENCH', 'E2')");
        conn.execute(
            "INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES ('RVQ_Item_UserLimited', "
            "'G', "
            "'G', '1')");
        conn.execute(
            "INSERT INTO DBA.INITEM (ItemID, Description, ItemType, ItemGroupID, Barcode, Blocked, "
            "GL_GroupID) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
            "SELECT 'I' || (1000000 + i), 'Item ' || i, CASE WHEN i % 10 = 0 THEN 0 ELSE 3 END, i % 50, "
            "'B' || i, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, 'G' || (i % 100) FROM n");
        tx.commit();
        if (conn.engine() == db::Engine::PostgreSQL)
            for (auto t : {"INITEM", "INGLGROUP", "INGLGROUPDTL", "LOGINENTITIES"})
                conn.execute(std::string("ANALYZE DBA.") + t);
    }
    Glo::CurrentLogin() = "BENCH";
    ready = engine;
    return true;
}

std::string code_of(int i) {
    return "I" + std::to_string(1000000 + i);
}

// The picker's list: its view, fields, sort and condition.
af::ListView picker_view() {
    af::ListView v(INITEM);
    v.join(INGLGROUP, {{"ING:ID", "INI26:GL_GroupID"}});
    for (auto f : {"INI26:ItemID", "INI26:Description", "ING:ID"}) v.add_field(f);
    v.set_filter("INI26.ItemType = 3 AND COALESCE(INI26.Blocked, 0) = 0 AND " +
                 debko::lookup::item_user_limit("ING.ID"));
    v.set_sort({{v.find_field("INI26:ItemID"), false}});
    return v;
}

constexpr const char* kHand =
    "SELECT I.ItemID, I.Description, G.ID FROM DBA.INITEM I LEFT JOIN DBA.INGLGROUP G ON G.ID = I.GL_GroupID "
    "WHERE I.ItemType = 3 AND COALESCE(I.Blocked, 0) = 0 AND EXISTS (SELECT 1 FROM DBA.INGLGROUPDTL D "
    "JOIN DBA.LOGINENTITIES E ON E.EntityID = D.EntityID WHERE D.ID = G.ID AND E.LoginID = ?)";

void read_by_hand(db::Statement& st) {
    while (st.step()) {
        INI26.ItemID = st.column_as(0, rt::Value::Kind::Text).as_text();
        INI26.Description = st.column_as(1, rt::Value::Kind::Text).as_text();
        ING.ID = st.column_as(2, rt::Value::Kind::Text).as_text();
    }
    st.reset();
    benchmark::DoNotOptimize(INI26);
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

// Opening: the first page, then the typed item code located.
void BM_ItemPickerOpenLocate_Picker(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    std::mt19937 rng(3);
    int anchor = 0;
    for (auto _ : state) {
        auto v = picker_view();
        bench::put_all(v, v.first(kPage));
        bench::put_all(v, v.around({rt::Value(code_of(1 + static_cast<int>(rng() % (kItems - 100))))}, 0,
                                   kPage, &anchor));
    }
}

void BM_ItemPickerOpenLocate_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    auto& first = conn.cached(std::string(kHand) + " ORDER BY I.ItemID LIMIT 20");
    auto& at = conn.cached(std::string(kHand) + " AND I.ItemID >= ? ORDER BY I.ItemID LIMIT 20");
    std::mt19937 rng(3);
    for (auto _ : state) {
        first.bind(1, rt::Value("BENCH"));
        read_by_hand(first);
        at.bind(1, rt::Value("BENCH"));
        at.bind(2, rt::Value(code_of(1 + static_cast<int>(rng() % (kItems - 100)))));
        read_by_hand(at);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_ItemPickerOpenLocate_Picker, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_ItemPickerOpenLocate_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_ItemPickerOpenLocate_Picker, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_ItemPickerOpenLocate_Hand, postgresql, std::string("postgresql"));

BENCHMARK_MAIN();
