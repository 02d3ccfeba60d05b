// ps_sales.h: the sales modules' tables that the module reads: sales-order
// headers and lines (PSTRANSHDR, PSTRANSDTL), the purchase transaction types
// (PRTRTYPE, whose codes the AR types may not reuse), and the order views the
// invoice form picks an order from: VSO_BATCH_SHIPPEDCOMPLETED (approved orders
// shipped in full, or closed after a shipment) and VSO_BATCH_OUTSTANDING
// (approved open orders with quantities still to ship, with their net amount).
// The customer inquiries read VSO_OUTSTANDING (the open order lines), and the
// sales history of approved invoices and returns: VINTRANSHDRHISTORY and its
// lines VINTRANSDTLHISTORY.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct PSTRANSHDR_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG PeriodID = 0;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<16> TrNo;
    rt::LONG TrDate = 0;
    rt::STRING<5> TrType;
    rt::SHORT TransCode = 0;  // 52 sales order
    rt::CSTRING<26> TrManualRef;
    rt::CSTRING<26> TrManualRef2;
    rt::CSTRING<11> CustID;
    rt::CSTRING<11> CustSellTo;
    rt::CSTRING<11> CustBillTo;
    rt::CSTRING<11> CustTaxto;
    rt::CSTRING<11> TOP_ID;
    rt::SHORT TOP_days = 0;
    rt::CSTRING<2> TaxCalc;
    rt::CSTRING<11> SalesRepID;
    rt::STRING<3> CurrencyID;
    rt::CSTRING<11> ProjectID;
    rt::CSTRING<501> HeaderNote;
    rt::CSTRING<501> FooterNote;
    rt::CSTRING<81> String1;
    rt::CSTRING<81> String2;
    rt::CSTRING<81> String3;
    rt::CSTRING<81> String4;
    rt::REAL Numeric1 = 0;
    rt::LONG Date1 = 0;
    rt::DECIMAL<19, 4> Taxable;
    rt::DECIMAL<19, 4> Tax;
    rt::DECIMAL<19, 4> NetAmt;
    rt::SHORT Approved = 0;
    rt::BYTE Void_ = 0;
    rt::SHORT Closed_ = 0;  // 1: nothing more ships on the order
    rt::LONG XRPeriod = 0;  // exchange-rate period of the order
};
const af::TableDef& PSTRANSHDR_def();

struct PSTRANSDTL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;
    rt::SHORT TransCode = 0;
    rt::CSTRING<31> ItemID;
    rt::CSTRING<251> Description;
    rt::CSTRING<11> LocationID;
    rt::DECIMAL<19, 4> QT;
    rt::CSTRING<6> UnitID;
    rt::DECIMAL<19, 4> Qty;         // in the stock unit
    rt::DECIMAL<19, 4> QtyShipped;  // in the stock unit
    rt::DECIMAL<19, 4> UnitPrice;
    rt::SHORT DiscPct_ = 0;
    rt::DECIMAL<7, 4> DiscPct;
    rt::DECIMAL<19, 4> DiscPct2;
    rt::DECIMAL<19, 4> DiscPct3;
    rt::DECIMAL<19, 4> DiscPct4;
    rt::DECIMAL<19, 4> DiscPct5;
    rt::DECIMAL<19, 4> DiscAmt;
    rt::DECIMAL<19, 4> GrossAmt;
    rt::DECIMAL<19, 4> Taxable;
    rt::DECIMAL<19, 4> TaxAmt;
    rt::DECIMAL<19, 4> NetAmt;
    rt::CSTRING<11> Tax_GroupID;  // the line's own tax group; empty takes the item's
};
const af::TableDef& PSTRANSDTL_def();

struct PRTRTYPE_Record {
    rt::CSTRING<6> TrType;
    rt::CSTRING<11> SiteID;
    rt::CSTRING<41> Description;
    rt::SHORT TransCode = 0;
    rt::STRING<1> Numbering;
    rt::CSTRING<11> EntityID;
};
const af::TableDef& PRTRTYPE_def();

