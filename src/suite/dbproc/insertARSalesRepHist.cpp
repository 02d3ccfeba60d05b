// insertARSalesRepHist.cpp: DBA.insertARSalesRepHist(rep, name, date, flag, spv)
// writes a period of a sales representative's name and supervisor into
// ARSALESREPHIST. The representative form calls it when it saves a new
// representative (flag 1) and a changed name or supervisor (flag 0); the
// history window reads the rows. The date rule is in docs/salesorg.md.
#include <string>

#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

// The date argument: a date, or its text as yyyy-mm-dd; 0 when it is neither.
rt::LONG date_of(const rt::Value& v) {
    if (v.kind() == rt::Value::Kind::Date) return v.as_date();
    if (v.is_null()) return 0;
    return rt::parse_iso_date(rt::clip(v.as_text())).value_or(0);
}

// The server's date is the program's clock, so both engines stamp the same
// local day.
rt::LONG server_date() {
    return rt::today();
}

rt::Value day(rt::LONG d) {
    return rt::Value::from_date(d);
}

// Inserts the row under the next number; two users numbering at once retry.
void insert_row(db::Connection& conn, const std::string& rep, const std::string& name, rt::LONG start,
                const std::string& spv) {
    for (int attempt = 0;; ++attempt) {
        auto top = conn.query_value("SELECT MAX(No_) FROM DBA.ARSALESREPHIST");
        int64_t no = (top && !top->is_null() ? top->as_int() : 0) + 1;
        try {
            db::Transaction tx(conn);
            conn.execute(
                "INSERT INTO DBA.ARSALESREPHIST (No_, SalesRepID, SalesName, StartDate, EndDate, SpvID) "
                "VALUES (?, ?, ?, ?, NULL, ?)",
                {rt::Value::from_int(no), rt::Value::from_text(rep), rt::Value::from_text(name), day(start),
                 rt::Value::from_text(spv)});
            tx.commit();
            return;
        } catch (const db::DbError& e) {
            if (e.kind() != db::ErrorKind::Constraint || attempt >= 4) throw;
        }
    }
}

Reply insert_hist(db::Connection& conn, std::span<const rt::Value> args) {
    std::string rep = text_of(args, 0);
    std::string name = text_of(args, 1);
    rt::LONG given = date_of(arg(args, 2));
    std::string spv = text_of(args, 4);
    const rt::Value& flag_arg = arg(args, 3);
    int64_t flag = flag_arg.kind() == rt::Value::Kind::Text
                       ? rt::Value(std::string(rt::clip(flag_arg.as_text()))).as_int()
                       : flag_arg.as_int();
    if (rep.empty()) throw Refusal("insertARSalesRepHist: no sales rep ID given");
    if (flag != 0 && flag != 1) throw Refusal("insertARSalesRepHist: the flag must be 0 or 1");

    rt::LONG today = server_date();
    if (!given) given = today;

    // The open period (no end date) of the representative, the latest first.
    auto open =
        conn.query_value("SELECT MAX(No_) FROM DBA.ARSALESREPHIST WHERE SalesRepID = ? AND EndDate IS NULL",
                         {rt::Value::from_text(rep)});
    bool has_open = open && !open->is_null();

    rt::LONG start = given;
    if (flag == 0 && has_open) start = today;
    if (has_open) {
        // The open period ends the day before the new one starts, or on the
        // day it started when that is the same day.
        auto started = conn.query_value("SELECT StartDate FROM DBA.ARSALESREPHIST WHERE No_ = ?", {*open});
        rt::LONG from = started ? started->as_date() : 0;
        rt::LONG end = start - 1;
        if (from && end < from) end = from;
        conn.execute("UPDATE DBA.ARSALESREPHIST SET EndDate = ? WHERE SalesRepID = ? AND EndDate IS NULL",
                     {day(end), rt::Value::from_text(rep)});
    }
    insert_row(conn, rep, name, start, spv);
    return {};
}

}  // namespace

void register_insertARSalesRepHist() {
    define("insertARSalesRepHist", insert_hist);
}

}  // namespace suite::dbproc
