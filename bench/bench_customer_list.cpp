// bench_customer_list.cpp: the customer list over 1,000,000 customers under
// the customer user limit, against the same reads written by hand on the
// same connection: opening and paging (the first page and the two pages
// after it, in code order), and what a newly highlighted customer costs: its
// open-invoice total and its uncleared-cheque total, two sums over the two
// views read through the customer indexes of the documents and the cheques. The list side reads through the
// list's view with the joins and the condition the list builds and puts each row into the record buffers.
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
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace {

constexpr int kCustomers = 1'000'000;
constexpr int kInvoices = 200'000;  // on one customer in five
constexpr int kGlGroups = 30;
constexpr int kPage = 20;

// Customers K1000001.. in 30 GL groups and 10 groups A; GL groups serve
// E0..E2, the login holds E1 and E2; its range is groups A 1..8. Every fifth
// customer has an approved invoice with one open schedule row.
bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "customer_list.db");
    if (setting.empty()) return false;
    (void)suite::LOGINENTITIES_def();
    auto& conn = bench::open_database(setting);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.ARCustomer");
    if (!n || n->as_int() != kCustomers) {
        db::Transaction tx(conn);
        for (auto t : {"ARCustomer", "ARGLGROUP", "ARGLGROUPDTL", "ARCUSTOMERGROUPA", "LOGINENTITIES",
                       "QZCONFIG", "RPTRANSHDR", "RPPMTSCH", "QZENTITY", "CACheckDtl"})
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
            "INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) VALUES "
            "('E1', 'Bench', 0, 'USD', 'EUR')");
        conn.execute(
            "INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES ('BENCH', 'E1'), ('BENCH', 'E2')");
        conn.execute(
            "INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES "
            "('RVQ_Customer_UserLimited', 'G', 'G', '1')");
        conn.execute(
            "INSERT INTO DBA.ARCustomer (CustID, CustName, Address, City, Our_ID, GL_GroupID, GroupA_ID, "
            "BlockAR_, CreditStatus) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
            "SELECT 'K' || (1000000 + i), 'Customer ' || i, 'Street ' || (i % 997), 'City ' || (i % 101), "
            "'V' || i, 'G' || (i % 30), 1 + i % 10, 0, 1 FROM n");
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TransCode, CustID, Approved, Void_, "
            "CurrencyID, EntityID) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
            "SELECT 'HQ', i, 'INV' || i, '2025-01-02', 3, 'K' || (1000000 + 5 * i), 1, 0, 'USD', 'E1' FROM "
            "n");
        conn.execute(
            "INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
            "SELECT 'HQ', i, 1, 100 + i % 50 FROM n");
        conn.execute(
            "INSERT INTO DBA.CACheckDtl (BankID, AccountNo, ChkNo, CustomerID, Effective, Amount1, Cleared) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "SELECT 'NCB', 'A' || i, 'CHQ' || i, 'K' || (1000000 + 10 * i), '2025-02-01', 50 + i % 20, "
            "i % 2 FROM n");
        tx.commit();
        if (conn.engine() == db::Engine::PostgreSQL)
            for (auto t : {"ARCustomer", "ARGLGROUP", "ARGLGROUPDTL", "ARCUSTOMERGROUPA", "LOGINENTITIES",
                           "RPTRANSHDR", "RPPMTSCH", "CACheckDtl"})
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

// The list's view: its joins, the fields it reads and the condition it builds.
af::ListView list_view() {
    af::ListView v(ARCUSTOMER);
    v.join(QZCOUNTRY, {{"QZC2:CountryID", "ARC7:CountryID"}});
    v.join(ARAREAE, {{"ARA5:AreaID", "ARC7:AreaID"}});
    v.join(ARSALESREP, {{"ARS5:SalesRepID", "ARC7:SalesRepID"}});
    v.join(ARGLGROUP, {{"ARG:ID", "ARC7:GL_GroupID"}});
    v.join(ARCUSTOMERGROUPD, {{"ARC10:GroupD_ID", "ARC7:GroupD_ID"}});
    v.join(ARCUSTOMERGROUPC, {{"ARC9:GroupC_ID", "ARC7:GroupC_ID"}});
    v.join(ARCUSTOMERGROUPB, {{"ARC8:GroupB_ID", "ARC7:GroupB_ID"}});
    v.join(ARCUSTOMERGROUPA, {{"ARC11:GroupA_ID", "ARC7:GroupA_ID"}});
    for (auto f : {"ARC7:CustStatus", "ARC7:CustID", "ARC7:CustName", "ARC7:Address", "ARC7:Our_ID",
                   "ARC7:City", "ARC11:Description", "ARG:Description", "ARC7:CreditStatus"})
        v.add_field(f);
    v.set_filter(debko::customer_visibility_condition());
    v.set_sort({{v.find_field("ARC7:CustID"), false}});
    return v;
}

