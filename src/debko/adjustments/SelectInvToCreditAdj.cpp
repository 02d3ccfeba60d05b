// SelectInvToCreditAdj.cpp: "Select Outstanding Invoice/AR Debit", the
// documents of a customer and entity in the current period, dated up to a
// day, whose outstanding percentage is at most a maximum. Opened with
// SelectRecord by Pre_CreateARCRAdj. Writes nothing; the pick stands in VAR7.
#include <string>

#include "db/connection.h"
#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "debko/dict/varinvtocreditadj.h"
#include "runtime/decimal.h"
#include "runtime/picture.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "SelectInvToCreditAdj",
    .caption = "Select Outstanding Invoice/AR Debit",
    .locator_picture = "@s200",
    .sorts = {{"No", "vAR7:TRNo"},
              {"Date", "vAR7:TRDate"},
              {"Ccy", "vAR7:CurrencyID"},
              {"Original Amount", "vAR7:NetAmt"},
              {"Outstanding % & Value", "vAR7:OSPctValue"}},
    .lists =
        {{.table = &VAR_INVTOCREDITADJ,
          .format =
              "65L(2)|M~No~@s15@46L(2)|M~Date~@d6-@19L(2)|M~Ccy~@s3@90D(20)|M~Original Amount~R(4)@n-25.4@"
              "56R(2)|M~Outstanding % & Value~L@n10.4@",
          .columns = {"vAR7:TRNo", "vAR7:TRDate", "vAR7:CurrencyID", "vAR7:NetAmt", "vAR7:OSPctValue"},
          .carried = {"vAR7:SiteID", "vAR7:Sys", "vAR7:PeriodID", "vAR7:EntityID", "vAR7:CustID",
                      "vAR7:OSValue"},
          .order = "vAR7:TRNo"}},
    .update_buttons = false,
};

}  // namespace

void SelectInvToCreditAdj(rt::LONG date, std::string_view customer, std::string_view entity,
                          rt::REAL max_os) {
    const rt::Decimal max = rt::Decimal::from_double(max_os, 4);
    // The caller's values, quoted, as the list condition is text.
    const std::string filter =
        "VAR7.TRDate <= " + db::quote(rt::format_picture(rt::Value::from_date(date), "@D10-")) +
        " AND VAR7.CustID = " + db::quote(customer) + " AND VAR7.EntityID = " + db::quote(entity) +
        " AND VAR7.PeriodID = " + std::to_string(Glo::CurrentPeriod()) +
        " AND VAR7.OSPctValue <= " + max.to_string();
    suite::ListProcedure list(kWindow);
    list.on_open([&filter](suite::ListProcedure& l) { l.add_filter(filter); });
    list.run();
}

}  // namespace debko
