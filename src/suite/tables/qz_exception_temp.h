// qz_exception_temp.h: QZTEMPEXCEPTIONLOG, the per-session copy of exception-log
// lines that a reader of the log works on: DBA.QZ_InsertTempExceptionLog fills
// one session from the permanent log, the list shows it, and the reader
// deletes the session's rows when it is done.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZTEMPEXCEPTIONLOG_Record {
    rt::LONG SessionID = 0;
    rt::LONG Sys = 0;  // line within the session, from 1
    rt::LONG EventDate_DATE = 0;
    rt::LONG EventDate_TIME = 0;
    rt::SHORT EventStatus = 0;
    rt::CSTRING<256> EventStr;
    rt::CSTRING<26> Menu;
    rt::CSTRING<26> Submenu;
    rt::CSTRING<13> LoginID;  // who caused the event
};
const af::TableDef& QZTEMPEXCEPTIONLOG_def();

// The last session id handed out; one row.
struct QZTEMPEXCEPTIONSESSION_Record {
    rt::LONG ID = 0;
    rt::LONG LastSessionID = 0;
};
const af::TableDef& QZTEMPEXCEPTIONSESSION_def();

}  // namespace suite

DEBKO_TABLE(QZTEMPEXCEPTIONLOG, suite::QZTEMPEXCEPTIONLOG_Record, QZE2, suite::QZTEMPEXCEPTIONLOG_def);
