// Rights run by the frame: the list, form and process shells and a window
// manager of a procedure's own take their rights from a declaration, and the
// frame applies them at opening, after every event, on Ctrl+F8, in the lists'
// Insert, Change and Delete and when the window regains the focus. Driven
// through the headless UI on each engine, on a small table declared here.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "appframe/windowmanager.h"
#include "runtime/event.h"
#include "runtime/window.h"
#include "suite/form_procedure.h"
#include "suite/frame_rights.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/rights_list.h"
#include "support/headless_ui.h"
#include "test_rights_fixture.h"

namespace {

// The tests open windows through headless::Ui while ANN is logged in and compare the state of
// their controls with the items granted to her. SetUp registers the rights lists, adds ANN and
// inserts three documents; a test then grants or withdraws items, before opening a window or while
// one is open. What the procedures' own code did comes back through the fixture's Seen. The
// numbers given to grant and withdraw are 1-based positions in a list's item string, so reordering
// such a string changes what the tests grant.
struct Doc_Record {
    rt::LONG Id = 0;
    rt::CSTRING<11> Code;
    rt::CSTRING<31> Name;
};

// The definition is a function-local static, built by the first call, so it is ready even when
// that call comes from the initialiser of a namespace-scope object such as kRegDoc.
const af::TableDef& DOC_def() {
    using R = Doc_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("TFRDOC", "TFRD");
        d.field<&R::Id>("Id").field<&R::Code>("Code").field<&R::Name>("Name").key("PK", {"Id"}, af::kPrimary);
        return d;
    }();
    return def;
}

const af::Register kRegDoc(DOC_def());

}  // namespace

// The unnamed namespace is closed before this line and reopened after it, so the macro expands at
// global scope.
DEBKO_TABLE(TFRDOC, Doc_Record, TFRD, DOC_def);

namespace {

using suite::rights::Grantee;

// Items of the document list: 1 Access, 2 Insert, 3 Change, 4 Delete, 5 Print, 6 Post.
const suite::RightsList kDocRights{
    "TFrameDocs",
    "Access|Insert|Change|Delete|Print|Post" + std::string(26, '|'),
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE"), suite::without("Print").hide("?Print").level3(),
     suite::without("Post").disable("?Post")}};

// The document form shares the list's rights name, with a list of its own.
const suite::RightsList kDocFormRights{
    "TFrameDocs", "Access||||Print" + std::string(27, '|'), {suite::without("Print").hide("?FPrint")}};

// A list whose Insert item governs no control: only the guard keeps it.
const suite::RightsList kGuardRights{"TFrameGuard", "Access|Insert" + std::string(30, '|')};

// Items of the posting windows: 1 Access, 2 Post, 3 Print.
const suite::RightsList kPostRights{
    "TFramePost",
    "Access|Post|Print" + std::string(29, '|'),
    {suite::without("Post").disable("?Post"), suite::without("Print").hide("?Print").level3()}};

// ?FPrint is the one control here that kDocFormRights governs.
const rt::WindowDef kFormWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Document",
    .controls = {rt::prompt("&Code:"), rt::entry("?TFRD:Code", "@s10"), rt::button("?FPrint", "&Print"),
                 rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};
// Holds plain pointers to the window, the table and the rights, so all three must outlive it; they
// are namespace-scope objects here.
const suite::FormWindow kDocForm{.window = &kFormWindow, .table = &TFRDOC, .rights = &kDocFormRights};

