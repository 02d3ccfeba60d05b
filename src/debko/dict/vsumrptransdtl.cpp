// vsumrptransdtl.cpp: declaration of the line totals view (see vsumrptransdtl.h).
#include "debko/dict/vsumrptransdtl.h"

namespace debko {

const af::TableDef& VSUMRPTRANSDTL_def() {
    using R = VSUMRPTRANSDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VSUMRPTRANSDTL", "VSUMRP");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(GrossAmt)
            .AF_FIELD(DiscAmt)
            .AF_FIELD(DiscRnd)
            .AF_FIELD(NetAmt)
            .key("PK_", {"SiteID", "Sys"}, af::kPrimary)
            // Discount and rounding as the invoice form shows it: the lines' own
            // discounts and their shares of the invoice discount, less rounding.
            .view(
                "SELECT l.SiteID AS SiteID, l.Sys AS Sys, SUM(l.GrossAmt) AS GrossAmt, SUM(l.DiscAmt) AS "
                "DiscAmt, SUM(l.DiscAmt + l.InvDiscAmt - l.Rounding) AS DiscRnd, SUM(l.NetAmt) AS NetAmt "
                "FROM DBA.RPTRANSDTL l GROUP BY l.SiteID, l.Sys");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_sum(VSUMRPTRANSDTL_def());
}  // namespace

}  // namespace debko
