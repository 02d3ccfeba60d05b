// TAR_OutStanding.cpp: the outstanding invoices and payments of the customer in ARC7; until that inquiry is
// built, a read-only window with its caption, the customer's code and name and no rows.
// Opened by the customer pickers' inquiry buttons. Writes nothing; answers RequestCancelled.
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"TAR_OutStanding", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow = suite::stand_in_window(
    "TAR_OutStanding", "AR Outstanding", RPTRANSHDR,
    {rt::prompt("Customer:"), rt::string("?ARC7:CustID", "@s10"), rt::string("?ARC7:CustName", "@s50")},
    kRights);

}  // namespace

void TAR_OutStanding() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
