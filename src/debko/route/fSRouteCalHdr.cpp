// fSRouteCalHdr.cpp: the form of one route calendar: the login's entity and
// site and a year of QZYEAR make its id, fixed once stored.
// Opened by TARSalesRepRouteCal for insert, change, delete and view; opens
// SelectLoginEntities, SelectLoginSites and TQZYEAR.
// Writes ARSALESREPROUTECALENDAR (with a delete, the calendar's days).
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/route_calendar.h"
#include "debko/route/calendar_parts.h"
#include "debko/route/call_days.h"
#include "debko/route/route.h"
#include "runtime/numtext.h"
#include "suite/form_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kEntity = "?ARRC:EntityID";
constexpr const char* kSite = "?ARRC:SiteID";
constexpr const char* kYear = "?ARRC:YearID";
constexpr const char* kEntityLookup = "?LookupEntity";
constexpr const char* kSiteLookup = "?LookupSite";
constexpr const char* kYearLookup = "?LookupYear";
constexpr const char* kSystemClose = "?ARRC:SystemClose";
constexpr const char* kBackdated = "?ARRC:DaysBackdated";
// The constructor registers the selection lists under these numbers and RUN calls them by the same
// numbers, so the two uses have to agree.
constexpr int kEntityPicker = 1;
constexpr int kSitePicker = 2;
constexpr int kYearPicker = 3;

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Route Calendar",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab("General",
                     {rt::prompt("Entity ID:", "?ARRC:EntityID:Prompt"), rt::entry(kEntity, "@s10"),
                      rt::button(kEntityLookup, "..."), rt::prompt("Site ID:", "?ARRC:SiteID:Prompt"),
                      rt::entry(kSite, "@s10"), rt::button(kSiteLookup, "..."),
                      rt::prompt("Year ID:", "?ARRC:YearID:Prompt"), rt::entry(kYear, "@s4"),
                      rt::button(kYearLookup, "..."), rt::prompt("Calendar ID:", "?ARRC:CalendarID:Prompt"),
                      rt::entry("?ARRC:CalendarID", "@s25").readonly().skip(),
                      rt::prompt("Description:", "?ARRC:Description:Prompt"),
                      rt::entry("?ARRC:Description", "@s25"), rt::check(kSystemClose, " Closed by System"),
                      rt::prompt("Backdated(Days):", "?ARRC:DaysBackdated:Prompt"),
                      rt::entry(kBackdated, "@n-7")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::string("?Loc:Request", "@s30")}};

const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &ARSALESREPROUTECALENDAR,
    .tables = {&DUMMYTOTALS, &LOGINENTITIES, &LOGINSITES, &QZYEAR},
    .history_key = rt::key::CtrlH,
    .history = {kEntity, kSite, kYear, "?ARRC:CalendarID", "?ARRC:Description", kSystemClose, kBackdated},
    .message_control = "?Loc:Request",
    .lower_case_will_be = true};

// Looks the year up through the shared QZY buffer, which is changed by the call: the key is
// overwritten even if the year is not listed. The entry takes four characters, so a typed year of
// up to 9999 fits the SHORT.
bool year_listed(std::string_view year) {
    QZY.YearID = static_cast<rt::SHORT>(rt::text_to_int(year));
    return QZYEAR.fetch("KEY1");
}

