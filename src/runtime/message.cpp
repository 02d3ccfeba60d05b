// Message boxes and the stop dialog (see message.h): published with the
// thread's state and answered through the session channel. The abort hooks
// are the one process-wide list here.
#include "runtime/message.h"

#include <exception>
#include <mutex>
#include <vector>

#include "runtime/ui.h"
#include "runtime/window.h"

namespace rt {

namespace {

// Shows message and stop boxes for the calling thread and carries out the ending of its
// procedures. message() and stop() fill a MessageState, hang it on the thread's UI record for as
// long as a MessageOpen lives, and let wait_answer() take actions from the channel until an
// offered button arrives. Choosing Abort in stop() goes through begin_ending(), which sets the
// thread's ending flag and runs the registered hooks, and then throws ProceduresEnded. The hook
// list is shared by all threads and guarded by its mutex; the rest of the state used here belongs
// to the thread.
struct AbortHooks {
    std::mutex mutex;
    std::vector<std::function<void()>> hooks;
};

// The list is built on first use, so a hook may be registered during static initialisation of
// another source file.
AbortHooks& abort_hooks() {
    static AbortHooks h;
    return h;
}

// The order matters: it fixes the sequence in which buttons are published and which one counts as
// first when no usable default is given.
constexpr Button kOrder[] = {Button::Ok,    Button::Yes,    Button::No,     Button::Abort,
                             Button::Retry, Button::Ignore, Button::Cancel, Button::Help};

// Always gives at least one line: "" yields one empty line, and "a||b" yields "a", "" and "b".
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    for (;;) {
        size_t bar = text.find('|', pos);
        lines.emplace_back(
            text.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos));
        if (bar == std::string_view::npos) break;
        pos = bar + 1;
    }
    return lines;
}

// Waits for the answer to the thread's open message box. Events posted to
// the thread's windows meanwhile are kept for their loop.
Button wait_answer(detail::ThreadUi& tu, Buttons buttons) {
    for (;;) {
        UiAction a = tu.channel->take(tu.thread, detail::publish_thread());
        if (a.act == UiAct::Post) {
            bool kept = false;
            // Window 0 means the top window of the stack. A post that matches no window is
            // refused, so the sender hears about it.
            for (Window* w : tu.stack)
                if (w->id() == a.window || (a.window == 0 && w == tu.stack.back())) {
                    w->post(static_cast<int>(a.number), w->number_of(a.control));
                    kept = true;
                }
            if (!kept)
                tu.channel->refuse(tu.thread, "no window " + std::to_string(a.window) + " on this thread");
            continue;
        }
        if (a.act != UiAct::Answer) {
            tu.channel->refuse(tu.thread, "a message box is open: \"" + tu.message->text + "\"");
            continue;
        }
        Button b = static_cast<Button>(a.number);
        if (b == Button::None || !buttons.has(b)) {
            tu.channel->refuse(tu.thread, std::string("the message box has no button ") + button_name(b));
            continue;
        }
        return b;
    }
}

// Clears the message in the destructor, so the box also disappears when an exception leaves the
// wait.
struct MessageOpen {
    explicit MessageOpen(detail::ThreadUi& t, MessageState m) : tu(t) { tu.message = std::move(m); }
    ~MessageOpen() { tu.message.reset(); }
    detail::ThreadUi& tu;
};

MessageState make_state(detail::ThreadUi& tu, std::string_view text, std::string_view title, Icon icon) {
    MessageState m;
    m.thread = tu.thread;
    m.window = tu.stack.empty() ? 0 : tu.stack.back()->id();
    m.text = std::string(text);
    m.lines = split_lines(text);
    m.title = std::string(title);
    m.icon = icon_name(icon);
    return m;
}

}  // namespace

const char* button_name(Button b) {
    switch (b) {
        case Button::Ok:
            return "Ok";
        case Button::Yes:
            return "Yes";
        case Button::No:
            return "No";
        case Button::Abort:
            return "Abort";
        case Button::Retry:
            return "Retry";
        case Button::Ignore:
            return "Ignore";
        case Button::Cancel:
            return "Cancel";
        case Button::Help:
            return "Help";
        case Button::None:
            break;
    }
    return "None";
}

