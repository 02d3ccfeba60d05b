// SelectDispatch.cpp: picker of the suite's dispatch codes.
// Opened from the host's menu; no procedure of the module calls it.
// Writes nothing; a pick leaves the code in the QZDISPATCH buffer.
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{.procedure = "SelectDispatch",
                                .width = 245,
                                .height = 155,
                                .locator = false,
                                .sort = false,
                                .lists = {{.table = &QZDISPATCH,
                                           .format = "40L(2)|M~DispatchID~@s10@100L(2)|M~Description~@s25@",
                                           .columns = {"QZD2:DispatchID", "QZD2:Description"},
                                           .x = 8,
                                           .y = 18,
                                           .w = 230,
                                           .h = 109}}};
}  // namespace

void SelectDispatch() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
