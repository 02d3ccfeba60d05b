// remarks.cpp: declaration of the document remarks (see remarks.h).
#include "debko/dict/remarks.h"

namespace debko {

const af::TableDef& QZADDITIONALREMARKS_def() {
    using R = QZADDITIONALREMARKS_Record;
    static const af::TableDef def = [] {
        // Number comes last in the key, after the document and App, so the remarks of one document
        // and module lie together in number order.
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

const af::TableDef& QZADDITIONALREMARKSDETAIL_def() {
    using R = QZADDITIONALREMARKSDETAIL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZADDITIONALREMARKSDETAIL", "QZAD");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(App)
            .AF_FIELD(Number)
            .AF_FIELD(Remarks)
            .key("QZ_AdditionalRemarksDetail", {"SiteID", "Sys", "LineNo", "App", "Number"},
                 af::kPrimary | af::kAutoNumber)
            .sql_name("QZAdditionalRemarksDetail");
        return d;
    }();
    return def;
}

namespace {
// These run during static initialisation and build both definitions through the functions above; a
// definition kept as a plain global elsewhere could still be unconstructed at that point.
const af::Register r_remarks(QZADDITIONALREMARKS_def());
const af::Register r_line_remarks(QZADDITIONALREMARKSDETAIL_def());
}  // namespace

}  // namespace debko
