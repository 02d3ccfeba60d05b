// CopyWeekCal.cpp: the dialog that repeats one week of a route calendar over
// later weeks of the same calendar ("Copy Week Calender").
// Opened by TARSalesRepRouteCal's "Copy Week Calendar" with the highlighted
// calendar and day.
// Writes ARSALESREPROUTECALENDARDTL through DBA.ARSalesRepCalendarCopyWeek.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/route_calendar.h"
#include "debko/route/route.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

// Repeats a week of a calendar over a range of later weeks. The calendar is read before any window
// exists, because its year decides how many weeks the two drop lists offer and whether the dialog
// can open at all. The chosen range is checked on OK against the source week, and the work step
// passes calendar, source week and range to the stored procedure.
constexpr const char* kFrom = "?Loc:FromWeek";
constexpr const char* kTo = "?Loc:ToWeek";

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "Copy Week Calender",
    .controls = {rt::group("?SourceGroup", "Source",
                           {rt::prompt("Calendar ID:"), rt::string("?Loc:CalendarID", "@s25"),
                            rt::string("?Loc:Description", "@s25"), rt::prompt("Year ID:"),
                            rt::string("?Loc:YearID", "@s4"), rt::prompt("Week ID:"),
                            rt::string("?Loc:SourceWeek", "@s20")}),
                 rt::group("?TargetGroup", "Target",
                           {rt::prompt("From Week ID:", "?Loc:FromWeek:Prompt"),
                            rt::drop_list(kFrom, "80L(2)|M~Week ID~@s20@"),
                            rt::prompt("To Week ID:", "?Loc:ToWeek:Prompt"),
                            rt::drop_list(kTo, "80L(2)|M~Week ID~@s20@")}),
                 rt::button("?OK", "&OK"), rt::button("?Cancel", "&Cancel")}};

const suite::ProcessWindow kDialog{
    .window = &kWindow, .tables = {&DUMMYTOTALS, &ARSALESREPROUTECALENDAR, &ARSALESREPROUTECALENDARDTL}};

// Builds the choices as one string in which each number appears as the text shown and, after "|#",
// as the value stored. For n = 3 the result is "1|#1|2|#2|3|#3"; for n = 0 it is empty.
std::string numbers_to(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "|" : "") + std::to_string(i) + "|#" + std::to_string(i);
    return s;
}

int week(const rt::STRING<20>& text) {
    return static_cast<int>(rt::text_to_int(text.str()));
}

}  // namespace

void CopyWeekCal(std::string_view calendar, rt::LONG day) {
    rt::CSTRING<26> calendar_id(calendar);
    rt::CSTRING<26> description;
    rt::CSTRING<5> year;
    rt::STRING<20> source, from, to;
    // The weeks of the calendar's year; a calendar without one cannot be copied.
    int weeks = 0;
    {
        // The dialog that lists these tables is created only further down, so this block opens
        // them itself and closes them again before going on.
        ARSALESREPROUTECALENDAR.open();
        ARSALESREPROUTECALENDARDTL.open();
        ARRC.CalendarID = calendar_id.str();
        if (ARSALESREPROUTECALENDAR.fetch("KEY1")) {
            // Cut to 25 characters to fit the CSTRING<26> with its terminating null.
            description = ARRC.Description.str().substr(0, 25);
            year = ARRC.YearID.str();
            int y = static_cast<int>(rt::text_to_int(year.str()));
            // The week number of 31 December serves as the number of weeks. The bounds are the
            // years a Clarion standard date can cover in full; a year outside them leaves weeks at
            // 0, which ends the procedure below.
            if (y >= 1801 && y <= 9999) weeks = rt::week_of_year(rt::make_date(y, 12, 31));
        }
        ARRC2.CalendarID = calendar_id.str();
        ARRC2.DateID = day;
        // The source week comes from the calendar's row for the highlighted day. Without such a
        // row it stays blank.
        if (ARSALESREPROUTECALENDARDTL.fetch("KEY1")) source = std::to_string(ARRC2.WeekID);
        ARSALESREPROUTECALENDARDTL.close();
        ARSALESREPROUTECALENDAR.close();
    }
    // A calendar that was not found ends here too, since weeks is then still 0.
    if (weeks == 0) {
        rt::message("Calendar " + calendar_id.str() + " has no year; its weeks cannot be listed.",
                    "File Error", rt::Icon::Hand);
        // No dialog has run to set a response, so the cancel is reported by hand for the caller to
        // see.
        suite::GLOBALRESPONSE() = suite::RequestCancelled;
        return;
    }
    suite::ProcessProcedure dlg(kDialog, "CopyWeekCal");
    rt::Window& w = dlg.window();
    w.bind("?Loc:CalendarID", &calendar_id);
    w.bind("?Loc:Description", &description);
    w.bind("?Loc:YearID", &year);
    w.bind("?Loc:SourceWeek", &source);
    w.bind(kFrom, &from);
    w.bind(kTo, &to);
    dlg.on_open([weeks](suite::ProcessProcedure& d) {
        d.window()[kFrom].set_choices(numbers_to(weeks));
        d.window()[kTo].set_choices(numbers_to(weeks));
        d.window().display();
    });
    // The weeks compare as numbers: week 10 comes after week 9.
    dlg.on_ok([&] {
        // With source week 9, a range from 9 is refused and one from 10 passes. A range from 10 to
        // 10 is valid and covers a single week; from 10 to 9 is refused by the next test.
        if (week(from) <= week(source))
            return Check::refuse("Target WeekID must be greater than source Week ID");
        if (week(to) < week(from)) return Check::refuse("To WeekID must be greater than From Week ID");
        return Check::ok();
    });
    dlg.work([&] {
        suite::SqlReply q;
        if (!q.call_no_result(
                "DBA.ARSalesRepCalendarCopyWeek",
                {rt::Value::from_text(calendar_id.str()), rt::Value::from_text(std::string(source.view())),
                 rt::Value::from_text(std::string(from.view())),
                 rt::Value::from_text(std::string(to.view()))}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    });
    dlg.run();
}

}  // namespace debko
