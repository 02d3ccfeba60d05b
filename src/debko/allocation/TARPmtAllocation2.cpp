// TARPmtAllocation2.cpp: the allocations of the paying document in the
// RPTRANSHDR buffer, shown only, with its allocated total and unallocated
// amount read again at every event (the unallocated amount goes into
// GLO:DISCREPANCYALLOCATION). Insert, Change and Delete open nothing and are
// disabled once the document is approved or void. No rights.
// Opened by "Payment Allocation" of TRPApproval. Writes nothing.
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
    .procedure = "TARPmtAllocation2",
    .caption = "Invoice to pay",
    .head = {rt::string("?RPT:CurrencyID", "@s3"), rt::prompt("Payment Amount:"),
             rt::string("?RPT:NetAmt", "@n(25.2)")},
    .locator = false,
    .sort = false,
    .lists = {{.table = &RPPMTALLOCATION,
               .format = "60L(2)|M~Invoice No~@s15@28R(2)|M~Sch. No~C(0)@n7@40L(2)|M~Duedate~@d6-@"
                         "80L(2)|M~Manual Ref.~@s25@20L(2)|M~Ccy~@s3@80R(2)|M~Amount Paid~C(0)@n-25.2@",
               .columns = {"RPTA:TrNo", "RPP:No_", "RPP:DueDate", "RPTA:TrManualRef", "RPTA:CurrencyID",
                           "PMA:Amount"},
               .carried = {"PMA:SchSiteID", "PMA:SchSys", "PMA:SchNo_", "PMA:CATRSys", "PMA:CA_DetSys",
                           "PMA:No_"},
               .joins = allocation::invoice_joins(),
               .order = allocation::kDocumentOrder}},
    .below = {rt::prompt("Total Allocated:"), rt::string("?LOC:TOTAL_ALOKASI", "@n(25.2)"),
              rt::prompt("Unallocated:"), rt::string("?GLO:DISCREPANCYALLOCATION", "@n(25.2)")},
    .update_buttons = false,
    .buttons = {{"?INSERT", "&Insert"}, {"?CHANGE", "&Change"}, {"?DELETE", "&Delete"}},
    .select_use = "",
    .tables = {&RPTRANSHDR, &VINVOICETOPAY, &DUMMYTOTALS, &RPPMTSCH, &RPTRANSHDRALIAS}};

}  // namespace

void TARPmtAllocation2() {
    suite::ListProcedure list(kWindow);
    rt::DECIMAL<17, 2> total;
    allocation::TotalsAtEveryEvent totals([&] {
        if (auto t = allocation::allocated_total(RPT.TrNo.view()))
            total = *t;
        else
            allocation::show_driver_message("");
        Glo::DISCREPANCYALLOCATION() = RPT.NetAmt.value() - total.value();
        const bool locked = RPT.Approved == 1 || RPT.Void_ == 1;
        for (const char* use : {"?INSERT", "?CHANGE", "?DELETE"}) list.disable(use, locked);
    });
    list.add(totals);
    list.on_open([&](suite::ListProcedure& l) {
        l.window().bind("?LOC:TOTAL_ALOKASI", &total);
        l.window().bind("?GLO:DISCREPANCYALLOCATION", &Glo::DISCREPANCYALLOCATION());
        l.add_filter("PMA.TrNo = " + db::quote(RPT.TrNo.view()));
    });
    list.run();
}

}  // namespace debko
