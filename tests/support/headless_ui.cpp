// The headless UI of the scenario tests (see headless_ui.h): user actions
// sent through the session channel, the published state kept for asserts.
#include "headless_ui.h"

#include <gtest/gtest.h>

#include "runtime/strings.h"
#include "runtime/window.h"

namespace headless {

namespace {

// Turns each user action of a test into one message to the session, waits for the reply and keeps
// the state that came with it. Every action sent ends in settle(), which replaces the stored state
// and reports a wrong outcome as a test failure, so tests need not check each result. The readers
// look only at that stored copy and never ask the session. The event log is separate: it collects
// texts under a lock until a test takes them.
rt::UiAction make(rt::UiAct act, std::string_view control = {}, std::string_view text = {}, long number = 0) {
    rt::UiAction a;
    a.act = act;
    a.control = std::string(control);
    a.text = std::string(text);
    a.number = number;
    return a;
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

Ui::Ui(std::chrono::milliseconds limit) : limit_(limit) {}

Ui::~Ui() = default;

// Starting sends no action, so it waits on the channel directly, but the reply passes through the
// same checks as an action. The returned state is that of the first wait for input, unless the
// time limit ends first.
Outcome Ui::start(std::function<void()> procedure) {
    channel_.start(std::move(procedure));
    return settle(channel_.wait(limit_), "start");
}

Outcome Ui::type(std::string_view control, std::string_view text) {
    return act(make(rt::UiAct::Type, control, text),
               "type " + quoted(text) + " into " + std::string(control));
}

Outcome Ui::press(std::string_view control) {
    return act(make(rt::UiAct::Press, control), "press " + std::string(control));
}

Outcome Ui::focus(std::string_view control) {
    return act(make(rt::UiAct::Focus, control), "focus " + std::string(control));
}

Outcome Ui::key(int keycode) {
    // No control is named here, so the action carries an empty one; the overload below names its
    // target.
    return act(make(rt::UiAct::Key, {}, {}, keycode), "key " + std::to_string(keycode));
}

Outcome Ui::key(std::string_view control, int keycode) {
    return act(make(rt::UiAct::Key, control, {}, keycode),
               "key " + std::to_string(keycode) + " on " + std::string(control));
}

Outcome Ui::right_click(std::string_view control) {
    return act(make(rt::UiAct::RightClick, control), "right-click " + std::string(control));
}

Outcome Ui::choose(std::string_view control, std::string_view entry) {
    return act(make(rt::UiAct::Choose, control, entry),
               "choose " + quoted(entry) + " in " + std::string(control));
}

Outcome Ui::tab(std::string_view sheet, int tab) {
    // The number field of an action has a meaning that depends on its kind: here the tab,
    // elsewhere a row, a column, a key code or an event.
    return act(make(rt::UiAct::Tab, sheet, {}, tab),
               "tab " + std::to_string(tab) + " of " + std::string(sheet));
}

Outcome Ui::pick_row(std::string_view list, long row) {
    return act(make(rt::UiAct::PickRow, list, {}, row),
               "pick row " + std::to_string(row) + " of " + std::string(list));
}

Outcome Ui::double_click(std::string_view list, long row) {
    return act(make(rt::UiAct::DoubleClick, list, {}, row),
               "double-click row " + std::to_string(row) + " of " + std::string(list));
}

Outcome Ui::header_click(std::string_view list, int column) {
    return act(make(rt::UiAct::HeaderClick, list, {}, column),
               "click header " + std::to_string(column) + " of " + std::string(list));
}

Outcome Ui::move_column(std::string_view list, int from, int to) {
    rt::UiAction a = make(rt::UiAct::MoveColumn, list, {}, from);
    // The number field already holds the source column, so the target travels in the second field.
    // size_column uses that same field for the width.
    a.to = to;
    return act(a, "move column " + std::to_string(from) + " of " + std::string(list));
}

Outcome Ui::size_column(std::string_view list, int column, int width) {
    rt::UiAction a = make(rt::UiAct::SizeColumn, list, {}, column);
    a.to = width;
    return act(a, "size column " + std::to_string(column) + " of " + std::string(list));
}

Outcome Ui::scroll(std::string_view list, int event) {
    return act(make(rt::UiAct::Scroll, list, {}, event), "scroll " + std::string(list));
}

Outcome Ui::close() {
    return act(make(rt::UiAct::Close), "close the window");
}

Outcome Ui::post_from_outside(int event, std::string_view control) {
    return act(make(rt::UiAct::Post, control, {}, event), "post event " + std::to_string(event));
}

Outcome Ui::answer(rt::Button button) {
    // The button travels as its numeric value, while its name is used only in the failure text.
    return act(make(rt::UiAct::Answer, {}, {}, static_cast<long>(button)),
               std::string("answer ") + rt::button_name(button));
}

Outcome Ui::activate(std::string_view caption) {
    // The search uses the windows of the last reply and needs the exact caption. With two windows
    // of the same caption the first in the list is taken.
    for (const rt::WindowState& w : state_.windows)
        if (w.caption == caption) {
            rt::UiAction a = make(rt::UiAct::Activate);
            a.window = w.id;
            return act(a, "activate " + quoted(caption));
        }
    Outcome out{false, false, "no open window is captioned " + quoted(caption)};
    // Nothing was sent, so settle() does not run and its work on the expectation is repeated here.
    // After refused(), a missing window passes, and the flag is used up just as it is by an action
    // that was sent.
    if (!std::exchange(expect_refusal_, false)) ADD_FAILURE() << out.error;
    last_error_ = out.error;
    return out;
}

Outcome Ui::wait() {
    // Waits again without acting, for instance after a reply that came back busy, and stores the
    // newer state.
    return settle(channel_.wait(limit_), "wait");
}

Ui& Ui::refused() {
    // The flag holds for the next outcome only. Returning the object allows
    // ui.refused().press("?OK"), which fails the test if the press is accepted.
    expect_refusal_ = true;
    return *this;
}

Outcome Ui::act(rt::UiAction action, std::string what) {
    return settle(channel_.send(action, limit_), what);
}

Outcome Ui::settle(const rt::UiReply& reply, const std::string& what) {
    // The state is taken over even from a refused or busy reply, so later readers show what the
    // session last published. References handed out by the readers before this point must not be
    // used any more.
    state_ = reply.state;
    last_error_ = reply.error;
    Outcome out{reply.ok, reply.busy, reply.error};
    // Read and cleared in one step, before the reply is judged, so that an expectation cannot leak
    // into the next action, even after a timeout.
    bool expected = std::exchange(expect_refusal_, false);
    // Busy is tested first: a session that did not answer in time is a failure whether or not a
    // refusal was expected.
    if (reply.busy) {
        ADD_FAILURE() << what << ": the session did not wait for input again in time";
    } else if (expected && reply.ok) {
        ADD_FAILURE() << what << ": expected a refusal, but the action was taken";
    } else if (!expected && !reply.ok) {
        ADD_FAILURE() << what << ": refused: " << reply.error;
    }
    // The list of failures is taken as growing over the session, and the counter remembers how
    // many were reported. With one seen and three listed, only the second and third are added now.
    for (; failures_seen_ < state_.failures.size(); ++failures_seen_)
        ADD_FAILURE() << "a procedure ended with an exception: " << state_.failures[failures_seen_];
    return out;
}

const rt::WindowState& Ui::window() const {
    // With no active window an empty static one is returned, so callers always get a valid
    // reference and simply find no controls in it.
    static const rt::WindowState kNone;
    const rt::WindowState* w = state_.active_window();
    return w ? *w : kNone;
}

std::vector<std::string> Ui::captions() const {
    std::vector<std::string> out;
    for (const rt::WindowState& w : state_.windows) out.push_back(w.caption);
    return out;
}

const rt::MessageState& Ui::message() const {
    // Without an open message the result is an empty one that lives as long as the program, so a
    // test can compare its fields without a null check.
    static const rt::MessageState kNone;
    const rt::MessageState* m = state_.message();
    return m ? *m : kNone;
}

const rt::ControlState& Ui::control(std::string_view use) const {
    static const rt::ControlState kNone;
    const rt::WindowState& w = window();
    if (use.empty()) {
        ADD_FAILURE() << "control() needs a use label";
        return kNone;
    }
    // A "#" form is a position counted from 1: "#3" reads controls[2]. What follows the sign must
    // be a number, or std::stoul throws. A position out of range falls through to the failure
    // below.
    if (use.size() > 1 && use.front() == '#') {
        size_t n = std::stoul(std::string(use.substr(1)));
        if (n >= 1 && n <= w.controls.size()) return w.controls[n - 1];
    } else {
        // Labels match in any letter case and with or without the question mark: "ok" and "?Ok"
        // are both compared as "?OK". Controls without a label are skipped, and the first match
        // wins.
        std::string want = rt::upper(use.front() == '?' ? use : "?" + std::string(use));
        for (const rt::ControlState& c : w.controls)
            if (!c.use.empty() && rt::upper(c.use) == want) return c;
    }
    // A control that is not found fails the test but does not stop it; the empty control returned
    // lets the remaining checks run.
    ADD_FAILURE() << "no control " << use << " in window " << quoted(w.caption);
    return kNone;
}

std::string Ui::focused() const {
    const rt::WindowState& w = window();
    // The focus number counts from 1, so 0 or a number beyond the controls gives an empty text.
    if (w.focused < 1 || w.focused > static_cast<int>(w.controls.size())) return {};
    const rt::ControlState& c = w.controls[w.focused - 1];
    // A control without a label is named by its number with a "#" in front.
    return c.use.empty() ? "#" + std::to_string(c.number) : c.use;
}

std::vector<std::vector<std::string>> Ui::rows(std::string_view list) const {
    std::vector<std::vector<std::string>> out;
    // The name is resolved by control(), so an unknown list adds a test failure and yields no
    // rows. Only the rows in the last published state are returned.
    for (const rt::RowState& r : control(list).rows) {
        std::vector<std::string> cells;
        for (const std::string& c : r.cells) cells.emplace_back(rt::clip(c));
        out.push_back(std::move(cells));
    }
    return out;
}

std::string describe_event(const rt::Window& w) {
    const rt::Event& e = w.event();
    std::string name;
    switch (e.code) {
        case rt::event::Accepted:
            name = "Accepted";
            break;
        case rt::event::NewSelection:
            name = "NewSelection";
            break;
        case rt::event::ScrollUp:
            name = "ScrollUp";
            break;
        case rt::event::ScrollDown:
            name = "ScrollDown";
            break;
        case rt::event::PageUp:
            name = "PageUp";
            break;
        case rt::event::PageDown:
            name = "PageDown";
            break;
        case rt::event::ScrollTop:
            name = "ScrollTop";
            break;
        case rt::event::ScrollBottom:
            name = "ScrollBottom";
            break;
        case rt::event::AlertKey:
            name = "AlertKey";
            break;
        case rt::event::HeaderPressed:
            name = "HeaderPressed";
            break;
        case rt::event::Selected:
            name = "Selected";
            break;
        case rt::event::CloseWindow:
            name = "CloseWindow";
            break;
        case rt::event::OpenWindow:
            name = "OpenWindow";
            break;
        case rt::event::GainFocus:
            name = "GainFocus";
            break;
        case rt::event::Completed:
            name = "Completed";
            break;
        default:
            // Codes without a name above still appear in the log, by number.
            name = "event " + std::to_string(e.code);
            break;
    }
    // Control, key and column are added only when they are not zero. An AlertKey on ?List with key
    // code 13 reads "AlertKey ?List key 13", while an OpenWindow without a control is just
    // "OpenWindow".
    if (e.control) {
        const rt::Control& c = w.control(e.control);
        name += " " + (c.use().empty() ? "#" + std::to_string(c.number()) : c.use());
    }
    if (e.keycode) name += " key " + std::to_string(e.keycode);
    if (e.column) name += " column " + std::to_string(e.column);
    return name;
}

void EventLog::record(const rt::Window& w) {
    // The text is built before note() takes the lock, so the lock is held only for the append.
    note(describe_event(w));
}

void EventLog::note(std::string text) {
    // The lock lets the session add entries while the test thread takes them.
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(text));
}

std::vector<std::string> EventLog::take() {
    std::lock_guard lock(mutex_);
    // Entries are handed over and the log emptied under one lock, so an entry added meanwhile is
    // neither lost nor returned twice.
    return std::exchange(items_, {});
}

}  // namespace headless
