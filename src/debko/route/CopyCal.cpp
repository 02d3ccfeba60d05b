// CopyCal.cpp: the dialog that copies a route calendar to the calendar of
// another entity and site of the login for the same year ("Copy Calendar").
// Opened by TARSalesRepRouteCal's "Copy Calendar" with the highlighted calendar;
// opens SelectLoginEntities and SelectLoginSites.
// Writes both calendar tables through DBA.ARSalesRepCalendarCopy.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route_calendar.h"
#include "debko/route/calendar_parts.h"
#include "debko/route/route.h"
#include "runtime/message.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// Copies one route calendar to another entity and site through a single dialog, whose handlers
// share one Fields struct. Opening the window loads the source calendar by its id. Accepting a
// target entity or site checks it against the login and rebuilds the target calendar id, and the
// lookup buttons feed the same path by posting that acceptance. OK insists on both targets, then
// the work step hands the values to the stored procedure. The handlers must be registered before
// the dialog runs.
constexpr const char* kEntity = "?Loc:TargetEntity";
constexpr const char* kSite = "?Loc:TargetSite";
constexpr const char* kEntityLookup = "?LookupEntity";
constexpr const char* kSiteLookup = "?LookupSite";
constexpr int kEntityPicker = 1;
constexpr int kSitePicker = 2;

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "Copy Calendar",
    .controls = {
        rt::group("?SourceGroup", "Source",
                  {rt::prompt("Entity ID:"), rt::string("?Loc:SourceEntity", "@s10"),
                   rt::string("?Loc:SourceEntityDescription", "@s50"), rt::prompt("Site ID:"),
                   rt::string("?Loc:SourceSite", "@s10"), rt::string("?Loc:SourceSiteDescription", "@s25"),
                   rt::prompt("Year ID:"), rt::string("?Loc:SourceYear", "@s4"), rt::prompt("Calendar ID:"),
                   rt::string("?Loc:SourceCalendar", "@s25")}),
        rt::group("?TargetGroup", "Target",
                  {rt::prompt("Entity ID", "?Loc:TargetEntity:Prompt"), rt::entry(kEntity, "@s10"),
                   rt::button(kEntityLookup, "..."), rt::string("?Loc:TargetEntityDescription", "@s50"),
                   rt::prompt("Site ID", "?Loc:TargetSite:Prompt"), rt::entry(kSite, "@s10"),
                   rt::button(kSiteLookup, "..."), rt::string("?Loc:TargetSiteDescription", "@s25"),
                   rt::prompt("Year ID"), rt::string("?Loc:TargetYear", "@s4"), rt::prompt("Calendar ID"),
                   rt::entry("?Loc:TargetCalendar", "@s25").readonly().skip(),
                   rt::check("?Loc:Overwrite", " Overwrite on existing calendar ID").values("1", "0")}),
        rt::button("?OK", "&OK"), rt::button("?Cancel", "&Cancel")}};

const suite::ProcessWindow kDialog{
    .window = &kWindow,
    .tables = {&DUMMYTOTALS, &ARSALESREPROUTECALENDAR, &LOGINENTITIES, &LOGINSITES, &QZENTITY, &QZSITE}};

// Each text field is one character longer than its screen picture, for example CSTRING<11> behind
// @s10, which leaves room for the terminating null. The window binds to these members and the
// handlers capture them by reference, so the struct has to outlive the run of the dialog.
struct Fields {
    rt::CSTRING<11> source_entity, source_site, target_entity, target_site;
    rt::CSTRING<51> source_entity_description, target_entity_description;
    rt::CSTRING<26> source_site_description, target_site_description;
    rt::CSTRING<5> year;
    rt::CSTRING<26> source_calendar, target_calendar;
    rt::SHORT overwrite = 0;
};

// The key goes into the shared QZE buffer before the fetch, so a call overwrites whatever row that
// buffer held. An unknown entity gives an empty text instead of an error.
std::string entity_description(std::string_view entity) {
    QZE.EntityID = std::string(entity);
    return QZENTITY.fetch("KEY1") ? QZE.Description.str() : "";
}

std::string site_description(std::string_view site) {
    QZS1.SiteID = std::string(site);
    return QZSITE.fetch("QZSite") ? QZS1.Description.str() : "";
}

}  // namespace

