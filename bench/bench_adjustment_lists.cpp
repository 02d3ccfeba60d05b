// bench_adjustment_lists.cpp: the debit- and credit-adjustment lists, each
// over 1,000,000 headers of its kind in the current period, against the same reads written by hand on the
// same connection: opening and paging (the first page and the two after it, in the list's first order, the
// date). The list side reads through the list's view with its three joins, the fields the kind carries and
// the fixed condition of its first tab, and puts each row into the record buffers. SQLite; PostgreSQL too
// when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "appframe/schema.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/adjustments/document_list.h"
#include "debko/dict/tables.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace {

// What differs between the lists.
struct Kind {
    // Becomes the TransCode of the loaded headers and the value both sides filter on; 13 and 34
    // keep the two kinds apart.
    int code;
    const char* type;
    const char* dc;
    // Fields the list reads beyond the common ones. The hand side looks just at whether this is
    // empty and then reads PriceID and CustSellTo by fixed position, so a new entry here also
    // needs a column in hand() and a line in read_by_hand().
    std::vector<const char*> carried;
};
const Kind kDebit{13, "DN", "D", {}};
const Kind kCredit{34, "CN", "C", {"RPT:PriceID", "RPT:CustSellTo"}};

constexpr int kHeaders = 1'000'000;
// The hand-written queries spell their LIMIT 20 as text, so a new page size has to be changed
// there too.
constexpr int kPage = 20;

// Adjustments DN1.. (CN1..) of site HQ, entity E1, period 1, over 28 days, on
// 10,000 customers and 50 contra accounts; type DN (CN) of the login BENCH.
bool prepare(const std::string& engine, const Kind& k) {
    // Engine and type prepared last, such as "sqliteDN". The benchmark library calls a benchmark
    // function several times while it settles the iteration count, and this spares the reopening
    // and the count on those calls. One pair is remembered, so going back to an earlier one opens
    // its database again.
    static std::string ready;
    if (ready == engine + k.type) return true;
    std::string setting = bench::kept_database(engine, std::string(k.type) + "_list.db");
    if (setting.empty()) return false;
    auto& conn = bench::open_database(setting);
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TransCode = ?",
                              {rt::Value::from_int(k.code)});
    // A kept database is judged by its number of headers of this kind alone. A changed layout with
    // the same count is therefore not loaded until the kept database is removed.
    if (!n || n->as_int() != kHeaders) {
        db::Transaction tx(conn);
        bench::clear(conn, {"RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS", "ARCustomer", "GLCOA"});
        bench::add_type(conn, k.type, "Adjustment", k.code, k.dc, 5, "2", "BENCH");
        bench::add_customers(conn, 10000);
        // COAID runs from 1 to 50, the range of the headers' 1 + i % 50: header 49 gets account 50
        // and header 50 gets account 1.
        conn.execute("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, Blocked, SystemAcc_) " +
                     bench::series(50) + "SELECT i, 'ACC-' || i, 'E1', 'Contra account ' || i, 0, 0 FROM n");
        // i % 28 runs from 0 to 27, so the dates go from 1 to 28 February and about 35,700 headers
        // share each one. The three pages measured hold 60 rows and stay within the first date,
        // which leaves site and Sys to decide their order.
        std::string day = bench::days_after(conn, "2025-02-01", "i % 28");
        conn.execute(
            "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrDate, TrType, TransCode, CustID, CurrencyID, "
            "EntityID, PeriodID, COAID, Taxable, Tax, NetAmt, Approved, Posted, Void_, Printed, PriceID, "
            "CustSellTo) " +
            bench::series(kHeaders) + "SELECT 'HQ', i, '" + std::string(k.type) + "' || i, " + day + ", '" +
            k.type + "', " + std::to_string(k.code) +
            ", 'C' || (1 + i % 10000), 'USD', "
            "'E1', 1, 1 + i % 50, 100, 0, 100, i % 2, 0, 0, 0, '', '' FROM n");
        tx.commit();
        bench::analyze(conn, {"RPTRANSHDR", "RPTRTYPE", "RPTRTYPEUSERS", "ARCustomer", "GLCOA"});
    }
    // Stands outside the load block, so the login also happens when the rows were kept from an
    // earlier run.
    bench::log_in_everywhere("BENCH", 1);
    // Set last: if a step above throws, the next call prepares again instead of taking a
    // half-prepared database for ready.
    ready = engine + k.type;
    return true;
}

