// TRPPmtAllocation.cpp: the allocations of the payment in the RPTRANSHDR
// buffer whose paid invoice carries the same number, shown only, with the
// allocated total from the database's totals view DBA.vRP_ read again at
// every event (the unallocated amount goes into GLO:DISCREPANCYALLOCATION).
// Opened with SelectRecord it picks a row into RPPMTALLOCATION. No rights.
// Exported; no procedure of the module calls it. Writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/allocation/allocation.h"
#include "debko/allocation/allocation_views.h"
#include "debko/dict/tables.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "TRPPmtAllocation",
    .caption = "Invoice to pay",
    .head = {rt::string("?RPT:CurrencyID", "@s3"), rt::prompt("Payment Amount"),
             rt::string("?RPT:NetAmt", "@n(19.2)")},
    .locator = false,
    .sort = false,
    .lists = {{.table = &RPPMTALLOCATION,
               .format = "60L(2)|M~Invoice#~@s15@56R(2)|M~SchNo_~C(0)@n-14@40L(2)|M~Duedate~@d6-@"
                         "20L(2)|M@s3@80R(2)|M~Amount Paid~C(0)@n-19.2@",
               .columns = {"RPTA:TrNo", "RPP:No_", "RPP:DueDate", "RPTA:CurrencyID", "PMA:Amount"},
               .carried = {"PMA:SchSiteID", "PMA:SchSys", "PMA:SchNo_", "PMA:CATRSys", "PMA:CA_DetSys",
                           "PMA:No_"},
               .joins = allocation::invoice_joins(),
               .order = allocation::kDocumentOrder}},
    .below = {rt::prompt("Total Allocated"), rt::string("?LOC:TOTAL_ALOKASI", "@n(19.2)"),
              rt::prompt("Unallocated"), rt::string("?GLO:DISCREPANCYALLOCATION", "@n(19.2)")},
    .update_buttons = false,
    .buttons = {{"?INSERT", "&Insert"}, {"?CHANGE", "&Change"}, {"?DELETE", "&Delete"}},
    .tables = {&RPTRANSHDR, &VINVOICETOPAY, &DUMMYTOTALS, &RPPMTSCH, &RPTRANSHDRALIAS}};

}  // namespace

void TRPPmtAllocation() {
    suite::ListProcedure list(kWindow);
    rt::DECIMAL<17, 2> total;
    allocation::TotalsAtEveryEvent totals([&] {
        if (auto t = allocation::view_total(RPT.TrNo.view()))
            total = *t;
        else
            allocation::show_driver_message("");
        Glo::DISCREPANCYALLOCATION() = RPT.NetAmt.value() - total.value();
    });
    list.add(totals);
    list.on_open([&](suite::ListProcedure& l) {
        l.window().bind("?LOC:TOTAL_ALOKASI", &total);
        l.window().bind("?GLO:DISCREPANCYALLOCATION", &Glo::DISCREPANCYALLOCATION());
        l.add_filter("PMA.TrNo = " + db::quote(RPT.TrNo.view()) +
                     " AND RPTA.TrNo = " + db::quote(RPT.TrNo.view()));
    });
    list.run();
}

}  // namespace debko
