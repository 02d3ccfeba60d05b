// UpdateARSalesRepCall.cpp: the form of one call day ("Call Management
// Records"): its site and date, checked against the period and the route
// calendar of the day's own entity and site; "Process" downloads the day's
// visits; the visits with a quick update of their time, "Create Order", and
// the item lines of the highlighted visit with their totals.
// Opened by TARSalesRepCall; opens SelectLoginSites, fupdatearsalesrepcall,
// FUpdateItem and WAP_CreateSO.
// Writes ARSALESREPCALLHDR (the primed row at insert, "Process", "OK") and,
// in the quick update, a visit's date, time and status with its confirmed
// mobile plans' time, in one transaction.
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/dict/arcustomer.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route.h"
#include "debko/dict/route_calls.h"
#include "debko/dict/salesorg.h"
#include "debko/route/call_sql.h"
#include "debko/route/route.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/frame_rights.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/rights_list.h"
#include "suite/server_clock.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

using suite::Check;

// These names tie the window definition, the rights and the handlers together. Controls are looked
// up by this text at run time, so a name changed in one place only would not be caught by the
// compiler.
constexpr const char* kSite = "?ARCH:SiteID";
constexpr const char* kSiteLookup = "?LookupSite";
constexpr const char* kDate = "?ARCH:CallDate";
constexpr const char* kDateGroup = "?DateGroup";
constexpr const char* kDownCall = "?ARCH:DownCall";
constexpr const char* kProcess = "?Process";
constexpr const char* kVisits = "?VisitList";
constexpr const char* kInsertGroup = "?InsertGroup";
constexpr const char* kInsertVisit = "?InsertVisit";
constexpr const char* kChangeVisit = "?ChangeVisit";
constexpr const char* kDeleteVisit = "?DeleteVisit";
constexpr const char* kInfo = "?Loc:Info";
constexpr const char* kQuick = "?QuickUpdate";
constexpr const char* kCallDateGroup = "?CallDateGroup";
constexpr const char* kCallDate = "?Loc:CallDate";
constexpr const char* kCallTime = "?Loc:CallTime";
constexpr const char* kSaveNext = "?SaveNext";
constexpr const char* kCreateOrder = "?CreateOrder";
constexpr const char* kTop = "?Loc:TOPID";
constexpr const char* kItems = "?ItemList";
constexpr const char* kInsItemGroup = "?InsItemGroup";
constexpr const char* kChgItemGroup = "?ChgItemGroup";
constexpr const char* kDelItemGroup = "?DelItemGroup";
constexpr const char* kInsertItem = "?InsertItem";
constexpr const char* kChangeItem = "?ChangeItem";
constexpr const char* kDeleteItem = "?DeleteItem";
constexpr int kSitePicker = 1;

// Insert, the call date and the item buttons are closed through the group around them, not on the
// button itself. visit_test() and order_test() enable and disable the buttons all the time; with
// the right on the group, enabling a button there does not give back what the login lacks.
const suite::RightsList kRights{
    "UpdateARSalesRepCall",
    "Access|Insert|Date|Restrict CallDate|Create Order|Save1|InsertItem|ChangeItem|DeleteItem|Down Call "
    "Item||||||||||||||||||||||",
    {suite::without("Insert").disable(kInsertGroup), suite::without("Date").disable(kDateGroup),
     suite::without("Restrict CallDate").disable(kCallDateGroup),
     suite::without("Create Order").hide(kCreateOrder), suite::without("Save1").hide(kSaveNext),
     suite::without("InsertItem").disable(kInsItemGroup), suite::without("ChangeItem").disable(kChgItemGroup),
     suite::without("DeleteItem").disable(kDelItemGroup),
     suite::without("Down Call Item").disable(kDownCall)}};

// Only the exact setting "4" gives four decimals; every other value, the default "2" included,
// gives two.
std::string qty_picture() {
    return suite::GETCONFIG("AR_QtyFormat", "G", "G", "2") == "4" ? "@n-25.4" : "@n-25.2";
}
std::string amount_picture() {
    return Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
}

