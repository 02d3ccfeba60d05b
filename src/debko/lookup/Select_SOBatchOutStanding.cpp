// Select_SOBatchOutStanding.cpp: picker of the outstanding sales orders with their net amount.
// Exported; no procedure of the module calls it.
// Writes nothing; a pick leaves the order in the VSO_BATCH_OUTSTANDING buffer (vSOB:TRNo).
#include "debko/lookup/lookup.h"
#include "debko/lookup/order_batches.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
// No entity, date, project or site condition.
const suite::ListWindow kWindow = [] {
    auto w = lookup::order_window(
        "Select_SOBatchOutStanding", VSO_BATCH_OUTSTANDING, "vSOB",
        "64L(2)|M~Order No~@s15@60L(2)|M~Customer Bill To~@s50@60L(2)|M~Customer Sell To~@s50@"
        "40L(2)|M~TOP ID~@s10@19L(2)|M~Curr~@s3@78D(12)|M~Net Amount~@n-21.2@",
        {"vSOB:TRNo", "ARC4:CustName", "ARC5:CustName", "PST2:TOP_ID", "PST2:CurrencyID", "vSOB:NetAmt"},
        {{"Order No", "vSOB:TRNo"},
         {"Customer Bill To", "ARC4:CustName"},
         {"CustomerSell To", "ARC5:CustName"},
         {"TOP ID", "PST2:TOP_ID"},
         {"Currency", "PST2:CurrencyID"},
         {"Net Amount", "vSOB:NetAmt"}});
    w.lists.front().filter = "vSOB.TransCode = 52";
    return w;
}();
}  // namespace

void Select_SOBatchOutStanding() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
