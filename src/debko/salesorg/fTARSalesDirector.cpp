// fTARSalesDirector.cpp: update form of one sales director.
// Opened by the directors' list of the salesperson structure window with a request.
// Writes ARSALESDIRECTOR.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/hierarchy_form.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const rt::WindowDef kWindow =
    hierarchy_window("Update the Sales Director File", "Sales Director", "Sales Dir ID:", "?ARS:SalesDirID",
                     "Name :", "?ARS:Name_", "", "");

const HierarchyLevel kLevel{.procedure = "fTARSalesDirector",
                            .form = {.window = &kWindow, .table = &ARSALESDIRECTOR},
                            .id_field = "SalesDirID",
                            .apostrophe_title = "Warning: Sales Dir ID",
                            .punctuation_title = "Warning: Sales Dir ID",
                            .parent = nullptr,
                            .parent_field = "",
                            .parent_id = "",
                            .picker = nullptr,
                            .cancel_completes = false};

}  // namespace

void fTARSalesDirector() {
    HierarchyForm form(kLevel);
    form.run();
}

}  // namespace debko
