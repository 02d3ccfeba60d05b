// The salesperson structure window as a user works it: building the five
// levels through their forms, the lower lists following the highlighted row,
// the buttons of the representatives' tab, the history the representative
// form writes, and the rights of the window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/salesorg/salesorg.h"
#include "support/db_fixture.h"
#include "support/salesorg_fixture.h"

namespace {

using salesorg_test::column;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Works the five-level structure window through a headless UI and checks its lists, its buttons
// and the rows its forms write. Rows are seeded or typed in from the top down, because a level's
// list shows the children of the row highlighted one level above. Moving a highlight therefore
// refreshes the levels beneath it, and a new record takes its parent from that same highlight. The
// history tests also compare the period rows written when a representative is saved. Tests open
// the window through open and end the session themselves, by ?Exit or by answering the refusal
// message.
class StructureWindow : public salesorg_test::SalesorgTest {
  protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called explicitly, and
        // before config stores the setting.
        SalesorgTest::SetUp();
        // "1" is the value under which ?CreateWAPUser and ?Detail are visible; a test that needs
        // another value overwrites it.
        config("IN_UseCallSalesRoute", "1");
    }
    static void open(headless::Ui& ui) {
        start(ui, [] { debko::TARSalesDirector(); });
    }
};

TEST_P(StructureWindow, WithoutDirectorsEveryListIsEmptyAndTheRepButtonsAreDisabled) {
    headless::Ui ui;
    open(ui);
    EXPECT_EQ(ui.caption(), "Salesperson Structure");
    for (const char* list : {"?SQL1", "?SQL6", "?SQL8", "?SQL9", "?SQL10"})
        EXPECT_THAT(ui.rows(list), IsEmpty()) << list;
    EXPECT_TRUE(ui.control("?CreateWAPUser").disabled);
    EXPECT_TRUE(ui.control("?Detail").disabled);
    // ?History stays enabled with no representative to act on, unlike the two buttons above.
    EXPECT_FALSE(ui.control("?History").disabled);
    EXPECT_TRUE(ui.control("?Select").hidden);
    ui.press("?Exit");
    EXPECT_TRUE(ui.finished());
}

// Fills a level's form and saves it.
void save_form(headless::Ui& ui, const std::string& id_use, const std::string& id,
               const std::string& name_use, const std::string& name) {
    ui.type(id_use, id);
    ui.type(name_use, name);
    ui.press("?OK");
}

