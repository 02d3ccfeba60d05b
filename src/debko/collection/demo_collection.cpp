// demo_collection.cpp: demo rows of the collections: the AR contra-account
// lists lines are paid into; in the HQ site this month a confirmed run with a
// payment made from it, a voided run, a filled run whose lines carry each
// result and payment type (one downloaded to its collector) and a new run
// without lines; a filled run in the SOUTH site; with --demo-size N, N
// confirmed runs before them. Written only while no run
// exists, so a second run writes nothing.
#include <string>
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

}  // namespace

void demo_collection(db::Connection& conn) {
    contra_lists(conn);
    if (suite::demo_has_rows(conn, ARCOLLECTION_def())) return;
    // Confirmed, with a payment made from its first line.
    run(conn, "HQ", 2, "TRADING", suite::demo_day(0, 1), 90, "Week 1");
    fill(conn, "HQ", 2, "TRADING", suite::demo_day(0, 1));
    result(conn, "HQ", 2, 0, 3, 1, "AR-TR",
           "COALESCE((SELECT v.Discrepancy FROM DBA.vInvoiceToPay v WHERE v.TRNo = ARCollectionDtl.InvoiceNo "
           "AND "
           "v.No_ = ARCollectionDtl.SchNo), 0)",
           "RC-0001");
    conn.execute("UPDATE DBA.ARCollection SET Confirm = 1 WHERE SiteID = 'HQ' AND Sys = 2");
    conn.execute(
        "INSERT INTO DBA.ARCollectionDtlHistory (SiteID, Sys, InvoiceNo, SchNo, Status, CATRNo, CADetSys) "
        "SELECT SiteID, Sys, InvoiceNo, SchNo, 0, 'CR-DEMO1', 1 FROM DBA.ARCollectionDtl "
        "WHERE SiteID = 'HQ' AND Sys = 2 AND ResultStatus = 3");
    conn.execute(
        "UPDATE DBA.ARCollectionDtl SET PaymentNo = 'CR-DEMO1' WHERE SiteID = 'HQ' AND Sys = 2 AND "
        "ResultStatus = 3");
    // Voided while all its lines were open.
    run(conn, "HQ", 3, "TRADING", suite::demo_day(0, 2), 90, "Week 1, cancelled");
    fill(conn, "HQ", 3, "TRADING", suite::demo_day(0, 2));
    conn.execute("UPDATE DBA.ARCollection SET Void_ = 1 WHERE SiteID = 'HQ' AND Sys = 3");
    // Filled, each result and type; the line held for its collector is on it.
    // Only what was due by its day, so later instalments are left for new runs.
    run(conn, "HQ", 1, "TRADING", suite::demo_day(0, 3), 0, "Week 2");
    fill(conn, "HQ", 1, "TRADING", suite::demo_day(0, 3));
    result(conn, "HQ", 1, 1, 1, 0, "", "0", "");
    result(conn, "HQ", 1, 2, 2, 0, "", "0", "RC-0101");
    result(conn, "HQ", 1, 3, 4, 2, "AR-TR", "1", "RC-0102");
    result(conn, "HQ", 1, 4, 5, 0, "", "0", "");
    conn.execute(
        "UPDATE DBA.ARCollectionDtl SET ChkNo = 'CHQ-7781', BankID = 'NCB', Date_Effective = ReturnDate, "
        "Type_ = 3, ListID = 'CHQ-TR', BankIDAcc = (SELECT COAID FROM DBA.GLCOA WHERE Code = 'TR-1010') "
        "WHERE SiteID = 'HQ' AND Sys = 1 AND ResultStatus = 4");
    // New, not filled yet.
    run(conn, "HQ", 4, "TRADING", suite::demo_day(0, 4), 7, "Week 3");
    run(conn, "SOUTH", 1, "DISTRIB", suite::demo_day(0, 3), 60, "South week 2");
    fill(conn, "SOUTH", 1, "DISTRIB", suite::demo_day(0, 3));
    // --demo-size: as many confirmed runs before them, a day apart.
    for (long i = 1; i <= suite::demo_size(); ++i)
        run(conn, "HQ", static_cast<int>(10 + i), "TRADING", suite::demo_day(0, 1) - static_cast<rt::LONG>(i),
            0, "Earlier run", 1);
}

}  // namespace debko
