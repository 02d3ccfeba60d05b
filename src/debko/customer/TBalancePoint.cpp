// TBalancePoint.cpp: the loyalty-point balances of one customer, a row per period.
// Opened by callers on the customer they made current in ARC7; opens
// TPointHistory for the highlighted period. Writes nothing.
#include "db/connection.h"
#include "debko/customer/codes.h"
#include "debko/dict/tables.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "TBalancePoint",
    .caption = "Customer Balance Point",
    .head = {rt::string("?ARC7:CustID", "@s10"), rt::string("?ARC7:CustName", "@s50")},
    .locator = false,
    .sort = false,
    .lists =
        {{.table = &POS_CUSTPOIN,
          .format = "40R(2)|M~Period ID~@n-14@50R(2)|M~Point Begin~@n-25.2@50R(2)|M~Point Accm~@n-25.2@"
                    "50R(2)|M~Point Used~@n-25.2@",
          .columns = {{"POSCP:PeriodID"}, {"POSCP:PointBegin"}, {"POSCP:PointAccm"}, {"POSCP:PointUsed"}},
          .carried = {"POSCP:CustID"},
          .order = "POSCP:CustID"}},
    .update_buttons = false,
    .buttons = {{"?History", "History"}},
    .select_use = ""};

void history(suite::ListProcedure& l) {
    l.manager().UPDATE();
    if (l.list().selected() > 0) {
        TPointHistory(POSCP.CustID.view(), POSCP.PeriodID);
    } else {
        // No period listed: the buffer may hold another customer's row, so the
        // history opens on this customer in the login's period.
        TPointHistory(ARC7.CustID.view(), Glo::CurrentPeriod().get());
    }
    l.manager().RESET(0);
}

}  // namespace

void TBalancePoint() {
    // The customer stays the one current at opening; its code is quoted into the filter.
    suite::ListWindow window = kWindow;
    window.first().filter = "POSCP.CustID = " + db::quote(ARC7.CustID.view());
    suite::ListProcedure list(window);
    list.on_accepted("?History", history);
    list.run();
}

}  // namespace debko
