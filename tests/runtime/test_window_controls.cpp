// Controls through the headless UI: what the runtime refuses, property
// changes as the published state shows them, typed values and pictures,
// lists, drop lists, options, sheets and keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "runtime/window.h"
#include "support/headless_ui.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives windows through a headless UI and checks three things: the bound variables, the state
// published for each control, and the events the program saw. `Vars` holds the variables that
// `type_form` binds to the shared window, and the `WindowControls` fixture runs that form and
// keeps its log. A test opens the form, often with a handler that changes controls from inside the
// event loop, then acts as the user and reads the results. Reading the log also empties it, so
// each check covers what happened since the last one. Two tests at the side build their own small
// windows.
struct Vars {
    // Holds 5 bytes, the same as the "@s5" picture of its entry.
    rt::CSTRING<6> code;
    // Seven digits, two of them decimals, so five integer digits at most.
    rt::DECIMAL<7, 2> amount;
    // "1" is the value behind the choice Manual, so the drop list starts on a real entry.
    rt::STRING<1> numbering = "1";
    // 0 belongs to neither radio button; their values are 3 and 4.
    rt::SHORT kind = 0;
    rt::CSTRING<41> type_text;
};

// The window most tests share. The first entry has the focus after opening, and the second tab is
// not shown until a test selects it. In the choice lists the part after # is the value stored and
// the part before it is what the user sees. `?Delete` starts disabled and `?Secret` hidden for the
// tests of refused actions, and `?Cancel` has no code of its own, which lets tests use it as a
// trigger.
const rt::WindowDef kTypeWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Transaction Type",
    .width = 300,
    .height = 200,
    .controls = {
        rt::sheet(
            "?Sheet1",
            {rt::tab("General",
                     {rt::prompt("Type:"), rt::entry("?RPT1:TrType", "@s5").tip("Type code"),
                      rt::prompt("Amount:"), rt::entry("?Loc:Amount", "@n-10.2"), rt::prompt("Numbering:"),
                      rt::drop_list("?RPT1:Numbering", "", "Manual|#1|Continuous|#2|Periodic|#3"),
                      rt::option("?Loc:Kind", "Kind", {rt::radio("&Sales", "3"), rt::radio("&Return", "4")}),
                      rt::group("?Group1", "Rates", {rt::entry("?Loc:Rate", "@n5.2")})},
                     "?Tab:1"),
             rt::tab("Users",
                     {rt::list("?List", "48L(2)|M~Login ID~@s12@20R(2)|M~Level~@n3@").rows(3),
                      rt::button("?Add", "ADD")},
                     "?Tab:2")}),
        rt::drop_list("?Loc:TypeText", "160L(2)|M~Description~@s40@"),
        rt::button("?Delete", "&Delete").disabled(), rt::button("?Secret", "Secret").hidden(),
        rt::button("?Print", "&Print").key(rt::key::F11), rt::button("?OK", "OK"),
        rt::button("?Cancel", "Cancel")}};

// Runs the window; `on` reacts to its events.
void type_form(Vars& v, headless::EventLog& log, std::function<void(rt::Window&)> on = {}) {
    // The window is local and the bound variables belong to the caller, so `v` and `log` must
    // outlive the loop below.
    rt::Window w(kTypeWindow);
    w.bind("?RPT1:TrType", &v.code);
    w.bind("?Loc:Amount", &v.amount);
    w.bind("?RPT1:Numbering", &v.numbering);
    w.bind("?Loc:Kind", &v.kind);
    w.bind("?Loc:TypeText", &v.type_text);
    rt::Control& list = w["?List"];
    // Five rows against three visible ones, so that the list has something to scroll.
    list.add_row({"ADMIN", 9});
    list.add_row({"ANN", 1});
    list.add_row({"BOB", 2});
    list.add_row({"CARL", 3});
    list.add_row({"DORA", 4});
    // These rows go straight into the control's row store; each has one cell, for the one column
    // of the drop list.
    auto& drop = w["?Loc:TypeText"].rows().rows;
    drop.push_back({{"Sales Invoice"}});
    drop.push_back({{"Sales Return"}});
    // An event is logged before `on` sees it, so notes a handler writes come after the event that
    // caused them. The default `on` is empty and must be tested before the call.
    while (w.next_event()) {
        log.record(w);
        if (on) on(w);
        // `?OK` ends the loop through a posted event, which is logged like the others.
        if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?OK"))
            w.post(rt::event::CloseWindow);
    }
}

