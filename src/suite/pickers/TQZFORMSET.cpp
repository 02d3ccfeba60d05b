// TQZFORMSET.cpp: the suite's picker of a printout form set.
// Opened with SelectRecord by the customer form and the customer template.
// Writes nothing; the pick stands in the QZFORMSET buffer.
#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/qz_reference.h"

namespace suite {

namespace {

const ListWindow kWindow = [] {
    ListWindow w;
    w.procedure = "TQZFORMSET";
    w.caption = "Form Set";
    w.first().table = &QZFORMSET;
    w.first().format = "50L(2)|M~Form Set ID~@s10@100L(2)|M~Description~@s25@";
    w.first().columns = {{"QZFS:FormSetID"}, {"QZFS:Description"}};
    w.sorts = {{"Form Set ID", "QZFS:FormSetID"}};
    return w;
}();

}  // namespace

void TQZFORMSET() {
    ListProcedure(kWindow).run();
}

}  // namespace suite
