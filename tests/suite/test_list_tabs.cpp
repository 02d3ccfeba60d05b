// The list shell's linked tabs through the headless UI: the sheet and its
// buttons as published, each tab's list following the highlighted row of the
// tab before, each tab's buttons opening its own form on the right records,
// and what Exit answers. Two small tables declared here; every case runs on
// each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"

namespace {

// Each buffer is one larger than the picture that shows it in the lists of tabbed(): 6 against @s5
// and 21 against @s20.
struct Parent_Record {
    rt::CSTRING<6> Code;
    rt::CSTRING<21> Name;
};

// The definition is built on the first call and kept for the rest of the run. Being a
// function-local static, it is ready whenever static initialization first asks for it, whether
// through kRegParent or through the table object that DEBKO_TABLE declares.
const af::TableDef& PARENT_def() {
    using R = Parent_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TTABPARENT", "TTP");
        d.field<&R::Code>("Code").field<&R::Name>("Name").key("PK", {"Code"}, af::kPrimary);
        return d;
    }();
    return def;
}

struct Child_Record {
    rt::CSTRING<6> Code;
    rt::CSTRING<21> Name;
    // Holds the Code of the parent row and has the same size as that field, so a parent code fits
    // here whole.
    rt::CSTRING<6> ParentCode;
};

const af::TableDef& CHILD_def() {
    using R = Child_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TTABCHILD", "TTC");
        // ParentKey puts ParentCode first, so the entries of one parent stand together in Code
        // order. For P1 that is C1 and then C2, the order the tests expect.
        d.field<&R::Code>("Code")
            .field<&R::Name>("Name")
            .field<&R::ParentCode>("ParentCode")
            .key("PK", {"Code"}, af::kPrimary)
            .key("ParentKey", {"ParentCode", "Code"});
        return d;
    }();
    return def;
}

// These objects are built before main runs, so both definitions are known by the time SetUp calls
// upgrade_schema. Nothing else here creates the two tables that SetUp inserts into.
const af::Register kRegParent(PARENT_def());
const af::Register kRegChild(CHILD_def());

}  // namespace

DEBKO_TABLE(TTABPARENT, Parent_Record, TTP, PARENT_def);
DEBKO_TABLE(TTABCHILD, Child_Record, TTC, CHILD_def);

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a tab's stand-in form saw: the request and the parent and child record at the call.
struct Seen {
    rt::BYTE request;
    std::string parent;
    std::string child;
};

// The forms in the returned window keep the two pointers, so the vectors must outlive both the
// window and the UI. The tests declare them first, which makes them the last to be destroyed.
suite::ListWindow tabbed(std::vector<Seen>* parent_form, std::vector<Seen>* child_form) {
    // Captures the vector pointer by value, so one factory gives each tab a recorder of its own
    // and a test can tell which tab's form was called.
    auto form = [](std::vector<Seen>* seen) -> std::function<void()> {
        return [seen] {
            // The codes are copied into strings before the record is overwritten below. Clipping
            // lets them compare equal to plain literals such as "P2".
            seen->push_back({suite::GLOBALREQUEST(), std::string(rt::clip(TTP.Code.view())),
                             std::string(rt::clip(TTC.Code.view()))});
            // A parent picker in the form reads another parent into the record.
            TTP.Code = "ZZ";
            suite::GLOBALRESPONSE() = suite::RequestCancelled;
        };
    };
    // Insert is a button of the window, yet the Parents tab names it in its update, while Children
    // brings its own buttons. The master of 0 is the index of the Parents tab, and the link
    // matches TTC:ParentCode to TTP:Code: with P1 highlighted, the child list holds C1 and C2.
    return {.procedure = "TestTabs",
            .caption = "Tree",
            .buttons = {{"?Insert", "&Insert"}},
            .select_use = "?Select",
            .exit_use = "?Exit",
            .tabs = {{.text = "Parents",
                      .list = {.id = "ListP",
                               .use = "?ListP",
                               .table = &TTABPARENT,
                               .format = "40L(2)|M~Code~@s5@80L(2)|M~Name~@s20@",
                               .columns = {"TTP:Code", "TTP:Name"}},
                      .update = {"?Insert", "", ""},
                      .form = form(parent_form)},
                     {.text = "Children",
                      .use = "?ChildTab",
                      .list = {.id = "ListC",
                               .use = "?ListC",
                               .table = &TTABCHILD,
                               .format = "40L(2)|M~Code~@s5@80L(2)|M~Name~@s20@40L(2)|M~Parent~@s5@",
                               .columns = {"TTC:Code", "TTC:Name", "TTC:ParentCode"},
                               .master = 0,
                               .link = {{"TTC:ParentCode", "TTP:Code"}}},
                      .buttons = {{"?AddC", "ADD"}, {"?EditC", "Edit"}},
                      .update = {"?AddC", "?EditC", ""},
                      .form = form(child_form)}},
            .print = {"9999999", "Tree"}};
}

