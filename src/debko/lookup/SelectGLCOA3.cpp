// SelectGLCOA3.cpp: picker of the unblocked GL accounts of class 2 of the GL-group detail's entity.
// Opened by the GL-group accounts form from the lookups of its account fields.
// Writes nothing; a pick leaves the account in the GLCOA buffer.
#include "debko/lookup/gl_accounts.h"
#include "debko/lookup/lookup.h"

namespace debko {

namespace {
const suite::ListWindow kWindow = lookup::group_account_window("SelectGLCOA3", 2);
}  // namespace

// The argument has no effect: the callers pass 1 or 0 by field.
void SelectGLCOA3(rt::SHORT) {
    lookup::run_group_accounts(kWindow);
}

}  // namespace debko
