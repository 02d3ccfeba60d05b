// fSalesSpv.cpp: update form of one sales supervisor.
// Opened by the supervisors' list of the salesperson structure window with a request.
// Writes ARSALESSPV.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/hierarchy_form.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const rt::WindowDef kWindow =
    hierarchy_window("Update the Sales Spv File", "Sales Spv", "Spv ID:", "?ARS4:SpvID",
                     "Name:", "?ARS4:Name_", "Mgr ID:", "?ARS4:MgrID");

const HierarchyLevel kLevel{.procedure = "fSalesSpv",
                            .form = {.window = &kWindow, .table = &ARSALESSPV},
                            .id_field = "SpvID",
                            .apostrophe_title = "Warning: SPV ID",
                            .punctuation_title = "Warning: SPV ID",
                            .parent = &ARSALESMGR,
                            .parent_field = "MgrID",
                            .parent_id = "MgrID",
                            .picker = SelectManager,
                            .cancel_completes = true};

}  // namespace

void fSalesSpv() {
    HierarchyForm form(kLevel);
    form.run();
}

}  // namespace debko
