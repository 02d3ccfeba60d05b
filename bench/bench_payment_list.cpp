// bench_payment_list.cpp: the payment list over 1,000,000 payments of one
// period, against the same reads written by hand on the same connection:
// opening and paging (the first page and the two after it) in the list's
// first order (Entity ID) and in "Customer Name" order. The list side reads
// through a view with the list's joins, fields and condition (the type users
// as EXISTS) and puts each row into the record buffers.
// SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace {

// Times opening a list of a million payments and paging on twice, once through an af::ListView and
// once through handwritten SQL with the same columns and condition. Every benchmark goes through
// prepare before its timed loop; prepare opens the engine's database, fills it when the row count
// is off and sets the globals, and the hand side then reads over af::connection(). A change to the
// fields, condition, page size or sort order has to be made on both sides, or the two times can no
// longer be compared.
constexpr int kPayments = 1'000'000;
// The hand side repeats this number as the literal LIMIT 20 in hand_pages, so a new page size has
// to be entered there too.
constexpr int kPage = 20;

// Payments P1.. of period 5 over 10,000 customers, sites S1..S4 and entities
// E1..E3 in four types; the login is a user of three of them.
bool prepare(const std::string& engine) {
    // Holds the engine prepared last. The benchmark library may call a function several times
    // while it settles on an iteration count, and those repeat calls return at once.
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "payment_list.db");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    // The count alone decides whether the stored rows are reused. New generator values that still
    // give a million payments cause no refill until the old rows are removed.
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = 14");
    if (!n || n->as_int() != kPayments) {
        db::Transaction tx(conn);
        for (auto t : {"ARCustomer", "RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS"})
            conn.execute(std::string("DELETE FROM DBA.") + t);
        for (int t = 1; t <= 4; ++t) {
            std::string type = "PM" + std::to_string(t);
            conn.execute(
                "INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, System_) "
                "VALUES "
                "(?, 'S1', ?, '2', 14, 0)",
                {type, "Payment " + type});
            // Payments with i % 4 = 3 get both site S4 and type PM4, so leaving PM4 without a user
            // hides exactly those: 750,000 payments pass the condition, none of them from S4.
            if (t != 4)
                conn.execute("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'BENCH')", {type});
        }
        // 7919 shares no factor with 10000, so the 10,000 names all differ and follow another
        // order than the IDs: K100001 is Customer 7919, K100002 is Customer 5838.
        conn.execute(
            "INSERT INTO DBA.ARCustomer (CustID, CustName, GroupA_ID, BlockAR_) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
            "SELECT 'K' || (100000 + i), 'Customer ' || ((i * 7919) % 10000), 1, 0 FROM n");
        // The literal 1000000 must equal kPayments, or the count check fails on a database already
        // filled and the load is repeated. Payment 7678, for example, gets S3, PM3, K107679 and
        // E2. As 4 divides 10000, all 100 payments of one customer share one site and type.
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, PeriodID, TransCode, TrType, CustID, "
            "EntityID, CurrencyID, TrManualRef, NetAmt, Approved, Posted, Void_, Printed) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
            "SELECT 'S' || (1 + i % 4), i, 'P' || i, '2025-05-02', 5, 14, 'PM' || (1 + i % 4), "
            "'K' || (100001 + i % 10000), 'E' || (1 + i % 3), 'USD', 'Ref ' || i, 100 + i % 500, i % 2, 0, "
            "0, 0 "
            "FROM n");
        tx.commit();
        // Statistics as a maintained database has them: without them SQLite
        // takes the period index and sorts the whole period.
        if (conn.engine() == db::Engine::PostgreSQL)
            for (auto t : {"ARCustomer", "RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS"})
                conn.execute(std::string("ANALYZE DBA.") + t);
        else
            conn.execute_script("ANALYZE");
    }
    // The same login, period and ranges stand as literals in kCondition and kHand, so they have to
    // change together.
    Glo::CurrentLogin() = "BENCH";
    Glo::CurrentPeriod() = 5;
    Glo::SiteID1() = "S1";
    Glo::SiteID2() = "S4";
    Glo::Entity1() = "E1";
    Glo::Entity2() = "E3";
    ready = engine;
    return true;
}