// Runs `type_form` under a headless UI, with the variables and the log open to the test.
class WindowControls : public ::testing::Test {
  protected:
    // The form goes on running after this returns, so `on` is captured by copy; a reference to the
    // parameter would dangle.
    void open(std::function<void(rt::Window&)> on = {}) {
        ui.start([this, on] { type_form(vars, log, on); });
        // Discards the events of opening, so that a test's first `take()` shows its own actions
        // alone.
        log.take();
    }
    // Members are destroyed in reverse order: `ui` goes first, while the variables and the log
    // that the form refers to still exist.
    Vars vars;
    headless::EventLog log;
    headless::Ui ui;
};

TEST_F(WindowControls, AUsersEventOnADisabledOrHiddenControlIsRefusedAndChangesNothing) {
    open();
    // Each row is a user action and the exact refusal it must get. A missing control and one of
    // the wrong type are refused with an error too, just like a disabled or hidden one.
    struct Case {
        std::function<headless::Outcome(headless::Ui&)> action;
        std::string error;
    } cases[] = {
        {[](headless::Ui& u) { return u.press("?Delete"); }, "?Delete is disabled"},
        {[](headless::Ui& u) { return u.right_click("?Delete"); }, "?Delete is disabled"},
        {[](headless::Ui& u) { return u.press("?Secret"); }, "?Secret is hidden"},
        // What a tab holds is hidden until the tab is shown.
        {[](headless::Ui& u) { return u.pick_row("?List", 1); }, "?List is hidden"},
        {[](headless::Ui& u) { return u.press("?Nothing"); },
         "no control ?Nothing in window \"Transaction Type\""},
        {[](headless::Ui& u) { return u.type("?OK", "x"); },
         "?OK is a button, not a control that takes typing"},
    };
    for (const Case& c : cases) {
        headless::Outcome out = c.action(ui.refused());
        EXPECT_EQ(out.error, c.error);
    }
    // No event reached the program, and the focus is still where it was on opening.
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_EQ(ui.focused(), "?RPT1:TrType");
}

TEST_F(WindowControls, DisablingAGroupOrATabReachesWhatItHolds) {
    // The change is made inside the event loop, with the press of `?Cancel` as its cue.
    open([](rt::Window& w) {
        if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Cancel")) {
            w["?Group1"].disable();
            w["?Tab:2"].disable();
        }
    });
    ui.press("?Cancel");
    // Disabling the group leaves the entry's own flag alone; `usable` is what takes the containers
    // into account.
    EXPECT_FALSE(ui.control("?Loc:Rate").disabled);  // its own flag
    EXPECT_FALSE(ui.control("?Loc:Rate").usable);
    EXPECT_EQ(ui.refused().type("?Loc:Rate", "1").error, "?Loc:Rate is disabled");
    // A refused tab is named by its caption, not by its `?Tab:2` name.
    EXPECT_EQ(ui.refused().tab("?Sheet1", 2).error, "tab \"Users\" is disabled");
}

