// list_double_click.h: a double-click on the list of a ListProcedure runs an
// action (a run's ticking list ticks or unticks the row), where the list would
// otherwise pick or change the row. Added to the procedure with add().
#pragma once

#include <functional>
#include <utility>

#include "appframe/component.h"
#include "suite/list_procedure.h"

namespace suite {

class ListDoubleClick : public af::WindowComponent {
  public:
    ListDoubleClick(ListProcedure& l, std::function<void()> act) : l_(l), act_(std::move(act)) {}
    int take_field_event(int control, int event) override {
        if (event == rt::event::AlertKey && control == l_.list().list_control() &&
            l_.manager().keycode() == rt::key::MouseLeft2)
            act_();
        return af::ResultGoOn;
    }

  private:
    ListProcedure& l_;
    std::function<void()> act_;
};

}  // namespace suite