// The list's condition on its General tab.
constexpr const char* kCondition =
    "RPT.TransCode = 14 AND RPT.SiteID >= 'S1' AND RPT.SiteID <= 'S4' AND RPT.EntityID >= 'E1' AND "
    "RPT.EntityID <= 'E3' AND RPT.PeriodID = 5 AND EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE "
    "u.TrType = RPT.TrType AND u.LoginID = 'BENCH') AND COALESCE(RPT1.System_, 0) = 0";

// The fields follow the column order of kHand, so both sides fetch the same 18 values. The sort is
// set after the fields because find_field looks the order up among them.
af::ListView list_view(const char* order) {
    af::ListView v(RPTRANSHDR);
    v.join(ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}});
    v.join(RPTRTYPE, {{"RPT1:TrType", "RPT:TrType"}});
    for (auto f :
         {"RPT:Void_", "RPT:Posted", "RPT:Printed", "RPT:Approved", "RPT:EntityID", "RPT:SiteID",
          "RPT:TrDate", "RPT:TrNo", "RPT:TrManualRef", "RPT:TrManualRef2", "ARC7:CustName", "RPT:CurrencyID",
          "RPT:NetAmt", "RPT:TransCode", "RPT1:System_", "RPT:Sys", "RPT:CustID", "RPT:TrType"})
        v.add_field(f);
    v.set_filter(kCondition);
    v.set_sort({{v.find_field(order), false}});
    return v;
}

void pages(const char* order) {
    // The view is built anew on each call, so putting together its joins and fields counts in the
    // measured time.
    bench::open_three_pages(list_view(order), kPage);
}

// The login is placeholder 1. hand_pages appends its paging condition and ORDER BY, so the text
// must end inside the WHERE clause, and the added placeholders count on from 2.
constexpr const char* kHand =
    "SELECT H.Void_, H.Posted, H.Printed, H.Approved, H.EntityID, H.SiteID, H.TrDate, H.TrNo, "
    "H.TrManualRef, H.TrManualRef2, C.CustName, H.CurrencyID, H.NetAmt, H.TransCode, T.System_, H.Sys, "
    "H.CustID, H.TrType FROM DBA.RPTRANSHDR H LEFT JOIN DBA.ARCustomer C ON C.CustID = H.CustID "
    "LEFT JOIN DBA.RPTRTYPE T ON T.TrType = H.TrType WHERE H.TransCode = 14 AND H.SiteID >= 'S1' AND "
    "H.SiteID <= 'S4' AND H.EntityID >= 'E1' AND H.EntityID <= 'E3' AND H.PeriodID = 5 AND EXISTS "
    "(SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = H.TrType AND u.LoginID = ?) AND "
    "COALESCE(T.System_, 0) = 0";

// Where a page ended: the order column, site and Sys of its last row. Sys differs in every
// generated payment, so these three mark one exact place in the sort.
struct Last {
    std::string key, site;
    rt::LONG sys = 0;
};

