// The level lists and level forms as a user meets them: the values of a level
// under its name, a new value taking the level's cost-centre name, the level-1
// forms offering only the open cost centres of that name, the forms of levels
// 2 to 5 never choosing one, the ID checks, the rights in the level lists' own
// bit order, and the saved column layout. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/classification/classification.h"
#include "debko/dict/classification.h"
#include "runtime/event.h"
#include "runtime/listformat.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/vxmsql1.h"
#include "support/classification_fixture.h"
#include "support/db_fixture.h"

namespace {

using classification_test::ClassificationTest;
using classification_test::FormCaller;
using ::testing::ElementsAre;
using Rows = std::vector<std::vector<std::string>>;

// The helpers take the table's name because these tests range over the level tables of all four
// dimensions.
class LevelWindows : public ClassificationTest {
  protected:
    // Reads one column of a level value straight from the table, always as text, so a number such
    // as CCNo is compared with "3". Table and column are joined into the statement and must come
    // from the test itself; the ID is bound. "<no row>" keeps a missing row apart from a blank
    // column.
    static std::string cell(std::string_view table, std::string_view column, std::string_view id) {
        auto v = value("SELECT " + std::string(column) + " FROM DBA." + std::string(table) + " WHERE ID = ?",
                       {std::string(id)});
        return v ? std::string(rt::clip(v->as_text())) : std::string("<no row>");
    }
    // Counts what the table holds, unlike ui.rows, which gives what the list shows.
    static long rows(std::string_view table) {
        return count("SELECT COUNT(*) FROM DBA." + std::string(table));
    }
};

TEST_P(LevelWindows, ALevelListShowsItsValuesUnderTheLevelsName) {
    // A level carries a name and, under the CCNO key, the number of a cost-centre name. The cost
    // centres set up with the same 3 are the ones that belong to this level.
    names({{"A1", "Region"}, {"A1CCNO", 3}});
    cost_centre(3, "N01", "North office");
    cost_centre(3, "S01", "South office");
    // WEST is added before EAST, so the order expected below must come from sorting by ID. The
    // stored "S01" appears in the list as its description, "South office".
    level_value("ARGROUPA1", "WEST", "West coast", 3, "S01");
    level_value("ARGROUPA1", "EAST", "East coast", 3, "N01");
    level_value("ARGROUPA2", "SHOP", "Shops");

    headless::Ui ui;
    ui.start([] { debko::TARGroupA1(); });
    ASSERT_EQ(ui.caption(), "Region");
    const auto& list = ui.control("?LIST");
    ASSERT_EQ(list.columns.size(), 3u);
    EXPECT_EQ(list.columns[0].header, "ID");
    EXPECT_EQ(list.columns[1].header, "Description");
    EXPECT_EQ(list.columns[2].header, "Cost Center");
    EXPECT_EQ(ui.rows("?LIST"),
              (Rows{{"EAST", "East coast", "North office"}, {"WEST", "West coast", "South office"}}));
    // Only Print and Exit show; the update buttons work through keys.
    for (const char* use : {"?INSERT", "?CHANGE", "?DELETE", "?SELECT"})
        EXPECT_TRUE(ui.control(use).hidden) << use;
    // Hidden here is a matter of design and not of rights; the rights tests below look at the
    // disabled state of the update buttons instead.
    EXPECT_FALSE(ui.control("?PRINT").hidden);

    // Sorting by the cost centre's description, then the other way round.
    ui.header_click("?LIST", 1);  // by ID, descending
    EXPECT_THAT(column(ui, "?LIST", 0), ElementsAre("WEST", "EAST"));
    ui.choose("?SORTLIST", "Cost Center");  // the choice alone changes nothing
    EXPECT_THAT(column(ui, "?LIST", 0), ElementsAre("WEST", "EAST"));
    // The first press applies the chosen order, ascending: "North office" (EAST) comes before
    // "South office" (WEST). The second press finds that order in use and reverses it.
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, "?LIST", 0), ElementsAre("EAST", "WEST"));
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, "?LIST", 0), ElementsAre("WEST", "EAST"));
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());

    // A level without a name gives a blank caption; the headers stay.
    headless::Ui two;
    // Level A2 has no cost-centre column, so its list has two columns where A1 has three.
    two.start([] { debko::TARgroupA2(); });
    EXPECT_EQ(two.caption(), "");
    EXPECT_EQ(two.control("?LIST").columns.size(), 2u);
    EXPECT_EQ(two.rows("?LIST"), (Rows{{"SHOP", "Shops"}}));
}

