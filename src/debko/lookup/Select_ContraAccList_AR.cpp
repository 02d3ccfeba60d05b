// Select_ContraAccList_AR.cpp: picker of the AR contra-account lists of an entity or of the login's range.
// Opened by the AR settings windows and the credit-adjustment process for their contra account.
// Writes nothing; a pick leaves the list in INRP_CONTRAACCLIST and its account in GLCOA.
#include <string>

#include "debko/lookup/conditions.h"
#include "debko/lookup/contra_lists.h"
#include "debko/lookup/lookup.h"

namespace debko {

namespace {
const suite::ListWindow kWindow = lookup::contra_window("Select_ContraAccList_AR");
}  // namespace

void Select_ContraAccList_AR(std::string_view entity) {
    std::string kept(entity.substr(0, 10));
    suite::ListProcedure p(kWindow);
    p.on_open([&kept](suite::ListProcedure& p) {
        // An account without a Blocked value is not offered.
        p.add_filter("GLC7.Blocked <> 1 AND GLC7.SystemAcc_ = 0 AND INRP.Module_ LIKE '%AR%' AND " +
                     lookup::counter_account_user_limit("GLC7.EntityID"));
        p.add_filter(lookup::contra_entity_term(kept));
    });
    p.run();
}

}  // namespace debko
