// ARSalesRepCalendarCopyWeek.cpp: DBA.ARSalesRepCalendarCopyWeek(calendar,
// source week, first week, last week) repeats the days of one week of a route
// calendar over the weeks first..last of the same calendar: each day of the
// source week again 7 x (w - source) days on, in week w, with its month taken
// anew from the new date, open, and its route, non-working flag and remarks
// as they were. Days that would fall outside the calendar's year are left out.
// The week numbers may come as texts with trailing blanks.
//
// All or nothing, in the caller's transaction: a missing calendar, a source
// week without days, a range that holds the source week, or a target day the
// calendar has already refuses the whole copy, naming the first clash. Two
// copies into one calendar at once run one after the other, so the second
// finds the first one's days. Called by the calendar's week copy dialog.
#include <set>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/error.h"
#include "runtime/date.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

int week_of(std::span<const rt::Value> args, size_t i, const char* what) {
    std::string t = text_of(args, i);
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    if (!rt::is_numeric(t) || t.empty()) throw Refusal(std::string("The ") + what + " week is missing.");
    return static_cast<int>(rt::text_to_int(t));
}

std::string shown(rt::LONG day) {
    return rt::format_picture(rt::Value::from_date(day), "@d6-");
}

struct Day {
    rt::LONG date;
    rt::Value route, non_working, remarks;
};

Reply copy_week(db::Connection& conn, std::span<const rt::Value> args) {
    std::string calendar = text_of(args, 0);
    int source = week_of(args, 1, "source");
    int first = week_of(args, 2, "first target");
    int last = week_of(args, 3, "last target");
    if (last < first) throw Refusal("To WeekID must be greater than From Week ID");
    if (source >= first && source <= last) throw Refusal("Cannot copy a week onto itself.");

    // One copy into a calendar at a time; SQLite's writers already take turns.
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("SELECT pg_advisory_xact_lock(hashtext(?))",
                     {rt::Value::from_text("ARSalesRepCalendar:" + calendar)});
    auto year_text = conn.query_value("SELECT YearID FROM DBA.ARSALESREPROUTECALENDAR WHERE CalendarID = ?",
                                      {rt::Value::from_text(calendar)});
    if (!year_text) throw Refusal("Calendar " + calendar + " is not found.");
    int year = static_cast<int>(rt::text_to_int(year_text->is_null() ? "" : year_text->as_text()));

    std::vector<Day> days;
    {
        auto st = conn.prepare(
            "SELECT DateID, RouteID, NonWorkingTime, Remarks FROM DBA.ARSALESREPROUTECALENDARDTL "
            "WHERE CalendarID = ? AND WeekID = ? ORDER BY DateID");
        st->bind_all({rt::Value::from_text(calendar), rt::Value::from_int(source)});
        while (st->step())
            days.push_back({st->column_as(0, rt::Value::Kind::Date).as_date(), st->column(1), st->column(2),
                            st->column_as(3, rt::Value::Kind::Text)});
    }
    if (days.empty())
        throw Refusal("Week " + std::to_string(source) + " of calendar " + calendar + " has no days.");

    struct Target {
        rt::LONG date;
        int week;
        const Day* from;
    };
    std::vector<Target> targets;
    for (int w = first; w <= last; ++w)
        for (const Day& d : days) {
            rt::LONG date = d.date + 7 * (w - source);
            if (rt::date_year(date) == year) targets.push_back({date, w, &d});
        }
    if (targets.empty()) return Reply{{rt::Value::from_int(0)}};

    // The calendar's days in the span of the copy, to name the first clash.
    std::set<rt::LONG> present;
    {
        auto st = conn.prepare(
            "SELECT DateID FROM DBA.ARSALESREPROUTECALENDARDTL WHERE CalendarID = ? AND DateID >= ? AND "
            "DateID <= ?");
        st->bind_all({rt::Value::from_text(calendar), rt::Value::from_date(targets.front().date),
                      rt::Value::from_date(targets.back().date)});
        while (st->step()) present.insert(st->column_as(0, rt::Value::Kind::Date).as_date());
    }
    auto clash = [&](rt::LONG date) {
        return Refusal("Calendar " + calendar + " already has a day on " + shown(date) + ".");
    };
    for (const Target& t : targets)
        if (present.count(t.date)) throw clash(t.date);

    auto& insert = conn.cached(
        "INSERT INTO DBA.ARSALESREPROUTECALENDARDTL (CalendarID, DateID, WeekID, MonthID, RouteID, "
        "NonWorkingTime, CloseStatus, Remarks) VALUES (?, ?, ?, ?, ?, ?, 0, ?)");
    for (const Target& t : targets) {
        insert.reset();
        insert.bind_all({rt::Value::from_text(calendar), rt::Value::from_date(t.date),
                         rt::Value::from_int(t.week), rt::Value::from_int(rt::date_month(t.date)),
                         t.from->route, t.from->non_working, t.from->remarks});
        try {
            insert.step();
        } catch (const db::DbError& e) {
            if (e.kind() == db::ErrorKind::Constraint) throw clash(t.date);
            throw;
        }
    }
    return Reply{{rt::Value::from_int(static_cast<int64_t>(targets.size()))}};
}

}  // namespace

void register_ARSalesRepCalendarCopyWeek() {
    define("ARSalesRepCalendarCopyWeek", copy_week);
}

}  // namespace suite::dbproc
