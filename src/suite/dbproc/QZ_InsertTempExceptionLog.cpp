// QZ_InsertTempExceptionLog.cpp: DBA.QZ_InsertTempExceptionLog(from date, to
// date, login, module) copies the exception-log lines of the module dated in
// the range, of every login, into QZTEMPEXCEPTIONLOG under a new session id
// and answers that id. Ids come from one counter row that advances in the
// caller's transaction, so two readers never share a session; 0 is never
// given. The login is only the reader's: each line keeps its own login.
// AR_ExceptionLog calls it.
#include <string>

#include "db/connection.h"
#include "db/error.h"
#include "runtime/date.h"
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

rt::LONG date_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    if (v.kind() == rt::Value::Kind::Date || v.kind() == rt::Value::Kind::DateTime) return v.as_date();
    if (v.kind() == rt::Value::Kind::Int) return static_cast<rt::LONG>(v.as_int());
    auto d = rt::parse_iso_date(rt::clip(v.as_text()));
    if (!d) throw Refusal("Not a date: " + v.as_text());
    return *d;
}

Reply copy_lines(db::Connection& conn, std::span<const rt::Value> args) {
    rt::LONG from = date_of(args, 0), to = date_of(args, 1);
    std::string module = text_of(args, 3);
    rt::LONG session = new_temp_log_session(conn);
    // Leftovers of an earlier run under the same id (after a wrap) go first.
    conn.execute("DELETE FROM DBA.QZTEMPEXCEPTIONLOG WHERE SessionID = ?", {rt::Value::from_int(session)});
    conn.execute(
        "INSERT INTO DBA.QZTEMPEXCEPTIONLOG (SessionID, Sys, EventDate_DATE, EventDate_TIME, EventStatus, "
        "EventStr, "
        "Menu, Submenu, LoginID) SELECT ?, Sys, EventDate_DATE, EventDate_TIME, EventStatus, EventStr, Menu, "
        "Submenu, LoginID FROM DBA.QZEXCEPTIONLOG WHERE Module = ? AND EventDate_DATE >= ? AND "
        "EventDate_DATE <= ?",
        {rt::Value::from_int(session), rt::Value::from_text(module), rt::Value::from_date(from),
         rt::Value::from_date(to)});
    return Reply{{rt::Value::from_int(session)}};
}

}  // namespace

rt::LONG new_temp_log_session(db::Connection& conn) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Past the largest LONG the ids start again at 1.
        if (conn.execute("UPDATE DBA.QZTEMPEXCEPTIONSESSION SET LastSessionID = CASE WHEN LastSessionID >= "
                         "2147483647 OR LastSessionID < 0 THEN 1 ELSE LastSessionID + 1 END WHERE ID = 1") ==
            0) {
            try {
                db::Transaction tx(conn);
                conn.execute("INSERT INTO DBA.QZTEMPEXCEPTIONSESSION (ID, LastSessionID) VALUES (1, 1)");
                tx.commit();
            } catch (const db::DbError& e) {
                if (e.kind() == db::ErrorKind::Constraint) continue;  // another reader made the row first
                throw;
            }
        }
        auto id = conn.query_value("SELECT LastSessionID FROM DBA.QZTEMPEXCEPTIONSESSION WHERE ID = 1");
        if (id && id->as_int() > 0) return static_cast<rt::LONG>(id->as_int());
    }
    throw Refusal("QZ_InsertTempExceptionLog: no session id could be taken");
}

void register_QZ_InsertTempExceptionLog() {
    define("QZ_InsertTempExceptionLog", copy_lines);
}

}  // namespace suite::dbproc
