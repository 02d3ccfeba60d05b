// SelectGLCOA_AR_CurEnt.cpp: picker of an entity's class-0 GL accounts that an AR contra-account list
// carries. Opened by the rounding write-off settings for their contra account. Writes nothing; a pick leaves
// the account in the GLCOA buffer.
#include <string>

#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{
    .procedure = "SelectGLCOA_AR_CurEnt",
    .caption = "Select Account Code",
    .width = 353,
    .height = 192,
    .sorts = {{"Account Code", "GLC7:Code"},
              {"Account ID", "GLC7:COAID"},
              {"Type", "GLC7:AccType"},
              {"Description", "GLC7:LongDesc"}},
    .lists = {{.table = &GLCOA,
               .format = "100L(2)|M~Account Code~@s100@50D(2)|M~Account ID~L@n-14@24L(2)|M~Type~@s1@"
                         "100L(2)|M~Description~@s100@",
               .columns = {"GLC7:Code", "GLC7:COAID", "GLC7:AccType", "GLC7:LongDesc"},
               .carried = {"GLC7:EntityID", "GLC7:Blocked", "GLC7:SystemAcc_"},
               // A null Blocked is not offered here; the list's own entity and blocking do not count.
               .filter =
                   "GLC7.Blocked <> 1 AND GLC7.SystemAcc_ = 0 AND EXISTS (SELECT 1 FROM "
                   "DBA.INRP_ContraAccList INRPX WHERE INRPX.Code = GLC7.Code AND INRPX.Module_ LIKE '%AR%')",
               .x = 4,
               .y = 24,
               .w = 345,
               .h = 142}},
    .update_buttons = false,
    .select_hidden = true};
}  // namespace

void SelectGLCOA_AR_CurEnt(std::string_view entity) {
    std::string kept(entity.substr(0, 10));
    suite::ListProcedure p(kWindow);
    p.on_open([&kept](suite::ListProcedure& p) { p.add_where("GLC7.EntityID = " + lookup::text(kept)); });
    p.run();
}

}  // namespace debko
