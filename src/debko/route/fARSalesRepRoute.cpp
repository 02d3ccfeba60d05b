// fARSalesRepRoute.cpp: the form of one sales route: its entity (the login's),
// number, site, description and warehouse.
// Opened by TARSalesRepRoute for insert, change, delete and view; opens
// SelectLoginSites and SelectINWarehouse.
// Writes ARSALESREPROUTE (with a delete, the route's visit list).
#include <string>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route.h"
#include "debko/route/call_days.h"
#include "debko/route/route.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// These names tie the window definition, the history list and the handlers together. The part
// after the colon is spelled as the record's field is, Desciption included, so a name can only be
// changed in all places at once.
constexpr const char* kSite = "?ARR:SiteID";
constexpr const char* kSiteLookup = "?LookupSite";
constexpr const char* kDescription = "?ARR:Desciption";
constexpr const char* kWarehouse = "?ARR:WarehouseID";
constexpr const char* kWarehouseLookup = "?LookupWarehouse";
// A picker number links the registration by picker() with the later RUN() call.
constexpr int kSitePicker = 1;
constexpr int kWarehousePicker = 2;
// The route number is a SHORT.
constexpr rt::LONG kLastRoute = 32767;

// The route number is shown but disabled, because the form assigns it itself on an insert.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Sales Rep Route",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab(
                "General",
                {rt::prompt("Entity:"), rt::string("?Loc:Entity", "@s50"),
                 rt::prompt("Site ID:", "?ARR:SiteID:Prompt"), rt::entry(kSite, "@s10"),
                 rt::button(kSiteLookup, "..."), rt::string("?Loc:SiteDescription", "@s25"),
                 rt::prompt("Route ID:", "?ARR:RouteID:Prompt"), rt::entry("?ARR:RouteID", "@n-7").disabled(),
                 rt::prompt("Description:", "?ARR:Desciption:Prompt"), rt::entry(kDescription, "@s200"),
                 rt::prompt("Warehouse ID:", "?ARR:WarehouseID:Prompt"), rt::entry(kWarehouse, "@s10"),
                 rt::button(kWarehouseLookup, "..."), rt::string("?Loc:WarehouseDescription", "@s25")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help").hidden()}};

// Besides the route table, the form lists the tables it looks descriptions up in, and DUMMYTOTALS,
// whose record receives the result of the SQL query in take_request().
const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARSALESREPROUTE,
                              .tables = {&DUMMYTOTALS, &QZENTITY, &QZSITE, &INWAREHOUSE, &LOGINSITES},
                              .history = {kSite, "?ARR:RouteID", kDescription, kWarehouse}};

// The handlers work on the shared table records: ARR is the route being edited, and QZE, QZS1, INW
// and Log serve lookups. A lookup sets the key fields of such a record and then fetches over it,
// so its contents last only until the next lookup. The members hold just the display texts and the
// number for a new route.
class RouteForm : public suite::FormProcedure {
  public:
    RouteForm() : FormProcedure(kForm, "fARSalesRepRoute") {
        window().bind("?Loc:Entity", &entity_text_);
        window().bind("?Loc:SiteDescription", &site_description_);
        window().bind("?Loc:WarehouseDescription", &warehouse_description_);
        picker(kSitePicker, SelectLoginSites);
        // The lambda reads entity and site when the picker is opened, so the list follows a site
        // chosen in the form a moment before.
        picker(kWarehousePicker, [] { SelectINWarehouse(ARR.EntityID.str(), ARR.SiteID.str()); });
        on_request([this] { return take_request(); });
        // Fills a new record from the login's entity and site and the number found by
        // take_request(). The cast to SHORT loses nothing, because take_request() refuses once
        // 32767 is in use.
        on_prime([this] {
            ARR.EntityID = Glo::CurrentEntityID().get();
            ARR.SiteID = Glo::CurrentSiteID().get();
            ARR.RouteID = static_cast<rt::SHORT>(next_number_);
        });
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(kSite, [this] { return site_accepted(); });
        on_accepted(kWarehouse, [this] { return warehouse_accepted(); });
        on_accepted(kSiteLookup, [this] { return pick_site(); });
        on_accepted(kWarehouseLookup, [this] { return pick_warehouse(); });
        // The entity text is empty when opened() did not find the entity, so this also stops a
        // save under an entity that does not exist.
        on_ok([this] {
            if (entity_text_.trimmed().empty())
                return Check::refuse("Please select current EntityID", "Warning", {}, rt::Icon::Exclamation);
            return Check::ok();
        });
        on_ok([] { return ARR.Desciption.trimmed().empty() ? Check::back_to(kDescription) : Check::ok(); });
        on_ok([] { return ARR.WarehouseID.trimmed().empty() ? Check::back_to(kWarehouse) : Check::ok(); });
        on_ok([] {
            // A warehouse that is gone passes; one of another entity does not.
            INW.ID = ARR.WarehouseID.str();
            // The entity is compared only after a successful fetch, since INW holds the wanted
            // warehouse only then.
            if (INWAREHOUSE.fetch("KEY1") && INW.EntityID.str() != ARR.EntityID.str())
                return Check::back_to(kWarehouse);
            return Check::ok();
        });
    }

