// The headless UI: a scripted user for scenario tests, one line per action.
//
//   headless::Ui ui;                       // declare it after what the procedure uses
//   ui.start([] { TRPTRType(); });
//   ui.pick_row("?List", 2);
//   ui.press("?Change");
//   EXPECT_EQ(ui.caption(), "Record Will Be Changed");
//   ui.type("?RPT1:Description", "Sales");
//   ui.press("?OK");
//   EXPECT_EQ(ui.message().text, "...");
//   ui.answer(rt::Button::Yes);
//
// Every action waits until the session waits for input again (or ends).
// An action the runtime refuses (a disabled or hidden control, a window that
// does not wait) fails the test, unless it is announced with refused():
//   EXPECT_EQ(ui.refused().press("?Delete").error, "?Delete is disabled");
// Accessors read the last published state: the active window, its controls
// by use label, the newest message box. It drives rt::UiChannel, the same
// channel the host serves to the browser.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/message.h"
#include "runtime/ui.h"

namespace rt {
class Window;
}

namespace headless {

struct Outcome {
    bool ok = true;     // false: refused, nothing changed
    bool busy = false;  // the session did not wait again in time
    std::string error;
    explicit operator bool() const { return ok && !busy; }
};

class Ui {
  public:
    explicit Ui(std::chrono::milliseconds limit = std::chrono::seconds(10));
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    // Runs the procedure on a new session thread until it waits or ends.
    Outcome start(std::function<void()> procedure);

    Outcome type(std::string_view control, std::string_view text);
    Outcome press(std::string_view control);
    Outcome focus(std::string_view control);
    Outcome key(int keycode);  // on the focused control
    Outcome key(std::string_view control, int keycode);
    Outcome right_click(std::string_view control);
    Outcome choose(std::string_view control, std::string_view entry);
    Outcome tab(std::string_view sheet, int tab);
    Outcome pick_row(std::string_view list, long row);
    Outcome double_click(std::string_view list, long row);
    Outcome header_click(std::string_view list, int column);
    // A column header dragged to another place, a column's edge dragged to a width.
    Outcome move_column(std::string_view list, int from, int to);
    Outcome size_column(std::string_view list, int column, int width);
    Outcome scroll(std::string_view list, int event);
    Outcome close();  // the close box of the active window
    Outcome post_from_outside(int event, std::string_view control = {});
    Outcome answer(rt::Button button);
    // Switches to another open window of the session, found by caption.
    Outcome activate(std::string_view caption);
    // Waits until the session waits for input again (after work started elsewhere).
    Outcome wait();

    // The next action is expected to be refused.
    Ui& refused();

    const rt::UiState& state() const { return state_; }
    // The active window; an empty one when none is open.
    const rt::WindowState& window() const;
    std::string caption() const { return window().caption; }
    // The active window's status line.
    std::string status() const { return window().status; }
    int window_count() const { return static_cast<int>(state_.windows.size()); }
    std::vector<std::string> captions() const;
    bool has_message() const { return state_.message() != nullptr; }
    // The newest open message box; an empty one when none is open.
    const rt::MessageState& message() const;
    // A control of the active window by use label ("?OK") or "#n".
    const rt::ControlState& control(std::string_view use) const;
    // The use label (or "#n") of the active window's focused control.
    std::string focused() const;
    // The visible rows of a list, each cell without trailing blanks.
    std::vector<std::vector<std::string>> rows(std::string_view list) const;
    bool finished() const { return state_.finished; }
    // Every document (report preview, direct print) the session has shown, oldest first.
    const std::vector<rt::DocumentState>& documents() const { return state_.documents; }
    const std::string& last_error() const { return last_error_; }
    rt::UiChannel& channel() { return channel_; }

  private:
    Outcome act(rt::UiAction action, std::string what);
    Outcome settle(const rt::UiReply& reply, const std::string& what);

    rt::UiChannel channel_;
    std::chrono::milliseconds limit_;
    rt::UiState state_;
    std::string last_error_;
    bool expect_refusal_ = false;
    size_t failures_seen_ = 0;
};

// What a procedure's loop saw, for tests that check events and their order.
// record() runs on the procedure's thread, take() on the test's.
//   "OpenWindow", "Selected ?Loc:Name", "Accepted ?OK", "AlertKey ?List key 5",
//   "HeaderPressed ?List column 2", "event 1023", "event 1100 ?Loc:Qty"
class EventLog {
  public:
    void record(const rt::Window& w);
    void note(std::string text);
    // Everything recorded since the last take().
    std::vector<std::string> take();

  private:
    std::mutex mutex_;
    std::vector<std::string> items_;
};

// The name of the window's current event as EventLog writes it.
std::string describe_event(const rt::Window& w);

}  // namespace headless
