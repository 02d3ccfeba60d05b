// route_calendar.cpp: declarations of the route calendar tables (see
// route_calendar.h). A calendar's days go with it, in its delete's transaction.
#include "debko/dict/route_calendar.h"

namespace debko {

const af::TableDef& ARSALESREPROUTECALENDAR_def() {
    using R = ARSALESREPROUTECALENDAR_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESREPROUTECALENDAR", "ARRC");
        d.AF_FIELD(CalendarID)
            .AF_FIELD(EntityID)
            .AF_FIELD(SiteID)
            .AF_FIELD(YearID)
            .AF_FIELD(Description)
            .AF_FIELD(SystemClose)
            .AF_FIELD(DaysBackdated)
            .key("KEY1", {"CalendarID"}, af::kUnique | af::kPrimary)
            .cascade_delete("ARSALESREPROUTECALENDARDTL", {"CalendarID"});
        return d;
    }();
    return def;
}

const af::TableDef& ARSALESREPROUTECALENDARDTL_def() {
    using R = ARSALESREPROUTECALENDARDTL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("ARSALESREPROUTECALENDARDTL", "ARRC2");
        d.AF_FIELD(CalendarID)
            .AF_DATE(DateID)
            .AF_FIELD(WeekID)
            .AF_FIELD(MonthID)
            .AF_FIELD(RouteID)
            .AF_FIELD(NonWorkingTime)
            .AF_FIELD(CloseStatus)
            .AF_FIELD(Remarks)
            .key("KEY1", {"CalendarID", "DateID"}, af::kUnique | af::kPrimary)
            // The week copy reads the days of one week.
            .key("KEY_Week", {"CalendarID", "WeekID"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_calendar(ARSALESREPROUTECALENDAR_def());
const af::Register r_calendar_day(ARSALESREPROUTECALENDARDTL_def());
}  // namespace

}  // namespace debko
