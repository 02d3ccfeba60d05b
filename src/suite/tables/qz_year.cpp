// qz_year.cpp: declaration of the suite's years (see qz_year.h).
#include "suite/tables/qz_year.h"

namespace suite {

const af::TableDef& QZYEAR_def() {
    using R = QZYEAR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZYEAR", "QZY");
        d.AF_FIELD(YearID).AF_FIELD(Description).key("KEY1", {"YearID"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_year(QZYEAR_def());
}  // namespace

}  // namespace suite