// The rights' take is a layer of its own: the control is taken while its own
// flag or the layer says so, and clearing the layer leaves the own flags.
TEST_F(WindowControls, TheRightsLayerTakesBesideTheOwnFlags) {
    // Counts the presses of `?Cancel`: the first sets the rights layer, the second clears it.
    int presses = 0;
    open([&presses](rt::Window& w) {
        if (w.event().code != rt::event::Accepted || w.field() != w.number_of("?Cancel")) return;
        if (++presses == 1) {
            w["?Delete"].take_for_rights({.disabled = true});
            w["?Delete"].enable();  // the window gives back its own flag; the rights still hold
            w["?Print"].take_for_rights({.hidden = true});
            w["?RPT1:TrType"].take_for_rights({.readonly = true});
            w["?Tab:2"].take_for_rights({.disabled = true});
            // Read-only by both the own flag and the layer, so that clearing the layer can be seen
            // to leave the own flag.
            w["?Loc:Amount"].set_readonly(true);
            w["?Loc:Amount"].take_for_rights({.readonly = true});
            // Clears the own flag alone. Reading the property back still gives 1, because it
            // reports the own flag and the layer together.
            w.set_prop(w.number_of("?Print"), rt::prop::Hide, 0);
            EXPECT_EQ(w.prop(w.number_of("?Print"), rt::prop::Hide).as_int(), 1);
            return;
        }
        for (const char* use : {"?Delete", "?Print", "?RPT1:TrType", "?Tab:2", "?Loc:Amount"})
            w[use].clear_rights();
    });
    ui.press("?Cancel");
    // The published flags include the rights layer, unlike a disabled group, which shows in
    // `usable` but not in the flag of what it holds.
    EXPECT_TRUE(ui.control("?Delete").disabled);
    EXPECT_FALSE(ui.control("?Delete").usable);
    EXPECT_TRUE(ui.control("?Print").hidden);
    EXPECT_TRUE(ui.control("?RPT1:TrType").readonly);
    EXPECT_EQ(ui.refused().press("?Delete").error, "?Delete is disabled");
    EXPECT_EQ(ui.refused().press("?Print").error, "?Print is hidden");
    EXPECT_EQ(ui.refused().type("?RPT1:TrType", "X").error, "?RPT1:TrType is read-only");
    EXPECT_EQ(ui.refused().tab("?Sheet1", 2).error, "tab \"Users\" is disabled");

    // With the layer gone, `?Delete` is enabled because its own flag was cleared during the first
    // press, and the second tab opens again.
    ui.press("?Cancel");
    EXPECT_FALSE(ui.control("?Delete").disabled) << "its own flag was given back while the rights held it";
    EXPECT_FALSE(ui.control("?Print").hidden);
    EXPECT_FALSE(ui.control("?RPT1:TrType").readonly);
    EXPECT_TRUE(ui.control("?Loc:Amount").readonly) << "the window's own take stays";
    EXPECT_TRUE(ui.press("?Delete").error.empty());
    EXPECT_TRUE(ui.tab("?Sheet1", 2).error.empty());
}

