// fARTaxtoprocess.cpp: the plain form of one row of a tax process session.
// Opened by TRPTax2Process for insert, change, delete and view; writes
// RPTAXTOPROCESS as typed.
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "suite/form_procedure.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the RPTaxtoProcess File",
    .controls = {
        rt::sheet("?Sheet1", {rt::tab("General",
                                      {rt::prompt("TrNo:"), rt::entry("?RPT2:TrNo", "@s15"),
                                       rt::prompt("CustID:"), rt::entry("?RPT2:CustID", "@s10"),
                                       rt::prompt("CustTaxTo:"), rt::entry("?RPT2:CustTaxTo", "@s10"),
                                       rt::prompt("Taxable:"), rt::entry("?RPT2:Taxable", "@n-25.2"),
                                       rt::prompt("Tax:"), rt::entry("?RPT2:Tax", "@n-25.2"),
                                       rt::prompt("Currency ID:"), rt::entry("?RPT2:CurrencyID", "@s3"),
                                       rt::prompt("Tax Calc:"), rt::entry("?RPT2:TaxCalc", "@s1"),
                                       rt::prompt("XR Period Tax:"), rt::entry("?RPT2:XRPeriodTax", "@n-14")},
                                      "?TabGeneral")}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow, .table = &RPTAXTOPROCESS};

}  // namespace

void fARTaxtoprocess() {
    suite::FormProcedure form(kForm, "fARTaxtoprocess");
    form.run();
}

}  // namespace debko