// The list's view: its joins, the fields it reads and the condition of the first tab.
af::ListView list_view(const Kind& k) {
    af::ListView v(RPTRANSHDR);
    v.join(GLCOA, {{"GLC7:COAID", "RPT:COAID"}});
    v.join(ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}});
    v.join(RPTRTYPE, {{"RPT1:TrType", "RPT:TrType"}});
    // These are 23 fields against the 20 common columns of hand(); the three more are the joined
    // tables' own keys, GLC7:COAID, ARC7:CustID and RPT1:TrType.
    for (auto f : {"RPT:Void_",     "RPT:Posted",     "RPT:Printed",   "RPT:Approved",    "RPT:EntityID",
                   "RPT:SiteID",    "RPT:TrDate",     "RPT:TrNo",      "RPT:TrManualRef", "RPT:TrManualRef2",
                   "ARC7:CustName", "RPT:CurrencyID", "RPT:NetAmt",    "GLC7:Code",       "GLC7:LongDesc",
                   "RPT:Sys",       "RPT:TrType",     "RPT:TransCode", "RPT:CustID",      "GLC7:COAID",
                   "ARC7:CustID",   "RPT1:TrType",    "RPT1:System_"})
        v.add_field(f);
    for (auto f : k.carried) v.add_field(f);
    v.set_filter(debko::adjustments::document_filter(static_cast<rt::SHORT>(k.code), 0));
    // find_field looks the date up among the fields added above, so the sort has to be set after
    // them.
    v.set_sort({{v.find_field("RPT:TrDate"), false}});
    return v;
}

// Builds the query up to the end of its WHERE clause, so that a caller can append a paging
// condition before the ORDER BY. read_by_hand() takes the columns by position: a column added in
// the middle shifts the numbers there. The type is left-joined, yet t.System_ = 0 drops a header
// without a type row, since NULL = 0 is not true.
std::string hand(const Kind& k) {
    return std::string(
               "SELECT h.Void_, h.Posted, h.Printed, h.Approved, h.EntityID, h.SiteID, h.TrDate, h.TrNo, "
               "h.TrManualRef, "
               "h.TrManualRef2, c.CustName, h.CurrencyID, h.NetAmt, a.Code, a.LongDesc, h.Sys, h.TrType, "
               "h.TransCode, "
               "h.CustID, t.System_") +
           (k.carried.empty() ? "" : ", h.PriceID, h.CustSellTo") +
           " FROM DBA.RPTRANSHDR h LEFT JOIN DBA.GLCOA a ON a.COAID = h.COAID LEFT JOIN "
           "DBA.ARCustomer c ON c.CustID = h.CustID LEFT JOIN DBA.RPTRTYPE t ON t.TrType = h.TrType "
           "WHERE h.TransCode = " +
           std::to_string(k.code) +
           " AND h.SiteID >= 'A' AND h.SiteID <= 'Z' AND h.EntityID >= 'A' AND h.EntityID <= "
           "'Z' "
           "AND h.PeriodID = 1 AND EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u WHERE u.TrType = h.TrType AND "
           "u.LoginID = "
           "'BENCH') AND t.System_ = 0";
}

// The sort key of the last row read, in the order of the ORDER BY: the point from which the next
// page starts.
struct Last {
    rt::Value date, site, sys;
};

// Steps through one page and writes each row over the one before in the global record buffers, so
// the last row stays there. An empty page leaves *last as it was. The flag carried must agree with
// the kind given to hand(), because columns 20 and 21 exist just for a kind with carried fields.
void read_by_hand(db::Statement& st, Last* last, bool carried) {
    while (st.step()) {
        RPT.Void_ = static_cast<rt::BYTE>(st.column_as(0, rt::Value::Kind::Int).as_int());
        RPT.Posted = static_cast<rt::SHORT>(st.column_as(1, rt::Value::Kind::Int).as_int());
        RPT.Printed = static_cast<rt::BYTE>(st.column_as(2, rt::Value::Kind::Int).as_int());
        RPT.Approved = static_cast<rt::SHORT>(st.column_as(3, rt::Value::Kind::Int).as_int());
        RPT.EntityID = st.column_as(4, rt::Value::Kind::Text).as_text();
        RPT.SiteID = st.column_as(5, rt::Value::Kind::Text).as_text();
        // Kept as a date value so it can be bound again unchanged; the buffer gets the same date
        // as a LONG.
        last->date = st.column_as(6, rt::Value::Kind::Date);
        RPT.TrDate = static_cast<rt::LONG>(last->date.as_date());
        RPT.TrNo = st.column_as(7, rt::Value::Kind::Text).as_text();
        RPT.TrManualRef = st.column_as(8, rt::Value::Kind::Text).as_text();
        RPT.TrManualRef2 = st.column_as(9, rt::Value::Kind::Text).as_text();
        ARC7.CustName = st.column_as(10, rt::Value::Kind::Text).as_text();
        RPT.CurrencyID = st.column_as(11, rt::Value::Kind::Text).as_text();
        RPT.NetAmt = st.column_as(12, rt::Value::Kind::Decimal, 4).as_decimal();
        GLC7.Code = st.column_as(13, rt::Value::Kind::Text).as_text();
        GLC7.LongDesc = st.column_as(14, rt::Value::Kind::Text).as_text();
        RPT.Sys = static_cast<rt::LONG>(st.column_as(15, rt::Value::Kind::Int).as_int());
        RPT.TrType = st.column_as(16, rt::Value::Kind::Text).as_text();
        RPT.TransCode = static_cast<rt::SHORT>(st.column_as(17, rt::Value::Kind::Int).as_int());
        RPT.CustID = st.column_as(18, rt::Value::Kind::Text).as_text();
        RPT1.System_ = static_cast<rt::SHORT>(st.column_as(19, rt::Value::Kind::Int).as_int());
        if (carried) {
            RPT.PriceID = st.column_as(20, rt::Value::Kind::Text).as_text();
            RPT.CustSellTo = st.column_as(21, rt::Value::Kind::Text).as_text();
        }
        last->site = rt::Value(RPT.SiteID.str());
        last->sys = rt::Value::from_int(RPT.Sys);
    }
    // The statement is cached and used again, so it has to be reset before the next bind and step.
    st.reset();
    // Keeps the compiler from dropping the buffer writes, which nothing reads afterwards.
    benchmark::DoNotOptimize(RPT);
}

