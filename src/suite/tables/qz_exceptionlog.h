// qz_exceptionlog.h: the suite's permanent exception log (QZEXCEPTIONLOG,
// prefix QZE): one line per event a supervisor should be able to read later
// (withdrawn approvals, tax-number events, allowed duplicates). Written only
// through DBA.QZInsert_QZExceptionLog; the exception-log windows copy a
// module's lines of a date range for reading.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZEXCEPTIONLOG_Record {
    rt::LONG Sys = 0;  // line number
    rt::LONG EventDate_DATE = 0;
    rt::LONG EventDate_TIME = 0;
    rt::SHORT EventStatus = 0;
    rt::CSTRING<256> EventStr;
    rt::CSTRING<11> Module;  // "AR", ...
    rt::CSTRING<26> Menu;
    rt::CSTRING<26> Submenu;
    rt::CSTRING<13> LoginID;  // who caused the event
};
const af::TableDef& QZEXCEPTIONLOG_def();

}  // namespace suite

DEBKO_TABLE(QZEXCEPTIONLOG, suite::QZEXCEPTIONLOG_Record, QZEL, suite::QZEXCEPTIONLOG_def);
