// process_procedure.cpp: the process-dialog shell over the window manager.
#include "suite/process_procedure.h"

#include "suite/request.h"

namespace suite {

// Runs a dialog from callbacks that its owner registers before run(). The constructor sets up
// rights, toolbar, resizer and tables and looks up the numbers of the two buttons; the on_
// functions and work() only store what they are given. An accepted OK passes through the checks to
// the work and ends the window, while Cancel posts a close event. KILL then calls the close hooks,
// provided the window had opened.
ProcessProcedure::ProcessProcedure(const ProcessWindow& dialog, std::string procedure)
    : WindowHolder(*dialog.window), af::WindowManager(own_window_, std::move(procedure)) {
    use_suite_request_globals();
    if (dialog.rights) declared_rights_ = std::make_unique<FrameRights>(*this, *dialog.rights);
    ADDITEM(toolbar_);
    resizer_.INIT(2, 1, 0);
    resizer_.SETPARENTDEFAULTS();
    ADDITEM(resizer_);
    for (const af::TableBase* t : dialog.tables) use_table(*t);
    ok_ = number_of(dialog.ok);
    cancel_ = number_of(dialog.cancel);
}

ProcessProcedure& ProcessProcedure::on_open(std::function<void(ProcessProcedure&)> fn) {
    on_open_.push_back(std::move(fn));
    return *this;
}

ProcessProcedure& ProcessProcedure::on_accepted(std::string_view use, std::function<Check()> fn) {
    // The rule holds `this`, so the object must stay at its address while rules can run.
    add_rule(number_of(use), af::Phase::After, [this, fn = std::move(fn)] {
        Check c = fn();
        return c.passed ? int(af::ResultGoOn) : refuse(c);
    });
    return *this;
}

ProcessProcedure& ProcessProcedure::on_ok(std::function<Check()> fn) {
    checks_.push_back(std::move(fn));
    return *this;
}

ProcessProcedure& ProcessProcedure::work(std::function<void()> fn) {
    work_ = std::move(fn);
    return *this;
}

ProcessProcedure& ProcessProcedure::on_close(std::function<void(ProcessProcedure&)> fn) {
    on_close_.push_back(std::move(fn));
    return *this;
}

rt::BYTE ProcessProcedure::run() {
    rt::BYTE r = RUN();
    GLOBALRESPONSE() = r;
    return r;
}

int ProcessProcedure::refuse(const Check& check) {
    if (!check.text.empty()) rt::message(check.text, check.title, check.icon);
    // The focus moves to the control at fault only if the name resolves to a nonzero number.
    if (!check.control.empty())
        if (int n = number_of(check.control)) own_window_.select(n);
    return af::ResultStay;
}

void ProcessProcedure::window_opened() {
    opened_ = true;
    for (auto& fn : on_open_) fn(*this);
}

int ProcessProcedure::TAKEACCEPTED() {
    int r = WindowManager::TAKEACCEPTED();
    if (r != af::ResultGoOn) return r;
    int ctl = field();
    // Without the test of ctl, a field() of 0 would match a button whose number is 0.
    if (ctl && ctl == ok_) {
        // Brings the typed values into the variables first, so that checks and work see them.
        UPDATE();
        for (auto& fn : checks_) {
            Check c = fn();
            // The first refusal ends the pass: later checks and the work do not run.
            if (!c.passed) return refuse(c);
        }
        if (work_) work_();
        response = af::request::Completed;
        return af::ResultEndWindow;
    }
    if (ctl && ctl == cancel_) {
        UPDATE();
        response = af::request::Cancelled;
        own_window_.post(rt::event::CloseWindow);
    }
    return r;
}

int ProcessProcedure::KILL() {
    if (opened_) {
        // Cleared before the hooks run, so a second KILL does not call them again.
        opened_ = false;
        // The close box leaves no answer; RUN makes it a cancel, the hooks see it so.
        if (response == 0) response = af::request::Cancelled;
        for (auto& fn : on_close_) fn(*this);
    }
    // The inherited KILL comes last, after the hooks have run.
    return WindowManager::KILL();
}

}  // namespace suite
