// The lists and pickers of the suite's reference codes: the extra-field value
// pickers under the setup's cost-centre mode, the journal types and the cost
// centres behind their rights, the cost-centre templates of an account with
// their lines, and the open projects within a user's project-group range.
// Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/dict/classification.h"
#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"
#include "runtime/event.h"
#include "runtime/ini.h"
#include "suite/config.h"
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

// ---- extra-field values -------------------------------------------------------------------------

class CodeValuePickers : public LookupTest {
  protected:
    // Only Hdr2Name is left blank among the captions set here, which gives the caption test a
    // nameless list. The mode starts at "2", and tests that need another one call mode() before
    // opening a picker.
    void SetUp() override {
        LookupTest::SetUp();
        sql("INSERT INTO DBA.QZSETUP (ID, Hdr1Name, Hdr2Name, Hdr3Name, Dtl1Name, HdrCCMode) "
            "VALUES (1, 'Department', '', 'Region', 'Colour', '2')");
        // The three tables get the same rows, so a difference between two pickers comes from their
        // rules and not from their data.
        for (const char* table : {"QZHEADER1", "QZHEADER3", "QZDETAIL1"}) {
            std::string insert =
                std::string("INSERT INTO DBA.") + table + " (ID, Description, Blocked) VALUES (?, ?, ?)";
            sql(insert, {"D1", "open centre", 0});
            sql(insert, {"D2", "closed centre", 0});
            sql(insert, {"D3", "dimension 3 centre", 0});
            sql(insert, {"D4", "blocked", 1});
            sql(insert, {"O'K", "quoted", 0});
            // D5 has a NULL flag and no cost centre. It is therefore listed wherever cost centres
            // are not tested and missing where they are.
            sql(std::string("INSERT INTO DBA.") + table +
                " (ID, Description, Blocked) VALUES ('D5', 'no flag', NULL)");
        }
        // Values are CC_No, CC_ID and Closed. D2's centre is closed and D3 exists only under
        // number 3. D4 has an open centre but is itself blocked, so it shows that an open centre
        // does not bring back a blocked value.
        std::string cc =
            "INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (?, ?, '', ?)";
        sql(cc, {1, "D1", 0});
        sql(cc, {1, "D2", 1});
        sql(cc, {1, "O'K", 0});
        sql(cc, {3, "D3", 0});
        sql(cc, {1, "D4", 0});
    }
    // Changes the row that SetUp inserted with ID 1; without that row the update would have no
    // effect.
    static void mode(const char* m) { sql("UPDATE DBA.QZSETUP SET HdrCCMode = ? WHERE ID = 1", {m}); }
};

