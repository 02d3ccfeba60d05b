// qz_reason.cpp: declaration of the suite's reasons (see qz_reason.h).
#include "suite/tables/qz_reason.h"

namespace suite {

// The reason table's definition is built once, on first call, and registered at start-up; its
// second key groups reasons by Trans, then ReasonType, and many reasons may share one such pair.
const af::TableDef& QZREASON_def() {
    using R = QZREASON_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZREASON", "QZRS");
        d.AF_FIELD(ReasonID)
            .AF_FIELD(Description)
            .AF_FIELD(Trans)
            .AF_FIELD(ReasonType)
            .key("QZReason", {"ReasonID"}, af::kUnique | af::kPrimary)
            .key("KEY_Trans", {"Trans", "ReasonType"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_reason(QZREASON_def());
}  // namespace

}  // namespace suite
