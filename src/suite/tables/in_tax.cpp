// in_tax.cpp: declarations of the unit-set, tax-detail and tax-type tables
// (see in_tax.h).
#include "suite/tables/in_tax.h"

namespace suite {

const af::TableDef& INUNITSETDTL_def() {
    using R = INUNITSETDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INUNITSETDTL", "INU3");
        d.AF_FIELD(UnitSetID)
            .AF_FIELD(No_)
            .AF_FIELD(UnitID)
            .AF_FIELD(Factor)
            .key("KEY1", {"UnitSetID", "No_"}, af::kUnique | af::kPrimary)
            .key("KEY_Unit", {"UnitSetID", "UnitID"});
        return d;
    }();
    return def;
}

const af::TableDef& INTAXDETAIL_def() {
    using R = INTAXDETAIL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INTAXDETAIL", "INT4");
        d.AF_FIELD(TaxGroupID)
            .AF_FIELD(No_)
            .AF_FIELD(TaxType)
            .AF_FIELD(TaxPct)
            .key("KEY1", {"TaxGroupID", "No_"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}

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
const af::Register r_unit_set(INUNITSETDTL_def());
const af::Register r_tax_detail(INTAXDETAIL_def());
const af::Register r_tax_type(QZTAXTYPE_def());
}  // namespace

}  // namespace suite
