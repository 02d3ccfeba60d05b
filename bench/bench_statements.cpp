// bench_statements.cpp: the customer statement and the outstanding inquiry
// of a customer with 100,000 documents among 1,000,000, against the same
// figures and first page written by hand over the base tables on the same
// connection. The statement (TCustStatement, tab 1, the last of twelve
// periods) reads its opening balance and unrealised difference from the
// database functions and its sums from vARMov, then the list's first page in
// date order; the outstanding inquiry (TAR_OutStanding, tab 1) reads its
// three totals and the first page of vAR_OutstandingBySchedule in due-date
// order. Both must stay within 1.5 times the hand-written queries; before
// the runs the figures of both sides are compared and must agree.
//
// The data: 1,000,000 documents of site B, entity E1 (homes USD, EUR), over
// twelve periods with closing rates; every tenth document is the benchmark
// customer's (USD), one in two of those a payment of 80 paying 60 of the
// customer's invoice ten numbers before; one document in a thousand is in
// euro. Invoices of 100 have one schedule row each. The database is kept for
// the next run in the system's temporary folder (SQLite) or as database
// debko_bench_statements (PostgreSQL, DEBKO_TEST_PG).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "debko/module.h"
#include "runtime/date.h"
#include "suite/dbproc/registry.h"

namespace {

// Also the row count prepare expects in RPTRANSHDR before it reuses a kept database. The literal
// 1000000 in kNumbers has to change together with it, otherwise the counts never match and the
// data is loaded again at each switch of engine.
constexpr int kDocuments = 1'000'000;
// Both the number of periods load creates and the period the benchmarks look at. The 336 in load
// is 12 * 28 and has to follow any change here.
constexpr int kPeriod = 12;
// Used for the window's first page and for the LIMIT of the hand-written page alike, so both sides
// fetch the same number of rows.
constexpr int kStatementPage = 12;
constexpr int kOutstandingPage = 20;
constexpr const char* kCustomer = "CBENCH";
constexpr const char* kEntity = "E1";

// Runs one statement on a connection of its own, because the target database may not exist yet and
// PostgreSQL refuses CREATE DATABASE inside a transaction block. The result is cleared unread and
// notices are swallowed, so the caller learns nothing of success or failure. DEBKO_TEST_PG must be
// set, which setting_for checks first.
void admin(const std::string& sql) {
    PGconn* pg = PQconnectdb(std::getenv("DEBKO_TEST_PG"));
    PQsetNoticeProcessor(
        pg, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(pg, sql.c_str()));
    PQfinish(pg);
}

// Builds the connection setting that prepare hands to start_module. An empty result means the
// engine cannot be used here; that happens for PostgreSQL when DEBKO_TEST_PG is unset or blank.
// Any engine name other than "postgresql" gets the SQLite file.
std::string setting_for(const std::string& engine) {
    if (engine == "postgresql") {
        const char* pg = std::getenv("DEBKO_TEST_PG");
        if (!pg || !*pg) return "";
        admin("CREATE DATABASE debko_bench_statements");  // fails harmlessly when it exists
        // The database name is appended as a further keyword, so DEBKO_TEST_PG has to be in
        // libpq's "key=value" form rather than a URI. In that form a later dbname overrides an
        // earlier one.
        return std::string("postgresql:") + pg + " dbname=debko_bench_statements";
    }
    auto dir = std::filesystem::temp_directory_path() / "debko-bench-statements";
    std::filesystem::create_directories(dir);
    return "sqlite:" + (dir / "statements.db").string();
}

const char* const kNumbers =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) ";

// All dates lie in 2024. Callers stay within days 1 to 28, which exist in each month, so no
// month-length handling is needed.
rt::Value day(int month, int d) { return rt::Value::from_date(rt::make_date(2024, month, d)); }

