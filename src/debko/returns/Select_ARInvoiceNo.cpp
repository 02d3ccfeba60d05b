// Select_ARInvoiceNo.cpp: the invoice picker of a home-currency sales return
// whose customer is not of tax group "A2": the invoices of the return's site,
// entity, customer, tax calculation and currency. Opened with SelectRecord by
// CHOOSE_SELECTARINVOICENO, the return in RPT. Writes nothing; the pick stands
// in VRP2 and RPT5.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "Select_ARInvoiceNo",
    .caption = "Select AR Sales Invoice No",
    .locator_picture = "@s200",
    .sorts = {{"Invoice No", "vRP2:TRNo"},
              {"Manual Ref", "RPT5:TrManualRef"},
              {"Tax Invoice No", "RPT5:TaxInvoiceNo"},
              {"Date", "vRP2:TRDate"},
              {"Ccy", "vRP2:CurrencyID"},
              {"Net Amount", "vRP2:NetAmt"},
              {"Tax Exc Rate", "vRP2:XRPeriodTax"}},
    .lists = {{.table = &VRPINVOICE2RETURN,
               .format = "65L(2)|M~Invoice No~@s15@80L(2)|M~Manual Ref~@s25@80L(2)|M~Tax Invoice No~@s25@"
                         "46L(2)|M~Date~@d6-@19L(2)|M~Ccy~@s3@90D(20)|M~Net Amount~R(4)@n-25.4@"
                         "56R(2)|M~Tax Exc Rate~L@n-14@",
               .columns = {"vRP2:TRNo", "RPT5:TrManualRef", "RPT5:TaxInvoiceNo", "vRP2:TRDate",
                           "vRP2:CurrencyID", "vRP2:NetAmt", "vRP2:XRPeriodTax"},
               .carried = {"vRP2:SiteID", "vRP2:Sys", "vRP2:EntityID", "vRP2:CustID", "vRP2:CustTaxTo",
                           "vRP2:TaxCalc"},
               .joins = {{&RPTRANSHDR2, {{"RPT5:SiteID", "vRP2:SiteID"}, {"RPT5:Sys", "vRP2:Sys"}}}},
               .filter = "VRP2.Transcode = 3",
               .order = "vRP2:TRNo"}},
    .tables = {&RPTRANSHDR},
};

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