TEST_P(LevelWindows, ANewLevelOneValueOffersTheOpenCostCentresOfTheLevelsName) {
    names({{"A1", "Region"}, {"A1CCNO", 3}});
    // Four centres, two of them decoys: C01 has the right name and is closed, S01 is open and
    // belongs to name 5. N02 is added before N01 to show that the choices are sorted.
    cost_centre(3, "N02", "North two");
    cost_centre(3, "N01", "North one");
    cost_centre(3, "C01", "Closed office", 1);
    cost_centre(5, "S01", "South");

    headless::Ui ui;
    ui.start([] { debko::TARGroupA1(); });
    ui.key("?LIST", rt::key::Insert);
    ASSERT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.control("?TAB1").text, "Region");
    EXPECT_FALSE(ui.control("?COSTCENTER").hidden);
    EXPECT_EQ(ui.control("?STRING1").text, "Cost Center:");
    EXPECT_THAT(ui.control("?COSTCENTER").choices, ElementsAre("North one", "North two"));
    // The user has to pick a centre; none is preselected.
    EXPECT_EQ(ui.control("?COSTCENTER").value, "");
    ui.type("?ARG3:ID", "NORTH");
    ui.type("?ARG3:DESCRIPTION", "Northern region");
    ui.choose("?COSTCENTER", "North two");
    ui.press("?OK");
    ASSERT_EQ(ui.caption(), "Region") << ui.message().text;
    // The user never types the 3: a new value takes it from the level's settings, while the
    // centre's ID comes from the choice made.
    EXPECT_EQ(cell("ARGROUPA1", "CCNo", "NORTH"), "3");
    EXPECT_EQ(cell("ARGROUPA1", "CCID", "NORTH"), "N02");
    EXPECT_EQ(cell("ARGROUPA1", "Description", "NORTH"), "Northern region");
    EXPECT_THAT(column(ui, "?LIST", 2), ElementsAre("North two"));
}

// The cost-centre name reaches the form whole: a SHORT would make 40000 into
// -25536 and offer that name's cost centres.
TEST_P(LevelWindows, ALargeCostCentreNameIsStoredIntact) {
    names({{"B1", "Segment"}, {"B1CCNO", 40000}});
    cost_centre(40000, "BIG", "Large name's centre");
    // A decoy for the wrapped number: 40000 - 65536 = -25536. If the value were cut to 16 bits
    // anywhere on its way to the form, this centre would be offered in place of the right one.
    cost_centre(-25536, "WRAP", "Wrapped name's centre");
    headless::Ui ui;
    ui.start([] { debko::TARGroupB1(); });
    ui.key("?LIST", rt::key::Insert);
    EXPECT_THAT(ui.control("?COSTCENTER").choices, ElementsAre("Large name's centre"));
    ui.type("?ARG7:ID", "K1");
    ui.choose("?COSTCENTER", "Large name's centre");
    ui.press("?OK");
    // One window left means that the form has closed and the list remains; any message that held
    // it open is printed.
    ASSERT_EQ(ui.window_count(), 1) << ui.message().text;
    EXPECT_EQ(cell("ARGROUPB1", "CCNo", "K1"), "40000");
    EXPECT_EQ(cell("ARGROUPB1", "CCID", "K1"), "BIG");
}

