// TCollateral.cpp: the collateral of one customer, read only.
// Opened by callers on the customer they made current in ARC7; opens nothing.
// Writes nothing.
#include "db/connection.h"
#include "debko/customer/sides.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "TCollateral",
    .caption = "Browse Collateral Records...",
    .locator = false,
    .sort = false,
    .lists = {{.table = &ARCUSTCOLLATERAL,
               .format = "12L(2)|FI~I~@n3@17L(2)|M~No~@n3@65L(2)|M~Type~@s15@20L(2)|M~Ccy~@s3@"
                         "80D(12)|M~Amount~@n21.2@46L(2)|M~Expired~@d6-@100L(2)|M~Remarks~@s25@"
                         "100L(2)|M~Other Remarks~@s25@",
               .columns = {{"ARC12:Ignored"},
                           {"ARC12:No_"},
                           {"ARC12:Type_"},
                           {"ARC12:CurrencyID"},
                           {"ARC12:Amount"},
                           {"ARC12:Expired"},
                           {"ARC12:Remarks"},
                           {"ARC12:Remarks2"}},
               .carried = {"ARC12:CustID"},
               .order = "ARC12:CustID"}},
    .update_buttons = false,
    .select_use = ""};

}  // namespace

void TCollateral() {
    // The customer is the one current at opening; its code is quoted into the filter.
    suite::ListWindow window = kWindow;
    window.first().filter = "ARC12.CustID = " + db::quote(ARC7.CustID.view());
    suite::ListProcedure list(window);
    list.on_update_queue([](suite::VXMSQL1& l) { l.set_icon(1, ARC12.Ignored != 0 ? "~wizcncl.ico" : ""); });
    list.run();
}

}  // namespace debko
