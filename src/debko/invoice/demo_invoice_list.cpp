// demo_invoice_list.cpp: demo rows the sales-invoice list needs to be tried:
// a schedule over the full amount and an approver row of the clerk on every
// live sales invoice of site HQ that has none (approved as its header is),
// and a printout form for the main and second print of each form set; a
// sales invoice type the accountant alone approves, so that an invoice a demo
// login enters can be approved and posted.
#include "debko/dict/rptrtype.h"
#include "debko/invoice/demo.h"
#include "runtime/date.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

// On the payments' single-approver set ("ARS", the accountant).
void counter_invoice_type(db::Connection& conn) {
    RPTRTYPE_Record t;
    t.TrType = "SIC";
    t.SiteID = "HQ";
    t.Description = "Counter Sales Invoice";
    t.Numbering = "2";
    t.TransCode = 3;
    t.DC = "D";
    t.RP_ = 1;
    t.AppSetID = "ARS";
    t.XRType = "COM";
    t.XRTypeTax = "TAX";
    t.CL = 5;
    t.TaxCalc = "N";  // no tax numbers to draw
    t.EntityID = "TRADING";
    if (!suite::demo_insert(conn, RPTRTYPE_def(), &t)) return;
    for (const char* login : {"accountant", "clerk"}) {
        RPTRTYPEUSERS_Record u;
        u.TrType = "SIC";
        u.LoginID = login;
        suite::demo_insert(conn, RPTRTYPEUSERS_def(), &u);
    }
}

}  // namespace

void demo_invoice_list(db::Connection& conn) {
    counter_invoice_type(conn);
    conn.execute(
        "INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) SELECT h.SiteID, h.Sys, 1, h.TrDate, "
        "h.NetAmt "
        "FROM DBA.RPTRANSHDR h WHERE h.SiteID = 'HQ' AND h.TransCode = 3 AND h.Void_ = 0 AND NOT EXISTS "
        "(SELECT 1 "
        "FROM DBA.RPPMTSCH s WHERE s.SiteID = h.SiteID AND s.Sys = h.Sys)");
    conn.execute(
        "INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved, "
        "ApprovedDate) "
        "SELECT h.SiteID, h.Sys, 1, 1, 'accountant', h.Approved, CASE WHEN h.Approved = 1 THEN h.TrDate END FROM "
        "DBA.RPTRANSHDR h WHERE h.SiteID = 'HQ' AND h.TransCode = 3 AND h.Void_ = 0 AND NOT EXISTS (SELECT 1 "
        "FROM "
        "DBA.RPTRHDRAPPROVAL a WHERE a.SiteID = h.SiteID AND a.Sys = h.Sys)");
    for (int print_no : {41, 42})
        conn.execute(
            "INSERT INTO DBA.QZFORM (FormSetID, EntityID, TrType, PrintNo, ReportFile) SELECT f.FormSetID, "
            "'TRADING', 'SI', ?, 'ar_document.report' FROM DBA.QZFORMSET f WHERE NOT EXISTS (SELECT 1 FROM "
            "DBA.QZFORM q WHERE q.FormSetID = f.FormSetID AND q.TrType = 'SI' AND q.PrintNo = ?)",
            {rt::Value::from_int(print_no), rt::Value::from_int(print_no)});
    conn.execute(
        "UPDATE DBA.QZ_PRINTBUTTONREPORTFILE SET Caption = 'Print Invoice Form' WHERE ReportID = '1500001' "
        "AND "
        "Caption = 'Print'");
}

}  // namespace debko