// The forms of levels 2 to 5 build the drop list hidden; it never takes a row
// of its own accord, so no cost centre the user could not see is stored.
TEST_P(LevelWindows, AFormOfALowerLevelStoresNoCostCentre) {
    names({{"A2", "Kind"}});
    // The name 0 equals the CCNo that the new row gets, so the hidden drop list does have a centre
    // it could take. Without this row the blank CCID checked at the end would prove nothing.
    cost_centre(0, "Z01", "Unnamed centre");
    headless::Ui ui;
    ui.start([] { debko::TARgroupA2(); });
    ui.key("?LIST", rt::key::Insert);
    ASSERT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_TRUE(ui.control("?COSTCENTER").hidden);
    EXPECT_TRUE(ui.control("?STRING1").hidden);
    ui.type("?ARG4:ID", "RETAIL");
    ui.type("?ARG4:DESCRIPTION", "Retail");
    ui.press("?OK");
    ASSERT_EQ(ui.caption(), "Kind");
    // CCNo 0 together with a blank CCID is how a value without a cost centre is stored.
    EXPECT_EQ(cell("ARGROUPA2", "CCNo", "RETAIL"), "0");
    EXPECT_EQ(cell("ARGROUPA2", "CCID", "RETAIL"), "");
}

TEST_P(LevelWindows, AChangeKeepsTheStoredCostCentreNameAndItsCentres) {
    names({{"A1", "Region"}, {"A1CCNO", 3}});
    cost_centre(3, "N01", "North");
    cost_centre(5, "S01", "South");
    cost_centre(5, "S02", "South two");
    // The value was stored under name 5, while its level now says 3. The form must follow the row:
    // it offers the two centres of name 5 and not "North" of name 3.
    level_value("ARGROUPA1", "OLD", "Old value", 5, "S01");
    headless::Ui ui;
    ui.start([] { debko::TARGroupA1(); });
    ui.double_click("?LIST", 1);
    ASSERT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_THAT(ui.control("?COSTCENTER").choices, ElementsAre("South", "South two"));
    EXPECT_EQ(ui.control("?COSTCENTER").value, "South");
    ui.choose("?COSTCENTER", "South two");
    // The ID is changed as well, so the save has to update the row under its old key. The count of
    // one at the end shows that "OLD" was renamed and not copied.
    ui.type("?ARG3:ID", "NEW");
    ui.press("?OK");
    ASSERT_EQ(ui.caption(), "Region");
    // Still 5: taking the level's current 3 here would pair the number with an ID from another
    // cost-centre name.
    EXPECT_EQ(cell("ARGROUPA1", "CCNo", "NEW"), "5");
    EXPECT_EQ(cell("ARGROUPA1", "CCID", "NEW"), "S02");
    EXPECT_EQ(rows("ARGROUPA1"), 1);
}

// The forms refuse a blank ID in two ways. A required entry moves the focus without a word, while
// the table's field rule shows a message; in both cases the form stays open and nothing is
// written.
TEST_P(LevelWindows, OkWithoutAnIdWritesNothing) {
    struct Case {
        const char* name;
        std::function<void()> list;
        const char* table;
        const char* id;
        const char* message;  // "" for none
    };
    const Case cases[] = {
        {"a required entry", [] { debko::TARGroupC4(); }, "ARGROUPC4", "?ARG15:ID", ""},
        {"the table's field rule", [] { debko::TARGroupB5(); }, "ARGROUPB5", "?ARG10:ID",
         "ID may not be blank."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Ui ui;
        ui.start(c.list);
        ui.key("?LIST", rt::key::Insert);
        ASSERT_EQ(ui.caption(), "Record Will Be Added");
        // The two ways exclude each other in these cases: an entry marked required has no message
        // to expect, and the one with a message is not marked.
        EXPECT_EQ(ui.control(c.id).required, std::string(c.message).empty());
        ui.press("?OK");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            ui.answer(rt::Button::Ok);
        } else {
            EXPECT_FALSE(ui.has_message());
        }
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        // Once the message is answered, if there was one, both ways end with the focus on the ID,
        // so the same steps can finish either case.
        EXPECT_EQ(ui.focused(), c.id);
        EXPECT_EQ(rows(c.table), 0);
        ui.type(c.id, "X1");
        ui.press("?OK");
        // Back in the list, whose caption is blank because these levels have no name.
        EXPECT_EQ(ui.caption(), "");
        EXPECT_EQ(rows(c.table), 1);
    }
}