// Each saved row becomes the highlighted one in its list, which is why the next form finds its
// parent already filled in: D1 leads to CM1, then M1, S1 and R1. No row is picked by hand anywhere
// in the test.
TEST_P(StructureWindow, BuildsTheFiveLevelsEachUnderTheRowHighlightedAbove) {
    headless::Ui ui;
    open(ui);
    ui.press("?Insert");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    save_form(ui, "?ARS:SalesDirID", "D1", "?ARS:Name_", "Director One");
    EXPECT_EQ(ui.caption(), "Salesperson Structure");
    EXPECT_THAT(column(ui, "?SQL1"), ElementsAre("D1"));

    ui.tab("?CurrentTab", 2);
    ui.press("?ADDCountryMgr");
    EXPECT_EQ(ui.control("?ARS2:SalesDirID").value, "D1");
    save_form(ui, "?ARS2:CountryMgrID", "CM1", "?ARS2:Name_", "Country One");
    EXPECT_EQ(ui.rows("?SQL6"), (std::vector<std::vector<std::string>>{{"CM1", "Country One", "D1"}}));

    ui.tab("?CurrentTab", 3);
    ui.press("?ADDMgr");
    EXPECT_EQ(ui.control("?ARS3:CountryMgrID").value, "CM1");
    save_form(ui, "?ARS3:MgrID", "M1", "?ARS3:Name_", "Manager One");
    ui.tab("?CurrentTab", 4);
    ui.press("?ADDSpv");
    EXPECT_EQ(ui.control("?ARS4:MgrID").value, "M1");
    save_form(ui, "?ARS4:SpvID", "S1", "?ARS4:Name_", "Supervisor One");
    ui.tab("?CurrentTab", 5);
    // The list is still empty at this point; the button becomes usable after R1 is saved.
    EXPECT_TRUE(ui.control("?Detail").disabled);
    ui.press("?ADDRep");
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.control("?ARS5:SpvID").value, "S1");
    save_form(ui, "?ARS5:SalesRepID", "R1", "?ARS5:Name_", "Rep One");
    EXPECT_EQ(ui.rows("?SQL10"), (std::vector<std::vector<std::string>>{{"R1", "Rep One", "S1"}}));
    EXPECT_FALSE(ui.control("?Detail").disabled);
    EXPECT_FALSE(ui.control("?CreateWAPUser").disabled);

    // The parent IDs were not typed, so these reads prove that the prefilled values were stored
    // and not merely displayed.
    EXPECT_EQ(text("SELECT SalesDirID FROM DBA.ARSALESCOUNTRYMGR WHERE CountryMgrID = 'CM1'"), "D1");
    EXPECT_EQ(text("SELECT CountryMgrID FROM DBA.ARSALESMGR WHERE MgrID = 'M1'"), "CM1");
    EXPECT_EQ(text("SELECT MgrID FROM DBA.ARSALESSPV WHERE SpvID = 'S1'"), "M1");
    EXPECT_EQ(text("SELECT Added_by FROM DBA.ARSALESREP WHERE SalesRepID = 'R1'"), salesorg_test::kLogin);
    // The new representative's first period starts on its register date.
    EXPECT_EQ(count("ARSALESREPHIST",
                    "SalesRepID = 'R1' AND SpvID = 'S1' AND SalesName = 'Rep One' AND "
                    "EndDate IS NULL"),
              1);
    // The two columns are compared with each other instead of with a fixed date, so the result
    // does not depend on the day of the run.
    EXPECT_EQ(text("SELECT StartDate FROM DBA.ARSALESREPHIST WHERE SalesRepID = 'R1'"),
              text("SELECT RegisterDate_DATE FROM DBA.ARSALESREP WHERE SalesRepID = 'R1'"));
    ui.press("?Exit");
}

TEST_P(StructureWindow, LowerListsFollowTheHighlightedRowAndEmptyWithoutOne) {
    add_director("D1", "North");
    add_director("D2", "South");
    add_country_mgr("CM1", "North Country", "D1");
    add_country_mgr("CM2", "South Country", "D2");
    add_mgr("M1", "North Mgr", "CM1");
    add_mgr("M2", "South Mgr", "CM2");
    add_spv("S1", "North Spv", "M1");
    add_spv("S2", "South Spv", "M2");
    add_spv("S3", "South Spv Two", "M2");
    add_rep("R1", "North Rep", "S1");
    add_rep("R2", "South Rep", "S2");
    headless::Ui ui;
    open(ui);
    // Opening highlights the first row at each level, so the D1 branch shows without a pick.
    EXPECT_THAT(column(ui, "?SQL6"), ElementsAre("CM1"));
    EXPECT_THAT(column(ui, "?SQL10"), ElementsAre("R1"));

    // One pick refreshes all four lower levels: D2 gives CM2, CM2 gives M2, M2 gives S2 and S3,
    // and the highlighted S2 gives R2.
    ui.pick_row("?SQL1", 2);
    EXPECT_THAT(column(ui, "?SQL6"), ElementsAre("CM2"));
    EXPECT_THAT(column(ui, "?SQL8"), ElementsAre("M2"));
    EXPECT_THAT(column(ui, "?SQL9"), ElementsAre("S2", "S3"));
    EXPECT_THAT(column(ui, "?SQL10"), ElementsAre("R2"));
    EXPECT_FALSE(ui.control("?Detail").disabled);

    // A supervisor without representatives.
    ui.tab("?CurrentTab", 4);
    // Row 2 is S3, which has no representatives; the supervisors' own list is unaffected by the
    // pick.
    ui.pick_row("?SQL9", 2);
    EXPECT_THAT(ui.rows("?SQL10"), IsEmpty());
    EXPECT_TRUE(ui.control("?CreateWAPUser").disabled);
    EXPECT_TRUE(ui.control("?Detail").disabled);
    EXPECT_FALSE(ui.control("?History").disabled);
    ui.press("?Exit");
}

