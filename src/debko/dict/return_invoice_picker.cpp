/*
 * Describes a selection window as data and returns it by value; nothing is opened or read here.
 * One list specification is filled first, extended by its joins, and then moved into the window
 * under the caller's procedure name.
 */
#include "debko/dict/return_invoice_picker.h"

#include "debko/dict/tables.h"

namespace debko {

suite::ListWindow return_invoice_picker(std::string procedure, bool with_customer) {
    // Format groups and columns pair by position, seven of each, so a column added or moved must
    // change in both. The carried fields have no column in the format.
    suite::ListSpec list{.table = &VRPINVOICE2RETURN,
                         .format =
                             "65L(2)|M~Invoice No~@s15@80L(2)|M~Manual Ref~@s25@80L(2)|M~Tax Invoice No~@s25@"
                             "46L(2)|M~Date~@d6-@19L(2)|M~Ccy~@s3@90D(20)|M~Net Amount~R(4)@n-25.4@"
                             "56R(2)|M~Tax Exc Rate~L@n-14@",
                         .columns = {"vRP2:TRNo", "RPT5:TrManualRef", "RPT5:TaxInvoiceNo", "vRP2:TRDate",
                                     "vRP2:CurrencyID", "vRP2:NetAmt", "vRP2:XRPeriodTax"},
                         .carried = {"vRP2:SiteID", "vRP2:Sys", "vRP2:EntityID", "vRP2:CustID",
                                     "vRP2:CustTaxTo", "vRP2:TaxCalc"},
                         .filter = "VRP2.Transcode = 3",
                         .order = "vRP2:TRNo"};
    if (with_customer) {
        // The carried field and its join are added together, since ARC7 is not among this list's
        // tables otherwise.
        list.carried.push_back("ARC7:TaxGroupID");
        list.joins.push_back({&ARCUSTOMER, {{"ARC7:CustID", "vRP2:CustID"}}});
    }
    // Needed in both variants: the manual reference and tax invoice number shown and sorted on
    // come from RPT5.
    list.joins.push_back({&RPTRANSHDR2, {{"RPT5:SiteID", "vRP2:SiteID"}, {"RPT5:Sys", "vRP2:Sys"}}});
    return suite::ListWindow{
        .procedure = std::move(procedure),
        .caption = "Select AR Sales Invoice No",
        .locator_picture = "@s200",
        .sorts = {{"Invoice No", "vRP2:TRNo"},
                  {"Manual Ref", "RPT5:TrManualRef"},
                  {"Tax Invoice No", "RPT5:TaxInvoiceNo"},
                  {"Date", "vRP2:TRDate"},
                  {"Ccy", "vRP2:CurrencyID"},
                  {"Net Amount", "vRP2:NetAmt"},
                  {"Tax Exc Rate", "vRP2:XRPeriodTax"}},
        .lists = {std::move(list)},
        .tables = {&RPTRANSHDR},
    };
}

}  // namespace debko