// Empties and refills the tables the benchmarks read. The documents come from a recursive number
// series inside the database instead of a million single inserts, and every value is computed from
// the number i, so each load gives the same data on both engines.
void load(db::Connection& conn) {
    // Deleting and refilling share one transaction, so the row count prepare relies on becomes
    // visible only with the complete data, and the inserts are not committed one by one.
    db::Transaction tx(conn);
    // RPTRANSDTL is emptied too although nothing below fills it; the documents here have no detail
    // rows.
    for (auto t : {"RPTRANSHDR", "RPPMTSCH", "RPPMTALLOCATION", "RPTRANSDTL", "QZPERIOD", "QZXRATE", "QZENTITY",
                   "ARCUSTOMER"})
        conn.execute(std::string("DELETE FROM DBA.") + t);
    conn.execute("INSERT INTO DBA.QZENTITY (EntityID, Description, Ccy1, Ccy2) VALUES ('E1', 'Bench', 'USD', 'EUR')");
    conn.execute("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID) VALUES ('CBENCH', 'Bench', 'USD')");
    // A helper table of the benchmark itself that maps a day number to its period and date. It
    // stays in the kept database, hence IF NOT EXISTS followed by a DELETE.
    conn.execute_script("CREATE TABLE IF NOT EXISTS DBA.BENCH_DAYS (k INTEGER PRIMARY KEY, p INTEGER, d DATE)");
    conn.execute("DELETE FROM DBA.BENCH_DAYS");
    for (int p = 1; p <= kPeriod; ++p) {
        // Period p uses rate set p for its documents and rate set 100 + p as its closing rate.
        // Period 12 therefore closes with set 112, where USD/EUR is 1.1 + 12 / 100 = 1.22, against
        // 1.1 for the documents.
        conn.execute(
            "INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth, StartDate, EndDate, "
            "ClosingRateID) VALUES (?, ?, 2024, ?, ?, ?, ?)",
            {rt::Value::from_int(p), rt::Value::from_text("2024-" + std::to_string(p)), rt::Value::from_int(p),
             day(p, 1), day(p, 28), rt::Value::from_int(100 + p)});
        // Document rates of the period, and its closing rate (euro a little dearer each month).
        for (auto [xr, ccy1, ccy2, rate] : {std::tuple{p, "USD", "EUR", 1.1}, std::tuple{p, "EUR", "USD", 0.9},
                                            std::tuple{100 + p, "USD", "EUR", 1.1 + p / 100.0},
                                            std::tuple{100 + p, "EUR", "USD", 0.9 - p / 200.0}})
            conn.execute("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (?, ?, ?, ?)",
                         {rt::Value::from_int(xr), rt::Value::from_text(ccy1), rt::Value::from_text(ccy2),
                          rt::Value::from_real(rate)});
        // The keys run without a gap from 0 (p = 1, d = 0) to 335 (p = 12, d = 27). A gap would
        // silently drop documents, since the inserts join on this key.
        for (int d = 0; d < 28; ++d)
            conn.execute("INSERT INTO DBA.BENCH_DAYS (k, p, d) VALUES (?, ?, ?)",
                         {rt::Value::from_int((p - 1) * 28 + d), rt::Value::from_int(p), day(p, d + 1)});
    }
    // Document i falls on day k = i mod 336 (period 1 + k / 28).
    const std::string from = std::string(" FROM n JOIN DBA.BENCH_DAYS b ON b.k = i % 336");
    // Example: document 1000 has k = 1000 mod 336 = 328, which is period 12, 21 December. It is
    // divisible by 20, 10 and 1000, so it is a payment (code 14) of 80 by CBENCH in EUR. Since
    // every multiple of 1000 is also one of 20, all euro documents are payments of this customer,
    // and since every multiple of 20 is one of 10, no other customer has payments.
    conn.execute(std::string("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, "
                             "EntityID, PeriodID, XRPeriod, TrDate, DueDate, Taxable, Tax, NetAmt, Approved, "
                             "Void_, TrManualRef) ") +
                 kNumbers +
                 "SELECT 'B', i, 'D' || i, CASE WHEN i % 20 = 0 THEN 14 ELSE 3 END, CASE WHEN i % 10 = 0 THEN "
                 "'CBENCH' ELSE 'C' || (i % 9000) END, CASE WHEN i % 1000 = 0 THEN 'EUR' ELSE 'USD' END, 'E1', "
                 "b.p, b.p, b.d, b.d, CASE WHEN i % 20 = 0 THEN 80 ELSE 100 END, 0, CASE WHEN i % 20 = 0 THEN 80 "
                 "ELSE 100 END, 1, 0, 'R' || i" +
                 from);
    // Documents divisible by 20 are payments and get no schedule row. The due date is the same day
    // as in the header because both use the same day join.
    conn.execute(std::string("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount, PrincipalAmt, "
                             "InterestAmt, Remarks) ") +
                 kNumbers + "SELECT 'B', i, 1, b.d, 100, 0, 0, ''" + from + " WHERE i % 20 <> 0");
    // Payment i settles 60 of invoice i - 10, so payment 20 pays on invoice 10. The paying side is
    // linked by TrNo, the paid side by SchSiteID, SchSys and SchNo_. Each invoice of CBENCH is hit
    // exactly once and keeps 40 open, while each payment keeps 20 unallocated.
    conn.execute(std::string("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, "
                             "SchSys, SchNo_, Amount, FromMovt, PrincipalAmt, InterestAmt, FormEntry) ") +
                 kNumbers + "SELECT '', 0, 0, i, 'D' || i, 'B', i - 10, 1, 60, 1, 0, 0, 1 FROM n WHERE i % 20 = 0");
    tx.commit();
    db::keep_statistics(conn, true);
    // Right after a bulk load PostgreSQL's planner would work from outdated row counts until an
    // automatic analyze came by, and the timings would depend on when that happened.
    if (conn.engine() == db::Engine::PostgreSQL)
        for (auto t : {"RPTRANSHDR", "RPPMTSCH", "RPPMTALLOCATION", "QZXRATE", "QZPERIOD"})
            conn.execute(std::string("ANALYZE DBA.") + t);
}

