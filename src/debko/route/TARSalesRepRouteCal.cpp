// TARSalesRepRouteCal.cpp: the route calendars ("Sales Route Calendar"): the
// calendars of every entity and site above, the days of the highlighted one
// below; days are closed here, calendars and weeks copied from here.
// Opened by the host's menu; opens fSRouteCalHdr, fSRouteCalDtl, CopyCal and
// CopyWeekCal.
// Writes ARSALESREPROUTECALENDARDTL itself only to close a day ("Closed").
#include <string>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "debko/dict/route_calendar.h"
#include "debko/route/route.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights_list.h"

namespace debko {

namespace {

// These control names are shared by the rights list, the window definition, the button states and
// the handlers, so one constant for each keeps them in step.
constexpr const char* kInsertDay = "?InsertDtl";
constexpr const char* kChangeDay = "?ChangeDtl";
constexpr const char* kDeleteDay = "?DeleteDtl";
constexpr const char* kCopyCalendar = "?CopyCalendar";
constexpr const char* kClosed = "?Closed";
constexpr const char* kCopyWeek = "?CopyWeek";
constexpr const char* kDays = "?LIST2";

// The words in the string are the names the rules below refer to, and call_day_form looks up the
// three Dtl names as well. Renaming one means changing it in each of these places.
const suite::RightsList kRights{
    "TARSalesRepRouteCal",
    "Access|Insert|Change|Delete|InsertDtl|ChangeDtl|DeleteDtl|Close|Copy Calendar|Copy "
    "Week||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE"), suite::without("InsertDtl").disable(kInsertDay),
     suite::without("ChangeDtl").disable(kChangeDay), suite::without("DeleteDtl").disable(kDeleteDay),
     suite::without("Close").disable(kClosed), suite::without("Copy Calendar").disable(kCopyCalendar),
     suite::without("Copy Week").disable(kCopyWeek)}};

// List 0 holds the calendars and list 1 the days; the code below addresses them by these
// positions. The days follow the highlighted calendar through .master = 0 and the CalendarID link.
// SystemClose has no column and is carried only so that ButtonStates can read it from the row.
const suite::ListWindow kWindow{
    .procedure = "TARSalesRepRouteCal",
    .caption = "Sales Route Calendar",
    .sort = false,
    .lists = {{.table = &ARSALESREPROUTECALENDAR,
               .format = "45L(2)|M~Entity ID~@s10@45L(2)|M~Site ID~@s10@30L(2)|M~YearID~@s4@"
                         "100L(2)|M~CalendarID~@s25@200L(2)|M~Description~@s200@",
               .columns = {"ARRC:EntityID", "ARRC:SiteID", "ARRC:YearID", "ARRC:CalendarID",
                           "ARRC:Description"},
               .carried = {"ARRC:SystemClose"},
               .order = "ARRC:CalendarID"},
              {.id = "SQL6",
               .table = &ARSALESREPROUTECALENDARDTL,
               .format = "50R(2)|M~Date~L@D6-@35R(2)|M~Week ID~L@n-7@35R(2)|M~Route ID~L@n-7@"
                         "35R(2)|M~Month ID~L@n-7@22L(2)|MI~NWT~@n3@22L(2)|MI~Closed~@n3@"
                         "200L(2)|M~Remarks~@s200@",
               .columns = {"ARRC2:DateID", "ARRC2:WeekID", "ARRC2:RouteID", "ARRC2:MonthID",
                           "ARRC2:NonWorkingTime", "ARRC2:CloseStatus", "ARRC2:Remarks"},
               .master = 0,
               .link = {{"ARRC2:CalendarID", "ARRC:CalendarID"}}}},
    .buttons = {{kCopyCalendar, "Copy Calendar"},
                {kInsertDay, "", "Insert a day", "INSERT.ICO"},
                {kChangeDay, "", "Change the day", "CHANGE.ICO"},
                {kDeleteDay, "", "Delete the day", "DELETE.ICO"},
                {kClosed, "Closed"},
                {kCopyWeek, "Copy Week Calendar"}},
    .exit_text = "Exit",
    .form = fSRouteCalHdr,
    .rights = &kRights};

// Which buttons the rows allow; the rights, applied after every event, only
// take more away.
class ButtonStates : public af::WindowComponent {
  public:
    explicit ButtonStates(suite::ListProcedure& l) : l_(l) {}
    // Both event hooks recompute the button states and return ResultGoOn, so the event continues
    // to the other handlers.
    int take_field_event(int, int) override {
        follow();
        return af::ResultGoOn;
    }
    int take_window_event(int) override {
        follow();
        return af::ResultGoOn;
    }
    // Insert, Change, Delete and Copy Calendar depend on there being a calendar; Copy Week and
    // Closed depend on there being a day. An empty day list therefore leaves Change and Delete
    // enabled, and call_day_form catches that case through day_current.
    void follow() {
        // The code below reads list 1, so nothing is done until both lists exist.
        if (l_.lists() < 2) return;
        bool calendars = l_.list(0).records() > 0;
        for (const char* use : {kInsertDay, kChangeDay, kDeleteDay, kCopyCalendar})
            l_.disable(use, !calendars);
        bool days = l_.list(1).records() > 0;
        l_.disable(kCopyWeek, !days);
        // Either the day's own status or the calendar's SystemClose counts as closed. With three
        // open days in a calendar whose SystemClose is 1, Copy Week stays available but Closed is
        // disabled.
        bool closed = l_.list(1).value("ARRC2:CloseStatus").as_int() == 1 ||
                      l_.list(0).value("ARRC:SystemClose").as_int() == 1;
        l_.disable(kClosed, !days || closed);
    }

