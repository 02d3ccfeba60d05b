// toolbar.cpp: toolbar presses become keys and scrolls of the current target.
#include "appframe/toolbar.h"

#include <algorithm>

#include "appframe/windowmanager.h"

namespace af {

// Turns a toolbar press into one event posted to the window, a key or a scroll for a control.
// Controls are registered with ADDTARGET, one of them is current, and press acts on that one. init
// has to supply the window manager first; before it, or after kill, a press answers false.
void ToolbarClass::init(WindowManager& wm) {
    wm_ = &wm;
}
void ToolbarClass::kill() {
    wm_ = nullptr;
}

void ToolbarClass::ADDTARGET(int control) {
    if (control <= 0) return;
    // A control is listed once, but adding it again still makes it current: after 5, 7, 5 the list
    // is 5, 7 and the target 5.
    if (std::find(targets_.begin(), targets_.end(), control) == targets_.end()) targets_.push_back(control);
    target_ = control;
}

void ToolbarClass::SETTARGET(int control) {
    // An unregistered control leaves the current target as it was.
    if (std::find(targets_.begin(), targets_.end(), control) != targets_.end()) target_ = control;
}

bool ToolbarClass::press(Action action) {
    if (!wm_) return false;
    rt::Window& w = wm_->window();
    auto key = [&](int control, int keycode) {
        if (!control) return false;
        w.post(rt::event::AlertKey, control, keycode);
        return true;
    };
    auto scroll = [&](int code) {
        if (!target_) return false;
        w.post(code, target_);
        return true;
    };
    switch (action) {
        case Action::Insert:
            return key(target_, rt::key::Insert);
        case Action::Change:
            return key(target_, rt::key::Enter);
        case Action::Delete:
            return key(target_, rt::key::Delete);
        case Action::Select:
            return key(target_, rt::key::MouseLeft2);
        case Action::History:
            // Goes to the control with the focus, so it needs no target.
            return key(w.focus(), wm_->history_key);
        case Action::Top:
            return scroll(rt::event::ScrollTop);
        case Action::PageUp:
            return scroll(rt::event::PageUp);
        case Action::Up:
            return scroll(rt::event::ScrollUp);
        case Action::Down:
            return scroll(rt::event::ScrollDown);
        case Action::PageDown:
            return scroll(rt::event::PageDown);
        case Action::Bottom:
            return scroll(rt::event::ScrollBottom);
    }
    return false;
}

}  // namespace af
