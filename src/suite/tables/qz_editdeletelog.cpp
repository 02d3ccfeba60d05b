// qz_editdeletelog.cpp: declaration of the suite's edit log (see qz_editdeletelog.h).
#include "suite/tables/qz_editdeletelog.h"

namespace suite {

// Builds the log's table definition once, on the first call, and registers it during static
// initialization. Sys is the auto-numbered primary key, so it identifies a log line, while a
// second key gives access by document number.
const af::TableDef& QZEDITDELETELOG_def() {
    using R = QZEDITDELETELOG_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZEDITDELETELOG", "QZED");
        d.AF_FIELD(Sys)
            .AF_FIELD(App)
            .AF_FIELD(TransCode)
            .AF_FIELD(TrType)
            .AF_FIELD(TrNo)
            .AF_FIELD(LoginID)
            .AF_DATE(LogDate_DATE)
            .AF_TIME(LogDate_TIME)
            .key("PK", {"Sys"}, af::kPrimary | af::kAutoNumber)
            .key("KEY_TrNo", {"TrNo"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_edit_delete_log(QZEDITDELETELOG_def());
}  // namespace

}  // namespace suite
