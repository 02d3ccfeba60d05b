// ARSalesRepCalendarCopy.cpp: DBA.ARSalesRepCalendarCopy(source, target,
// entity, site, year, overwrite) copies a route calendar to the calendar of
// another entity and site for the same year. The target's id is its entity,
// site and year joined. A new target takes the source's description and
// closing settings and every source day as it stands. An existing target is
// refused unless overwrite is 1; then its days go and the source's take their
// place, except the days a call day of the target's entity and site uses,
// which stay as they are.
//
// A route is known by its number within its entity, and a day's route must be
// one of its calendar's entity and site: a day that would be written with a
// number that is no route of the target's entity and site refuses the copy,
// naming those numbers.
//
// All or nothing, in the caller's transaction: a missing source, a source of
// another year, a target id that is not entity + site + year, a copy onto
// its own source, an existing target without overwrite or a missing route
// refuses the whole copy with the clash named. Two copies into one target run one after the
// other, so the second finds the first one's calendar. Called by the calendar
// copy dialog.
#include <string>

#include "db/connection.h"
#include "db/error.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    std::string t = v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    return t;
}

rt::Value text(const std::string& s) {
    return rt::Value::from_text(s);
}

Reply copy_calendar(db::Connection& conn, std::span<const rt::Value> args) {
    std::string source = text_of(args, 0), target = text_of(args, 1);
    std::string entity = text_of(args, 2), site = text_of(args, 3), year = text_of(args, 4);
    bool overwrite = rt::text_to_int(text_of(args, 5)) == 1;
    if (target == source) throw Refusal("Cannot copy calendar " + source + " onto itself.");
    if (entity.empty() || site.empty() || year.empty() || target != entity + site + year)
        throw Refusal("Calendar ID " + target + " is not made of entity " + entity + ", site " + site +
                      " and year " + year + ".");

    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("SELECT pg_advisory_xact_lock(hashtext(?))", {text("ARSalesRepCalendar:" + target)});
    auto st = conn.prepare(
        "SELECT YearID, Description, SystemClose, DaysBackdated FROM DBA.ARSALESREPROUTECALENDAR WHERE "
        "CalendarID = ?");
    st->bind(1, text(source));
    if (!st->step()) throw Refusal("Calendar " + source + " is not found.");
    if (std::string(rt::clip(st->column_as(0, rt::Value::Kind::Text).as_text())) != year)
        throw Refusal("Calendar " + source + " is not a calendar of " + year + ".");
    rt::Value description = st->column_as(1, rt::Value::Kind::Text), system_close = st->column(2),
              backdated = st->column(3);
    st.reset();

    auto exists = conn.query_value("SELECT COUNT(*) FROM DBA.ARSALESREPROUTECALENDAR WHERE CalendarID = ?",
                                   {text(target)});
    bool present = exists && exists->as_int() > 0;
    auto taken = [&] { return Refusal("Calendar " + target + " already exists."); };
    if (present && !overwrite) throw taken();
    {
        // The routes of the days that would be written (not those a call day keeps).
        auto missing = conn.prepare(
            "SELECT DISTINCT s.RouteID FROM DBA.ARSALESREPROUTECALENDARDTL s WHERE s.CalendarID = ? AND "
            "COALESCE(s.RouteID, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM DBA.ARSALESREPROUTE r WHERE "
            "r.EntityID "
            "= ? AND r.SiteID = ? AND r.RouteID = s.RouteID) AND NOT EXISTS (SELECT 1 FROM "
            "DBA.ARSALESREPROUTECALENDARDTL t WHERE t.CalendarID = ? AND t.DateID = s.DateID AND EXISTS "
            "(SELECT 1 FROM DBA.ARSALESREPCALLHDR h WHERE h.EntityID = ? AND h.SiteID = ? AND h.CallDate = "
            "t.DateID)) ORDER BY s.RouteID");
        missing->bind_all({text(source), text(entity), text(site), text(target), text(entity), text(site)});
        std::string routes;
        while (missing->step())
            routes += (routes.empty() ? "" : ", ") +
                      std::to_string(missing->column_as(0, rt::Value::Kind::Int).as_int());
        if (!routes.empty())
            throw Refusal("Calendar " + source + " uses routes " + routes + " that entity " + entity +
                          " has not at site " + site + ".");
    }
    if (present) {
        // Days that a call day uses stay.
        conn.execute(
            "DELETE FROM DBA.ARSALESREPROUTECALENDARDTL WHERE CalendarID = ? AND NOT EXISTS (SELECT 1 FROM "
            "DBA.ARSALESREPCALLHDR h WHERE h.EntityID = ? AND h.SiteID = ? AND h.CallDate = "
            "DBA.ARSALESREPROUTECALENDARDTL.DateID)",
            {text(target), text(entity), text(site)});
    } else {
        try {
            conn.execute(
                "INSERT INTO DBA.ARSALESREPROUTECALENDAR (CalendarID, EntityID, SiteID, YearID, Description, "
                "SystemClose, DaysBackdated) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {text(target), text(entity), text(site), text(year), description, system_close, backdated});
        } catch (const db::DbError& e) {
            if (e.kind() == db::ErrorKind::Constraint) throw taken();
            throw;
        }
    }
    int64_t copied = conn.execute(
        "INSERT INTO DBA.ARSALESREPROUTECALENDARDTL (CalendarID, DateID, WeekID, MonthID, RouteID, "
        "NonWorkingTime, CloseStatus, Remarks) "
        "SELECT ?, s.DateID, s.WeekID, s.MonthID, s.RouteID, s.NonWorkingTime, s.CloseStatus, s.Remarks "
        "FROM DBA.ARSALESREPROUTECALENDARDTL s WHERE s.CalendarID = ? AND NOT EXISTS (SELECT 1 FROM "
        "DBA.ARSALESREPROUTECALENDARDTL t WHERE t.CalendarID = ? AND t.DateID = s.DateID)",
        {text(target), text(source), text(target)});
    return Reply{{rt::Value::from_int(copied)}};
}

}  // namespace

void register_ARSalesRepCalendarCopy() {
    define("ARSalesRepCalendarCopy", copy_calendar);
}

}  // namespace suite::dbproc