TEST_F(WindowControls, PropertyChangesShowInThePublishedState) {
    open([](rt::Window& w) {
        if (w.event().code != rt::event::Accepted || w.field() != w.number_of("?Cancel")) return;
        // Number 0 addresses the window itself, so its text is the caption.
        w.set_prop(0, rt::prop::Text, "Record Will Be Changed");
        w.set_prop(w.number_of("?Delete"), rt::prop::Disable, 0);
        w.set_prop(w.number_of("?Print"), rt::prop::Hide, 1);
        w.set_prop(w.number_of("?RPT1:TrType"), rt::prop::ReadOnly, 1);
        w.set_prop(w.number_of("?Loc:Amount"), rt::prop::Req, 1);
        w.set_prop(w.number_of("?OK"), rt::prop::Text, "&Save");
        w.set_prop(w.number_of("?Tab:2"), rt::prop::Text, "Logins");
        // Replaces the whole choice list. The published choices hold the texts without the #
        // values.
        w.set_prop(w.number_of("?RPT1:Numbering"), rt::prop::From, "Manual|#1|YYYY|#5");
        rt::Control& list = w["?List"];
        // Columns are numbered from 1 here, while the published `columns` vector is indexed from
        // 0: column 1 is `cols[0]`.
        list.set_column_header(1, "Login");
        list.set_column_width(2, 0);
        list.set_column_picture(2, "@n5");
    });
    ui.press("?Cancel");

    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_FALSE(ui.control("?Delete").disabled);
    EXPECT_TRUE(ui.control("?Print").hidden);
    EXPECT_TRUE(ui.control("?RPT1:TrType").readonly);
    EXPECT_TRUE(ui.control("?Loc:Amount").required);
    EXPECT_EQ(ui.control("?OK").text, "&Save");
    EXPECT_THAT(ui.control("?Sheet1").tabs, ElementsAre("General", "Logins"));
    EXPECT_THAT(ui.control("?RPT1:Numbering").choices, ElementsAre("Manual", "YYYY"));
    const auto& cols = ui.control("?List").columns;
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].header, "Login");
    EXPECT_EQ(cols[1].width, 0);
    EXPECT_EQ(cols[1].picture, "@n5");

    EXPECT_EQ(ui.refused().type("?RPT1:TrType", "X").error, "?RPT1:TrType is read-only");
    ui.key(rt::key::F11);  // the key of a hidden button does nothing
    // The property changes raise no events of their own, and neither the refused typing nor the
    // key of the hidden button adds one; what remains is the press of `?Cancel`.
    EXPECT_THAT(log.take(), ElementsAre("Selected ?Cancel", "Accepted ?Cancel"));
}

TEST_F(WindowControls, ATypedValueIsCutOrRoundedToItsFieldOrRefusedWithAMessage) {
    open();
    ui.type("?RPT1:TrType", "ABCDEFG");  // @s5 cuts
    EXPECT_EQ(vars.code, "ABCDE");
    ui.type("?RPT1:TrType", "Z\u00fc\u2603");  // 6 bytes: the snowman does not fit whole
    EXPECT_EQ(vars.code.view(), "Z\u00fc");
    // The picture accepts the grouping comma, which plain text conversion does not, and the third
    // decimal is rounded to the field's scale: 1234.567 becomes 1234.57.
    ui.type("?Loc:Amount", "1,234.567");
    EXPECT_EQ(rt::Decimal(vars.amount), *rt::Decimal::parse("1234.57"));
    // The published value is formatted anew from the field and padded to the picture's ten
    // characters: two blanks and eight characters of number.
    EXPECT_EQ(ui.control("?Loc:Amount").value, "  1,234.57");
    log.take();

    // Not a number: the window answers with a message and the field keeps its value.
    ui.type("?Loc:Amount", "12x");
    EXPECT_EQ(ui.message().title, "Invalid Input");
    // The message quotes the typed text, in curly quotes.
    EXPECT_EQ(ui.message().text, "\u201c12x\u201d is not a number.");
    EXPECT_EQ(rt::Decimal(vars.amount), *rt::Decimal::parse("1234.57"));
    // The message has to be answered before the test can go on; the focus is then on the same
    // entry, ready for another try.
    ui.answer(rt::Button::Ok);
    EXPECT_THAT(log.take(), ElementsAre("Selected ?Loc:Amount"));  // no Accepted
    EXPECT_EQ(ui.focused(), "?Loc:Amount");

    // Fits the picture but not DECIMAL(7,2): refused the same way.
    ui.type("?Loc:Amount", "123456.5");
    // 123456.5 has six integer digits where the field allows five. It is refused and not cut, and
    // the old value stays.
    EXPECT_EQ(ui.message().title, "Invalid Input");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(rt::Decimal(vars.amount), *rt::Decimal::parse("1234.57"));
}

