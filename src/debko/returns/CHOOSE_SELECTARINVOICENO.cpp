// CHOOSE_SELECTARINVOICENO.cpp: the invoice picker of a sales return; until it is built, a read-only
// window with its caption and no rows. Opened by the sales-return form.
// Writes nothing; answers RequestCancelled.
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"CHOOSE_SELECTARINVOICENO", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow = suite::stand_in_window("CHOOSE_SELECTARINVOICENO", "Select AR Sales Invoice No", RPTRANSHDR, {}, kRights);

}  // namespace

void CHOOSE_SELECTARINVOICENO() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
