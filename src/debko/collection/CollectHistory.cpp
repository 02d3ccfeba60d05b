// CollectHistory.cpp: the collection history of the document in RPT ("Browse
// Collection History Records..."): every run its instalments stood on, with
// the collector, the statuses, the receipt and the return date.
// Opened by the payment-schedule lists; writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "CollectHistory",
    .caption = "Browse Collection History Records...",
    .sorts = {{"Date", "vCo:CollectionDate"},
              {"Name", "vCo:Name_"},
              {"Action", "vCo:CollStatusDesc"},
              {"Result", "vCo:ResultStatusDesc"},
              {"Receipt No", "vCo:ReceiptNo"},
              {"Return Date", "vCo:ReturnDate"},
              {"Remarks", "vCo:Remarks"}},
    .lists = {{.table = &VCOLLECTHISTORY,
               .format = "50R(2)|M~Date~L@d6-@100L(2)|M~Collector Name~@s25@50L(2)|M~CollStatusDesc~@s10@"
                         "80L(2)|M~ResultStatusDesc~@s19@65L(2)|M~ReceiptNo~@s15@50R(2)|M~ReturnDate~L@d6-@"
                         "200L(2)|M~Remarks~@s50@",
               .columns = {"vCo:CollectionDate", "vCo:Name_", "vCo:CollStatusDesc", "vCo:ResultStatusDesc",
                           "vCo:ReceiptNo", "vCo:ReturnDate", "vCo:Remarks"}}},
    .tables = {&RPTRANSHDR}};

}  // namespace

void CollectHistory() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) {
        l.add_filter("VCO.SCHSITEID = " + db::quote(RPT.SiteID.view()) + " AND VCO.SCHSYS = " +
                     std::to_string(RPT.Sys) + " AND VCO.INVOICENO = " + db::quote(RPT.TrNo.view()));
    });
    list.run();
}

}  // namespace debko
