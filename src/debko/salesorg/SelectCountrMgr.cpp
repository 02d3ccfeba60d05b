// SelectCountrMgr.cpp: picker of one country manager, over ARSALESCOUNTRYMGR.
// Opened with SelectRecord by the sales-manager form for its parent field.
// Writes nothing; the pick stands in the ARS2 record.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "SelectCountrMgr",
    .caption = "Select CountryMgr",
    .locator_picture = "@s25",
    .clear_icon = "Clear.gif",
    .sorts = {{"Country Mgr ID", "ARS2:CountryMgrID"},
              {"Name", "ARS2:Name_"},
              {"Sales Dir ID", "ARS2:SalesDirID"}},
    .lists = {{.table = &ARSALESCOUNTRYMGR,
               .format = "40L(2)|M~Country Mgr ID~@s10@100L(2)|M~Name~@s25@40L(2)|M~Sales Dir ID~@s10@",
               .columns = {{"ARS2:CountryMgrID"}, {"ARS2:Name_"}, {"ARS2:SalesDirID"}}}},
    .exit_text = "Exit",
    .exit_icon = "Exit.gif"};

}  // namespace

void SelectCountrMgr() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