// In mode "2" a header value needs an open cost centre with the same ID under the list's own
// number. List 1 keeps D1 and O'K, because D2 is closed, D3 belongs to number 3 and D5 has no
// centre; list 3 keeps D3 alone. Codes 34 and 13, other modes and line values skip this test, but
// D4 stays out as blocked.
TEST_P(CodeValuePickers, ModeTwoTiesHeaderValuesToOpenCostCentresExceptOnAdjustments) {
    struct Case {
        const char* name;
        const char* mode;
        int trans_code;
        std::function<void()> picker;
        std::vector<std::string> ids;
    };
    const std::vector<std::string> all = {"D1", "D2", "D3", "D5", "O'K"};
    const Case cases[] = {
        {"invoice, mode 2", "2", 3, [] { debko::TQZHeader1_AR(); }, {"D1", "O'K"}},
        {"sales return, mode 2", "2", 4, [] { debko::TQZHeader1_AR(); }, {"D1", "O'K"}},
        {"credit adjustment, mode 2", "2", 34, [] { debko::TQZHeader1_AR(); }, all},
        {"debit adjustment, mode 2", "2", 13, [] { debko::TQZHeader1_AR(); }, all},
        {"invoice, mode 1", "1", 3, [] { debko::TQZHeader1_AR(); }, all},
        {"invoice, no mode", "", 3, [] { debko::TQZHeader1_AR(); }, all},
        {"list 3 tests dimension 3", "2", 3, [] { debko::TQZHeader3_AR(); }, {"D3"}},
        {"list 3 on an adjustment", "2", 13, [] { debko::TQZHeader3_AR(); }, all},
        {"line values ignore the mode", "2", 3, [] { debko::TQZDetail1_AR(); }, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mode(c.mode);
        PickerCaller call;
        headless::Ui ui;
        // The picker reads the transaction code from the RPT buffer, so the code is set there
        // before it opens.
        call.open(
            ui, [&] { RPT.TransCode = static_cast<rt::SHORT>(c.trans_code); }, c.picker);
        // The ID is in column 1 of these lists, not in column 0.
        EXPECT_EQ(column(ui, 1), c.ids);
        ui.press("?EXIT");
    }
}

// One caller opens three pickers in turn. Each window has its own block, so its Ui is gone before
// the next one is made.
TEST_P(CodeValuePickers, CaptionsComeFromTheSetupAndAPickLeavesTheValue) {
    std::string id, description;
    PickerCaller call;
    {
        headless::Ui ui;
        call.open(
            ui, [] { RPT.TransCode = 3; }, [] { debko::TQZHeader1_AR(); },
            [&] {
                id = QZH.ID.trimmed();
                description = QZH.Description.trimmed();
            });
        EXPECT_EQ(ui.caption(), "Department");
        EXPECT_TRUE(ui.control("?SELECT").hidden);
        // With mode "2" and code 3 the list is D1, O'K, so row 2 is the quoted value. This also
        // takes an ID with an apostrophe through the pick.
        ui.double_click("?LIST", 2);
        EXPECT_EQ(call.response(), suite::RequestCompleted);
        EXPECT_EQ(id, "O'K");
        EXPECT_EQ(description, "quoted");
    }
    {
        // Hdr2Name is blank in the setup and the caption stays blank too; no default text takes
        // its place.
        headless::Ui ui;
        call.open(ui, nullptr, [] { debko::TQZHeader2_AR(); });
        EXPECT_EQ(ui.caption(), "");
        ui.press("?EXIT");
    }
    {
        headless::Ui ui;
        call.open(ui, nullptr, [] { debko::TQZDetail1_AR(); });
        EXPECT_EQ(ui.caption(), "Colour");
        // Sorting by description gives an order different from the ID order, in which "open
        // centre" would come first, so the check fails if the button does nothing.
        ui.choose("?SORTLIST", "Description");
        ui.press("?SORTBUTTON");
        EXPECT_THAT(column(ui, 2),
                    ElementsAre("closed centre", "dimension 3 centre", "no flag", "open centre", "quoted"));
        ui.press("?EXIT");
    }
}

// ---- journal types and cost centres behind their rights -----------------------------------------

class RightsLists : public LookupTest {
  protected:
    // The last two values of a journal type are System_ and Budget_. BUD and MAN each fail one of
    // the two conditions. C1 exists under CC_No 1 and 2, so a cost centre is known only by number
    // and ID together.
    void SetUp() override {
        LookupTest::SetUp();
        std::string jt =
            "INSERT INTO DBA.GLJOURNALTYPE (JournalType, AppSetID, Description, Numbering, CL, "
            "System_, Budget_) VALUES (?, '', ?, '2', 6, ?, ?)";
        sql(jt, {"SYS", "System journal", 1, 0});
        sql(jt, {"BUD", "System budget", 1, 1});
        sql(jt, {"MAN", "Manual journal", 0, 0});
        sql(jt, {"AR", "Receivables", 1, 0});
        std::string cc =
            "INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (?, ?, ?, ?)";
        sql(cc, {1, "C1", "Sales", 0});
        sql(cc, {1, "C2", "Closed one", 1});
        sql(cc, {2, "C1", "Other name", 0});
    }
};

// No right is granted here, so each picker must stop at the message. The std::function wrappers
// give the two lambdas one common type, which the braced list needs.
TEST_P(RightsLists, WithoutAccessNoWindowOpens) {
    for (auto picker : {std::function<void()>([] { debko::ARTGLType(); }),
                        std::function<void()>([] { debko::tglcost(); })}) {
        PickerCaller call;
        headless::Ui ui;
        call.open(ui, nullptr, picker);
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "You have no access to this window.");
        EXPECT_EQ(ui.window_count(), 0);
        // The message holds the picker until it is answered; only then does the call finish, and
        // as cancelled.
        ui.answer(rt::Button::Ok);
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
}

// SYS and AR are system types without the budget flag, and they are listed by code as AR, SYS. Row
// 2 is therefore "System journal".
TEST_P(RightsLists, JournalTypesAreTheSystemOnesThatAreNoBudget) {
    grant("ANA", "ARTGLType", {1});
    std::string picked;
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, nullptr, [] { debko::ARTGLType(); }, [&] { picked = GLJ.Description.trimmed(); });
    EXPECT_EQ(ui.caption(), "Journal Types");
    EXPECT_THAT(column(ui, 0), ElementsAre("AR", "SYS"));
    // Without the items the update buttons are disabled as well as hidden.
    EXPECT_TRUE(ui.control("?INSERT").disabled);
    EXPECT_TRUE(ui.control("?DELETE").disabled);
    ui.double_click("?LIST", 2);
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(picked, "System journal");
}

