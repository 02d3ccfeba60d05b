// vreturndtl.cpp: declaration of the view of inventory return lines (see
// vreturndtl.h).
#include "debko/dict/vreturndtl.h"

namespace debko {

// Joins inventory headers with TransCode 4 to their lines on SiteID and Sys, giving one row per
// line with the header's values repeated. A header with three lines yields three rows with the
// same RETURNNO, which is why that key is not unique while the primary key needs LineNo. The inner
// join leaves out a header without lines.
const af::TableDef& VRETURNDTL_def() {
    using R = VRETURNDTL_Record;
    // The SQL aliases match the names of the bound fields, so renaming one means changing both, as
    // with UnitID, read here as UnitCalc.
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VRETURNDTL", "VRE2");
        d.AF_FIELD(RETURNNO)
            .AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(trno)
            .AF_DATE(TrDate)
            .AF_FIELD(TrManualRef)
            .AF_FIELD(LineNo)
            .AF_FIELD(ItemID)
            .AF_FIELD(LocationID)
            .AF_FIELD(QT)
            .AF_FIELD(Description)
            .AF_FIELD(UnitPrice)
            .AF_FIELD(GrossAmt)
            .AF_FIELD(UnitCalc)
            .key("PK", {"trno", "SiteID", "Sys", "LineNo"}, af::kUnique | af::kPrimary)
            .key("KEY_RETURNNO", {"RETURNNO"})
            // Inventory sales returns carry the AR return they were invoiced as in InvoiceNo.
            .view(
                "SELECT h.InvoiceNo AS RETURNNO, h.SiteID AS SiteID, h.Sys AS Sys, h.TRNo AS trno, "
                "h.TRDate AS TrDate, h.TrManualRef AS TrManualRef, d.LineNo AS LineNo, d.ItemID AS ItemID, "
                "d.LocationID AS LocationID, d.QT AS QT, d.Description AS Description, d.UnitPrice AS "
                "UnitPrice, "
                "d.GrossAmt AS GrossAmt, d.UnitID AS UnitCalc FROM DBA.INTRANSHDR h JOIN DBA.INTRANSDTL d ON "
                "d.SiteID = h.SiteID AND d.Sys = h.Sys WHERE h.TransCode = 4");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_vre2(VRETURNDTL_def());
}  // namespace

}  // namespace debko
