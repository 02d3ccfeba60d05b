// gl_accounts.h: the window of the GL-group account pickers, which differ only
// in the system-account class they offer. Used by SelectGLCOA3 (class 2) and
// SelectGLCOA3IN (class 1).
#pragma once

#include <string>

#include "debko/lookup/picker.h"

namespace debko::lookup {

PickerWindow group_account_window(std::string procedure, int system_class);
// The accounts of the entity in the GL-group detail buffer (ARG22:EntityID).
void run_group_accounts(const PickerWindow& window);

}  // namespace debko::lookup