// open_plain starts the list without the caller's buffer and result callbacks. Although insert is
// enabled under these rights, a double click and the Insert and Delete keys must leave the one
// window open with no message, and leaving it counts as cancelled.
TEST_P(RightsLists, FromAMenuTheJournalTypesOpenNoForm) {
    grant("ANA", "ARTGLType", {1, 2, 3, 4});
    PickerCaller call;
    headless::Ui ui;
    call.open_plain(ui, [] { debko::ARTGLType(); });
    EXPECT_FALSE(ui.control("?INSERT").disabled);
    ui.double_click("?LIST", 1);
    ui.key("?LIST", rt::key::Insert);
    ui.key("?LIST", rt::key::Delete);
    EXPECT_EQ(ui.window_count(), 1);
    EXPECT_FALSE(ui.has_message());
    ui.press("?EXIT");
    EXPECT_EQ(call.response(), suite::RequestCancelled);
}

TEST_P(RightsLists, CostCentresOfEveryNameAreListedUnderTheLevelCaption) {
    // The cost-centre list is opened by the right named TARGroup1, not by one with the procedure's
    // own name.
    grant("ANA", "TARGroup1", {1});
    struct Case {
        const char* a1;  // nullptr: no group-structure row
        const char* caption;
    };
    for (Case c : {Case{"Regions", "Regions"}, Case{"", ""}}) {
        SCOPED_TRACE(c.caption);
        // The row is replaced for each case, so that the caption can only come from this case's
        // A1.
        sql("DELETE FROM DBA.ARTABLENAMES");
        sql("INSERT INTO DBA.ARTABLENAMES (ID, A1) VALUES (1, ?)", {c.a1});
        rt::LONG no = 0;
        std::string id;
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui, nullptr, [] { debko::tglcost(); },
            [&] {
                no = GLC8.CC_No;
                id = GLC8.CC_ID.trimmed();
            });
        EXPECT_EQ(ui.caption(), c.caption);
        // The order is by number and then ID: 1 C1, 1 C2, 2 C1. The closed centre is listed as
        // well, unlike in the header value pickers under mode "2".
        EXPECT_THAT(column(ui, 2), ElementsAre("Sales", "Closed one", "Other name"));
        ui.double_click("?LIST", 3);
        EXPECT_EQ(call.response(), suite::RequestCompleted);
        // Row 1 also has the ID C1, so the number is needed to prove that row 3 was picked.
        EXPECT_EQ(no, 2);
        EXPECT_EQ(id, "C1");
    }
}

// ---- cost-centre templates of an account --------------------------------------------------------

class TemplatePicker : public LookupTest {
  protected:
    // Account 500 has one template with lines and one without, 600 has the quoted ID, and T0 is
    // stored under account 0. Line values are TemplateID, LineNo, CC_No, CC_ID, Pct and COAID.
    void SetUp() override {
        LookupTest::SetUp();
        sql("INSERT INTO DBA.GLCOSTCENTERNAMES (No_, Description) VALUES (1, 'Department'), (2, 'Region')");
        sql("INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (1, 'SAL', 'Sales', 0), "
            "(2, 'NOR', 'North', 0)");
        std::string t = "INSERT INTO DBA.QZCCTPL (TemplateID, Description, COAID) VALUES (?, ?, ?)";
        sql(t, {"T1", "Half and half", 500});
        sql(t, {"T2", "No lines", 500});
        sql(t, {"T'3", "Other account", 600});
        sql(t, {"T0", "No account", 0});
        std::string l =
            "INSERT INTO DBA.QZCCTPLDTL (TemplateID, LineNo, CC_No, CC_ID, Pct, COAID) "
            "VALUES (?, ?, ?, ?, ?, ?)";
        sql(l, {"T1", 1, 1, "SAL", 50, 500});
        sql(l, {"T1", 2, 2, "NOR", 50, 500});
        sql(l, {"T'3", 1, 1, "SAL", 100, 600});
        sql(l, {"T1", 3, 2, "NOR", 25, 999});  // a line of another account is not the template's
    }
};

