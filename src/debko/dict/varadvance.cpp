// varadvance.cpp: declaration of the advance line view (see varadvance.h).
#include "debko/dict/varadvance.h"

namespace debko {

// Declares a read-only view that works out, per advance line, what is allocated and what is still
// open. The inner select picks the lines and computes Paid; the outer one exists so that
// Discrepancy can use Paid by name instead of repeating its subqueries. The description is built
// on the first call and handed to the dictionary by the registration below.
const af::TableDef& VARADVANCE_def() {
    using R = VARADVANCE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VARADVANCE", "VARADV");
        // Advances find their allocations by document number and line (AdvTrNo, AdvLineNo),
        // deductions by their own SiteID, Sys and LineNo; COALESCE makes Paid 0 where there are
        // none. Discrepancy keeps the sign of NetAmt until it is used up: 1000 with 300 allocated
        // leaves 700, and -1000 with 400 allocated leaves -600. The void test on the allocating
        // document is needed only for advances, since a deduction's own document has already
        // passed Void_ = 0. Approved is not filtered, so readers must test it themselves.
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(TRNo)
            .AF_DATE(TRDate)
            .AF_FIELD(EntityID)
            .AF_FIELD(CustID)
            .AF_FIELD(LineNo)
            .AF_FIELD(NetAmt)
            .AF_FIELD(Remarks)
            .AF_FIELD(Paid)
            .AF_FIELD(Discrepancy)
            .AF_FIELD(TrManualRef)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(OrderNo)
            .AF_FIELD(TaxCalc)
            .AF_FIELD(ProjectID)
            .AF_FIELD(PeriodID)
            .AF_FIELD(Approved)
            .AF_FIELD(ItemID)
            .key("KEY_TrNo_LineNo", {"TRNo", "LineNo"}, af::kPrimary)
            .key("Key_Cust", {"CustID"})
            .key("Key_OrderNo", {"OrderNo"})
            .key("FK_vARAdvance_REF_RPTransHdr", {"SiteID", "Sys"})
            .view(
                "SELECT v.SiteID AS SiteID, v.Sys AS Sys, v.TRNo AS TRNo, v.TRDate AS TRDate, "
                "v.EntityID AS EntityID, v.CustID AS CustID, v.LineNo AS LineNo, v.NetAmt AS NetAmt, "
                "v.Remarks AS Remarks, v.Paid AS Paid, "
                "CASE WHEN v.NetAmt >= 0 THEN v.NetAmt - v.Paid ELSE v.NetAmt + v.Paid END AS Discrepancy, "
                "v.TrManualRef AS TrManualRef, v.CurrencyID AS CurrencyID, v.OrderNo AS OrderNo, "
                "v.TaxCalc AS TaxCalc, v.ProjectID AS ProjectID, v.PeriodID AS PeriodID, "
                "v.Approved AS Approved, v.ItemID AS ItemID FROM ("
                "SELECT d.SiteID AS SiteID, d.Sys AS Sys, h.TrNo AS TRNo, h.TrDate AS TRDate, "
                "h.EntityID AS EntityID, h.CustID AS CustID, d.LineNo AS LineNo, d.Taxable AS NetAmt, "
                "d.Remarks AS Remarks, "
                "CASE WHEN d.Taxable >= 0 THEN COALESCE((SELECT SUM(a.Amount) FROM DBA.RPADVALLOCATION a "
                "WHERE a.AdvTrNo = h.TrNo AND a.AdvLineNo = d.LineNo AND NOT EXISTS (SELECT 1 FROM "
                "DBA.RPTRANSHDR x WHERE x.SiteID = a.SiteID AND x.Sys = a.Sys AND x.Void_ <> 0)), 0) "
                "ELSE COALESCE((SELECT SUM(a.Amount) FROM DBA.RPADVALLOCATION a WHERE a.SiteID = d.SiteID "
                "AND a.Sys = d.Sys AND a.LineNo = d.LineNo), 0) END AS Paid, "
                "h.TrManualRef AS TrManualRef, h.CurrencyID AS CurrencyID, d.OrderNo AS OrderNo, "
                "h.TaxCalc AS TaxCalc, h.ProjectID AS ProjectID, h.PeriodID AS PeriodID, "
                "h.Approved AS Approved, d.ItemID AS ItemID "
                "FROM DBA.RPTRANSDTL d JOIN DBA.RPTRANSHDR h ON h.SiteID = d.SiteID AND h.Sys = d.Sys "
                "JOIN DBA.INITEM i ON i.ItemID = d.ItemID JOIN DBA.INGLGROUP g ON g.ID = i.GL_GroupID "
                "WHERE g.X = 2 AND h.Void_ = 0) v");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_advance(VARADVANCE_def());
}  // namespace

}  // namespace debko
