// bench_customer.cpp: the general customer picker over 1,000,000 customers
// under the customer user limit ("RVQ_Customer_UserLimited" 1), against the
// same reads written by hand on the same connection: opening (the first page
// of the customers not blocked for AR, in the login's group range, whose GL
// group has accounts in an entity of the login) and locating a customer code.
// The picker side reads through the list's view with the joins and the
// condition the picker builds, and puts each row into the record buffers.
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
#include "debko/customer/customer.h"
#include "debko/dict/classification.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"

namespace {

constexpr int kCustomers = 1'000'000;
constexpr int kGlGroups = 30;
constexpr int kPage = 20;

// Customers K1000001.. in 30 GL groups and 10 groups A (1..10); one in forty
// is blocked for AR. GL groups serve E0..E2, the login holds E1 and E2, so
// every third group is left out; its range is groups A 1..8.
bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "customers.db");
    if (setting.empty()) return false;
    (void)suite::LOGINENTITIES_def();
    auto& conn = bench::open_database(setting);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.ARCustomer");
    if (!n || n->as_int() != kCustomers) {
        db::Transaction tx(conn);
        for (auto t :
             {"ARCustomer", "ARGLGROUP", "ARGLGROUPDTL", "ARCUSTOMERGROUPA", "LOGINENTITIES", "QZCONFIG"})
            conn.execute(std::string("DELETE FROM DBA.") + t);
        for (int g = 0; g < kGlGroups; ++g) {
            std::string id = "G" + std::to_string(g);
            conn.execute("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES (?, ?)", {id, "Group " + id});
            conn.execute("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID) VALUES (?, ?)",
                         {id, "E" + std::to_string(g % 3)});
        }
        for (int a = 1; a <= 10; ++a)
            conn.execute("INSERT INTO DBA.ARCUSTOMERGROUPA (GroupA_ID, Description) VALUES (?, ?)",
                         {a, "Channel " + std::to_string(a)});
        conn.execute(
            "INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES ('BENCH', 'E1'), ('BENCH', 'E2')");
        conn.execute(
            "INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES "
            "('RVQ_Customer_UserLimited', 'G', 'G', '1')");
        conn.execute(
            "INSERT INTO DBA.ARCustomer (CustID, CustName, Address, GL_GroupID, GroupA_ID, BlockAR_, "
            "CreditStatus) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
            "SELECT 'K' || (1000000 + i), 'Customer ' || i, 'Street ' || (i % 997), 'G' || (i % 30), "
            "1 + i % 10, CASE WHEN i % 40 = 0 THEN 1 ELSE 0 END, 1 FROM n");
        tx.commit();
        if (conn.engine() == db::Engine::PostgreSQL)
            for (auto t : {"ARCustomer", "ARGLGROUP", "ARGLGROUPDTL", "ARCUSTOMERGROUPA", "LOGINENTITIES"})
                conn.execute(std::string("ANALYZE DBA.") + t);
    }
    Glo::CurrentLogin() = "BENCH";
    Glo::FromCustGroup() = 1;
    Glo::ToCustGroup() = 8;
    ready = engine;
    return true;
}

std::string code_of(int i) {
    return "K" + std::to_string(1000000 + i);
}

