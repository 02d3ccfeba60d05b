// vsumrpccdtl.cpp: declaration of the split totals view (see vsumrpccdtl.h).
#include "debko/dict/vsumrpccdtl.h"

namespace debko {

// Adds up the split rows of a document per cost-centre number: two rows for the same CC_No with
// Pct 30 and 20 become one with 50. The GROUP BY columns are those of the unique key, so the two
// must change together. A document without split rows has no row here, not a zero.
const af::TableDef& VSUMRPCCDTL_def() {
    using R = VSUMRPCCDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VSUMRPCCDTL", "VSU5");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(CC_No)
            .AF_FIELD(Pct)
            .AF_FIELD(Amount)
            .key("PK2", {"SiteID", "Sys", "CC_No"}, af::kUnique | af::kPrimary)
            .view(
                "SELECT c.SiteID AS SiteID, c.Sys AS Sys, c.CC_No AS CC_No, SUM(c.Pct) AS Pct, SUM(c.Amount) "
                "AS "
                "Amount FROM DBA.RPTRCCDTL c GROUP BY c.SiteID, c.Sys, c.CC_No");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_vsu5(VSUMRPCCDTL_def());
}  // namespace

}  // namespace debko
