// The customer areas as a user works them: the structure window's five
// linked levels and their forms, the entities of an area E, the area picker
// with and without the entity setting, and the flat list of areas E.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/salesorg_fixture.h"

namespace {

using salesorg_test::column;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Rows = std::vector<std::vector<std::string>>;

// The tests start without areas of their own and call tree() when they need branches; open()
// starts the structure window. An area names its parent by ID, and that link drives both what the
// lower lists show and which parent a new area is given.
class Areas : public salesorg_test::SalesorgTest {
  protected:
    // Two branches: A1 > B1 > C1 > D1 > E1, E2 and A2 > B2 (nothing below).
    void tree() {
        add_area('A', "A1", "North", "");
        add_area('A', "A2", "South", "");
        add_area('B', "B1", "North B", "A1");
        add_area('B', "B2", "South B", "A2");
        add_area('C', "C1", "North C", "B1");
        add_area('D', "D1", "North D", "C1");
        add_area('E', "E1", "North E1", "D1");
        add_area('E', "E2", "North E2", "D1");
    }
    static void open(headless::Ui& ui) {
        start(ui, [] { debko::TARAreaA(); });
    }
};

TEST_P(Areas, BuildsTheFiveLevelsEachUnderTheAreaHighlightedAbove) {
    headless::Ui ui;
    open(ui);
    EXPECT_EQ(ui.caption(), "Customer Area Structure");
    ui.press("?Insert");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    ui.type("?ARA:ID", "A1");
    ui.type("?ARA:Decription", "North");
    ui.press("?OK");
    // The three arrays run in step: level B has the field prefix ARA2 and goes under A1, level C
    // has ARA3 and goes under B1. Each new area is the only row of its list and so becomes the
    // highlighted parent for the next level.
    const char* levels[] = {"B", "C", "D"};
    const char* prefixes[] = {"ARA2", "ARA3", "ARA4"};
    const char* parents[] = {"A1", "B1", "C1"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(levels[i]);
        // Tabs count from 1 and the first holds level A, so i = 0 opens tab 2 for level B.
        ui.tab("?CurrentTab", i + 2);
        ui.press(std::string("?ADD") + levels[i]);
        std::string p = prefixes[i];
        EXPECT_EQ(ui.control("?" + p + ":ParentID").value, parents[i]);
        ui.type("?" + p + ":ID", std::string(levels[i]) + "1");
        // The field is spelled Decription on levels B and C but Description on level D, so the
        // control name changes at i = 2.
        ui.type("?" + p + (i == 2 ? ":Description" : ":Decription"), std::string("Level ") + levels[i]);
        ui.press("?OK");
        EXPECT_THAT(column(ui, std::string("?List") + levels[i]), ElementsAre(std::string(levels[i]) + "1"));
    }
    ui.tab("?CurrentTab", 5);
    ui.press("?ADDE");
    EXPECT_EQ(ui.control("?ARA5:ParentID").value, "D1");
    // Without the entity setting the E form has no entity tab.
    EXPECT_TRUE(ui.control("?EntityTab").hidden);
    ui.type("?ARA5:AreaID", "PORTSMOUTH_WEST");
    ui.type("?ARA5:Description", "Portsmouth West");
    ui.type("?ARA5:Population", "1234.5");
    ui.press("?OK");
    EXPECT_EQ(ui.rows("?ListE"), (Rows{{"PORTSMOUTH_WEST", "Portsmouth West", "D1"}}));
    ui.press("?Exit");
    // The table itself is asked, which also proves that the parent, never typed, and the fraction
    // of the population were stored.
    EXPECT_EQ(count("ARAREAE", "AreaID = 'PORTSMOUTH_WEST' AND ParentID = 'D1' AND Population = 1234.5"), 1);
}

TEST_P(Areas, LowerLevelsFollowTheHighlightedAreaOrStayEmpty) {
    tree();
    // The quote in Q'1 would end the string early in a filter that pasted the ID in as it stands,
    // and the children would not be found.
    add_area('A', "Q'1", "Quoted", "");
    add_area('B', "QB", "Under quote", "Q'1");
    headless::Ui ui;
    open(ui);
    EXPECT_THAT(column(ui, "?ListB"), ElementsAre("B1"));
    EXPECT_THAT(column(ui, "?ListE"), ElementsAre("E1", "E2"));
    // On opening, A1 is highlighted, so B1 shows and the chain leads down to E1 and E2. Moving to
    // A2 brings up B2, which has nothing below it, so level E must empty as well and not hold on
    // to E1 and E2.
    ui.pick_row("?ListA", 2);
    EXPECT_THAT(column(ui, "?ListB"), ElementsAre("B2"));
    EXPECT_THAT(ui.rows("?ListC"), IsEmpty());
    EXPECT_THAT(ui.rows("?ListE"), IsEmpty());
    // An ID with a quote still finds its children.
    ui.pick_row("?ListA", 3);
    EXPECT_THAT(column(ui, "?ListB"), ElementsAre("QB"));
    ui.press("?Exit");
}

TEST_P(Areas, ANewAreaUnderAnEmptyLevelTakesNoParentOfAnotherBranchAndIsRefused) {
    tree();
    headless::Ui ui;
    open(ui);
    ui.pick_row("?ListA", 2);  // A2 > B2, no area C below
    ui.tab("?CurrentTab", 4);
    ui.press("?ADDD");
    // C1 exists, but in the branch of A1. Taking it as the parent would hang D9 under an area the
    // user is not looking at, so the field stays empty.
    EXPECT_EQ(ui.control("?ARA4:ParentID").value, "");
    ui.type("?ARA4:ID", "D9");
    ui.press("?OK");
    // The parent must name an area C: the form stays open on it, nothing is written.
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.focused(), "?ARA4:ParentID");
    EXPECT_EQ(count("ARAREAD", "ID = 'D9'"), 0);
    ui.press("?Cancel");
    ui.press("?Exit");
}

