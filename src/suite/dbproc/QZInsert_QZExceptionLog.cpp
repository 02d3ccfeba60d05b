// QZInsert_QZExceptionLog.cpp: DBA.QZInsert_QZExceptionLog(status, text, module,
// menu, submenu) appends one line to the suite's exception log, stamped with
// the server's date and time and the calling login. It writes in the caller's
// transaction, so a line and the change it reports stand or fall together.
#include <string>

#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/exception_log.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/globals.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i, size_t longest) {
    const rt::Value& v = arg(args, i);
    std::string s = v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
    if (s.size() > longest) s.resize(longest);
    return s;
}

}  // namespace

Reply append_exception_line(db::Connection& conn, std::span<const rt::Value> args, std::string login) {
    const rt::Value& st = arg(args, 0);
    int64_t status = st.is_null() ? 0 : st.as_int();
    std::string text = text_of(args, 1, 255);
    std::string module = text_of(args, 2, 10);
    std::string menu = text_of(args, 3, 25);
    std::string submenu = text_of(args, 4, 25);
    if (login.size() > 12) login.resize(12);
    // Two writers may take the same next number; the key refuses the second,
    // which takes the one after.
    for (int attempt = 0;; ++attempt) {
        auto top = conn.query_value("SELECT MAX(Sys) FROM DBA.QZEXCEPTIONLOG");
        int64_t no = (top && !top->is_null() ? top->as_int() : 0) + 1;
        try {
            db::Transaction tx(conn);
            conn.execute(
                "INSERT INTO DBA.QZEXCEPTIONLOG (Sys, EventDate_DATE, EventDate_TIME, EventStatus, EventStr, "
                "Module, Menu, Submenu, LoginID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {rt::Value::from_int(no), rt::Value::from_date(rt::today()),
                 rt::Value::from_time(rt::clock_time()), rt::Value::from_int(status),
                 rt::Value::from_text(text), rt::Value::from_text(module), rt::Value::from_text(menu),
                 rt::Value::from_text(submenu), rt::Value::from_text(login)});
            tx.commit();
            return Reply{{rt::Value::from_int(no)}};
        } catch (const db::DbError& e) {
            if (e.kind() != db::ErrorKind::Constraint || attempt >= 4) throw;
        }
    }
}

namespace {

Reply insert_line(db::Connection& conn, std::span<const rt::Value> args) {
    return append_exception_line(conn, args, Glo::CurrentLogin().str());
}

}  // namespace

void register_QZInsert_QZExceptionLog() {
    define("QZInsert_QZExceptionLog", insert_line);
}

}  // namespace suite::dbproc
