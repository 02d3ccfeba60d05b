// QZInsert_QZExceptionLogLogin.cpp: DBA.QZInsert_QZExceptionLogLogin(status,
// text, module, menu, submenu, login [, flag]) appends one line to the suite's
// exception log like QZInsert_QZExceptionLog, for the login the caller names.
// The seventh argument (the collections pass 1) is taken and not kept: the log
// has no column for it. Written in the caller's transaction.
#include <string>

#include "db/connection.h"
#include "runtime/strings.h"
#include "suite/dbproc/exception_log.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

Reply insert_line(db::Connection& conn, std::span<const rt::Value> args) {
    if (args.size() < 6 || args.size() > 7)
        throw Refusal("QZInsert_QZExceptionLogLogin takes 6 or 7 arguments.");
    const rt::Value& st = arg(args, 0);
    int64_t no =
        append_exception_line(conn, st.is_null() ? 0 : st.as_int(), text_of(args, 1), text_of(args, 2),
                              text_of(args, 3), text_of(args, 4), text_of(args, 5));
    return Reply{{rt::Value::from_int(no)}};
}

}  // namespace

void register_QZInsert_QZExceptionLogLogin() {
    define("QZInsert_QZExceptionLogLogin", insert_line);
}

}  // namespace suite::dbproc