constexpr const char* kHand =
    "SELECT C.CustStatus, C.CustID, C.CustName, C.Address, C.Our_ID, C.City, A.Description, G.Description, "
    "C.CreditStatus FROM DBA.ARCustomer C LEFT JOIN DBA.ARGLGROUP G ON G.ID = C.GL_GroupID "
    "LEFT JOIN DBA.ARCUSTOMERGROUPA A ON A.GroupA_ID = C.GroupA_ID "
    "WHERE A.GroupA_ID >= 1 AND A.GroupA_ID <= 8 AND EXISTS (SELECT 1 FROM "
    "DBA.ARGLGROUPDTL D JOIN DBA.LOGINENTITIES E ON E.EntityID = D.EntityID WHERE D.ID = G.ID AND E.LoginID "
    "= ?)";

void read_by_hand(db::Statement& st, std::string* last) {
    while (st.step()) {
        ARC7.CustStatus = static_cast<rt::SHORT>(st.column_as(0, rt::Value::Kind::Int).as_int());
        ARC7.CustID = st.column_as(1, rt::Value::Kind::Text).as_text();
        ARC7.CustName = st.column_as(2, rt::Value::Kind::Text).as_text();
        ARC7.Address = st.column_as(3, rt::Value::Kind::Text).as_text();
        ARC7.Our_ID = st.column_as(4, rt::Value::Kind::Text).as_text();
        ARC7.City = st.column_as(5, rt::Value::Kind::Text).as_text();
        ARC11.Description = st.column_as(6, rt::Value::Kind::Text).as_text();
        ARG.Description = st.column_as(7, rt::Value::Kind::Text).as_text();
        ARC7.CreditStatus = static_cast<rt::SHORT>(st.column_as(8, rt::Value::Kind::Int).as_int());
        *last = ARC7.CustID.str();
    }
    st.reset();
    benchmark::DoNotOptimize(ARC7);
}

#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

// Opening and paging: the first page and the two after it.
void BM_CustomerListOpenPage_List(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        bench::open_three_pages(list_view(), kPage);
    }
}

void BM_CustomerListOpenPage_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    auto& first = conn.cached(std::string(kHand) + " ORDER BY C.CustID LIMIT 20");
    auto& next = conn.cached(std::string(kHand) + " AND C.CustID > ? ORDER BY C.CustID LIMIT 20");
    for (auto _ : state) {
        std::string last;
        first.bind(1, rt::Value("BENCH"));
        read_by_hand(first, &last);
        for (int p = 0; p < 2; ++p) {
            next.bind(1, rt::Value("BENCH"));
            next.bind(2, rt::Value(last));
            read_by_hand(next, &last);
        }
    }
}

// A newly highlighted customer: its totals of open invoices and of uncleared
// cheques, as the list asks them.
void BM_CustomerListRowTotal(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    std::mt19937 rng(9);
    for (auto _ : state) {
        rt::Value customer(code_of(10 * (1 + static_cast<int>(rng() % (kInvoices / 2 - 1)))));
        suite::SqlReply q({"DecimalResult"});
        q.send("SELECT SUM(Discrepancy1) FROM DBA.vInvoiceToPay_Ccy1 WHERE CustID = ?", {customer});
        q.next();
        benchmark::DoNotOptimize(DUM.DecimalResult);
        q.send("SELECT SUM(Amount1) FROM DBA.vCACheckHistoryAROtd WHERE CustomerID = ?", {customer});
        q.next();
        benchmark::DoNotOptimize(DUM.DecimalResult);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_CustomerListOpenPage_List, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_CustomerListOpenPage_Hand, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_CustomerListRowTotal, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(BM_CustomerListOpenPage_List, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_CustomerListOpenPage_Hand, postgresql, std::string("postgresql"));
BENCHMARK_CAPTURE(BM_CustomerListRowTotal, postgresql, std::string("postgresql"));

BENCHMARK_MAIN();
