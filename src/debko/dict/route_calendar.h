// route_calendar.h: the route calendars (ARSALESREPROUTECALENDAR), one per
// entity, site and year, and their days (ARSALESREPROUTECALENDARDTL): the
// route worked on each date, non-working and closed days. Kept by the
// calendar windows of route/ and the database's calendar copies; read by
// call management to accept a call date.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARSALESREPROUTECALENDAR_Record {
    rt::CSTRING<26> CalendarID;  // EntityID, SiteID and YearID joined
    rt::CSTRING<11> EntityID;
    rt::CSTRING<11> SiteID;
    rt::CSTRING<5> YearID;
    rt::CSTRING<201> Description;
    rt::SHORT SystemClose = 0;  // 1: "Closed by System", the days cannot be closed by hand
    rt::SHORT DaysBackdated = 0;
};
const af::TableDef& ARSALESREPROUTECALENDAR_def();

struct ARSALESREPROUTECALENDARDTL_Record {
    rt::CSTRING<26> CalendarID;
    rt::LONG DateID = 0;
    rt::SHORT WeekID = 0;  // rt::week_of_year numbering, 1 to 53 or 54
    rt::SHORT MonthID = 0;
    rt::SHORT RouteID = 0;  // a route of the calendar's entity and site
    rt::BYTE NonWorkingTime = 0;
    rt::BYTE CloseStatus = 0;  // 0 open, 1 closed
    rt::CSTRING<201> Remarks;
};
const af::TableDef& ARSALESREPROUTECALENDARDTL_def();

}  // namespace debko

DEBKO_TABLE(ARSALESREPROUTECALENDAR, debko::ARSALESREPROUTECALENDAR_Record, ARRC,
            debko::ARSALESREPROUTECALENDAR_def);
DEBKO_TABLE(ARSALESREPROUTECALENDARDTL, debko::ARSALESREPROUTECALENDARDTL_Record, ARRC2,
            debko::ARSALESREPROUTECALENDARDTL_def);
