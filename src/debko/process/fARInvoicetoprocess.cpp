// fARInvoicetoprocess.cpp: the plain form over the row of RPINVOICETOPROCESS in
// its buffer, opened by whoever sets the request (no procedure of the module
// does). It checks nothing and writes what was typed.
#include "debko/dict/tables.h"
#include "debko/process/process.h"
#include "suite/form_procedure.h"

namespace debko {

namespace {

// These are the names of the ten entry controls in kWindow, spelled exactly as they are there,
// CurrentyID included. A field renamed, added or dropped in the window has to be changed here too,
// or the two lists part.
const char* const kFields[] = {"?RPI:TrNo",       "?RPI:CustID", "?RPI:CustTaxTo",  "?RPI:Taxable",
                               "?RPI:Tax",        "?RPI:NetAmt", "?RPI:CurrentyID", "?RPI:TOP_Days",
                               "?RPI:SalesRepID", "?RPI:TaxCalc"};

// The pictures bound what can be typed: "@n-25.4" takes a signed amount with four decimals, "@n-7"
// a signed whole number, "@s1" a single character.
const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the RPInvoicetoProcess File",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("General", {rt::prompt("TrNo:"),       rt::entry("?RPI:TrNo", "@s15"),
                                       rt::prompt("CustID:"),     rt::entry("?RPI:CustID", "@s10"),
                                       rt::prompt("CustTaxlTo:"), rt::entry("?RPI:CustTaxTo", "@s10"),
                                       rt::prompt("Taxable:"),    rt::entry("?RPI:Taxable", "@n-25.4"),
                                       rt::prompt("Tax:"),        rt::entry("?RPI:Tax", "@n-25.4"),
                                       rt::prompt("Netamt:"),     rt::entry("?RPI:NetAmt", "@n-25.4"),
                                       rt::prompt("CurrencyID:"), rt::entry("?RPI:CurrentyID", "@s3"),
                                       rt::prompt("Top Days:"),   rt::entry("?RPI:TOP_Days", "@n-7"),
                                       rt::prompt("SalesRepID:"), rt::entry("?RPI:SalesRepID", "@s10"),
                                       rt::prompt("TaxCalc:"),    rt::entry("?RPI:TaxCalc", "@s1")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};

}  // namespace

// It takes no row key, so the row must already stand in the RPINVOICETOPROCESS buffer when this is
// called.
void fARInvoicetoprocess() {
    // The history list is built from the whole of kFields by its begin and end, so there is no
    // count to keep.
    const suite::FormWindow form{.window = &kWindow,
                                 .table = &RPINVOICETOPROCESS,
                                 .history = {std::begin(kFields), std::end(kFields)}};
    suite::FormProcedure(form, "fARInvoicetoprocess").run();
}

}  // namespace debko