// The test parameter names the engine. Every case starts from a new database holding the parents
// P1 and P2 and the children C1 to C3.
class ListTabs : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        setting_ = dbtest::make_database(GetParam());
        // The order matters: the connection needs the setting, the upgrade needs the connection,
        // and the inserts need the upgraded tables.
        af::set_database(setting_);
        af::upgrade_schema(af::connection());
        // Hands the framework the suite's own request and response, so the request a form reads in
        // tabbed() is the one the list shell set.
        af::set_request_globals({&suite::GLOBALREQUEST, &suite::GLOBALRESPONSE});
        af::TableBase::install_field_resolver();
        // P1 gets two children and P2 one, so a child list that failed to follow its parent would
        // differ in both length and codes.
        sql("INSERT INTO DBA.TTABPARENT (Code, Name) VALUES (?, ?)", {"P1", "First"});
        sql("INSERT INTO DBA.TTABPARENT (Code, Name) VALUES (?, ?)", {"P2", "Second"});
        sql("INSERT INTO DBA.TTABCHILD (Code, Name, ParentCode) VALUES (?, ?, ?)", {"C1", "One", "P1"});
        sql("INSERT INTO DBA.TTABCHILD (Code, Name, ParentCode) VALUES (?, ?, ?)", {"C2", "Two", "P1"});
        sql("INSERT INTO DBA.TTABCHILD (Code, Name, ParentCode) VALUES (?, ?, ?)", {"C3", "Three", "P2"});
    }
    void TearDown() override {
        // The connection goes first, so that the database is not dropped while this fixture still
        // holds it open.
        af::close_connection();
        dbtest::drop_database(setting_);
    }
    static void sql(const char* text, std::initializer_list<rt::Value> params) {
        af::connection().execute(text, params);
    }
    static std::vector<std::string> codes(const headless::Ui& ui, const char* list) {
        std::vector<std::string> out;
        // Code is the first column in both lists, so column 0 is enough to identify a row.
        for (auto& r : ui.rows(list)) out.push_back(r.at(0));
        return out;
    }
    std::string setting_;
};

