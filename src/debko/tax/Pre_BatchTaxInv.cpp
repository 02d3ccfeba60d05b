// Pre_BatchTaxInv.cpp: tax invoice numbers for many invoices of one tax-to
// customer at once; until it is built, a read-only window with its caption
// and no rows. Opened by the invoice list, which refreshes afterwards.
// Writes nothing; answers RequestCancelled.
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"Pre_BatchTaxInv", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow =
    suite::stand_in_window("Pre_BatchTaxInv", "Batch Tax Invoice No", RPTRANSHDR, {}, kRights);

}  // namespace

void Pre_BatchTaxInv() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
