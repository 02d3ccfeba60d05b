// demo_collection.cpp: demo rows of the collections: the AR contra-account
// lists lines are paid into; in the HQ site this month a confirmed run with a
// payment made from it, a voided run, a filled run whose lines carry each
// result and payment type (asking, once every demo document is in, no more
// than their instalments still owe) and a new run without lines, numbered after the runs
// of the shared demo documents (whose first holds a line downloaded to its
// collector); the other entity's instalments stay free for new runs; with
// --demo-size N, a share of confirmed runs more. The receipt types the payment step
// offers are usable by the demo logins, and one cheque number is taken. A second fill finds its first run and
// writes nothing.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "debko/collection/demo.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/dbproc/registry.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

rt::Value text(const std::string& s) {
    return rt::Value::from_text(s);
}

void contra_lists(db::Connection& conn) {
    auto list = [&](const char* id, const char* account, const char* name) {
        suite::CACONTRAACCLIST_Record r;
        r.ListID = id;
        r.COAID = suite::demo_coaid(conn, account);
        r.Description = name;
        r.ConnType = 2;
        r.PmtAlloc_ = 1;
        suite::demo_insert(conn, suite::CACONTRAACCLIST_def(), &r);
    };
    list("AR-TR", "TR-1100", "Collections received, Trading");
    list("CHQ-TR", "TR-1120", "Collection cheques, Trading");
    list("AR-DS", "DS-1100", "Collections received, Distribution");
    list("CHQ-DS", "DS-1120", "Collection cheques, Distribution");
}

void cash_users(db::Connection& conn) {
    for (const char* type : {"CR", "BR", "RC"})
        for (const char* login : {"ADMIN", "clerk", "accountant"}) {
            suite::CATRTYPEUSERS_Record r;
            r.TrType = type;
            r.LoginID = login;
            suite::demo_insert(conn, suite::CATRTYPEUSERS_def(), &r);
        }
    // Receipts take their account's currency: the demo's cash and bank accounts hold dollars.
    conn.execute(
        "UPDATE DBA.GLCOA SET CurrencyID = 'USD' WHERE Code IN ('TR-1000', 'TR-1010') AND "
        "COALESCE(CurrencyID, "
        "'') = ''");
    suite::CACHECKS_Record c;
    c.ChkNo = "CHQ-0001";
    c.BankID = "NCB";
    c.CustID = "";
    c.COAID = suite::demo_coaid(conn, "TR-1010");
    c.Effective = suite::demo_day(0, 1);
    c.CurrencyID = "USD";
    c.Amount = rt::Decimal(250);
    suite::demo_insert(conn, suite::CACHECKS_def(), &c);
}

void run(db::Connection& conn, const char* site, int sys, const char* entity, rt::LONG date, int days,
         const char* ref, short confirm = 0) {
    ARCOLLECTION_Record r;
    r.Confirm = confirm;
    r.SiteID = site;
    r.Sys = sys;
    r.EntityID = entity;
    r.CollectionDate = date;
    r.DaysAhead = days;
    r.TrManualRef = ref;
    suite::demo_insert(conn, ARCOLLECTION_def(), &r);
}

void fill(db::Connection& conn, const char* site, int sys, const char* entity, rt::LONG date) {
    const suite::dbproc::Proc* proc = suite::dbproc::find("ARCollectionSheet");
    if (!proc) return;
    std::vector<rt::Value> args{text(rt::iso_date(date)), text(site), rt::Value::from_int(sys), text(entity)};
    (*proc)(conn, args);
}

// Gives the n-th line of a run (in invoice order) a result.
void result(db::Connection& conn, const char* site, int sys, int n, int status, int type, const char* list,
            const char* amount_sql, const char* receipt) {
    auto st = conn.prepare(
        "SELECT InvoiceNo, SchNo FROM DBA.ARCollectionDtl WHERE SiteID = ? AND Sys = ? ORDER BY InvoiceNo, "
        "SchNo");
    st->bind(1, text(site));
    st->bind(2, rt::Value::from_int(sys));
    for (int i = 0; i <= n; ++i)
        if (!st->step()) return;
    rt::Value invoice = st->column(0), sch = st->column(1);
    st.reset();
    conn.execute(
        std::string(
            "UPDATE DBA.ARCollectionDtl SET ResultStatus = ?, Type_ = ?, ListID = ?, ReceiptNo = ?, "
            "ReturnDate = (SELECT CollectionDate FROM DBA.ARCollection r WHERE r.SiteID = ? AND r.Sys = ?), "
            "Amount = ") +
            amount_sql + " WHERE SiteID = ? AND Sys = ? AND InvoiceNo = ? AND SchNo = ?",
        {rt::Value::from_int(status), rt::Value::from_int(type), text(list), text(receipt), text(site),
         rt::Value::from_int(sys), text(site), rt::Value::from_int(sys), invoice, sch});
}

