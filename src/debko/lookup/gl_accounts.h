// gl_accounts.h: the window of the GL-group account pickers, which differ only
// in the system-account class they offer. Used by SelectGLCOA3 (class 2) and
// SelectGLCOA3IN (class 1).
#pragma once

#include <string>

#include "suite/list_procedure.h"

namespace debko::lookup {

suite::ListWindow group_account_window(std::string procedure, int system_class);
// The accounts of the entity in the GL-group detail buffer (ARG22:EntityID).
void run_group_accounts(const suite::ListWindow& window);

}  // namespace debko::lookup
