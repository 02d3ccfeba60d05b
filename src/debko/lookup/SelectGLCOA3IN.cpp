// SelectGLCOA3IN.cpp: picker of the unblocked GL accounts of class 1 of the GL-group detail's entity.
// Exported; no procedure of the module calls it.
// Writes nothing; a pick leaves the account in the GLCOA buffer.
#include "debko/lookup/gl_accounts.h"
#include "debko/lookup/lookup.h"

namespace debko {

namespace {
const suite::ListWindow kWindow = lookup::group_account_window("SelectGLCOA3IN", 1);
}  // namespace

void SelectGLCOA3IN(rt::SHORT) {
    lookup::run_group_accounts(kWindow);
}

}  // namespace debko
