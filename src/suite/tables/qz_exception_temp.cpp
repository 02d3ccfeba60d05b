// qz_exception_temp.cpp: declarations of the exception log's session copies (see qz_exception_temp.h).
#include "suite/tables/qz_exception_temp.h"

namespace suite {

const af::TableDef& QZTEMPEXCEPTIONLOG_def() {
    using R = QZTEMPEXCEPTIONLOG_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTEMPEXCEPTIONLOG", "QZE2");
        d.AF_FIELD(SessionID)
            .AF_FIELD(Sys)
            .AF_DATE(EventDate_DATE)
            .AF_TIME(EventDate_TIME)
            .AF_FIELD(EventStatus)
            .AF_FIELD(EventStr)
            .AF_FIELD(Menu)
            .AF_FIELD(Submenu)
            .AF_FIELD(LoginID)
            .key("PK", {"SessionID", "Sys"}, af::kPrimary)
            // The list's sort orders, within one session.
            .key("KEY_Date", {"SessionID", "EventDate_DATE", "EventDate_TIME", "Sys"})
            .key("KEY_Time", {"SessionID", "EventDate_TIME", "Sys"})
            .key("KEY_Menu", {"SessionID", "Menu", "Sys"})
            .key("KEY_Submenu", {"SessionID", "Submenu", "Sys"})
            .key("KEY_Status", {"SessionID", "EventStatus", "Sys"})
            .key("KEY_Event", {"SessionID", "EventStr", "Sys"})
            // A run's log list, whose session the window sets when it opens.
            .key("KEY_Sys", {"Sys"});
        return d;
    }();
    return def;
}

const af::TableDef& QZTEMPEXCEPTIONSESSION_def() {
    using R = QZTEMPEXCEPTIONSESSION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZTEMPEXCEPTIONSESSION", "QZE3");
        d.AF_FIELD(ID).AF_FIELD(LastSessionID).key("PK", {"ID"}, af::kPrimary);
        return d;
    }();
    return def;
}

namespace {
const af::Register r_temp_log(QZTEMPEXCEPTIONLOG_def());
const af::Register r_temp_sessions(QZTEMPEXCEPTIONSESSION_def());
}  // namespace

}  // namespace suite