// Shared by the process shell, through kPostDialog, and by TFramePostOwn, so kPostRights finds the
// same control names both ways. ?Unlock is governed by no item and stays pressable with Access
// alone.
const rt::WindowDef kPostWindow{
    .label = "P1$WINDOW",
    .caption = "Post Documents",
    .controls = {rt::button("?Post", "&Post"), rt::button("?Print", "P&rint"),
                 rt::button("?Unlock", "&Unlock"), rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};
const suite::ProcessWindow kPostDialog{.window = &kPostWindow, .rights = &kPostRights};

const rt::WindowDef kChildWindow{
    .label = "P1$WINDOW", .caption = "Child", .controls = {rt::button("?Close", "Close")}};

// A window the list opens over itself; closing it gives the list the focus again.
void child_window() {
    rt::Window w(kChildWindow);
    af::WindowManager wm(w, "TFrameChild");
    // Pressing ?Close has to end RUN, because the focus test relies on the list coming back to the
    // front afterwards.
    wm.ADDITEM(w.number_of("?Close"), suite::RequestCancelled);
    wm.RUN();
}

// Builds the same list for different rights. The rights are kept as a pointer and must outlive the
// result. With kDocRights, ?Print and ?Post are governed and ?Other is not, so ?Other serves both
// as the button that must stay usable and as a place to hang a procedure's own code.
suite::ListWindow doc_list(const suite::RightsList* rights, std::function<void()> form) {
    suite::ListWindow w;
    w.procedure = "TFrameDocList";
    w.caption = "Documents";
    w.first().table = &TFRDOC;
    w.first().format = "40L(2)|M~Code~@s10@80L(2)|M~Name~@s30@";
    w.first().columns = {{"TFRD:Code"}, {"TFRD:Name"}};
    w.sorts = {{"Code", "TFRD:Code"}};
    w.buttons = {{"?Print", "&Print"}, {"?Post", "P&ost"}, {"?Other", "O&ther"}};
    w.form = std::move(form);
    w.rights = rights;
    return w;
}

// What a procedure's code saw while it ran.
struct Seen {
    // -1 means that no body has stored an answer yet.
    std::atomic<int> response{-1};
    std::atomic<int> forms{0};
    std::atomic<int> posts{0};
    std::atomic<int> rights_keys{0};  // Ctrl+F8 reaching the procedure's own handling
    std::atomic<bool> started{false};
    // Handed to flag() itself, which sets it from the rights; the bodies do not assign it.
    bool can_print = false;  // the procedure's flag from "Print"
};

// A procedure with a window manager of its own: Post counts, Unlock enables
// Post by the procedure's own code, and it watches for the rights key.
class PostManager : public af::WindowManager {
  public:
    PostManager(rt::Window& w, Seen& seen) : WindowManager(w, "TFramePostOwn"), seen_(seen) {}

    int INIT() override {
        int r = WindowManager::INIT();
        // Set only when the base class lets the opening go on, so a refused Access leaves it
        // false.
        if (r == af::ResultGoOn) seen_.started = true;
        return r;
    }
    // The base class runs first, but its result does not decide whether a post is counted. The
    // count therefore stays at 0 only if a refused event never reaches this override, and that is
    // what the test of the dropped event measures.
    int TAKEACCEPTED() override {
        int r = WindowManager::TAKEACCEPTED();
        if (field() == window().number_of("?Post")) ++seen_.posts;
        if (field() == window().number_of("?Unlock")) window()["?Post"].enable();
        return r;
    }
    // The alert key can arrive as a field event or as a window event, so both overrides count it,
    // before the base class sees it.
    int TAKEFIELDEVENT() override {
        if (event() == rt::event::AlertKey && keycode() == rt::key::CtrlF8) ++seen_.rights_keys;
        return WindowManager::TAKEFIELDEVENT();
    }
    int TAKEWINDOWEVENT() override {
        if (event() == rt::event::AlertKey && keycode() == rt::key::CtrlF8) ++seen_.rights_keys;
        return WindowManager::TAKEWINDOWEVENT();
    }

  private:
    Seen& seen_;
};

void TFramePostOwn(Seen& seen) {
    rt::Window w(kPostWindow);
    PostManager wm(w, seen);
    wm.ADDITEM(w.number_of("?Cancel"), suite::RequestCancelled);
    // Attached before RUN so that the opening is already checked, and held in a named local so
    // that it lives until RUN has returned.
    auto rights = suite::use_rights(wm, kPostRights);
    seen.response = wm.RUN();
}

class FrameRightsTest : public rightstest::SuiteDbTest {
  protected:
    // The base class goes first, since the steps below use its context_ and the database. A fatal
    // failure here makes GoogleTest skip the test body.
    void SetUp() override {
        SuiteDbTest::SetUp();
        af::TableBase::install_field_resolver();
        suite::rights::Store store;
        // kDocRights and kDocFormRights carry the same name, so one of these calls meets a name
        // that is already registered and must still succeed.
        for (const auto* l : {&kDocRights, &kDocFormRights, &kGuardRights, &kPostRights})
            ASSERT_TRUE(store.register_rights(l->name(), l->item_list()));
        suite::rights::User ann;
        ann.login = "ANN";
        ASSERT_TRUE(store.add_user(ann, "pw"));
        // The grants below are made to the user ANN, so the session has to carry that login for
        // them to count.
        context_->CurrentLogin = "ANN";
        // For i = 2 this inserts (2, "D2", "Doc 2"). Codes rise with the Ids, so the list's sort
        // on Code keeps the rows in Id order.
        for (int i = 1; i <= 3; ++i)
            af::connection().execute("INSERT INTO DBA.TFRDOC (Id, Code, Name) VALUES (?, ?, ?)",
                                     {i, "D" + std::to_string(i), "Doc " + std::to_string(i)});
    }

    // Adds to what ANN already holds and takes nothing back. The store is addressed by the list's
    // name, so a grant through kDocRights also counts for kDocFormRights. A failed ASSERT_TRUE
    // leaves only this helper; the test goes on.
    static void grant(const suite::RightsList& l, std::initializer_list<int> items) {
        for (int k : items) ASSERT_TRUE(suite::rights::Store().grant(Grantee::user("ANN"), l.name(), k));
    }
    // Must also succeed for an item that ANN does not hold, because the loops below withdraw
    // before their first grant.
    static void withdraw(const suite::RightsList& l, std::initializer_list<int> items) {
        for (int k : items) ASSERT_TRUE(suite::rights::Store().withdraw(Grantee::user("ANN"), l.name(), k));
    }
    static void grant_all_but_access(const suite::RightsList& l) {
        // Starts at 2 because item 1 is Access in these lists.
        for (int k = 2; k <= suite::rights::kItems; ++k)
            ASSERT_TRUE(suite::rights::Store().grant(Grantee::user("ANN"), l.name(), k));
    }
    // Wrapping the body carries the test's login context to the thread that runs it; without it
    // the windows would not be opened as ANN.
    static void start(headless::Ui& ui, std::function<void()> body) {
        ui.start(suite::in_this_context(std::move(body)));
    }
    // The update form of the list: counts its calls and answers cancelled.
    std::function<void()> counting_form() {
        // Captures the fixture, not a local, so the count can be read after the list has closed.
        return [this] {
            ++seen.forms;
            suite::GLOBALRESPONSE() = suite::RequestCancelled;
        };
    }

    // GoogleTest builds a new fixture for each test, so this starts from its defaults there. Tests
    // that loop over cases must reset the fields they check.
    Seen seen;
};

TEST_P(FrameRightsTest, OnlyAccessOpensTheListWithEveryGovernedControlTaken) {
    grant(kDocRights, {1});
    const auto w = doc_list(&kDocRights, counting_form());
    headless::Ui ui;
    start(ui, [&] { suite::ListProcedure(w).run(); });
    ASSERT_EQ(ui.caption(), "Documents");
    // Access alone shows all the data; only the governed controls are taken.
    EXPECT_EQ(ui.rows("?LIST").size(), 3u);
    for (const char* use : {"?INSERT", "?CHANGE", "?DELETE", "?Post"})
        EXPECT_TRUE(ui.control(use).disabled) << use;
    EXPECT_TRUE(ui.control("?Print").hidden);
    EXPECT_TRUE(ui.control("?Other").usable);

    // The runtime refuses what the rights took, whoever sends it.
    struct Refusal {
        const char* use;
        const char* error;
    } refusals[] = {
        {"?INSERT", "?INSERT is disabled"}, {"?Post", "?Post is disabled"}, {"?Print", "?Print is hidden"}};
    for (const auto& r : refusals) EXPECT_EQ(ui.refused().press(r.use).error, r.error);

    // Keys and a double-click reach no form either.
    ui.key(rt::key::Insert);
    ui.key(rt::key::Delete);
    ui.double_click("?LIST", 2);
    // counting_form would add one for each call, so 0 shows that neither the keys nor the
    // double-click got through, and the next check shows that the refusal was silent.
    EXPECT_EQ(seen.forms, 0);
    EXPECT_FALSE(ui.has_message());
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
}

// Items 2 and up are all granted, so only the lack of Access can explain a refusal. Each case sets
// started from a hook of its own kind, to show that none of the procedure's code ran before the
// check.
TEST_P(FrameRightsTest, WithoutAccessNoShellOpensAndTheCallerSeesCancelled) {
    grant_all_but_access(kDocRights);
    grant_all_but_access(kPostRights);
    const auto list = doc_list(&kDocRights, counting_form());
    struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"list",
         [&] {
             suite::ListProcedure l(list);
             l.on_open([&](suite::ListProcedure&) { seen.started = true; });
             seen.response = l.run();
         }},
        {"form",
         [&] {
             // The request is a per-thread value, so it is set inside the body, on the thread that
             // runs the form.
             suite::GLOBALREQUEST() = suite::ChangeRecord;
             suite::FormProcedure f(kDocForm, "fTFrameDoc");
             // This hook runs before the window opens, so started staying false means that Access
             // is checked even earlier than the form's own request check.
             f.on_request([&] {
                 seen.started = true;
                 return suite::Check::ok();
             });
             f.run();
             seen.response = suite::GLOBALRESPONSE();
         }},
        {"process",
         [&] {
             suite::ProcessProcedure p(kPostDialog, "TFramePostDialog");
             p.on_open([&](suite::ProcessProcedure&) { seen.started = true; });
             p.run();
             seen.response = suite::GLOBALRESPONSE();
         }},
        {"own window manager", [&] { TFramePostOwn(seen); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share seen; without the reset, the cancelled answer of one case would satisfy
        // the check of the next.
        seen.started = false;
        seen.response = -1;
        headless::Ui ui;
        start(ui, c.run);
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, suite::kAccessRestrictedText);
        EXPECT_EQ(ui.message().title, suite::kAccessRestrictedTitle);
        // Counted while the message is still up: the refusal comes before any window is opened,
        // not by closing one.
        EXPECT_EQ(ui.window_count(), 0);
        ui.answer(rt::Button::Ok);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(seen.response, suite::RequestCancelled);
        EXPECT_FALSE(seen.started);
    }
}

