// qz_exceptionlog.cpp: declaration of the exception log (see qz_exceptionlog.h).
#include "suite/tables/qz_exceptionlog.h"

namespace suite {

const af::TableDef& QZEXCEPTIONLOG_def() {
    using R = QZEXCEPTIONLOG_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZEXCEPTIONLOG", "QZEL");
        d.AF_FIELD(Sys)
            .AF_DATE(EventDate_DATE)
            .AF_TIME(EventDate_TIME)
            .AF_FIELD(EventStatus)
            .AF_FIELD(EventStr)
            .AF_FIELD(Module)
            .AF_FIELD(Menu)
            .AF_FIELD(Submenu)
            .AF_FIELD(LoginID)
            .key("PK", {"Sys"}, af::kPrimary | af::kAutoNumber)
            // A module's lines of a date range.
            .key("KEY_ModuleDate", {"Module", "EventDate_DATE"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_exception_log(QZEXCEPTIONLOG_def());
}  // namespace

}  // namespace suite
