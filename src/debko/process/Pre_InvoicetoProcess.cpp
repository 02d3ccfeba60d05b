// Pre_InvoicetoProcess.cpp: the process that makes invoices from the
// login's unbilled shipments; until it is built, a read-only window with
// its caption and no rows. Opened by the invoice list. Writes nothing;
// answers RequestCancelled.
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"Pre_InvoicetoProcess", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow =
    suite::stand_in_window("Pre_InvoicetoProcess", "Invoicing Process", RPTRANSHDR, {}, kRights);

}  // namespace

void Pre_InvoicetoProcess() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
