// QZInsert_QZExceptionLogLogin.cpp: DBA.QZInsert_QZExceptionLogLogin(status,
// text, module, menu, submenu, login, flag) appends one line to the suite's
// exception log as QZInsert_QZExceptionLog does, stamped with the login the
// caller names (an empty one: the connection's). The flag keeps the callers'
// argument order; they pass 1.
#include <string>

#include "runtime/strings.h"
#include "suite/dbproc/exception_log.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"

namespace suite::dbproc {

namespace {

Reply insert_line(db::Connection& conn, std::span<const rt::Value> args) {
    const rt::Value& who = arg(args, 5);
    std::string login = who.is_null() ? std::string() : std::string(rt::clip(who.as_text()));
    if (login.empty()) login = Glo::CurrentLogin().str();
    return append_exception_line(conn, args.first(std::min<size_t>(args.size(), 5)), login);
}

}  // namespace

void register_QZInsert_QZExceptionLogLogin() {
    define("QZInsert_QZExceptionLogLogin", insert_line);
}

}  // namespace suite::dbproc
