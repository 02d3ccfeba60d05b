// A key changed in a form, as its caller opens it: refused with what names it
// while other rows hold the old key (the form stays, nothing is written),
// saved when nothing names it, the rows of other parents left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "debko/classification/classification.h"
#include "debko/salesorg/salesorg.h"
#include "support/db_fixture.h"
#include "support/salesorg_fixture.h"

namespace {

// Supplies the rows and the window steps for a table of key changes that one test body walks. The
// helpers are static because the cases hold them, or captureless lambdas calling them, as plain
// function pointers, which carry no object. The row builders lay down a parent with or without
// rows naming its key. The edit helpers then take a headless window as far as its change form,
// where the test body types the new key and judges the outcome.
class KeyChanges : public salesorg_test::SalesorgTest {
  protected:
    // Adds a customer that names one parent through the given column; the columns not listed are
    // left to the database. The cases use it to make a customer group or an E-level area count as
    // in use.
    static void customer(const char* id, const char* column, const rt::Value& value) {
        // A column name cannot be bound as a parameter, so it is joined into the text while the
        // two values are bound.
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, " + std::string(column) + ") VALUES (?, ?)",
            {rt::Value::from_text(id), value});
    }
    // The dimension letter picks both the table and its key column: "A" gives ARCUSTOMERGROUPA and
    // GroupA_ID. The segment is what ties a group to a level value, since the level value cases
    // put an ARGROUPA2 ID there.
    static void group(const char* dim, int number, const char* segment2 = "") {
        sql("INSERT INTO DBA.ARCUSTOMERGROUP" + std::string(dim) + " (Group" + dim +
                "_ID, Description, Segment02) VALUES (?, 'Group', ?)",
            {rt::Value::from_int(number), rt::Value::from_text(segment2)});
    }
    // One chain from director to representative, with the last argument naming the row above. The
    // counts in the refusals follow from it: one country manager under D01, one manager under
    // CM01, two supervisors under M01, two representatives under S01. S02 has no representatives,
    // so its key is the free one, and adding one there would break the case that saves S02X.
    static void structure() {
        add_director("D01", "North");
        add_country_mgr("CM01", "Country", "D01");
        add_mgr("M01", "Manager", "CM01");
        add_spv("S01", "Coast", "M01");
        add_spv("S02", "Inland", "M01");
        add_rep("SR01", "One", "S01");
        add_rep("SR02", "Two", "S01");
    }
    // One area on each of the levels A to D, then three on level E that differ in what names them:
    // E1 a customer, E2 an entity, E3 neither. The cases pick them as rows 1, 2 and 3 of the E
    // list, so their number and order matter. All three sit under D1, which gives the count of 3
    // in its refusal.
    static void areas() {
        add_area('A', "A1", "North", "");
        add_area('B', "B1", "North B", "A1");
        add_area('C', "C1", "North C", "B1");
        add_area('D', "D1", "North D", "C1");
        add_area('E', "E1", "Port", "D1");
        add_area('E', "E2", "Quay", "D1");
        add_area('E', "E3", "Dock", "D1");
        add_area_entity("E2", "A");
        customer("K1", "AreaID", rt::Value::from_text("E1"));
    }
    // The structure window on a tab, its row highlighted, its edit button pressed.
    static void edit_in_structure(headless::Ui& ui, int tab, const char* list, int row, const char* button) {
        start(ui, [] { debko::TARSalesDirector(); });
        ui.tab("?CurrentTab", tab);
        // Row 1 is not picked, which relies on the list highlighting its first row when the tab
        // opens.
        if (row > 1) ui.pick_row(list, row);
        ui.press(button);
    }
    // The same steps as edit_in_structure, on the area window.
    static void edit_area(headless::Ui& ui, int tab, const char* list, int row, const char* button) {
        start(ui, [] { debko::TARAreaA(); });
        ui.tab("?CurrentTab", tab);
        if (row > 1) ui.pick_row(list, row);
        ui.press(button);
    }
};

struct KeyChange {
    const char* name;
    // Runs after the tables are emptied and before a window opens, so the lists are filled from
    // these rows.
    void (*rows)();
    void (*open)(headless::Ui&);  // up to the change form
    // Names the key's control on the change form; the test types into it and, after a refusal,
    // reads it back.
    const char* key_use;
    const char* typed;
    // Also chooses the branch the test takes: a text expects a refusal with exactly these words,
    // an empty one expects the form to close without a message.
    const char* message;  // "" when saved
    // Counts the change must leave: query, rows.
    std::vector<std::pair<const char*, long>> after;
};

