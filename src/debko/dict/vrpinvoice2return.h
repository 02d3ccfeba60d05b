// vrpinvoice2return.h: the invoices that returns and adjustments may refer to
// (view VRPINVOICE2RETURN, prefix VRP2): one row per approved document that is
// not void, with its kind in Transcode; the pickers keep the kinds they offer.
// Read by the invoice pickers of the sales-return form.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VRPINVOICE2RETURN_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> TRNo;
    rt::CSTRING<11> EntityID;
    rt::LONG TRDate = 0;
    rt::SHORT Transcode = 0;
    rt::CSTRING<11> CustID;
    rt::CSTRING<11> CustTaxTo;
    rt::CSTRING<4> CurrencyID;
    rt::DECIMAL<19, 4> NetAmt;
    rt::LONG XRPeriodTax = 0;
    rt::CSTRING<2> TaxCalc;
};
const af::TableDef& VRPINVOICE2RETURN_def();

}  // namespace debko

DEBKO_TABLE(VRPINVOICE2RETURN, debko::VRPINVOICE2RETURN_Record, VRP2, debko::VRPINVOICE2RETURN_def);
