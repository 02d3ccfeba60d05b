// vrptransdtlqtycalc.cpp: declaration of the line quantity view (see vrptransdtlqtycalc.h).
#include "debko/dict/vrptransdtlqtycalc.h"

namespace debko {

// Exposes the quantity and unit of each RPTRANSDTL line under the names QtyCalc and UnitCalc, one
// row per line. Nothing is converted or rounded in the select: a QT of 12 comes out as 12, in the
// unit given by UnitID.
const af::TableDef& VRPTRANSDTLQTYCALC_def() {
    using R = VRPTRANSDTLQTYCALC_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VRPTRANSDTLQTYCALC", "vRPDQ");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(QtyCalc)
            .AF_FIELD(UnitCalc)
            .key("PK", {"SiteID", "Sys", "LineNo"}, af::kPrimary)
            .view(
                "SELECT l.SiteID AS SiteID, l.Sys AS Sys, l.LineNo AS LineNo, l.QT AS QtyCalc, "
                "l.UnitID AS UnitCalc FROM DBA.RPTRANSDTL l");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_qty(VRPTRANSDTLQTYCALC_def());
}  // namespace

}  // namespace debko