Button button_from_name(std::string_view name) {
    for (Button b : kOrder)
        if (name == button_name(b)) return b;
    return Button::None;
}

const char* icon_name(Icon i) {
    switch (i) {
        case Icon::Hand:
            return "hand";
        case Icon::Question:
            return "question";
        case Icon::Exclamation:
            return "exclamation";
        case Icon::Information:
            return "information";
        case Icon::None:
            break;
    }
    return "";
}

Button message(std::string_view text, std::string_view title, Icon icon, Buttons buttons,
               Button default_button) {
    // An empty set would leave no answer that wait_answer() accepts, and the loop would never
    // return.
    if (buttons.empty()) buttons = Button::Ok;
    Button first = Button::Ok;
    for (Button b : kOrder)
        if (buttons.has(b)) {
            first = b;
            break;
        }
    // A default that is not among the buttons is replaced: Yes|No with default Cancel gives Yes.
    Button dflt = default_button != Button::None && buttons.has(default_button) ? default_button : first;
    auto& tu = detail::thread_ui();
    // Without a channel, or on a thread already ending, nobody can answer, so the default is
    // returned at once.
    if (!tu.channel || detail::stop_if_ending()) return dflt;
    MessageState m = make_state(tu, text, title, icon);
    for (Button b : kOrder)
        if (buttons.has(b)) m.buttons.push_back(button_name(b));
    m.default_button = button_name(dflt);
    MessageOpen open(tu, std::move(m));
    return wait_answer(tu, buttons);
}

void stop(std::string_view text) {
    auto& tu = detail::thread_ui();
    if (detail::stop_if_ending()) return;
    if (tu.channel) {
        MessageState m = make_state(tu, text, "Stop", Icon::Hand);
        m.stop = true;
        m.buttons = {button_name(Button::Abort), button_name(Button::Ignore)};
        m.default_button = button_name(Button::Ignore);
        // The inner block closes the box before any ending work starts, so the hooks run with no
        // message open.
        Button b;
        {
            MessageOpen open(tu, std::move(m));
            b = wait_answer(tu, Button::Abort | Button::Ignore);
        }
        if (b == Button::Ignore) return;
        tu.channel->end_others(tu.thread);
    }
    detail::begin_ending(text);
    // Without a UI nobody can say "go on": the procedures end, and the
    // thread (not a session's, so it lives on) may run others afterwards.
    if (!tu.channel) tu.ending = false;
    throw ProceduresEnded(std::string(text));
}

void on_thread_abort(std::function<void()> hook) {
    AbortHooks& h = abort_hooks();
    std::lock_guard lock(h.mutex);
    h.hooks.push_back(std::move(hook));
}

// Only reads the state; unlike stop_if_ending() it neither runs hooks nor throws, so destructors
// can call it.
bool procedures_ending() {
    auto& tu = detail::thread_ui();
    return tu.ending || (tu.channel && tu.channel->ending(tu.thread));
}

namespace detail {

void begin_ending(std::string_view) {
    auto& tu = thread_ui();
    if (tu.ending) return;
    // Set before the hooks run: a hook that calls message() gets the default button, and one that
    // calls stop() returns, instead of waiting.
    tu.ending = true;
    std::vector<std::function<void()>> hooks;
    {
        AbortHooks& h = abort_hooks();
        std::lock_guard lock(h.mutex);
        // Copied so that the hooks run without the lock; a hook that registers another hook would
        // otherwise deadlock.
        hooks = h.hooks;
    }
    for (auto& hook : hooks) {
        try {
            hook();
        } catch (...) {
            // A failing hook must not keep the others from running.
        }
    }
}

bool stop_if_ending() {
    auto& tu = thread_ui();
    if (tu.ending) return true;
    if (tu.channel && tu.channel->ending(tu.thread)) {
        begin_ending("the session ended");
        // Throwing while another exception unwinds the stack could terminate the process, so then
        // the caller just gets true.
        if (std::uncaught_exceptions() == 0) throw ProceduresEnded("the session ended");
        return true;
    }
    return false;
}

}  // namespace detail

}  // namespace rt