// Makes the engine the current connection and loads the data if needed. Returns false only when
// setting_for gives no setting. Benchmark functions are entered several times by the library, so
// repeated calls for the same engine must be cheap.
bool prepare(const std::string& engine) {
    // The engine the current connection belongs to. It is set only at the end, after connecting
    // and loading have gone through.
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = setting_for(engine);
    // Checked before the connection is closed, so asking for an unavailable engine leaves the
    // current connection and its cached statements usable.
    if (setting.empty()) return false;
    af::close_connection();
    debko::start_module(setting);
    auto& conn = af::connection();
    // A negative cache_size counts KiB in SQLite, so this allows 256 MiB of page cache for the
    // connection.
    if (conn.engine() == db::Engine::SQLite) conn.execute_script("PRAGMA cache_size = -262144");
    auto n = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR");
    // Only the number of documents is compared. A change to load that keeps the count, such as
    // other amounts or dates, takes effect only after the kept database has been removed.
    if (!n || n->as_int() != kDocuments) load(conn);
    ready = engine;
    return true;
}

// Turns a missing row and a NULL alike into zero, which is what a SUM over no rows should count
// as.
rt::Decimal amount(const std::optional<rt::Value>& v) {
    return v && !v->is_null() ? db::convert_for_field(*v, rt::Value::Kind::Decimal).as_decimal() : rt::Decimal();
}

// The query callback given to outstanding_totals: one statement, one value, run on whatever
// connection prepare has made current.
rt::Decimal ask(const std::string& sql, const std::vector<rt::Value>& params) {
    return amount(af::connection().query_value(sql, params));
}

// The callback through which read_inputs reaches the database functions. It looks the function up
// by name in the registry and takes the first column of the first row, with an empty reply
// counting as zero. The lookup result is dereferenced at once, so the name must be registered.
rt::Decimal call(const std::string& name, const std::vector<rt::Value>& args) {
    suite::dbproc::Reply r = (*suite::dbproc::find(name))(af::connection(), args);
    return r.empty() || r.front().empty() ? rt::Decimal() : amount(r.front().front());
}

// The second callback of read_inputs: the first column of every row, with NULL as zero so that the
// positions in the result still match the rows.
std::vector<rt::Decimal> ask_rows(const std::string& sql, const std::vector<rt::Value>& params) {
    std::vector<rt::Decimal> out;
    auto st = af::connection().prepare(sql);
    // Parameter numbers start at 1 while the vector starts at 0.
    for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i) + 1, params[i]);
    while (st->step())
        out.push_back(st->column(0).is_null() ? rt::Decimal() : st->column_as(0, rt::Value::Kind::Decimal, 4).as_decimal());
    return out;
}

// Flattens all columns of all rows into text for the printout in compare. Unlike amount, it shows
// NULL as an empty string, so a sum over nothing can be told from a real zero.
std::vector<std::string> amounts(const std::string& sql, const std::vector<rt::Value>& params) {
    std::vector<std::string> out;
    auto st = af::connection().prepare(sql);
    for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i) + 1, params[i]);
    while (st->step())
        for (int c = 0; c < st->column_count(); ++c)
            out.push_back(st->column(c).is_null() ? "" : st->column_as(c, rt::Value::Kind::Decimal).as_decimal().to_string());
    return out;
}

// --- the windows' side ---

debko::statement::Scope statement_scope() {
    debko::statement::Scope s;
    s.customer = kCustomer;
    s.entity = kEntity;
    s.customer_currency = "USD";
    s.ccy1 = "USD";
    s.ccy2 = "EUR";
    s.tab_currency = "USD";
    s.period = kPeriod;
    // The closing rate set of the period before, numbered as load numbers them: 100 + 12 - 1 =
    // 111.
    s.rate_before = 100 + kPeriod - 1;
    s.end_date = rt::make_date(2024, kPeriod, 28);
    return s;
}

const char* const kStatementColumns[] = {
    "vAR5:trdate",   "vAR5:trno",         "vAR5:desc_eng",      "vAR5:TransCcy",     "vAR5:NetAmt",
    "vAR5:debet",    "vAR5:Credit",       "vAR5:amt_paid",      "vAR5:Debet_FXGL",   "vAR5:Credit_FXGL",
    "vAR5:Debit_UFXGL", "vAR5:Credit_UFXGL", "vAR5:Debet1",     "vAR5:Credit1",      "vAR5:Amt_paid1",
    "vAR5:Debet_FXGL1", "vAR5:Credit_FXGL1", "vAR5:Debit_UFXGL1", "vAR5:Credit_UFXGL1", "vAR5:Debet2",
    "vAR5:Credit2",  "vAR5:Amt_Paid2",    "vAR5:Debet_FXGL2",   "vAR5:Credit_FXGL2", "vAR5:Debit_UFXGL2",
    "vAR5:Credit_UFXGL2", "vAR5:trmanualref", "vAR5:Advance",   "vAR5:Advance1",     "vAR5:Advance2",
    "vAR5:allocated", "vAR5:CaTrno",      "vAR5:PmtType",       "vAR5:transcode",    "vAR5:custid",
    "vAR5:entityid", "vAR5:PeriodID",     "vAR5:siteid",        "vAR5:sys"};

// The list behind the statement, restricted by the same filter function the application uses. The
// fields are added before the sort is set, because the sort is given by a field looked up in the
// view.
af::ListView statement_view() {
    af::ListView v(VARMOV);
    for (auto f : kStatementColumns) v.add_field(f);
    v.set_filter(debko::statement::filter(kCustomer, kPeriod, kEntity, 0));
    v.set_sort({{v.find_field("vAR5:trdate"), false}});
    return v;
}

