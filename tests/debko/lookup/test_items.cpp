// The item pickers and the chooser of an invoice line's item lookup: the
// service items under the item user limit, the price rows of the customer's
// price list in the version valid on the document date, the plan and call
// line picker's currency, kind and item-group range, and where each list
// starts. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"
#include "runtime/event.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::column;
using lookups_test::LookupTest;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;

// The rows are built so that one property decides whether each is listed. S1 is the ordinary case
// and the other items differ from it in group, block flag, item type or quoting. A new row here
// can change the expected list of every test on this fixture.
class ItemPickers : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        sql("INSERT INTO DBA.INGLGROUP (ID, Description, X) VALUES ('G1', 'Services', 0), "
            "('G2', 'Other entity', 0), ('G6', 'Write-off', 6)");
        sql("INSERT INTO DBA.INGLGROUPDTL (ID, EntityID) VALUES ('G1', 'A'), ('G6', 'A'), ('G2', 'B')");
        sql("INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES ('ANA', 'A'), ('BOB', 'B')");
        std::string item =
            "INSERT INTO DBA.INITEM (ItemID, Description, ItemType, ItemGroupID, Barcode, Blocked, "
            "GL_GroupID) VALUES (?, ?, ?, ?, ?, ?, ?)";
        sql(item, {"S1", "Consulting", 3, 5, "111", 0, "G1"});
        sql(item, {"S2", "Other entity service", 3, 5, "222", 0, "G2"});
        sql(item, {"S3", "Blocked service", 3, 5, "333", 1, "G1"});
        sql(item, {"S6", "Write-off service", 3, 5, "666", 0, "G6"});
        sql(item, {"S'Q", "Quoted service", 3, 9, "999", 0, "G1"});
        sql(item, {"N1", "Stock item", 0, 5, "000", 0, "G1"});
        // Written out as a literal because Blocked must be NULL here. The tests expect S4 in the
        // lists and S3, with Blocked 1, left out, so a missing flag counts as not blocked.
        sql("INSERT INTO DBA.INITEM (ItemID, Description, ItemType, ItemGroupID, Barcode, Blocked, "
            "GL_GroupID) "
            "VALUES ('S4', 'No block flag', 3, 5, '444', NULL, 'G1')");
        // The customer's price list: versions around 2024-03-15, one on hold, one of another kind.
        std::string m =
            "INSERT INTO DBA.INPRICEMASTER (PriceID, Description, FromDate, ToDate, Hold_, SP, VersionNo) "
            "VALUES ('PL', '', ?, ?, ?, ?, ?)";
        // Values are FromDate, ToDate, Hold_, SP and VersionNo. Versions 2 and 3 both cover
        // 2024-03-15. The held version 1 and the "P" version 0 have lower numbers than the valid
        // ones, so a picker that ignored Hold_ or SP and took the lowest number would land on
        // them.
        sql(m, {day("2024-01-01"), day("2024-03-15"), 0, "S", 2});
        sql(m, {day("2024-03-15"), day("2024-12-31"), 0, "S", 3});
        sql(m, {day("2024-03-01"), day("2024-03-31"), 1, "S", 1});
        sql(m, {day("2024-03-16"), day("2024-03-31"), 0, "P", 0});
        std::string p =
            "INSERT INTO DBA.INPRICELIST (PriceID, TOP_ID, ItemID, UnitID, Qty, UnitPrice, CurrencyID, "
            "VersionNo) VALUES ('PL', ?, ?, ?, ?, ?, ?, ?)";
        // Values are TOP_ID, ItemID, UnitID, Qty, UnitPrice, CurrencyID and VersionNo. S4 has rows
        // that differ in terms, currency or version, and each has its own price, so the price
        // column shows which row was taken.
        sql(p, {"CASH", "S1", "PCS", 1, 10, "USD", 2});
        sql(p, {"CASH", "S1", "BOX", 10, 90, "USD", 2});
        sql(p, {"CASH", "N1", "PCS", 1, 5, "USD", 2});
        sql(p, {"CASH", "S'Q", "PCS", 1, 7, "USD", 2});
        sql(p, {"NET30", "S4", "PCS", 1, 11, "USD", 2});
        sql(p, {"CASH", "S4", "PCS", 1, 12, "EUR", 2});
        sql(p, {"CASH", "S4", "PCS", 1, 13, "USD", 3});
        sql(p, {"CASH", "S2", "PCS", 1, 14, "USD", 3});
        std::string c = "INSERT INTO DBA.ARCUSTOMER (CustID, CustName, PriceID) VALUES (?, ?, ?)";
        sql(c, {"C1", "Priced customer", "PL"});
        sql(c, {"C2", "Plain customer", ""});
        sql("INSERT INTO DBA.QZSETUP (ID, CurrencyID) VALUES (1, 'USD')");
    }
};

