// SelectXPeriodProcess.cpp: picker of the commercial rate periods covering the working date.
// Opened by the dialog that creates invoices from shipments for its rate period.
// Writes nothing; a pick leaves the period in the QZXRPERIOD buffer.
#include "debko/lookup/lookup.h"
#include "debko/lookup/rate_periods.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{
    .procedure = "SelectXPeriodProcess",
    .caption = "Select Exchange  Period",
    .icon = "brimdalex1a.ico",
    .width = 309,
    .height = 163,
    .head = {rt::prompt("For Date :"), rt::string("?GLO:DATE", "@d6-")},
    .locator = false,
    .sort = false,
    .lists = {lookup::period_list(QZXRPERIOD, "QZX3",
                                  "40D(12)|M~XR Period~L(2)@n-14@45L(2)|M~Start Date~@d6-@"
                                  "45L(2)|M~End Date~@d6-@20L(2)|M~XR Type~@s5@",
                                  {"QZX3:XRPeriod", "QZX3:Date1", "QZX3:Date2", "QZX3:XRType"}),
              lookup::rates_list("SQL6", "34L(2)|M~Currency~@s3@66D(12)|M~Rate~L(2)@n-21.2@",
                                 {"QZX4:Ccy2", "QZX4:Rate"}, "QZX3")}};
}  // namespace

void SelectXPeriodProcess() {
    suite::ListProcedure p(kWindow);
    p.on_open([](suite::ListProcedure& p) {
        p.window().bind("?GLO:DATE", Glo::DATE().binding());
        p.add_filter(lookup::covering("QZX3", Glo::DATE().get()));
    });
    p.run();
}

}  // namespace debko
