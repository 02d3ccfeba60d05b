// database_clock.cpp: the database's own date and time (see database_clock.h).
#include <atomic>
#include <string>

#include "db/database_clock.h"
#include "runtime/strings.h"

namespace db {

namespace {

// Asks the database for its local time and moves it by an offset in seconds that tests may set.
// The offset is one atomic value for the whole process, so it affects every connection and thread;
// database_now passes it into the query, and pin_database_clock_for_test derives it from a wanted
// moment.
std::atomic<int64_t>& shift() {
    static std::atomic<int64_t> seconds{0};
    return seconds;
}

}  // namespace

void shift_database_clock_for_test(int64_t seconds) {
    shift() = seconds;
}

rt::DateTimePair database_now(Connection& conn) {
    const int64_t by = shift();
    std::optional<rt::Value> v;
    if (conn.engine() == Engine::PostgreSQL)
        v = conn.query_value(
            "SELECT TO_CHAR(LOCALTIMESTAMP + CAST(? AS INTEGER) * INTERVAL '1 second', "
            "'YYYY-MM-DD HH24:MI:SS.MS')",
            {rt::Value::from_int(by)});
    else
        // The embedded file's server is this machine: its local clock.
        v = conn.query_value("SELECT strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime', ?)",
                             {rt::Value::from_text((by < 0 ? "" : "+") + std::to_string(by) + " seconds")});
    if (!v || v->is_null()) throw DbError(ErrorKind::NotFound, "the database gave no date");
    std::string t(rt::clip(v->as_text()));
    rt::DateTimePair now;
    // The date fills the first 10 characters and the time starts at index 11. An unreadable time
    // becomes 0, while an unreadable date throws below.
    now.date = rt::parse_iso_date(t).value_or(0);
    if (t.size() > 11) now.time = rt::parse_iso_time(t.substr(11)).value_or(0);
    if (now.date == 0) throw DbError(ErrorKind::NotFound, "the database gave no date: " + t);
    return now;
}

void pin_database_clock_for_test(Connection& conn, rt::LONG date, rt::LONG time) {
    // Cleared first, so that the reading below is the unshifted clock.
    shift() = 0;
    rt::DateTimePair now = database_now(conn);
    auto seconds = [](rt::LONG d, rt::LONG t) {
        // Times are hundredths plus 1, so 360001 gives 3600 seconds.
        return static_cast<int64_t>(d) * 86400 + (t > 0 ? (t - 1) / 100 : 0);
    };
    // The clock runs on from the pinned moment; it does not stand still.
    shift() = seconds(date, time) - seconds(now.date, now.time);
}

}  // namespace db
