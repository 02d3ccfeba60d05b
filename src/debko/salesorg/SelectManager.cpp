// SelectManager.cpp: picker of one sales manager, over ARSALESMGR.
// Opened with SelectRecord by the supervisor form for its parent field.
// Writes nothing; the pick stands in the ARS3 record.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "SelectManager",
    .caption = "Select Manager",
    .locator_picture = "@s25",
    .clear_icon = "Clear.gif",
    .sorts = {{"Mgr ID", "ARS3:MgrID"}, {"Name", "ARS3:Name_"}, {"Country Mgr ID", "ARS3:CountryMgrID"}},
    .lists = {{.table = &ARSALESMGR,
               .format = "40L(2)|M~Mgr ID~@s10@100L(2)|M~Name~@s25@40L(2)|M~Country Mgr ID~@s10@",
               .columns = {{"ARS3:MgrID"}, {"ARS3:Name_"}, {"ARS3:CountryMgrID"}}}},
    .exit_text = "Exit",
    .exit_icon = "Exit.gif"};

}  // namespace

void SelectManager() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
