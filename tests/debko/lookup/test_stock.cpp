// The location picker of an invoice line and the warehouse picker of a sales
// route: the locations of the line's site and the invoice's entity that the
// login may see (the database's site-and-entity check), blocked ones included;
// the warehouses of an entity and site behind their rights. Every case runs
// on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"
#include "runtime/event.h"
#include "suite/request.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::column;
using lookups_test::LookupTest;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;

// Seeds warehouses over three sites and two entities, their locations, and the sites and entities
// that the login ANA may see. The location picker takes the site from the RPT4 buffer and the
// entity from RPT, and narrows them by the login. The warehouse picker gets both as arguments and
// depends on a granted right instead, so each of its tests has to grant that right or expect the
// refusal.
class StockPickers : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        sql("INSERT INTO DBA.QZCOUNTRY (CountryID, Name_) VALUES ('US', 'United States')");
        sql("INSERT INTO DBA.INWAREHOUSEGROUP (WhsGroupID, Description) VALUES ('WG', 'Main')");
        std::string w =
            "INSERT INTO DBA.INWAREHOUSE (ID, Description, Address, City, CountryID, SiteID, EntityID, "
            "WhsGroupID) VALUES (?, ?, '', 'Springfield', 'US', ?, ?, 'WG')";
        // W1 is the plain match for site HQ and entity A. W2 and W4 differ in the site, W3 in the
        // entity, and W'Q matches like W1 but carries a quote in its key.
        sql(w, {"W1", "Main store", "HQ", "A"});
        sql(w, {"W2", "North store", "N", "A"});
        sql(w, {"W3", "Other entity", "HQ", "B"});
        sql(w, {"W4", "South store", "S", "A"});
        sql(w, {"W'Q", "Quoted store", "HQ", "A"});
        std::string l =
            "INSERT INTO DBA.INLOCATION (LocationID, WarehouseID, Description, LocationType, Building, "
            "Hall, Aisle, Column_ID, Row_ID, Bin_ID, CapacityM3, Blocked) "
            "VALUES (?, ?, ?, 1, 'B1', 'H1', 'A1', 'C1', 'R1', 'X1', 2.5, ?)";
        // A location row holds no site or entity of its own. Both come from its warehouse, so L5
        // belongs to site S only through W4.
        sql(l, {"L1", "W1", "Shelf", 0});
        sql(l, {"L2", "W1", "Blocked shelf", 1});
        sql(l, {"L3", "W2", "North shelf", 0});
        sql(l, {"L4", "W3", "Other shelf", 0});
        sql(l, {"L5", "W4", "South shelf", 0});
        sql(l, {"L'6", "W'Q", "Quoted shelf", 0});
        // Site S is left out for ANA, and EVE has no rows at all. The two empty results of the
        // location test rest on that.
        sql("INSERT INTO DBA.LOGINSITES (LoginID, SiteID) VALUES ('ANA', 'HQ'), ('ANA', 'N')");
        sql("INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES ('ANA', 'A'), ('ANA', 'B')");
    }
};

TEST_P(StockPickers, LocationsOfTheLinesSiteAndTheInvoicesEntityThatTheLoginMaySee) {
    struct Case {
        const char* name;
        const char* login;
        const char* site;
        const char* entity;
        std::vector<std::string> locations;
    };
    // L2 is listed although it is blocked. L5 exists for site S and entity A, so its empty list
    // comes from the login's sites and not from a lack of rows.
    const Case cases[] = {
        {"head office, entity A; blocked listed", "ANA", "HQ", "A", {"L'6", "L1", "L2"}},
        {"north site", "ANA", "N", "A", {"L3"}},
        {"another entity", "ANA", "HQ", "B", {"L4"}},
        {"a site the login may not see", "ANA", "S", "A", {}},
        {"a login without sites", "EVE", "HQ", "A", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The login decides which sites count, so it is set before the picker opens.
        login(c.login);
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui,
            [&] {
                RPT4.SiteID = c.site;
                RPT.EntityID = c.entity;
            },
            [] { debko::SelectRPLocation(); });
        EXPECT_EQ(ui.caption(), "Location");
        EXPECT_EQ(column(ui, 0), c.locations);
        ui.press("?EXIT");
    }
}

TEST_P(StockPickers, ALocationPickLeavesTheLocation) {
    std::string location, warehouse;
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui,
        [] {
            RPT4.SiteID = "HQ";
            RPT.EntityID = "A";
        },
        [] { debko::SelectRPLocation(); },
        [&] {
            // The pick leaves both the location and the warehouse it stands in, and both are
            // copied out for the checks below.
            location = INL.LocationID.trimmed();
            warehouse = INW.ID.trimmed();
        });
    // Column 11 is the blocked flag. Its "1" in the third row marks L2, so the double-click on row
    // 3 picks a blocked location, and that is allowed.
    EXPECT_THAT(column(ui, 11), ElementsAre("0", "0", "1"));
    EXPECT_THAT(column(ui, 1), ElementsAre("W'Q", "W1", "W1"));
    ui.double_click("?LIST", 3);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(location, "L2");
    EXPECT_EQ(warehouse, "W1");
}

TEST_P(StockPickers, WarehousesOfTheEntityAndSiteGiven) {
    // Item 1 is needed for the window to open at all; the next test shows the refusal without it.
    grant("ANA", "TINWarehouse", {1});
    struct Case {
        const char* entity;
        const char* site;
        std::vector<std::string> ids;
    };
    // W4 is listed for A and S although ANA may not see site S, so this picker goes by its
    // arguments and not by the login's sites. The entity A' matches nothing, and its quote must
    // not break the query.
    for (const Case& c : {Case{"A", "HQ", {"W'Q", "W1"}}, Case{"B", "HQ", {"W3"}}, Case{"A", "S", {"W4"}},
                          Case{"A", "X", {}}, Case{"A'", "HQ", {}}}) {
        SCOPED_TRACE(std::string(c.entity) + "/" + c.site);
        PickerCaller call;
        headless::Ui ui;
        // The two pointers are captured by value under their own names, so the picker does not
        // depend on the loop variable.
        call.open(ui, nullptr, [e = c.entity, s = c.site] { debko::SelectINWarehouse(e, s); });
        EXPECT_EQ(ui.caption(), "Warehouse");
        EXPECT_EQ(column(ui, 0), c.ids);
        ui.press("?EXIT");
    }
}

TEST_P(StockPickers, WarehouseRightsGovernOpeningAndTheHiddenButtonsOnly) {
    PickerCaller call;
    {
        headless::Ui ui;
        call.open(ui, nullptr, [] { debko::SelectINWarehouse("A", "HQ"); });
        // Without the right the picker shows its message and then ends as cancelled, so a caller
        // meets the same response as after a normal exit.
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "You have no access to this window.");
        ui.answer(rt::Button::Ok);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
    // Granted only after the refused opening, so the same call now succeeds.
    grant("ANA", "TINWarehouse", {1});
    std::string picked;
    headless::Ui ui;
    call.open(
        ui, nullptr, [] { debko::SelectINWarehouse("A", "HQ"); }, [&] { picked = INW.ID.trimmed(); });
    // Item 1 opens the window but does not enable inserting or changing. A pick still works, and
    // row 2 is W1 because W'Q is listed first.
    EXPECT_TRUE(ui.control("?INSERT").disabled);
    EXPECT_TRUE(ui.control("?CHANGE").disabled);
    ui.double_click("?LIST", 2);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(picked, "W1");
}

DEBKO_INSTANTIATE_ENGINES(StockPickers);

}  // namespace