// An entry that declares no picture takes the one its field's size implies;
// a declared picture stands.
TEST(WindowPictures, AnEntryWithoutAPictureTakesTheOneItsFieldImplies) {
    // Four fields of different type and size; the last is larger than the picture its entry
    // declares.
    struct {
        rt::CSTRING<6> code;
        rt::STRING<3> flags;
        rt::LONG count = 0;
        rt::CSTRING<11> site;
    } v;
    const rt::WindowDef def{.caption = "Pictures",
                            .controls = {rt::entry("?Loc:Code"), rt::entry("?Loc:Flags"),
                                         rt::entry("?Loc:Count"), rt::entry("?Loc:Site", "@s4")}};
    // No UI is needed and the event loop never runs, because `bind` already settles the picture.
    rt::Window w(def);
    w.bind("?Loc:Code", &v.code);
    w.bind("?Loc:Flags", &v.flags);
    w.bind("?Loc:Count", &v.count);
    w.bind("?Loc:Site", &v.site);
    // `CSTRING<6>` implies "@s5", since one byte is the terminator, while `STRING<3>` implies
    // "@s3" with its full size.
    EXPECT_EQ(w["?Loc:Code"].picture(), "@s5");
    EXPECT_EQ(w["?Loc:Flags"].picture(), "@s3");
    // A number field implies no picture, so the entry's stays empty.
    EXPECT_EQ(w["?Loc:Count"].picture(), "");
    // The field could hold 10 bytes, but the declared "@s4" is kept.
    EXPECT_EQ(w["?Loc:Site"].picture(), "@s4");
}

TEST_F(WindowControls, DropListsAndOptionsStoreTheValueOfTheChosenEntry) {
    open();
    // The user picks by the text shown, and the field receives the value behind it: Continuous is
    // stored as "2".
    ui.choose("?RPT1:Numbering", "Continuous");
    EXPECT_EQ(vars.numbering, "2");
    EXPECT_EQ(ui.control("?RPT1:Numbering").value, "Continuous");
    // Positions count from 1.
    EXPECT_EQ(ui.control("?RPT1:Numbering").selected, 2);
    EXPECT_THAT(log.take(), ElementsAre("Selected ?RPT1:Numbering", "NewSelection ?RPT1:Numbering",
                                        "Accepted ?RPT1:Numbering"));

    // The choice is named without its ampersand, although the published texts keep it.
    ui.choose("?Loc:Kind", "Return");
    EXPECT_EQ(vars.kind, 4);
    EXPECT_THAT(ui.control("?Loc:Kind").choices, ElementsAre("&Sales", "&Return"));
    // An option raises no `NewSelection` before `Accepted`, unlike the drop list above.
    EXPECT_THAT(log.take(), ElementsAre("Selected ?Loc:Kind", "Accepted ?Loc:Kind"));

    // A drop list over rows writes the chosen row's text.
    ui.choose("?Loc:TypeText", "Sales Return");
    // Rows have no separate # value, so the text itself is stored.
    EXPECT_EQ(vars.type_text, "Sales Return");
    EXPECT_EQ(ui.control("?Loc:TypeText").selected, 2);
    EXPECT_EQ(ui.refused().choose("?RPT1:Numbering", "Weekly").error,
              "?RPT1:Numbering has no choice \"Weekly\"");
}

TEST_F(WindowControls, AScrolledDropListStepsThroughItsEntriesAndTellsTheScroll) {
    open();
    // Puts the field at "2", the middle of three values, as the starting point of the table below.
    ui.choose("?RPT1:Numbering", "Continuous");
    log.take();
    struct Case {
        int event;
        const char* value;
        std::vector<std::string> events;
    };
    // The steps build on each other: 2 goes to 3, stays at 3, then to 2, 1 and 1 again. Changing
    // or moving a row alters what the later ones must expect. `NewSelection` comes before the
    // scroll event, and just when the value really changed.
    for (const Case& c :
         {Case{rt::event::ScrollDown, "3", {"NewSelection ?RPT1:Numbering", "ScrollDown ?RPT1:Numbering"}},
          // At the last entry the scroll is still told, the value stays.
          Case{rt::event::ScrollDown, "3", {"ScrollDown ?RPT1:Numbering"}},
          Case{rt::event::ScrollUp, "2", {"NewSelection ?RPT1:Numbering", "ScrollUp ?RPT1:Numbering"}},
          Case{rt::event::ScrollTop, "1", {"NewSelection ?RPT1:Numbering", "ScrollTop ?RPT1:Numbering"}},
          Case{rt::event::ScrollUp, "1", {"ScrollUp ?RPT1:Numbering"}}}) {
        SCOPED_TRACE(c.event);
        ui.scroll("?RPT1:Numbering", c.event);
        EXPECT_EQ(vars.numbering, c.value);
        EXPECT_EQ(log.take(), c.events);
    }
}

