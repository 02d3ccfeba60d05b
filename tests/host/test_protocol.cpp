// The protocol's JSON on plain data: which actions are taken and which are
// refused as malformed, and how a window state goes out.
#include <gtest/gtest.h>

#include "host/protocol.h"
#include "runtime/event.h"
#include "runtime/message.h"

namespace {

using nlohmann::json;

// One row of the table: the JSON sent, whether it should be taken, and the three fields compared
// when it is. The action's other values, such as the text of a type, the target of a movecolumn or
// the width of a sizecolumn, have no field here and go unchecked.
struct ActionCase {
    const char* json_text;
    bool ok;
    // In a refused case this and the two fields below are filler, since the test returns before
    // comparing them.
    rt::UiAct act;
    // Which value this holds depends on the action: the key code, the row, the scroll event, the
    // column being moved or sized, the button or the posted event. It is 0 where the action
    // carries none, as with press or close.
    long number;
    // A control given by name stays as it is, while one given by number becomes a hash sign and
    // the number, so 7 is expected as "#7". It is empty for actions that name no control.
    const char* control;
};

class ParseAction : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ParseAction, ReadsOrRefuses) {
    const ActionCase& c = GetParam();
    std::string error;
    // json::parse throws on text that is not JSON, so even the refused cases must be well formed;
    // what is refused is their content.
    auto a = host::parse_action(json::parse(c.json_text), &error);
    // ASSERT rather than EXPECT, because the comparisons below dereference the optional, which
    // must not happen when it is empty. The reason from the parser is printed with the failure.
    ASSERT_EQ(a.has_value(), c.ok) << c.json_text << ": " << error;
    if (!c.ok) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(a->act, c.act);
    EXPECT_EQ(a->number, c.number);
    EXPECT_EQ(a->control, c.control);
}

// The refused cases mostly spoil one thing in an otherwise plausible action: a window sent as "3"
// or -1, a control, row or width of 0, a missing text or target column. An answer is taken without
// a window, but a close without one is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseAction,
    ::testing::Values(
        ActionCase{R"({"action":"type","window":3,"control":"?Loc:Name","text":"abc"})", true,
                   rt::UiAct::Type, 0, "?Loc:Name"},
        ActionCase{R"({"action":"press","window":3,"control":7})", true, rt::UiAct::Press, 0, "#7"},
        ActionCase{R"({"action":"key","window":3,"key":631})", true, rt::UiAct::Key, 631, ""},
        ActionCase{R"({"action":"rightclick","window":3,"control":"?Print"})", true, rt::UiAct::RightClick, 0,
                   "?Print"},
        ActionCase{R"({"action":"pickrow","window":3,"control":"?List","row":120})", true, rt::UiAct::PickRow,
                   120, "?List"},
        ActionCase{R"({"action":"scroll","window":3,"control":"?List","scroll":"pagedown"})", true,
                   rt::UiAct::Scroll, rt::event::PageDown, "?List"},
        ActionCase{R"({"action":"movecolumn","window":3,"control":"?List","from":2,"to":1})", true,
                   rt::UiAct::MoveColumn, 2, "?List"},
        ActionCase{R"({"action":"sizecolumn","window":3,"control":"?List","column":3,"width":60})", true,
                   rt::UiAct::SizeColumn, 3, "?List"},
        ActionCase{R"({"action":"answer","button":"Yes"})", true, rt::UiAct::Answer,
                   static_cast<long>(rt::Button::Yes), ""},
        ActionCase{R"({"action":"post","window":3,"event":1023})", true, rt::UiAct::Post, 1023, ""},
        ActionCase{R"({"action":"close","window":3})", true, rt::UiAct::Close, 0, ""},
        // Malformed: each gets a reason and no action.
        ActionCase{R"([1,2])", false, rt::UiAct::Post, 0, ""},
        ActionCase{R"({"window":3})", false, rt::UiAct::Post, 0, ""},
        ActionCase{R"({"action":"explode","window":3})", false, rt::UiAct::Post, 0, ""},
        ActionCase{R"({"action":"type","window":3,"control":"?Loc:Name"})", false, rt::UiAct::Post, 0, ""},
        ActionCase{R"({"action":"press","window":"3","control":7})", false, rt::UiAct::Post, 0, ""},
        ActionCase{R"({"action":"press","window":-1,"control":7})", false, rt::UiAct::Post, 0, ""},
        ActionCase{R"({"action":"press","window":3,"control":0})", false, rt::UiAct::Post, 0, ""},
        ActionCase{R"({"action":"pickrow","window":3,"control":"?List","row":0})", false, rt::UiAct::Post, 0,
                   ""},
        ActionCase{R"({"action":"scroll","window":3,"control":"?List","scroll":"sideways"})", false,
                   rt::UiAct::Post, 0, ""},
        ActionCase{R"({"action":"answer","button":"Maybe"})", false, rt::UiAct::Post, 0, ""},
        ActionCase{R"({"action":"movecolumn","window":3,"control":"?List","from":2})", false, rt::UiAct::Post,
                   0, ""},
        ActionCase{R"({"action":"sizecolumn","window":3,"control":"?List","column":1,"width":0})", false,
                   rt::UiAct::Post, 0, ""},
        // Only the reload may be sent from outside; the loop's own events may not.
        ActionCase{R"({"action":"post","window":3,"event":513})", false, rt::UiAct::Post, 0, ""},
        ActionCase{R"({"action":"close"})", false, rt::UiAct::Post, 0, ""}));