const char* const kOutstandingColumns[] = {
    "vAR8:TrDate",         "vAR8:TrNo",           "vAR8:TrManualRef",    "vAR8:No_",
    "vAR8:DueDate",        "vAR8:Discrepancy_",   "vAR8:Discrepancy1_",  "vAR8:Discrepancy2_",
    "vAR8:UnapprovedPymtAlc_", "vAR8:UnapprovedPymtAlc1_", "vAR8:UnapprovedPymtAlc2_", "vAR8:PaymentNo",
    "vAR8:SiteID",         "vAR8:Sys",            "vAR8:EntityID"};

// The list behind the outstanding inquiry, built in the same order: fields, filter, then the sort
// on the due date.
af::ListView outstanding_view() {
    af::ListView v(VAR_OUTSTANDINGBYSCHEDULE);
    for (auto f : kOutstandingColumns) v.add_field(f);
    v.set_filter(debko::outstanding_filter(kCustomer, kEntity, kPeriod, 2));
    v.set_sort({{v.find_field("vAR8:DueDate"), false}});
    return v;
}

// Hands each fetched row back to the view, so that this work is part of the measured time, much as
// read_all touches each column on the other side.
void put_all(const af::ListView& v, const std::vector<af::ViewRow>& rows) {
    for (auto& r : rows) v.put(r);
}

// The six figures both sides have to agree on. The comparison is member by member and exact,
// without a tolerance, so both sides must round at the same places.
struct StatementFigures {
    rt::Decimal begin, db, cr, fx_db, fx_cr, unrealised;
    bool operator==(const StatementFigures&) const = default;
};

StatementFigures window_statement() {
    debko::statement::Inputs in = debko::statement::read_inputs(call, ask_rows, statement_scope(), 1);
    // Filled by position, so the order must follow the member declaration in StatementFigures.
    return {in.begin, in.total_db, in.total_cr, in.fx_db, in.fx_cr, in.unrealised};
}

// --- by hand ---

const std::string kCounted = "h.Approved = 1 AND COALESCE(h.Void_, 0) = 0 AND h.TransCode IN (3, 4, 13, 14, 34)";
// The ELSE branch stands for codes 4, 14 and 34 only because every query using this also applies
// kCounted, which lets no other code through.
const std::string kSign = "CASE WHEN h.TransCode IN (3, 13) THEN 1 ELSE -1 END";

// Gives the factor from the document's currency to the currency bound to the question mark. Each
// use adds one placeholder, which must be counted when binding. A document already in that
// currency gets 1 and needs no rate row. The cast matters in PostgreSQL, whose two-argument ROUND
// takes numeric but not double precision.
std::string rate_of(const std::string& doc, const std::string& join) {
    return "CASE WHEN " + doc + ".CurrencyID = ? THEN 1 ELSE CAST(" + join + ".Rate AS NUMERIC) END";
}

// What the customer's documents up to the period booked, per document
// currency, in the customer's currency: the movement before the period, the
// period's debits and credits, and the open amounts in the document currency
// up to the period before and up to the period.
const std::string kHandMovement =
    "SELECT h.CurrencyID, SUM(CASE WHEN h.PeriodID < ? THEN " + kSign + " * ROUND(h.NetAmt * (" + rate_of("h", "r") +
    "), 4) ELSE 0 END), SUM(CASE WHEN h.PeriodID = ? AND h.TransCode IN (3, 13) THEN ROUND(h.NetAmt * (" +
    rate_of("h", "r") + "), 4) ELSE 0 END), SUM(CASE WHEN h.PeriodID = ? AND h.TransCode IN (4, 14, 34) THEN "
    "ROUND(h.NetAmt * (" + rate_of("h", "r") + "), 4) ELSE 0 END), SUM(CASE WHEN h.PeriodID < ? THEN " + kSign +
    " * h.NetAmt ELSE 0 END), SUM(" + kSign +
    " * h.NetAmt) FROM DBA.RPTRANSHDR h LEFT JOIN DBA.QZXRATE r ON r.XRPeriod = h.XRPeriod AND r.Ccy1 = ? AND "
    "r.Ccy2 = h.CurrencyID WHERE h.CustID = ? AND h.EntityID = ? AND h.PeriodID <= ? AND " + kCounted +
    " GROUP BY h.CurrencyID";