// Column numbers are positions in kHand's SELECT list. Each row overwrites last, which leaves the
// final row of the page there; a page without rows leaves it unchanged.
void read_by_hand(db::Statement& st, int key_column, Last* last) {
    while (st.step()) {
        RPT.Void_ = static_cast<rt::BYTE>(st.column_as(0, rt::Value::Kind::Int).as_int());
        RPT.Posted = static_cast<rt::SHORT>(st.column_as(1, rt::Value::Kind::Int).as_int());
        RPT.Printed = static_cast<rt::BYTE>(st.column_as(2, rt::Value::Kind::Int).as_int());
        RPT.Approved = static_cast<rt::SHORT>(st.column_as(3, rt::Value::Kind::Int).as_int());
        RPT.EntityID = st.column_as(4, rt::Value::Kind::Text).as_text();
        RPT.SiteID = st.column_as(5, rt::Value::Kind::Text).as_text();
        RPT.TrDate = st.column_as(6, rt::Value::Kind::Date).as_date();
        RPT.TrNo = st.column_as(7, rt::Value::Kind::Text).as_text();
        RPT.TrManualRef = st.column_as(8, rt::Value::Kind::Text).as_text();
        RPT.TrManualRef2 = st.column_as(9, rt::Value::Kind::Text).as_text();
        ARC7.CustName = st.column_as(10, rt::Value::Kind::Text).as_text();
        RPT.CurrencyID = st.column_as(11, rt::Value::Kind::Text).as_text();
        RPT.NetAmt = st.column_as(12, rt::Value::Kind::Decimal, 4).as_decimal();
        RPT.TransCode = static_cast<rt::SHORT>(st.column_as(13, rt::Value::Kind::Int).as_int());
        RPT1.System_ = static_cast<rt::SHORT>(st.column_as(14, rt::Value::Kind::Int).as_int());
        RPT.Sys = static_cast<rt::LONG>(st.column_as(15, rt::Value::Kind::Int).as_int());
        RPT.CustID = st.column_as(16, rt::Value::Kind::Text).as_text();
        RPT.TrType = st.column_as(17, rt::Value::Kind::Text).as_text();
        last->key = st.column_as(key_column, rt::Value::Kind::Text).as_text();
        last->site = RPT.SiteID.str();
        last->sys = RPT.Sys;
    }
    // hand_pages runs the same cached statement again with new values, so it has to be reset after
    // its last row.
    st.reset();
    benchmark::DoNotOptimize(RPT);
}

// The same pages by hand: the order's column, then the key.
void hand_pages(const std::string& column, int key_column) {
    auto& conn = af::connection();
    std::string order = " ORDER BY " + column + ", H.SiteID, H.Sys LIMIT 20";
    auto& first = conn.cached(std::string(kHand) + order);
    // The outer parentheses keep the OR branches under the AND; without them a row could get in on
    // the paging test alone, past kHand's condition.
    auto& next = conn.cached(std::string(kHand) + " AND (" + column + " > ? OR (" + column +
                             " = ? AND (H.SiteID > ? OR (H.SiteID = ? AND H.Sys > ?))))" + order);
    Last last;
    first.bind(1, rt::Value("BENCH"));
    read_by_hand(first, key_column, &last);
    // By entity, page one holds E1, S1 and Sys 12, 24 up to 240, so page two binds E1, S1, 240 and
    // starts at 252. By name, all three pages lie within Customer 1: page one ends at Sys 197678
    // and page two starts at 207678. Both orders thus page on through the innermost branch, Sys >
    // ?.
    for (int p = 0; p < 2; ++p) {
        next.bind(1, rt::Value("BENCH"));
        next.bind(2, rt::Value(last.key));
        next.bind(3, rt::Value(last.key));
        next.bind(4, rt::Value(last.site));
        next.bind(5, rt::Value(last.site));
        next.bind(6, rt::Value::from_int(last.sys));
        read_by_hand(next, key_column, &last);
    }
}

// Needs a parameter called state and a function returning void, and stands before the loop so that
// filling the database is not timed.
#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

void BM_PaymentListOpenPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) pages("RPT:EntityID");
}

void BM_PaymentListOpenPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) hand_pages("H.EntityID", 4);
}

void BM_PaymentListByCustomerName_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) pages("ARC7:CustName");
}

void BM_PaymentListByCustomerName_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    // The number must be the position of the named column in kHand, here 10 for CustName; another
    // one would feed the next page a key from the wrong column.
    for (auto _ : state) hand_pages("C.CustName", 10);
}

}  // namespace

// All runs of one engine stand together because prepare remembers a single engine; alternating
// them would reopen and recount at every change.
BENCHMARK_CAPTURE(BM_PaymentListOpenPage_List, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_PaymentListOpenPage_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_PaymentListByCustomerName_List, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_PaymentListByCustomerName_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_PaymentListOpenPage_List, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_PaymentListOpenPage_Hand, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_PaymentListByCustomerName_List, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_PaymentListByCustomerName_Hand, postgresql, std::string("postgresql"));

BENCHMARK_MAIN();