void CopyCal(std::string_view calendar) {
    Fields f;
    f.source_calendar = std::string(calendar);
    suite::ProcessProcedure dlg(kDialog, "CopyCal");
    rt::Window& w = dlg.window();
    w.bind("?Loc:SourceEntity", &f.source_entity);
    w.bind("?Loc:SourceEntityDescription", &f.source_entity_description);
    w.bind("?Loc:SourceSite", &f.source_site);
    w.bind("?Loc:SourceSiteDescription", &f.source_site_description);
    w.bind("?Loc:SourceYear", &f.year);
    w.bind("?Loc:SourceCalendar", &f.source_calendar);
    w.bind(kEntity, &f.target_entity);
    w.bind("?Loc:TargetEntityDescription", &f.target_entity_description);
    w.bind(kSite, &f.target_site);
    w.bind("?Loc:TargetSiteDescription", &f.target_site_description);
    // Source and target year are bound to the same field, which is why the copy stays within one
    // year and the target year has no entry of its own.
    w.bind("?Loc:TargetYear", &f.year);
    w.bind("?Loc:TargetCalendar", &f.target_calendar);
    w.bind("?Loc:Overwrite", &f.overwrite);
    dlg.add_picker(kEntityPicker, SelectLoginEntities);
    dlg.add_picker(kSitePicker, SelectLoginSites);

    // Joins the target entity, the target site and the source's year into the target id. Until the
    // second of the two targets is accepted, the id is built with that part still blank; the later
    // acceptance builds it again.
    auto compose = [&f] {
        f.target_calendar = route::calendar_id(f.target_entity.str(), f.target_site.str(), f.year.str());
    };
    // If the calendar is not found, the source entity, source site and year stay empty, and the
    // descriptions are then looked up for empty ids.
    dlg.on_open([&f](suite::ProcessProcedure& d) {
        ARRC.CalendarID = f.source_calendar.str();
        if (ARSALESREPROUTECALENDAR.fetch("KEY1")) {
            f.source_entity = ARRC.EntityID.str();
            f.source_site = ARRC.SiteID.str();
            f.year = ARRC.YearID.str();
        }
        f.source_entity_description = entity_description(f.source_entity.str());
        f.source_site_description = site_description(f.source_site.str());
        d.window().display();
    });
    // A value the login does not hold is cleared; the target id is then left as it was.
    dlg.on_accepted(kEntity, [&] {
        if (!route::login_has_entity(f.target_entity.str())) {
            f.target_entity = "";
            f.target_entity_description = "";
        } else {
            compose();
            f.target_entity_description = entity_description(f.target_entity.str());
        }
        dlg.window().display();
        return Check::ok();
    });
    dlg.on_accepted(kSite, [&] {
        if (!route::login_has_site(f.target_site.str())) {
            f.target_site = "";
            f.target_site_description = "";
        } else {
            compose();
            f.target_site_description = site_description(f.target_site.str());
        }
        dlg.window().display();
        return Check::ok();
    });
    // Shared by both lookup buttons. UPDATE comes first so that prime sees what the user has just
    // typed. The posted Accepted event sends the value through the field's own handler, which
    // checks it and rebuilds the target id, and it is posted even when the picker is cancelled.
    auto pick = [&dlg](const char* field, int number, auto prime, auto copy) {
        dlg.UPDATE();
        dlg.window().post(rt::event::Accepted, dlg.number_of(field));
        prime();
        // A cancelled picker skips the copy, so the entry keeps the value it had.
        if (dlg.RUN(number, suite::SelectRecord) == suite::RequestCompleted) copy();
        dlg.RESET(1);
        dlg.window().display();
        return Check::ok();
    };
    // The LGE buffer carries the entity both ways: the current value goes in before the picker
    // runs, and the chosen row is read from it afterwards.
    dlg.on_accepted(kEntityLookup, [&] {
        return pick(
            kEntity, kEntityPicker, [&] { LGE.EntityID = f.target_entity.str(); },
            [&] { f.target_entity = LGE.EntityID.str(); });
    });
    dlg.on_accepted(kSiteLookup, [&] {
        return pick(
            kSite, kSitePicker, [&] { Log.SiteID = f.target_site.str(); },
            [&] { f.target_site = Log.SiteID.str(); });
    });
    // The site is tested before the entity, so with both blank the cursor goes to the site.
    dlg.on_ok([&f] {
        if (f.target_site.trimmed().empty()) return Check::back_to(kSite);
        if (f.target_entity.trimmed().empty()) return Check::back_to(kEntity);
        return Check::ok();
    });
    // The argument order is source calendar, target calendar, target entity, target site, year,
    // overwrite. All six go as text, and the overwrite flag is reduced to "1" or "0".
    dlg.work([&f] {
        suite::SqlReply q;
        if (!q.call_no_result(
                "DBA.ARSalesRepCalendarCopy",
                {rt::Value::from_text(f.source_calendar.str()), rt::Value::from_text(f.target_calendar.str()),
                 rt::Value::from_text(f.target_entity.str()), rt::Value::from_text(f.target_site.str()),
                 rt::Value::from_text(f.year.str()),
                 rt::Value::from_text(std::to_string(f.overwrite == 1 ? 1 : 0))}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    });
    dlg.run();
}

}  // namespace debko
