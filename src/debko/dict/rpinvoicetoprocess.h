// rpinvoicetoprocess.h: the work table of the invoicing runs and of the
// sales-tax adjustment runs (RPINVOICETOPROCESS, prefix RPI): one row per
// candidate document of a run, all rows of a run under one SessionID, with a
// placeholder row (TrNo "0") that reserves the number (suite/work_run.h). The
// database's fill and create functions write and consume the rows; the windows
// change only Selected. TEMPINVRETFAIL records, per run and module, the sales
// returns the creation could not invoice and why.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct RPINVOICETOPROCESS_Record {
    rt::LONG SessionID = 0;
    rt::CSTRING<10> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> TrNo;  // shipment, sales return or invoice; "0" in the placeholder
    rt::CSTRING<11> CustID;
    rt::CSTRING<11> CustTaxTo;
    rt::CSTRING<11> CustSellTo;
    rt::DECIMAL<19, 4> Taxable;
    rt::DECIMAL<19, 4> Tax;
    rt::DECIMAL<19, 4> NetAmt;  // negative for a return
    rt::CSTRING<4> CurrentyID;
    rt::CSTRING<11> TOP_ID;
    rt::SHORT TOP_Days = 0;
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<2> TaxCalc;  // "E", "I" or "N"
    rt::CSTRING<11> ProjectID;
    rt::SHORT TransCode = 0;
    rt::SHORT Selected = 0;  // 1: ticked for processing
};
const af::TableDef& RPINVOICETOPROCESS_def();

struct TEMPINVRETFAIL_Record {
    rt::LONG SessionID = 0;
    rt::CSTRING<4> Modul_;  // "AR"
    rt::CSTRING<16> TrNo;   // the sales return
    rt::CSTRING<256> Reason;
};
const af::TableDef& TEMPINVRETFAIL_def();

}  // namespace debko

DEBKO_TABLE(RPINVOICETOPROCESS, debko::RPINVOICETOPROCESS_Record, RPI, debko::RPINVOICETOPROCESS_def);
DEBKO_TABLE(TEMPINVRETFAIL, debko::TEMPINVRETFAIL_Record, TIRF, debko::TEMPINVRETFAIL_def);
