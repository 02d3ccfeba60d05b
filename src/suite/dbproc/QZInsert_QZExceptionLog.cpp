// QZInsert_QZExceptionLog.cpp: DBA.QZInsert_QZExceptionLog(status, text, module,
// menu, submenu) appends one line to the suite's exception log, stamped with
// the server's date and time and the calling login. It writes in the caller's
// transaction, so a line and the change it reports stand or fall together.
#include <string>

#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/exception_log.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

Reply insert_line(db::Connection& conn, std::span<const rt::Value> args) {
    const rt::Value& st = arg(args, 0);
    int64_t no =
        append_exception_line(conn, st.is_null() ? 0 : st.as_int(), text_of(args, 1), text_of(args, 2),
                              text_of(args, 3), text_of(args, 4), Glo::CurrentLogin().str());
    return Reply{{rt::Value::from_int(no)}};
}

}  // namespace

void register_QZInsert_QZExceptionLog() {
    define("QZInsert_QZExceptionLog", insert_line);
}

}  // namespace suite::dbproc
