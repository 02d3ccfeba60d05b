// The tax groups of a customer by item: items and tax groups taken only when
// they exist (items only when not blocked), the item fixed once saved, OK's
// order of the two codes, the login of the save, the history key Ctrl+H, and
// the calling customer form's unsaved customer left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "runtime/event.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/sides_fixture.h"

namespace {

using sides_test::FormCaller;
using sides_test::shown;

// Drives the customer tax group form through a headless window and checks both what its controls
// show and which row ends up in DBA.ARCustomerTaxGroup. Setup gives the tests customer C1, three
// items and two tax groups. A test seeds a row if it needs one, opens the form with an insert or
// change request, types or picks codes, and presses OK or Cancel. The form and its caller share
// the global record buffers ARC16 and ARC7, so these must be filled before the form starts.
class TaxGroups : public sides_test::SidesTest {
  protected:
    void SetUp() override {
        SidesTest::SetUp();
        add_customer("C1", "First Customer");
        add_item("ITM-1", "Office chair");
        add_item("ITM-2", "Desk");
        // The third argument makes ITM-9 a blocked item: it exists, but the form must not keep it.
        add_item("ITM-9", "Old cabinet", true);
        add_tax_group("VAT10", "Value added tax 10%");
        add_tax_group("NOTAX", "Not taxed");
    }

    // An empty item leaves the cleared record an insert starts from. With an item, the saved row
    // of C1 and that item is fetched into ARC16 first, which is what a change request works on.
    static void open(headless::Ui& ui, FormCaller& call, rt::BYTE request, std::string item = "",
                     std::function<void()> after = {}) {
        call.open(
            ui, debko::fARCustomerTaxGroup, request, "C1",
            [item] {
                ARCUSTOMERTAXGROUP.clear();
                if (item.empty()) return;
                ARC16.CustID = "C1";
                ARC16.ItemID = item;
                // A fatal assertion leaves just this lambda, so a row that is not found marks the
                // test as failed without ending the test body here.
                ASSERT_TRUE(ARCUSTOMERTAXGROUP.fetch("ASA1343"));
            },
            std::move(after));
    }
    // The login 'OLD' differs from the test login KIM, so a later check can tell that a save
    // rewrote UserID.
    static void add_row(std::string_view item, std::string_view group) {
        sql("INSERT INTO DBA.ARCustomerTaxGroup (CustID, ItemID, TaxGroupID, UserID) VALUES ('C1', ?, ?, "
            "'OLD')",
            {rt::Value::from_text(std::string(item)), rt::Value::from_text(std::string(group))});
    }
};

TEST_P(TaxGroups, OnlyExistingCodesAndUnblockedItemsAreTaken) {
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord);
    EXPECT_EQ(ui.caption(), "Record will be Added");
    EXPECT_EQ(shown(ui, "?ARC16:CustID"), "C1");
    // `kept` is what the field shows after `typed` was entered. A refused code leaves both the
    // field and its description empty.
    struct Case {
        const char* use;
        const char* typed;
        const char* kept;
        const char* description_use;
        const char* description;
    };
    // The refused codes of each field come before its accepted one, so the loop ends with ITM-1
    // and VAT10 in the form and OK has a complete row to save.
    const Case cases[] = {
        {"?ARC16:ItemID", "ITM-9", "", "?LOC:ITEMDESC", ""},
        {"?ARC16:ItemID", "NOPE", "", "?LOC:ITEMDESC", ""},
        {"?ARC16:ItemID", "ITM-1", "ITM-1", "?LOC:ITEMDESC", "Office chair"},
        {"?ARC16:TaxGroupID", "NOPE", "", "?LOC:TAXGROUPDESC", ""},
        {"?ARC16:TaxGroupID", "VAT10", "VAT10", "?LOC:TAXGROUPDESC", "Value added tax 10%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.use) + " " + c.typed);
        ui.type(c.use, c.typed);
        EXPECT_FALSE(ui.has_message());
        // One window means that a refused code did not open a picker either.
        EXPECT_EQ(ui.window_count(), 1);
        EXPECT_EQ(shown(ui, c.use), c.kept);
        EXPECT_EQ(shown(ui, c.description_use), c.description);
    }
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT ItemID || '/' || TaxGroupID || '/' || UserID FROM DBA.ARCustomerTaxGroup"),
              "ITM-1/VAT10/KIM");
}

TEST_P(TaxGroups, ABlockedItemPickedThroughTheLookupIsEmptiedAgain) {
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord);
    ui.press("?LookupItem");
    EXPECT_EQ(ui.caption(), "Items");
    // The picker does list the blocked item; the refusal comes after the choice, when the form
    // takes the code back.
    ui.double_click("?LIST", 3);  // ITM-9, blocked
    EXPECT_EQ(ui.caption(), "Record will be Added");
    EXPECT_EQ(shown(ui, "?ARC16:ItemID"), "");
    ui.press("?LookupItem");
    ui.double_click("?LIST", 2);
    EXPECT_EQ(shown(ui, "?ARC16:ItemID"), "ITM-2");
    EXPECT_EQ(shown(ui, "?LOC:ITEMDESC"), "Desk");
    ui.press("?LookupTaxGroup");
    EXPECT_EQ(ui.caption(), "Tax Groups");
    ui.double_click("?LIST", 1);  // NOTAX comes first
    EXPECT_EQ(shown(ui, "?ARC16:TaxGroupID"), "NOTAX");
    EXPECT_EQ(shown(ui, "?LOC:TAXGROUPDESC"), "Not taxed");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(text("SELECT ItemID || '/' || TaxGroupID FROM DBA.ARCustomerTaxGroup"), "ITM-2/NOTAX");
}