  private:
    // A reference, not a copy: the list procedure has to exist before this object and be in place
    // whenever an event arrives.
    suite::ListProcedure& l_;
};

// The highlighted calendar and day in their buffers; false without a day.
bool day_current(suite::ListProcedure& l) {
    // The calendar is loaded before the day is tested, so even a false return can leave ARRC
    // changed.
    l.manager().UPDATE();
    l.list(0).UPDATE();
    if (l.list(1).selected() < 1) return false;
    l.list(1).UPDATE();
    return true;
}

// Runs the day form for one request and refreshes the day list. The buttons and the double-click
// all come through here, so the right is checked in one place; a request that is neither insert
// nor change is treated as a delete.
void call_day_form(suite::ListProcedure& l, rt::BYTE request) {
    const char* item = request == suite::InsertRecord   ? "InsertDtl"
                       : request == suite::ChangeRecord ? "ChangeDtl"
                                                        : "DeleteDtl";
    // Without a rights object no restriction applies and the form opens.
    if (l.rights() && !l.rights()->has(item)) return;
    suite::VXMSQL1& days = l.list(1);
    // Insert cannot use day_current, because a calendar without days must still accept its first
    // one. The day buffer is cleared so that nothing from a previously loaded day carries into the
    // new row.
    if (request == suite::InsertRecord) {
        l.manager().UPDATE();
        if (l.list(0).selected() < 1) return;  // a day needs its calendar
        l.list(0).UPDATE();
        ARSALESREPROUTECALENDARDTL.clear();
    } else if (!day_current(l)) {
        return;
    }
    rt::BYTE response = days.CALLUPDATE(request);
    // Insert and delete change which rows exist, so the list is reread; a change does not trigger
    // that reread. NewSelection is posted in every case, even after a cancelled form.
    if (response == suite::RequestCompleted && request != suite::ChangeRecord) days.RESET(1);
    l.window().post(rt::event::NewSelection, days.list_control());
}

// Loads the highlighted day, fetches its record again by key and sets only the status on that
// fresh copy before updating. The queue is rebuilt whether or not the update succeeded, so the
// list does not rely on the attempted value.
void close_day(suite::ListProcedure& l) {
    if (!day_current(l)) return;
    if (ARSALESREPROUTECALENDARDTL.fetch("KEY1")) {
        ARRC2.CloseStatus = 1;
        // The file error text is preferred; when it is empty the general error text is shown, so
        // the message is not left blank.
        if (ARSALESREPROUTECALENDARDTL.try_update() != af::Level::Benign)
            rt::message(af::FILEERROR().empty() ? af::ERROR_TEXT() : af::FILEERROR(), "File Error",
                        rt::Icon::Hand);
    }
    l.list(1).RESETQUEUE();
    l.window().post(rt::event::NewSelection, l.list(1).list_control());
}

}  // namespace

// The window's own form serves the calendars, so the day list gets its separate form when the
// window opens. Components and handlers are all registered before run(), which drives them.
void TARSalesRepRouteCal() {
    suite::ListProcedure list(kWindow);
    ButtonStates states(list);
    list.add(states);
    list.on_open([](suite::ListProcedure& l) { l.list(1).set_form(fSRouteCalDtl); });
    // Icon columns are counted from zero in the order of the list's columns: DateID is 0, so
    // NonWorkingTime is 5 and CloseStatus is 6. Inserting a column before them means changing
    // these numbers.
    list.on_update_queue(1, [](suite::VXMSQL1& days) {
        days.set_icon(5, ARRC2.NonWorkingTime == 1 ? "~Yes3.Ico" : "");
        days.set_icon(6, ARRC2.CloseStatus == 1 ? "~Yes3.ico" : "");
    });
    list.on_accepted(kInsertDay, [](suite::ListProcedure& l) { call_day_form(l, suite::InsertRecord); });
    list.on_accepted(kChangeDay, [](suite::ListProcedure& l) { call_day_form(l, suite::ChangeRecord); });
    list.on_accepted(kDeleteDay, [](suite::ListProcedure& l) { call_day_form(l, suite::DeleteRecord); });
    // A double-click on a day changes it.
    list.on_accepted(kDays, [](suite::ListProcedure& l) {
        // The double-click respects the state of the Change button, so it cannot get past a
        // missing right or an empty calendar list. Other accepted events on the list do nothing
        // here.
        if (l.manager().keycode() == rt::key::MouseLeft2 && !l.window()[kChangeDay].disabled())
            call_day_form(l, suite::ChangeRecord);
    });
    list.on_accepted(kClosed, close_day);
    list.on_accepted(kCopyCalendar, [](suite::ListProcedure& l) {
        if (l.list(0).selected() < 1) return;
        l.call([] { CopyCal(ARRC.CalendarID.str()); }, true);
    });
    // The highlighted day's date tells CopyWeekCal where to work, so a day must be current. The
    // day list is reread afterwards because the copy may have altered its rows.
    list.on_accepted(kCopyWeek, [](suite::ListProcedure& l) {
        if (!day_current(l)) return;
        CopyWeekCal(ARRC.CalendarID.str(), ARRC2.DateID);
        l.list(1).RESET(1);
        l.window().post(rt::event::NewSelection, l.list(1).list_control());
    });
    list.run();
}

}  // namespace debko
