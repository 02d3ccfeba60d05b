// bench_collection.cpp: DBA.ARCollectionSheet at volume: a run of entity A
// filled from 1,000 to 100,000 open instalments (one approved invoice of one
// schedule row each, all due before the run's date), emptied again between
// rounds. The fill should grow linearly with the instalments it takes (the
// fitted complexity is printed). DBA.AR_PaidCollRun paying a confirmed run
// of 1,000 and 10,000 paid cash lines (one customer, one receipt) should grow
// linearly too; what it wrote is removed between rounds. The collection sheet's
// list over a run of 10,000 lines, opened and paged (the first page and the two
// after it) in invoice order, against the same reads written by hand on the
// same connection. SQLite; PostgreSQL too when DEBKO_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "appframe/filemanager.h"
#include "appframe/listpaging.h"
#include "bench_support.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/module.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/sqltext.h"

namespace {

// The first `n` invoices stay open in entity A; the rest move to entity Z.
void open_only(db::Connection& conn, long n) {
    // The number of rows in the table stays the same whatever n is; only their entity changes.
    // With n = 1000, Sys 1 to 1000 are in A and the other 99,000 in Z. Every call sets all
    // invoices of the site, so it also undoes an earlier one.
    conn.execute(
        "UPDATE DBA.RPTRANSHDR SET EntityID = CASE WHEN Sys <= ? THEN 'A' ELSE 'Z' END WHERE SiteID = 'BS'",
        {rt::Value::from_int(n)});
}

// Opens the engine's database and fills it when it is not complete; false means there is none for
// this engine. The name of the open engine is remembered, so the repeated calls the library makes
// to a benchmark function cost next to nothing.
bool prepare(const std::string& engine) {
    static std::string ready;
    if (ready == engine) return true;
    std::string setting = bench::kept_database(engine, "collection.db");
    if (setting.empty()) return false;
    // The connection of the other engine is closed before the module starts on this one.
    af::close_connection();
    debko::start_module(setting);
    auto& conn = af::connection();
    auto have = conn.query_value("SELECT COUNT(*) FROM DBA.RPPMTSCH WHERE SiteID = 'BS'");
    // Only the schedule rows are counted. They are committed together with the invoices and run 1,
    // so the full count stands for all three; a change to the invoices alone does not refill a
    // kept database.
    if (!have || have->as_int() != 100000) {
        db::Transaction tx(conn);
        conn.execute("DELETE FROM DBA.RPPMTSCH WHERE SiteID = 'BS'");
        conn.execute("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = 'BS'");
        rt::LONG date = rt::make_date(2024, 3, 1);
        // Invoice i has Sys i and number BSi, and one schedule row, No_ 1, for its whole amount of
        // 100. It is due on 1 March 2024, ahead of the run's date of 31 March.
        for (int i = 1; i <= 100000; ++i) {
            std::string no = "BS" + std::to_string(i);
            conn.execute(
                "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, "
                "PeriodID, "
                "TrDate, NetAmt, Approved, Void_) VALUES ('BS', ?, ?, 3, 'C1', 'USD', 'A', 1, ?, 100, 1, 0)",
                {rt::Value::from_int(i), rt::Value::from_text(no), rt::Value::from_date(date)});
            // The schedule row carries the SiteID and Sys of its invoice, which is how the sheet's
            // list finds it.
            conn.execute(
                "INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount, PrincipalAmt, InterestAmt) "
                "VALUES ('BS', ?, 1, ?, 100, 0, 0)",
                {rt::Value::from_int(i), rt::Value::from_date(date)});
        }
        // Takes away every run of the site. Run 1 is the one BM_FillRun fills; paid_run() and
        // sheet_run() make runs 2 and 3 themselves.
        conn.execute("DELETE FROM DBA.ARCollection WHERE SiteID = 'BS'");
        conn.execute(
            "INSERT INTO DBA.ARCollection (SiteID, Sys, CollectionDate, EntityID, DaysAhead, Void_, Confirm, "
            "OrderNo) "
            "VALUES ('BS', 1, '2024-03-31', 'A', 0, 0, 0, 'BS-1')");
        tx.commit();
    }
    ready = engine;
    return true;
}

void BM_FillRun(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    auto& conn = af::connection();
    // Done once before the loop: the rounds remove only the run's lines, and the invoices keep
    // their entities.
    open_only(conn, state.range(0));
    for (auto _ : state) {
        suite::SqlReply q;
        if (!q.call_no_result("DBA.ARCollectionSheet",
                              {rt::Value::from_text("2024-03-31"), rt::Value::from_text("BS"),
                               rt::Value::from_int(1), rt::Value::from_text("A")}))
            return state.SkipWithError(af::FILEERROR().c_str());
        // Emptying the run is not timed, and it lets the next round take the same n instalments
        // into an empty run again.
        state.PauseTiming();
        conn.execute("DELETE FROM DBA.ARCollectionDtl WHERE SiteID = 'BS' AND Sys = 1");
        state.ResumeTiming();
    }
    // The instalments open in entity A, against which the growth is fitted.
    state.SetComplexityN(state.range(0));
}

// Run BS/2, confirmed, with its first `n` instalments paid in cash in full.
bool paid_run(db::Connection& conn, long n) {
    db::Transaction tx(conn);
    conn.execute("DELETE FROM DBA.ARCollectionDtl WHERE SiteID = 'BS' AND Sys = 2");
    conn.execute("DELETE FROM DBA.ARCollection WHERE SiteID = 'BS' AND Sys = 2");
    conn.execute(
        "INSERT INTO DBA.ARCollection (SiteID, Sys, CollectionDate, EntityID, DaysAhead, Void_, Confirm, "
        "OrderNo) VALUES ('BS', 2, '2024-03-31', 'A', 0, 0, 1, 'BS-2')");
    // Takes the lines straight from the invoices with Sys 1 to n. Amount 100 equals the
    // instalment, so nothing of it stays unpaid.
    conn.execute(
        "INSERT INTO DBA.ARCollectionDtl (SiteID, Sys, InvoiceNo, SchNo, CollStatus, ResultStatus, "
        "CollectorID, "
        "Selected, Type_, ListID, Amount) SELECT 'BS', 2, TrNo, 1, 1, 3, 'C1', 1, 1, 'L1', 100 FROM "
        "DBA.RPTRANSHDR WHERE SiteID = 'BS' AND Sys <= ?",
        {rt::Value::from_int(n)});
    // The receipt type and its cash account are written once and kept. The type alone is looked
    // for and stands for both; COAID 90201 ties them together.
    if (!conn.query_value("SELECT 1 FROM DBA.CATRTYPE WHERE TrType = 'CR' AND SiteID = 'BS'")) {
        conn.execute(
            "INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, FixedCcy, "
            "CurrencyID, OneCurrency_) VALUES (90201, 'BS-1000', 'A', 'Cash', 'A', 0, 0, 1, 'USD', 1)");
        conn.execute(
            "INSERT INTO DBA.CATRTYPE (TrType, SiteID, Description, DocType, Numbering, COAID, XRType, "
            "System_, "
            "EntityID, LastNo) VALUES ('CR', 'BS', 'Cash receipt', '1', '0', 90201, 'C', 0, 'A', 0)");
    }
    tx.commit();
    return true;
}

// Removes what a payment of run BS/2 wrote.
void unpay(db::Connection& conn) {
    db::Transaction tx(conn);
    // The allocations are found through the receipt headers, so they go first. With the headers
    // already deleted the subquery would be empty and the allocations would stay behind.
    conn.execute(
        "DELETE FROM DBA.RPPMTALLOCATION WHERE TrNo IN (SELECT TRNo FROM DBA.CATRHDR WHERE SiteID = 'BS')");
    conn.execute("DELETE FROM DBA.CATRDTL WHERE SiteID = 'BS'");
    conn.execute("DELETE FROM DBA.CATRHDR WHERE SiteID = 'BS'");
    conn.execute("DELETE FROM DBA.ARCollectionDtlHistory WHERE SiteID = 'BS' AND Sys = 2");
    // Clears the mark of payment, so the next round finds the lines unpaid and the count in
    // BM_PayRun starts from none.
    conn.execute("UPDATE DBA.ARCollectionDtl SET PaymentNo = NULL WHERE SiteID = 'BS' AND Sys = 2");
    tx.commit();
}

void BM_PayRun(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    auto& conn = af::connection();
    const long n = state.range(0);
    // BM_FillRun may have left most invoices in entity Z; all 100,000 go back to A, the entity of
    // the run.
    open_only(conn, 100000);
    paid_run(conn, n);
    for (auto _ : state) {
        suite::SqlReply q;
        if (!q.call("DBA.AR_PaidCollRun",
                    {rt::Value::from_text("BS"), rt::Value::from_int(2), rt::Value::from_text("A"),
                     rt::Value::from_int(1), rt::Value::from_text("PAY"), rt::Value::from_text("CR"),
                     rt::Value::from_text("2024-03-31"), rt::Value::from_int(1), rt::Value::from_int(1),
                     rt::Value::from_decimal(rt::Decimal()), rt::Value::from_text(""),
                     rt::Value::from_text(""), rt::Value::from_text(""), rt::Value::from_text(""),
                     rt::Value::from_int(0), rt::Value(), rt::Value::from_decimal(rt::Decimal())}))
            return state.SkipWithError(af::FILEERROR().c_str());
        state.PauseTiming();
        // A call can succeed and still leave lines unpaid, and the time would then be for less
        // work than n says. With n = 1000 and 999 lines carrying a PaymentNo, the benchmark stops
        // with an error instead of reporting a time.
        auto lines = conn.query_value(
            "SELECT COUNT(*) FROM DBA.ARCollectionDtl WHERE SiteID = 'BS' AND Sys = 2 AND PaymentNo IS NOT "
            "NULL");
        if (!lines || lines->as_int() != n) return state.SkipWithError("not every line was paid");
        // Without this the next round would meet lines that are already paid.
        unpay(conn);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

// Run BS/3 with a line for each of the first 10,000 invoices, collector C1.
void sheet_run(db::Connection& conn) {
    // A run that already has its 10,000 lines is kept, so only the first call on a database pays
    // for building it. The benchmarks call this before their loops, outside the time.
    auto have = conn.query_value("SELECT COUNT(*) FROM DBA.ARCollectionDtl WHERE SiteID = 'BS' AND Sys = 3");
    if (have && have->as_int() == 10000) return;
    db::Transaction tx(conn);
    conn.execute("DELETE FROM DBA.ARCollectionDtl WHERE SiteID = 'BS' AND Sys = 3");
    conn.execute("DELETE FROM DBA.ARCollection WHERE SiteID = 'BS' AND Sys = 3");
    conn.execute(
        "INSERT INTO DBA.ARCollection (SiteID, Sys, CollectionDate, EntityID, DaysAhead, Void_, Confirm, "
        "OrderNo) VALUES ('BS', 3, '2024-03-31', 'A', 0, 0, 1, 'BS-3')");
    // Sys % 3 spreads the lines over the selection states 0, 1 and 2: invoice 1 gets 1, invoice 2
    // gets 2, invoice 3 gets 0. The entity is not asked for, so it does not matter what
    // open_only() last did.
    conn.execute(
        "INSERT INTO DBA.ARCollectionDtl (SiteID, Sys, InvoiceNo, SchNo, CollStatus, ResultStatus, "
        "CollectorID, Selected, Type_, ListID, Amount) SELECT 'BS', 3, TrNo, 1, 1, 0, 'C1', Sys % 3, 1, "
        "'L1', "
        "0 FROM DBA.RPTRANSHDR WHERE SiteID = 'BS' AND Sys <= 10000");
    // Every line names collector C1 and every invoice customer C1, so one row of each gives the
    // joins something to find. They are added only when absent, as they lie outside the rows
    // cleared above.
    if (!conn.query_value("SELECT 1 FROM DBA.ARCOLLECTOR WHERE CollectorID = 'C1'"))
        conn.execute("INSERT INTO DBA.ARCOLLECTOR (CollectorID, Name_) VALUES ('C1', 'Collector One')");
    if (!conn.query_value("SELECT 1 FROM DBA.ARCustomer WHERE CustID = 'C1'"))
        conn.execute("INSERT INTO DBA.ARCustomer (CustID, CustName) VALUES ('C1', 'Customer One')");
    tx.commit();
    // Both planners choose among the joins by statistics, so these are renewed after the load.
    // PostgreSQL is given the large tables by name; the plain ANALYZE covers the whole SQLite
    // database.
    if (conn.engine() == db::Engine::PostgreSQL)
        for (auto t : {"ARCollectionDtl", "RPTRANSHDR", "RPPMTSCH"})
            conn.execute(std::string("ANALYZE DBA.") + t);
    else
        conn.execute_script("ANALYZE");
}

// The LIMIT 20 in BM_SheetOpenPage_Hand has to follow this number.
constexpr int kPage = 20;

// The sheet's list as the window declares it: its joins, columns and carried
// fields, the run's lines of every selection state, in invoice order.
af::ListView sheet_view() {
    af::ListView v(ARCOLLECTIONDTL);
    // The invoice is joined first because the customer and the schedule row are matched on its
    // fields, not on those of the line.
    v.join(RPTRANSHDR, {{"RPT:TrNo", "ARC14:InvoiceNo"}});
    v.join(ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}});
    // The site and Sys come from the invoice but the schedule number from the line; together they
    // point at one instalment.
    v.join(RPPMTSCH, {{"RPP:SiteID", "RPT:SiteID"}, {"RPP:Sys", "RPT:Sys"}, {"RPP:No_", "ARC14:SchNo"}});
    v.join(ARCOLLECTOR, {{"ARCL:CollectorID", "ARC14:CollectorID"}});
    // Matched on site, run, invoice and schedule number together. Site and run alone would be the
    // same for all 10,000 lines.
    v.join(VARCOLLECTIONDTL, {{"vAR6:siteId", "ARC14:SiteID"},
                              {"vAR6:sys", "ARC14:Sys"},
                              {"vAR6:InvoiceNo", "ARC14:InvoiceNo"},
                              {"vAR6:SchNo", "ARC14:SchNo"}});
    // The 23 fields stand in the same order as the columns of kSheetHand, which makes it easy to
    // check that both sides read the same. A field added here belongs there too, and in the
    // reading loop.
    for (auto f :
         {"ARC14:Selected",        "ARCL:Name_",          "RPT:TrDate",        "ARC14:InvoiceNo",
          "RPT:TrManualRef",       "RPP:DueDate",         "ARC7:CustID",       "ARC7:CustName",
          "RPT:CurrencyID",        "RPP:Amount",          "vAR6:Discrepancy",  "vAR6:UnapprovePayment",
          "vAR6:ResultStatusDesc", "vAR6:CollStatusDesc", "ARC14:ReceiptNo",   "ARC14:ReceivedBy",
          "ARC14:Remarks",         "ARC14:ReturnDate",    "ARC14:SiteID",      "ARC14:Sys",
          "ARC14:SchNo",           "ARC14:CollStatus",    "ARC14:ResultStatus"})
        v.add_field(f);
    v.set_filter("ARC14.SiteID = 'BS' AND ARC14.Sys = 3");
    // All three states are let through, so no line of the run is dropped, but the database still
    // has the condition to test, as in the hand-written text.
    v.set_where("ARC14.Selected IN (0, 1, 2)");
    // Invoice numbers sort as text: BS1, BS10, BS100, BS1000, BS10000, BS1001 and so on.
    v.set_sort({{v.find_field("ARC14:InvoiceNo"), false}});
    return v;
}

void BM_SheetOpenPage_List(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    sheet_run(af::connection());
    for (auto _ : state) {
        // The view is built inside the loop, so opening the list counts in the time along with its
        // pages.
        auto v = sheet_view();
        auto rows = v.first(kPage);
        // Three pages, 60 rows: one call of first() and two of after(). The next page is fetched
        // only while p < 2, so no fourth is read and thrown away, and an empty page ends the loop
        // before back() is used on it.
        for (int p = 0; p < 3 && !rows.empty(); ++p) {
            for (auto& r : rows) v.put(r);
            benchmark::DoNotOptimize(ARC14);
            if (p < 2) rows = v.after(rows.back().position, kPage);
        }
    }
}

// Ends inside the WHERE clause, so the caller can add a further AND before the ORDER BY. The
// column numbers read below are the positions in this list, 0 to 22.
constexpr const char* kSheetHand =
    "SELECT L.Selected, K.Name_, H.TrDate, L.InvoiceNo, H.TrManualRef, S.DueDate, C.CustID, C.CustName, "
    "H.CurrencyID, S.Amount, D.Discrepancy, D.UnapprovePayment, D.ResultStatusDesc, D.CollStatusDesc, "
    "L.ReceiptNo, L.ReceivedBy, L.Remarks, L.ReturnDate, L.SiteID, L.Sys, L.SchNo, L.CollStatus, "
    "L.ResultStatus FROM DBA.ARCollectionDtl L "
    "LEFT JOIN DBA.RPTRANSHDR H ON H.TrNo = L.InvoiceNo LEFT JOIN DBA.ARCustomer C ON C.CustID = H.CustID "
    "LEFT JOIN DBA.RPPMTSCH S ON S.SiteID = H.SiteID AND S.Sys = H.Sys AND S.No_ = L.SchNo "
    "LEFT JOIN DBA.ARCOLLECTOR K ON K.CollectorID = L.CollectorID "
    "LEFT JOIN DBA.vARCollectionDtl D ON D.siteId = L.SiteID AND D.sys = L.Sys AND D.InvoiceNo = "
    "L.InvoiceNo AND D.SchNo = L.SchNo WHERE L.SiteID = ? AND L.Sys = ? AND L.Selected IN (0, 1, 2)";

// The same pages by hand, each row's values read as the list's columns take them.
void BM_SheetOpenPage_Hand(benchmark::State& state, const std::string& engine) {
    if (!prepare(engine)) return state.SkipWithError("no database for this engine");
    auto& conn = af::connection();
    sheet_run(conn);
    // SiteID and Sys are fixed by the WHERE clause; SchNo decides between lines of the same
    // invoice.
    const std::string order = " ORDER BY L.InvoiceNo, L.SiteID, L.Sys, L.SchNo LIMIT 20";
    for (auto _ : state) {
        // Both texts are put together and looked up in every round, as the list's benchmark builds
        // its view in every round.
        auto& first = conn.cached(std::string(kSheetHand) + order);
        // Continues behind the last row read instead of counting rows off. The first page ends at
        // BS1014, schedule 1, so the second asks for what follows that pair and begins with
        // BS1015.
        auto& next = conn.cached(std::string(kSheetHand) +
                                 " AND (L.InvoiceNo > ? OR (L.InvoiceNo = ? AND L.SchNo > ?))" + order);
        std::string last;
        rt::LONG last_sch = 0;
        for (int p = 0; p < 3; ++p) {
            db::Statement& st = p == 0 ? first : next;
            st.bind(1, rt::Value("BS"));
            st.bind(2, rt::Value::from_int(3));
            // Only the statement for the later pages has parameters 3 to 5; the invoice number is
            // bound twice because its condition names it twice.
            if (p > 0) {
                st.bind(3, rt::Value(last));
                st.bind(4, rt::Value(last));
                st.bind(5, rt::Value::from_int(last_sch));
            }
            while (st.step()) {
                // All 23 values are converted and stored in the records, so that this side does
                // the work of filling them as well.
                ARC14.Selected = static_cast<rt::BYTE>(st.column_as(0, rt::Value::Kind::Int).as_int());
                ARCL.Name_ = st.column_as(1, rt::Value::Kind::Text).as_text();
                RPT.TrDate = st.column_as(2, rt::Value::Kind::Date).as_date();
                ARC14.InvoiceNo = st.column_as(3, rt::Value::Kind::Text).as_text();
                RPT.TrManualRef = st.column_as(4, rt::Value::Kind::Text).as_text();
                RPP.DueDate = st.column_as(5, rt::Value::Kind::Date).as_date();
                ARC7.CustID = st.column_as(6, rt::Value::Kind::Text).as_text();
                ARC7.CustName = st.column_as(7, rt::Value::Kind::Text).as_text();
                RPT.CurrencyID = st.column_as(8, rt::Value::Kind::Text).as_text();
                RPP.Amount = st.column_as(9, rt::Value::Kind::Decimal, 4).as_decimal();
                vAR6.Discrepancy = st.column_as(10, rt::Value::Kind::Decimal, 4).as_decimal();
                vAR6.UnapprovePayment = st.column_as(11, rt::Value::Kind::Decimal, 4).as_decimal();
                vAR6.ResultStatusDesc = st.column_as(12, rt::Value::Kind::Text).as_text();
                vAR6.CollStatusDesc = st.column_as(13, rt::Value::Kind::Text).as_text();
                ARC14.ReceiptNo = st.column_as(14, rt::Value::Kind::Text).as_text();
                ARC14.ReceivedBy = st.column_as(15, rt::Value::Kind::Text).as_text();
                ARC14.Remarks = st.column_as(16, rt::Value::Kind::Text).as_text();
                ARC14.ReturnDate = st.column_as(17, rt::Value::Kind::Date).as_date();
                ARC14.SiteID = st.column_as(18, rt::Value::Kind::Text).as_text();
                ARC14.Sys = static_cast<rt::LONG>(st.column_as(19, rt::Value::Kind::Int).as_int());
                ARC14.SchNo = static_cast<rt::LONG>(st.column_as(20, rt::Value::Kind::Int).as_int());
                ARC14.CollStatus = static_cast<rt::LONG>(st.column_as(21, rt::Value::Kind::Int).as_int());
                ARC14.ResultStatus = static_cast<rt::LONG>(st.column_as(22, rt::Value::Kind::Int).as_int());
                // Overwritten with each row, so after the loop these hold the last row of the
                // page, where the next one starts.
                last = ARC14.InvoiceNo.str();
                last_sch = ARC14.SchNo;
            }
            // The second and third page share one statement, and SQLite refuses new bindings on a
            // statement that has been stepped and not reset.
            st.reset();
            benchmark::DoNotOptimize(ARC14);
        }
    }
}

}  // namespace

// The two sides are reported one below the other in milliseconds; no ratio is worked out here.
BENCHMARK_CAPTURE(BM_SheetOpenPage_List, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SheetOpenPage_Hand, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SheetOpenPage_List, postgresql, std::string("postgresql"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SheetOpenPage_Hand, postgresql, std::string("postgresql"))
    ->Unit(benchmark::kMillisecond);

// The argument is the number of invoices left open and can be at most the 100,000 that prepare()
// writes.
BENCHMARK_CAPTURE(BM_FillRun, sqlite, std::string("sqlite"))
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillRun, postgresql, std::string("postgresql"))
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The argument is the number of lines in run 2, drawn from the same 100,000 invoices.
BENCHMARK_CAPTURE(BM_PayRun, sqlite, std::string("sqlite"))
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PayRun, postgresql, std::string("postgresql"))
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The standard main and console reporter are enough here, since they print the fitted complexity
// by themselves.
BENCHMARK_MAIN();
