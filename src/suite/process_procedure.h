// process_procedure.h: the ready shell of a process dialog: a window with input
// controls, OK and Cancel. OK takes the window's values, runs the checks
// (a refusal shows its message and the dialog stays), does the work and ends
// the window; Cancel ends it without work.
//
// Hooks, named as in every shell: on_open (the window is open), on_accepted
// (a control accepted, after the frame's handling), on_ok (checks of OK),
// on_close (the window closes, any answer); work is the dialog's own.
//
//   suite::ProcessProcedure dlg(kProcessWindow, "Pre_ARClosePeriod");
//   dlg.on_ok([] { return period_is_open(); });
//   dlg.work([] { close_period(); rt::message("Done", "Close Period"); });
//   dlg.run();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "suite/form_procedure.h"

namespace suite {

struct ProcessWindow {
    const rt::WindowDef* window = nullptr;
    std::vector<const af::TableBase*> tables = {};  // opened while the dialog runs
    std::string ok = "?OK";
    std::string cancel = "?Cancel";
    // The dialog's rights (a namespace-scope declaration); none when null.
    const RightsList* rights = nullptr;
};

class ProcessProcedure : protected WindowHolder, public af::WindowManager {
  public:
    ProcessProcedure(const ProcessWindow& dialog, std::string procedure);

    int number_of(std::string_view use) const { return own_window_.number_of(use); }

    // The window is open: initial values, shown and hidden controls.
    ProcessProcedure& on_open(std::function<void(ProcessProcedure&)> fn);
    // A rule on an accepted input control (after the frame's handling).
    ProcessProcedure& on_accepted(std::string_view use, std::function<Check()> fn);
    // A check of the input when OK is pressed, in the order added.
    ProcessProcedure& on_ok(std::function<Check()> fn);
    // The work of OK, after every check passed; the window then ends.
    ProcessProcedure& work(std::function<void()> fn);
    // The window closes, whatever the answer (`response` holds it).
    ProcessProcedure& on_close(std::function<void(ProcessProcedure&)> fn);

    // RUN, and the answer into GLOBALRESPONSE: RequestCompleted after the work.
    rt::BYTE run();
    int refuse(const Check& check);

    // The declared rights at work (flags, the mask); null without.
    FrameRights* declared_rights() { return declared_rights_.get(); }

  protected:
    void window_opened() override;
    int TAKEACCEPTED() override;
    int KILL() override;

  private:
    af::ToolbarClass toolbar_;
    af::WindowResizeClass resizer_;
    std::unique_ptr<FrameRights> declared_rights_;
    int ok_ = 0, cancel_ = 0;
    bool opened_ = false;  // a dialog refused at opening never closes
    std::vector<std::function<void(ProcessProcedure&)>> on_open_, on_close_;
    std::vector<std::function<Check()>> checks_;
    std::function<void()> work_;
};

}  // namespace suite