TEST_P(LevelWindows, AViewWritesNothingWhateverIsTyped) {
    names({{"D3", "Size"}});
    level_value("ARGROUPD3", "L", "Large");
    FormCaller caller;
    headless::Ui ui;
    // The last function puts the record "L" into the buffer by its key, for the form to show what
    // it finds there.
    ui.start(caller.call(
        suite::ViewRecord, [] { debko::fTARGroupD3(0); },
        [] {
            ARG19.ID = "L";
            ARGROUPD3.fetch("KEY1");
        }));
    ASSERT_EQ(ui.caption(), "View Record");
    EXPECT_EQ(ui.control("?TAB1").text, "Size");
    ui.type("?ARG19:DESCRIPTION", "Huge");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    // OK in a view reports a cancelled request, so a calling list has no change to take over.
    EXPECT_EQ(caller.response(), suite::RequestCancelled);
    EXPECT_EQ(cell("ARGROUPD3", "Description", "L"), "Large");
}

TEST_P(LevelWindows, DeleteAsksAndOpensNoForm) {
    level_value("ARGROUPC2", "A", "Alpha");
    level_value("ARGROUPC2", "B", "Beta");
    headless::Ui ui;
    ui.start([] { debko::TARGroupC2(); });
    // Rows are counted from 1, so this highlights "B", and "A" must be the one left.
    ui.pick_row("?LIST", 2);
    ui.key("?LIST", rt::key::Delete);
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::Yes);
    // A delete is settled by the question alone; a second window would mean that the form had
    // opened.
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_THAT(column(ui, "?LIST", 0), ElementsAre("A"));
    EXPECT_EQ(rows("ARGROUPC2"), 1);
}

// One mask, two bit orders: item 2 is "Print" in the level lists and "Insert"
// in the group lists.
TEST_P(LevelWindows, TheLevelListsReadTheirOwnBitOrder) {
    // Both windows get the same items, with 2 left out. The level list therefore loses Print and
    // keeps its update buttons, while the group list loses Insert and keeps Print.
    grant_only("TARGroupA1", {1, 3, 4, 5});
    grant_only("TARCustomerGroupA", {1, 3, 4, 5});
    names({{"GROUPA", "Channel"}});
    level_value("ARGROUPA1", "V1", "Value one");
    group("ARCUSTOMERGROUPA", 1, "Group one");
    headless::Ui ui;
    ui.start([] { debko::TARGroupA1(); });
    EXPECT_TRUE(ui.control("?PRINT").hidden);
    // These buttons are hidden in any case, so the disabled state is what shows the right.
    for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"}) EXPECT_FALSE(ui.control(use).disabled) << use;
    ui.press("?EXIT");

    headless::Ui groups;
    groups.start([] { debko::TARCustomerGroupA(); });
    EXPECT_FALSE(groups.control("?PRINT").hidden);
    EXPECT_TRUE(groups.control("?INSERT").disabled);
    EXPECT_FALSE(groups.control("?DELETE").disabled);
    groups.key("?LIST", rt::key::Insert);  // the rights keep the form shut
    EXPECT_EQ(groups.caption(), "Channel");
    EXPECT_EQ(groups.window_count(), 1);

    // Given while the window is open, a right works once the window regains the focus.
    ASSERT_TRUE(suite::rights::Store().grant(suite::rights::Grantee::user("ANN"), "TARCustomerGroupA", 2));
    // The grant alone does not reach the open window; it reads its rights again on this event. The
    // button becomes enabled and stays hidden, and the Insert key, which did nothing a moment ago,
    // opens the form.
    groups.post_from_outside(rt::event::GainFocus);
    EXPECT_FALSE(groups.control("?INSERT").disabled);
    EXPECT_TRUE(groups.control("?INSERT").hidden);
    groups.key("?LIST", rt::key::Insert);
    EXPECT_EQ(groups.caption(), "Record Will Be Added");
}

