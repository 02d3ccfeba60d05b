// SelectXPeriod2.cpp: picker of the commercial rate periods covering the working date ("Exchange Rate").
// Opened by the tax process dialog for its tax rate period.
// Writes nothing; a pick leaves the period in the QZXRPERIOD buffer.
#include "debko/lookup/lookup.h"
#include "debko/lookup/rate_periods.h"
#include "suite/globals.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{
    .procedure = "SelectXPeriod2",
    .caption = "Exchange Rate",
    .width = 384,
    .height = 165,
    .head = {rt::prompt("For Date :"), rt::string("?GLO:DATE", "@d6-")},
    .locator = false,
    .sort = false,
    .lists = {
        lookup::period_list(QZXRPERIOD, "QZX3",
                            "30L(2)|M~XR ID~L(2)@n-14@35L(2)|M~XR Type~L(2)@s5@45L(2)|M~From Date~L(2)@d6-@"
                            "45L(2)|M~To Date~L(2)@d6-@",
                            {"QZX3:XRPeriod", "QZX3:XRType", "QZX3:Date1", "QZX3:Date2"}),
        lookup::rates_list("SQL6",
                           "55L(2)|M~From Currency~L(2)@s3@55L(2)|M~To Currency~L(2)@s3@"
                           "60D(12)|M~Rate~L(2)@n15.6@",
                           {"QZX4:Ccy1", "QZX4:Ccy2", "QZX4:Rate"}, "QZX3")}};
}  // namespace

void SelectXPeriod2() {
    suite::ListProcedure p(kWindow);
    p.on_open([](suite::ListProcedure& p) {
        p.window().bind("?GLO:DATE", Glo::DATE().binding());
        p.add_filter(lookup::covering("QZX3", Glo::DATE().get()));
    });
    p.run();
}

}  // namespace debko
