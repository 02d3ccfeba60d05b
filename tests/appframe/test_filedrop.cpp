// Drop lists and drop combos over a table and over fixed choices, driven through
// the headless UI: what the user is offered, what a choice writes, which row
// shows as current, and how the filter follows the names it reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "appframe/filedrop.h"
#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

// Opens one window holding a drop list, a combo and a fixed-choice list, and checks them by acting
// as the user. The fixture fills two small tables, then a test passes its locals and optional
// hooks to drop_window, which builds the controls, runs the hooks and stays in the window loop
// until Close is pressed. The locals are shared by reference: the controls write them, the filter
// reads one through a bound name, and the test inspects them between user actions. Setup must
// therefore be complete before the loop starts, and the locals must outlive the window.
struct Type_Record {
    rt::CSTRING<6> Code;
    rt::CSTRING<21> Text;
    rt::SHORT Kind = 0;
    rt::CSTRING<6> GroupId;
};

// The definition is a function-local static, built on the first call. The registration and the
// table macro can both use it without depending on the order in which globals are initialized.
const af::TableDef& TYPE_def() {
    using R = Type_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TFDTYPE", "TFT");
        d.field<&R::Code>("Code")
            .field<&R::Text>("Text")
            .field<&R::Kind>("Kind")
            .field<&R::GroupId>("GroupId")
            .key("PK", {"Code"}, af::kPrimary)
            .key("TextKey", {"Text"});
        return d;
    }();
    return def;
}

struct Group_Record {
    rt::CSTRING<6> GroupId;
    rt::CSTRING<21> Title;
};

const af::TableDef& GROUP_def() {
    using R = Group_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TFDGROUP", "TFG");
        d.field<&R::GroupId>("GroupId").field<&R::Title>("Title").key("PK", {"GroupId"}, af::kPrimary);
        return d;
    }();
    return def;
}

// Registration happens during static initialization, so both tables are known by the time SetUp
// calls upgrade_schema.
const af::Register kRegType(TYPE_def());
const af::Register kRegGroup(GROUP_def());

}  // namespace

// The macros sit at global scope, which is why the anonymous namespace is closed before them and
// reopened after.
DEBKO_TABLE(TFDTYPE, Type_Record, TFT, TYPE_def);
DEBKO_TABLE(TFDGROUP, Group_Record, TFG, GROUP_def);

