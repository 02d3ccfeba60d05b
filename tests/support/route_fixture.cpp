// route_fixture.cpp: the route tests' rows (see route_fixture.h).
#include "support/route_fixture.h"

#include "appframe/filemanager.h"
#include "runtime/date.h"
#include "suite/globals.h"

namespace route_test {

namespace {
// Strips blanks only; tabs and line breaks stay, so an unexpected one still shows up in a
// comparison.
std::string trim(std::string s) {
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

std::string value(const headless::Ui& ui, std::string_view use) {
    return trim(ui.control(use).value);
}

// An index past the last row gives an empty vector, so the test fails on its comparison and not on
// a bad access.
std::vector<std::string> row(const headless::Ui& ui, std::string_view list, size_t i) {
    auto rows = ui.rows(list);
    std::vector<std::string> out;
    if (i < rows.size())
        for (auto& c : rows[i]) out.push_back(trim(c));
    return out;
}

// A row with too few cells still adds an empty text, which keeps the result in step with the list:
// entry i belongs to row i.
std::vector<std::string> cells(const headless::Ui& ui, std::string_view list, int c) {
    std::vector<std::string> out;
    for (auto& r : ui.rows(list)) out.push_back(c < static_cast<int>(r.size()) ? trim(r[c]) : std::string());
    return out;
}

// The base SetUp makes the login and picks S1 as current site; the site rows themselves are added
// here.
void RouteTest::SetUp() {
    SalesorgTest::SetUp();
    for (const char* s : {"S1", "S2", "S3"})
        sql("INSERT INTO DBA.QZSITE (SiteID, Description) VALUES (?, ?)", {s, std::string("Site ") + s});
    // S3 is left out on purpose of the login's sites, so a test can check that its rows are hidden
    // or refused.
    for (const char* s : {"S1", "S2"})
        sql("INSERT INTO DBA.LOGINSITES (LoginID, SiteID) VALUES (?, ?)", {kLogin, s});
    Glo::FromCustGroup() = 0;
    Glo::ToCustGroup() = 99;
}

rt::LONG RouteTest::day(int year, int month, int d) {
    return rt::make_date(year, month, d);
}

void RouteTest::add_warehouse(std::string_view id, std::string_view site, std::string_view entity,
                              std::string_view name) {
    sql("INSERT INTO DBA.INWAREHOUSE (ID, Description, Address, City, CountryID, SiteID, EntityID, "
        "WhsGroupID) "
        "VALUES (?, ?, '', '', 'ID', ?, ?, '')",
        {std::string(id), std::string(name), std::string(site), std::string(entity)});
}

// The warehouse is stored by ID only; a test that needs its name or entity adds it with
// add_warehouse. Desciption is how the statement names the column, so correcting the spelling here
// alone would break the insert.
void RouteTest::add_route(std::string_view entity, int route, std::string_view description,
                          std::string_view site, std::string_view warehouse) {
    sql("INSERT INTO DBA.ARSALESREPROUTE (EntityID, RouteID, Desciption, WarehouseID, SiteID) VALUES (?, ?, "
        "?, ?, ?)",
        {std::string(entity), route, std::string(description), std::string(warehouse), std::string(site)});
}

// The route, rep and customer are stored as given and not looked up, so a test can also build a
// subroute whose parent row doesn't exist.
void RouteTest::add_subroute(std::string_view entity, int route, std::string_view rep,
                             std::string_view customer, int sq, std::string_view site) {
    sql("INSERT INTO DBA.ARSALESSUBROUTE (EntityID, RouteID, SalesRepID, CustomerID, SqNo, SiteID) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {std::string(entity), route, std::string(rep), std::string(customer), sq, std::string(site)});
}

// The name is derived from the ID: C1 becomes "Customer C1". The default group 1 lies inside the 0
// to 99 range that SetUp puts in the globals.
void RouteTest::add_customer(std::string_view id, std::string_view rep, long group_a, int block_sale,
                             std::string_view gl_group) {
    sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, SalesRepID, GroupA_ID, BlockSale_, GL_GroupID) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {std::string(id), "Customer " + std::string(id), std::string(rep), rt::Value::from_int(group_a),
         block_sale, std::string(gl_group)});
}

// PeriodID is always 1, whatever the date, so a test that depends on the call's period has to
// update the row.
void RouteTest::add_call_day(int sys, std::string_view entity, int route, std::string_view site,
                             rt::LONG date) {
    sql("INSERT INTO DBA.ARSALESREPCALLHDR (Sys, EntityID, CallDate, RouteID, PeriodID, SiteID, DownCall) "
        "VALUES (?, ?, ?, ?, 1, ?, 0)",
        {sys, std::string(entity), rt::Value::from_date(date), route, std::string(site)});
}

void RouteTest::add_year(int year) {
    sql("INSERT INTO DBA.QZYEAR (YearID, Description) VALUES (?, ?)", {year, "Year " + std::to_string(year)});
}

// The calendar's ID is entity, site and year run together: "A", "S1" and 2017 give "AS12017". The
// ID isn't returned, so callers of add_day must build the same text. No day rows are added here.
void RouteTest::add_calendar(std::string_view entity, std::string_view site, int year, int system_close) {
    std::string id = std::string(entity) + std::string(site) + std::to_string(year);
    sql("INSERT INTO DBA.ARSALESREPROUTECALENDAR (CalendarID, EntityID, SiteID, YearID, Description, "
        "SystemClose, "
        "DaysBackdated) VALUES (?, ?, ?, ?, ?, ?, 0)",
        {id, std::string(entity), std::string(site), std::to_string(year), "Calendar " + id, system_close});
}

// A week of 0 means the week is worked out from the date; any other value is stored as it is,
// which allows a week that disagrees with the date. The month always comes from the date.
void RouteTest::add_day(std::string_view calendar, rt::LONG date, int route, int close_status, int week) {
    sql("INSERT INTO DBA.ARSALESREPROUTECALENDARDTL (CalendarID, DateID, WeekID, MonthID, RouteID, "
        "NonWorkingTime, "
        "CloseStatus, Remarks) VALUES (?, ?, ?, ?, ?, 0, ?, '')",
        {std::string(calendar), rt::Value::from_date(date), week ? week : rt::week_of_year(date),
         rt::date_month(date), route, close_status});
}

void RouteTest::add_item(std::string_view id, int blocked) {
    sql("INSERT INTO DBA.INITEM (ItemID, Description, ItemType, ItemGroupID, Barcode, Blocked) "
        "VALUES (?, ?, 0, 1, '', ?)",
        {std::string(id), "Item " + std::string(id), blocked});
}

// The date range is stored unchecked, so tests can make versions that overlap or end before they
// start.
void RouteTest::add_version(std::string_view entity, long version, rt::LONG from, rt::LONG to) {
    sql("INSERT INTO DBA.INPRIORITYMASTER (EntityID, VersionNo, FromDate, ToDate, Note) VALUES (?, ?, ?, ?, "
        "'')",
        {std::string(entity), rt::Value::from_int(version), rt::Value::from_date(from),
         rt::Value::from_date(to)});
}

void RouteTest::add_focus_item(std::string_view entity, long version, std::string_view item) {
    sql("INSERT INTO DBA.INPRIORITYITEM (EntityID, VersionNo, ItemID) VALUES (?, ?, ?)",
        {std::string(entity), rt::Value::from_int(version), std::string(item)});
}

// Each row becomes one text, for example "A/1/<null>/2017-08-15", which keeps NULL apart from an
// empty text. A slash inside a value isn't escaped. Rows come in the order of the select, so a
// comparison of several rows needs an ORDER BY.
std::vector<std::string> RouteTest::rows(std::string_view select) {
    std::vector<std::string> out;
    auto st = conn().prepare(select);
    while (st->step()) {
        std::string row;
        for (int i = 0; i < st->column_count(); ++i) {
            if (i) row += "/";
            rt::Value v = st->column(i);
            if (v.is_null())
                row += "<null>";
            else if (v.kind() == rt::Value::Kind::Date)
                row += rt::iso_date(v.as_date());
            else
                row += v.as_text();
        }
        out.push_back(row);
    }
    return out;
}

}  // namespace route_test
