// call_days.cpp: the call-day tests of the route windows (see call_days.h).
#include "debko/route/call_days.h"

#include <string>

#include "appframe/errors.h"
#include "runtime/message.h"
#include "suite/sqltext.h"

namespace debko::route {

namespace {

// Answers whether call management still refers to a route, a date or a calendar. Each question
// supplies its SQL and parameters to used(), which turns the reply, or a failure, into yes or no.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(s));
}

// A reply without rows means no, and so does a first value of 0, so both "SELECT 1" and "CASE ...
// ELSE 0" statements work here.
bool used(std::string_view sql, const std::vector<rt::Value>& params) {
    suite::SqlReply q;
    if (!q.send(sql, params)) {
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return true;
    }
    return q.next() && DUM.LongResult > 0;
}

}  // namespace

bool route_has_call_day(std::string_view entity, rt::SHORT route) {
    return used(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARSalesRepCallHdr WHERE RouteID = ? AND EntityID = ?) "
        "THEN 1 ELSE 0 END",
        {rt::Value::from_int(route), text(entity)});
}

bool call_day_on(std::string_view entity, std::string_view site, rt::LONG date) {
    return used("SELECT 1 FROM DBA.ARSalesRepCallHdr WHERE EntityID = ? AND SiteID = ? AND CallDate = ?",
                {text(entity), text(site), rt::Value::from_date(date)});
}

// The join matches on date alone; entity and site come from the parameters, which must be the
// calendar's own.
bool calendar_has_call_day(std::string_view calendar, std::string_view entity, std::string_view site) {
    return used(
        "SELECT 1 WHERE EXISTS (SELECT 1 FROM DBA.ARSALESREPROUTECALENDARDTL d JOIN DBA.ARSalesRepCallHdr h "
        "ON h.CallDate = d.DateID AND h.EntityID = ? AND h.SiteID = ? WHERE d.CalendarID = ?)",
        {text(entity), text(site), text(calendar)});
}

}  // namespace debko::route