// A line's paid amount in full: its instalment's open amount.
constexpr const char* kOpenAmount =
    "COALESCE((SELECT v.Discrepancy FROM DBA.vInvoiceToPay v WHERE v.TRNo = ARCollectionDtl.InvoiceNo AND "
    "v.No_ = ARCollectionDtl.SchNo), 0)";

// Removes the lines of a run after its first `n` (in invoice order).
void keep_lines(db::Connection& conn, const char* site, int sys, int n) {
    std::vector<std::pair<rt::Value, rt::Value>> extra;
    auto st = conn.prepare(
        "SELECT InvoiceNo, SchNo FROM DBA.ARCollectionDtl WHERE SiteID = ? AND Sys = ? ORDER BY InvoiceNo, "
        "SchNo");
    st->bind(1, text(site));
    st->bind(2, rt::Value::from_int(sys));
    for (int i = 0; st->step(); ++i)
        if (i >= n) extra.emplace_back(st->column(0), st->column(1));
    st.reset();
    for (auto& [invoice, sch] : extra)
        conn.execute(
            "DELETE FROM DBA.ARCollectionDtl WHERE SiteID = ? AND Sys = ? AND InvoiceNo = ? AND SchNo = ?",
            {text(site), rt::Value::from_int(sys), invoice, sch});
}

// Documents the demo adds after the runs (sales returns) settle some of
// the instalments on them too: a paid line of a run that waits for its
// payment step asks no more than its instalment still owes, and is then
// paid in full.
void keep_to_open_amounts(db::Connection& conn) {
    conn.execute(std::string("UPDATE DBA.ARCollectionDtl SET ResultStatus = 3, Amount = ") + kOpenAmount +
                 " WHERE ResultStatus IN (3, 4) AND COALESCE(PaymentNo, '') = '' AND Amount > " +
                 kOpenAmount + " AND " + kOpenAmount +
                 " > 0 AND EXISTS (SELECT 1 FROM DBA.ARCollection r WHERE r.SiteID = ARCollectionDtl.SiteID "
                 "AND r.Sys = ARCollectionDtl.Sys AND r.Confirm = 1 AND COALESCE(r.Void_, 0) = 0)");
}

// After every other folder's demo documents.
const suite::DemoRows open_amounts(99, keep_to_open_amounts);

}  // namespace

