// in_tax.cpp: declaration of the tax types (see in_tax.h).
#include "suite/tables/in_tax.h"

namespace suite {

const af::TableDef& QZTAXTYPE_def() {
    using R = QZTAXTYPE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTAXTYPE", "QZTT");
        d.AF_FIELD(TaxType)
            .AF_FIELD(Description)
            .AF_FIELD(RoundStep)
            .key("KEY1", {"TaxType"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_tax_type(QZTAXTYPE_def());
}  // namespace

}  // namespace suite
