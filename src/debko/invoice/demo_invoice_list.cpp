// demo_invoice_list.cpp: demo rows the sales-invoice list needs to be tried:
// a schedule over the full amount and an approver row of the clerk on every
// live sales invoice of site HQ that has none (approved as its header is),
// and a printout form for the main and second print of each form set.
#include "debko/invoice/demo.h"
#include "runtime/date.h"

namespace debko {

void demo_invoice_list(db::Connection& conn) {
    conn.execute(
        "INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) SELECT h.SiteID, h.Sys, 1, h.TrDate, "
        "h.NetAmt "
        "FROM DBA.RPTRANSHDR h WHERE h.SiteID = 'HQ' AND h.TransCode = 3 AND h.Void_ = 0 AND NOT EXISTS "
        "(SELECT 1 "
        "FROM DBA.RPPMTSCH s WHERE s.SiteID = h.SiteID AND s.Sys = h.Sys)");
    conn.execute(
        "INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved, "
        "ApprovedDate) "
        "SELECT h.SiteID, h.Sys, 1, 1, 'clerk', h.Approved, CASE WHEN h.Approved = 1 THEN h.TrDate END FROM "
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
