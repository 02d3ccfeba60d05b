// resizer.h: the window resizer (WindowResizeClass). The browser lays windows
// out itself, so the resizer only keeps the strategy it was given and the
// parent defaults; it is carried as a component so that windows declare it as
// their design does.
#pragma once

#include "appframe/component.h"
#include "runtime/types.h"

namespace af {

class WindowResizeClass : public WindowComponent {
  public:
    // INIT(strategy, set window min size, set window max size).
    void INIT(rt::BYTE strategy = 2, rt::BYTE min_size = 1, rt::BYTE max_size = 0);
    void SETPARENTDEFAULTS() { parent_defaults_ = true; }

    rt::BYTE strategy() const { return strategy_; }
    bool initialised() const { return initialised_; }
    bool parent_defaults() const { return parent_defaults_; }

  private:
    rt::BYTE strategy_ = 0, min_size_ = 0, max_size_ = 0;
    bool initialised_ = false;
    bool parent_defaults_ = false;
};

}  // namespace af
