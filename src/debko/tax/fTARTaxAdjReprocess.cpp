// fTARTaxAdjReprocess.cpp: one adjusted invoice added to a reprocess session
// by hand. The form opens its picker at once and saves the chosen invoice's
// row itself; with no invoice chosen the fields are emptied and it waits.
#include <string>

#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "suite/form_procedure.h"
#include "suite/request.h"

namespace debko {

namespace {

constexpr const char* kLookup = "?LookupInvoice";

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update Reprocess AR Tax Adjustment",
    .controls = {rt::prompt("Invoice No:"), rt::entry("?RPI:TrNo", "@s15"), rt::button(kLookup, "..."),
                 rt::prompt("Customer Tax To:"), rt::entry("?RPI:CustTaxTo", "@s10"),
                 rt::prompt("Currency ID:"), rt::entry("?RPI:CurrentyID", "@s3"), rt::prompt("Tax Amount:"),
                 rt::entry("?RPI:Tax", "@n-21.2"), rt::prompt("Tax Calculation:"),
                 rt::string("?TaxCalcDesc", "@s20"), rt::button("?OK", "OK"),
                 rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &RPINVOICETOPROCESS,
                              .tables = {&RPTRANSHDR},
                              .history = {"?RPI:TrNo", "?RPI:CustTaxTo", "?RPI:CurrentyID", "?RPI:Tax"}};

void copy_invoice() {
    RPI.SiteID = RPT.SiteID.str();
    RPI.Sys = RPT.Sys;
    RPI.TrNo = RPT.TrNo.str();
    RPI.CustID = RPT.CustID.str();
    RPI.CustTaxTo = RPT.CustTaxto.str();
    RPI.CustSellTo = RPT.CustSellTo.str();
    RPI.Taxable = RPT.Taxable;
    RPI.Tax = RPT.Tax;
    RPI.NetAmt = RPT.NetAmt;
    RPI.CurrentyID = RPT.CurrencyID.str();
    RPI.TOP_ID = RPT.TOP_ID.str();
    RPI.TOP_Days = RPT.TOP_days;
    RPI.SalesRepID = RPT.SalesRepID.str();
    RPI.TaxCalc = RPT.TaxCalc.str();
    RPI.ProjectID = RPT.ProjectID.str();
    RPI.TransCode = 3;
}

void clear_invoice() {
    RPI.SiteID = "";
    RPI.Sys = 0;
    RPI.TrNo = "";
    RPI.CustID = "";
    RPI.CustTaxTo = "";
    RPI.CustSellTo = "";
    RPI.Taxable = 0;
    RPI.Tax = 0;
    RPI.NetAmt = 0;
    RPI.CurrentyID = "";
    RPI.TOP_ID = "";
    RPI.TOP_Days = 0;
    RPI.SalesRepID = "";
    RPI.TaxCalc = "";
    RPI.ProjectID = "";
    RPI.TransCode = 0;
}

}  // namespace

void fTARTaxAdjReprocess(rt::LONG session, rt::LONG date1, rt::LONG date2, std::string_view type1,
                         std::string_view type2, std::string_view cust1, std::string_view cust2) {
    suite::FormProcedure form(kForm, "fTARTaxAdjReprocess");
    rt::CSTRING<21> tax_calc_desc;
    form.window().bind("?TaxCalcDesc", &tax_calc_desc);
    form.on_prime([&] { RPI.SessionID = session; });
    form.on_open([&](suite::FormProcedure& f) {
        if (f.request == suite::InsertRecord) f.window().post(rt::event::Accepted, f.number_of(kLookup));
    });
    form.on_accepted(kLookup, [&] {
        suite::GLOBALREQUEST() = suite::SelectRecord;
        SelectInvoiceToReprocess(session, date1, date2, type1, type2, cust1, cust2);
        bool picked = suite::GLOBALRESPONSE() == suite::RequestCompleted && RPTRANSHDR.fetch("PK");
        if (picked) {
            copy_invoice();
            std::string_view code = RPT.TaxCalc.trimmed();
            if (code == "N") tax_calc_desc = "No Tax Calculation";
            if (code == "I") tax_calc_desc = "Include";
            if (code == "E") tax_calc_desc = "Exclude";
        } else {
            clear_invoice();
        }
        form.window().display();
        if (picked) form.window().post(rt::event::Accepted, form.number_of("?OK"));
        return suite::Check::ok();
    });
    form.run();
}

}  // namespace debko