// Saving an area without its ID: the form answers, the database sees nothing.
TEST_P(Areas, ABlankAreaIdIsAnsweredWhenSavingOnEveryLevel) {
    tree();
    struct BlankCase {
        int tab;
        const char* add;
        const char* id_use;
        const char* table;
        const char* id_column;
    };
    // The ID column is called AreaID on level E and ID on the others, so it is part of the case.
    // With tree() in place the lower levels have a highlighted parent to take, which leaves the
    // blank ID for OK to object to.
    const BlankCase cases[] = {
        {1, "?Insert", "?ARA:ID", "ARAREAA", "ID"},        {2, "?ADDB", "?ARA2:ID", "ARAREAB", "ID"},
        {3, "?ADDC", "?ARA3:ID", "ARAREAC", "ID"},         {4, "?ADDD", "?ARA4:ID", "ARAREAD", "ID"},
        {5, "?ADDE", "?ARA5:AreaID", "ARAREAE", "AreaID"},
    };
    headless::Ui ui;
    open(ui);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        long before = count(c.table);
        ui.tab("?CurrentTab", c.tab);
        ui.press(c.add);
        ASSERT_EQ(ui.caption(), "Record Will Be Added");
        ui.press("?OK");
        ASSERT_TRUE(ui.has_message());
        EXPECT_FALSE(ui.message().stop);
        EXPECT_EQ(ui.message().text, "ID cannot be empty.");
        ui.answer(rt::Button::Ok);
        EXPECT_EQ(ui.focused(), c.id_use);
        EXPECT_EQ(count(c.table), before);
        ui.press("?Cancel");
        // TRIM also catches an ID stored as spaces. The question comes after Cancel, so a blank
        // row left behind by closing the form would show up too.
        EXPECT_EQ(count(c.table, std::string("TRIM(") + c.id_column + ") = ''"), 0);
    }
    ui.press("?Exit");
    EXPECT_TRUE(ui.finished());
}

TEST_P(Areas, AChangedAreaTakesTheHighlightedParentAndCancelWritesNothing) {
    tree();
    // B3 gives A1 a second area B, so there is more than one possible parent; the highlighted one
    // is still the first, B1.
    add_area('B', "B3", "North B3", "A1");
    headless::Ui ui;
    open(ui);
    ui.tab("?CurrentTab", 3);
    ui.press("?EditC");
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_EQ(ui.control("?ARA3:ParentID").value, "B1");
    ui.type("?ARA3:Decription", "Not kept");
    ui.press("?Cancel");
    EXPECT_EQ(text("SELECT Decription FROM DBA.ARAREAC WHERE ID = 'C1'"), "North C");
    ui.press("?EditC");
    ui.type("?ARA3:Decription", "Kept");
    ui.press("?OK");
    EXPECT_EQ(ui.rows("?ListC"), (Rows{{"C1", "Kept", "B1"}}));
    ui.press("?Exit");
}

struct AreaRightsCase {
    const char* missing;
    std::vector<std::string> disabled, hidden, usable;
};

