// The window manager's event handling, without a database: what reaches the
// procedure's overrides and the window's components, in which order; the
// request globals around a window; INIT refusals; reloads (1023, 561); the
// guard on accepted events of disabled controls; pickers by number.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "appframe/component.h"
#include "appframe/windowmanager.h"
#include "runtime/strings.h"
#include "suite/request.h"
#include "support/headless_ui.h"

namespace {

using suite::GLOBALREQUEST;
using suite::GLOBALRESPONSE;
using ::testing::ElementsAre;

// Everything written on the procedure's thread and read by the test.
class Log {
  public:
    void add(std::string s) {
        std::lock_guard lock(m_);
        items_.push_back(std::move(s));
    }
    // Empties the log as it reads it, so each expectation sees just the entries added since the
    // previous take().
    std::vector<std::string> take() {
        std::lock_guard lock(m_);
        return std::exchange(items_, {});
    }

  private:
    std::mutex m_;
    std::vector<std::string> items_;
};

// A component as a list would be: it notes what the window manager passes on.
class Probe : public af::WindowComponent {
  public:
    // Keeps a reference to the log, so the log must outlive the probe; the tests declare the
    // Session first.
    Probe(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void init(af::WindowManager&) override { log_.add(name_ + " init"); }
    void kill() override { log_.add(name_ + " kill"); }
    // Logs before it decides, so a refused control still leaves its entry.
    int take_accepted(int control) override {
        log_.add(name_ + " accepted " + std::to_string(control));
        return control == refuse_accepted ? af::ResultStay : af::ResultGoOn;
    }
    int take_field_event(int control, int event) override {
        // Selected events are left out, so focus moves do not add entries to the exact sequences
        // the tests expect.
        if (event != rt::event::Selected)
            log_.add(name_ + " field " + std::to_string(control) + "/" + std::to_string(event));
        return af::ResultGoOn;
    }
    void reset(bool force) override { log_.add(name_ + (force ? " reset 1" : " reset 0")); }
    void update() override { log_.add(name_ + " update"); }
    void open() override { log_.add(name_ + " open"); }

    // Control numbers start at 1 here, so 0 refuses nothing.
    int refuse_accepted = 0;

  private:
    Log& log_;
    std::string name_;
};

// The logs name controls by their place in this list: the prompt is 1, ?Loc:Value 2, ?Go 3, ?Gated
// 4 and ?Close 5. Inserting a control shifts the numbers the tests expect.
const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "Probe",
    .controls = {rt::prompt("&Value:"), rt::entry("?Loc:Value", "@s10"), rt::button("?Go", "&Go"),
                 rt::button("?Gated", "Gated").disabled(), rt::button("?Close", "Close")}};

// A procedure's window manager with overrides that note their calls.
class Manager : public af::WindowManager {
  public:
    Manager(rt::Window& w, Log& log) : WindowManager(w, "Probe"), log_(log) {}

    // The base INIT runs first, so the entry shows the request globals as it left them, and the
    // components' init entries come before this one.
    int INIT() override {
        int r = WindowManager::INIT();
        if (after_init) after_init();
        log_.add("INIT request " + std::to_string(request) + " globals " + std::to_string(GLOBALREQUEST()) +
                 "/" + std::to_string(GLOBALRESPONSE()));
        return r;
    }
    // Logs only when the base returns zero. An event that a component refused therefore leaves no
    // TAKEACCEPTED entry.
    int TAKEACCEPTED() override {
        int r = WindowManager::TAKEACCEPTED();
        if (r) return r;
        log_.add("TAKEACCEPTED " + std::to_string(field()));
        return r;
    }
    int TAKEFIELDEVENT() override {
        if (event() == rt::event::NewSelection) log_.add("TAKEFIELDEVENT " + std::to_string(field()));
        return WindowManager::TAKEFIELDEVENT();
    }
    // Logs before calling the base, which is why KILL stands ahead of the components' kill
    // entries.
    int KILL() override {
        log_.add("KILL");
        return WindowManager::KILL();
    }