TEST_P(FrameRightsTest, WhatTheProceduresCodeGivesBackIsTakenAgainAfterTheSameEvent) {
    grant(kDocRights, {1, 2, 3, 4});  // no Print, no Post
    std::atomic<int> list_events{0};
    const auto w = doc_list(&kDocRights, counting_form());
    headless::Ui ui;
    start(ui, [&] {
        suite::ListProcedure l(w);
        // The procedure's own logic: Post usable whenever a row is highlighted.
        l.on_new_selection([&](suite::ListProcedure& p) {
            // Passing false enables the button, against the rights, since item 6 is not granted.
            p.disable("?Post", false);
            ++list_events;
        });
        l.on_accepted("?Other", [](suite::ListProcedure& p) {
            p.hide("?Print", false);
            // Item 2 is granted, so the rights alone would leave ?INSERT usable; it must
            // nevertheless stay as the procedure set it.
            p.disable("?INSERT");  // applying never gives back
        });
        l.run();
    });
    ui.pick_row("?LIST", 2);
    // Without this check the next one could pass for the wrong reason, as ?Post is already
    // disabled from the opening.
    EXPECT_GT(list_events, 0);
    EXPECT_TRUE(ui.control("?Post").disabled);
    ui.press("?Other");
    EXPECT_TRUE(ui.control("?Print").hidden);
    EXPECT_TRUE(ui.control("?INSERT").disabled);
    EXPECT_FALSE(ui.control("?CHANGE").disabled);
    ui.press("?EXIT");
}

