// TSalestoTax2.cpp: the picker of the tax process's invoice range ("Select
// Invoice"): approved sales invoices of the current period, sites and
// entities of the login, of the chosen tax-to customers, with tax and no tax
// invoice number yet. Opened by Pre_TaxtoProcess; leaves the pick in RPTRANSHDR.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Lists the invoices that can bound the range of a tax process, from a fixed window and a filter
// put together on opening. The site, entity, period and customer limits are read from Glo at that
// moment, so they have to be set before the call. The customer name comes from the invoice's
// CustID, while the customer range is applied to CustTaxTo, so the two may belong to different
// customers.
const suite::ListWindow kWindow{
    .procedure = "TSalestoTax2",
    .caption = "Select Invoice",
    .locator_picture = "@s200",
    .sorts = {{"Date", "RPT:TrDate"},
              {"Invoice No", "RPT:TrNo"},
              {"Manual Ref", "RPT:TrManualRef"},
              {"Customer Name", "ARC7:CustName"},
              {"Ccy", "RPT:CurrencyID"},
              {"Net Amount", "RPT:NetAmt"}},
    .lists = {{.table = &RPTRANSHDR,
               .format = "10L(2)|MI~P~@s1@10L(2)|MI~A~@s1@40R(2)|M~Date~L@d6-@60L(2)|M~Invoice No~@s15@"
                         "100L(2)|M~Manual Ref~@s25@200L(2)|M~Customer Name~@s50@16L(2)|M~Ccy~@s3@"
                         "80R(2)|M~Net Amount~L@n-21.2@",
               .columns = {{"RPT:Posted"},
                           {"RPT:Approved"},
                           {"RPT:TrDate"},
                           {"RPT:TrNo"},
                           {"RPT:TrManualRef"},
                           {"ARC7:CustName"},
                           {"RPT:CurrencyID"},
                           {"RPT:NetAmt"}},
               .carried = {"RPT:SiteID", "RPT:Sys"},
               .joins = {{&ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}}},
                         {&RPTRTYPE, {{"RPT1:TrType", "RPT:TrType"}}}},
               .order = "RPT:TrDate"}},
    .tables = {&QZPERIOD}};

}  // namespace

void TSalestoTax2() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) {
        // The filter carries its own 3; this global is not set back when the list closes.
        Glo::TRANSCODE() = 3;
        // A null TaxCalc would make a plain comparison with N unknown and drop the row; COALESCE
        // keeps such invoices in the list. A null and an empty tax invoice number both count as
        // not yet numbered.
        l.add_filter(
            "RPT.\"TRANSCODE\" = 3 AND RPT.\"SITEID\" >= " + db::quote(Glo::SiteID1().str()) +
            " AND RPT.\"SITEID\" <= " + db::quote(Glo::SiteID2().str()) + " AND RPT.\"ENTITYID\" >= " +
            db::quote(Glo::Entity1().str()) + " AND RPT.\"ENTITYID\" <= " + db::quote(Glo::Entity2().str()) +
            " AND RPT.\"PERIODID\" = " + std::to_string(Glo::CurrentPeriod()) + " AND RPT.\"CUSTTAXTO\" >= " +
            db::quote(Glo::CUST1().str()) + " AND RPT.\"CUSTTAXTO\" <= " + db::quote(Glo::CUST2().str()) +
            " AND RPT.\"APPROVED\" = 1 AND (RPT.\"TAXINVOICENO\" IS NULL OR RPT.\"TAXINVOICENO\" = '') AND "
            "COALESCE(RPT.\"TAXCALC\", '') <> 'N'");
    });
    // Posted and Approved are drawn as icons in the first two columns. The filter lets through
    // approved invoices alone, so the second mark is on in each row, while the first one varies.
    list.on_update_queue([](suite::VXMSQL1& l) {
        l.set_icon(1, RPT.Posted == 1 ? "~yes3.ico" : "");
        l.set_icon(2, RPT.Approved == 1 ? "~yes3.ico" : "");
    });
    list.run();
}

}  // namespace debko
