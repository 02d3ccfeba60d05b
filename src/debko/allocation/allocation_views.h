// allocation_views.h: what the two read-only allocation lists share: their
// total and the unallocated amount, read again at every event of the window.
#pragma once

#include <functional>

#include "appframe/component.h"
#include "runtime/types.h"

namespace debko::allocation {

class TotalsAtEveryEvent : public af::WindowComponent {
  public:
    explicit TotalsAtEveryEvent(std::function<void()> fn) : fn_(std::move(fn)) {}
    void init(af::WindowManager&) override { fn_(); }
    int take_accepted(int) override { return again(); }
    int take_field_event(int, int) override { return again(); }
    int take_window_event(int) override { return again(); }
    int take_new_selection(int) override { return again(); }
    void reset(bool) override { fn_(); }

  private:
    int again() {
        fn_();
        return af::ResultGoOn;
    }
    std::function<void()> fn_;
};

}  // namespace debko::allocation
