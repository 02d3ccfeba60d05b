// CHOOSE_SELECTARINVOICENO.cpp: opens the invoice picker that fits the return
// in RPT: Select_ARInvoiceNo for a home-currency return whose customer is
// missing or not of tax group "A2", Select_ARInvoiceNo_TaxAdj otherwise.
// Opened by the sales-return form; the picker's answer stays in GLOBALRESPONSE.
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "runtime/strings.h"
#include "suite/globals.h"

namespace debko {

bool returns::home_invoice_picker() {
    if (RPT.CurrencyID.trimmed() != Glo::CCY1().str()) return false;
    ARC7.CustID = RPT.CustID;
    return !ARCUSTOMER.fetch("KEY1") || rt::clip(ARC7.TaxGroupID.view()) != "A2";
}

void CHOOSE_SELECTARINVOICENO() {
    if (returns::home_invoice_picker())
        Select_ARInvoiceNo();
    else
        Select_ARInvoiceNo_TaxAdj();
}

}  // namespace debko