// The list of level A2 is spelled "TARgroupA2"; its rights are those of "TARGroupA2".
TEST_P(LevelWindows, TheListOfLevelA2AsksForTheRightsOfTARGroupA2) {
    // Everything is granted except item 1, the right to open the window. Had the list asked under
    // its own spelling, the second half of this test, which grants item 1 under "TARGroupA2",
    // could not open it.
    grant_only("TARGroupA2", {2, 3, 4, 5});
    headless::Ui ui;
    // Atomic because it is set inside the function that ui runs and read by the test, which may be
    // on another thread.
    std::atomic<int> response{-1};
    ui.start([&] {
        debko::TARgroupA2();
        response = suite::GLOBALRESPONSE();
    });
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, suite::kAccessRestrictedText);
    // The refusal comes before any window is built. The list returns only when the message is
    // answered, so the response can be read after that and not before.
    EXPECT_EQ(ui.window_count(), 0);
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(response, suite::RequestCancelled);

    // Item 1 alone is enough to open the list; Print, item 2, is missing and its button is hidden.
    grant_only("TARGroupA2", {1});
    headless::Ui again;
    again.start([] { debko::TARgroupA2(); });
    EXPECT_EQ(again.window_count(), 1);
    EXPECT_TRUE(again.control("?PRINT").hidden);
}

TEST_P(LevelWindows, OnlyTheListsOfLevelsTwoToFiveBringBackTheUsersLayout) {
    // The layouts must be saved in the very file that the windows read, or both lists would show
    // their design widths.
    const std::string ini = ini_.file();
    // The layout a user leaves: the design's columns, the first one widened.
    auto widened = [](std::string_view design) {
        auto f = rt::ListFormat::parse(design);
        EXPECT_TRUE(f);
        // Fields are numbered from 1 in the order of the columns, so the saved layout keeps each
        // column on its own data and differs from the design in one width alone.
        for (size_t i = 0; i < f->columns.size(); ++i) f->columns[i].field = static_cast<int>(i) + 1;
        f->columns[0].width = 90;
        return *f;
    };
    suite::VXMSIZES::save(ini, "TARGroupA1", "SQL1",
                          widened("50L(2)|M~ID~@s10@110L(2)|M~Description~@s25@120L(2)|M~Cost Center~@s40@"));
    // Layouts are stored under the window's own spelling, "TARgroupA2", whereas its rights go by
    // "TARGroupA2".
    suite::VXMSIZES::save(ini, "TARgroupA2", "SQL1", widened("50L(2)|M~ID~@s10@110L(2)|M~Description~@s25@"));
    headless::Ui one;
    one.start([] { debko::TARGroupA1(); });
    // The saved 90 is ignored and the design's 50 stays; the list of level A2 below takes the 90
    // from an entry saved in the same way.
    EXPECT_EQ(one.control("?LIST").columns[0].width, 50);
    one.press("?EXIT");
    headless::Ui two;
    two.start([] { debko::TARgroupA2(); });
    EXPECT_EQ(two.control("?LIST").columns[0].width, 90);
}

TEST_P(LevelWindows, PrintShowsTheLevelsMasterReport) {
    names({{"B2", "Outlet"}});
    level_value("ARGROUPB2", "O1", "Outlet one");
    headless::Ui ui;
    ui.start([] { debko::TARGroupB2(); });
    ui.press("?PRINT");
    ASSERT_EQ(ui.documents().size(), 1u) << ui.message().text;
    // The title goes by the level's fixed designation and not by "Outlet", the name given to it
    // above.
    EXPECT_EQ(ui.documents()[0].title, "Master AR Group B2");
    EXPECT_EQ(ui.window_count(), 1);
}

// Every TEST_P of this class gets its engines here, so a new case needs no registration of its
// own.
DEBKO_INSTANTIATE_ENGINES(LevelWindows);

}  // namespace