  private:
    // Decides whether the form may go ahead. A delete is refused while a call day uses the route,
    // an insert first needs a free number, and change and view pass at once.
    Check take_request() {
        if (request == suite::DeleteRecord) {
            if (route::route_has_call_day(ARR.EntityID.str(), ARR.RouteID))
                return Check::refuse("Access Denied | RouteID allready exists in AR Sales Call Management.");
            return Check::ok();
        }
        if (request != suite::InsertRecord) return Check::ok();
        // The next number of the entity, taken now; the key refuses a second
        // save of a number another user took meanwhile.
        suite::SqlReply q;
        // COALESCE turns the null of an entity without routes into 0, so its first route gets
        // number 1. Gaps are not filled: routes 1, 2 and 5 lead to 6.
        if (!q.send("SELECT COALESCE(MAX(RouteID), 0) FROM DBA.ARSalesRepRoute WHERE EntityID = ?",
                    {rt::Value::from_text(Glo::CurrentEntityID().str())}))
            return Check::refuse(af::FILEERROR(), "File Error", {}, rt::Icon::Hand);
        q.next();
        // The highest number can still be 32766 here, which gives 32767, the last value a SHORT
        // holds.
        if (DUM.LongResult >= kLastRoute)
            return Check::refuse("Entity " + Glo::CurrentEntityID().str() +
                                     " has used every route number up to 32767; no route can be added.",
                                 "Warning");
        next_number_ = DUM.LongResult + 1;
        return Check::ok();
    }

    // Prepares the display texts once the record is loaded. Site and its lookup button are locked
    // on a change, so an existing route stays with its site. An unknown site or warehouse only
    // leaves its description blank; the stored ID is not erased on opening.
    void opened() {
        if (request == suite::ChangeRecord) {
            window()[kSite].disable();
            window()[kSiteLookup].disable();
        }
        QZE.EntityID = ARR.EntityID.str();
        entity_text_ = QZENTITY.fetch("KEY1") ? ARR.EntityID.str() + " - " + QZE.Description.str() : "";
        show_site();
        INW.ID = ARR.WarehouseID.str();
        warehouse_description_ = INWAREHOUSE.fetch("KEY1") ? INW.Description.str() : "";
        window().display();
    }

    // Refreshes the description and reports whether the site exists, leaving it to the caller what
    // to do with an unknown one: opened() ignores the result, site_accepted() clears the field.
    bool show_site() {
        QZS1.SiteID = ARR.SiteID.str();
        bool found = QZSITE.fetch("QZSite");
        site_description_ = found ? QZS1.Description.str() : "";
        return found;
    }

    Check site_accepted() {
        if (!show_site()) ARR.SiteID = "";
        window().display();
        return Check::ok();
    }

    // A warehouse must exist and belong to the entity and site of the route. Any other ID is
    // erased together with its description, and the check on OK then leads back to the empty
    // field. The fetch stands first because the comparisons need the record it loads.
    Check warehouse_accepted() {
        INW.ID = ARR.WarehouseID.str();
        if (!INWAREHOUSE.fetch("KEY1") || INW.EntityID.str() != ARR.EntityID.str() ||
            INW.SiteID.str() != ARR.SiteID.str()) {
            ARR.WarehouseID = "";
            warehouse_description_ = "";
        } else {
            warehouse_description_ = INW.Description.str();
        }
        window().display();
        return Check::ok();
    }

    // The picker returns its choice in the Log record. After a cancel the route keeps its site,
    // and site_accepted() then merely refreshes the text.
    Check pick_site() {
        if (request == suite::ViewRecord) return Check::ok();
        Log.SiteID = ARR.SiteID.str();
        if (RUN(kSitePicker, suite::SelectRecord) == suite::RequestCompleted) ARR.SiteID = Log.SiteID.str();
        return site_accepted();
    }

    // A picked warehouse passes through the same test as a typed one, so the picker cannot bring
    // in one of another site. In view mode the button does nothing.
    Check pick_warehouse() {
        if (request == suite::ViewRecord) return Check::ok();
        INW.ID = ARR.WarehouseID.str();
        if (RUN(kWarehousePicker, suite::SelectRecord) == suite::RequestCompleted)
            ARR.WarehouseID = INW.ID.str();
        return warehouse_accepted();
    }

    // These buffers are bound to the window by address in the constructor, so they must live as
    // long as the form; a new text shows after the next display().
    rt::CSTRING<81> entity_text_;
    rt::CSTRING<26> site_description_;
    rt::CSTRING<26> warehouse_description_;
    // Set by take_request() on an insert and read when the new record is primed; other requests do
    // not use it.
    rt::LONG next_number_ = 1;
};

}  // namespace

void fARSalesRepRoute() {
    RouteForm form;
    form.run();
}

}  // namespace debko