// With setting 1 an item passes when its GL group is linked to an entity of the login. ANA has
// entity A, which serves G1 and G6, so S2 in G2 drops out. BOB has B and sees S2 alone, and EVE
// has no entity and sees nothing.
TEST_P(ItemPickers, TheItemUserLimitFollowsTheSettingAndTheLoginsEntities) {
    struct Case {
        const char* name;
        const char* setting;  // nullptr: not set
        const char* login;
        std::function<void()> picker;
        std::vector<std::string> items;
    };
    // S3 is missing because it is blocked and N1 because its ItemType is 0, not 3. The apostrophe
    // puts S'Q ahead of S1.
    const std::vector<std::string> every = {"S'Q", "S1", "S2", "S4", "S6"};
    const Case cases[] = {
        {"not set", nullptr, "ANA", [] { debko::SelectServiceItem(); }, every},
        {"0", "0", "ANA", [] { debko::SelectServiceItem(); }, every},
        {"1: groups serving the login's entities",
         "1",
         "ANA",
         [] { debko::SelectServiceItem(); },
         {"S'Q", "S1", "S4", "S6"}},
        {"1: another login", "1", "BOB", [] { debko::SelectServiceItem(); }, {"S2"}},
        {"1: a login without entities", "1", "EVE", [] { debko::SelectServiceItem(); }, {}},
        {"another number lets nothing through", "2", "ANA", [] { debko::SelectServiceItem(); }, {}},
        {"no number either", "yes", "ANA", [] { debko::SelectServiceItem(); }, {}},
        {"write-off items: group kind 6", "0", "ANA", [] { debko::SelectServiceItem_ARAdv(); }, {"S6"}},
        {"write-off items under the limit", "1", "BOB", [] { debko::SelectServiceItem_ARAdv(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the value left by the case before, so that the "not set" case really finds no
        // setting.
        sql("DELETE FROM DBA.QZCONFIG");
        if (c.setting) config("RVQ_Item_UserLimited", c.setting);
        login(c.login);
        PickerCaller call;
        headless::Ui ui;
        // The first callback fills the record buffers before the picker runs. The buffers are
        // global, and RPT4.ItemID decides where the list starts, so it is blanked for each case.
        call.open(
            ui, [] { RPT4.ItemID = ""; }, c.picker);
        EXPECT_EQ(ui.caption(), "Select Service/Cost Item");
        EXPECT_EQ(column(ui, 0), c.items);
        ui.press("?EXIT");
    }
}

TEST_P(ItemPickers, TheLinesItemIsWhereTheListStarts) {
    std::string picked;
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, [] { RPT4.ItemID = "S4"; }, [] { debko::SelectServiceItem(); },
        [&] { picked = INI26.ItemID.trimmed(); });
    EXPECT_EQ(ui.control("?LOCATOR").value, "S4");
    EXPECT_EQ(ui.focused(), "?LOCATOR");
    const auto& l = ui.control("?LIST");
    // The selected row is counted over the whole list and first_row is the number of the first row
    // shown, so their difference is the index into the rows. With first_row 1, S4 is row 4 and has
    // index 3.
    EXPECT_EQ(ui.rows("?LIST")[l.selected - l.first_row][0], "S4");
    ui.double_click("?LIST", l.selected);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(picked, "S4");
}

// The caption also decides how the rows are read: under the price list caption an entry is item
// and unit, under the service item caption it is the item ID alone.
struct ChooserCase {
    const char* name;
    const char* customer;
    int use_price_list;
    const char* date;  // nullptr: no date
    const char* caption;
    std::vector<std::string> units;  // "item unit" per row
};

// The price list opens only when the setting is on and the customer is found with a PriceID. The
// lowest numbered valid version then supplies the rows: 2024-03-15 lies in versions 2 and 3 and
// gives 2, while 2024-03-16 lies only in 3. When none fits, the price list still opens, but on
// version 0, which has no rows.
TEST_P(ItemPickers, TheChooserOpensThePriceListInTheValidVersionOrTheServiceItems) {
    const ChooserCase cases[] = {
        {"a customer without a price list",
         "C2",
         1,
         "2024-03-15",
         "Select Service/Cost Item",
         {"S'Q", "S1", "S2", "S4", "S6"}},
        {"the setting off",
         "C1",
         0,
         "2024-03-15",
         "Select Service/Cost Item",
         {"S'Q", "S1", "S2", "S4", "S6"}},
        {"an unknown customer",
         "C9",
         1,
         "2024-03-15",
         "Select Service/Cost Item",
         {"S'Q", "S1", "S2", "S4", "S6"}},
        {"the last day of version 2 and first of 3: the lower",
         "C1",
         1,
         "2024-03-15",
         "Select Item from Price List",
         {"S'Q PCS", "S1 BOX", "S1 PCS", "S4 PCS"}},
        {"after version 2", "C1", 1, "2024-03-16", "Select Item from Price List", {"S2 PCS", "S4 PCS"}},
        {"inside the version on hold",
         "C1",
         1,
         "2024-03-10",
         "Select Item from Price List",
         {"S'Q PCS", "S1 BOX", "S1 PCS", "S4 PCS"}},
        {"no version covers the date: version 0", "C1", 1, "2025-01-01", "Select Item from Price List", {}},
        {"no date: version 0", "C1", 1, nullptr, "Select Item from Price List", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The accessor returns a reference to a setting shared by the whole program, so each case
        // sets it anew and the test puts it back to 0 at the end.
        AR::ItemTrailerUsePL() = static_cast<rt::SHORT>(c.use_price_list);
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui,
            [&] {
                RPT.CustID = c.customer;
                RPT.TOP_ID = "CASH";
                // A null date becomes 0, the empty date, which no version's range covers.
                RPT.TrDate = c.date ? day(c.date).as_date() : 0;
                RPT4.ItemID = "";
            },
            [] { debko::CHOOSEITEMSERVICE(); });
        EXPECT_EQ(ui.caption(), c.caption);
        std::vector<std::string> units;
        // The caption is wrapped in a std::string so that the text is compared; two char pointers
        // would compare addresses.
        if (std::string(c.caption) == "Select Item from Price List") {
            EXPECT_EQ(ui.control("?Loc:PriceID").value, "PL");
            EXPECT_EQ(ui.control("?Loc:TOP_ID").value, "CASH");
            // Column 0 is the item and column 3 the unit. They are joined row by row, which tells
            // the two S1 rows, BOX and PCS, apart.
            auto items = column(ui, 0), u = column(ui, 3);
            for (size_t i = 0; i < items.size(); ++i) units.push_back(items[i] + " " + u[i]);
        } else {
            units = column(ui, 0);
        }
        EXPECT_EQ(units, c.units);
        ui.press("?EXIT");
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
    AR::ItemTrailerUsePL() = 0;
}

// On 2024-02-01 version 2 is the one in force. The last callback reads the item and price buffers
// once the picker has returned, which is how a caller gets the picked row.
TEST_P(ItemPickers, APriceRowPickLeavesTheItemAndTheRow) {
    AR::ItemTrailerUsePL() = 1;
    std::string item, unit;
    rt::LONG version = 0;
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui,
        [] {
            RPT.CustID = "C1";
            RPT.TOP_ID = "CASH";
            RPT.TrDate = day("2024-02-01").as_date();
            RPT4.ItemID = "S1";
        },
        [] { debko::CHOOSEITEMSERVICE(); },
        [&] {
            item = INI26.ItemID.trimmed();
            unit = INP2.UnitID.str();
            version = INP2.VersionNo;
        });
    EXPECT_EQ(ui.control("?LOCATOR").value, "S1");
    // Rows are ordered by item and then unit: S'Q, S1 BOX, S1 PCS, S4. The 12.00 is S4's EUR row,
    // so this picker does not filter by currency, and the NET30 price 11 is absent. Row 2 is
    // therefore S1 BOX.
    EXPECT_THAT(column(ui, 5), ElementsAre("7.00", "90.00", "10.00", "12.00"));
    ui.double_click("?LIST", 2);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(item, "S1");
    EXPECT_EQ(unit, "BOX");
    EXPECT_EQ(version, 2);
    AR::ItemTrailerUsePL() = 0;
}

// The last argument is the version and the one before it the barcode mode. In version 2 under CASH
// the USD rows are S1 twice, N1 and S'Q; S4 is priced in EUR and stays out. Kind "T" drops N1, and
// group range 0 to 5 drops S'Q in group 9. Both ends of the range are included.
TEST_P(ItemPickers, ThePlanLinePickerTakesTheSetupCurrencyTheKindAndTheGroupRange) {
    struct Case {
        const char* name;
        const char* kind;
        int range1, range2;
        bool setup_row;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"every kind", "N", 0, 5, true, {"N1", "S1", "S1"}},
        {"service items", "T", 0, 5, true, {"S1", "S1"}},
        {"another kind", "X", 0, 9, true, {}},
        {"the range's other end", "N", 9, 9, true, {"S'Q"}},
        {"groups 0 only", "N", 0, 0, true, {}},
        {"no setup row: only blank currencies", "N", 0, 9, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The deleted row is not put back for later cases, so the case without a setup row has to
        // stay last.
        if (!c.setup_row) sql("DELETE FROM DBA.QZSETUP");
        Glo::Range1() = c.range1;
        Glo::Range2() = c.range2;
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui,
            [] {
                PST.ItemID = "";
                INT2.ItemID = "";
            },
            [k = c.kind] { debko::SelectINItemPL2("PL", "CASH", k, 0, 2); });
        // Items are read from column 1 because column 0 holds the barcode, which has width 0 in
        // mode 0.
        EXPECT_EQ(column(ui, 1), c.items);
        std::string version = ui.control("?Loc:VersionNo").value;
        // The number is shown with leading blanks, so they are cut off before the comparison.
        EXPECT_EQ(version.substr(version.find_first_not_of(' ')), "2");
        EXPECT_EQ(ui.control("?LIST").columns.at(0).width, 0);
        ui.press("?EXIT");
    }
}

TEST_P(ItemPickers, ThePlanLinePickerShowsTheBarcodeInModeTwoAndStartsOnTheLinesItem) {
    Glo::Range1() = 0;
    Glo::Range2() = 9;
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui,
        [] {
            // Both items are in the list, so the locator's value shows which buffer was used.
            PST.ItemID = "N1";
            INT2.ItemID = "S1";
        },
        [] { debko::SelectINItemPL2("PL", "CASH", "N", 2, 2); });
    EXPECT_EQ(ui.control("?LIST").columns.at(0).width, 80);
    EXPECT_THAT(column(ui, 0), ElementsAre("000", "999", "111", "111"));
    // The inventory line's item wins over the order line's.
    EXPECT_EQ(ui.control("?LOCATOR").value, "S1");
    ui.press("?EXIT");
}

// The setting "2" empties the limited service item picker, yet both CASH service rows of version 3
// are expected here, S2 of the other entity included.
TEST_P(ItemPickers, TheSecondPriceListPickerHasNoUserLimit) {
    config("RVQ_Item_UserLimited", "2");
    PickerCaller call;
    headless::Ui ui;
    call.open(ui, nullptr, [] { debko::SelectServiceItemPL2("PL", "CASH", 3); });
    EXPECT_EQ(ui.caption(), "Select Service/Cost Item");
    EXPECT_THAT(column(ui, 0), ElementsAre("S2", "S4"));
    ui.press("?EXIT");
}

// TEST_P bodies run only for a fixture that is instantiated, so a new fixture in this file needs a
// line of its own.
DEBKO_INSTANTIATE_ENGINES(ItemPickers);

}  // namespace
