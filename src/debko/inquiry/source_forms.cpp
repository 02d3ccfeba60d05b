// source_forms.cpp: the sales-return form as the outstanding history opens
// it read-only on the document in RPT; until that form is built, it shows its
// caption and the document's number and answers RequestCancelled. Writes nothing.
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kReturn{"fSalesInvoiceReturn", "Access|||||||||||||||||||||||||||||||"};

void run(const char* procedure, const char* caption, const suite::RightsList& rights) {
    const suite::ListWindow w = suite::stand_in_window(
        procedure, caption, RPTRANSHDR, {rt::prompt("Transaction No:"), rt::string("?RPT:TrNo", "@s15")}, rights);
    suite::ListProcedure(w).run();
}

}  // namespace

void fSalesInvoiceReturn(rt::SHORT) { run("fSalesInvoiceReturn", "Sales Return", kReturn); }

}  // namespace debko
