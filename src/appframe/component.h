// component.h: what a window manager asks of the objects it carries (lists, drop
// lists, the resizer, the toolbar): the window's operations pass to each of them in
// the order they were added.
#pragma once

namespace af {

// Result levels of the window operations (INIT, TAKEACCEPTED, TAKEEVENT ...).
enum Result : int {
    ResultGoOn = 0,        // the event goes on to the inherited handling
    ResultEndWindow = 3,   // the window closes after the current event
    ResultCancelOpen = 4,  // from INIT: the window does not open
    ResultStay = 5,        // handling ends here, the window stays open
};

class WindowManager;

class WindowComponent {
  public:
    virtual ~WindowComponent() = default;

    // The window is set up (after INIT's own steps) and when it closes.
    virtual void init(WindowManager&) {}
    virtual void kill() {}

    // Events of the window, before the procedure's own handling. A non-zero
    // result ends the handling of the event with that level.
    virtual int take_accepted(int /*control*/) { return ResultGoOn; }
    virtual int take_field_event(int /*control*/, int /*event*/) { return ResultGoOn; }
    virtual int take_window_event(int /*event*/) { return ResultGoOn; }
    virtual int take_new_selection(int /*control*/) { return ResultGoOn; }

    // RESET(force): reload what is shown; force reloads even when nothing changed.
    virtual void reset(bool /*force*/) {}
    // UPDATE: the shown selection becomes the current record of its table.
    virtual void update() {}
    // Alert keys of the component (Insert, Delete, Enter ... for lists).
    virtual void set_alerts() {}
    // The window is shown again (OPEN): headers, formats.
    virtual void open() {}
};

}  // namespace af