TEST_P(StructureWindow, ANewRowUnderAnEmptyLevelTakesNoParentOfAnotherBranch) {
    add_director("D1", "North");
    add_director("D2", "South");
    add_country_mgr("CM1", "North Country", "D1");
    headless::Ui ui;
    open(ui);
    // Opening on D1 highlighted CM1 first, so this move is what could leave a stale CM1 behind for
    // the new manager.
    ui.pick_row("?SQL1", 2);
    ui.tab("?CurrentTab", 3);
    // D2 has no country manager: the new manager's parent is empty, not CM1.
    ui.press("?ADDMgr");
    EXPECT_EQ(ui.control("?ARS3:CountryMgrID").value, "");
    ui.press("?Cancel");
    ui.press("?Exit");
}

// ---- the history the representative form writes on a change ----

struct HistoryCase {
    const char* name;  // typed over "Rep One"
    const char* spv;   // typed over "S1"
    bool asked;        // "Update Name with last record?" appears
    // None stands for the cases where no question appears and nothing is answered.
    rt::Button answer;
    // Numbering starts at 2, because the seeded period is row 1.
    std::vector<std::pair<std::string, std::string>> rows;  // new rows (name, supervisor), by number
};

// A changed name is asked about, and Yes adds a row for it; a changed supervisor adds a row
// without asking. With both changed, Yes gives rows 2 and 3 and No gives row 2 alone. The name row
// comes first but already carries the new supervisor, so in the first case both rows read the
// same.
TEST_P(StructureWindow, AChangedNameAndSupervisorWriteTheirHistoryRowsNameFirst) {
    const HistoryCase cases[] = {
        {"Rep Renamed", "S2", true, rt::Button::Yes, {{"Rep Renamed", "S2"}, {"Rep Renamed", "S2"}}},
        {"Rep Renamed", "S2", true, rt::Button::No, {{"Rep Renamed", "S2"}}},
        {"Rep Renamed", "S1", true, rt::Button::Yes, {{"Rep Renamed", "S1"}}},
        {"Rep Renamed", "S1", true, rt::Button::No, {}},
        {"Rep One", "S2", false, rt::Button::None, {{"Rep One", "S2"}}},
        {"Rep One", "S1", false, rt::Button::None, {}},
    };
    add_director("D1", "North");
    add_country_mgr("CM1", "Country", "D1");
    add_mgr("M1", "Mgr", "CM1");
    add_spv("S1", "Spv One", "M1");
    add_spv("S2", "Spv Two", "M1");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.spv + " / " + rt::button_name(c.answer));
        // The cases share one database, so both tables are emptied to let each start from one
        // representative and one open period.
        sql("DELETE FROM DBA.ARSALESREP");
        sql("DELETE FROM DBA.ARSALESREPHIST");
        add_rep("R1", "Rep One", "S1");
        sql("INSERT INTO DBA.ARSALESREPHIST (No_, SalesRepID, SalesName, StartDate, SpvID) "
            "VALUES (1, 'R1', 'Rep One', '2020-01-01', 'S1')");
        headless::Ui ui;
        open(ui);
        ui.tab("?CurrentTab", 5);
        ui.press("?EditRep");
        ASSERT_EQ(ui.caption(), "Record Will Be Changed");
        // Opened to change, the supervisor field shows the highlighted supervisor, its own.
        EXPECT_EQ(ui.control("?ARS5:SpvID").value, "S1");
        EXPECT_TRUE(ui.control("?ARS5:SalesRepID").disabled);
        ui.type("?ARS5:Name_", c.name);
        ui.type("?ARS5:SpvID", c.spv);
        ui.press("?OK");
        // A fatal assertion, since answering a message that is not there would make the rest of
        // the case meaningless; it ends the whole test, not just this case.
        ASSERT_EQ(ui.has_message(), c.asked);
        if (c.asked) {
            EXPECT_EQ(ui.message().text, "Update Name with last record?");
            EXPECT_EQ(ui.message().title, "Editor");
            ui.answer(c.answer);
        }
        EXPECT_EQ(ui.caption(), "Salesperson Structure");
        // The representative's own record takes the typed name whatever the answer; No merely
        // keeps the name change from adding a history row.
        EXPECT_EQ(text("SELECT Name_ FROM DBA.ARSALESREP WHERE SalesRepID = 'R1'"), c.name);
        EXPECT_EQ(text("SELECT Changed_by FROM DBA.ARSALESREP WHERE SalesRepID = 'R1'"),
                  salesorg_test::kLogin);
        // One seeded row plus the new ones: two expected rows make 3, none leaves 1. It is fatal
        // because the loop below reads rows by number.
        ASSERT_EQ(count("ARSALESREPHIST"), 1 + static_cast<long>(c.rows.size()));
        for (size_t i = 0; i < c.rows.size(); ++i) {
            // Index 0 is row 2, the first one after the seeded row.
            long no = static_cast<long>(i) + 2;
            EXPECT_EQ(text("SELECT SalesName FROM DBA.ARSALESREPHIST WHERE No_ = ?", {no}), c.rows[i].first);
            EXPECT_EQ(text("SELECT SpvID FROM DBA.ARSALESREPHIST WHERE No_ = ?", {no}), c.rows[i].second);
        }
        // Only the newest period is open.
        EXPECT_EQ(count("ARSALESREPHIST", "EndDate IS NULL"), 1);
        // The highest number must be the open one: with two new rows that is row 3, and with none
        // the seeded row 1 stays open.
        EXPECT_EQ(
            count("ARSALESREPHIST", "EndDate IS NULL AND No_ = ?", {static_cast<long>(c.rows.size()) + 1}),
            1);
        ui.press("?Exit");
    }
}