TEST_P(ListTabs, TheSheetHoldsEachListWithItsButtonsAndTheWindowsButtonsFollow) {
    std::vector<Seen> p, c;
    suite::ListWindow w = tabbed(&p, &c);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    const auto& controls = ui.window().controls;
    // The Parents tab declares no use, so its text stands in for the name.
    auto name = [](const rt::ControlState& c) { return c.use.empty() ? c.text : c.use; };
    std::vector<std::string> published;
    // The parent is a position counted from 1, with 0 for a control directly on the window. The
    // first tab has parent 1, which is controls[0], the sheet.
    for (const auto& ctl : controls)
        published.push_back(ctl.kind + " " + name(ctl) + " in " +
                            (ctl.parent ? name(controls.at(ctl.parent - 1)) : ""));
    EXPECT_THAT(published,
                ElementsAre("sheet ?CurrentTab in ", "tab Parents in ?CurrentTab", "list ?ListP in Parents",
                            "tab ?ChildTab in ?CurrentTab", "list ?ListC in ?ChildTab",
                            "button ?AddC in ?ChildTab", "button ?EditC in ?ChildTab", "button ?Insert in ",
                            "button ?Select in ", "button ?Print in ", "button ?Exit in "));
    EXPECT_THAT(ui.control("?CurrentTab").tabs, ElementsAre("Parents", "Children"));
    // Select is among the published controls above even so: without a pick it is hidden, not left
    // out.
    EXPECT_TRUE(ui.control("?Select").hidden);
    ui.press("?Exit");
    EXPECT_TRUE(ui.finished());
}

TEST_P(ListTabs, TheListOnALaterTabFollowsTheHighlightedRowBefore) {
    // The row goes in before the window starts, so the parent list already shows it as row 3.
    sql("INSERT INTO DBA.TTABPARENT (Code, Name) VALUES (?, ?)", {"P3", "Childless"});
    std::vector<Seen> p, c;
    suite::ListWindow w = tabbed(&p, &c);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    // Nothing has been picked yet, so this checks that the first parent, P1, is highlighted on
    // opening.
    EXPECT_THAT(codes(ui, "?ListC"), ElementsAre("C1", "C2"));
    ui.pick_row("?ListP", 2);
    EXPECT_THAT(codes(ui, "?ListC"), ElementsAre("C3"));
    ui.pick_row("?ListP", 3);
    EXPECT_THAT(codes(ui, "?ListC"), IsEmpty());
    ui.press("?Exit");
}

