// Pre_CreateARCRAdj.cpp: the process window that creates one AR credit
// adjustment for an open invoice; until it is built, a read-only window with
// its caption and no rows. Opened by the credit-adjustment list. Writes
// nothing; answers RequestCancelled.
#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"Pre_CreateARCRAdj", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow = suite::stand_in_window(
    "Pre_CreateARCRAdj", "Process Create AR Credit Adjustment", RPTRANSHDR, {}, kRights);

}  // namespace

void Pre_CreateARCRAdj() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
