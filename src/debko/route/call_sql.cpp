// call_sql.cpp: the SQL questions of the call windows (see call_sql.h).
#include "debko/route/call_sql.h"

#include "appframe/errors.h"
#include "runtime/message.h"
#include "suite/config.h"
#include "suite/sqltext.h"

namespace debko::route {

// Puts yes-or-no questions about call days, visits and calendar days to the database, and supplies
// status texts and remembered defaults. The questions go through asks_yes(), which reads the first
// column of the first row; no row or 0 means no, and a failed statement means yes.
bool asks_yes(std::string_view sql, std::initializer_list<rt::Value> params, std::string_view prefix) {
    suite::SqlReply q;
    if (!q.send(sql, params)) {
        // The driver's text is preferred; when it is empty, the general error text keeps the
        // message from being blank.
        std::string driver = af::FILEERROR().empty() ? af::ERROR_TEXT() : af::FILEERROR();
        rt::message(std::string(prefix) + driver, "File Error", rt::Icon::Hand);
        return true;
    }
    return q.next() && DUM.LongResult > 0;
}

// Passing the day's own Sys keeps it from clashing with itself: day 12, checked with sys 12, finds
// only other rows.
bool date_taken(std::string_view entity, rt::LONG date, rt::LONG sys) {
    return asks_yes(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARSalesRepCallHdr WHERE EntityID = ? AND CallDate = ? "
        "AND Sys <> ?) "
        "THEN 1 ELSE 0 END",
        {text(entity), rt::Value::from_date(date), rt::Value::from_int(sys)});
}

bool visit_ordered(rt::LONG sys, std::string_view rep, std::string_view customer, rt::LONG date,
                   std::string_view prefix) {
    // A visit without a date cannot have been ordered, so the database is not asked.
    if (date == 0) return false;
    return asks_yes(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARSalesRepCallDtl WHERE CreateSO_ = 1 AND Sys = ? AND "
        "SalesRepID = ? AND CustomerID = ? AND Actual_CallDate = ?) THEN 1 ELSE 0 END",
        {rt::Value::from_int(sys), text(rep), text(customer), rt::Value::from_date(date)}, prefix);
}

// EntryTime is cut to its date, so a plan entered at 14:30 still matches the day. As with visits,
// a zero date answers no at once.
bool plan_ordered(std::string_view rep, std::string_view customer, rt::LONG date) {
    if (date == 0) return false;
    return asks_yes(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.WAPSOPlan WHERE COALESCE(SONumber, '') <> '' AND UserID "
        "= ? AND "
        "CustID = ? AND DATE(EntryTime) = ?) THEN 1 ELSE 0 END",
        {text(rep), text(customer), rt::Value::from_date(date)});
}

// Year 0 searches the calendars of every year. Any other year is compared as text, so 2024 is sent
// as "2024".
bool day_closed(std::string_view entity, std::string_view site, rt::LONG date, int year) {
    if (year)
        return asks_yes(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARSalesRepRouteCalendar a JOIN "
            "DBA.ARSalesRepRouteCalendarDtl "
            "b ON a.CalendarID = b.CalendarID WHERE a.EntityID = ? AND a.SiteID = ? AND a.YearID = ? AND "
            "b.DateID = ? "
            "AND b.CloseStatus = 1) THEN 1 ELSE 0 END",
            {text(entity), text(site), text(std::to_string(year)), rt::Value::from_date(date)});
    return asks_yes(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARSalesRepRouteCalendar a JOIN "
        "DBA.ARSalesRepRouteCalendarDtl b "
        "ON a.CalendarID = b.CalendarID WHERE a.EntityID = ? AND a.SiteID = ? AND b.DateID = ? AND "
        "b.CloseStatus = 1) "
        "THEN 1 ELSE 0 END",
        {text(entity), text(site), rt::Value::from_date(date)});
}

// Codes 1 and 2 have no text here and give "", like any other unlisted number.
std::string status_text(int status) {
    switch (status) {
        case 0:
            return "Unvisited";
        case 3:
            return "No Sales Call";
        case 4:
            return "Sales Call Created";
        case 5:
            return "Sales Order Created";
        default:
            return {};
    }
}

namespace {
// Clipping turns an all-blank value into an empty string, which lets callers test for "no default"
// with empty().
std::string preserved(std::string_view name, std::string_view current, std::string_view ini_default) {
    return std::string(rt::clip(
        suite::remembered_text(name, suite::kPreservedSection, current, ini_default, ".\\in.ini", "IN")));
}
}  // namespace

// The name is the key the value is remembered under, so changing it would lose touch with values
// already stored.
std::string default_order_type(std::string_view current) {
    return preserved("GLO:WAP_DefaultTRType", current, "");
}

std::string default_location(std::string_view current) {
    return preserved("Glo:WAP_DefaultLocation", current, "");
}

}  // namespace debko::route
