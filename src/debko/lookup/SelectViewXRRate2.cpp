// SelectViewXRRate2.cpp: the one commercial rate period of a given number, with its rates ("Exchange Rate").
// Exported for the suite; no procedure of the module calls it.
// Writes nothing; a pick leaves the period in the QZXRPERIOD buffer.
#include <string>

#include "debko/lookup/lookup.h"
#include "debko/lookup/rate_periods.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{
    .procedure = "SelectViewXRRate2",
    .caption = "Exchange Rate",
    .width = 387,
    .height = 166,
    .locator = false,
    .sort = false,
    .lists = {lookup::period_list(QZXRPERIOD, "QZX3",
                                  "40L(2)|M~XR ID~@n_8@35L(2)|M~XR Type~@s5@45L(2)|M~From Date~@d6-@"
                                  "40L(2)|M~To Date~@d6-@",
                                  {"QZX3:XRPeriod", "QZX3:XRType", "QZX3:Date1", "QZX3:Date2"}),
              lookup::rates_list("SQL6",
                                 "52L(2)|M~From Currency~@s3@45L(2)|M~To Currency~@s3@"
                                 "40D(12)|M~Rate~L(2)@n21.2@",
                                 {"QZX4:Ccy1", "QZX4:Ccy2", "QZX4:Rate"}, "QZX3")},
    .update_buttons = false,
    .select_hidden = true};
}  // namespace

void SelectViewXRRate2(rt::LONG period) {
    suite::ListProcedure p(kWindow);
    p.on_open(
        [period](suite::ListProcedure& p) { p.add_filter("QZX3.XRPeriod = " + std::to_string(period)); });
    p.run();
}

}  // namespace debko