    // Runs between the base INIT and the log entry; a test uses it to change the window at that
    // point.
    std::function<void()> after_init;

  private:
    Log& log_;
};

struct Session {
    Log log;
    std::atomic<int> response{-1};
};

// Runs one window to its end on the calling thread. The setup callback gets the window and manager
// before RUN, the time to add components, rules and pickers.
void run_probe(Session& run, rt::BYTE request, std::function<void(rt::Window&, Manager&)> setup = {}) {
    rt::Window w(kWindow);
    rt::CSTRING<11> value;
    w.bind("?Loc:Value", &value);
    Manager wm(w, run.log);
    wm.ADDITEM(w.number_of("?Close"), suite::RequestCancelled);
    if (setup) setup(w, wm);
    GLOBALREQUEST() = request;
    // Starts as completed, so a cancelled answer has to come from the window manager and cannot be
    // a leftover.
    GLOBALRESPONSE() = suite::RequestCompleted;
    run.response = wm.RUN();
}

class WindowManagerTest : public ::testing::Test {
  protected:
    // Hands the framework the accessors through which it reaches the request and response globals.
    void SetUp() override { af::set_request_globals({&GLOBALREQUEST, &GLOBALRESPONSE}); }
};

TEST_F(WindowManagerTest, RequestGlobalsAreZeroOnceTheWindowHasStarted) {
    Session run;
    headless::Ui ui;
    ui.start([&] { run_probe(run, suite::ChangeRecord); });
    // The manager holds request 2, ChangeRecord, while both globals, set non-zero by run_probe
    // just before RUN, already read 0.
    EXPECT_THAT(run.log.take(), ElementsAre("INIT request 2 globals 0/0"));
    ui.press("?Close");
    EXPECT_EQ(run.response, suite::RequestCancelled);
}

TEST_F(WindowManagerTest, ComponentsGetAcceptedControlsFirstAndTheirRefusalEndsTheEvent) {
    Session run;
    Probe list(run.log, "list");
    headless::Ui ui;
    ui.start([&] {
        run_probe(run, 0, [&](rt::Window& w, Manager& wm) {
            wm.ADDITEM(list);
            // The number is looked up inside the setup because the window exists only there.
            list.refuse_accepted = w.number_of("?Loc:Value");
        });
    });
    EXPECT_THAT(run.log.take(), ElementsAre("list init", "INIT request 0 globals 0/0", "list open"));
    ui.press("?Go");
    // ?Go is control 3 and the accepted event is 1, so the component sees the control, then the
    // procedure does, then the component gets the field event 3/1.
    EXPECT_THAT(run.log.take(), ElementsAre("list accepted 3", "TAKEACCEPTED 3", "list field 3/1"));
    ui.type("?Loc:Value", "x");
    // The probe answers ResultStay for control 2, so neither TAKEACCEPTED nor the field event
    // follows.
    EXPECT_THAT(run.log.take(), ElementsAre("list accepted 2"));
    ui.press("?Close");
    EXPECT_THAT(run.log.take(),
                ElementsAre("list accepted 5", "TAKEACCEPTED 5", "list field 5/1", "KILL", "list kill"));
}

struct GateCase {
    bool disabled;
    int gate;
    bool handled;
};

TEST_F(WindowManagerTest, AcceptedEventOfADisabledControlIsDropped) {
    // Only a disabled control with gate 0 loses the event; gate 1 lets it through although the
    // control is disabled.
    for (auto c : {GateCase{true, 0, false}, GateCase{true, 1, true}, GateCase{false, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << "disabled " << c.disabled << " gate " << c.gate);
        Session run;
        headless::Ui ui;
        ui.start([&] {
            run_probe(run, 0, [&](rt::Window& w, Manager&) {
                auto& gated = w["?Gated"];
                gated.disable(c.disabled);
                gated.set_prop(rt::prop::Gate, rt::Value(c.gate));
            });
        });
        // Discards the opening entries, so what is read next comes from the posted event.
        run.log.take();
        // Posted directly instead of pressed, so the event is sent even while the control is
        // disabled.
        ui.post_from_outside(rt::event::Accepted, "?Gated");
        auto seen = run.log.take();
        // The empty check must come first, as front() on an empty vector is undefined. With no
        // component added, TAKEACCEPTED 4 is the first entry expected.
        EXPECT_EQ(!seen.empty() && seen.front() == "TAKEACCEPTED 4", c.handled);
        ui.press("?Close");
    }
}

TEST_F(WindowManagerTest, OutsideReloadResetsEveryComponent) {
    Session run;
    Probe a(run.log, "a"), b(run.log, "b");
    headless::Ui ui;
    ui.start([&] {
        run_probe(run, 0, [&](rt::Window&, Manager& wm) {
            wm.ADDITEM(a);
            wm.ADDITEM(b);
        });
    });
    run.log.take();
    ui.post_from_outside(rt::event::OutsideReload);
    // The 1 means a forced reset, and the components are reset in the order they were added.
    EXPECT_THAT(run.log.take(), ElementsAre("a reset 1", "b reset 1"));
    ui.press("?Close");
}

TEST_F(WindowManagerTest, ReloadAfterOpenRunsOnceWhenTheHeightChanged) {
    for (bool changed : {true, false}) {
        SCOPED_TRACE(changed);
        Session run;
        Probe list(run.log, "list");
        headless::Ui ui;
        ui.start([&] {
            run_probe(run, 0, [&](rt::Window& w, Manager& wm) {
                wm.ADDITEM(list);
                // What a restored window size does after INIT saved the height.
                if (changed) wm.after_init = [&w] { w.set_prop(0, rt::prop::Height, rt::Value(300)); };
            });
        });
        auto opened = run.log.take();
        // Counts just the forced resets, because the opening also logs init, INIT and open
        // entries.
        EXPECT_EQ(std::count(opened.begin(), opened.end(), "list reset 1"), changed ? 1 : 0);
        ui.post_from_outside(rt::event::PostOpenReload);
        // Posting the event again does nothing: with a changed height the reload has already run,
        // and without one there is nothing to reload.
        EXPECT_THAT(run.log.take(), ::testing::IsEmpty());
        ui.press("?Close");
    }
}

TEST_F(WindowManagerTest, PickersAreCalledByNumberWithTheRequest) {
    Session run;
    std::atomic<int> seen_request{-1};
    std::atomic<int> answer{-1};
    headless::Ui ui;
    ui.start([&] {
        run_probe(run, 0, [&](rt::Window& w, Manager& wm) {
            // The 3 is the picker's own number, unrelated to ?Go also being control 3. The picker
            // reads its request from the global and answers through the other one.
            wm.add_picker(3, [&] {
                seen_request = GLOBALREQUEST();
                GLOBALRESPONSE() = suite::RequestCompleted;
            });
            wm.add_rule(w.number_of("?Go"), af::Phase::After, [&] {
                // RUN with a number calls the picker at once, inside the accepted event, and
                // returns the response it left.
                answer = wm.RUN(3, suite::SelectRecord);
                return int(af::ResultGoOn);
            });
        });
    });
    ui.press("?Go");
    EXPECT_EQ(seen_request, suite::SelectRecord);
    EXPECT_EQ(answer, suite::RequestCompleted);
    ui.press("?Close");
}

TEST_F(WindowManagerTest, RefusalInInitKeepsTheWindowClosedAndAnswersCancelled) {
    struct Refuser : af::WindowRights {
        bool allow_open(af::WindowManager&) override { return false; }
    } refuser;
    Session run;
    headless::Ui ui;
    ui.start([&] {
        run_probe(run, suite::ChangeRecord, [&](rt::Window&, Manager& wm) { wm.set_rights(&refuser); });
    });
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(ui.window_count(), 0);
    EXPECT_EQ(run.response, suite::RequestCancelled);
    // INIT still logs, then KILL runs, but nothing is opened. The request global still reads 2,
    // unlike after a successful start, where both globals are 0.
    EXPECT_THAT(run.log.take(), ElementsAre("INIT request 2 globals 2/2", "KILL"));
}

}  // namespace