// The picker's list: its joins, the fields it shows and the condition it builds.
af::ListView picker_view() {
    af::ListView v(ARCUSTOMER);
    v.join(QZCOUNTRY, {{"QZC2:CountryID", "ARC7:CountryID"}});
    v.join(ARAREAE, {{"ARA5:AreaID", "ARC7:AreaID"}});
    v.join(ARSALESREP, {{"ARS5:SalesRepID", "ARC7:SalesRepID"}});
    v.join(ARGLGROUP, {{"ARG:ID", "ARC7:GL_GroupID"}});
    v.join(ARCUSTOMERGROUPD, {{"ARC10:GroupD_ID", "ARC7:GroupD_ID"}});
    v.join(ARCUSTOMERGROUPC, {{"ARC9:GroupC_ID", "ARC7:GroupC_ID"}});
    v.join(ARCUSTOMERGROUPB, {{"ARC8:GroupB_ID", "ARC7:GroupB_ID"}});
    v.join(ARCUSTOMERGROUPA, {{"ARC11:GroupA_ID", "ARC7:GroupA_ID"}});
    for (auto f : {"ARC7:CustID", "ARC7:CustName", "ARC7:Address", "ARC11:Description", "ARG:Description",
                   "ARC7:CreditStatus", "ARC7:BlockAR_"})
        v.add_field(f);
    v.set_filter(debko::customer_picker_condition("SelectARCustomer"));
    v.set_sort({{v.find_field("ARC7:CustID"), false}});
    return v;
}

constexpr const char* kHand =
    "SELECT C.CustID, C.CustName, C.Address, A.Description, G.Description, C.CreditStatus, C.BlockAR_ "
    "FROM DBA.ARCustomer C LEFT JOIN DBA.ARGLGROUP G ON G.ID = C.GL_GroupID "
    "LEFT JOIN DBA.ARCUSTOMERGROUPA A ON A.GroupA_ID = C.GroupA_ID "
    "WHERE C.BlockAR_ = 0 AND A.GroupA_ID >= 1 AND A.GroupA_ID <= 8 AND EXISTS (SELECT 1 FROM "
    "DBA.ARGLGROUPDTL D JOIN DBA.LOGINENTITIES E ON E.EntityID = D.EntityID WHERE D.ID = G.ID AND E.LoginID "
    "= ?)";

void read_by_hand(db::Statement& st) {
    while (st.step()) {
        ARC7.CustID = st.column_as(0, rt::Value::Kind::Text).as_text();
        ARC7.CustName = st.column_as(1, rt::Value::Kind::Text).as_text();
        ARC7.Address = st.column_as(2, rt::Value::Kind::Text).as_text();
        ARC11.Description = st.column_as(3, rt::Value::Kind::Text).as_text();
        ARG.Description = st.column_as(4, rt::Value::Kind::Text).as_text();
        ARC7.CreditStatus = static_cast<rt::SHORT>(st.column_as(5, rt::Value::Kind::Int).as_int());
        ARC7.BlockAR_ = static_cast<rt::SHORT>(st.column_as(6, rt::Value::Kind::Int).as_int());
    }
    st.reset();
    benchmark::DoNotOptimize(ARC7);
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

// Opening: the first page, then the typed customer code located.
void BM_CustomerPickerOpenLocate_Picker(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    std::mt19937 rng(5);
    int anchor = 0;
    for (auto _ : state) {
        auto v = picker_view();
        bench::put_all(v, v.first(kPage));
        bench::put_all(v, v.around({rt::Value(code_of(1 + static_cast<int>(rng() % (kCustomers - 100))))}, 0,
                                   kPage, &anchor));
    }
}

void BM_CustomerPickerOpenLocate_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    auto& first = conn.cached(std::string(kHand) + " ORDER BY C.CustID LIMIT 20");
    auto& at = conn.cached(std::string(kHand) + " AND C.CustID >= ? ORDER BY C.CustID LIMIT 20");
    std::mt19937 rng(5);
    for (auto _ : state) {
        first.bind(1, rt::Value("BENCH"));
        read_by_hand(first);
        at.bind(1, rt::Value("BENCH"));
        at.bind(2, rt::Value(code_of(1 + static_cast<int>(rng() % (kCustomers - 100)))));
        read_by_hand(at);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_CustomerPickerOpenLocate_Picker, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_CustomerPickerOpenLocate_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_CustomerPickerOpenLocate_Picker, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_CustomerPickerOpenLocate_Hand, postgresql, std::string("postgresql"));

BENCHMARK_MAIN();
