// qztempccid.cpp: declaration of the cost-centre scratch rows (see qztempccid.h).
#include "debko/dict/qztempccid.h"

namespace debko {

// Built on the first call and handed out by reference afterwards, so a static initialiser in
// another file may ask for it before r_scratch exists.
const af::TableDef& QZTEMPCCID_def() {
    using R = QZTEMPCCID_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTEMPCCID", "QZTCC");
        // CC_ID closes the unique key: an id may recur under another CC_No or LineNo, but not
        // twice under the same one.
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(Module)
            .AF_FIELD(CC_No)
            .AF_FIELD(CC_ID)
            .AF_FIELD(Pct)
            .AF_FIELD(Amount)
            .AF_FIELD(Amount1)
            .AF_FIELD(Amount2)
            .AF_FIELD(Selected)
            .key("QZTempCCID", {"SiteID", "Sys", "LineNo", "Module", "CC_No", "CC_ID"},
                 af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_scratch(QZTEMPCCID_def());
}  // namespace

}  // namespace debko
