// The "..." buttons of the route forms: each opens its picker on the rows the
// form may take and copies the pick back, checked as a typed value would be.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/dict/route.h"
#include "debko/dict/route_calendar.h"
#include "debko/dict/route_focus.h"
#include "debko/route/route.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/route_fixture.h"

namespace {

using route_test::cells;
using ::testing::ElementsAre;

// Shared start for the forms that need no parent record; the focus item and visit forms position
// their parent table first and so call start() themselves.
class RouteLookups : public route_test::RouteTest {
  protected:
    // The lambda is still running after form() returns, since the tests go on pressing buttons in
    // the open procedure. So the function pointer is copied, and the table taken by reference must
    // outlive the call, as the global tables passed here do. The table closes once the procedure
    // returns.
    static void form(headless::Ui& ui, void (*procedure)(), const af::TableBase& table) {
        start(ui, [procedure, &table] {
            table.open();
            table.clear();
            suite::GLOBALREQUEST() = suite::InsertRecord;
            procedure();
            table.close();
        });
    }
};

TEST_P(RouteLookups, TheRouteFormPicksTheLoginsSiteAndAWarehouseOfItsEntityAndSite) {
    // One warehouse per reason to be left out: with entity A and site S2, W1 fails on the site and
    // W3 on the entity, so W2 alone remains.
    add_warehouse("W1", "S1", "A", "First");
    add_warehouse("W2", "S2", "A", "Second");
    add_warehouse("W3", "S2", "B", "Other entity");
    headless::Ui ui;
    form(ui, debko::fARSalesRepRoute, ARSALESREPROUTE);
    ui.press("?LookupSite");
    EXPECT_EQ(ui.caption(), "Site ID");
    EXPECT_THAT(cells(ui, "?LIST", 0), ElementsAre("S1", "S2"));
    // double_click counts rows from 1, so 2 means S2 here.
    ui.double_click("?LIST", 2);
    EXPECT_EQ(ui.control("?ARR:SiteID").value, "S2");
    EXPECT_EQ(ui.control("?Loc:SiteDescription").value, "Site S2");
    // The site has to be picked first, because the warehouse picker filters on the site the form
    // holds at that moment.
    ui.press("?LookupWarehouse");
    EXPECT_EQ(ui.caption(), "Warehouse");
    EXPECT_THAT(cells(ui, "?LIST", 0), ElementsAre("W2"));
    ui.double_click("?LIST", 1);
    EXPECT_EQ(ui.control("?ARR:WarehouseID").value, "W2");
    EXPECT_EQ(ui.control("?Loc:WarehouseDescription").value, "Second");
    ui.press("?Cancel");
}

TEST_P(RouteLookups, TheCalendarFormPicksEntitySiteAndYearAndComposesTheId) {
    for (int y : {2017, 2028}) add_year(y);
    headless::Ui ui;
    form(ui, debko::fSRouteCalHdr, ARSALESREPROUTECALENDAR);
    ui.press("?LookupEntity");
    EXPECT_EQ(ui.caption(), "Entity ID");
    // Z is offered here, while the entity picker of the focus form below leaves it out.
    EXPECT_THAT(cells(ui, "?LIST", 0), ElementsAre("A", "B", "Z"));
    ui.double_click("?LIST", 2);
    EXPECT_EQ(ui.control("?ARRC:EntityID").value, "B");
    ui.press("?LookupSite");
    ui.double_click("?LIST", 1);
    ui.press("?LookupYear");
    EXPECT_EQ(ui.caption(), "Select Year");
    EXPECT_THAT(cells(ui, "?LIST", 0), ElementsAre("2017", "2028"));
    ui.double_click("?LIST", 2);
    EXPECT_EQ(ui.control("?ARRC:YearID").value, "2028");
    // The ID joins entity, site and year without separators: B, S1 and 2028 give BS12028.
    EXPECT_EQ(ui.control("?ARRC:CalendarID").value, "BS12028");
    ui.press("?OK");
    EXPECT_EQ(text("SELECT CalendarID FROM DBA.ARSALESREPROUTECALENDAR"), "BS12028");
}

TEST_P(RouteLookups, TheFocusFormsPickAnEntityOfTheLoginAndAnItemThatIsNotBlocked) {
    add_item("I1");
    add_item("I2");
    add_item("IB", 1);
    {
        headless::Ui ui;
        form(ui, debko::fTINPriorityMaster, INPRIORITYMASTER);
        ui.press("?LookupEntity");
        EXPECT_EQ(ui.caption(), "Select Entity ID");
        EXPECT_THAT(cells(ui, "?LIST", 0), ElementsAre("A", "B"));  // Z lies outside the range
        ui.double_click("?LIST", 2);
        EXPECT_EQ(ui.control("?INPM:EntityID").value, "B");
        EXPECT_EQ(ui.control("?Loc:EntityDescription").value, "Entity B");
        ui.press("?Cancel");
    }
    // The version must exist before the item form starts, because the lambda fetches it by entity
    // A and version 1 to make it the current parent.
    add_version("A", 1, day(2017, 1, 1), day(2017, 1, 31));
    headless::Ui ui;
    start(ui, [] {
        INPRIORITYMASTER.open();
        INPM.EntityID = "A";
        INPM.VersionNo = 1;
        INPRIORITYMASTER.fetch("KEY1");
        INPRIORITYITEM.open();
        INPRIORITYITEM.clear();
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::fTINPriorityItem();
    });
    ui.press("?LookupItem");
    EXPECT_EQ(ui.caption(), "Items");
    // Blocked items are listed too and told apart by an icon; rows[2], counted from 0, is IB, the
    // third row.
    EXPECT_THAT(cells(ui, "?LIST", 1), ElementsAre("I1", "I2", "IB"));
    EXPECT_EQ(ui.control("?LIST").rows[2].icons.at(0), "~wizcncl.ico");
    // A blocked item picked is refused as a typed one would be.
    ui.double_click("?LIST", 3);
    EXPECT_EQ(ui.control("?INPI:ItemID").value, "");
    // The refusal leaves the form open with an empty field, so a second pick can follow.
    ui.press("?LookupItem");
    ui.double_click("?LIST", 2);
    EXPECT_EQ(ui.control("?INPI:ItemID").value, "I2");
    EXPECT_EQ(ui.control("?Loc:ItemDescription").value, "Item I2");
    ui.press("?OK");
    EXPECT_EQ(text("SELECT ItemID FROM DBA.INPRIORITYITEM"), "I2");
}

TEST_P(RouteLookups, TheVisitFormPicksARepresentativeThatIsNotBlocked) {
    // Each level names the one above it, from representative R1 through S1, M1 and CM1 up to D1,
    // so the chain is built from the top down.
    add_director("D1", "North");
    add_country_mgr("CM1", "Country", "D1");
    add_mgr("M1", "Mgr", "CM1");
    add_spv("S1", "Spv", "M1");
    add_rep("R1", "Rep One", "S1");
    add_detail("R1", 0);
    add_rep("RB", "Blocked", "S1");
    // The flag 1 blocks RB. Unlike a blocked item, a blocked representative is missing from the
    // picker altogether.
    add_detail("RB", 1);
    add_route("A", 1, "Harbour");
    headless::Ui ui;
    start(ui, [] {
        ARSALESREPROUTE.open();
        ARR.EntityID = "A";
        ARR.RouteID = 1;
        ARSALESREPROUTE.fetch("ARSalesRepRoute");
        ARSALESSUBROUTE.open();
        ARSALESSUBROUTE.clear();
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::fARSalesRepSubRoute();
    });
    ui.press("?LookupSalesRep");
    EXPECT_THAT(cells(ui, "?LIST", 0), ElementsAre("R1"));
    ui.double_click("?LIST", 1);
    EXPECT_EQ(ui.control("?ARRS:SalesRepID").value, "R1");
    EXPECT_EQ(ui.control("?Loc:RepName").value, "Rep One");
    ui.press("?Cancel");
}

// Tests written with TEST_P run only for an instantiated suite; without this line none of the
// tests above would run.
DEBKO_INSTANTIATE_ENGINES(RouteLookups);

}  // namespace