TEST_P(FrameRightsTest, CtrlF8RegistersTheListAndDoesNothingElse) {
    grant(kPostRights, {1});
    // SetUp has registered the items already. They are deleted so that the items read back below
    // can only have been written by the key.
    af::connection().execute("DELETE FROM DBA.RIGHTSITEMS");
    headless::Ui ui;
    start(ui, [&] { TFramePostOwn(seen); });
    ASSERT_EQ(ui.caption(), "Post Documents");
    ui.key(rt::key::CtrlF8);
    auto registered = suite::rights::Store().rights_name(kPostRights.name());
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->items, kPostRights.items());
    // PostManager counts the key in both of its event overrides, so 0 means that the frame
    // consumed it before either was called.
    EXPECT_EQ(seen.rights_keys, 0);
    EXPECT_EQ(seen.posts, 0);
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.window_count(), 1);
    // The running window keeps the mask it read.
    EXPECT_TRUE(ui.control("?Post").disabled);
    EXPECT_TRUE(ui.control("?Print").hidden);
    ui.press("?Cancel");
    EXPECT_EQ(seen.response, suite::RequestCancelled);
}

// The second case is the counterpart: with item 2 granted the same posted event is counted once,
// so the 0 in the first case is not due to an event that never arrived.
TEST_P(FrameRightsTest, AnAcceptedEventOfADisabledButtonIsDropped) {
    struct Case {
        std::initializer_list<int> granted;
        int posts;
    } cases[] = {{{1}, 0}, {{1, 2}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posts);
        // Grants stay in the store from one pass to the next, so item 2 is cleared first. Access
        // is simply granted again, which must succeed.
        withdraw(kPostRights, {2});
        grant(kPostRights, c.granted);
        seen.posts = 0;
        headless::Ui ui;
        start(ui, [&] { TFramePostOwn(seen); });
        // Enabled by the procedure's code, taken again after the event.
        ui.press("?Unlock");
        EXPECT_EQ(ui.control("?Post").disabled, c.posts == 0);
        // The event is posted directly because a normal press on a disabled button is already
        // refused by the runtime and would not test the frame.
        ui.post_from_outside(rt::event::Accepted, "?Post");
        EXPECT_EQ(seen.posts, c.posts);
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
}

TEST_P(FrameRightsTest, TwoProceduresSharingANameAreGrantedAndRefusedTogether) {
    const auto list = doc_list(&kDocRights, counting_form());
    // Whether each window opens, and whether it shows its Print button.
    auto look = [&](bool* list_print, bool* form_print) {
        // Opens the list, then the form, and returns whether the form opened, after checking that
        // the list gave the same answer. On a refusal the Print results are left untouched, so
        // callers may read them only after true.
        bool opened = true;
        {
            // The inner block ends this Ui before the one for the form is started.
            headless::Ui ui;
            start(ui, [&] { suite::ListProcedure(list).run(); });
            if (ui.has_message()) {
                opened = false;
                ui.answer(rt::Button::Ok);
            } else {
                *list_print = !ui.control("?Print").hidden;
                ui.press("?EXIT");
            }
        }
        headless::Ui ui;
        start(ui, [&] {
            suite::GLOBALREQUEST() = suite::ChangeRecord;
            suite::FormProcedure(kDocForm, "fTFrameDoc").run();
        });
        if (ui.has_message()) {
            EXPECT_FALSE(opened) << "the form refused, the list did not";
            EXPECT_EQ(ui.message().text, suite::kAccessRestrictedText);
            ui.answer(rt::Button::Ok);
            return false;
        }
        EXPECT_TRUE(opened) << "the list refused, the form did not";
        // The caption follows the ChangeRecord request and replaces the "Update Document" of the
        // window definition.
        EXPECT_EQ(ui.caption(), "Record Will Be Changed");
        *form_print = !ui.control("?FPrint").hidden;
        ui.press("?Cancel");
        return true;
    };
    bool list_print = false, form_print = false;
    grant(kDocRights, {1, 5});
    ASSERT_TRUE(look(&list_print, &form_print));
    EXPECT_TRUE(list_print);
    EXPECT_TRUE(form_print);

    // Withdrawn through the form's list, yet the list window loses its Print button too, because
    // both lists lead to the same stored name and item number.
    withdraw(kDocFormRights, {5});
    ASSERT_TRUE(look(&list_print, &form_print));
    EXPECT_FALSE(list_print);
    EXPECT_FALSE(form_print);

    withdraw(kDocRights, {1});
    EXPECT_FALSE(look(&list_print, &form_print));
}

TEST_P(FrameRightsTest, GrantsChangedWhileTheListIsOpenTakeEffectWhenItRegainsTheFocus) {
    grant(kDocRights, {1, 2, 3, 4});
    const auto w = doc_list(&kDocRights, counting_form());
    headless::Ui ui;
    start(ui, [&] {
        suite::ListProcedure l(w);
        // Opens the child from within the list's own event handling, so the list is still running
        // underneath while the grants change.
        l.on_accepted("?Other", [](suite::ListProcedure& p) { p.call(child_window); });
        l.run();
    });
    EXPECT_FALSE(ui.control("?INSERT").disabled);
    EXPECT_TRUE(ui.control("?Post").disabled);

    // Changed while another window is on top; closing it brings the list back.
    ui.press("?Other");
    ASSERT_EQ(ui.caption(), "Child");
    // Insert is taken and Post is given while the child is on top, so both directions are checked
    // by one return of the focus.
    withdraw(kDocRights, {2});
    grant(kDocRights, {6});
    ui.press("?Close");
    ASSERT_EQ(ui.caption(), "Documents");
    EXPECT_TRUE(ui.control("?INSERT").disabled);
    // Reading the mask anew also gives back: ?Post was disabled at the opening for want of item 6.
    // Applying an unchanged mask after an event never does this.
    EXPECT_FALSE(ui.control("?Post").disabled);

    // Between those moments the mask is not read again.
    withdraw(kDocRights, {3});
    // Moving to another row raises events and applies the mask again, but it is the one already
    // held, so ?CHANGE stays usable although item 3 is gone.
    ui.pick_row("?LIST", 3);
    EXPECT_FALSE(ui.control("?CHANGE").disabled);
    ui.post_from_outside(rt::event::GainFocus);
    EXPECT_TRUE(ui.control("?CHANGE").disabled);

    // Without Access the open window stays open.
    withdraw(kDocRights, {1});
    // Access decides only whether a window opens; losing it later closes nothing and shows no
    // message.
    ui.post_from_outside(rt::event::GainFocus);
    EXPECT_EQ(ui.caption(), "Documents");
    EXPECT_FALSE(ui.has_message());
    EXPECT_FALSE(ui.finished());
    ui.press("?EXIT");
    EXPECT_TRUE(ui.finished());
}

// Print is marked level3() in kPostRights and Post is not. So level 3 with Access alone shows
// ?Print but leaves ?Post disabled until item 2 is granted.
TEST_P(FrameRightsTest, LevelThreeLiftsALevelThreeItemAndTheFlagButNeverAccess) {
    struct Case {
        const char* what;
        int level;
        std::initializer_list<int> granted;
        bool print_shown;  // and the procedure's flag
        bool post_usable;
    } cases[] = {
        {"only Access", 0, {1}, false, false},
        {"only Access at level 3", 3, {1}, true, false},
        {"Print granted", 0, {1, 3}, true, false},
        {"Post granted at level 3", 3, {1, 2}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(suite::rights::Store().set_level("ANN", c.level));
        // Clears what an earlier case granted; Access stays.
        withdraw(kPostRights, {2, 3});
        grant(kPostRights, c.granted);
        // Starts at the opposite of the expected value, so the check below passes only if the flag
        // was really written.
        seen.can_print = !c.print_shown;
        seen.response = -1;
        headless::Ui ui;
        start(ui, [&] {
            suite::ProcessProcedure p(kPostDialog, "TFramePostDialog");
            // Hooked up before run, so that the opening already sets the flag; it is checked while
            // the window is still open.
            p.declared_rights()->flag("Print", seen.can_print, true);
            p.run();
            seen.response = suite::GLOBALRESPONSE();
        });
        ASSERT_EQ(ui.caption(), "Post Documents");
        EXPECT_EQ(!ui.control("?Print").hidden, c.print_shown);
        EXPECT_EQ(seen.can_print, c.print_shown);
        EXPECT_EQ(!ui.control("?Post").disabled, c.post_usable);
        ui.press("?OK");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(seen.response, suite::RequestCompleted);
    }

    // ANN still has level 3 from the last case and now holds all items but Access, and the opening
    // is refused all the same.
    withdraw(kPostRights, {1});
    grant_all_but_access(kPostRights);
    headless::Ui ui;
    start(ui, [&] { suite::ProcessProcedure(kPostDialog, "TFramePostDialog").run(); });
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, suite::kAccessRestrictedText);
    EXPECT_EQ(ui.window_count(), 0);
    ui.answer(rt::Button::Ok);
}

// kGuardRights names an Insert item but ties it to no control, so the button looks usable and the
// refusal has to come when the insert is tried. The third case holds the item and reaches the form
// once.
TEST_P(FrameRightsTest, TheInsertGuardRefusesSilently) {
    struct Case {
        const char* what;
        std::initializer_list<int> granted;
        bool by_key;
        int forms;
    } cases[] = {
        {"Insert key without the item", {1}, true, 0},
        {"Insert button without the item", {1}, false, 0},
        {"Insert key with the item", {1, 2}, true, 1},
    };
    const auto w = doc_list(&kGuardRights, counting_form());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        withdraw(kGuardRights, {2});
        grant(kGuardRights, c.granted);
        seen.forms = 0;
        headless::Ui ui;
        start(ui, [&] { suite::ListProcedure(w).run(); });
        ASSERT_TRUE(ui.control("?INSERT").usable);  // nothing but the guard stands in the way
        // The key is sent to the list control, the button is pressed directly; both ways must meet
        // the same guard.
        if (c.by_key)
            ui.key("?LIST", rt::key::Insert);
        else
            ui.press("?INSERT");
        EXPECT_EQ(seen.forms, c.forms);
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.caption(), "Documents");
        ui.press("?EXIT");
    }
}

// Runs the tests above once for each engine; without it the TEST_P bodies would not be run at all.
DEBKO_INSTANTIATE_ENGINES(FrameRightsTest);

}  // namespace
