// remarks.cpp: declaration of the document remarks (see remarks.h).
#include "debko/dict/remarks.h"

namespace debko {

const af::TableDef& QZADDITIONALREMARKS_def() {
    using R = QZADDITIONALREMARKS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZADDITIONALREMARKS", "QZAR");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(App)
            .AF_FIELD(Number)
            .AF_FIELD(Remarks)
            .key("QZ_AdditionalRemarks", {"SiteID", "Sys", "App", "Number"}, af::kPrimary | af::kAutoNumber)
            .sql_name("QZAdditionalRemarks");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_remarks(QZADDITIONALREMARKS_def());
}  // namespace

}  // namespace debko