// Expands to a return from the benchmark itself, so it fits only a void function with a variable
// named state. It stands before the timing loop, which keeps the load out of the figures.
#define NEED(engine, kind) \
    if (!prepare(engine, kind)) return state.SkipWithError("no PostgreSQL server")

void BM_ListOpenPage_List(benchmark::State& state, const std::string& engine, const Kind& k) {
    NEED(engine, k);
    for (auto _ : state) {
        // The view is built within the timed loop, so its joins, fields and filter count as part
        // of opening the list.
        bench::open_three_pages(list_view(k), kPage);
    }
}

void BM_ListOpenPage_Hand(benchmark::State& state, const std::string& engine, const Kind& k) {
    NEED(engine, k);
    auto& conn = af::connection();
    bool carried = !k.carried.empty();
    // NULLS FIRST is spelled out because the engines differ: in ascending order SQLite puts nulls
    // first by default and PostgreSQL puts them last.
    auto& first = conn.cached(
        hand(k) + " ORDER BY h.TrDate NULLS FIRST, h.SiteID NULLS FIRST, h.Sys NULLS FIRST LIMIT 20");
    // Continues strictly after the last row's date, site and Sys instead of counting an offset. On
    // the first date the Sys values are 28, 56, 84 and so on, so page one ends at 560 and page two
    // starts at 588.
    auto& next =
        conn.cached(hand(k) +
                    " AND (h.TrDate > ? OR (h.TrDate = ? AND (h.SiteID > ? OR (h.SiteID = ? AND h.Sys > "
                    "?)))) ORDER BY h.TrDate NULLS FIRST, h.SiteID NULLS FIRST, h.Sys NULLS FIRST LIMIT 20");
    for (auto _ : state) {
        Last last;
        read_by_hand(first, &last, carried);
        for (int p = 0; p < 2; ++p) {
            // Date and site are bound twice because each question mark is a parameter of its own.
            // read_by_hand() then moves last on for the following round.
            next.bind(1, last.date);
            next.bind(2, last.date);
            next.bind(3, last.site);
            next.bind(4, last.site);
            next.bind(5, last.sys);
            read_by_hand(next, &last, carried);
        }
    }
}

}  // namespace

// Grouped by engine and then by kind, so each pair of list and hand shares one prepared database.
BENCHMARK_CAPTURE(BM_ListOpenPage_List, debit_sqlite, std::string("sqlite"), kDebit);
BENCHMARK_CAPTURE(BM_ListOpenPage_Hand, debit_sqlite, std::string("sqlite"), kDebit);
BENCHMARK_CAPTURE(BM_ListOpenPage_List, credit_sqlite, std::string("sqlite"), kCredit);
BENCHMARK_CAPTURE(BM_ListOpenPage_Hand, credit_sqlite, std::string("sqlite"), kCredit);
// Registered whether or not a server is named; without one, NEED reports them as skipped with an
// error.
BENCHMARK_CAPTURE(BM_ListOpenPage_List, debit_postgresql, std::string("postgresql"), kDebit);
BENCHMARK_CAPTURE(BM_ListOpenPage_Hand, debit_postgresql, std::string("postgresql"), kDebit);
BENCHMARK_CAPTURE(BM_ListOpenPage_List, credit_postgresql, std::string("postgresql"), kCredit);
BENCHMARK_CAPTURE(BM_ListOpenPage_Hand, credit_postgresql, std::string("postgresql"), kCredit);

BENCHMARK_MAIN();