// ---- the representatives' tab and the rights ----

TEST_P(StructureWindow, RepButtonsOpenTheirFormsOnTheHighlightedRep) {
    add_director("D1", "North");
    add_country_mgr("CM1", "Country", "D1");
    add_mgr("M1", "Mgr", "CM1");
    add_spv("S1", "Spv", "M1");
    add_rep("R1", "Rep One", "S1");
    add_rep("R2", "Rep Two", "S1");
    // Each representative has a period of its own, so a history window that ignored the
    // highlighted row would show R1 or both.
    sql("INSERT INTO DBA.ARSALESREPHIST (No_, SalesRepID, SalesName, StartDate, SpvID) "
        "VALUES (1, 'R1', 'Rep One', '2020-01-01', 'S1'), (2, 'R2', 'Rep Two', '2020-02-01', 'S1')");
    headless::Ui ui;
    open(ui);
    ui.tab("?CurrentTab", 5);
    ui.pick_row("?SQL10", 2);
    ui.press("?History");
    EXPECT_EQ(ui.caption(), "Sales Rep Histories");
    // The number is padded with leading blanks, the stored 2020-02-01 is displayed day first as
    // 01-02-2020, and the open period's null end date shows as empty text.
    EXPECT_EQ(
        ui.rows("?SQL1"),
        (std::vector<std::vector<std::string>>{{"             2", "R2", "Rep Two", "S1", "01-02-2020", ""}}));
    ui.press("?OK");
    ui.press("?Detail");
    EXPECT_EQ(ui.caption(), "Update the Sales Rep Detail");
    // The detail and WAP forms are also opened on the picked second row, R2, not on the first.
    EXPECT_EQ(ui.control("?Loc:SalesRepID").value, "R2");
    ui.press("?Cancel");
    ui.press("?CreateWAPUser");
    EXPECT_EQ(ui.caption(), "Update the user WAP file");
    EXPECT_EQ(ui.control("?Loc:UserID").value, "R2");
    ui.press("?Cancel");
    EXPECT_EQ(ui.caption(), "Salesperson Structure");
    ui.press("?Exit");
}