namespace {

using ::testing::ElementsAre;
using Rows = std::vector<std::vector<std::string>>;

struct Loc {
    rt::CSTRING<6> Type;
    // Kind starts at 1, so a filter on Loc:Kind first admits the three rows of kind 1 (A, C and D)
    // and admits B once the button sets it to 2.
    rt::SHORT Kind = 1;
    rt::CSTRING<3> Numbering;
};

// Formats belong to column positions, not to fields. A test that puts other fields in the drop
// list still gets the five-character picture in the first column.
const rt::WindowDef kWindow{.label = "P1$FORMWINDOW",
                            .caption = "Drop lists",
                            .controls = {rt::drop_list("?Drop", "30L(2)|M~Code~@s5@80L(2)|M~Text~@s20@"),
                                         rt::drop_combo("?Combo", "30L(2)|M~Code~@s5@"),
                                         rt::drop_list("?Choices", "40L(2)"), rt::button("?Kind2", "Kind 2"),
                                         rt::button("?YesNo", "Yes/No"), rt::button("?Close", "Close")}};

// The window of the tests: a drop list, a combo and a fixed-choice list.
struct DropSetup {
    // An empty hook leaves the default setup in place. A given hook runs after that setup, so it
    // can add to it or start over with INIT.
    std::function<void(af::FileDropClass&)> drop;
    std::function<void(af::FileDropComboClass&)> combo;
};

void drop_window(Loc& loc, const DropSetup& setup) {
    // A local struct cannot use the enclosing function's variables, so the locals it changes are
    // handed in by reference.
    struct Manager : af::WindowManager {
        Manager(rt::Window& w, Loc& l, af::FileDropClass& c)
            : WindowManager(w, "TestDrops"), loc(l), choices(c) {}
        int TAKEACCEPTED() override {
            // The base class handles the event first, and its answer is returned unchanged; the
            // two test buttons only add their effect afterwards.
            int r = WindowManager::TAKEACCEPTED();
            if (field() == window().number_of("?Kind2")) {
                loc.Kind = 2;
                RESET(0);
            }
            if (field() == window().number_of("?YesNo"))
                choices.SETCHOICES("Yes|#Y|No|#N", rt::Binding(&loc.Numbering));
            return r;
        }
        Loc& loc;
        af::FileDropClass& choices;
    };
    rt::Window w(kWindow);
    // The filter hook names Loc:Kind in its expression, so the name is bound before any hook runs.
    w.names().bind("Loc:Kind", &loc.Kind);
    af::FileDropClass drop, choices;
    af::FileDropComboClass combo;
    Manager wm(w, loc, choices);
    drop.INIT(w.number_of("?Drop"), TFDTYPE);
    drop.SETORDER("TFT:PK");
    drop.ADDFIELD("TFT:Code");
    drop.ADDFIELD("TFT:Text");
    // This target works both ways: a choice writes the row's Code into it, and its value on
    // opening decides which row is current. The combo below shares it.
    drop.ADDUPDATEFIELD("TFT:Code", &loc.Type);
    if (setup.drop) setup.drop(drop);
    combo.INIT(w.number_of("?Combo"), TFDTYPE);
    combo.SETORDER("TFT:PK");
    combo.ADDFIELD("TFT:Code");
    combo.ADDUPDATEFIELD("TFT:Code", &loc.Type);
    if (setup.combo) setup.combo(combo);
    choices.INIT(w.number_of("?Choices"), TFDTYPE);
    choices.SETCHOICES("Manual|#1|Continuous|#2", rt::Binding(&loc.Numbering));
    wm.use_table(TFDTYPE);
    wm.ADDITEM(drop);
    wm.ADDITEM(combo);
    wm.ADDITEM(choices);
    wm.ADDITEM(w.number_of("?Close"), af::request::Completed);
    wm.RUN();
}

class FileDrop : public dbtest::EngineTest {
  protected:
    // The order matters: the database is selected before the connection is used, and the schema is
    // in place before rows are inserted.
    void SetUp() override {
        dbtest::EngineTest::SetUp();
        af::set_database(setting());
        af::upgrade_schema(af::connection());
        // Rows go in as C, A, B, D so that sorted output cannot be mistaken for insertion order.
        // Sorting by Code and by Text gives different sequences, and D points to a group, G9, that
        // is not inserted below.
        af::connection().execute(
            "INSERT INTO DBA.TFDTYPE (Code, Text, Kind, GroupId) VALUES ('C', 'Credit', 1, 'G2'), ('A', "
            "'Zeta', 1, "
            "'G1'), ('B', 'Beta', 2, 'G1'), ('D', 'Debit''s', 1, 'G9')");
        af::connection().execute(
            "INSERT INTO DBA.TFDGROUP (GroupId, Title) VALUES ('G1', 'Sales'), ('G2', 'Cash')");
    }
    void TearDown() override {
        af::close_connection();
        dbtest::EngineTest::TearDown();
    }
};

TEST_P(FileDrop, OffersItsRowsInKeyOrderAndWritesTheChosenRowsTarget) {
    Loc loc;
    loc.Type = "B";
    headless::Ui ui;
    ui.start([&] { drop_window(loc, {}); });
    EXPECT_EQ(ui.rows("?Drop"), (Rows{{"A", "Zeta"}, {"B", "Beta"}, {"C", "Credit"}, {"D", "Debit's"}}));
    // The row matching the target shows as current.
    EXPECT_EQ(ui.control("?Drop").selected, 2);
    EXPECT_EQ(ui.control("?Drop").value, "B");
    ui.choose("?Drop", "D");
    EXPECT_EQ(loc.Type, "D");
    EXPECT_EQ(ui.control("?Drop").value, "D");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_P(FileDrop, TargetMatchingNoRowShowsNothingCurrent) {
    Loc loc;
    loc.Type = "Q";
    headless::Ui ui;
    ui.start([&] { drop_window(loc, {}); });
    EXPECT_EQ(ui.control("?Drop").selected, 0);
    EXPECT_EQ(ui.control("?Drop").value, "");
    EXPECT_EQ(loc.Type, "Q");  // opening writes nothing
    ui.press("?Close");
}

TEST_P(FileDrop, OrderOfAnotherKeyAndJoinedFields) {
    Loc loc;
    DropSetup s;
    s.drop = [](af::FileDropClass& d) {
        // A second INIT discards the order and the fields set by drop_window; otherwise Code would
        // still be the first column.
        d.INIT(d.control(), TFDTYPE);
        // D has no matching group, yet it must stay in the list with a blank title rather than
        // drop out of the join.
        d.ADDRELATION(TFDGROUP, {{"TFG:GroupId", "TFT:GroupId"}});
        d.SETORDER("TFT:TextKey");
        d.ADDFIELD("TFT:Text");
        d.ADDFIELD("TFG:Title");
    };
    headless::Ui ui;
    ui.start([&] { drop_window(loc, s); });
    // Each column through the window's FORMAT: the first shows five characters.
    EXPECT_EQ(ui.rows("?Drop"),
              (Rows{{"Beta", "Sales"}, {"Credi", "Cash"}, {"Debit", ""}, {"Zeta", "Sales"}}));
    ui.press("?Close");
}

TEST_P(FileDrop, FilterOverBoundNamesFollowsTheirValues) {
    Loc loc;
    DropSetup s;
    s.drop = [](af::FileDropClass& d) {
        // With Loc:Kind at 1 the first condition admits A, C and D, and the second removes D. With
        // 2 only B remains.
        ASSERT_TRUE(d.SETFILTER("TFT:Kind = Loc:Kind AND TFT:Code <> 'D'"));
    };
    headless::Ui ui;
    ui.start([&] { drop_window(loc, s); });
    EXPECT_EQ(ui.rows("?Drop"), (Rows{{"A", "Zeta"}, {"C", "Credit"}}));
    ui.press("?Kind2");  // the bound value changes; a plain RESET reloads
    EXPECT_EQ(ui.rows("?Drop"), (Rows{{"B", "Beta"}}));
    ui.press("?Close");
}

TEST_P(FileDrop, FilterThatIsNoExpressionOffersNothing) {
    Loc loc;
    std::string error;
    DropSetup s;
    s.drop = [&](af::FileDropClass& d) { EXPECT_FALSE(d.SETFILTER("TFT:Kind = = (", &error)); };
    headless::Ui ui;
    ui.start([&] { drop_window(loc, s); });
    EXPECT_FALSE(error.empty());
    // A rejected filter must leave the list empty; showing the rows unfiltered would offer choices
    // the filter was meant to exclude.
    EXPECT_TRUE(ui.rows("?Drop").empty());
    ui.press("?Close");
}

TEST_P(FileDrop, ScrollCountsAsAChoiceOnlyWhereAsked) {
    for (bool scroll_chooses : {false, true}) {
        SCOPED_TRACE(scroll_chooses ? "scroll chooses" : "scroll only moves");
        Loc loc;
        loc.Type = "A";
        DropSetup s;
        s.drop = [&](af::FileDropClass& d) { d.set_scroll_chooses(scroll_chooses); };
        headless::Ui ui;
        ui.start([&] { drop_window(loc, s); });
        // Row 3 in Code order is C, so the target moves from A to C only when scrolling counts as
        // choosing.
        ui.pick_row("?Drop", 3);
        EXPECT_EQ(loc.Type, scroll_chooses ? "C" : "A");
        ui.press("?Close");
    }
}

TEST_P(FileDrop, ComboTakesARowOrKeepsTheTextAsTyped) {
    struct Case {
        const char* typed;
        const char* target;
        long selected;
    };
    // A lower-case c finds row C, and leading spaces before B are ignored. ZZ matches no row, so
    // the text itself becomes the target and no row is current.
    for (const Case& c : {Case{"c", "C", 3}, Case{"ZZ", "ZZ", 0}, Case{"  B", "B", 2}}) {
        SCOPED_TRACE(c.typed);
        Loc loc;
        headless::Ui ui;
        ui.start([&] { drop_window(loc, {}); });
        ui.type("?Combo", c.typed);
        EXPECT_EQ(loc.Type, c.target);
        EXPECT_EQ(ui.control("?Combo").selected, c.selected);
        ui.press("?Close");
    }
}

TEST_P(FileDrop, FixedChoicesWriteTheirValueAndChangeWhileOpen) {
    Loc loc;
    headless::Ui ui;
    ui.start([&] { drop_window(loc, {}); });
    EXPECT_THAT(ui.control("?Choices").choices, ElementsAre("Manual", "Continuous"));
    ui.choose("?Choices", "Continuous");
    EXPECT_EQ(loc.Numbering, "2");
    ui.press("?YesNo");
    EXPECT_THAT(ui.control("?Choices").choices, ElementsAre("Yes", "No"));
    // The target still holds 2 from the earlier list at this point; choosing No replaces it with
    // the new list's value, N.
    ui.choose("?Choices", "No");
    EXPECT_EQ(loc.Numbering, "N");
    ui.press("?Close");
}

// TEST_P bodies are only patterns; this line gives them the engines to run on.
DEBKO_INSTANTIATE_ENGINES(FileDrop);

}  // namespace
