// SelectSPV.cpp: picker of one sales supervisor, over ARSALESSPV.
// Opened with SelectRecord by the representative form for its parent field.
// Writes nothing; the pick stands in the ARS4 record.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "SelectSPV",
    .caption = "Select Supervisor",
    .locator_picture = "@s25",
    .clear_icon = "Clear.gif",
    .sorts = {{"Spv ID", "ARS4:SpvID"}, {"Name", "ARS4:Name_"}, {"Mgr ID", "ARS4:MgrID"}},
    .lists = {{.table = &ARSALESSPV,
               .format = "40L(2)|M~Spv ID~@s10@100L(2)|M~Name~@s25@40L(2)|M~Mgr ID~@s10@",
               .columns = {{"ARS4:SpvID"}, {"ARS4:Name_"}, {"ARS4:MgrID"}}}},
    .exit_text = "Exit",
    .exit_icon = "Exit.gif"};

}  // namespace

void SelectSPV() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
