// SelectRPXRPeriodCom.cpp: picker of the commercial rate periods covering the document date ("Exchange Rate
// ID"). Exported for the suite; no procedure of the module calls it. Writes nothing; a pick leaves the period
// in the QZXRPERIOD buffer.
#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"
#include "debko/lookup/rate_periods.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const lookup::PickerWindow kWindow{
    .procedure = "SelectRPXRPeriodCom",
    .caption = "Exchange Rate ID",
    .width = 267,
    .height = 135,
    .sorts = {{"XRPeriod", "QZX3:XRPeriod"},
              {"Start Date", "QZX3:Date1"},
              {"End Date", "QZX3:Date2"},
              {"XR Type", "QZX3:XRType"}},
    .lists = {lookup::period_list(QZXRPERIOD, "QZX3",
                                  "55L(2)|M~XR Period~@n-14@50L(2)|M~Start Date~@d6-@50L(2)|M~End Date~@d6-@"
                                  "20L(2)|M~XR Type~@s5@",
                                  {"QZX3:XRPeriod", "QZX3:Date1", "QZX3:Date2", "QZX3:XRType"})},
    .update_buttons = false,
    .select_hidden = true};
}  // namespace

void SelectRPXRPeriodCom() {
    lookup::Picker p(kWindow);
    p.on_open([](lookup::Picker& p) { p.add_where(lookup::covering("QZX3", RPT.TrDate)); });
    p.run();
}

}  // namespace debko