// The realised differences of the customer's paying documents, per document
// currency: before the period, and the period's gains and losses.
const std::string kHandRealised =
    "SELECT x.ccy, SUM(CASE WHEN x.p < ? THEN x.fx ELSE 0 END), SUM(CASE WHEN x.p = ? AND x.fx > 0 THEN x.fx "
    "ELSE 0 END), SUM(CASE WHEN x.p = ? AND x.fx < 0 THEN -x.fx ELSE 0 END) FROM (SELECT h.CurrencyID AS ccy, "
    "h.PeriodID AS p, SUM(ROUND(a.Amount * (" + rate_of("h", "r") + "), 4) - ROUND(a.Amount * (" +
    rate_of("i", "xi") +
    "), 4)) AS fx FROM DBA.RPTRANSHDR h JOIN DBA.RPPMTALLOCATION a ON a.TrNo = h.TrNo JOIN DBA.RPTRANSHDR i "
    "ON i.SiteID = a.SchSiteID AND i.Sys = a.SchSys LEFT JOIN DBA.QZXRATE r ON r.XRPeriod = h.XRPeriod AND "
    "r.Ccy1 = ? AND r.Ccy2 = h.CurrencyID LEFT JOIN DBA.QZXRATE xi ON xi.XRPeriod = i.XRPeriod AND xi.Ccy1 = ? "
    "AND xi.Ccy2 = i.CurrencyID WHERE h.CustID = ? AND h.EntityID = ? AND h.PeriodID <= ? AND " + kCounted +
    " GROUP BY h.SiteID, h.Sys, h.CurrencyID, h.PeriodID) x GROUP BY x.ccy";

// Reads a sum at four decimals, the precision the queries round to, with NULL as zero.
rt::Decimal column_decimal(db::Statement& st, int c) {
    return st.column(c).is_null() ? rt::Decimal() : st.column_as(c, rt::Value::Kind::Decimal, 4).as_decimal();
}

// Computes the statement's figures from two grouped queries. Their rows are merged per document
// currency, because the unrealised difference needs the open amount in the foreign currency next
// to what was booked in the customer's currency.
StatementFigures hand_statement() {
    auto& conn = af::connection();
    const rt::Value x = rt::Value::from_text("USD"), cust = rt::Value::from_text(kCustomer),
                    ent = rt::Value::from_text(kEntity), p = rt::Value::from_int(kPeriod);
    struct PerCurrency {
        rt::Decimal before, db, cr, open_before, open_now, fx_before, fx_db, fx_cr;
    };
    // A currency found by only one of the two queries still gets an entry, with the figures of the
    // other left at zero.
    std::map<std::string, PerCurrency> by;
    {
        db::Statement& st = conn.cached(kHandMovement);
        // The values follow the placeholders in text order: three pairs of period and currency for
        // the converted sums, the period for the open amount before it, the currency of the rate
        // join, then customer, entity and last period.
        st.bind_all({p, x, p, x, p, x, p, x, cust, ent, p});
        while (st.step()) {
            PerCurrency& c = by[std::string(st.column(0).as_text())];
            c.before = column_decimal(st, 1);
            c.db = column_decimal(st, 2);
            c.cr = column_decimal(st, 3);
            c.open_before = column_decimal(st, 4);
            c.open_now = column_decimal(st, 5);
        }
        // The statement stays in the connection's cache and is used again in the next iteration,
        // so it is reset once its rows are read.
        st.reset();
    }
    {
        db::Statement& st = conn.cached(kHandRealised);
        // Three periods for the outer sums, then the currency four times: for the two rate factors
        // and for the two rate joins.
        st.bind_all({p, p, p, x, x, x, x, cust, ent, p});
        while (st.step()) {
            PerCurrency& c = by[std::string(st.column(0).as_text())];
            c.fx_before = column_decimal(st, 1);
            c.fx_db = column_decimal(st, 2);
            c.fx_cr = column_decimal(st, 3);
        }
        st.reset();
    }
    // Open foreign balances at a period's closing rate less what they booked.
    auto unrealised = [&](int period, bool now) {
        auto closing = conn.query_value("SELECT ClosingRateID FROM DBA.QZPERIOD WHERE PeriodID = ?",
                                        {rt::Value::from_int(period)});
        rt::Decimal out;
        // A period without a closing rate has no valuation, so its difference is zero.
        if (!closing || closing->is_null() || closing->as_int() == 0) return out;
        for (const auto& [ccy, c] : by) {
            // Documents in the customer's own currency have no exchange difference.
            if (ccy == "USD") continue;
            auto rate = conn.query_value("SELECT Rate FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?",
                                         {*closing, x, rt::Value::from_text(ccy)});
            if (!rate || rate->is_null()) continue;
            // The value in the books includes the realised differences. Take document 1000 alone:
            // a credit of 80 * 1.1 = 88 and a gain of 60 * 1.1 - 60 = 6 give -82 booked. The open
            // -80 EUR at the closing rate 1.22 is -97.60, which leaves an unrealised difference of
            // -15.60.
            rt::Decimal booked = c.before + c.fx_before;
            if (now) booked += c.db - c.cr + c.fx_db - c.fx_cr;
            rt::Decimal open = now ? c.open_now : c.open_before;
            out += (open * rt::Decimal::from_double(rate->as_real())).rescale(4) - booked;
        }
        return out;
    };
    StatementFigures f;
    for (const auto& [ccy, c] : by) {
        f.begin += c.before + c.fx_before;
        f.db += c.db;
        f.cr += c.cr;
        f.fx_db += c.fx_db;
        f.fx_cr += c.fx_cr;
    }
    // The valuation at the end of the previous period belongs to the opening balance. The period's
    // own figure is therefore only the change since then; reporting the full valuation would count
    // the earlier part twice.
    const rt::Decimal before = unrealised(kPeriod - 1, false);
    f.begin += before;
    f.unrealised = unrealised(kPeriod, true) - before;
    return f;
}