TEST_P(Areas, RightsOfTheStructureWindowActPerLevel) {
    tree();
    // The plain Insert right covers the add buttons of all five levels, while Insert (C-Level)
    // takes away ?ADDC alone. The missing insert and delete rights grey their buttons, but without
    // Print the button is hidden.
    const AreaRightsCase cases[] = {
        {"Insert (C-Level)", {"?ADDC"}, {}, {"?Insert", "?ADDB", "?ADDD", "?ADDE", "?EditC"}},
        {"Insert", {"?Insert", "?ADDB", "?ADDC", "?ADDD", "?ADDE"}, {}, {"?Change", "?EditB"}},
        {"Delete (E-Level)", {"?DeleteE"}, {}, {"?Delete", "?DeleteD"}},
        {"Print", {}, {"?Print"}, {"?Insert"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // The rights are filed under TARArea_, not under the name of the procedure that open()
        // calls. Granting the right again at the end of the loop leaves each case with just its
        // own right missing.
        withdraw("TARArea_", c.missing);
        headless::Ui ui;
        open(ui);
        for (const auto& use : c.disabled) EXPECT_TRUE(ui.control(use).disabled) << use;
        for (const auto& use : c.hidden) EXPECT_TRUE(ui.control(use).hidden) << use;
        for (const auto& use : c.usable) {
            EXPECT_FALSE(ui.control(use).disabled) << use;
            EXPECT_FALSE(ui.control(use).hidden) << use;
        }
        ui.press("?Exit");
        grant("TARArea_", c.missing);
    }
}

// ---- the entities of an area E ------------------------------------------------------------------

class AreaEntities : public Areas {
  protected:
    void SetUp() override {
        Areas::SetUp();
        tree();
        // The setting has to be on before a form opens: without it the E form hides its entity
        // tab, as the first test of Areas checks.
        config("UseEntityinARAreaE", "1");
        add_area_entity("E1", "A");
    }
    // The E form on area E1 as the E-level list opens it.
    void open_e1(headless::Ui& ui, rt::BYTE request) {
        // D1 is made the current area D first, since the form takes its parent from there. On
        // insert the ARAREAE buffer stays cleared; on change E1 is fetched into it.
        start(ui, [request] {
            ARAREAD.open();
            ARA4.ID = "D1";
            ARAREAD.fetch("KEY1");
            ARAREAE.open();
            ARAREAE.clear();
            if (request != suite::InsertRecord) {
                ARA5.AreaID = "E1";
                ARAREAE.fetch("KEY1");
            }
            suite::GLOBALREQUEST() = request;
            debko::fTARAreaE();
        });
    }
};

TEST_P(AreaEntities, TheEntityTabIsGreyedWhileInsertingAndListsTheAreasEntities) {
    {
        headless::Ui ui;
        open_e1(ui, suite::InsertRecord);
        EXPECT_FALSE(ui.control("?EntityTab").hidden);
        // With the setting on, the tab is shown even during an insert, but it can be used only
        // when an existing area is changed.
        EXPECT_TRUE(ui.control("?EntityTab").disabled);
        ui.press("?Cancel");
    }
    headless::Ui ui;
    open_e1(ui, suite::ChangeRecord);
    EXPECT_FALSE(ui.control("?EntityTab").disabled);
    EXPECT_EQ(ui.rows("?EntityList"), (Rows{{"A", "Entity A"}}));
    ui.press("?Cancel");
}

struct EntityCase {
    const char* typed;
    const char* kept;  // what the field holds afterwards
};

TEST_P(AreaEntities, AnEntityOutsideTheLoginsRangeOrGrantsIsCleared) {
    headless::Ui ui;
    open_e1(ui, suite::ChangeRecord);
    ui.tab("?CurrentTab", 2);
    ui.press("?AddEntity");
    EXPECT_EQ(ui.caption(), "Record will be Added");
    EXPECT_EQ(ui.control("?ARA5E:AreaID").value, "E1");
    // Z is granted but outside A..C; C is in range but not granted; Q does not exist.
    for (auto c : {EntityCase{"Z", ""}, EntityCase{"C", ""}, EntityCase{"Q", ""}, EntityCase{"B", "B"}}) {
        // The cases run in one open form, so each refusal must leave the field ready for the next
        // entry. B comes last, and the rest of the test builds on it being accepted.
        SCOPED_TRACE(c.typed);
        ui.type("?ARA5E:EntityID", c.typed);
        EXPECT_FALSE(ui.has_message());
        // The two windows are the area form and the entity form, so a refused entity is simply
        // cleared and does not bring up the picker.
        EXPECT_EQ(ui.window_count(), 2);
        EXPECT_EQ(ui.control("?ARA5E:EntityID").value, c.kept);
    }
    EXPECT_EQ(ui.control("?Loc:EntityDescription").value, "Entity B");
    // The picker offers the login's entities in its range.
    ui.press("?LookupEntity");
    ASSERT_EQ(ui.caption(), "Select Entity ID");
    EXPECT_THAT(column(ui, "?LIST"), ElementsAre("A", "B"));
    ui.double_click("?LIST", 2);
    EXPECT_EQ(ui.caption(), "Record will be Added");
    EXPECT_EQ(ui.control("?ARA5E:EntityID").value, "B");
    EXPECT_EQ(ui.control("?Loc:EntityDescription").value, "Entity B");
    ui.press("?OK");
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_EQ(ui.rows("?EntityList"), (Rows{{"A", "Entity A"}, {"B", "Entity B"}}));
    ui.press("?Cancel");
    // The entity form writes its row at its own OK, so cancelling the area form afterwards does
    // not take B away: the seeded A and the new B make 2.
    EXPECT_EQ(count("ARAREAEENTITY", "AreaID = 'E1'"), 2);
}

TEST_P(AreaEntities, AnEntityTheAreaHasAlreadyIsRefused) {
    add_area_entity("E2", "B");
    headless::Ui ui;
    start(ui, [] {
        suite::GLOBALREQUEST() = suite::InsertRecord;
        debko::FEntityAreaE("E1");
    });
    ui.type("?ARA5E:EntityID", "A");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "EntityID already exists");
    EXPECT_EQ(ui.message().title, "Warning");
    EXPECT_EQ(ui.message().icon, "hand");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.control("?ARA5E:EntityID").value, "");
    EXPECT_EQ(ui.control("?Loc:EntityDescription").value, "");
    EXPECT_EQ(count("ARAREAEENTITY"), 2);
    // OK with no entity: the cursor goes there, no message.
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.focused(), "?ARA5E:EntityID");
    // The entity another area has is accepted here.
    ui.type("?ARA5E:EntityID", "B");
    // E2 already holds B, which does not matter here: a duplicate is the same area and entity
    // together, not the entity alone.
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("ARAREAEENTITY", "AreaID = 'E1' AND EntityID = 'B'"), 1);
}

