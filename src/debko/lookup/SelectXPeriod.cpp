// SelectXPeriod.cpp: picker of the commercial rate periods covering the document date, with their rates.
// Opened by the sales invoice, payment and sales-return forms for their rate periods.
// Writes nothing; a pick leaves the period in the QZXRPERIOD buffer.
#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"
#include "debko/lookup/rate_periods.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const lookup::PickerWindow kWindow{
    .procedure = "SelectXPeriod",
    .width = 317,
    .height = 162,
    .head = {rt::prompt("For Date :"), rt::string("?RPT:TrDate", "@d6-")},
    .locator = false,
    .sort = false,
    .lists = {
        lookup::period_list(QZXRPERIOD, "QZX3",
                            "38L(2)|M~XRPeriod~C(0)@n-14@47L(2)|M~Date 1~C(0)@d6-@47L(2)|M~Date 2~C(0)@d6-@"
                            "20L(2)|M~XR Type~C(0)@s5@",
                            {"QZX3:XRPeriod", "QZX3:Date1", "QZX3:Date2", "QZX3:XRType"}),
        lookup::rates_list("SQL6", "29L(2)|M~Ccy 2~C(0)@s3@60D(12)|M~Rate~C(0)@n15.6@",
                           {"QZX4:Ccy2", "QZX4:Rate"}, "QZX3")}};
}  // namespace

void SelectXPeriod() {
    lookup::Picker p(kWindow);
    p.on_open([](lookup::Picker& p) { p.add_filter(lookup::covering("QZX3", RPT.TrDate)); });
    p.run();
}

}  // namespace debko