// Joins the rates at the document's rate period into r0, r1 and r2, for the customer's currency
// and the entity's two. The surrounding query must call the document h; the aliases c and e and
// the numbering of the rates are relied on by in_currency and hand_statement_page. Left joins keep
// documents that have no rate row, as those in their own currency do not.
std::string hand_rates() {
    return "LEFT JOIN DBA.ARCUSTOMER c ON c.CustID = h.CustID LEFT JOIN DBA.QZENTITY e ON e.EntityID = h.EntityID "
           "LEFT JOIN DBA.QZXRATE r0 ON r0.XRPeriod = h.XRPeriod AND r0.Ccy1 = c.CurrencyID AND r0.Ccy2 = "
           "h.CurrencyID LEFT JOIN DBA.QZXRATE r1 ON r1.XRPeriod = h.XRPeriod AND r1.Ccy1 = e.Ccy1 AND r1.Ccy2 = "
           "h.CurrencyID LEFT JOIN DBA.QZXRATE r2 ON r2.XRPeriod = h.XRPeriod AND r2.Ccy1 = e.Ccy2 AND r2.Ccy2 = "
           "h.CurrencyID ";
}

// The statement's first page: the period's documents in date order, each
// with what the list shows in the three currencies.
std::string hand_statement_page() {
    std::string cols;
    int g = 0;
    // The position in this list must match the rate aliases of hand_rates, since g picks r0, r1 or
    // r2.
    for (const char* ccy : {"c.CurrencyID", "e.Ccy1", "e.Ccy2"}) {
        const std::string r = "r" + std::to_string(g++);
        const std::string rate = "CASE WHEN " + std::string(ccy) + " = h.CurrencyID THEN 1 ELSE CAST(" + r +
                                 ".Rate AS NUMERIC) END";
        // Each allocation is valued at the payment's rate and at the invoice's rate, and the two
        // are rounded separately before subtracting. Payment 1000 in USD gives 60 * 1.1 - 60 * 1 =
        // 6. An invoice's number appears in no allocation as the paying document, so its result is
        // 0.
        const std::string realised =
            "(SELECT COALESCE(SUM(ROUND(a.Amount * (" + rate + "), 4) - ROUND(a.Amount * (CASE WHEN " + ccy +
            " = i.CurrencyID THEN 1 ELSE CAST(xi.Rate AS NUMERIC) END), 4)), 0) FROM DBA.RPPMTALLOCATION a JOIN "
            "DBA.RPTRANSHDR i ON i.SiteID = a.SchSiteID AND i.Sys = a.SchSys LEFT JOIN DBA.QZXRATE xi ON "
            "xi.XRPeriod = i.XRPeriod AND xi.Ccy1 = " + ccy + " AND xi.Ccy2 = i.CurrencyID WHERE a.TrNo = h.TrNo)";
        cols += ", CASE WHEN h.TransCode IN (3, 13) THEN ROUND(h.NetAmt * (" + rate + "), 4) ELSE 0 END";
        cols += ", CASE WHEN h.TransCode IN (4, 14, 34) THEN ROUND(h.NetAmt * (" + rate + "), 4) ELSE 0 END";
        // The paid amount is computed once per document, in paid.v, and only converted here for
        // each currency.
        cols += ", ROUND(paid.v * (" + rate + "), 4), " + realised;
    }
    // The page's documents first, by the date index; their amounts after.
    return "SELECT h.TrDate, h.TrNo, h.TransCode, h.CurrencyID, h.NetAmt" + cols +
           ", h.TrManualRef, paid.v, h.CustID, h.EntityID, h.PeriodID, h.SiteID, h.Sys FROM (SELECT k.SiteID AS "
           "s, k.Sys AS y, CASE WHEN k.TransCode IN (3, 13) THEN (SELECT COALESCE(SUM(a.Amount), 0) FROM "
           "DBA.RPPMTALLOCATION a WHERE a.SchSiteID = k.SiteID AND a.SchSys = k.Sys AND NOT EXISTS (SELECT 1 FROM "
           "DBA.RPTRANSHDR q WHERE q.TrNo = a.TrNo AND COALESCE(q.Void_, 0) <> 0)) ELSE (SELECT "
           "COALESCE(SUM(a.Amount), 0) FROM DBA.RPPMTALLOCATION a WHERE a.TrNo = k.TrNo) END AS v FROM (SELECT "
           "h.SiteID, h.Sys, h.TrNo, h.TransCode FROM DBA.RPTRANSHDR h WHERE h.CustID = ? AND h.PeriodID = ? AND "
           "h.EntityID = ? AND " + kCounted + " ORDER BY h.TrDate, h.TrNo LIMIT " + std::to_string(kStatementPage) +
           ") k) paid JOIN DBA.RPTRANSHDR h ON h.SiteID = paid.s AND h.Sys = paid.y " + hand_rates() +
           "ORDER BY h.TrDate, h.TrNo";
}