TEST_P(AreaEntities, ARowWhoseEntityHasGoneIsNotOpenedForChange) {
    // There is no entity GONE, so this link points nowhere. The form must return as cancelled
    // without waiting for any input and leave the row as it was.
    add_area_entity("E1", "GONE");
    std::atomic<int> response{-1};
    headless::Ui ui;
    start(ui, [&] {
        ARAREAEENTITY.open();
        ARA5E.AreaID = "E1";
        ARA5E.EntityID = "GONE";
        ARAREAEENTITY.fetch("Key1");
        suite::GLOBALREQUEST() = suite::ChangeRecord;
        debko::FEntityAreaE("E1");
        response = suite::GLOBALRESPONSE();
    });
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response, suite::RequestCancelled);
    EXPECT_EQ(count("ARAREAEENTITY", "EntityID = 'GONE'"), 1);
}

// ---- the area picker ----------------------------------------------------------------------------

struct PickerCase {
    const char* setting;  // "" for none
    const char* entity;
    std::vector<std::string> offered;
};

TEST_P(Areas, ThePickerOffersTheCurrentEntitysAreasOnlyWithTheSetting) {
    tree();
    add_area_entity("E1", "A");
    add_area_entity("E2", "B");
    const PickerCase cases[] = {{"1", "A", {"E1"}},
                                {"1", "B", {"E2"}},
                                {"1", "C", {}},
                                {"0", "A", {"E1", "E2"}},
                                {"", "A", {"E1", "E2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " / " + c.entity);
        // A missing row and a row holding 0 are separate cases that both offer every area. The
        // delete matters because the case before has left its 0 in the table.
        if (*c.setting)
            config("UseEntityinARAreaE", c.setting);
        else
            sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = 'UseEntityinARAreaE'");
        // With the setting on, the picker filters by this global, so it is set before the picker
        // starts. Entity C has no area linked to it and must get an empty list, not an unfiltered
        // one.
        Glo::CurrentEntityID() = c.entity;
        headless::Ui ui;
        start(ui, [] {
            suite::GLOBALREQUEST() = suite::SelectRecord;
            debko::TARArea_A();
        });
        EXPECT_EQ(column(ui, "?LIST"), c.offered);
        ui.press("?EXIT");
    }
}

TEST_P(Areas, APickedAreaBringsItsParentsAndSortsByAnyLevel) {
    tree();
    add_area('E', "E3", "Orphan E", "NONE");
    // C1 now comes after C2 by description although before it by ID, so the order expected below
    // shows that AreaC sorts by description.
    sql("UPDATE DBA.ARAREAC SET Decription = 'Zulu' WHERE ID = 'C1'");
    add_area('C', "C2", "Alpha", "B1");
    add_area('D', "D2", "D two", "C2");
    add_area('E', "E4", "Under Alpha", "D2");
    std::string parents;
    headless::Ui ui;
    start(ui, [&] {
        suite::GLOBALREQUEST() = suite::SelectRecord;
        debko::TARArea_A();
        // The parents are read from the buffers of the other levels, so the picker must load the
        // whole chain of the chosen area and not just its ARA5 row.
        parents = ARA5.AreaID.str() + ">" + ARA4.ID.str() + ">" + ARA3.ID.str() + ">" + ARA2.ID.str() + ">" +
                  ARA.ID.str();
    });
    EXPECT_THAT(ui.control("?SORTLIST").choices,
                ElementsAre("AreaID", "AreaE", "AreaD", "AreaC", "AreaB", "AreaA"));
    EXPECT_EQ(ui.rows("?LIST")[0],
              (std::vector<std::string>{"E1", "North E1", "North D", "Zulu", "North B", "North"}));
    // An area whose parents are missing shows them empty.
    EXPECT_EQ(ui.rows("?LIST")[2], (std::vector<std::string>{"E3", "Orphan E", "", "", "", ""}));
    const auto before = column(ui, "?LIST");
    ui.choose("?SORTLIST", "AreaC");  // the choice alone changes nothing
    EXPECT_EQ(column(ui, "?LIST"), before);
    ui.press("?SORTBUTTON");
    // E3 has no area C and sorts first as empty, E4 has Alpha, and E1 and E2 have Zulu. A second
    // press turns the whole order round, ties included, which puts E4 in row 3 for the double
    // click.
    EXPECT_THAT(column(ui, "?LIST"), ElementsAre("E3", "E4", "E1", "E2"));
    ui.press("?SORTBUTTON");
    EXPECT_THAT(column(ui, "?LIST"), ElementsAre("E2", "E1", "E4", "E3"));
    ui.double_click("?LIST", 3);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(parents, "E4>D2>C2>B1>A1");
}

// ---- the flat list of areas E -------------------------------------------------------------------

TEST_P(Areas, TheFlatListGivesANewAreaTheHighlightedAreasParent) {
    tree();
    add_area('D', "D2", "Other D", "C1");
    add_area('E', "E5", "Other E", "D2");
    headless::Ui ui;
    start(ui, [] { debko::TARAreaE_Vesk(); });
    EXPECT_EQ(ui.control("?AreaTab").text, "Area");
    EXPECT_THAT(column(ui, "?ListE"), ElementsAre("E1", "E2", "E5"));
    ui.pick_row("?ListE", 3);
    ui.press("?ADD");
    // The parent is copied from the highlighted area E5, which lies under D2; in the structure
    // window it comes from the highlighted area D instead.
    EXPECT_EQ(ui.control("?ARA5:ParentID").value, "D2");
    ui.type("?ARA5:AreaID", "E6");
    ui.press("?OK");
    EXPECT_EQ(text("SELECT ParentID FROM DBA.ARAREAE WHERE AreaID = 'E6'"), "D2");
    // A change keeps the area's own parent.
    ui.pick_row("?ListE", 1);
    ui.press("?Edit");
    EXPECT_EQ(ui.control("?ARA5:ParentID").value, "D1");
    ui.type("?ARA5:Description", "North E1 B");
    ui.press("?OK");
    EXPECT_EQ(text("SELECT ParentID FROM DBA.ARAREAE WHERE AreaID = 'E1'"), "D1");
    ui.press("?Exit");
}

TEST_P(Areas, TheFlatListHasRightsOfItsOwn) {
    tree();
    // This right is separate from those under TARArea_: it greys ?ADD in the flat list, while
    // ?ADDE in the structure window, which adds to the same level, stays usable.
    withdraw("TARArea_Vesk", "Insert");
    {
        headless::Ui ui;
        start(ui, [] { debko::TARAreaE_Vesk(); });
        EXPECT_TRUE(ui.control("?ADD").disabled);
        ui.press("?Exit");
    }
    headless::Ui ui;
    open(ui);
    EXPECT_FALSE(ui.control("?ADDE").disabled);
    ui.press("?Exit");
}

DEBKO_INSTANTIATE_ENGINES(Areas);
// AreaEntities inherits the fixture of Areas but not its tests: a TEST_P belongs to the suite it
// names, so both suites need an instantiation of their own.
DEBKO_INSTANTIATE_ENGINES(AreaEntities);

}  // namespace
