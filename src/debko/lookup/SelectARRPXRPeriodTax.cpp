// SelectARRPXRPeriodTax.cpp: picker of the tax rate periods covering the tax invoice date, with their rates.
// Opened by the sales and invoice forms and the batch tax-invoice dialog for their tax rate periods.
// Writes nothing; a pick leaves the period in the QZXRPERIODTAX buffer.
#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"
#include "debko/lookup/rate_periods.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
// The window's one locator searches the rates and the periods; the rates follow the period.
const lookup::PickerWindow kWindow{
    .procedure = "SelectARRPXRPeriodTax",
    .caption = "Exchange Rate ID",
    .width = 387,
    .height = 185,
    .locator_every_list = true,
    .sort = false,
    .lists = {lookup::period_list(QZXRPERIODTAX, "PTAX",
                                  "40L(2)|M~XR ID~@n_8@35L(2)|M~XR Type~@s5@45L(2)|M~From Date~@d6-@"
                                  "45L(2)|M~To Date~@d6-@",
                                  {"PTAX:XRPeriod", "PTAX:XRType", "PTAX:Date1", "PTAX:Date2"}),
              [] {
                  auto rates = lookup::rates_list("SQL2",
                                                  "52L(2)|M~From Currency~@s3@45L(2)|M~To Currency~@s3@"
                                                  "40D(12)|M~Rate~L(2)@n21.2@",
                                                  {"QZX4:Ccy1", "QZX4:Ccy2", "QZX4:Rate"}, "PTAX");
                  rates.carried = {"QZX4:XRPeriod"};
                  return rates;
              }()},
    .update_buttons = false,
    .select_hidden = true};
}  // namespace

void SelectARRPXRPeriodTax() {
    lookup::Picker p(kWindow);
    p.on_open([](lookup::Picker& p) { p.add_where(lookup::covering("PTAX", RPT.TaxInvoiceDate)); });
    p.run();
}

}  // namespace debko
