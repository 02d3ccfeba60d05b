// Pre_InvoicetoProcess_Ret.cpp: the parameter window of the sales-return
// invoicing process; until it is built, a read-only window with its caption
// and no rows. Opened by the sales-return list. Writes nothing; answers
// RequestCancelled.
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"Pre_InvoicetoProcess_Ret", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow = suite::stand_in_window(
    "Pre_InvoicetoProcess_Ret", "Sales Return Invoicing Process", RPTRANSHDR, {}, kRights);

}  // namespace

void Pre_InvoicetoProcess_Ret() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