TEST_F(WindowControls, ListsShowTheirVisibleRowsAndTellSelectionsClicksAndKeys) {
    open([](rt::Window& w) {
        // Alerting the double click makes it arrive as `AlertKey`, which the log at the end of
        // this test expects.
        if (w.event().code == rt::event::OpenWindow) w.alert(rt::key::MouseLeft2);
    });
    // The list sits on the second tab and cannot be reached until that tab is shown.
    ui.tab("?Sheet1", 2);
    EXPECT_THAT(log.take(), ElementsAre("NewSelection ?Sheet1"));
    EXPECT_EQ(ui.control("?Sheet1").selected, 2);
    ui.tab("?Sheet1", 2);  // the tab already shown: nothing happens
    EXPECT_THAT(log.take(), IsEmpty());

    EXPECT_EQ(ui.control("?List").total_rows, 5);
    // Three of the five rows are published, with the level formatted by "@n3" to a width of three.
    EXPECT_THAT(ui.rows("?List"), ElementsAre(ElementsAre("ADMIN", "  9"), ElementsAre("ANN", "  1"),
                                              ElementsAre("BOB", "  2")));
    ui.pick_row("?List", 5);
    EXPECT_EQ(ui.control("?List").selected, 5);
    // With three visible rows, showing row 5 at the bottom puts row 3 at the top: 5 - 3 + 1.
    EXPECT_EQ(ui.control("?List").first_row, 3);  // the selection stays in view
    EXPECT_THAT(log.take(), ElementsAre("Selected ?List", "NewSelection ?List"));

    ui.scroll("?List", rt::event::ScrollUp);
    EXPECT_EQ(ui.control("?List").selected, 4);
    ui.header_click("?List", 2);
    ui.double_click("?List", 2);
    // For a list the scroll is told without a `NewSelection`, though the selection moved to row 4.
    // The double click first selects row 2 and then raises the alerted key.
    EXPECT_THAT(log.take(), ElementsAre("ScrollUp ?List", "HeaderPressed ?List column 2",
                                        "NewSelection ?List", "AlertKey ?List key 5"));
    EXPECT_EQ(ui.refused().pick_row("?List", 6).error, "?List has no row 6");
}

TEST_F(WindowControls, KeysPressTheirButtonOrRaiseAlertKeyWhereAlerted) {
    open([](rt::Window& w) {
        if (w.event().code == rt::event::OpenWindow) {
            // Alerted for the whole window, whichever control has the focus; the next line alerts
            // a key for `?Print` alone.
            w.alert(rt::key::CtrlF8);
            w.alert(w.number_of("?Print"), rt::key::MouseRight);
        }
    });
    ui.key(rt::key::F11);
    ui.key(rt::key::CtrlF8);
    ui.right_click("?Print");
    ui.right_click("?OK");  // not alerted there: nothing
    ui.key(rt::key::F5);    // nobody's key: nothing
    // F11 presses `?Print` without moving the focus, so no `Selected` is logged and the
    // window-wide key that follows is still reported for the entry focused on opening.
    EXPECT_THAT(log.take(), ElementsAre("Accepted ?Print key 122", "AlertKey ?RPT1:TrType key 631",
                                        "AlertKey ?Print key 2"));
}

