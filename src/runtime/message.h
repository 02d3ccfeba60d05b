// Message boxes and the stop dialog, as runtime calls that go to the
// calling thread's UI.
//
//   if (rt::message("Delete this record ?", "Confirm", rt::Icon::Question,
//                   rt::Button::Yes | rt::Button::No, rt::Button::No) == rt::Button::Yes) ...
//   rt::stop(driver_message);   // returns when the user goes on
//
// "|" in a text starts a new line. The stop dialog offers to end or to go
// on. Ending runs the abort hooks on the thread (the database layer rolls
// back the thread's open transaction there), ends every procedure of the
// session's threads without running further module code, and closes their
// windows; the process and other sessions go on. Going on returns to the
// caller, which carries on with 0 or empty values.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class Icon { None, Hand, Question, Exclamation, Information };

enum class Button : unsigned {
    None = 0,
    Ok = 1,
    Yes = 2,
    No = 4,
    Abort = 8,
    Retry = 16,
    Ignore = 32,
    Cancel = 64,
    Help = 128,
};

// A set of buttons: rt::Button::Yes | rt::Button::No.
class Buttons {
  public:
    constexpr Buttons() = default;
    constexpr Buttons(Button b) : mask_(static_cast<unsigned>(b)) {}
    constexpr bool has(Button b) const { return (mask_ & static_cast<unsigned>(b)) != 0; }
    constexpr bool empty() const { return mask_ == 0; }
    constexpr unsigned mask() const { return mask_; }
    friend constexpr Buttons operator|(Buttons a, Buttons b) { return Buttons(a.mask_ | b.mask_); }

  private:
    constexpr explicit Buttons(unsigned m) : mask_(m) {}
    unsigned mask_ = 0;
};
constexpr Buttons operator|(Button a, Button b) {
    return Buttons(a) | Buttons(b);
}

// "Ok", "Yes" ... as the published state names them; Button::None for an unknown name.
const char* button_name(Button b);
Button button_from_name(std::string_view name);
const char* icon_name(Icon i);

// Shows a modal message box over the thread's top window and returns the
// button pressed. default_button None means the first button offered.
Button message(std::string_view text, std::string_view title = "", Icon icon = Icon::None,
               Buttons buttons = Button::Ok, Button default_button = Button::None);

// The stop dialog. Returns when the user goes on; ending throws
// ProceduresEnded through the caller.
void stop(std::string_view text);

// Thrown through module code when the session's procedures are ended (stop
// dialog, end of the session). It is not a std::exception so that handlers
// for ordinary errors do not stop it; module code must let it pass.
class ProceduresEnded {
  public:
    explicit ProceduresEnded(std::string reason) : reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
};

// Runs on a thread whose procedures are being ended, before its windows
// close (process-wide list; hooks run in registration order and must not
// throw). The database layer rolls back the thread's open transaction here.
void on_thread_abort(std::function<void()> hook);

// True on a thread while its procedures are being ended: the frame skips
// module code in what still runs (destructors) and the runtime no longer
// waits for input.
bool procedures_ending();

namespace detail {
// Marks the calling thread as ending and runs the abort hooks once.
void begin_ending(std::string_view reason);
// True when the thread's procedures are ending and nothing may wait. When
// the session has just been ended from elsewhere, the thread starts ending
// here and ProceduresEnded is thrown (unless an exception is on its way).
bool stop_if_ending();
}  // namespace detail

}  // namespace rt
