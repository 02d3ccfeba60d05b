// rptrccdtl.cpp: declaration of the cost-centre split (see rptrccdtl.h).
#include "debko/dict/rptrccdtl.h"

namespace debko {

// The primary key ends in CC_ID, so one cost-centre number can be split over several cost centres
// but names each of them once; the second key stops at CC_No, the level at which the shares are
// added up.
const af::TableDef& RPTRCCDTL_def() {
    using R = RPTRCCDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRCCDTL", "RPT3");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(CC_No)
            .AF_FIELD(CC_ID)
            .AF_FIELD(PCT_)
            .AF_FIELD(Pct)
            .AF_FIELD(Amount)
            .AF_FIELD(Amount1)
            .AF_FIELD(Amount2)
            .key("PK", {"SiteID", "Sys", "CC_No", "CC_ID"}, af::kUnique | af::kPrimary)
            .key("RPTRCCDtl", {"SiteID", "Sys", "CC_No"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_ccdtl(RPTRCCDTL_def());
}  // namespace

}  // namespace debko
