// rptaxtoprocess.h: RPTAXTOPROCESS (prefix RPT2), the work table of the tax
// process and of batch tax numbering: one row per sales invoice of a run.
// The database fills a run and consumes it as it numbers the invoices; the
// window that drew the run number deletes what is left when it closes.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct RPTAXTOPROCESS_Record {
    rt::LONG SessionID = 0;
    rt::CSTRING<16> TrNo;  // '0' marks a batch run's placeholder row
    rt::CSTRING<11> CustID;
    rt::CSTRING<11> CustTaxTo;
    rt::DECIMAL<19, 4> Taxable;
    rt::DECIMAL<19, 4> Tax;
    rt::STRING<3> CurrencyID;
    rt::STRING<1> TaxCalc;
    rt::LONG XRPeriodTax = 0;
    rt::SHORT Selected = 0;
};
const af::TableDef& RPTAXTOPROCESS_def();

}  // namespace debko

DEBKO_TABLE(RPTAXTOPROCESS, debko::RPTAXTOPROCESS_Record, RPT2, debko::RPTAXTOPROCESS_def);