struct VSO_BATCH_SHIPPEDCOMPLETED_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> TRNo;
    rt::SHORT TransCode = 0;
    rt::CSTRING<10> ProjectID;
    rt::LONG TRDate = 0;
    rt::CSTRING<11> EntityID;
};
const af::TableDef& VSO_BATCH_SHIPPEDCOMPLETED_def();

struct VSO_BATCH_OUTSTANDING_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> TRNo;
    rt::SHORT TransCode = 0;
    rt::LONG TRDate = 0;
    rt::CSTRING<11> EntityID;
    rt::DECIMAL<19, 4> NetAmt;  // the order's net amount over all its lines
};
const af::TableDef& VSO_BATCH_OUTSTANDING_def();

// One order line still to ship, in the line's own unit.
struct VSO_OUTSTANDING_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::CSTRING<16> TRNo;
    rt::LONG TRDate = 0;
    rt::CSTRING<26> TRManualRef2;
    rt::LONG LineNo = 0;
    rt::SHORT TransCode = 0;
    rt::STRING<3> CurrencyID;
    rt::CSTRING<11> CustSellTo;
    rt::CSTRING<11> EntityID;
    rt::DECIMAL<19, 4> NetAmtOS;  // the share of the line's net amount still to ship
    rt::DECIMAL<19, 4> QtyCalc;
    rt::CSTRING<6> UnitCalc;
    rt::DECIMAL<19, 4> QtyShippedCalc;
    rt::DECIMAL<19, 4> QtyOutstandingCalc;
};
const af::TableDef& VSO_OUTSTANDING_def();

// Approved, not void sales invoices (3) and returns (4); a return's invoice
// number is the invoice it returns.
struct VINTRANSHDRHISTORY_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::SHORT TransCode = 0;
    rt::CSTRING<16> TrNo;
    rt::CSTRING<26> TrManualRef;
    rt::LONG TrDate = 0;
    rt::CSTRING<11> CustSellTo;
    rt::CSTRING<11> TOP_ID;
    rt::STRING<3> CurrencyID;
    rt::CSTRING<16> InvoiceNo;
    rt::CSTRING<16> OrderNo;
    rt::DECIMAL<19, 4> NetAmt;
};
const af::TableDef& VINTRANSHDRHISTORY_def();

struct VINTRANSDTLHISTORY_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;
    rt::CSTRING<31> ItemID;
    rt::DECIMAL<19, 4> QT;
    rt::STRING<5> UnitID;
    rt::DECIMAL<19, 4> UnitPrice;
    rt::DECIMAL<19, 4> NetAmt;
    rt::DECIMAL<19, 4> GrossAmt;
    rt::DECIMAL<19, 4> TaxAmt;
};
const af::TableDef& VINTRANSDTLHISTORY_def();

}  // namespace suite

DEBKO_TABLE(PSTRANSHDR, suite::PSTRANSHDR_Record, PST2, suite::PSTRANSHDR_def);
DEBKO_TABLE(PSTRANSDTL, suite::PSTRANSDTL_Record, PST, suite::PSTRANSDTL_def);
DEBKO_TABLE(PRTRTYPE, suite::PRTRTYPE_Record, PRT, suite::PRTRTYPE_def);
DEBKO_TABLE(VSO_BATCH_SHIPPEDCOMPLETED, suite::VSO_BATCH_SHIPPEDCOMPLETED_Record, vSO3,
            suite::VSO_BATCH_SHIPPEDCOMPLETED_def);
DEBKO_TABLE(VSO_BATCH_OUTSTANDING, suite::VSO_BATCH_OUTSTANDING_Record, vSOB,
            suite::VSO_BATCH_OUTSTANDING_def);
DEBKO_TABLE(VSO_OUTSTANDING, suite::VSO_OUTSTANDING_Record, vSO, suite::VSO_OUTSTANDING_def);
DEBKO_TABLE(VINTRANSHDRHISTORY, suite::VINTRANSHDRHISTORY_Record, vIN4, suite::VINTRANSHDRHISTORY_def);
DEBKO_TABLE(VINTRANSDTLHISTORY, suite::VINTRANSDTLHISTORY_Record, vIN5, suite::VINTRANSDTLHISTORY_def);
