// arcustextfields.cpp: declaration of the extra-field code lists (see arcustextfields.h).
#include "debko/dict/arcustextfields.h"

namespace debko {

const af::TableDef& ARCUSTEXTFIELDS_def() {
    using R = ARCUSTEXTFIELDS_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARCUSTEXTFIELDS", "ARCC1");
        // A code is unique within its kind: the same ID may stand in two lists.
        d.AF_FIELD(ID)
            .AF_FIELD(Description)
            .AF_FIELD(ExtFieldsType)
            .key("KEY1", {"ExtFieldsType", "ID"}, af::kPrimary)
            .key("Desc", {"ExtFieldsType", "Description"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_extfields(ARCUSTEXTFIELDS_def());
}  // namespace

}  // namespace debko