// One combination of a withdrawn right and a setting value, with the buttons expected to be
// disabled, hidden, or both visible and enabled. Buttons not named in a case are not checked.
struct RightsCase {
    const char* missing;  // item withdrawn; "" for none
    std::string setting;  // IN_UseCallSalesRoute
    std::vector<std::string> disabled, hidden, usable;
};

TEST_P(StructureWindow, RightsAndTheCallRouteSettingGovernTheButtons) {
    // Rights act in two ways. Losing Insert disables the add button of all five levels, and losing
    // Delete (Sales Rep) disables that one delete button, while Print, CreateWAP, CreateDetail and
    // History hide theirs. A setting of "2" or none at all hides ?CreateWAPUser and ?Detail even
    // with every right granted.
    const RightsCase cases[] = {
        {"",
         "1",
         {},
         {},
         {"?Insert", "?ADDRep", "?DeleteRep", "?Print", "?CreateWAPUser", "?Detail", "?History"}},
        {"", "2", {}, {"?CreateWAPUser", "?Detail"}, {"?History"}},
        {"", "", {}, {"?CreateWAPUser", "?Detail"}, {}},
        {"Insert", "1", {"?Insert", "?ADDCountryMgr", "?ADDMgr", "?ADDSpv", "?ADDRep"}, {}, {"?Change"}},
        {"Delete (Sales Rep)",
         "1",
         {"?DeleteRep"},
         {},
         {"?Delete", "?DeleteCountryMgr", "?DeleteMgr", "?DeleteSpv"}},
        {"Print", "1", {}, {"?Print"}, {}},
        {"CreateWAP", "1", {}, {"?CreateWAPUser"}, {"?Detail"}},
        {"CreateDetail", "1", {}, {"?Detail"}, {"?CreateWAPUser"}},
        {"History", "1", {}, {"?History"}, {}},
    };
    add_director("D1", "North");
    add_country_mgr("CM1", "Country", "D1");
    add_mgr("M1", "Mgr", "CM1");
    add_spv("S1", "Spv", "M1");
    // At least one representative is needed, because an empty list disables ?CreateWAPUser and
    // ?Detail regardless of rights.
    add_rep("R1", "Rep One", "S1");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.missing) + " / " + c.setting);
        // An empty setting means no configuration row at all, so the one stored by SetUp or by an
        // earlier case is deleted.
        if (c.setting.empty())
            sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = 'IN_UseCallSalesRoute'");
        else
            config("IN_UseCallSalesRoute", c.setting);
        // The test on the first character skips the cases with an empty name, where no right is
        // withdrawn.
        if (*c.missing) withdraw("TARSalesDirector", c.missing);
        headless::Ui ui;
        open(ui);
        for (const auto& use : c.disabled) EXPECT_TRUE(ui.control(use).disabled) << use;
        for (const auto& use : c.hidden) EXPECT_TRUE(ui.control(use).hidden) << use;
        for (const auto& use : c.usable) {
            EXPECT_FALSE(ui.control(use).disabled) << use;
            EXPECT_FALSE(ui.control(use).hidden) << use;
        }
        ui.press("?Exit");
        // The right is given back because the next case uses the same database and would otherwise
        // run with two rights missing.
        if (*c.missing) grant("TARSalesDirector", c.missing);
    }
}

TEST_P(StructureWindow, WithoutAccessTheWindowDoesNotOpen) {
    withdraw("TARSalesDirector", "Access");
    headless::Ui ui;
    open(ui);
    ASSERT_TRUE(ui.has_message());
    // The message is shown in place of the window, and answering it ends the procedure.
    EXPECT_EQ(ui.window_count(), 0);
    ui.answer(rt::Button::Ok);
    EXPECT_TRUE(ui.finished());
}

DEBKO_INSTANTIATE_ENGINES(StructureWindow);

}  // namespace
