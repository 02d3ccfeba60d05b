// ARPriceMaster.cpp: list of the sales price-list masters (kind "S"), with rights.
// Opened from the host's menu; inserts, changes and deletes through UpdateARPriceMaster.
// Writes nothing itself; opened with SelectRecord a double-click picks into INPRICEMASTER.
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::RightsList kRights{
    "ARPriceMaster",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

const suite::ListWindow kWindow{
    .procedure = "ARPriceMaster",
    .width = 420,
    .height = 191,
    .sorts = {{"ID", "INP3:PriceID"},
              {"Description", "INP3:Description"},
              {"From Date", "INP3:FromDate"},
              {"To Date", "INP3:ToDate"}},
    .lists = {{.table = &INPRICEMASTER,
               .format = "45L(2)|M~Price ID~@s10@104L(2)|M~Description~@s25@45L(2)|M~From Date~@d6-@"
                         "45L(2)|M~To Date~@d6-@28L(2)|M~Hold~@n-7@",
               .columns = {"INP3:PriceID", "INP3:Description", "INP3:FromDate", "INP3:ToDate", "INP3:Hold_"},
               .selected = {"INP3:VersionNo"},
               .filter = "INP3.SP = 'S'",
               .x = 8,
               .y = 24,
               .w = 405,
               .h = 142}},
    .select_hidden = true,
    .form = [] { UpdateARPriceMaster(); },
    .rights = &kRights};
}  // namespace

void ARPriceMaster() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
