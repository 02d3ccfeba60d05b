// exception_log.cpp: the exception log's line append (see exception_log.h).
#include "suite/dbproc/exception_log.h"

#include "runtime/date.h"
#include "runtime/strings.h"

namespace suite::dbproc {

namespace {
// Appends one line to the exception log under the next free number and returns that number. The
// texts are clipped and cut once, before a loop that reads the highest number, inserts one above
// it and tries again when another writer took it first.
std::string cut(std::string s, size_t longest) {
    s = std::string(rt::clip(s));
    // The limit counts bytes, as size() does, and utf8_cut chooses the length kept within it.
    if (s.size() > longest) s.resize(rt::utf8_cut(s, longest));
    return s;
}
}  // namespace

int64_t append_exception_line(db::Connection& conn, int64_t status, std::string text, std::string module,
                              std::string menu, std::string submenu, std::string login) {
    text = cut(std::move(text), 255);
    module = cut(std::move(module), 10);
    menu = cut(std::move(menu), 25);
    submenu = cut(std::move(submenu), 25);
    login = cut(std::move(login), 12);
    // Two writers may take the same next number; the key refuses the second,
    // which takes the one after.
    for (int attempt = 0;; ++attempt) {
        auto top = conn.query_value("SELECT MAX(Sys) FROM DBA.QZEXCEPTIONLOG");
        // MAX over an empty log is NULL, so the first line gets number 1.
        int64_t no = (top && !top->is_null() ? top->as_int() : 0) + 1;
        try {
            // Opened anew for each attempt, so a refused insert is undone before the number is
            // read again; PostgreSQL accepts no further statements in a transaction after an error
            // until it is rolled back.
            db::Transaction tx(conn);
            conn.execute(
                "INSERT INTO DBA.QZEXCEPTIONLOG (Sys, EventDate_DATE, EventDate_TIME, EventStatus, EventStr, "
                "Module, Menu, Submenu, LoginID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {rt::Value::from_int(no), rt::Value::from_date(rt::today()),
                 rt::Value::from_time(rt::clock_time()), rt::Value::from_int(status),
                 rt::Value::from_text(text), rt::Value::from_text(module), rt::Value::from_text(menu),
                 rt::Value::from_text(submenu), rt::Value::from_text(login)});
            tx.commit();
            return no;
        } catch (const db::DbError& e) {
            // Attempts count from 0, so the fifth key collision is passed on; any other error is
            // passed on at once.
            if (e.kind() != db::ErrorKind::Constraint || attempt >= 4) throw;
        }
    }
}

}  // namespace suite::dbproc