// The item list and the three totals start with two decimals here; pictures() replaces those
// formats when the form opens. A column added to the item list must therefore be added in both
// places and in set_up_lists().
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Call Management Records",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab("General",
                     {rt::prompt("Entity ID:"), rt::string("?Loc:EntityText", "@s60"),
                      rt::prompt("Site ID:", "?ARCH:SiteID:Prompt"), rt::entry(kSite, "@s10"),
                      rt::button(kSiteLookup, "..."), rt::string("?Loc:SiteText", "@s39"),
                      rt::group(kDateGroup, "",
                                {rt::prompt("Date : ", "?ARCH:CallDate:Prompt"), rt::entry(kDate, "@d6-")}),
                      rt::prompt("Route ID:"), rt::string("?Loc:RouteText", "@s209"),
                      rt::check(kDownCall, "Download Call Management Item"), rt::button(kProcess, "Process"),
                      rt::prompt("&Search:", "?Loc:SearchPrompt"), rt::entry("?Loc:Search", "@s200")})}),
        rt::list(kVisits,
                 "22L(2)|MI~C~@n3@22L(2)|MI~S~@n-14@45L(2)|M~SalesRep ID~@s10@100L(2)|M~SalesRep Name~@s25@"
                 "40R(2)|M~Sq No~L@n-14@45L(2)|M~Cust ID~@s10@150L(2)|M~CustName~@s50@"
                 "90L(2)|M~Date/Time Release~@s25@30L(2)|M~Status~@s5@")
            .rows(8),
        rt::group(kInsertGroup, "", {rt::button(kInsertVisit, "&Insert").icon("Insert.gif")}),
        rt::button(kChangeVisit, "&Change").icon("Edit.gif"),
        rt::button(kDeleteVisit, "&Delete").icon("Delete.gif"), rt::prompt("Info:"),
        rt::string(kInfo, "@s30"),
        rt::group(kQuick, "Quick Update",
                  {rt::prompt("Sales Rep:"), rt::string("?Loc:RepText", "@s49"), rt::prompt("Customer:"),
                   rt::string("?Loc:CustText", "@s64"),
                   rt::group(kCallDateGroup, "", {rt::prompt("Call Date:"), rt::entry(kCallDate, "@d6-")}),
                   rt::prompt("Call Time:"), rt::entry(kCallTime, "@T1"),
                   rt::button(kSaveNext, "Save changes and go to the next row")
                       .key(rt::key::F11)
                       .tip("Press F11 Key")}),
        rt::button(kCreateOrder, "Create Order"), rt::prompt("TOP ID:"),
        rt::drop_list(kTop, "40L(2)|M~TOP ID~@s10@", "ALL"),
        rt::list(kItems,
                 "30R(2)|M~No~L@n-14@40L(2)|M~TOP ID~@s10@80L(2)|M~Item ID~@s30@100L(2)|M~Description~@s30@"
                 "60R(2)|M~Qty~L@n-25.2@30L(2)|M~Unit ID~@s10@60R(2)|M~Customer Stock~L@n-25.2@"
                 "60R(2)|M~Unit Price~L@n-25.2@60R(2)|M~Gross Amount~L@n-25.2@60R(2)|M~Disc Amount~L@n-25.2@"
                 "60R(2)|M~Net Amount~L@n-25.2@")
            .rows(6),
        rt::group(kInsItemGroup, "", {rt::button(kInsertItem, "").icon("Insert.Gif")}),
        rt::group(kChgItemGroup, "", {rt::button(kChangeItem, "").icon("Edit.gif")}),
        rt::group(kDelItemGroup, "", {rt::button(kDeleteItem, "").icon("Delete.Gif")}),
        rt::sheet("?TotalSheet",
                  {rt::tab("", {rt::prompt("Gross Amount:"), rt::string("?Loc:Gross", "@n-25.2"),
                                rt::prompt("Discount Amount:"), rt::string("?Loc:Disc", "@n-25.2"),
                                rt::prompt("Net Amount:"), rt::string("?Loc:Net", "@n-25.2")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help").hidden()}};

const suite::FormWindow kForm{
    .window = &kWindow,
    .table = &ARSALESREPCALLHDR,
    .tables = {&DUMMYTOTALS, &ARSALESREPCALLDTL, &ARSALESREPCALLDTLITEM, &VARSALESREPCALLDTL, &ARSALESREP,
               &ARCUSTOMER, &ARSALESREPROUTE, &QZENTITY, &QZSITE, &QZPERIOD, &LOGINSITES},
    .history = {kSite, kDate, kDownCall},
    .rights = &kRights};

// The visits of the day with their status icons; the highlighted one drives the rest.
class VisitList : public suite::VXMSQL1 {
  public:
    // Stays empty until set_up_lists() assigns it, so FETCHQUEUE tests it before the call.
    std::function<void(long)> on_fetch;
    // Runs for a row being put in the queue and reads the ARCD record of that row. Column 1 gets
    // its icon when CreateSO_ is 1; column 2 goes by CallStatus: 3 gives the cancel icon, 4 and 5
    // the yes icon, and any other status none. The empty string matters, as it sets the column
    // without an icon.
    void UPDATEQUEUE() override {
        VXMSQL1::UPDATEQUEUE();
        set_icon(1, ARCD.CreateSO_ == 1 ? "~yes3.ico" : "");
        set_icon(2, ARCD.CallStatus == 3                           ? "~wizcncl.ico"
                    : ARCD.CallStatus == 4 || ARCD.CallStatus == 5 ? "~yes3.ico"
                                                                   : "");
    }
    // The base class fetches first, because the callback reads the row's values through value().
    // The base result is handed back unchanged.
    int FETCHQUEUE(long row) override {
        int r = VXMSQL1::FETCHQUEUE(row);
        if (on_fetch) on_fetch(row);
        return r;
    }
};

// Three levels hang together here: the ARCH record is the day, visits_ lists its visits by Sys,
// and items_ lists the lines of one visit. The highlighted visit is kept in day_, rep_ and cust_;
// visit_highlighted() fills them, and the item filter, totals, quick update and order all work
// from them. After a change in the database the handlers reload the list first and then call
// visit_test() or order_test(), since those decide which controls are open.
class CallDayForm : public suite::FormProcedure {
  public:
    // The window gets pointers to the members, so a handler changes the screen by setting a member
    // and calling display(), and reads typed input after UPDATE(). Handlers are only registered
    // here; no record is read until the form opens.
    CallDayForm() : FormProcedure(kForm, "UpdateARSalesRepCall") {
        window().bind("?Loc:EntityText", &entity_text_);
        window().bind("?Loc:SiteText", &site_text_);
        window().bind("?Loc:RouteText", &route_text_);
        window().bind("?Loc:Search", &locator_.text);
        window().bind(kInfo, &info_);
        window().bind("?Loc:RepText", &rep_text_);
        window().bind("?Loc:CustText", &cust_text_);
        window().bind(kCallDate, &call_date_);
        window().bind(kCallTime, &call_time_);
        window().bind(kTop, &top_);
        window().bind("?Loc:Gross", &gross_);
        window().bind("?Loc:Disc", &disc_);
        window().bind("?Loc:Net", &net_);
        set_up_lists();
        picker(kSitePicker, SelectLoginSites);
        // The day takes entity, period and site from the login's current choice. The date is left
        // to opened(), and the route to date_accepted(), which finds it in the calendar.
        on_prime([] {
            ARCH.DownCall = 0;
            ARCH.EntityID = Glo::CurrentEntityID().get();
            ARCH.PeriodID = Glo::CurrentPeriod().get();
            ARCH.SiteID = Glo::CurrentSiteID().get();
        });
        on_open([this](FormProcedure&) { opened(); });
        on_accepted(kDate, [this] { return date_accepted(); });
        on_accepted(kSite, [this] { return site_accepted(); });
        on_accepted(kSiteLookup, [this] { return site_lookup(); });
        on_accepted(kProcess, [this] { return process(); });
        on_accepted(kSaveNext, [this] { return save_next(); });
        on_accepted(kInsertVisit, [this] { return visit_form(suite::InsertRecord); });
        on_accepted(kChangeVisit, [this] { return visit_form(suite::ChangeRecord); });
        on_accepted(kDeleteVisit, [this] { return visit_form(suite::DeleteRecord); });
        on_accepted(kVisits, [this] {
            // A double click acts as the Change button, but only while that button is enabled, so
            // it cannot get round visit_test(). Any other accept just tests the order again for
            // the visit now highlighted.
            if (keycode() == rt::key::MouseLeft2 && !window()[kChangeVisit].disabled())
                return visit_form(suite::ChangeRecord);
            order_test();
            return Check::ok();
        });
        on_accepted(kTop, [this] { return top_chosen(); });
        on_accepted(kInsertItem, [this] { return item_form(suite::InsertRecord); });
        on_accepted(kChangeItem, [this] { return item_form(suite::ChangeRecord); });
        on_accepted(kDeleteItem, [this] { return item_form(suite::DeleteRecord); });
        on_accepted(kCreateOrder, [this] { return create_order(); });
        on_ok([this] { return ok_checks(); });
        before_write([this] { return header_written(); });
        // declared_rights() can give null, in which case neither handler is needed.
        if (suite::FrameRights* rights = declared_rights()) {
            // Whoever may not save from the quick update, or works at level 3, keeps the date.
            rights->on_apply([this](const suite::WindowRights& r) {
                if (!r.has("Save1") || r.level() == 3) c(kDateGroup).clear_rights();
            });
            // This handler looks at no right: once it runs, the call date group is closed for
            // every login.
            rights->on_regain([](rt::Window& w) { w[kCallDateGroup].disable(); });
        }
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }

    // Queue fields numbered from 1 are list columns and must follow the order of the list's
    // format. Fields numbered 0 have no column and are carried so that value() can read them for
    // the highlighted row.
    void set_up_lists() {
        visits_.INIT("SQL7", "UpdateARSalesRepCall");
        visits_.SETVIEW(ARSALESREPCALLDTL);
        visits_.SETLIST(number_of(kVisits));
        // The names, release time and status text come from a view matched on all three parts of
        // the visit's key. With fewer parts, one visit could match the rows of another.
        visits_.ADDRELATION(VARSALESREPCALLDTL, {{"vARC:SYS", "ARCD:Sys"},
                                                 {"vARC:SalesRepID", "ARCD:SalesRepID"},
                                                 {"vARC:CustID", "ARCD:CustomerID"}});
        const char* cols[] = {
            "ARCD:CreateSO_",      "ARCD:CallStatus", "ARCD:SalesRepID", "vARC:SalesName",
            "ARCD:SqNo",           "ARCD:CustomerID", "vARC:CustName",   "vARC:TrDateTimeRelease",
            "vARC:StatusCallMgmnt"};
        for (int i = 0; i < 9; ++i) visits_.ADDQUEUEFIELD(i + 1, cols[i]);
        for (const char* carried : {"vARC:SalesRepID", "vARC:CustID", "vARC:Actual_CallDate",
                                    "vARC:Actual_CallTime", "ARCD:Sys", "ARCD:Actual_CallDate"})
            visits_.ADDQUEUEFIELD(0, carried);
        visits_.SETSORTCOLUMN("ARCD:SqNo");
        // A condition that is never true keeps the list empty until opened() sets the filter for
        // the day's Sys. The item list starts the same way.
        visits_.SETGLOBALFILTER("1 = 2");
        visits_.INITLOCATOR(locator_, number_of("?Loc:Search"), 0, number_of("?Loc:SearchPrompt"));
        // Assigned before the list joins the form, so that the first row fetched already loads its
        // visit.
        visits_.on_fetch = [this](long row) { visit_highlighted(row); };
        ADDITEM(visits_);

        items_.INIT("SQL6", "UpdateARSalesRepCall");
        items_.SETVIEW(ARSALESREPCALLDTLITEM);
        items_.SETLIST(number_of(kItems));
        const char* icols[] = {"ARCDI:LineNo",   "ARCDI:TOPID",   "ARCDI:ItemID",    "ARCDI:Description",
                               "ARCDI:QT",       "ARCDI:UnitID",  "ARCDI:CustStock", "ARCDI:UnitPrice",
                               "ARCDI:GrossAmt", "ARCDI:DiscAmt", "ARCDI:NetAmt"};
        // Eleven columns, in the same order as the format that pictures() builds.
        for (int i = 0; i < 11; ++i) items_.ADDQUEUEFIELD(i + 1, icols[i]);
        items_.ADDQUEUEFIELD(0, "ARCDI:SalesRepID");
        items_.ADDQUEUEFIELD(0, "ARCDI:CustomerID");
        items_.SETGLOBALFILTER("1 = 2");
        ADDITEM(items_);
    }

    // Quantity and customer stock share one setting, the five money columns another. With
    // AR_QtyFormat "4" and a price picture of 2, the quantity shows as @n-25.4 and the net amount
    // as @n-25.2. The totals take the money picture, so they line up with the columns they sum.
    void pictures() {
        std::string qty = qty_picture(), amount = amount_picture();
        rt::Control& list = c(kItems);
        std::string format =
            "30R(2)|M~No~L@n-14@40L(2)|M~TOP ID~@s10@80L(2)|M~Item ID~@s30@100L(2)|M~Description~@s30@"
            "60R(2)|M~Qty~L" +
            qty + "@30L(2)|M~Unit ID~@s10@60R(2)|M~Customer Stock~L" + qty + "@60R(2)|M~Unit Price~L" +
            amount + "@60R(2)|M~Gross Amount~L" + amount + "@60R(2)|M~Disc Amount~L" + amount +
            "@60R(2)|M~Net Amount~L" + amount + "@";
        list.set_format(format);
        for (const char* t : {"?Loc:Gross", "?Loc:Disc", "?Loc:Net"}) c(t).set_picture(amount);
    }

    // ---- opening ----

    void opened() {
        // The formats are set before the lists are filled. Then the two ways of opening part: a
        // new day gets a date to be tested, a stored one keeps its date and brings its call times
        // up to date; both end by filtering the list and setting the control states.
        pictures();
        // The setting counts as off when it is missing, since "0" is also the default.
        if (suite::GETCONFIG("AR_AutoDownloadItemCallMgmt", "G", "G", "0") == "0") c(kDownCall).hide();
        top_ = "ALL";
        if (request == suite::InsertRecord) {
            new_day_ = true;
            // Zero means that no date has passed the tests yet, so a refused first date empties
            // the field.
            last_good_ = 0;
            c(kDate).enable();
            // A server date of zero leaves the primed date alone.
            if (rt::LONG today = suite::server_today()) ARCH.CallDate = today;
            // Today's date is sent through the same tests as a typed one, which also finds its
            // route. On a day outside the current period, for example, the user sees the message
            // at once and the date goes back to empty.
            window().post(rt::event::Accepted, number_of(kDate));
        } else {
            c(kDate).disable();
            last_good_ = ARCH.CallDate;
            // Runs before the filter is set, so the list reads the visits after the procedure has
            // finished.
            call_time_procedure();
            // A site once stored cannot be changed; a stored day without one may still be given
            // its site.
            bool site_fixed = !ARCH.SiteID.str().empty();
            c(kSite).disable(site_fixed);
            c(kSiteLookup).disable(site_fixed);
        }
        set_visit_filter();
        visit_test();
        texts();
        closed_date_test();
    }

    // Each text is emptied before its lookup, so a row not found leaves a blank, not the text of
    // an earlier value.
    void texts() {
        entity_text_ = "";
        QZE.EntityID = ARCH.EntityID.str();
        if (QZENTITY.fetch("KEY1")) entity_text_ = ARCH.EntityID.str() + " - " + QZE.Description.str();
        site_text_ = "";
        QZS1.SiteID = ARCH.SiteID.str();
        if (!ARCH.SiteID.str().empty() && QZSITE.fetch("QZSite")) site_text_ = QZS1.Description.str();
        route_text();
    }

    // Called on its own whenever the date changes, because the route follows from the date.
    void route_text() {
        route_text_ = "";
        ARR.EntityID = ARCH.EntityID.str();
        ARR.RouteID = ARCH.RouteID;
        if (ARSALESREPROUTE.fetch("ARSalesRepRoute"))
            route_text_ = std::to_string(ARCH.RouteID) + " - " + ARR.Desciption.str();
    }

    // A failure is shown and the caller goes on; the form can still be used with the times as they
    // stand.
    void call_time_procedure() {
        suite::SqlReply q;
        if (!q.call_no_result("DBA.WAPSOCallTime", {rt::Value::from_int(ARCH.Sys)}))
            rt::message("WAPSOCallTime = " + af::FILEERROR(), "", rt::Icon::None);
    }

    // The calendar of the day's own entity and site closes the date: no more visits.
    void closed_date_test() {
        // This can only close the button, not open it again. It therefore has to run after
        // visit_test() has set the button by the count of visits.
        if (ARCH.CallDate && route::day_closed(ARCH.EntityID.str(), ARCH.SiteID.str(), ARCH.CallDate))
            c(kInsertVisit).disable();
    }

    void set_visit_filter() { visits_.FORCEGLOBALFILTER("ARCD.Sys = " + std::to_string(ARCH.Sys), 1); }

    // ---- header ----

    int period_year() {
        QZP.PeriodID = ARCH.PeriodID;
        return QZPERIOD.fetch("KEY1") ? QZP.PeriodYear : 0;
    }

    // Common end of every failed date test: show the reason, put back the last date that passed,
    // and return to the field. If 5 March passed and 9 March is refused, the field shows 5 March
    // again.
    Check refuse_date(const std::string& text) {
        rt::message(text, "Warning", rt::Icon::Hand);
        ARCH.CallDate = last_good_;
        window().display();
        return Check::back_to(kDate);
    }

    // The tests go from the period to the calendar row and then to that row's two flags, and the
    // first failure ends them. A date that passes also sets ARCH.RouteID, so the route is not
    // entered by hand.
    Check date_accepted() {
        // When the whole window is being accepted the date is not tested again, so no warning
        // appears a second time.
        if (in_accept_all()) return Check::ok();
        QZP.PeriodID = ARCH.PeriodID;
        if (!QZPERIOD.fetch("KEY1")) return Check::ok();
        // Both ends belong to the period: with 1 to 31 March, the 1st and the 31st pass and 1
        // April is refused.
        if (ARCH.CallDate < QZP.StartDate || ARCH.CallDate > QZP.EndDate)
            return refuse_date("Transaction Date must be between " +
                               rt::format_picture(rt::Value::from_date(QZP.StartDate), "@d6-") + " and " +
                               rt::format_picture(rt::Value::from_date(QZP.EndDate), "@d6-") +
                               " for this period");
        int year = QZP.PeriodYear;
        std::string date6 = rt::format_picture(rt::Value::from_date(ARCH.CallDate), "@D6-");
        std::string where = " in Calendar for EntityID " + ARCH.EntityID.str() + " and SiteID " +
                            ARCH.SiteID.str() + " and Year " + std::to_string(year);
        // The calendar of the call day's own entity and site.
        suite::SqlReply q;
        // More than one calendar may hold the date for this entity, site and year; the order makes
        // the lowest CalendarID decide the route.
        bool ok = q.send(
            "SELECT b.RouteID FROM DBA.ARSalesRepRouteCalendar a JOIN DBA.ARSalesRepRouteCalendarDtl b ON "
            "a.CalendarID = b.CalendarID WHERE a.EntityID = ? AND a.SiteID = ? AND a.YearID = ? AND b.DateID "
            "= ? "
            "ORDER BY a.CalendarID",
            {route::text(ARCH.EntityID.str()), route::text(ARCH.SiteID.str()),
             route::text(std::to_string(year)), rt::Value::from_date(ARCH.CallDate)});
        if (!ok) rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        // A failed query, no row and a route of zero or less all come out as 0 or below and are
        // treated as a date missing from the calendar.
        long route = ok && q.next() ? DUM.LongResult : 0;
        if (route <= 0) {
            ARCH.RouteID = 0;
            route_text();
            return refuse_date("Date " + date6 + " not exists" + where);
        }
        ARCH.RouteID = static_cast<rt::SHORT>(route);
        // A column name cannot be bound as a parameter, so it is joined into the text; the two
        // calls below pass literals. EXISTS looks at all matching calendars, so a flag in one of
        // them is enough, even if the route came from another.
        auto flagged = [&](const char* column) {
            return route::asks_yes(
                std::string("SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARSalesRepRouteCalendar a JOIN "
                            "DBA.ARSalesRepRouteCalendarDtl b ON a.CalendarID = b.CalendarID WHERE "
                            "a.EntityID = ? AND "
                            "a.SiteID = ? AND a.YearID = ? AND b.DateID = ? AND b.") +
                    column + " = 1) THEN 1 ELSE 0 END",
                {route::text(ARCH.EntityID.str()), route::text(ARCH.SiteID.str()),
                 route::text(std::to_string(year)), rt::Value::from_date(ARCH.CallDate)});
        };
        // Tested before the closed flag, so a date with both flags is reported as no working time.
        if (flagged("NonWorkingTime")) return refuse_date("Date " + date6 + where + " is no working time");
        if (flagged("CloseStatus")) return refuse_date("Date " + date6 + where + " have been closed time");
        // Set only after every test has passed, because refuse_date() falls back to it.
        last_good_ = ARCH.CallDate;
        route_text();
        window().display();
        return Check::ok();
    }

    // The site must be among those listed for the login. An unknown or foreign site is not
    // reported but emptied together with its text.
    Check site_accepted() {
        if (in_accept_all()) return Check::ok();
        Log.SiteID = ARCH.SiteID.str();
        Log.LoginID = Glo::CurrentLogin().get();
        if (!LOGINSITES.fetch("LoginSites")) {
            ARCH.SiteID = "";
            site_text_ = "";
        } else {
            QZS1.SiteID = ARCH.SiteID.str();
            site_text_ = QZSITE.fetch("QZSite") ? QZS1.Description.str() : std::string();
        }
        window().display();
        return Check::ok();
    }

    // The picker starts on the current site, and ARCH changes only if it reports a completed
    // request; a cancelled pick leaves the site as it was.
    Check site_lookup() {
        if (request == suite::ViewRecord) return Check::ok();
        UPDATE();
        // The event waits in the queue until this handler has returned, so site_accepted() sees
        // the picked site and tests it like a typed one.
        window().post(rt::event::Accepted, number_of(kSite));
        Log.SiteID = ARCH.SiteID.str();
        if (RUN(kSitePicker, suite::SelectRecord) == suite::RequestCompleted) ARCH.SiteID = Log.SiteID.str();
        RESET(1);
        window().display();
        return Check::ok();
    }

    // Asks the table, not the list: the list's count depends on its filter, on the search text and
    // on whether it has been loaded.
    bool has_visits() {
        return route::asks_yes(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARSalesRepCallDtl WHERE Sys = ?) THEN 1 ELSE 0 END",
            {rt::Value::from_int(ARCH.Sys)}, "CheckCallDtl = ");
    }

    // Writes the header as it stands; a date another call day of the entity
    // has (the unique key) refuses with the step's message.
    bool write_header(const char* step) {
        af::Level l = ARSALESREPCALLHDR.try_update();
        if (l == af::Level::Benign) return true;
        // The duplicate key gets its own message and an emptied date, since storing the same date
        // again would fail again. Other errors leave the date alone. In both cases the caller must
        // stop on false.
        if (af::ERRORCODE() == af::errc::kDuplicateKey) {
            rt::message(std::string(step) + route::kDateExists, "Warning", rt::Icon::Exclamation);
            ARCH.CallDate = 0;
        } else {
            rt::message(af::FILEERROR().empty() ? af::ERROR_TEXT() : af::FILEERROR(), "File Error",
                        rt::Icon::Hand);
        }
        window().display();
        return false;
    }

    // The order matters: date present, date free, header stored, then the download. The procedure
    // receives the day's Sys and works inside the database, so the row has to be stored first.
    Check process() {
        UPDATE();
        if (ARCH.CallDate == 0) {
            processed_ = false;
            return Check::back_to(kDate);
        }
        // An early test with a clear message. Another user can still take the date between this
        // test and the write; the unique key catches that in write_header().
        if (route::date_taken(ARCH.EntityID.str(), ARCH.CallDate, ARCH.Sys)) {
            rt::message(std::string("Can not process, ") + route::kDateExists, "Warning",
                        rt::Icon::Exclamation);
            ARCH.CallDate = 0;
            window().display();
            return Check::back_to(kDate);
        }
        if (!write_header("Can not process, ")) return Check::back_to(kDate);
        processed_ = true;
        // Both stay empty unless all three settings are on, and are then passed on as empty. With
        // 1, 1 and 0, for example, no default is looked up and none can stop the download.
        std::string type, location;
        if (suite::switch_on(suite::GETCONFIG("AR_UseMultiSalesRepCust", "G", "G", 0)) &&
            suite::switch_on(suite::GETCONFIG("AR_UseSalesRepCustTOP", "G", "G", 0)) &&
            suite::switch_on(suite::GETCONFIG("AR_AutoDownloadItemCallMgmt", "G", "G", 0))) {
            type = route::default_order_type();
            location = route::default_location();
            // The header is already stored here, but the download has not run and the controls are
            // unchanged, so Process can be pressed again once the defaults exist.
            if (type.empty() || location.empty()) {
                rt::message(
                    "Can not process, default Transaction Type or default Location for Order WAP is not "
                    "available.",
                    "Warning", rt::Icon::Exclamation);
                return Check::ok();
            }
        }
        suite::SqlReply q;
        if (!q.call_no_result("DBA.IN_DesktopDownloadCallMgmt",
                              {rt::Value::from_int(ARCH.Sys), rt::Value::from_date(ARCH.CallDate),
                               route::text(ARCH.EntityID.str()), rt::Value::from_int(ARCH.RouteID),
                               route::text(type), route::text(location), rt::Value::from_int(ARCH.DownCall)}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        // From here on the day counts as stored, and visit_form() passes its own Sys to the date
        // test instead of 0.
        new_day_ = false;
        // Control states come from the table; the call times are refreshed before the filter
        // reloads the list, so the rows appear with their final times.
        visit_test();
        call_time_procedure();
        set_visit_filter();
        RESET(1);
        return Check::ok();
    }

    // A date of zero is what the duplicate tests leave behind, so OK cannot store a day until a
    // new date has been entered.
    Check ok_checks() {
        if (request == suite::ViewRecord) return Check::ok();
        if (ARCH.CallDate == 0) return Check::back_to(kDate);
        return Check::ok();
    }

    // In the write's transaction: the count test, then the unique key.
    Check header_written() {
        // Emptying the date goes with each refusal: the next OK then stops in ok_checks() until
        // another date is given.
        if (route::date_taken(ARCH.EntityID.str(), ARCH.CallDate, ARCH.Sys)) {
            ARCH.CallDate = 0;
            return Check::refuse(std::string("Can not save, ") + route::kDateExists, "Warning", kDate);
        }
        // Writing here lets a duplicate key be answered at the date field with the form still
        // open.
        af::Level l = ARSALESREPCALLHDR.try_update();
        if (l != af::Level::Benign && af::ERRORCODE() == af::errc::kDuplicateKey) {
            ARCH.CallDate = 0;
            return Check::refuse(std::string("Can not save, ") + route::kDateExists, "Warning", kDate);
        }
        return Check::ok();
    }

    // ---- control states ----

    void visit_test() {
        // A day has two stages. Without visits the date, Process and the download check are open
        // and the visit controls closed; with visits it is the other way round. Deleting the last
        // visit thus takes the day back to the first stage.
        bool visits = has_visits();
        c(kDate).disable(visits || request != suite::InsertRecord && !new_day_ && visits);
        if (!visits) c(kDate).enable();
        c(kProcess).disable(visits);
        c(kDownCall).disable(visits);
        c(kInsertVisit).disable(!visits);
        c(kChangeVisit).disable(!visits);
        for (const char* u : {kCallDate, kCallTime, kSaveNext, kItems, kChangeItem, kInsertItem, kDeleteItem})
            c(u).disable(!visits);
        // Must follow the lines above, which open the Insert button by the count alone; a closed
        // calendar then shuts it again.
        if (ARCH.CallDate && visits) closed_date_test();
        // Comes last, as it narrows what was just opened: item insert and delete are closed again
        // for a visit that has its order.
        order_test();
    }

    void order_test() {
        // Depends on day_, rep_, cust_ and call_date_ being those of the highlighted visit. Once
        // an order exists, Create Order, the visit's deletion, adding and deleting items and the
        // whole quick update are closed; for a visit without one they open again.
        ordered_ = route::visit_ordered(day_, rep_.str(), cust_.str(), call_date_, "CheckCreateSO = ");
        bool visits = visits_.records() > 0;
        c(kCreateOrder).disable(ordered_ || !visits);
        c(kInsertItem).disable(ordered_ || !visits);
        c(kDeleteItem).disable(ordered_ || !visits);
        c(kDeleteVisit).disable(ordered_ || !visits);
        c(kQuick).disable(ordered_);
    }

    // ---- the highlighted visit ----

    void visit_highlighted(long row) {
        // No row means the item list and its buttons have nothing to work on. The visit's key and
        // texts are emptied only if the list has no records at all; otherwise they keep the last
        // visit while the list has no current row.
        if (row < 1 || visits_.records() == 0) {
            if (visits_.records() == 0) {
                day_ = 0;
                rep_ = cust_ = "";
                call_date_ = call_time_ = 0;
                rep_text_ = cust_text_ = "";
                info_ = "";
            }
            items_.FORCEGLOBALFILTER("1 = 2", 1);
            for (const char* u : {kInsertItem, kChangeItem, kDeleteItem}) c(u).disable();
            totals();
            return;
        }
        // Remembered for save_next(), which has to find this row again after reloading the list.
        row_ = row;
        day_ = ARCH.Sys;
        rep_ = visits_.value("ARCD:SalesRepID").as_text();
        cust_ = visits_.value("ARCD:CustomerID").as_text();
        rt::Value d = visits_.value("ARCD:Actual_CallDate");
        // A NULL date or time becomes 0, the value the rest of the form reads as not entered.
        call_date_ = d.is_null() ? 0 : d.as_date();
        rt::Value t = visits_.value("vARC:Actual_CallTime");
        call_time_ = t.is_null() ? 0 : t.as_time();
        rep_text_ = cust_text_ = "";
        ARS5.SalesRepID = rep_.str();
        if (!rep_.str().empty() && ARSALESREP.fetch("KEY1"))
            rep_text_ = rep_.str() + " - " + ARS5.Name_.str();
        ARC7.CustID = cust_.str();
        if (!cust_.str().empty() && ARCUSTOMER.fetch("KEY1"))
            cust_text_ = cust_.str() + " - " + ARC7.CustName.str();
        int status = static_cast<int>(visits_.value("ARCD:CallStatus").as_int());
        std::string text = route::status_text(status);
        if (!text.empty()) info_ = text;
        top_choices();
        // The choice goes back to ALL before the filter is built. A TOP ID left over from the
        // previous customer could otherwise hide all the items of this one.
        top_ = "ALL";
        item_filter();
        // Only now do the key members belong to the new row, so the order test cannot come
        // earlier.
        order_test();
        window().display();
    }

    // ALL is put in before the query, so it is there even if the customer has no TOP ID or the
    // query fails.
    void top_choices() {
        std::vector<rt::Choice> choices{{"ALL", "ALL"}};
        suite::SqlReply q({"ShortResult"});
        if (!q.send("SELECT TOP_ID FROM DBA.ARCustTOPID WHERE SalesRepID = ? AND CustID = ? ORDER BY TOP_ID",
                    {route::text(rep_.str()), route::text(cust_.str())}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        else
            while (q.next()) choices.push_back({DUM.ShortResult.str(), DUM.ShortResult.str()});
        c(kTop).set_choices(std::move(choices));
    }

    void item_filter() {
        // For day 12, rep R1, customer C7 and TOP ID 30 the filter asks for Sys 12, 'R1', 'C7' and
        // '30'; with ALL the last condition is left out. The IDs are quoted because they become
        // part of the SQL text.
        std::string filter = items_.GETFIELDSQLNAME("ARCDI:Sys") + " = " + std::to_string(day_) + " AND " +
                             items_.GETFIELDSQLNAME("ARCDI:SalesRepID") + " = " + db::quote(rep_.str()) +
                             " AND " + items_.GETFIELDSQLNAME("ARCDI:CustomerID") + " = " +
                             db::quote(cust_.str());
        if (top_.str() != "ALL")
            filter += " AND " + items_.GETFIELDSQLNAME("ARCDI:TOPID") + " = " + db::quote(top_.str());
        items_.FORCEGLOBALFILTER(filter, 1);
        // The totals follow the same key and TOP ID as the list, so they are recomputed with every
        // change of filter.
        totals();
    }

    Check top_chosen() {
        if (visits_.records() > 0) item_filter();
        return Check::ok();
    }

    void totals() {
        // Set to zero first, so that an empty list, no visit or a failed query does not leave the
        // sums of another visit on screen.
        gross_ = disc_ = net_ = rt::Decimal();
        if (visits_.records() > 0 && day_) {
            suite::SqlReply q({"DecimalResult"});
            // The discount adds the invoice discount to that of the lines. Lines with 5 and 3 and
            // invoice parts of 1 and 1 give 10, while the Disc Amount column, which shows DiscAmt
            // alone, adds up to 8.
            const char* heads[] = {"SUM(GrossAmt)", "SUM(DiscAmt) + SUM(InvDiscAmt)", "SUM(NetAmt)"};
            rt::DECIMAL<31, 4>* out[] = {&gross_, &disc_, &net_};
            std::string choice = top_.str();
            for (int i = 0; i < 3; ++i) {
                bool ok = q.send(
                    std::string("SELECT ") + heads[i] +
                        " FROM DBA.ARSalesRepCallDtlItem WHERE (? = 'ALL' OR TOPID = ?) AND Sys = ? AND "
                        "SalesRepID = ? AND CustomerID = ?",
                    {route::text(choice), route::text(choice), rt::Value::from_int(day_),
                     route::text(rep_.str()), route::text(cust_.str())});
                if (!ok) {
                    rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
                    // One message is enough; the sums not yet read stay at zero.
                    break;
                }
                if (q.next()) *out[i] = DUM.DecimalResult.value();
            }
        }
        window().display();
    }

    // ---- quick update ----

    Check save_next() {
        // Brings the typed date and time into the members before they are tested.
        UPDATE();
        // Zero means no time was entered, so there is nothing to store.
        if (call_time_ == 0) return Check::back_to(kCallTime);
        rt::LONG stored_date = 0;
        // The visit is read again by its key, so the write starts from the stored row and not from
        // whatever the list last left in ARCD. If the row is gone, the handler ends without a
        // change.
        ARCD.Sys = day_;
        ARCD.SalesRepID = rep_.str();
        ARCD.CustomerID = cust_.str();
        if (!ARSALESREPCALLDTL.fetch("ARSalesRepCallDtl")) return Check::ok();
        stored_date = ARCD.Actual_CallDate;
        // Looks for orders under the stored date, not the typed one, since the date may just have
        // been changed on screen.
        if (call_date_ != 0 && route::plan_ordered(rep_.str(), cust_.str(), stored_date))
            return Check::refuse("Cannot update because some Sales Order for this Customer has been created");
        // Has to come before the new time is copied, because it compares with the stored one. A
        // visit of status 0 whose time goes from none to 9:30 becomes 3; one of status 4 keeps 4
        // whatever the time.
        if (call_time_ != ARCD.Actual_CallTime && ARCD.CallStatus == 0) ARCD.CallStatus = 3;
        ARCD.Actual_CallDate = call_date_;
        ARCD.Actual_CallTime = call_time_;
        // The visit and its confirmed plans' time together or not at all.
        db::Connection& conn = af::connection();
        bool ok = true;
        std::string failed_title = "File Error";
        try {
            db::Transaction tx(conn);
            if (ARSALESREPCALLDTL.try_update() != af::Level::Benign) {
                ok = false;
            } else {
                // Set just before the statement, so that a failure there is shown under this title
                // and not as an error of the visit's own write.
                failed_title = "Update DBA.WAPSOPlan";
                conn.execute(
                    "UPDATE DBA.WAPSOPlan SET EntryTime = ? WHERE DATE(EntryTime) = ? AND UserID = ? AND "
                    "CustID = ? "
                    "AND Confirm = 1",
                    {rt::Value::from_datetime(call_date_, call_time_), rt::Value::from_date(call_date_),
                     route::text(rep_.str()), route::text(cust_.str())});
                tx.commit();
            }
        } catch (const std::exception& e) {
            ok = false;
            rt::message(e.what(), failed_title, rt::Icon::Hand);
        }
        // For a write that returned an error without throwing; it left the block without a commit.
        // The message waits until the transaction is over, so no transaction stays open while the
        // user reads it.
        if (!ok && failed_title == "File Error")
            rt::message(af::FILEERROR().empty() ? af::ERROR_TEXT() : af::FILEERROR(), "File Error",
                        rt::Icon::Hand);
        visits_.RESETQUEUE();
        // Reloading can lose the highlight, so the saved row is chosen again; the posted scroll
        // then moves one down from there, and the cursor stands in the time field for the next
        // visit.
        visits_.select(row_);
        window().post(rt::event::ScrollDown, number_of(kVisits));
        window().select(kCallTime);
        order_test();
        return Check::ok();
    }

    // ---- the visit and item forms, the order ----

    Check visit_form(rt::BYTE req) {
        UPDATE();
        if (req == suite::InsertRecord) {
            // A new day that has not been processed passes 0; a stored one passes its own Sys.
            if (route::date_taken(ARCH.EntityID.str(), ARCH.CallDate, new_day_ ? 0 : ARCH.Sys)) {
                rt::message(std::string("Can not add, ") + route::kDateExists, "Warning",
                            rt::Icon::Exclamation);
                return Check::back_to(kDate);
            }
            // An insert starts from an empty visit record; change and delete need a highlighted
            // row, whose values are loaded into the record instead.
            ARSALESREPCALLDTL.clear();
        } else {
            if (visits_.selected() < 1) return Check::ok();
            visits_.UPDATE();
        }
        // Set directly before the call, after everything that might run another procedure, so that
        // the form opened next finds this request.
        suite::GLOBALREQUEST() = req;
        fupdatearsalesrepcall(call_date_, req, rep_.str(), cust_.str());
        visits_.RESET(1);
        // The form may have added the first visit or removed the last, which opens or closes the
        // date and Process.
        visit_test();
        RESET(1);
        return Check::ok();
    }

    Check item_form(rt::BYTE req) {
        UPDATE();
        if (visits_.selected() < 1) return Check::ok();
        // Loads ARCD from the highlighted visit; a new item takes its key from there.
        visits_.UPDATE();
        if (req == suite::InsertRecord) {
            // Clear first, then copy the key: the other way round the new line would lose the day,
            // rep and customer it belongs to.
            ARSALESREPCALLDTLITEM.clear();
            ARCDI.Sys = ARCD.Sys;
            ARCDI.SalesRepID = ARCD.SalesRepID.str();
            ARCDI.CustomerID = ARCD.CustomerID.str();
        } else {
            if (items_.selected() < 1) return Check::ok();
            items_.UPDATE();
        }
        suite::GLOBALREQUEST() = req;
        FUpdateItem();
        // The list is reloaded and the totals, which are read from the table, are taken again;
        // then the visits and the order test follow, so all parts show the item change.
        items_.RESET(1);
        totals();
        visits_.RESETQUEUE();
        order_test();
        RESET(1);
        return Check::ok();
    }

    Check create_order() {
        UPDATE();
        if (visits_.selected() < 1) return Check::ok();
        // The customer comes before the rep here, while the visit form and the order tests take
        // the rep first. Both are text, so the compiler would not notice a swap.
        WAP_CreateSO(day_, call_date_, cust_.str(), rep_.str());
        visits_.RESETQUEUE();
        // Tested again after the reload, so that an order just created closes Create Order and the
        // quick update.
        order_test();
        RESET(1);
        return Check::ok();
    }

    VisitList visits_;
    suite::VXMSQL1 items_;
    suite::VXMLOCMANAGER locator_;
    // Each text is one longer than its picture on the window to hold the closing zero: 61 for
    // @s60, 210 for @s209.
    rt::CSTRING<61> entity_text_;
    rt::CSTRING<40> site_text_;
    rt::CSTRING<210> route_text_;
    rt::CSTRING<31> info_;
    rt::CSTRING<50> rep_text_;
    rt::CSTRING<65> cust_text_;
    rt::CSTRING<11> rep_, cust_, top_;
    // In all four, 0 stands for none: no date, no time, no date passed yet, no visit.
    rt::LONG call_date_ = 0, call_time_ = 0, last_good_ = 0, day_ = 0;
    long row_ = 0;
    // new_day_ is true from opening an insert until Process has run its procedure; ordered_ keeps
    // the last answer of order_test().
    bool processed_ = false, new_day_ = false, ordered_ = false;
    // Four decimals cover the finer of the two amount pictures, so a sum is not cut before it is
    // shown.
    rt::DECIMAL<31, 4> gross_, disc_, net_;
};

}  // namespace

// The form lives for one call only, so no highlighted visit or date carries over to the next day
// opened.
void UpdateARSalesRepCall() {
    CallDayForm form;
    form.run();
}

}  // namespace debko
