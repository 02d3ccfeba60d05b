// SelectINPriceMaster.cpp: picker of the sales price-list masters (kind "S").
// Exported for the host and the suite; no procedure of the module calls it.
// Writes nothing; a pick leaves the master in the INPRICEMASTER buffer.
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{
    .procedure = "SelectINPriceMaster",
    .width = 277,
    .height = 187,
    .sorts = {{"ID", "INP3:PriceID"}, {"Description", "INP3:Description"}},
    .lists = {{.table = &INPRICEMASTER,
               .format = "40L(2)|M~Price ID~@s10@100L(2)|M~Description~@s25@32L(2)|M~From Date~@d17@"
                         "32L(2)|M~To Date~@d17@28L(2)|M~Hold~@n-7@",
               .columns = {"INP3:PriceID", "INP3:Description", "INP3:FromDate", "INP3:ToDate", "INP3:Hold_"},
               .selected = {"INP3:VersionNo"},
               .filter = "INP3.SP = 'S'",
               .x = 8,
               .y = 24,
               .w = 262,
               .h = 142}}};
}  // namespace

void SelectINPriceMaster() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
