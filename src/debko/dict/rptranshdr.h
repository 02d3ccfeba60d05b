// rptranshdr.h: the AR document header RPTRANSHDR (prefix RPT): one row per
// sales invoice (TransCode 3), sales return (4), debit adjustment (13), payment
// (14) and credit adjustment (34), identified by SiteID + Sys; every side table
// points to it. Two further buffers over the same table, RPTRANSHDR2 (RPT5) and
// RPTRANSHDRALIAS (RPTA), serve code that holds a second document. Read and
// written by every document form, list, process and inquiry of the module; its
// lines and tax rows (rptransdtl.h) go with it when it is deleted.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct RPTRANSHDR_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG PeriodID = 0;
    rt::CSTRING<11> EntityID;
    rt::LONG XRPeriod = 0;     // commercial rate period (QZXRPERIOD)
    rt::LONG XRPeriodTax = 0;  // tax rate period (QZXRPERIODTAX)
    rt::CSTRING<16> TrNo;      // ":" first while provisional
    rt::CSTRING<26> TrManualRef;
    rt::CSTRING<26> TrManualRef2;
    rt::LONG TrDate = 0;
    rt::STRING<5> TrType;
    rt::SHORT TransCode = 0;
    rt::CSTRING<11> CustID;
    rt::CSTRING<11> CustTaxto;
    rt::CSTRING<11> SuppID;
    rt::SHORT TOP_days = 0;
    rt::CSTRING<2> TaxCalc;  // "E" exclude, "I" include, "N" none
    rt::CSTRING<51> TaxInvoiceNo;
    rt::LONG TaxInvoiceDate = 0;
    rt::LONG TaxSubmitDate = 0;
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<4> CurrencyID;
    // Amounts are positive for every kind; the database sums the lines into them.
    rt::DECIMAL<19, 4> Taxable;
    rt::DECIMAL<19, 4> Tax;
    rt::DECIMAL<19, 4> NetAmt;
    rt::CSTRING<501> Note;
    rt::DateTimePair EntryTime;  // EntryTime_DATE, EntryTime_TIME
    rt::CSTRING<13> Added_by;
    rt::CSTRING<13> Changed_by;
    rt::SHORT Posted = 0;
    rt::LONG GLTrSys = 0;  // the ledger's number of the posted journal
    rt::SHORT Approved = 0;
    rt::BYTE IC_ = 0;
    rt::BYTE TaxPmt = 0;
    rt::LONG COAID = 0;  // contra account of an adjustment; on an invoice 1 once a tax number is registered
    rt::CSTRING<16> OrderNo;
    rt::CSTRING<11> TOP_ID;
    rt::CSTRING<11> PriceID;
    rt::SHORT DiscPct_ = 0;
    rt::DECIMAL<7, 4> DiscPct;
    rt::DECIMAL<7, 4> DiscPct2;
    rt::DECIMAL<7, 4> DiscPct3;
    rt::DECIMAL<7, 4> DiscPct4;
    rt::DECIMAL<7, 4> DiscPct5;
    rt::DECIMAL<19, 4> DiscAmt;
    rt::CSTRING<11> CustSellTo;
    rt::SHORT SourceLocked = 0;
    rt::BYTE Printed = 0;  // prints so far
    rt::BYTE Void_ = 0;
    rt::CSTRING<11> ProjectID;
    // Kept by the ledger's posting and the voiding outside this module.
    rt::LONG PostedDate = 0;
    rt::CSTRING<13> PostedBy;
    rt::LONG VoidDate = 0;
    rt::CSTRING<13> VoidBy;
    rt::CSTRING<81> String1;
    rt::CSTRING<81> String2;
    rt::CSTRING<81> String3;
    rt::CSTRING<81> String4;
    rt::REAL Numeric1 = 0;
    rt::CSTRING<11> BatchID;  // the GL batch the document was posted into
    rt::CSTRING<11> ContraListID;
    rt::CSTRING<26> TaxStatusRef;
    rt::SHORT TaxCancelled = 0;
    rt::LONG TaxCancelDate = 0;
    rt::CSTRING<16> FromInvoiceNo;  // a return's invoice
    rt::CSTRING<51> TaxDeductionSlip;
    rt::LONG DeductionSlipDate = 0;
    rt::LONG DueDate = 0;     // kept by the payment schedule
    rt::LONG SessionID = 0;   // the invoicing run that created the document
    rt::CSTRING<26> Remarks;  // "*TaxAdj*" on documents of a tax adjustment
    rt::SHORT TaxAdjCreated = 0;
    rt::LONG CollectionDate = 0;
    rt::SHORT Revision = 0;  // counts the changes after approval
    rt::LONG Date1 = 0;
};
const af::TableDef& RPTRANSHDR_def();

}  // namespace debko

DEBKO_TABLE(RPTRANSHDR, debko::RPTRANSHDR_Record, RPT, debko::RPTRANSHDR_def);
DEBKO_ALIAS(RPTRANSHDR2, debko::RPTRANSHDR_Record, RPT5, debko::RPTRANSHDR_def);
DEBKO_ALIAS(RPTRANSHDRALIAS, debko::RPTRANSHDR_Record, RPTA, debko::RPTRANSHDR_def);
