// varinvtocreditadj.cpp: declaration of the documents open to a credit
// adjustment (see varinvtocreditadj.h).
#include "debko/dict/varinvtocreditadj.h"

#include <string>

#include "debko/dict/open_invoices.h"

namespace debko {

// Declares the view that offers documents for a credit adjustment, with the amount and percentage
// still outstanding. The inner select computes OSValue from the header and its counted
// allocations, so the outer one can filter on it and derive the percentage from it.
const af::TableDef& VAR_INVTOCREDITADJ_def() {
    using R = VAR_INVTOCREDITADJ_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VAR_INVTOCREDITADJ", "VAR7");
        // Allocations are summed over the whole document, whichever schedule row they pay. With
        // NetAmt 400 and 100 allocated, OSValue is 300 and OSPctValue 75. OSValue is rounded to 4
        // places before the test above 0, so a smaller residue does not keep a paid document
        // listed. NetAmt > 0 also keeps the divisor of the percentage from being zero.
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(TRNo)
            .AF_DATE(TRDate)
            .AF_FIELD(PeriodID)
            .AF_FIELD(EntityID)
            .AF_FIELD(CustID)
            .AF_FIELD(CurrencyID)
            .AF_FIELD(NetAmt)
            .AF_FIELD(OSValue)
            .AF_FIELD(OSPctValue)
            .key("PK_", {"SiteID", "Sys"}, af::kUnique | af::kPrimary)
            .key("Key_TRNo", {"TRNo"})
            .view(
                "SELECT v.SiteID AS SiteID, v.Sys AS Sys, v.TRNo AS TRNo, v.TRDate AS TRDate, "
                "v.PeriodID AS PeriodID, v.EntityID AS EntityID, v.CustID AS CustID, "
                "v.CurrencyID AS CurrencyID, v.NetAmt AS NetAmt, v.OSValue AS OSValue, "
                "ROUND(v.OSValue * 100 / v.NetAmt, 6) AS OSPctValue FROM ("
                "SELECT h.SiteID AS SiteID, h.Sys AS Sys, h.TrNo AS TRNo, h.TrDate AS TRDate, "
                "h.PeriodID AS PeriodID, h.EntityID AS EntityID, h.CustID AS CustID, "
                "h.CurrencyID AS CurrencyID, h.NetAmt AS NetAmt, ROUND(h.NetAmt - (SELECT "
                "COALESCE(SUM(a.Amount), 0) FROM DBA.RPPMTALLOCATION a WHERE a.SchSiteID = h.SiteID AND "
                "a.SchSys = h.Sys AND " +
                allocation_counts("a") +
                "), 4) AS OSValue FROM DBA.RPTRANSHDR h WHERE h.TransCode IN (3, 13) AND h.Approved = 1 "
                "AND h.Void_ = 0 AND h.NetAmt > 0) v WHERE v.OSValue > 0");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_var7(VAR_INVTOCREDITADJ_def());
}  // namespace

}  // namespace debko
