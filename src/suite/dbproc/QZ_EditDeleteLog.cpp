// QZ_EditDeleteLog.cpp: DBA.QZ_EditDeleteLog(module, transaction code, type,
// number, login) writes one edit-log line for a document deleted from its
// list, stamped with the server's date and time. It writes in the caller's
// transaction; two writers taking the same next line number retry.
#include <string>

#include "db/connection.h"
#include "db/error.h"
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i, size_t limit) {
    const rt::Value& v = arg(args, i);
    std::string s = v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
    if (s.size() > limit) s.resize(limit);
    return s;
}

Reply write_line(db::Connection& conn, std::span<const rt::Value> args) {
    std::string app = text_of(args, 0, 3);
    const rt::Value& code = arg(args, 1);
    std::string type = text_of(args, 2, 5);
    std::string trno = text_of(args, 3, 15);
    std::string login = text_of(args, 4, 12);
    for (int attempt = 0;; ++attempt) {
        auto top = conn.query_value("SELECT MAX(Sys) FROM DBA.QZEDITDELETELOG");
        int64_t no = (top && !top->is_null() ? top->as_int() : 0) + 1;
        try {
            db::Transaction tx(conn);
            conn.execute(
                "INSERT INTO DBA.QZEDITDELETELOG (Sys, App, TransCode, TrType, TrNo, LoginID, LogDate_DATE, "
                "LogDate_TIME) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {rt::Value::from_int(no), rt::Value::from_text(app),
                 rt::Value::from_int(code.is_null() ? 0 : code.as_int()), rt::Value::from_text(type),
                 rt::Value::from_text(trno), rt::Value::from_text(login), rt::Value::from_date(rt::today()),
                 rt::Value::from_time(rt::clock_time())});
            tx.commit();
            return Reply{{rt::Value::from_int(no)}};
        } catch (const db::DbError& e) {
            if (e.kind() != db::ErrorKind::Constraint || attempt >= 4) throw;
        }
    }
}

}  // namespace

void register_QZ_EditDeleteLog() {
    define("QZ_EditDeleteLog", write_line);
}

}  // namespace suite::dbproc
