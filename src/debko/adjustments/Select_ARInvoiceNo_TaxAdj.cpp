// Select_ARInvoiceNo_TaxAdj.cpp: the invoice picker of a sales return with
// tax adjustment; until it is built, a read-only window with its caption and
// the return in RPT, no rows. Opened by the return form's chooser. Writes
// nothing; answers RequestCancelled.
#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"Select_ARInvoiceNo_TaxAdj", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow =
    suite::stand_in_window("Select_ARInvoiceNo_TaxAdj", "Select AR Sales Invoice No", RPTRANSHDR2,
                           {rt::prompt("Customer:"), rt::string("?RPT:CustID", "@s10")}, kRights);

}  // namespace

void Select_ARInvoiceNo_TaxAdj() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
