// The plain lists of the sales force: the director list and its form, the
// flat representative list, and IDs typed with apostrophes (which these forms
// store as typed) travelling safely through the structure window's filters
// and the representative's history and detail forms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "debko/salesorg/demo.h"
#include "debko/salesorg/salesorg.h"
#include "runtime/event.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/salesorg_fixture.h"

namespace {

using salesorg_test::column;
using ::testing::ElementsAre;

// Drives the director list, the flat representative list and the picker through a headless UI,
// then compares what the controls show with what the database holds. A test seeds rows and rights
// through the fixture, hands a window procedure to start, and works it by pressing, typing and
// picking rows. Tests that need two sessions put the first Ui in its own block, so it has been
// closed and destroyed before the second one starts. The cases are parameterised and run once for
// each database engine the macro at the end supplies.
class SalesLists : public salesorg_test::SalesorgTest {};

TEST_P(SalesLists, TheDirectorFormStoresTheCodeAsTypedAndTheListFollows) {
    add_director("B1", "Beta");
    headless::Ui ui;
    start(ui, [] { debko::TSalesH(); });
    EXPECT_EQ(ui.caption(), "Browse Records...");
    EXPECT_THAT(ui.control("?SORTLIST").choices, ElementsAre("SalesDirID", "Name"));
    ui.press("?INSERT");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_TRUE(ui.control("?Help").hidden);
    // Only a blank code is refused, by the form.
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Sales Dir ID cannot be empty.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.focused(), "?ARS:SalesDirID");
    // The one row is the seeded B1, so the refused save wrote nothing.
    EXPECT_EQ(count("ARSALESDIRECTOR"), 1);
    // The apostrophe would end an SQL string literal early if the form pasted the code into a
    // statement unescaped.
    ui.type("?ARS:SalesDirID", "O'K 1");
    ui.type("?ARS:Name_", "Quoted");
    ui.press("?OK");
    EXPECT_THAT(column(ui, "?LIST"), ElementsAre("B1", "O'K 1"));
    // The highlight moves to the saved row, and ?CHANGE below relies on that: no row is picked
    // before it is pressed.
    EXPECT_EQ(salesorg_test::highlighted(ui, "?LIST"), "O'K 1");
    ui.press("?CHANGE");
    ui.type("?ARS:Name_", "Renamed");
    ui.press("?OK");
    // rows counts from 0 and selected from 1, so index 1 and selection 2 are the same row.
    EXPECT_EQ(ui.rows("?LIST")[1], (std::vector<std::string>{"O'K 1", "Renamed"}));
    EXPECT_EQ(ui.control("?LIST").selected, 2);
    ui.press("?EXIT");
    // The ID goes in as a bound parameter, so its apostrophe is not doubled here.
    EXPECT_EQ(text("SELECT Name_ FROM DBA.ARSALESDIRECTOR WHERE SalesDirID = ?", {"O'K 1"}), "Renamed");
}

TEST_P(SalesLists, TheDirectorListsRightsDisableItsButtonsOrKeepItClosed) {
    add_director("B1", "Beta");
    withdraw("TSalesH", "Delete");
    {
        headless::Ui ui;
        start(ui, [] { debko::TSalesH(); });
        EXPECT_TRUE(ui.control("?DELETE").disabled);
        EXPECT_FALSE(ui.control("?CHANGE").disabled);
        ui.press("?EXIT");
    }
    withdraw("TSalesH", "Access");
    headless::Ui ui;
    start(ui, [] { debko::TSalesH(); });
    ASSERT_TRUE(ui.has_message());
    // The refusal message does not count as a window: it is up while the count is 0.
    EXPECT_EQ(ui.window_count(), 0);
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
}

TEST_P(SalesLists, ADirectorWithAnApostropheStillLeadsToItsRepsHistoryAndDetail) {
    // With this setting absent or "2" the structure window hides ?Detail, which is pressed further
    // down.
    config("IN_UseCallSalesRoute", "1");
    {
        headless::Ui ui;
        start(ui, [] { debko::TSalesH(); });
        // The director is entered through the form instead of add_director, so the ID used below
        // is exactly what the form stored.
        ui.press("?INSERT");
        ui.type("?ARS:SalesDirID", "O'K");
        ui.type("?ARS:Name_", "Quoted");
        ui.press("?OK");
        ui.press("?EXIT");
    }
    add_country_mgr("C'1", "Country", "O'K");
    add_mgr("M1", "Mgr", "C'1");
    add_spv("S1", "Spv", "M1");
    add_rep("R'1", "Quoted Rep", "S1");
    // Inside the literal the apostrophe is doubled: R''1 is stored as R'1.
    sql("INSERT INTO DBA.ARSALESREPHIST (No_, SalesRepID, SalesName, StartDate, SpvID) "
        "VALUES (1, 'R''1', 'Quoted Rep', '2021-06-01', 'S1')");
    headless::Ui ui;
    start(ui, [] { debko::TARSalesDirector(); });
    EXPECT_THAT(column(ui, "?SQL1"), ElementsAre("O'K"));
    // Each lower list is filtered by the highlighted ID above it, so C'1 appears if the filter on
    // O'K copes with the apostrophe.
    EXPECT_THAT(column(ui, "?SQL6"), ElementsAre("C'1"));
    EXPECT_THAT(column(ui, "?SQL10"), ElementsAre("R'1"));
    ui.tab("?CurrentTab", 5);
    ui.press("?History");
    // ?SQL1 now means the history window's list, not the directors; column 1 holds the
    // representative ID, after the row number in column 0.
    EXPECT_THAT(column(ui, "?SQL1", 1), ElementsAre("R'1"));
    ui.press("?OK");
    ui.press("?Detail");
    ui.type("?Loc:City", "Cork");
    ui.press("?OK");
    EXPECT_EQ(ui.caption(), "Salesperson Structure");
    EXPECT_EQ(text("SELECT City FROM DBA.ARSALESREPDTL WHERE SalesRepID = ?", {"R'1"}), "Cork");
    ui.press("?Exit");
}