TEST_P(ListTabs, EachTabsButtonsCallItsOwnFormOnTheHighlightedParent) {
    // child_form decides both whether the test moves to the Children tab and which of the two
    // recorders must receive the call.
    struct Case {
        const char* name;
        std::function<void(headless::Ui&)> act;
        long parent_row;
        bool child_form;
        Seen seen;
    };
    auto press = [](const char* b) { return [b](headless::Ui& ui) { ui.press(b); }; };
    const Case cases[] = {
        {"?Insert", press("?Insert"), 2, false, {suite::InsertRecord, "P2", ""}},
        {"?AddC", press("?AddC"), 2, true, {suite::InsertRecord, "P2", ""}},
        {"?EditC", press("?EditC"), 1, true, {suite::ChangeRecord, "P1", "C1"}},
        {"double-click on a child",
         [](headless::Ui& ui) { ui.double_click("?ListC", 2); },
         1,
         true,
         {suite::ChangeRecord, "P1", "C2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<Seen> p, c;
        suite::ListWindow w = tabbed(&p, &c);
        headless::Ui ui;
        ui.start([&] { suite::ListProcedure(w).run(); });
        // The parent is picked while its tab is still in front. The child list and the record
        // passed to the form both depend on this row.
        ui.pick_row("?ListP", k.parent_row);
        // Sheet tabs count from 1 here, so 2 is Children, whereas master and before_update count
        // tabs from 0.
        if (k.child_form) ui.tab("?CurrentTab", 2);
        k.act(ui);
        const std::vector<Seen>& called = k.child_form ? c : p;
        EXPECT_TRUE((k.child_form ? p : c).empty());
        // Stops the case when the form was not called exactly once, since the lines below index
        // the first entry.
        ASSERT_EQ(called.size(), 1u);
        EXPECT_EQ(called[0].request, k.seen.request);
        EXPECT_EQ(called[0].parent, k.seen.parent);
        // The child is compared for changes only, because an insert starts from no existing child
        // row.
        if (k.seen.request == suite::ChangeRecord) EXPECT_EQ(called[0].child, k.seen.child);
        if (k.child_form) {
            // The parent's record is the highlighted parent again, whatever the form read into it.
            ui.press("?AddC");
            // The first call left ZZ in the parent record. A shell that did not restore the
            // highlighted row would pass ZZ on to this second call.
            ASSERT_EQ(c.size(), 2u);
            EXPECT_EQ(c[1].parent, k.seen.parent);
        }
        ui.press("?Exit");
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(ListTabs, ALevelWithoutRowsLeavesNoRecordOfAnotherBranch) {
    sql("INSERT INTO DBA.TTABPARENT (Code, Name) VALUES (?, ?)", {"P3", "Childless"});
    std::vector<Seen> p, c;
    suite::ListWindow w = tabbed(&p, &c);
    headless::Ui ui;
    ui.start([&] { suite::ListProcedure(w).run(); });
    // The highlight moves from P1, which has children, to P3, which has none. The child record
    // must then be empty and not still hold C1.
    ui.pick_row("?ListP", 3);
    ui.tab("?CurrentTab", 2);
    ui.press("?AddC");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].parent, "P3");
    EXPECT_EQ(c[0].child, "");
    ui.press("?Exit");
}

TEST_P(ListTabs, BeforeUpdateRunsForItsOwnListWithTheRequest) {
    std::vector<Seen> p, c;
    suite::ListWindow w = tabbed(&p, &c);
    std::vector<std::pair<size_t, int>> before;
    headless::Ui ui;
    ui.start([&] {
        // The procedure is a named object here, because the callback has to be registered between
        // construction and run().
        suite::ListProcedure l(w);
        // Index 1 is the Children tab, counted from 0. Insert on the parent tab must therefore
        // leave the vector empty, and Edit on the child tab must add one entry.
        l.before_update(1, [&](suite::ListProcedure&, rt::BYTE request) { before.push_back({1, request}); });
        l.run();
    });
    ui.press("?Insert");
    EXPECT_THAT(before, IsEmpty());
    ui.tab("?CurrentTab", 2);
    ui.press("?EditC");
    EXPECT_THAT(before, ElementsAre(std::pair<size_t, int>{1, suite::ChangeRecord}));
    ui.press("?Exit");
}

TEST_P(ListTabs, ExitAnswersAsDeclaredAndCancelsAPick) {
    struct Case {
        const char* name;
        rt::BYTE exit_answer;
        rt::BYTE request;
        rt::BYTE response;
    };
    // The third case sets a declared answer against a pick: RequestCompleted is declared, but
    // under SelectRecord leaving by Exit still answers RequestCancelled.
    const Case cases[] = {
        {"cancels as the close box", 0, 0, suite::RequestCancelled},
        {"declared answer", suite::RequestCompleted, 0, suite::RequestCompleted},
        {"declared answer while picking", suite::RequestCompleted, suite::SelectRecord,
         suite::RequestCancelled},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<Seen> p, c;
        suite::ListWindow w = tabbed(&p, &c);
        w.exit_answer = k.exit_answer;
        rt::BYTE response = 0;
        headless::Ui ui;
        ui.start([&] {
            // The request is set just before run() and the response copied right after it, both
            // inside the session's function, so the comparison outside uses the copy.
            suite::GLOBALREQUEST() = k.request;
            suite::ListProcedure(w).run();
            response = suite::GLOBALRESPONSE();
        });
        ui.press("?Exit");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(response, k.response);
    }
}

TEST_P(ListTabs, AWindowDeclaringBothListsAndTabsDoesNotOpen) {
    std::vector<Seen> p, c;
    suite::ListWindow w = tabbed(&p, &c);
    // The window already has tabs, so this one entry in lists makes the declaration contradictory.
    w.lists.push_back({.table = &TTABPARENT, .columns = {"TTP:Code"}});
    // No headless UI is started, because run() must throw before there is a window to drive.
    EXPECT_THROW(suite::ListProcedure(w).run(), std::logic_error);
}

DEBKO_INSTANTIATE_ENGINES(ListTabs);

}  // namespace
