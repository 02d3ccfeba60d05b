// SelectCollector.cpp: picker of a collector, every collector in code order.
// Opened with SelectRecord by the customer form, the customer template and the
// collection-sheet window. Writes nothing; the pick stands in ARCL.
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow = [] {
    suite::ListWindow w;
    w.procedure = "SelectCollector";
    w.caption = "Collector";
    w.sort = false;
    w.first().table = &ARCOLLECTOR;
    w.first().format = "100L(2)|M~Name~@s25@40L(2)|M~Collector ID~@s10@";
    w.first().columns = {{"ARCL:Name_"}, {"ARCL:CollectorID"}};
    w.first().order = "ARCL:CollectorID";
    return w;
}();

}  // namespace

void SelectCollector() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
