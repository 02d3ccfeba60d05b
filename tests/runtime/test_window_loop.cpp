// The event loop of a window, driven through the headless UI: the events a
// procedure sees and their order, posting, the cursor, closing, nesting and
// the accept-all pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/strings.h"
#include "runtime/window.h"
#include "support/headless_ui.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Record that person_dialog binds to the window's entries, so what a test types can be compared
// here once the action returns. Tests declare it and the log before the Ui: the procedure holds
// references to both, and locals are destroyed in reverse order.
struct Person {
    rt::CSTRING<21> name;
    rt::LONG qty = 0;
};

// The order of the controls is the order the cursor takes: Name, Qty, OK, Cancel, with the prompts
// passed over.
const rt::WindowDef kPersonWindow{
    .label = "P1$WINDOW",
    .caption = "Person",
    .width = 200,
    .height = 100,
    .controls = {rt::prompt("&Name:"), rt::entry("?Loc:Name", "@s20"), rt::prompt("&Qty:"),
                 rt::entry("?Loc:Qty", "@n3"), rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

// A process dialog: OK closes the window; the handler may do more first.
void person_dialog(Person& p, headless::EventLog& log, std::function<void(rt::Window&)> extra = {}) {
    rt::Window w(kPersonWindow);
    w.bind("?Loc:Name", &p.name);
    w.bind("?Loc:Qty", &p.qty);
    w.open();
    // CloseWindow is handed to the body like any other event; only the next_event call after it
    // returns false. That is why the log shows CloseWindow before the note.
    while (w.next_event()) {
        log.record(w);
        if (extra) extra(w);
        if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?OK"))
            w.post(rt::event::CloseWindow);
    }
    log.note("loop ended");
}

TEST(WindowLoop, EventsComeInTheOrderOfTheUsersActions) {
    Person p;
    headless::EventLog log;
    headless::Ui ui;

    ui.start([&] { person_dialog(p, log); });
    EXPECT_THAT(log.take(), ElementsAre("OpenWindow", "Selected ?Loc:Name"));
    EXPECT_EQ(ui.caption(), "Person");

    ui.type("?Loc:Name", "Ann");
    EXPECT_THAT(log.take(), ElementsAre("Accepted ?Loc:Name", "Selected ?Loc:Qty"));
    EXPECT_EQ(p.name, "Ann");

    ui.type("?Loc:Qty", "12");
    EXPECT_THAT(log.take(), ElementsAre("Accepted ?Loc:Qty", "Selected ?OK"));
    EXPECT_EQ(p.qty, 12);
    // The picture @n3 is three places wide and right-aligned, so 12 is shown with one leading
    // blank while qty holds the plain number.
    EXPECT_EQ(ui.control("?Loc:Qty").value, " 12");

    ui.press("?OK");
    EXPECT_THAT(log.take(), ElementsAre("Accepted ?OK", "CloseWindow", "loop ended"));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.window_count(), 0);
}

TEST(WindowLoop, APostedEventReachesItsControlBeforeTheRestOfTheUsersAction) {
    Person p;
    headless::EventLog log;
    headless::Ui ui;
    ui.start([&] {
        person_dialog(p, log, [](rt::Window& w) {
            if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Loc:Name"))
                w.post(1100, w.number_of("?Loc:Qty"));
        });
    });
    log.take();

    ui.type("?Loc:Name", "Bob");
    // Typing is two steps, accepting Name and moving to Qty. The event posted while the first is
    // handled comes between them; a code without a name is logged by its number.
    EXPECT_THAT(log.take(), ElementsAre("Accepted ?Loc:Name", "event 1100 ?Loc:Qty", "Selected ?Loc:Qty"));
}

TEST(WindowLoop, TheCursorStaysWhereTheProcedureSendsIt) {
    Person p;
    headless::EventLog log;
    headless::Ui ui;
    // A name must be given: the handler sends the cursor back to it.
    ui.start([&] {
        person_dialog(p, log, [](rt::Window& w) {
            if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Loc:Name") &&
                rt::clip(w["?Loc:Name"].value().as_text()).empty())
                w.select("?Loc:Name");
            if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Loc:Qty"))
                w.select("?Cancel");
        });
    });
    log.take();

    ui.type("?Loc:Name", "");
    // Without the handler the second event would be Selected ?Loc:Qty. Selecting the control that
    // already has the cursor still gives a Selected event.
    EXPECT_THAT(log.take(), ElementsAre("Accepted ?Loc:Name", "Selected ?Loc:Name"));
    EXPECT_EQ(ui.focused(), "?Loc:Name");

    ui.type("?Loc:Qty", "5");
    // The cursor starts on Name, so Qty is selected first. Name was not changed and gives no
    // Accepted, which would have sent the cursor back; then the handler's Cancel replaces the
    // usual move to OK.
    EXPECT_THAT(log.take(), ElementsAre("Selected ?Loc:Qty", "Accepted ?Loc:Qty", "Selected ?Cancel"));
    EXPECT_EQ(ui.focused(), "?Cancel");

    ui.focus("?Loc:Name");
    EXPECT_THAT(log.take(), ElementsAre("Selected ?Loc:Name"));
    ui.key(rt::key::Tab);
    // Name is still blank here. Tab gets past it because leaving an unchanged entry accepts
    // nothing, so the handler that insists on a name is not triggered.
    EXPECT_EQ(ui.focused(), "?Loc:Qty");
}

