// SelectInvoiceCollection.cpp: picker of the instalments that may be added to a
// collection run ("Sales Rep"), with their collector and due date.
// Opened with SelectRecord by fARCollectionAdd. Writes nothing; the pick stands
// in vARCA.
#include "debko/collection/collection.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "SelectInvoiceCollection",
    .caption = "Sales Rep",
    .lists = {{.table = &VARCOLLECTIONDTLADD,
               .format = "100L(2)|M~Collector Name~@s25@65L(2)|M~InvoiceNo~@s15@40R(2)|M~SchNo~L@n-14@"
                         "50R(2)|M~Due Date~L@d6-@",
               .columns = {"vARCA:CollectorName", "vARCA:TrNo", "vARCA:No_", "vARCA:duedate"},
               .order = "vARCA:TrNo"}}};

}  // namespace

void SelectInvoiceCollection() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
