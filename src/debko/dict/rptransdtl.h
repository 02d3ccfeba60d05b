// rptransdtl.h: the lines of an AR document (RPTRANSDTL, prefix RPT4) and the
// tax of each line per tax type (RPTRANSTAXDTL, prefix RPT6). Both belong to
// their header by SiteID + Sys, tax rows to their line by SiteID + Sys + LineNo.
// The database keeps the header's Taxable, Tax and NetAmt equal to the sums of
// its lines, deletes a line's tax rows with the line and a document's lines and
// tax rows with the document. Written by the line form, its tax computation and
// the invoicing processes; read by the document forms, postings and inquiries.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct RPTRANSDTL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;
    rt::SHORT TransCode = 0;
    rt::CSTRING<31> ItemID;
    rt::LONG PeriodID = 0;
    rt::CSTRING<31> CustItemID;  // the customer's own code of the item
    rt::CSTRING<11> LocationID;
    rt::CSTRING<11> ProjectID;
    rt::DECIMAL<19, 4> QT;  // in UnitID
    rt::CSTRING<6> UnitID;
    rt::DECIMAL<19, 4> Qty;  // in the item's stock unit, or its volume
    rt::DECIMAL<19, 4> Qty2;
    rt::CSTRING<1001> Description;
    rt::CSTRING<101> Remarks;
    rt::DECIMAL<19, 4> Length_;
    rt::DECIMAL<19, 4> Width_;
    rt::DECIMAL<19, 4> Height;
    rt::DECIMAL<19, 4> Diameter;
    rt::DECIMAL<19, 4> UnitPrice;
    rt::DECIMAL<7, 4> DiscPct;
    rt::DECIMAL<19, 4> GrossAmt;
    rt::DECIMAL<19, 4> DiscAmt;
    rt::DECIMAL<19, 4> Taxable;
    rt::DECIMAL<19, 4> TaxAmt;
    rt::DECIMAL<19, 4> Rounding;
    rt::DECIMAL<19, 4> NetAmt;
    rt::CSTRING<16> OrderNo;
    rt::LONG OrderLineNo = 0;
    rt::CSTRING<16> SourceTrNo;  // the document a line was copied from
    rt::DECIMAL<19, 4> DiscPct2;
    rt::DECIMAL<19, 4> DiscPct3;
    rt::DECIMAL<19, 4> DiscPct4;
    rt::DECIMAL<19, 4> DiscPct5;
    rt::SHORT DiscPct_ = 0;
    rt::DECIMAL<19, 4> InvDiscAmt;  // the line's share of the invoice discount
    rt::DECIMAL<19, 4> UnitCost;    // kept by the inventory module
    rt::DECIMAL<19, 4> CostAmt;
    rt::CSTRING<2> LineType;  // "N" from shipments, "T" trailer lines of the form
    rt::CSTRING<16> ShipmentTRNo;
    rt::LONG ShipmentLineNo = 0;
    rt::CSTRING<81> String1;
    rt::REAL Numeric1 = 0;
    rt::LONG ParentLineNo = 0;  // the line a bonus line belongs to
    rt::SHORT PriceLocked = 0;
    // The line in the home currencies, kept by the posting.
    rt::DECIMAL<19, 4> NetAmt1;
    rt::DECIMAL<19, 4> NetAmt2;
    rt::DECIMAL<19, 4> TaxAmt1;
    rt::DECIMAL<19, 4> TaxAmt2;
    rt::LONG PostedLineNo = 0;
    rt::CSTRING<81> String2;
    rt::CSTRING<81> String3;
    rt::CSTRING<81> String4;
};
const af::TableDef& RPTRANSDTL_def();

struct RPTRANSTAXDTL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;
    rt::CSTRING<11> TypeID;  // tax type (QZTAXTYPE)
    rt::DECIMAL<19, 4> TaxAmt;
};
const af::TableDef& RPTRANSTAXDTL_def();

}  // namespace debko

DEBKO_TABLE(RPTRANSDTL, debko::RPTRANSDTL_Record, RPT4, debko::RPTRANSDTL_def);
DEBKO_TABLE(RPTRANSTAXDTL, debko::RPTRANSTAXDTL_Record, RPT6, debko::RPTRANSTAXDTL_def);
