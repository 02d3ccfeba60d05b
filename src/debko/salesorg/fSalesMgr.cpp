// fSalesMgr.cpp: update form of one sales manager.
// Opened by the managers' list of the salesperson structure window with a request.
// Writes ARSALESMGR.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/hierarchy_form.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const rt::WindowDef kWindow =
    hierarchy_window("Update the Sales Manager File", "Sales  Manager", "Mgr ID:", "?ARS3:MgrID",
                     "Name:", "?ARS3:Name_", "Country Mgr ID:", "?ARS3:CountryMgrID");

const HierarchyLevel kLevel{
    .procedure = "fSalesMgr",
    .form = {.window = &kWindow, .table = &ARSALESMGR, .cancel_action = af::CancelAction::Confirm},
    .id_field = "MgrID",
    .apostrophe_title = "Warning: Manager ID",
    .punctuation_title = "Warning: Manager ID",
    .parent = &ARSALESCOUNTRYMGR,
    .parent_field = "CountryMgrID",
    .parent_id = "CountryMgrID",
    .picker = SelectCountrMgr,
    .cancel_completes = true};

}  // namespace

void fSalesMgr() {
    HierarchyForm form(kLevel);
    form.run();
}

}  // namespace debko