// The account is taken from the GLC7 buffer. The lower list follows the highlighted template and
// shows the names for the stored codes: number 1 appears as "Department" and SAL as "Sales". T1's
// line of 25 percent belongs to account 999 and must not appear.
TEST_P(TemplatePicker, ListsTheAccountsTemplatesWithTheHighlightedOnesLines) {
    std::string picked;
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, [] { GLC7.COAID = 500; }, [] { debko::SelectQZCCTpl2(); },
        [&] { picked = QZC5.TemplateID.trimmed(); });
    EXPECT_EQ(ui.caption(), "Select Cost Center Template");
    EXPECT_THAT(column(ui, 0), ElementsAre("T1", "T2"));
    EXPECT_THAT(column(ui, 0, "?LIST2"), ElementsAre("Department", "Region"));
    EXPECT_THAT(column(ui, 1, "?LIST2"), ElementsAre("Sales", "North"));
    EXPECT_THAT(column(ui, 2, "?LIST2"), ElementsAre("50.00", "50.00"));
    // Moving the highlight alone has to refresh the lower list: T2 has no lines, so T1's must
    // disappear.
    ui.pick_row("?LIST", 2);
    EXPECT_TRUE(ui.rows("?LIST2").empty());
    ui.double_click("?LIST", 2);
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(picked, "T2");
}

// Account 0 is matched like any other value. It lists T0 alone, and does not mean every account.
TEST_P(TemplatePicker, AQuotedTemplateIdAndAnEmptyAccountBuffer) {
    for (auto [coaid, first, lines] : {std::tuple{600, "T'3", 1u}, std::tuple{0, "T0", 0u}}) {
        SCOPED_TRACE(first);
        PickerCaller call;
        headless::Ui ui;
        // The value is copied into a capture of its own because a structured binding could not be
        // captured directly before C++20.
        call.open(
            ui, [c = coaid] { GLC7.COAID = c; }, [] { debko::SelectQZCCTpl2(); });
        EXPECT_THAT(column(ui, 0), ElementsAre(first));
        EXPECT_EQ(ui.rows("?LIST2").size(), lines);
        ui.key("?LIST", rt::key::Esc);
        EXPECT_EQ(call.response(), suite::RequestCancelled);
    }
}

// The one locator searches the templates and then the lines of the template
// it landed on: past the last template, the last line of the last one.
TEST_P(TemplatePicker, TheLocatorSearchesTheTemplatesAndTheirLines) {
    // These lines give T2 two rows as well, so the line highlight has somewhere to move in either
    // template.
    std::string l =
        "INSERT INTO DBA.QZCCTPLDTL (TemplateID, LineNo, CC_No, CC_ID, Pct, COAID) VALUES (?, ?, ?, ?, ?, ?)";
    sql(l, {"T2", 1, 1, "SAL", 30, 500});
    sql(l, {"T2", 2, 2, "NOR", 70, 500});
    struct Case {
        const char* typed;
        long templ;  // highlighted template row
        long line;   // highlighted line row
    };
    const Case cases[] = {{"T2", 2, 1}, {"ZZ", 2, 2}, {"T1", 1, 1}, {"", 1, 1}};
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, [] { GLC7.COAID = 500; }, [] { debko::SelectQZCCTpl2(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.type("?LOCATOR", c.typed);
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.control("?LIST").selected, c.templ);
        EXPECT_EQ(ui.control("?LIST2").selected, c.line);
        EXPECT_EQ(ui.rows("?LIST2").size(), 2u);
    }
    ui.press("?EXIT");
}

// ---- projects -------------------------------------------------------------------------------------

class ProjectPickers : public LookupTest {
  protected:
    // The projects differ in group and closed flag. P3's blank group sorts below "0" and P5's
    // "zzzzz" above "zzzz", so both fall outside the default range. The last two values of a type
    // are UseProject and UseOrder.
    void SetUp() override {
        LookupTest::SetUp();
        sql("INSERT INTO DBA.GLCOSTCENTERNAMES (No_, Description) VALUES (1, 'Department')");
        sql("INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (1, 'SAL', 'Sales', 0)");
        std::string p =
            "INSERT INTO DBA.QZPROJECTS (ProjectID, Description, GroupID, Closed, CC_No, CC_ID) "
            "VALUES (?, ?, ?, ?, 1, 'SAL')";
        sql(p, {"P1", "Bridge", "B", 0});
        sql(p, {"P2", "Closed road", "B", 1});
        sql(p, {"P3", "No group", "", 0});
        sql(p, {"P4", "Harbour", "H", 0});
        sql(p, {"P5", "Zulu", "zzzzz", 0});
        std::string t =
            "INSERT INTO DBA.RPTRTYPE (TrType, Description, TransCode, UseProject, UseOrder) "
            "VALUES (?, '', 3, ?, ?)";
        sql(t, {"PRJ", 1, 0});
        sql(t, {"ORD", 1, 1});
        sql(t, {"NONE", 0, 0});
    }
};