TEST_P(TaxGroups, OkStopsOnTheItemBeforeTheTaxGroup) {
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord);
    // Both codes are empty here, so the focus shows which one OK tests first. Once ITM-1 is filled
    // in, the next OK stops on the tax group.
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.focused(), "?ARC16:ItemID");
    ui.type("?ARC16:ItemID", "ITM-1");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.focused(), "?ARC16:TaxGroupID");
    EXPECT_EQ(ui.caption(), "Record will be Added");
    ui.press("?Cancel");
    // Cancel asks a question because an item was typed; Yes leaves the form and no row is written.
    ui.answer(rt::Button::Yes);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(count("ARCustomerTaxGroup"), 0);
}

TEST_P(TaxGroups, ASavedRowKeepsItsItemAndASecondRowForItIsRefused) {
    add_row("ITM-1", "VAT10");
    {
        headless::Ui ui;
        FormCaller call;
        open(ui, call, suite::ChangeRecord, "ITM-1");
        EXPECT_EQ(ui.caption(), "Record will be Changed");
        // The item is part of what identifies the row, so both ways of changing it, the field and
        // its lookup button, are closed on a change.
        EXPECT_TRUE(ui.control("?ARC16:ItemID").disabled);
        EXPECT_TRUE(ui.control("?LookupItem").disabled);
        EXPECT_EQ(shown(ui, "?LOC:ITEMDESC"), "Office chair");
        EXPECT_EQ(shown(ui, "?LOC:TAXGROUPDESC"), "Value added tax 10%");
        ui.type("?ARC16:TaxGroupID", "NOTAX");
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_EQ(text("SELECT ItemID || '/' || TaxGroupID || '/' || UserID FROM DBA.ARCustomerTaxGroup"),
              "ITM-1/NOTAX/KIM");
    headless::Ui ui;
    FormCaller call;
    open(ui, call, suite::InsertRecord);
    // C1 already has a row for ITM-1, so this insert must fail although the tax group differs. The
    // form stays open after the error, hence the Cancel below.
    ui.type("?ARC16:ItemID", "ITM-1");
    ui.type("?ARC16:TaxGroupID", "VAT10");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    ui.press("?Cancel");
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(count("ARCustomerTaxGroup"), 1);
}

TEST_P(TaxGroups, CtrlHRestoresAFieldFromTheLastSave) {
    // Two rows entered one after the other on the same thread.
    headless::Ui ui;
    // Both inserts run inside one started procedure, so the second form can still reach the values
    // the first one saved.
    start(ui, [] {
        ARCUSTOMER.open();
        ARC7.CustID = "C1";
        ARCUSTOMER.fetch("KEY1");
        for (int i = 0; i < 2; ++i) {
            suite::GLOBALREQUEST() = suite::InsertRecord;
            debko::fARCustomerTaxGroup();
        }
        ARCUSTOMER.close();
    });
    ui.type("?ARC16:ItemID", "ITM-1");
    ui.type("?ARC16:TaxGroupID", "VAT10");
    ui.press("?OK");
    // This is already the second form: the first one closed on OK and the loop opened the next.
    ASSERT_EQ(ui.caption(), "Record will be Added");
    ui.type("?ARC16:ItemID", "ITM-2");
    ui.type("?ARC16:TaxGroupID", "NOTAX");
    // The usual history key does nothing here.
    ui.key("?ARC16:TaxGroupID", rt::key::History);
    EXPECT_EQ(shown(ui, "?ARC16:TaxGroupID"), "NOTAX");
    ui.key("?ARC16:TaxGroupID", rt::key::CtrlH);
    EXPECT_EQ(shown(ui, "?ARC16:TaxGroupID"), "VAT10");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    // The restored value must also reach the table: ITM-2 is saved with VAT10, not with the NOTAX
    // typed before.
    EXPECT_EQ(text("SELECT TaxGroupID FROM DBA.ARCustomerTaxGroup WHERE ItemID = 'ITM-2'"), "VAT10");
}

// The customer form that opens the form may hold changes it has not saved:
// they are still in ARC7 when the form returns, whatever it read.
TEST_P(TaxGroups, TheCallersUnsavedCustomerIsLeftAlone) {
    // Declared before the window and the caller because the callback below writes to it by
    // reference.
    std::string name_after;
    headless::Ui ui;
    FormCaller call;
    call.open(
        ui, debko::fARCustomerTaxGroup, suite::InsertRecord, "C1",
        [] {
            ARCUSTOMERTAXGROUP.clear();
            ARC7.CustName = "Typed, not saved";
        },
        [&name_after] { name_after = ARC7.CustName.str(); });
    // Both codes are picked through lookups, so other lists run between setting the name in ARC7
    // and reading it back.
    ui.press("?LookupItem");
    ui.double_click("?LIST", 1);
    ui.press("?LookupTaxGroup");
    ui.double_click("?LIST", 2);
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(name_after, "Typed, not saved");
    EXPECT_EQ(text("SELECT ItemID || '/' || TaxGroupID FROM DBA.ARCustomerTaxGroup"), "ITM-1/VAT10");
}

DEBKO_INSTANTIATE_ENGINES(TaxGroups);

}  // namespace