TEST(WindowLoop, TheCloseBoxClosesUnlessTheProcedureKeepsTheWindowOpen) {
    Person p;
    headless::EventLog log;
    headless::Ui ui;
    bool keep = true;
    ui.start([&] {
        person_dialog(p, log, [&](rt::Window& w) {
            // Called while CloseWindow is the current event, keep_open cancels that one close and
            // the loop goes on. The next close raises CloseWindow anew.
            if (w.event().code == rt::event::CloseWindow && keep) w.keep_open();
        });
    });
    log.take();

    ui.close();
    EXPECT_THAT(log.take(), ElementsAre("CloseWindow"));
    EXPECT_EQ(ui.window_count(), 1);

    keep = false;
    ui.close();
    EXPECT_THAT(log.take(), ElementsAre("CloseWindow", "loop ended"));
    EXPECT_TRUE(ui.finished());
}

TEST(WindowLoop, AWindowGetsGainFocusWhenTheWindowItOpenedCloses) {
    Person p, q;
    headless::EventLog outer, inner;
    headless::Ui ui;
    ui.start([&] {
        // The nested dialog runs inside the outer handler, so the outer loop cannot fetch another
        // event until the inner one has returned. GainFocus is therefore the first thing it sees
        // afterwards.
        person_dialog(p, outer, [&](rt::Window& w) {
            if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Cancel"))
                person_dialog(q, inner);
        });
    });
    outer.take();

    ui.press("?Cancel");
    EXPECT_EQ(ui.window_count(), 2);
    EXPECT_THAT(inner.take(), ElementsAre("OpenWindow", "Selected ?Loc:Name"));

    // Only the top window waits; the one below refuses what is sent to it.
    int below = ui.state().windows.front().id;
    rt::UiAction a;
    a.act = rt::UiAct::Press;
    a.window = below;
    a.control = "?OK";
    rt::UiReply r = ui.channel().send(a);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "window \"Person\" does not wait for input; \"Person\" is on top");

    ui.press("?OK");
    EXPECT_THAT(inner.take(), ElementsAre("Selected ?OK", "Accepted ?OK", "CloseWindow", "loop ended"));
    EXPECT_THAT(outer.take(), ElementsAre("Selected ?Cancel", "Accepted ?Cancel", "GainFocus"));
    EXPECT_EQ(ui.window_count(), 1);
}

TEST(WindowLoop, EventsPostedFromOutsideReachTheWaitingWindow) {
    Person p;
    headless::EventLog log;
    headless::Ui ui;
    ui.start([&] { person_dialog(p, log); });
    log.take();

    ui.post_from_outside(rt::event::OutsideReload);
    EXPECT_THAT(log.take(), ElementsAre("event 1023"));
    ui.post_from_outside(1100, "?Loc:Qty");
    EXPECT_THAT(log.take(), ElementsAre("event 1100 ?Loc:Qty"));
}

const rt::WindowDef kOrderWindow{
    .caption = "Order",
    .controls = {rt::entry("?Loc:Name", "@s20").req(), rt::check("?Loc:Rush", "Rush"),
                 rt::entry("?Loc:Qty", "@n3"), rt::entry("?Loc:Note", "@s10").disabled(),
                 rt::button("?OK", "OK")}};

