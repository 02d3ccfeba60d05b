// Select_SOBatchShipProject.cpp: picker of the shipped sales orders with a project for the invoice.
// Opened by SELECTARPROJECT for invoice types that use projects.
// Writes nothing; a pick leaves the order in the VSO_BATCH_SHIPPEDCOMPLETED buffer (vSO3:TRNo).
#include "debko/lookup/lookup.h"
#include "debko/lookup/order_batches.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow = lookup::order_window(
    "Select_SOBatchShipProject", VSO_BATCH_SHIPPEDCOMPLETED, "vSO3",
    "60L(2)|M~Order No~@s15@88L(2)|M~Manual Ref~@s25@83L(2)|M~Customer Bill To~@s50@"
    "96L(2)|M~Customer Sell To~@s50@49L(2)|M~TOP ID~@s10@22L(2)|M~Curr~@s3@36L(2)|M~Project ID~@s9@",
    {"vSO3:TRNo", "PST2:TrManualRef", "ARC4:CustName", "ARC5:CustName", "PST2:TOP_ID", "PST2:CurrencyID",
     "vSO3:ProjectID"},
    {{"Order No", "vSO3:TRNo"},
     {"Manual Ref", "PST2:TrManualRef"},
     {"Customer Bill To", "ARC4:CustName"},
     {"CustomerSell To", "ARC5:CustName"},
     {"Currency", "PST2:CurrencyID"},
     {"TOP ID", "PST2:TOP_ID"}});
}  // namespace

void Select_SOBatchShipProject() {
    suite::ListProcedure p(kWindow);
    p.on_open([](suite::ListProcedure& p) { p.add_filter(lookup::shipped_orders("vSO3.ProjectID <> ''")); });
    p.run();
}

}  // namespace debko