// What is still open of a schedule row (or a document without one), in the
// document's currency.
const std::string kHandOpen =
    "CASE WHEN s.No_ IS NOT NULL THEN s.Amount - (SELECT COALESCE(SUM(a.Amount), 0) FROM DBA.RPPMTALLOCATION a "
    "WHERE a.SchSiteID = s.SiteID AND a.SchSys = s.Sys AND a.SchNo_ = s.No_ AND NOT EXISTS (SELECT 1 FROM "
    "DBA.RPTRANSHDR q WHERE q.TrNo = a.TrNo AND COALESCE(q.Void_, 0) <> 0)) WHEN h.TransCode IN (3, 13) THEN "
    "h.NetAmt ELSE (SELECT COALESCE(SUM(a.Amount), 0) FROM DBA.RPPMTALLOCATION a WHERE a.TrNo = h.TrNo) - "
    "h.NetAmt END";

// Converts an SQL amount in the document's currency to currency g: 0 is the customer's, 1 and 2
// are the entity's. The text has no placeholder, so it can be repeated without changing the
// binding. It needs the aliases h, c, e and r0 to r2 in scope.
std::string in_currency(const std::string& v, int g) {
    const char* ccy[] = {"c.CurrencyID", "e.Ccy1", "e.Ccy2"};
    return "ROUND((" + v + ") * (CASE WHEN " + ccy[g] + " = h.CurrencyID THEN 1 ELSE CAST(r" + std::to_string(g) +
           ".Rate AS NUMERIC) END), 4)";
}

// The open rows of the customer up to the period with their open amounts in
// the three currencies.
std::string hand_open_rows() {
    std::string cols;
    for (int g = 0; g < 3; ++g) cols += ", " + in_currency("o.v", g) + " AS d" + std::to_string(g);
    return "SELECT h.SiteID, h.Sys, COALESCE(o.n, 0) AS n, h.TrDate, h.TrNo, h.TrManualRef, h.TransCode, "
           "o.due, h.NetAmt, h.CurrencyID" + cols +
           " FROM (SELECT h.SiteID AS site, h.Sys AS sys, s.No_ AS n, COALESCE(s.DueDate, h.DueDate) AS due, " +
           kHandOpen +
           " AS v FROM DBA.RPTRANSHDR h LEFT JOIN DBA.RPPMTSCH s ON s.SiteID = h.SiteID AND s.Sys = h.Sys AND "
           "h.TransCode IN (3, 13) WHERE h.CustID = ? AND h.EntityID = ? AND h.PeriodID <= ? AND " + kCounted +
           ") o JOIN DBA.RPTRANSHDR h ON h.SiteID = o.site AND h.Sys = o.sys " + hand_rates();
}

// A row counts as open if it differs from zero at two decimals in at least one of the three
// currencies. The outer SELECT is needed because WHERE cannot refer to the computed columns of its
// own query. The keys after the due date fix the order among rows due the same day.
std::string hand_outstanding_page() {
    return "SELECT t.* FROM (" + hand_open_rows() +
           ") t WHERE ROUND(t.d0, 2) <> 0 OR ROUND(t.d1, 2) <> 0 OR ROUND(t.d2, 2) <> 0 ORDER BY t.due, t.SiteID, "
           "t.Sys, t.n LIMIT " + std::to_string(kOutstandingPage);
}

// The three totals in one pass over the open documents.
std::string hand_outstanding_totals() {
    const std::string open = "ROUND(m.d0, 4) <> 0 OR ROUND(m.d1, 4) <> 0 OR ROUND(m.d2, 4) <> 0";
    return "SELECT SUM(CASE WHEN m.TransCode IN (4, 14, 34) THEN m.paid - m.net END), SUM(CASE WHEN m.TransCode "
           "IN (3, 13) THEN m.net - m.paid END), SUM(m.d0) FROM (SELECT h.TransCode, " +
           in_currency("h.NetAmt", 0) + " AS net, " + in_currency("p.v", 0) + " AS paid, " +
           in_currency(kSign + " * (h.NetAmt - p.v)", 0) + " AS d0, " + in_currency(kSign + " * (h.NetAmt - p.v)", 1) +
           " AS d1, " + in_currency(kSign + " * (h.NetAmt - p.v)", 2) +
           " AS d2 FROM (SELECT h.SiteID AS site, h.Sys AS sys, CASE WHEN h.TransCode IN (3, 13) THEN (SELECT "
           "COALESCE(SUM(a.Amount), 0) FROM DBA.RPPMTALLOCATION a WHERE a.SchSiteID = h.SiteID AND a.SchSys = "
           "h.Sys AND NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR q WHERE q.TrNo = a.TrNo AND COALESCE(q.Void_, 0) <> "
           "0)) ELSE (SELECT COALESCE(SUM(a.Amount), 0) FROM DBA.RPPMTALLOCATION a WHERE a.TrNo = h.TrNo) END AS v "
           "FROM DBA.RPTRANSHDR h WHERE h.CustID = ? AND h.EntityID = ? AND h.PeriodID <= ? AND " + kCounted +
           ") p JOIN DBA.RPTRANSHDR h ON h.SiteID = p.site AND h.Sys = p.sys " + hand_rates() + ") m WHERE " + open;
}

