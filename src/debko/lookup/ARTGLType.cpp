// ARTGLType.cpp: list of the ledger's system journal types that are not budget types.
// Opened from the host's menu; picks a journal type when opened with SelectRecord.
// Writes nothing; a pick leaves the type in the GLJOURNALTYPE buffer.
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::RightsList kRights{
    "ARTGLType",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

// The update buttons stay hidden and wired to nothing, whatever the rights.
const suite::ListWindow kWindow{
    .procedure = "ARTGLType",
    .caption = "Journal Types",
    .width = 260,
    .height = 186,
    .sorts = {{"Journal Type", "GLJ:JournalType"},
              {"Description", "GLJ:Description"},
              {"Numbering", "GLJ:Numbering"},
              {"Approval Set ID", "GLJ:AppSetID"}},
    .lists = {{.table = &GLJOURNALTYPE,
               .format = "45L(2)|M~JournalType~@s5@98L(2)|M~Description~@s40@41L(2)|M~Numbering~@s1@"
                         "40L(2)|M~App Set ID~@s10@",
               .columns = {"GLJ:JournalType", "GLJ:Description", "GLJ:Numbering", "GLJ:AppSetID"},
               .filter = "GLJ.System_ = 1 AND GLJ.Budget_ = 0",
               .save_format = true,
               .x = 9,
               .y = 24,
               .w = 241,
               .h = 142}},
    .rights = &kRights};
}  // namespace

void ARTGLType() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
