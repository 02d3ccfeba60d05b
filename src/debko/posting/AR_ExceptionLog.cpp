// AR_ExceptionLog.cpp: "Exception Log", the window that asks for a date range,
// has DBA.QZ_InsertTempExceptionLog copy the module's log lines of the range
// into a session of QZTEMPEXCEPTIONLOG, shows them in BrowseAR_QZEXceptionLog
// and deletes the session's rows when the list closes. Opened from the host's
// menu; the permanent log is never changed here.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/posting/posting.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "Exception Log",
    .controls = {rt::prompt("From Date:"), rt::entry("?DATE1", "@d6-"), rt::prompt("To Date:"),
                 rt::entry("?DATE2", "@d6-"), rt::button("?OKBUTTON", "OK"),
                 rt::button("?CANCELBUTTON", "Cancel")}};

const suite::ProcessWindow kDialog{
    .window = &kWindow, .tables = {&DUMMYTOTALS}, .ok = "?OKBUTTON", .cancel = "?CANCELBUTTON"};

}  // namespace

void AR_ExceptionLog() {
    rt::LONG from = rt::today(), to = rt::today();
    suite::ProcessProcedure dlg(kDialog, "AR_ExceptionLog");
    dlg.window().bind("?DATE1", &from);
    dlg.window().bind("?DATE2", &to);
    dlg.work([&] {
        rt::LONG session = 0;
        suite::SqlReply q;
        if (!q.call("DBA.QZ_InsertTempExceptionLog",
                    {rt::Value::from_date(from), rt::Value::from_date(to),
                     rt::Value::from_text(Glo::CurrentLogin().str()), rt::Value::from_text("AR")}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        else if (q.next())
            session = DUM.LongResult;
        BrowseAR_QZEXceptionLog(session);
        // Without a session there is nothing of ours to delete.
        if (session == 0) return;
        if (!q.send("DELETE FROM DBA.QZTEMPEXCEPTIONLOG WHERE SessionID = ?", {rt::Value::from_int(session)}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    });
    dlg.run();
}

}  // namespace debko