// Customer, entity, period: the placeholder order of both outstanding queries. The statement page
// asks for the period before the entity and must not be bound with this list.
std::vector<rt::Value> scope_params() {
    return {rt::Value::from_text(kCustomer), rt::Value::from_text(kEntity), rt::Value::from_int(kPeriod)};
}

// Reads every column of every row so that fetching is measured and cannot be optimised away, then
// resets the statement so it can be bound again. Returns the number of rows.
int read_all(db::Statement& st) {
    int n = 0;
    while (st.step()) {
        for (int c = 0; c < st.column_count(); ++c) benchmark::DoNotOptimize(st.column(c));
        ++n;
    }
    st.reset();
    return n;
}

// Leaves the calling benchmark, so it has to stand before the timing loop; connecting and loading
// then stay out of the measured time. The message names PostgreSQL because that is the only engine
// for which prepare returns false.
#define NEED(engine) \
    if (!prepare(engine)) return state.SkipWithError("no PostgreSQL server")

void BM_Statement_Window(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(window_statement());
        // The view is built anew in each iteration, so its set-up is measured along with the
        // query.
        auto v = statement_view();
        put_all(v, v.first(kStatementPage));
    }
}

void BM_Statement_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    // The statement is taken from the cache outside the loop, so building its text is not
    // measured. It belongs to the current connection, which must not be switched while the
    // reference is in use.
    auto& page = af::connection().cached(hand_statement_page());
    for (auto _ : state) {
        benchmark::DoNotOptimize(hand_statement());
        // Period before entity, as the placeholders of hand_statement_page stand.
        page.bind_all({rt::Value::from_text(kCustomer), rt::Value::from_int(kPeriod), rt::Value::from_text(kEntity)});
        read_all(page);
    }
}

void BM_Outstanding_Window(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    for (auto _ : state) {
        // The totals go through ask, the first page through the list view; together they are one
        // opening of the inquiry.
        benchmark::DoNotOptimize(debko::outstanding_totals(ask, kCustomer, kEntity, kPeriod, 1));
        auto v = outstanding_view();
        put_all(v, v.first(kOutstandingPage));
    }
}

void BM_Outstanding_Hand(benchmark::State& state, const std::string& engine) {
    NEED(engine);
    auto& conn = af::connection();
    // Both references are held through the whole loop, so fetching the second statement must not
    // invalidate the first.
    auto& totals = conn.cached(hand_outstanding_totals());
    auto& page = conn.cached(hand_outstanding_page());
    for (auto _ : state) {
        totals.bind_all(scope_params());
        read_all(totals);
        page.bind_all(scope_params());
        read_all(page);
    }
}

std::string show(const StatementFigures& f) {
    return f.begin.to_string() + " " + f.db.to_string() + " " + f.cr.to_string() + " " + f.fx_db.to_string() + " " + f.fx_cr.to_string() + " " +
           f.unrealised.to_string();
}

// Both sides answer the same before anything is timed.
void compare(const std::string& engine) {
    // An engine that is not available is passed over without output. For the others this call also
    // does the loading, before any benchmark starts.
    if (!prepare(engine)) return;
    const StatementFigures w = window_statement(), h = hand_statement();
    // A difference is only marked in the output; the benchmarks still run afterwards.
    std::cout << engine << " statement figures: window " << show(w) << ", by hand " << show(h)
              << (w == h ? "" : "  DIFFER") << "\n";
    const debko::OutstandingTotals t = debko::outstanding_totals(ask, kCustomer, kEntity, kPeriod, 1);
    // The order of the columns is that of the three totals printed for the window, so the two
    // lists can be read against each other.
    std::vector<std::string> by_hand = amounts(hand_outstanding_totals(), scope_params());
    std::cout << engine << " outstanding totals: window " << t.payment.to_string() << " " << t.invoice.to_string() << " "
              << t.total.to_string() << ", by hand";
    for (auto& a : by_hand) std::cout << " " << a;
    std::cout << "\n";
    auto v = outstanding_view();
    auto rows = v.first(kOutstandingPage);
    auto& page = af::connection().cached(hand_outstanding_page());
    page.bind_all(scope_params());
    // For the page only the number of rows is shown on each side, not its contents.
    std::cout << engine << " outstanding first page: window " << rows.size() << " rows, by hand " << read_all(page)
              << " rows\n"
              << std::flush;
}

}  // namespace

// The benchmarks are registered grouped by engine and run in that order. Mixing the engines would
// make prepare reconnect between them and start each with cold caches.
BENCHMARK_CAPTURE(BM_Statement_Window, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statement_Hand, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Outstanding_Window, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Outstanding_Hand, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
// Without DEBKO_TEST_PG these four are reported as skipped with an error, and the SQLite results
// are unaffected.
BENCHMARK_CAPTURE(BM_Statement_Window, postgresql, std::string("postgresql"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statement_Hand, postgresql, std::string("postgresql"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Outstanding_Window, postgresql, std::string("postgresql"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Outstanding_Hand, postgresql, std::string("postgresql"))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Takes the library's own options out of the arguments. The comparison follows whatever filter
    // is given, so the first run fills the databases even if only one benchmark is selected.
    benchmark::Initialize(&argc, argv);
    compare("sqlite");
    compare("postgresql");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
