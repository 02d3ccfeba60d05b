// vccdtl.cpp: declaration of the cost-centre numbers of an account (see vccdtl.h).
#include "debko/dict/vccdtl.h"

namespace debko {

// Lists the cost-centre numbers held for each account by joining them to their names. The left
// join keeps a number that has no name row, with a null description, so a missing name never hides
// a number.
const af::TableDef& VCCDTL_def() {
    using R = VCCDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VCCDTL", "VCC");
        d.AF_FIELD(coaid)
            .AF_FIELD(cc_no)
            .AF_FIELD(description)
            .key("PK_", {"coaid", "cc_no"}, af::kUnique | af::kPrimary)
            .key("COAID_", {"coaid"})
            .view(
                "SELECT a.COAID AS coaid, a.CC_No AS cc_no, n.Description AS description "
                "FROM DBA.GLCOACC a LEFT JOIN DBA.GLCOSTCENTERNAMES n ON n.No_ = a.CC_No");
        return d;
    }();
    return def;
}

namespace {
// Namespace-scope initialization makes the first call, which builds the definition.
const af::Register r_vccdtl(VCCDTL_def());
}  // namespace

}  // namespace debko
