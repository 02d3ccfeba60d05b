// write_off.h: the rounding write-off settings (ARFix_* of the suite
// configuration) and the window both write-off procedures show them in.
#pragma once

#include <string>

#include "runtime/decimal.h"
#include "runtime/types.h"
#include "runtime/window.h"

namespace debko::posting {

struct WriteOffSettings {
    rt::BYTE use_amount = 1;
    rt::DECIMAL<19, 4> limit_amount;
    rt::BYTE use_percent = 1;
    rt::DECIMAL<7, 4> limit_percent;
    rt::CSTRING<6> debit_type, credit_type;
    rt::CSTRING<101> code;  // the contra account's code, shown
    rt::LONG coaid = 0;     // and its number, stored
    rt::SHORT include_unpaid = 0;
    rt::SHORT clear_entity = 0;  // UseClearEntityOnTRType_: the types serve every entity
    std::string entity;
};

// Reads the settings of the entity (the types by UseClearEntityOnTRType_).
WriteOffSettings load_write_off(const std::string& entity);
// Stores them in the order the settings window stores them.
void store_write_off(const WriteOffSettings& s);
// The code of a GL account, "" when there is none.
std::string account_code(rt::LONG coaid);

// The controls both windows show; `editable` for the settings window.
std::vector<rt::ControlDef> write_off_controls();
// Shows or hides the limits by their switches.
void show_limits(rt::Window& w, const WriteOffSettings& s);
void bind_write_off(rt::Window& w, WriteOffSettings& s);

}  // namespace debko::posting
