// TARTop.cpp: the permitted terms of payment of one customer.
// Opened by callers on the customer they made current in ARC7; opens fARCustTOPID.
// Writes nothing itself; the form writes ARCUSTTOPID.
#include "db/connection.h"
#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "TARTop",
    .head = {rt::label("Permitted Term of Payments for this customer", "?Heading")},
    .locator = false,
    .sort = false,
    .lists = {{.table = &ARCUSTTOPID,
               .format = "40L(2)|M~TOP ID~@s10@160L(2)|M~Description~@s40@28R(2)|M~Days~@n-7@",
               .columns = {{"ARC17:TOP_ID"}, {"QZTP:Description"}, {"QZTP:Days"}},
               .carried = {"ARC17:CustID", "ARC17:SalesRepID"},
               .joins = {{&QZTOPID, {{"QZTP:TOP_ID", "ARC17:TOP_ID"}}}},
               .order = "ARC17:TOP_ID"}},
    .form = fARCustTOPID};

}  // namespace

void TARTop() {
    // The customer is the one current at opening; its code is quoted into the filter.
    suite::ListWindow window = kWindow;
    window.first().filter = "ARC17.CustID = " + db::quote(ARC7.CustID.view());
    suite::ListProcedure(window).run();
}

}  // namespace debko