void demo_collection(db::Connection& conn) {
    contra_lists(conn);
    cash_users(conn);
    if (conn.query_value("SELECT 1 FROM DBA.ARCollection WHERE SiteID = 'HQ' AND TrManualRef = 'Week 1'"))
        return;
    // After the runs the shared demo documents keep.
    auto top = conn.query_value("SELECT MAX(Sys) FROM DBA.ARCollection WHERE SiteID = 'HQ'");
    const int base = top && !top->is_null() ? static_cast<int>(top->as_int()) : 0;
    const int confirmed = base + 1, voided = base + 2, filled = base + 3, fresh = base + 4;
    // Confirmed, with a payment made from its first line.
    run(conn, "HQ", confirmed, "TRADING", suite::demo_day(0, 1), 90, "Week 1");
    fill(conn, "HQ", confirmed, "TRADING", suite::demo_day(0, 1));
    result(conn, "HQ", confirmed, 0, 3, 1, "AR-TR",
           "COALESCE((SELECT v.Discrepancy FROM DBA.vInvoiceToPay v WHERE v.TRNo = ARCollectionDtl.InvoiceNo "
           "AND "
           "v.No_ = ARCollectionDtl.SchNo), 0)",
           "RC-0001");
    conn.execute("UPDATE DBA.ARCollection SET Confirm = 1 WHERE SiteID = 'HQ' AND Sys = ?",
                 {rt::Value::from_int(confirmed)});
    conn.execute(
        "INSERT INTO DBA.ARCollectionDtlHistory (SiteID, Sys, InvoiceNo, SchNo, Status, CATRNo, CADetSys) "
        "SELECT SiteID, Sys, InvoiceNo, SchNo, 0, 'CR-DEMO1', 1 FROM DBA.ARCollectionDtl "
        "WHERE SiteID = 'HQ' AND Sys = ? AND ResultStatus = 3",
        {rt::Value::from_int(confirmed)});
    conn.execute(
        "UPDATE DBA.ARCollectionDtl SET PaymentNo = 'CR-DEMO1' WHERE SiteID = 'HQ' AND Sys = ? AND "
        "ResultStatus = 3",
        {rt::Value::from_int(confirmed)});
    // Voided while all its lines were open.
    run(conn, "HQ", voided, "TRADING", suite::demo_day(0, 2), 90, "Week 1, cancelled");
    fill(conn, "HQ", voided, "TRADING", suite::demo_day(0, 2));
    conn.execute("UPDATE DBA.ARCollection SET Void_ = 1 WHERE SiteID = 'HQ' AND Sys = ?",
                 {rt::Value::from_int(voided)});
    // Filled, each result and type; it keeps six lines, so the other
    // instalments are left for new runs.
    run(conn, "HQ", filled, "TRADING", suite::demo_day(0, 3), 90, "Week 2");
    fill(conn, "HQ", filled, "TRADING", suite::demo_day(0, 3));
    keep_lines(conn, "HQ", filled, 6);
    result(conn, "HQ", filled, 0, 1, 0, "", "0", "");
    result(conn, "HQ", filled, 1, 2, 0, "", "0", "RC-0101");
    result(conn, "HQ", filled, 2, 4, 2, "AR-TR", "1", "RC-0102");
    result(conn, "HQ", filled, 3, 5, 0, "", "0", "");
    result(conn, "HQ", filled, 4, 3, 2, "AR-TR", kOpenAmount, "RC-0103");
    conn.execute(
        "UPDATE DBA.ARCollectionDtl SET ChkNo = 'CHQ-7781', BankID = 'NCB', Date_Effective = ReturnDate, "
        "Type_ = 3, ListID = 'CHQ-TR', BankIDAcc = (SELECT COAID FROM DBA.GLCOA WHERE Code = 'TR-1010') "
        "WHERE SiteID = 'HQ' AND Sys = ? AND ResultStatus = 4",
        {rt::Value::from_int(filled)});
    result(conn, "HQ", filled, 5, 3, 1, "AR-TR", kOpenAmount, "RC-0104");
    // Confirmed with its results in and a control total over what they paid:
    // ready for the payment step.
    conn.execute(
        "UPDATE DBA.ARCollection SET Confirm = 1, ControlTotalCcy = COALESCE((SELECT MIN(h.CurrencyID) FROM "
        "DBA.ARCollectionDtl d JOIN DBA.RPTRANSHDR h ON h.TrNo = d.InvoiceNo WHERE d.SiteID = ? AND d.Sys = "
        "? "
        "AND d.ResultStatus IN (3, 4)), ''), ControlTotalAmt = COALESCE((SELECT SUM(d.Amount) FROM "
        "DBA.ARCollectionDtl d WHERE d.SiteID = ? AND d.Sys = ? AND d.ResultStatus IN (3, 4)), 0) + 100 "
        "WHERE SiteID = ? AND Sys = ?",
        {text("HQ"), rt::Value::from_int(filled), text("HQ"), rt::Value::from_int(filled), text("HQ"),
         rt::Value::from_int(filled)});
    // New, not filled yet.
    run(conn, "HQ", fresh, "TRADING", suite::demo_day(0, 4), 7, "Week 3");
    // --demo-size: a share of confirmed runs before them, spread over the demo's periods.
    const long earlier = suite::demo_share(100);
    for (long i = 1; i <= earlier; ++i)
        run(conn, "HQ", static_cast<int>(fresh + i), "TRADING",
            std::min(suite::demo_day(0, 1) - 1, suite::demo_spread_day(i - 1, earlier)), 0, "Earlier run", 1);
}

}  // namespace debko