TEST(StateJson, CarriesTextsAsTheyAreAndOmitsDefaults) {
    rt::UiState s;
    s.active = 4;
    rt::WindowState w;
    w.id = 4;
    w.caption = "<b>Notes</b> & more";
    w.waiting = true;
    rt::ControlState entry;
    entry.number = 1;
    entry.kind = "entry";
    entry.use = "?Loc:Name";
    entry.value = "<script>alert(1)</script>";
    entry.disabled = true;
    rt::ControlState list;
    list.number = 2;
    list.kind = "list";
    // The fourth value, "R", is the one expected back under "align".
    list.columns = {{1, "No", 40, "R", "@n6", false}};
    list.rows = {{{"1"}, {""}, "", ""}};
    // The list holds one row yet claims 250, so the totals must come from these fields and not
    // from counting rows. The three numbers differ, so mixing up two keys would fail the test.
    list.first_row = 11;
    list.total_rows = 250;
    list.selected = 12;
    w.controls = {entry, list};
    s.windows = {w};
    rt::MessageState m;
    m.text = "Delete ?|Really";
    m.lines = {"Delete ?", "Really"};
    m.buttons = {"Yes", "No"};
    m.default_button = "No";
    s.messages = {m};

    json j = host::state_json(s);
    // These references are const, and operator[] on a const json must not be used for a missing
    // key. That is why absence is tested with contains.
    const json& jw = j["windows"][0];
    EXPECT_EQ(jw["caption"], "<b>Notes</b> & more");
    const json& je = jw["controls"][0];
    EXPECT_EQ(je["value"], "<script>alert(1)</script>");
    EXPECT_TRUE(je["disabled"]);
    // The entry leaves hidden and readonly unset, and a flag at its default is left out rather
    // than written as false.
    EXPECT_FALSE(je.contains("hidden"));
    EXPECT_FALSE(je.contains("readonly"));
    const json& jl = jw["controls"][1];
    EXPECT_EQ(jl["firstRow"], 11);
    EXPECT_EQ(jl["totalRows"], 250);
    EXPECT_EQ(jl["selected"], 12);
    EXPECT_EQ(jl["columns"][0]["align"], "R");
    EXPECT_FALSE(jl["rows"][0].contains("icons"));
    EXPECT_EQ(j["messages"][0]["lines"][1], "Really");
    EXPECT_EQ(j["messages"][0]["default"], "No");
}

// A window of blank caption is titled by the menu entry that started its
// thread; a captioned one, or one of a thread the menu did not start, is not.
TEST(StateJson, ABlankCaptionTakesTheTitleOfItsThreadsMenuEntry) {
    rt::UiState s;
    // The label is the same for each window, so only thread and caption can decide the title.
    auto window = [](int id, int thread, std::string caption) {
        rt::WindowState w;
        w.id = id;
        w.thread = thread;
        w.label = "P1$BROWSEWINDOW";
        w.caption = std::move(caption);
        return w;
    };
    // Window 1 is blank on thread 1 and gets "Group A3"; window 2 shares that thread but has its
    // own caption. Window 3 shows that three spaces count as blank, and window 4's thread 3 is not
    // in the map.
    s.windows = {window(1, 1, ""), window(2, 1, "Browse Records..."), window(3, 2, "   "), window(4, 3, "")};
    std::map<int, std::string> titles = {{1, "Group A3"}, {2, "Customer Group D"}};
    host::StateRequest request;
    // The request keeps a pointer to the map, so the map must stay alive until state_json returns.
    request.titles = &titles;
    json j = host::state_json(s, request);
    EXPECT_EQ(j["windows"][0]["title"], "Group A3");
    EXPECT_FALSE(j["windows"][1].contains("title"));
    EXPECT_EQ(j["windows"][2]["title"], "Customer Group D");
    EXPECT_FALSE(j["windows"][3].contains("title"));
}

}  // namespace

namespace {

// A paged list's pager leaves out what the list does not know.
TEST(StateJson, ThePagerCarriesOnlyWhatTheListKnows) {
    struct Case {
        const char* what;
        // The values run first, count, more_before, more_after, total. A first of 0 and a total of
        // -1 mean unknown and are left out, whereas a count or total of 0 is a real answer and is
        // written, as the empty case shows.
        std::optional<rt::PagerState> pager;
        json expected;  // null: no pager at all
    } cases[] = {
        {"a list holding all its rows", std::nullopt, nullptr},
        {"first page of many",
         rt::PagerState{1, 10, false, true, -1},
         {{"first", 1}, {"count", 10}, {"more_before", false}, {"more_after", true}}},
        {"after a jump to the end",
         rt::PagerState{0, 10, true, false, -1},
         {{"count", 10}, {"more_before", true}, {"more_after", false}}},
        {"both ends seen",
         rt::PagerState{8, 5, true, false, 12},
         {{"first", 8}, {"count", 5}, {"more_before", true}, {"more_after", false}, {"total", 12}}},
        {"empty",
         rt::PagerState{0, 0, false, false, 0},
         {{"count", 0}, {"more_before", false}, {"more_after", false}, {"total", 0}}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure, since the cases share the same checks.
        SCOPED_TRACE(c.what);
        rt::UiState s;
        rt::WindowState w;
        rt::ControlState list;
        list.number = 1;
        list.kind = "list";
        list.columns = {{1, "No", 40, "R", "@n6", false}};
        list.pager = c.pager;
        w.controls = {list};
        s.windows = {w};
        json j = host::state_json(s);
        const json& jl = j["windows"][0]["controls"][0];
        // The null case needs its own branch because there is no "pager" key to read. In the other
        // cases whole objects are compared, so an extra key fails as surely as a missing one.
        if (c.expected.is_null())
            EXPECT_FALSE(jl.contains("pager"));
        else
            EXPECT_EQ(jl["pager"], c.expected);
    }
}

}  // namespace
