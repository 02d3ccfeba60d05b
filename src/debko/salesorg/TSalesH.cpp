// TSalesH.cpp: the plain list of sales directors.
// Opened from the host's menu.
// Writes nothing itself; fDirector inserts, changes and deletes the rows.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::RightsList kRights{
    "TSalesH",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

const suite::ListWindow kWindow{.procedure = "TSalesH",
                                .caption = "Browse Records...",
                                .sorts = {{"SalesDirID", "ARS:SalesDirID"}, {"Name", "ARS:Name_"}},
                                .lists = {{.table = &ARSALESDIRECTOR,
                                           .format = "68L(2)|M~Sales Dir ID~@s10@100L(2)|M~Name~@s25@",
                                           .columns = {{"ARS:SalesDirID"}, {"ARS:Name_"}}}},
                                .form = fDirector,
                                .rights = &kRights};

}  // namespace

void TSalesH() {
    suite::ListProcedure list(kWindow);
    list.run();
}

}  // namespace debko
