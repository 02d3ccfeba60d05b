// fSRouteCalDtl.cpp: the form of one calendar day: its date in the calendar's
// year, week, month, route of the calendar's entity and site, non-working flag,
// status and remarks. Once call management holds a call day for the date, the
// route and status are locked and the day stays.
// Opened by TARSalesRepRouteCal for insert, change, delete and view, with the
// calendar in the ARRC buffer.
// Writes ARSALESREPROUTECALENDARDTL.
#include <string>

#include "appframe/filedrop.h"
#include "db/connection.h"
#include "debko/dict/route.h"
#include "debko/dict/route_calendar.h"
#include "debko/route/call_days.h"
#include "debko/route/route.h"
#include "runtime/date.h"
#include "runtime/numtext.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kDate = "?ARRC2:DateID";
constexpr const char* kWeek = "?ARRC2:WeekID";
constexpr const char* kMonth = "?ARRC2:MonthID";
constexpr const char* kRoute = "?ARRC2:RouteID";
constexpr const char* kStatus = "?ARRC2:CloseStatus";

const suite::RightsList kRights{"fSRouteCalDtl", "Access|Restrict Status||||||||||||||||||||||||||||||"};

// Entity and site are shown from the ARRC buffer, not from the day's own record, so that buffer
// has to hold the calendar of this day while the window is open. ?Loc:RouteDescription is no table
// field; DayForm binds it to a member.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Route Calendar Day",
    .controls = {
        rt::sheet("?CurrentTab", {rt::tab("General", {rt::prompt("Calendar ID:"),
                                                      rt::string("?ARRC2:CalendarID", "@s25"),
                                                      rt::prompt("EntityID:"),
                                                      rt::string("?ARRC:EntityID", "@s10"),
                                                      rt::prompt("SiteID:"),
                                                      rt::string("?ARRC:SiteID", "@s10"),
                                                      rt::prompt("Date :", "?ARRC2:DateID:Prompt"),
                                                      rt::entry(kDate, "@D6-"),
                                                      rt::prompt("Week ID:", "?ARRC2:WeekID:Prompt"),
                                                      rt::drop_list(kWeek, "80L(2)|M~Week ID~@s20@"),
                                                      rt::prompt("Month ID:", "?ARRC2:MonthID:Prompt"),
                                                      rt::drop_list(kMonth, "80L(2)|M~Month ID~@s20@"),
                                                      rt::prompt("Route ID:", "?ARRC2:RouteID:Prompt"),
                                                      rt::drop_combo(kRoute, "40R(2)|M~RouteID~L@n-7@"),
                                                      rt::string("?Loc:RouteDescription", "@s200"),
                                                      rt::check("?ARRC2:NonWorkingTime", " Non Working Time"),
                                                      rt::prompt("Status:", "?ARRC2:CloseStatus:Prompt"),
                                                      rt::drop_list(kStatus, "", "Open|#0|Close|#1"),
                                                      rt::prompt("Remarks:"),
                                                      rt::text("?ARRC2:Remarks", "@s200")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::string("?Loc:Request", "@s30")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARSALESREPROUTECALENDARDTL,
                              .tables = {&DUMMYTOTALS, &ARSALESREPROUTECALENDAR, &ARSALESREPROUTE},
                              .history_key = rt::key::CtrlH,
                              .history = {kDate, kWeek, kMonth, kRoute, "?ARRC2:NonWorkingTime", kStatus,
                                          "?ARRC2:Remarks", "?ARRC2:CalendarID"},
                              .message_control = "?Loc:Request",
                              .lower_case_will_be = true,
                              .rights = &kRights};

// "1|#1|2|#2|...": the texts 1 to n.
std::string numbers_to(int n) {
    // For n = 3 the result is "1|#1|2|#2|3|#3": the number before "|#" is the text shown and the
    // one after it the value stored, as in the status list of kWindow. No bar leads the first
    // pair, and an n below 1 gives an empty text.
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "|" : "") + std::to_string(i) + "|#" + std::to_string(i);
    return s;
}

// take_request() has to run before opened(), as it finds the year and the number of weeks from
// which the week list and the date check are made. The calendar in the ARRC buffer is shared by
// the methods: its entity and site select both the routes offered and the call days looked for, so
// read_calendar() must have put the day's own calendar there before either is asked.
class DayForm : public suite::FormProcedure {
  public:
    DayForm() : FormProcedure(kForm, "fSRouteCalDtl") {
        window().bind("?Loc:RouteDescription", &route_description_);
        // The combo lists rows of ARSALESREPROUTE and puts the picked ARR.RouteID into
        // ARRC2.RouteID. Its filter is left to opened(), when the calendar's entity and site are
        // known.
        route_.INIT(number_of(kRoute), ARSALESREPROUTE);
        route_.SETORDER("ARSalesRepRoute");
        route_.ADDFIELD("ARR:RouteID");
        route_.ADDUPDATEFIELD("ARR:RouteID", &ARRC2.RouteID);
        ADDITEM(route_);
        on_request([this] { return take_request(); });
        // A new day belongs to the calendar in the ARRC buffer and starts in week 1, so the week
        // passes its zero check at OK even if it is left alone.
        on_prime([] {
            ARRC2.CalendarID = ARRC.CalendarID.str();
            ARRC2.WeekID = 1;
        });
        on_open([this](FormProcedure&) { opened(); });
        // The function reads used_ when the rights are applied, not when it is registered here, so
        // the value last set by opened() or TAKEWINDOWEVENT() counts.
        declared_rights()->on_apply([this](const suite::WindowRights& r) {
            // Held "Restrict Status" locks the status below level 3; a used date locks it always.
            bool restricted = r.has("Restrict Status") && r.level() != 3;
            window()[kStatus].disable(restricted || used_);
        });
        // The month follows the date: 15 March puts 3 there. It is a proposal, since the month
        // list stays open to another choice and the OK check tests the month for zero, not against
        // the date.
        on_accepted(kDate, [this] {
            ARRC2.MonthID = static_cast<rt::SHORT>(rt::date_month(ARRC2.DateID));
            window().display();
            return Check::ok();
        });
        on_accepted(kRoute, [this] {
            show_route();
            return Check::ok();
        });
        on_ok([] { return ARRC2.WeekID == 0 ? Check::back_to(kWeek) : Check::ok(); });
        on_ok([] { return ARRC2.DateID == 0 ? Check::back_to(kDate) : Check::ok(); });
        on_ok([] { return ARRC2.MonthID == 0 ? Check::back_to(kMonth) : Check::ok(); });
        on_ok([] { return ARRC2.RouteID == 0 ? Check::back_to(kRoute) : Check::ok(); });
        // The week list was built for year_, so a date of another year is sent back: in a calendar
        // of 2024, 31 December 2023 is refused and 1 January 2024 passes.
        on_ok([this] {
            if (rt::date_year(ARRC2.DateID) == year_) return Check::ok();
            return Check::refuse(
                "The date must lie in " + std::to_string(year_) + ", the year of the calendar.", "Warning",
                kDate);
        });
    }

  protected:
    // The calendar is fetched again before the base class refreshes the window, because the window
    // shows ARRC fields. During the pass that accepts all the fields the buffer is left as it is.
    void RESET(rt::BYTE force) override {
        if (!in_accept_all()) read_calendar();
        FormProcedure::RESET(force);
    }
    int TAKEWINDOWEVENT() override {
        // Back in front: whether a call day uses the date is asked again.
        if (event() == rt::event::GainFocus && request == suite::ChangeRecord)
            used_ = route::call_day_on(ARRC.EntityID.str(), ARRC.SiteID.str(), ARRC2.DateID);
        // The base class comes last, so whatever it does with the event finds the new used_.
        return FormProcedure::TAKEWINDOWEVENT();
    }

  private:
    // Replaces the shared ARRC record by the calendar of the day in ARRC2. The id must therefore
    // stand in ARRC2 first; false means that no calendar was fetched for it.
    bool read_calendar() {
        ARRC.CalendarID = ARRC2.CalendarID.str();
        return ARSALESREPROUTECALENDAR.fetch("KEY1");
    }

    Check take_request() {
        if (request == suite::DeleteRecord) {
            // The call-day question needs entity and site, which the day gets from its calendar. A
            // delete returns before the year is tested, so a day can still go from a calendar that
            // has no usable year.
            read_calendar();
            if (route::call_day_on(ARRC.EntityID.str(), ARRC.SiteID.str(), ARRC2.DateID))
                return Check::refuse(route::kDateUsed, "Warning", {}, rt::Icon::Hand);
            return Check::ok();
        }
        // read_calendar() copies the id from ARRC2 back to ARRC, so a new day has to take it over
        // before that call or the calendar handed in would be lost.
        if (request == suite::InsertRecord) ARRC2.CalendarID = ARRC.CalendarID.str();
        // The week list comes from the calendar's year; without one the day cannot be kept.
        if (!read_calendar()) ARRC.YearID = "";
        year_ = static_cast<int>(rt::text_to_int(ARRC.YearID.str()));
        // The week number of 31 December serves as the number of weeks: if it is 53, the list runs
        // from 1 to 53.
        weeks_ = rt::week_of_year(rt::make_date(year_, 12, 31));
        if (year_ < 1801 || year_ > 9999 || weeks_ == 0)
            return Check::refuse(
                "Calendar " + ARRC2.CalendarID.str() + " has no year; its weeks cannot be listed.",
                "File Error", {}, rt::Icon::Hand);
        return Check::ok();
    }

    void opened() {
        window()[kWeek].set_choices(numbers_to(weeks_));
        window()[kMonth].set_choices(numbers_to(12));
        // The date of a stored day is fixed, whether used or not; the route is fixed only if a
        // call day uses the date. For other requests used_ keeps its initial false.
        if (request == suite::ChangeRecord) {
            window()[kDate].disable();
            used_ = route::call_day_on(ARRC.EntityID.str(), ARRC.SiteID.str(), ARRC2.DateID);
            window()[kRoute].disable(used_);
        }
        // The filter has to be set before the queue is filled. Without it the combo would offer
        // routes of other entities and sites.
        route_.SETSQLFILTER("ARR.EntityID = " + db::quote(ARRC.EntityID.str()) +
                            " AND ARR.SiteID = " + db::quote(ARRC.SiteID.str()));
        route_.RESETQUEUE(1);
        show_route();
    }

    // The key needs entity, site and route together, so all three are set before the fetch. A
    // route that is not found empties the description, so the text of the route chosen before does
    // not stay beside the new number.
    void show_route() {
        ARR.EntityID = ARRC.EntityID.str();
        ARR.SiteID = ARRC.SiteID.str();
        ARR.RouteID = ARRC2.RouteID;
        route_description_ = ARSALESREPROUTE.fetch("ARSalesRepRoute") ? ARR.Desciption.str() : "";
        window().display();
    }

    af::FileDropComboClass route_;
    rt::CSTRING<201> route_description_;
    int year_ = 0, weeks_ = 0;
    bool used_ = false;
};

}  // namespace

void fSRouteCalDtl() {
    DayForm form;
    form.run();
}

}  // namespace debko
