// Select_ARInvoiceNo_TaxAdj.cpp: the invoice picker of a sales return in a
// foreign currency or of a customer of tax group "A2": the return's invoices
// of its site, entity, customer, tax-to customer, tax calculation and
// currency. Opened with SelectRecord through the return form's chooser, the
// return in RPT. Writes nothing; the pick stands in VRP2, ARC7 and RPT5.
#include <string>

#include "db/connection.h"
#include "debko/adjustments/adjustments.h"
#include "debko/dict/return_invoice_picker.h"
#include "debko/dict/tables.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow = return_invoice_picker("Select_ARInvoiceNo_TaxAdj", true);

// The return's own values, read when the window opens; quoted, as the list
// condition is text.
std::string return_condition() {
    const std::string ccy1 = db::quote(Glo::CCY1().get().str());
    return "(VRP2.CurrencyID <> " + ccy1 + " OR (VRP2.CurrencyID = " + ccy1 +
           " AND ARC7.TaxGroupID = 'A2')) AND VRP2.SiteID = " + db::quote(RPT.SiteID.view()) +
           " AND VRP2.EntityID = " + db::quote(RPT.EntityID.view()) +
           " AND VRP2.CustID = " + db::quote(RPT.CustID.view()) +
           " AND VRP2.CustTaxTo = " + db::quote(RPT.CustTaxto.view()) +
           " AND VRP2.TaxCalc = " + db::quote(RPT.TaxCalc.view()) +
           " AND VRP2.CurrencyID = " + db::quote(RPT.CurrencyID.view());
}

}  // namespace

void Select_ARInvoiceNo_TaxAdj() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) { l.add_filter(return_condition()); });
    list.run();
}

}  // namespace debko