// `?Delete` stays disabled throughout, and the two presses differ in the `Gate` property alone. A
// posted `Accepted` is delivered either way, so the program has to ask `disabled_accept()` whether
// to act on it.
TEST_F(WindowControls, AnAcceptedEventPostedToADisabledControlIsMarkedForTheFramesGuard) {
    open([this](rt::Window& w) {
        if (w.event().code != rt::event::Accepted) return;
        int del = w.number_of("?Delete");
        // A posted event skips the check that refuses a user's press on a disabled control.
        if (w.field() == w.number_of("?Cancel")) w.post(rt::event::Accepted, del);
        if (w.field() == w.number_of("?Print")) {
            // With `Gate` set, `disabled_accept()` answers false and the same event counts as
            // taken.
            w.set_prop(del, rt::prop::Gate, 1);
            w.post(rt::event::Accepted, del);
        }
        if (w.field() == del) log.note(w.disabled_accept() ? "dropped" : "taken");
    });
    ui.press("?Cancel");
    EXPECT_THAT(log.take(),
                ElementsAre("Selected ?Cancel", "Accepted ?Cancel", "Accepted ?Delete", "dropped"));
    ui.press("?Print");
    EXPECT_THAT(log.take(), ElementsAre("Selected ?Print", "Accepted ?Print", "Accepted ?Delete", "taken"));
}

// A list whose rows come from elsewhere (a paged list class), knowing no total.
class CountingSource : public rt::ListSource {
  public:
    // -1 stands for an unknown number of rows.
    long total() override { return -1; }
    // Positions count from 1 and the rows end at 1000, so a fetch near the end returns fewer than
    // asked: 999 with a count of 4 gives two rows. Past the end it returns none, which is the one
    // sign of the end this source gives.
    std::vector<rt::ListRow> fetch(long first, long count) override {
        std::vector<rt::ListRow> out;
        for (long p = first; p < first + count && p <= 1000; ++p)
            out.push_back({{"row " + std::to_string(p)}});
        return out;
    }
    // The source keeps the selection itself, so the test can read in `sel` what the list chose.
    long selected() override { return sel; }
    void select(long p) override { sel = p; }
    // 0 lies before the first row: nothing is selected yet.
    long sel = 0;
};

const rt::WindowDef kBigList{
    .caption = "Rows",
    .controls = {rt::list("?List", "60L(2)|M~Row~@s20@").rows(4), rt::button("?OK", "OK")}};

TEST(WindowRowSource, AListAsksItsSourceOnlyForTheRowsInView) {
    // Declared before `ui`, so it is destroyed after it; the window holds a bare pointer to the
    // source.
    CountingSource src;
    headless::Ui ui;
    ui.start([&] {
        rt::Window w(kBigList);
        w["?List"].set_source(&src);
        // The loop body is empty because selecting and scrolling are handled by the runtime,
        // without help from the program.
        while (w.next_event()) {
        }
    });
    // The unknown total is published as it is, not replaced by a count.
    EXPECT_EQ(ui.control("?List").total_rows, -1);
    ui.pick_row("?List", 700);
    EXPECT_EQ(src.sel, 700);
    // Row 700 is brought into view at the bottom of four rows, so the first is 697.
    EXPECT_THAT(ui.rows("?List"), ElementsAre(ElementsAre("row 697"), ElementsAre("row 698"),
                                              ElementsAre("row 699"), ElementsAre("row 700")));
    ui.scroll("?List", rt::event::PageDown);
    // A page is the four visible rows: 700 + 4.
    EXPECT_EQ(src.sel, 704);
    // Refused even though the total is unknown, because the source has no row after 1000.
    EXPECT_EQ(ui.refused().pick_row("?List", 1001).error, "?List has no row 1001");
}

}  // namespace
