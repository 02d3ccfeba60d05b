// Select_ContraAccList_AR_Filter.cpp: picker of the AR contra-account lists the login may use in adjustments.
// Opened by the credit and debit adjustment forms from the lookup of their contra account.
// Writes nothing; a pick leaves the list in INRP_CONTRAACCLIST and its account in GLCOA.
#include <string>

#include "debko/dict/tables.h"
#include "debko/lookup/conditions.h"
#include "debko/lookup/contra_lists.h"
#include "debko/lookup/lookup.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const lookup::PickerWindow kWindow = lookup::contra_window("Select_ContraAccList_AR_Filter");

const char* const kColumns[] = {"INRP:Code", "INRP:COAID", "INRP:Description"};
}  // namespace

// With the flag 0 the list opens sorted on the given column and positioned by
// the document; any other flag ignores both.
void Select_ContraAccList_AR_Filter(rt::SHORT sort_column, rt::SHORT flag) {
    lookup::Picker p(kWindow);
    p.on_open([sort_column, flag](lookup::Picker& p) {
        p.add_filter("GLC7.Blocked = 0 AND GLC7.SystemAcc_ = 0 AND INRP.Module_ LIKE '%AR%' AND " +
                     lookup::counter_account_user_limit("GLC7.EntityID") +
                     " AND DBA.IsValidLimitAdjByUser(INRP.ListID, " + lookup::login() + ") = 1");
        p.add_filter(lookup::contra_entity_term(RPT.EntityID.trimmed()));
        if (flag != 0) return;
        if (sort_column == 2) {
            p.start_at(std::to_string(RPT.COAID));
        } else {
            // The contra list's code as the form left it in the buffer.
            GLC7.COAID = RPT.COAID;
            GLCOA.fetch("CODE_");
            p.start_at(std::string(INRP.Code.trimmed()));
        }
        if (sort_column >= 1 && sort_column <= 3) p.sort_by(kColumns[sort_column - 1]);
    });
    p.on_accepted("?EXIT", [](lookup::Picker& p) { p.manager().UPDATE(); });
    p.run();
}

}  // namespace debko
