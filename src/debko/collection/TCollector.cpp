// TCollector.cpp: the list of collectors ("Collectors"), and their picker.
// Opened by the host's menu (or with SelectRecord); opens fCollector.
// Writes nothing itself; prints the master list "1510037".
#include "debko/collection/collection.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"

namespace debko {

namespace {

const suite::RightsList kRights{
    "TCollector",
    "Access|Insert|Change|Delete|Print|||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE"), suite::without("Print").hide("?Print")}};

const suite::ListWindow kWindow{.procedure = "TCollector",
                                .caption = "Collectors",
                                .sorts = {{"Collector ID", "ARCL:CollectorID"}, {"Name", "ARCL:Name_"}},
                                .lists = {{.table = &ARCOLLECTOR,
                                           .format = "60L(2)|M~Collector ID~@s10@100L(2)|M~Name~@s25@",
                                           .columns = {"ARCL:CollectorID", "ARCL:Name_"}}},
                                .print = {"1510037", "Master AR Collector"},
                                .form = fCollector,
                                .rights = &kRights};

}  // namespace

void TCollector() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