struct Order {
    rt::CSTRING<21> name;
    rt::SHORT rush = 0;
    rt::LONG qty = 0;
    rt::CSTRING<11> note;
};

// A form: OK runs the accept-all pass; a blank required field stops it.
// `ok_at_open`: the procedure presses OK itself as the window opens.
void order_form(Order& o, headless::EventLog& log, bool ok_at_open = false) {
    rt::Window w(kOrderWindow);
    w.bind("?Loc:Name", &o.name);
    w.bind("?Loc:Rush", &o.rush);
    w.bind("?Loc:Qty", &o.qty);
    w.bind("?Loc:Note", &o.note);
    // There is no open call: the first next_event opens the window, and OpenWindow still arrives.
    while (w.next_event()) {
        log.record(w);
        // Read again after post and accept_all in the same turn, so the current event must stay in
        // place until the next next_event.
        const rt::Event& e = w.event();
        if (e.code == rt::event::Accepted && w.in_accept_all() &&
            w.prop(0, rt::prop::AcceptAll).as_int() != 1)
            log.note("pass flag missing");
        if (e.code == rt::event::OpenWindow && ok_at_open) w.post(rt::event::Accepted, w.number_of("?OK"));
        // Only starts the pass. Its Accepted events come one by one through later next_event
        // calls, which lets the loop look at each field.
        if (e.code == rt::event::Accepted && e.control == w.number_of("?OK")) w.accept_all();
        // incomplete gives the required field that is still blank. Selecting it ends the pass:
        // with Name blank, Rush and Qty get no Accepted and Completed does not come, so the window
        // stays open.
        if (e.code == rt::event::Accepted && w.in_accept_all() && e.control == w.incomplete())
            w.select(e.control);
        if (e.code == rt::event::Completed) w.post(rt::event::CloseWindow);
    }
}

TEST(WindowLoop, TheAcceptAllPassAcceptsEveryUsableFieldThenCompletes) {
    Order o;
    headless::EventLog log;
    headless::Ui ui;
    ui.start([&] { order_form(o, log); });
    log.take();

    // Name is required and blank: the pass stops there.
    ui.press("?OK");
    EXPECT_THAT(log.take(),
                ElementsAre("Selected ?OK", "Accepted ?OK", "Accepted ?Loc:Name", "Selected ?Loc:Name"));
    EXPECT_EQ(ui.window_count(), 1);

    ui.type("?Loc:Name", "Carl");
    ui.press("?Loc:Rush");
    EXPECT_EQ(o.rush, 1);
    EXPECT_TRUE(ui.control("?Loc:Rush").checked);
    log.take();
    ui.press("?OK");
    // The disabled note is left out; Completed ends the pass.
    EXPECT_THAT(log.take(),
                ElementsAre("Selected ?OK", "Accepted ?OK", "Accepted ?Loc:Name", "Accepted ?Loc:Rush",
                            "Accepted ?Loc:Qty", "Completed", "CloseWindow"));
    EXPECT_TRUE(ui.finished());
}

// The cursor's first placement is still due when the pass starts; it must
// not end the pass the procedure began.
TEST(WindowLoop, APassStartedBeforeTheWindowFirstWaitsRunsToItsEnd) {
    Order o;
    // Filled in beforehand, or the pass would stop at this required field.
    o.name = "Dora";
    headless::EventLog log;
    headless::Ui ui;
    ui.start([&] { order_form(o, log, true); });
    // OK is accepted from a posted event, not a press, and no Selected event appears at all.
    EXPECT_THAT(log.take(), ElementsAre("OpenWindow", "Accepted ?OK", "Accepted ?Loc:Name", "Accepted ?Loc:Rush",
                                        "Accepted ?Loc:Qty", "Completed", "CloseWindow"));
    EXPECT_TRUE(ui.finished());
}

TEST(WindowLoop, WithoutAUiAWindowClosesAsSoonAsItNeedsInput) {
    headless::EventLog log;
    Person p;
    // Called directly on the test's thread: no session behind it.
    person_dialog(p, log);
    // The events that need no user still come. Where the loop would have to wait it gets
    // CloseWindow instead, so a procedure run without a session ends rather than hangs.
    EXPECT_THAT(log.take(), ElementsAre("OpenWindow", "Selected ?Loc:Name", "CloseWindow", "loop ended"));
    EXPECT_EQ(rt::current_window(), nullptr);
}

}  // namespace
