// TSalesInvoiceReturnDtls.cpp: the lines of one sales return; until it is built, a read-only
// window with its caption and no rows. Opened by the sales-return form's "Details....".
// Writes nothing; answers RequestCancelled.
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"TSalesInvoiceReturnDtls", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow = suite::stand_in_window("TSalesInvoiceReturnDtls", "Sales Return Details", RPTRANSHDR, {}, kRights);

}  // namespace

void TSalesInvoiceReturnDtls() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
