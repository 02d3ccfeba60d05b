// fTARSalesCountryMgr.cpp: update form of one country manager.
// Opened by the country managers' list of the salesperson structure window with a request.
// Writes ARSALESCOUNTRYMGR.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/hierarchy_form.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const rt::WindowDef kWindow = hierarchy_window("Update the Sales Country Mgr File", "Sales Country Manager",
                                               "Country Mgr ID:", "?ARS2:CountryMgrID",
                                               "Name :", "?ARS2:Name_", "Sales Dir ID:", "?ARS2:SalesDirID");

const HierarchyLevel kLevel{.procedure = "fTARSalesCountryMgr",
                            .form = {.window = &kWindow, .table = &ARSALESCOUNTRYMGR},
                            .id_field = "CountryMgrID",
                            .apostrophe_title = "Warning: Country Mgr ID",
                            .punctuation_title = "Warning: Country Mgr ID",
                            .parent = &ARSALESDIRECTOR,
                            .parent_field = "SalesDirID",
                            .parent_id = "SalesDirID",
                            .picker = SelectDirector,
                            .cancel_completes = true};

}  // namespace

void fTARSalesCountryMgr() {
    HierarchyForm form(kLevel);
    form.run();
}

}  // namespace debko