// All cases run in one test per engine and share its database. A failed ASSERT therefore ends the
// remaining cases too, while a failed EXPECT lets them go on.
TEST_P(KeyChanges, AKeyOthersNameIsRefusedInItsFormAndAFreeOneIsSaved) {
    const KeyChange cases[] = {
        {"customer group A, a customer in it",
         [] {
             group("A", 3);
             customer("K1", "GroupA_ID", rt::Value::from_int(3));
         },
         [](headless::Ui& ui) {
             start(ui, [] { debko::TARCustomerGroupA(); });
             ui.double_click("?LIST", 1);
         },
         "?ARC11:GroupA_ID",
         "93",
         "Cannot change the code: 1 customer is in this customer group.",
         {{"SELECT COUNT(*) FROM DBA.ARCUSTOMERGROUPA WHERE GroupA_ID = 3", 1},
          {"SELECT COUNT(*) FROM DBA.ARCUSTOMERGROUPA WHERE GroupA_ID = 93", 0},
          {"SELECT COUNT(*) FROM DBA.ARCUSTOMER WHERE GroupA_ID = 3", 1}}},
        {"customer group D, its customers in another group",
         [] {
             // Two groups, with the customer in 5, while row 1 of the list is 4. The change to 44
             // must go through, which shows that the check counts customers of the edited group
             // and not customers in general.
             group("D", 4);
             group("D", 5);
             customer("K1", "GroupD_ID", rt::Value::from_int(5));
         },
         [](headless::Ui& ui) {
             start(ui, [] { debko::TARCustomerGroupD(); });
             ui.double_click("?LIST", 1);
         },
         "?ARC10:GroupD_ID",
         "44",
         "",
         {{"SELECT COUNT(*) FROM DBA.ARCUSTOMERGROUPD WHERE GroupD_ID = 44", 1},
          {"SELECT COUNT(*) FROM DBA.ARCUSTOMERGROUPD WHERE GroupD_ID = 4", 0},
          {"SELECT COUNT(*) FROM DBA.ARCUSTOMER WHERE GroupD_ID = 5", 1}}},
        {"level value, a customer group uses it",
         [] {
             sql("INSERT INTO DBA.ARGROUPA2 (ID, Description) VALUES ('CON', 'Consumer')");
             sql("INSERT INTO DBA.ARGROUPA2 (ID, Description) VALUES ('DIS', 'Distributor')");
             group("A", 2, "CON");
         },
         [](headless::Ui& ui) {
             start(ui, [] { debko::TARgroupA2(); });
             ui.double_click("?LIST", 1);
         },
         "?ARG4:ID",
         "CONX",
         "Cannot change the code: 1 customer group uses this level value.",
         {{"SELECT COUNT(*) FROM DBA.ARGROUPA2 WHERE ID = 'CON'", 1},
          {"SELECT COUNT(*) FROM DBA.ARGROUPA2 WHERE ID = 'CONX'", 0},
          {"SELECT COUNT(*) FROM DBA.ARCUSTOMERGROUPA WHERE Segment02 = 'CON'", 1}}},
        {"level value no group uses",
         [] {
             // The same two level values as in the case before, but the group now names DIS. CON
             // is free to become CONX, and the count of 2 for CONX and DIS shows that the one row
             // changed its key and the other kept it.
             sql("INSERT INTO DBA.ARGROUPA2 (ID, Description) VALUES ('CON', 'Consumer')");
             sql("INSERT INTO DBA.ARGROUPA2 (ID, Description) VALUES ('DIS', 'Distributor')");
             group("A", 2, "DIS");
         },
         [](headless::Ui& ui) {
             start(ui, [] { debko::TARgroupA2(); });
             ui.double_click("?LIST", 1);
         },
         "?ARG4:ID",
         "CONX",
         "",
         {{"SELECT COUNT(*) FROM DBA.ARGROUPA2 WHERE ID IN ('CONX', 'DIS')", 2},
          {"SELECT COUNT(*) FROM DBA.ARCUSTOMERGROUPA WHERE Segment02 = 'DIS'", 1}}},
        {"director in the directors' list, a country manager under it",
         structure,
         [](headless::Ui& ui) {
             start(ui, [] { debko::TSalesH(); });
             // No row is picked first: structure() adds a single director, so the button acts on
             // D01.
             ui.press("?CHANGE");
         },
         "?ARS:SalesDirID",
         "D01X",
         "Cannot change the code: 1 country manager is under this director.",
         {{"SELECT COUNT(*) FROM DBA.ARSALESDIRECTOR WHERE SalesDirID = 'D01'", 1},
          {"SELECT COUNT(*) FROM DBA.ARSALESCOUNTRYMGR WHERE SalesDirID = 'D01'", 1}}},
        {"director in the structure",
         structure,
         [](headless::Ui& ui) { edit_in_structure(ui, 1, "?SQL1", 1, "?Change"); },
         "?ARS:SalesDirID",
         "D01X",
         "Cannot change the code: 1 country manager is under this director.",
         {{"SELECT COUNT(*) FROM DBA.ARSALESDIRECTOR WHERE SalesDirID = 'D01'", 1},
          {"SELECT COUNT(*) FROM DBA.ARSALESCOUNTRYMGR WHERE SalesDirID = 'D01'", 1}}},
        {"country manager, a manager under it",
         structure,
         [](headless::Ui& ui) { edit_in_structure(ui, 2, "?SQL6", 1, "?EditCountryMgr"); },
         "?ARS2:CountryMgrID",
         "CM01X",
         "Cannot change the code: 1 sales manager is under this country manager.",
         {{"SELECT COUNT(*) FROM DBA.ARSALESCOUNTRYMGR WHERE CountryMgrID = 'CM01'", 1},
          {"SELECT COUNT(*) FROM DBA.ARSALESMGR WHERE CountryMgrID = 'CM01'", 1}}},
        {"manager, supervisors under it",
         structure,
         [](headless::Ui& ui) { edit_in_structure(ui, 3, "?SQL8", 1, "?EditMgr"); },
         "?ARS3:MgrID",
         "M01X",
         "Cannot change the code: 2 supervisors are under this manager.",
         {{"SELECT COUNT(*) FROM DBA.ARSALESMGR WHERE MgrID = 'M01'", 1},
          {"SELECT COUNT(*) FROM DBA.ARSALESSPV WHERE MgrID = 'M01'", 2}}},
        {"supervisor, representatives under it",
         structure,
         [](headless::Ui& ui) { edit_in_structure(ui, 4, "?SQL9", 1, "?EditSpv"); },
         "?ARS4:SpvID",
         "S01X",
         "Cannot change the code: 2 sales representatives are under this supervisor.",
         {{"SELECT COUNT(*) FROM DBA.ARSALESSPV WHERE SpvID = 'S01'", 1},
          {"SELECT COUNT(*) FROM DBA.ARSALESSPV WHERE SpvID = 'S01X'", 0},
          {"SELECT COUNT(*) FROM DBA.ARSALESREP WHERE SpvID = 'S01'", 2}}},
        {"supervisor without representatives",
         structure,
         [](headless::Ui& ui) { edit_in_structure(ui, 4, "?SQL9", 2, "?EditSpv"); },
         "?ARS4:SpvID",
         "S02X",
         "",
         {{"SELECT COUNT(*) FROM DBA.ARSALESSPV WHERE SpvID IN ('S01', 'S02X')", 2},
          {"SELECT COUNT(*) FROM DBA.ARSALESREP WHERE SpvID = 'S01'", 2}}},
        {"area A, a B-level area under it",
         areas,
         [](headless::Ui& ui) { edit_area(ui, 1, "?ListA", 1, "?Change"); },
         "?ARA:ID",
         "A9",
         "Cannot change the code: 1 B-level area is under this area.",
         {{"SELECT COUNT(*) FROM DBA.ARAREAA WHERE ID = 'A1'", 1},
          {"SELECT COUNT(*) FROM DBA.ARAREAB WHERE ParentID = 'A1'", 1}}},
        {"area B, a C-level area under it",
         areas,
         [](headless::Ui& ui) { edit_area(ui, 2, "?ListB", 1, "?EditB"); },
         "?ARA2:ID",
         "B9",
         "Cannot change the code: 1 C-level area is under this area.",
         {{"SELECT COUNT(*) FROM DBA.ARAREAB WHERE ID = 'B1'", 1},
          {"SELECT COUNT(*) FROM DBA.ARAREAC WHERE ParentID = 'B1'", 1}}},
        {"area D, E-level areas under it",
         areas,
         [](headless::Ui& ui) { edit_area(ui, 4, "?ListD", 1, "?EditD"); },
         "?ARA4:ID",
         "D9",
         "Cannot change the code: 3 E-level areas are under this area.",
         {{"SELECT COUNT(*) FROM DBA.ARAREAD WHERE ID = 'D1'", 1},
          {"SELECT COUNT(*) FROM DBA.ARAREAE WHERE ParentID = 'D1'", 3}}},
        {"area E, a customer in it",
         areas,
         [](headless::Ui& ui) { edit_area(ui, 5, "?ListE", 1, "?EditE"); },
         "?ARA5:AreaID",
         "E-PORT2",
         "Cannot change the code: 1 customer is in this area.",
         {{"SELECT COUNT(*) FROM DBA.ARAREAE WHERE AreaID = 'E1'", 1},
          {"SELECT COUNT(*) FROM DBA.ARCUSTOMER WHERE AreaID = 'E1'", 1}}},
        {"area E, an entity uses it",
         areas,
         [](headless::Ui& ui) { edit_area(ui, 5, "?ListE", 2, "?EditE"); },
         "?ARA5:AreaID",
         "E-QUAY2",
         "Cannot change the code: 1 entity uses this area.",
         {{"SELECT COUNT(*) FROM DBA.ARAREAE WHERE AreaID = 'E2'", 1},
          {"SELECT COUNT(*) FROM DBA.ARAREAEENTITY WHERE AreaID = 'E2'", 1}}},
        {"area E nothing names",
         areas,
         [](headless::Ui& ui) { edit_area(ui, 5, "?ListE", 3, "?EditE"); },
         "?ARA5:AreaID",
         "E-DOCK2",
         "",
         {{"SELECT COUNT(*) FROM DBA.ARAREAE WHERE AreaID IN ('E1', 'E2', 'E-DOCK2')", 3},
          {"SELECT COUNT(*) FROM DBA.ARAREAE WHERE AreaID = 'E3'", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse keys such as K1, D01 and A1 and count rows exactly, so each must start
        // from empty tables. A table that a new case fills or counts belongs in this list as well.
        for (const char* t :
             {"ARCUSTOMER", "ARCUSTOMERGROUPA", "ARCUSTOMERGROUPD", "ARGROUPA2", "ARSALESDIRECTOR",
              "ARSALESCOUNTRYMGR", "ARSALESMGR", "ARSALESSPV", "ARSALESREP", "ARAREAA", "ARAREAB", "ARAREAC",
              "ARAREAD", "ARAREAE", "ARAREAEENTITY"})
            sql("DELETE FROM DBA." + std::string(t));
        c.rows();
        headless::Ui ui;
        c.open(ui);
        // Guards the steps below: if the opening steps ended in another window, the key would be
        // typed there and a later failure would mislead.
        ASSERT_EQ(ui.caption(), "Record Will Be Changed");
        ui.type(c.key_use, c.typed);
        // Typing alone must raise nothing, so a message seen after OK comes from the attempt to
        // save.
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        ui.press("?OK");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().title, "Change Refused");
            EXPECT_EQ(ui.message().text, c.message);
            // The message has to be answered before the caption can be that of the form again,
            // which shows that the refusal left the form open.
            ui.answer(rt::Button::Ok);
            EXPECT_EQ(ui.caption(), "Record Will Be Changed");
            // A control may show its value with leading blanks, so they are cut before comparing:
            // "  93" has its first other character at position 2 and gives "93". The typed key
            // must still be there for the user to correct.
            std::string shown = ui.control(c.key_use).value;
            EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), c.typed);
            ui.press("?Cancel");
            // Cancelling with a changed key may bring up a question, so it is answered only if it
            // appears; either way the form has to be gone at the check below.
            if (ui.has_message()) ui.answer(rt::Button::Yes);  // abandon the typed key
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
        }
        // Holds for both branches: a saved form closes by itself and a refused one through Cancel.
        EXPECT_NE(ui.caption(), "Record Will Be Changed");
        // The counts are read from the database and not from the window. After a refusal they show
        // the old key and the rows naming it unchanged; after a save they show the new key in
        // place of the old.
        for (const auto& [query, rows] : c.after)
            EXPECT_EQ(conn().query_value(query)->as_int(), rows) << query;
        // Ends this case's windows before the next one empties the tables they read.
        ui.close();
    }
}

// A TEST_P body runs only for the parameters that an instantiation supplies, so without this line
// no case would be run.
DEBKO_INSTANTIATE_ENGINES(KeyChanges);

}  // namespace
