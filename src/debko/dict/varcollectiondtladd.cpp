// varcollectiondtladd.cpp: declaration of the collectable-instalment view
// (see varcollectiondtladd.h).
#include "debko/dict/varcollectiondtladd.h"

#include "debko/dict/open_invoices.h"

namespace debko {

// Declares the view of instalments a collection sheet may still take, and registers it after the
// open-invoice view it selects from. It narrows that view to sales invoices with something left to
// pay and looks up the collector through the customer.
const af::TableDef& VARCOLLECTIONDTLADD_def() {
    using R = VARCOLLECTIONDTLADD_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VARCOLLECTIONDTLADD", "vARCA");
        // The run test matches invoice and schedule line, so a run holding instalment 1 leaves
        // instalment 2 available. Once that run is confirmed or voided, instalment 1 comes back if
        // its Discrepancy is still above 0. The left joins keep instalments whose customer has no
        // collector, with a null CollectorName.
        d.AF_FIELD(CustID)
            .AF_FIELD(EntityID)
            .AF_FIELD(siteid)
            .AF_DATE(duedate)
            .AF_FIELD(TrNo)
            .AF_FIELD(No_)
            .AF_FIELD(CollectorName)
            .key("PK", {"TrNo", "No_"}, af::kPrimary)
            .view(
                "SELECT v.CustID AS CustID, v.EntityID AS EntityID, v.SiteID AS siteid, v.Duedate AS "
                "duedate, "
                "v.TRNo AS TrNo, v.No_ AS No_, c.Name_ AS CollectorName "
                "FROM DBA.vInvoiceToPay v JOIN DBA.RPTRANSHDR h ON h.SiteID = v.SiteID AND h.Sys = v.Sys "
                "LEFT JOIN DBA.ARCustomer cu ON cu.CustID = v.CustID "
                "LEFT JOIN DBA.ARCOLLECTOR c ON c.CollectorID = cu.CollectorID "
                "WHERE h.TransCode = 3 AND v.PaymentCloseFlag = 0 AND v.Discrepancy > 0 "
                "AND NOT EXISTS (SELECT 1 FROM DBA.ARCollectionDtl d JOIN DBA.ARCollection r "
                "ON r.SiteID = d.SiteID AND r.Sys = d.Sys WHERE d.InvoiceNo = v.TRNo AND d.SchNo = v.No_ "
                "AND r.Confirm = 0 AND r.Void_ = 0)")
            .sql_name("vARCollectionDtlAdd");
        return d;
    }();
    return def;
}

namespace {
// The view reads the open-invoice view and the runs: those are made first.
const af::Register r_to_pay(VINVOICETOPAY_def());
const af::Register r_view(VARCOLLECTIONDTLADD_def());
}  // namespace

}  // namespace debko
