// source_forms.cpp: the forms of sales returns and credit notes,
// as the outstanding history opens them read-only on the document in RPT;
// until those forms are built, each shows its caption and the document's
// number and answers RequestCancelled. Writes nothing.
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kReturn{"fSalesInvoiceReturn", "Access|||||||||||||||||||||||||||||||"};
const suite::RightsList kCredit{"fCreditNote", "Access|||||||||||||||||||||||||||||||"};

void run(const char* procedure, const char* caption, const suite::RightsList& rights) {
    const suite::ListWindow w = suite::stand_in_window(
        procedure, caption, RPTRANSHDR, {rt::prompt("Transaction No:"), rt::string("?RPT:TrNo", "@s15")}, rights);
    suite::ListProcedure(w).run();
}

}  // namespace

void fSalesInvoiceReturn(rt::SHORT) { run("fSalesInvoiceReturn", "Sales Return", kReturn); }
void fCreditNote(rt::SHORT) { run("fCreditNote", "Credit Note", kCredit); }

}  // namespace debko
