// SELECTQZPROJECTS_SHIP.cpp: the sales module's picker of projects ("Select Project").
// Opened by the "Create SO" window of call management with SelectRecord.
// Writes nothing; a pick leaves the project in the QZPROJECTS buffer.
#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/qz_reference.h"

namespace suite {

namespace {
const ListWindow kWindow = [] {
    ListWindow w;
    w.procedure = "SELECTQZPROJECTS_SHIP";
    w.caption = "Select Project";
    w.first().table = &QZPROJECTS;
    w.first().format = "50L(2)|M~Project ID~@s10@150L(2)|M~Description~@s50@";
    w.first().columns = {{"QZP2:ProjectID"}, {"QZP2:Description"}};
    w.sorts = {{"Project ID", "QZP2:ProjectID"}};
    return w;
}();
}  // namespace

void SELECTQZPROJECTS_SHIP() {
    ListProcedure(kWindow).run();
}

}  // namespace suite
