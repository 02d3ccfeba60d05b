// Pre_TaxtoProcess.cpp: the process that gives tax invoice numbers to the
// login's invoices; until it is built, a read-only window with its caption
// and no rows. Opened by the invoice list. Writes nothing; answers
// RequestCancelled.
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"Pre_TaxtoProcess", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow =
    suite::stand_in_window("Pre_TaxtoProcess", "Tax Process", RPTRANSHDR, {}, kRights);

}  // namespace

void Pre_TaxtoProcess() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
