// toolbar.h: the toolbar of a window (ToolbarClass). The toolbar's buttons
// (insert, change, delete, select, history, the VCR moves) act on the current
// target, a list of the window (ADDTOOLBARTARGET) or the form itself; a press
// becomes the target's key (Insert, Enter, Delete ...) on the target control.
#pragma once

#include <vector>

#include "appframe/component.h"

namespace rt {
class Window;
}

namespace af {

class ToolbarClass : public WindowComponent {
  public:
    enum class Action { Insert, Change, Delete, Select, History, Top, PageUp, Up, Down, PageDown, Bottom };

    void init(WindowManager& wm) override;
    void kill() override;

    // A list control the toolbar acts on; the last one added is current.
    void ADDTARGET(int control);
    void SETTARGET(int control);
    int target() const { return target_; }
    const std::vector<int>& targets() const { return targets_; }

    // A toolbar press: the key or scroll event posted to the current target
    // (the focused control for History). False when there is no target.
    bool press(Action action);

  private:
    WindowManager* wm_ = nullptr;
    std::vector<int> targets_;
    int target_ = 0;
};

}  // namespace af