// Entity, site and year reach the form by typing or through a "..." button, and both ways end in
// the same accepted handlers, which check the value and compose the calendar id anew. The pickers
// talk to the form through the global buffers LGE, Log and QZY: the current value is put there
// before a picker runs and the chosen one is read from there afterwards.
class CalendarForm : public suite::FormProcedure {
  public:
    CalendarForm() : FormProcedure(kForm, "fSRouteCalHdr") {
        picker(kEntityPicker, SelectLoginEntities);
        picker(kSitePicker, SelectLoginSites);
        picker(kYearPicker, suite::TQZYEAR);
        on_request([this] {
            // Its days go with a calendar; not while call management uses one.
            if (request == suite::DeleteRecord &&
                route::calendar_has_call_day(ARRC.CalendarID.str(), ARRC.EntityID.str(), ARRC.SiteID.str()))
                return Check::refuse(route::kDateUsed, "Warning", {}, rt::Icon::Hand);
            return Check::ok();
        });
        on_open([this](FormProcedure&) {
            // The id is composed of entity, site and year, and the days refer to their calendar by
            // that id. All three fields and their buttons are locked, since one button left open
            // could still change a part of the key.
            if (request == suite::ChangeRecord)
                for (const char* use : {kEntity, kSite, kYear, kEntityLookup, kSiteLookup, kYearLookup})
                    window()[use].disable();
            // The stored value of the check box decides at opening, before the user has touched
            // it, whether the days field is seen.
            show_backdated();
        });
        on_accepted(kEntity, [this] { return entity_entered(); });
        on_accepted(kSite, [this] { return site_entered(); });
        on_accepted(kYear, [this] { return year_entered(); });
        // A second handler on the same field, in the After phase: the first one clears or
        // composes, this one offers the picker for an entity that is still unknown.
        on_accepted(
            kEntity, [this] { return entity_known(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(
            kYear, [this] { return year_known(); }, af::Phase::After, af::InPass::Yes);
        // pick() takes plain function pointers, so these functions cannot capture anything. They
        // can do without, because the buffers they copy between are global.
        on_accepted(kEntityLookup, [this] {
            return pick(
                kEntity, kEntityPicker, [] { LGE.EntityID = ARRC.EntityID.str(); },
                [] { ARRC.EntityID = LGE.EntityID.str(); });
        });
        on_accepted(kSiteLookup, [this] {
            return pick(
                kSite, kSitePicker, [] { Log.SiteID = ARRC.SiteID.str(); },
                [] { ARRC.SiteID = Log.SiteID.str(); });
        });
        on_accepted(kYearLookup, [this] {
            return pick(
                kYear, kYearPicker,
                [] { QZY.YearID = static_cast<rt::SHORT>(rt::text_to_int(ARRC.YearID.str())); },
                [] { ARRC.YearID = std::to_string(QZY.YearID); });
        });
        on_accepted(kSystemClose, [this] {
            show_backdated();
            return Check::ok();
        });
        // Needed for an insert only, as the three fields are locked in a change. The cursor goes
        // to the first empty field in the order entity, site, year.
        on_ok([this] {
            if (request != suite::InsertRecord || in_accept_all()) return Check::ok();
            if (ARRC.EntityID.trimmed().empty()) return Check::back_to(kEntity);
            if (ARRC.SiteID.trimmed().empty()) return Check::back_to(kSite);
            if (ARRC.YearID.trimmed().empty()) return Check::back_to(kYear);
            return Check::ok();
        });
    }

  private:
    // Run after each accepted entity, site or year that was found, so the id follows the last
    // value entered, whichever of the three it was.
    void compose() {
        ARRC.CalendarID = route::calendar_id(ARRC.EntityID.str(), ARRC.SiteID.str(), ARRC.YearID.str());
    }

    // A found value composes the id; one not found is cleared and leaves it.
    Check entered(bool found, rt::CSTRING<11>* field) {
        // A null field means that the caller has already cleared its value. An unknown value does
        // not touch the id, which then keeps the text composed before.
        if (found)
            compose();
        else if (field)
            *field = "";
        window().display();
        return Check::ok();
    }

    Check entity_entered() { return entered(route::login_has_entity(ARRC.EntityID.str()), &ARRC.EntityID); }
    Check site_entered() { return entered(route::login_has_site(ARRC.SiteID.str()), &ARRC.SiteID); }
    // The year is cleared here and null is passed on, because entered() takes a pointer to a
    // CSTRING<11> as the entity and the site have it.
    Check year_entered() {
        bool found = year_listed(ARRC.YearID.str());
        if (!found) ARRC.YearID = "";
        return entered(found, nullptr);
    }

    // An empty entity passes, since the OK check deals with it. The picker opens only while an
    // unknown text still stands in the field; where entity_entered() has run before, it has
    // emptied such a text. Leaving the picker without a choice sends the user back to the field.
    Check entity_known() {
        if (ARRC.EntityID.trimmed().empty() || route::login_has_entity(ARRC.EntityID.str()))
            return Check::ok();
        LGE.EntityID = ARRC.EntityID.str();
        if (RUN(kEntityPicker, suite::SelectRecord) != suite::RequestCompleted)
            return Check::back_to(kEntity);
        ARRC.EntityID = LGE.EntityID.str();
        window().display();
        return Check::ok();
    }

    // Works as entity_known() does. year_listed() has already put the typed year into QZY.YearID,
    // so there is no separate step here to prime the picker.
    Check year_known() {
        if (ARRC.YearID.trimmed().empty() || year_listed(ARRC.YearID.str())) return Check::ok();
        if (RUN(kYearPicker, suite::SelectRecord) != suite::RequestCompleted) return Check::back_to(kYear);
        ARRC.YearID = std::to_string(QZY.YearID);
        window().display();
        return Check::ok();
    }

    // "...": the field is checked (and the id composed) after the pick.
    Check pick(const char* field, int number, void (*prime)(), void (*copy)()) {
        // What is typed in the window goes into the record first, so that prime() hands the picker
        // the current value and the later RESET does not work with an older one.
        UPDATE();
        // The posted event waits until this handler has returned, so it is taken after the pick
        // although it is posted before. It comes after a cancelled pick too, and then checks the
        // value that was already there.
        window().post(rt::event::Accepted, number_of(field));
        prime();
        if (RUN(number, suite::SelectRecord) == suite::RequestCompleted) copy();
        RESET(1);
        window().display();
        return Check::ok();
    }

    // Field and prompt are hidden or shown together. Only their visibility changes: a number of
    // days entered earlier stays in the record when the box is cleared.
    void show_backdated() {
        bool shown = ARRC.SystemClose == 1;
        window()[kBackdated].hide(!shown);
        window()["?ARRC:DaysBackdated:Prompt"].hide(!shown);
    }
};

}  // namespace

void fSRouteCalHdr() {
    CalendarForm form;
    form.run();
}

}  // namespace debko
