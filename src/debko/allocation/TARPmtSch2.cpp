// TARPmtSch2.cpp: the payment schedule of the document in the RPTRANSHDR buffer,
// shown only; for now a window with its caption and no rows, until the
// schedule lists are built.
// Opened by "Payment Schedule" of TRPApproval. Writes nothing.
#include "debko/allocation/allocation.h"
#include "debko/dict/rppayment.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"

namespace debko {

namespace {

// Registered under the schedule list's name, as the full list will be.
const suite::RightsList kRights{"TRPPmtSch", "Access|Insert|Edit|Delete||||||||||||||||||||||||||||", {}};

const suite::ListWindow kWindow{
    .procedure = "TARPmtSch2",
    .caption = "Payment Schedule",
    .locator = false,
    .sort = false,
    .sorts = {{"No.", "RPP:No_"}},
    .lists = {{.table = &RPPMTSCH,
               .format = "28R(2)|M~No.~L@n-7@60L(2)|M~Due Date~@d6-@100R(2)|M~Amount~L@n-"
                         "25.4@",
               .columns = {"RPP:No_", "RPP:DueDate", "RPP:Amount"},
               .filter = "1 = 2"}},
    .update_buttons = false,
    .select_use = "",
    .rights = &kRights};

}  // namespace

void TARPmtSch2() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
