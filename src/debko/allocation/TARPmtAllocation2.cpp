// TARPmtAllocation2.cpp: the allocations of the paying document in the
// RPTRANSHDR buffer, shown only; for now a window with its caption and no
// rows, until the allocation lists are built. It asks no rights.
// Opened by "Payment Allocation" of TRPApproval. Writes nothing.
#include "debko/allocation/allocation.h"
#include "debko/dict/rppayment.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{.procedure = "TARPmtAllocation2",
                                .caption = "Invoice to pay",
                                .locator = false,
                                .sort = false,
                                .sorts = {{"Row", "PMA:No_"}},
                                .lists = {{.table = &RPPMTALLOCATION,
                                           .format = "60L(2)|M~Trans. No~@s15@100R(2)|M~Amount~L@n-25.4@",
                                           .columns = {"PMA:TrNo", "PMA:Amount"},
                                           .filter = "1 = 2"}},
                                .update_buttons = false,
                                .select_use = ""};

}  // namespace

void TARPmtAllocation2() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
