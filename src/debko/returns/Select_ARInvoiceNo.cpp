// Select_ARInvoiceNo.cpp: the invoice picker of a home-currency sales return
// whose customer is not of tax group "A2": the invoices of the return's site,
// entity, customer, tax calculation and currency. Opened with SelectRecord by
// CHOOSE_SELECTARINVOICENO, the return in RPT. Writes nothing; the pick stands
// in VRP2 and RPT5.
#include <string>

#include "db/connection.h"
#include "debko/dict/return_invoice_picker.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow = return_invoice_picker("Select_ARInvoiceNo", false);

// The return's own values, read when the window opens; quoted, as the list
// condition is text.
std::string return_condition() {
    return "VRP2.SiteID = " + db::quote(RPT.SiteID.view()) +
           " AND VRP2.EntityID = " + db::quote(RPT.EntityID.view()) +
           " AND VRP2.CustID = " + db::quote(RPT.CustID.view()) +
           " AND VRP2.TaxCalc = " + db::quote(RPT.TaxCalc.view()) +
           " AND VRP2.CurrencyID = " + db::quote(RPT.CurrencyID.view());
}

}  // namespace

void Select_ARInvoiceNo() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) { l.add_filter(return_condition()); });
    list.run();
}

}  // namespace debko