// The range counts only for PRJ, which has UseProject 1 and UseOrder 0. ORD, NONE and the unknown
// GONE list every open project even with H to H remembered. RVQ_UserLimited picks the source: with
// "0" the file's H to H gives P4, with "1" the login's A to B gives P1. A range from Z to A is not
// swapped and matches nothing.
TEST_P(ProjectPickers, TheGroupRangeAppliesToTypesWithProjectsAndNoOrders) {
    struct Case {
        const char* name;
        const char* type;
        const char* user_limited;
        std::function<void()> remember;
        std::vector<std::string> projects;
    };
    // Returns a function that writes the range later, so the loop can clear the old values first.
    // It keeps only the pointers, so the texts must outlive it, as string literals do.
    auto ini = [](const char* low, const char* high) {
        return [low, high] {
            rt::ini_put(".\\IN.INI", "Preserved", "IN:Project1", low);
            rt::ini_put(".\\IN.INI", "Preserved", "IN:Project2", high);
        };
    };
    // Does the same for the range kept per user, stored for the login ANA.
    auto preserved = [](const char* low, const char* high) {
        return [low, high] {
            suite::SETPRESERVED("IN", "ANA", "IN:Project1", low, "Preserved");
            suite::SETPRESERVED("IN", "ANA", "IN:Project2", high, "Preserved");
        };
    };
    const Case cases[] = {
        {"projects only, nothing remembered: '0' to 'zzzz'", "PRJ", "0", nullptr, {"P1", "P4"}},
        {"type with orders: every open project", "ORD", "0", ini("H", "H"), {"P1", "P3", "P4", "P5"}},
        {"type without projects", "NONE", "0", ini("H", "H"), {"P1", "P3", "P4", "P5"}},
        {"a type the table lacks", "GONE", "0", ini("H", "H"), {"P1", "P3", "P4", "P5"}},
        {"range from the local file", "PRJ", "0", ini("C", "zzzzzz"), {"P4", "P5"}},
        {"text order: 'zzzzz' lies above 'z'", "PRJ", "0", ini("C", "z"), {"P4"}},
        {"the file counts even when the login remembers",
         "PRJ",
         "0",
         [=] {
             ini("H", "H")();
             preserved("A", "B")();
         },
         {"P4"}},
        {"range per login",
         "PRJ",
         "1",
         [=] {
             ini("H", "H")();
             preserved("A", "B")();
         },
         {"P1"}},
        {"low above high", "PRJ", "1", preserved("Z", "A"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sources are emptied before every case, or a range from an earlier case would still
        // apply where nothing should be remembered.
        sql("DELETE FROM DBA.QZPreserved");
        rt::ini_remove_section(".\\IN.INI", "Preserved");
        config("RVQ_UserLimited", c.user_limited);
        // A case with nothing to remember holds an empty function, and calling that would throw.
        if (c.remember) c.remember();
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui, [&] { RPT1.TrType = c.type; }, [] { debko::SelectQZProjects_AR(); });
        EXPECT_EQ(column(ui, 0), c.projects);
        ui.press("?EXIT");
    }
}

// The type is PRJ, the one the range applies to, yet P3 and P5 are listed although they lie
// outside the default range. Only the closed P2 is missing.
TEST_P(ProjectPickers, ThePlainPickerOffersEveryOpenProjectWithItsCostCentre) {
    rt::LONG cc_no = 0;
    std::string picked;
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui, [] { RPT1.TrType = "PRJ"; }, [] { debko::SelectQZProjects(); },
        [&] {
            picked = QZP2.ProjectID.trimmed();
            cc_no = GLC8.CC_No;
        });
    EXPECT_EQ(ui.caption(), "Select Project");
    EXPECT_THAT(column(ui, 0), ElementsAre("P1", "P3", "P4", "P5"));
    // The last two columns are looked up from the project's CC_No and CC_ID. The vector is in
    // parentheses because the macro would otherwise split it at its commas.
    EXPECT_EQ(ui.rows("?LIST")[0], (std::vector<std::string>{"P1", "Bridge", "B", "Department", "Sales"}));
    ui.double_click("?LIST", 3);
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(picked, "P4");
    // The pick loads the project's cost centre into GLC8 along with the project itself.
    EXPECT_EQ(cc_no, 1);
}

// Each fixture is instantiated separately; the tests of one without such a line would not run on
// the engines.
DEBKO_INSTANTIATE_ENGINES(CodeValuePickers);
DEBKO_INSTANTIATE_ENGINES(RightsLists);
DEBKO_INSTANTIATE_ENGINES(TemplatePicker);
DEBKO_INSTANTIATE_ENGINES(ProjectPickers);

}  // namespace