TEST_P(SalesLists, TheFlatRepListShowsEveryRepAndOpensTheRepForm) {
    add_director("D1", "North");
    add_country_mgr("CM1", "Country", "D1");
    add_mgr("M1", "Mgr", "CM1");
    add_spv("S1", "Spv One", "M1");
    add_spv("S2", "Spv Two", "M1");
    add_rep("R1", "Rep One", "S1");
    add_rep("R2", "Rep Two", "S2");
    // GONE matches no supervisor, so R3 would drop out of the list if it were joined to or
    // filtered by the levels above.
    add_rep("R3", "Orphan", "GONE");
    std::atomic<int> response{-1};
    headless::Ui ui;
    start(ui, [&] {
        debko::TARSalesRep_Vesk();
        response = suite::GLOBALRESPONSE();
    });
    EXPECT_EQ(ui.caption(), "Salesperson Structure");
    EXPECT_EQ(ui.window().icon, "brimdalex1a.ico");
    EXPECT_THAT(column(ui, "?SQL10"), ElementsAre("R1", "R2", "R3"));
    // R2 hangs under S2 while the first row hangs under S1, so a form that ignored the picked row
    // would show the wrong supervisor.
    ui.pick_row("?SQL10", 2);
    ui.press("?Edit");
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    // The form's supervisor is the one the list read with the row.
    EXPECT_EQ(ui.control("?ARS5:SpvID").value, "S2");
    ui.type("?ARS5:Name_", "Rep Two B");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    // No declines the question a changed name raises, yet the new name is still saved, as the list
    // shows next.
    ui.answer(rt::Button::No);
    EXPECT_EQ(ui.rows("?SQL10")[1], (std::vector<std::string>{"R2", "Rep Two B", "S2"}));
    ui.press("?ADD");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    ui.press("?Cancel");
    ui.press("?Exit");
    EXPECT_EQ(response, suite::RequestCompleted);
}

// A new representative saved without an ID is answered by the form; nothing
// reaches the stop dialog and the session goes on.
TEST_P(SalesLists, ABlankRepIdFromTheFlatListIsAnsweredByTheForm) {
    add_spv("S1", "Spv One", "");
    add_rep("R1", "Rep One", "S1");
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRep_Vesk(); });
    ui.press("?ADD");
    ASSERT_EQ(ui.caption(), "Record Will Be Added");
    // The ID can be typed while adding; on a change the same field is disabled.
    EXPECT_FALSE(ui.control("?ARS5:SalesRepID").disabled);
    ui.type("?ARS5:Name_", "No ID");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_FALSE(ui.message().stop);
    EXPECT_EQ(ui.message().text, "Sales Rep ID cannot be empty.");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.focused(), "?ARS5:SalesRepID");
    // Just the seeded R1 is there, and the refused save left no history row either.
    EXPECT_EQ(count("ARSALESREP"), 1);
    EXPECT_EQ(count("ARSALESREPHIST"), 0);
    ui.press("?Cancel");
    // The list and its other windows still work.
    EXPECT_EQ(ui.caption(), "Salesperson Structure");
    EXPECT_THAT(column(ui, "?SQL10"), ElementsAre("R1"));
    ui.pick_row("?SQL10", 1);
    ui.press("?Edit");
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    ui.press("?Cancel");
    ui.press("?Exit");
    EXPECT_TRUE(ui.finished());
}

TEST_P(SalesLists, TheFlatRepListHasItsOwnRights) {
    add_rep("R1", "Rep One", "S1");
    withdraw("TARSalesRep_Vesk", "Insert");
    headless::Ui ui;
    start(ui, [] { debko::TARSalesRep_Vesk(); });
    EXPECT_TRUE(ui.control("?ADD").disabled);
    EXPECT_FALSE(ui.control("?Edit").disabled);
    // The Insert key on the list is a second way to add, so it must respect the withdrawn right
    // too; a count of 1 means no form opened.
    ui.key("?SQL10", rt::key::Insert);
    EXPECT_EQ(ui.window_count(), 1);
    ui.press("?Exit");
}

TEST_P(SalesLists, DemoRepsCanBePickedAndTheirMobileButtonsShow) {
    debko::demo_salesorg(conn());
    {
        headless::Ui ui;
        start(ui, [] {
            // The request is set inside the session, before the call, so that the list opens for
            // picking a record.
            suite::GLOBALREQUEST() = suite::SelectRecord;
            debko::SelectARSalesRep();
        });
        // The blocked demo representative is not offered.
        EXPECT_THAT(column(ui, "?LIST"),
                    ElementsAre("SR0001", "SR0002", "SR0003", "SR0004", "SR01", "SR02", "SR03"));
        ui.press("?EXIT");
    }
    headless::Ui ui;
    start(ui, [] { debko::TARSalesDirector(); });
    EXPECT_FALSE(ui.control("?CreateWAPUser").hidden);
    EXPECT_FALSE(ui.control("?Detail").hidden);
    // Three of the seven representatives appear, since this list holds those under the highlighted
    // supervisor.
    EXPECT_THAT(column(ui, "?SQL10"), ElementsAre("SR0001", "SR0002", "SR01"));
    ui.press("?Exit");
}

// GoogleTest runs TEST_P bodies once the suite is instantiated, so this line must stay with the
// tests.
DEBKO_INSTANTIATE_ENGINES(SalesLists);

}  // namespace
