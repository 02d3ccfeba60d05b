// open_invoices.h: the database views over the payment schedules.
//
// VINVOICETOPAY (prefix vIn3; server view DBA.vInvoiceToPay): one row per
// schedule row of a sales invoice or debit adjustment, with what is paid of it
// and what is open. The paid amounts are the exact sums of the allocation rows
// of the schedule row (whatever their origin, cash rows too) except those of
// a void paying document; UnapprovePayment is the part of them from paying
// documents not yet approved. Besides the record the view has CustID,
// PaymentCloseFlag (0 while the invoice is approved and not void, else 1) and
// Taxpmt (the invoice's TaxPmt), which the pickers name in their filters.
// Filters on the customer, currency, entity or the key are read through the
// indexes of the header, schedule and allocation tables.
//
// VINVOICETOPAY_CCY1 (prefix vIn1): the open rows of VINVOICETOPAY (closing
// flag 0, something open) with the open amount in the home currency of the
// invoice's entity, at the invoice's rate period; NULL when that rate is
// missing (docs/open_invoices.md).
//
// VAR_OUTSTANDING (prefix vAR3): the open rows once per paying document that
// allocates them (PmtNo), with the amount that document put on the row.
//
// Read by the open-invoice pickers, the allocation forms, the collection
// sheets and the customer windows; written by nobody.
#pragma once

#include <string>

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VINVOICETOPAY_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG No_ = 0;
    rt::CSTRING<11> EntityID;
    rt::LONG PeriodID = 0;
    rt::LONG TRDate = 0;
    rt::CSTRING<16> TRNo;
    rt::LONG Duedate = 0;
    rt::CSTRING<26> TRManualRef;
    rt::CSTRING<26> TRManualRef2;
    rt::CSTRING<4> CurrencyID;
    rt::DECIMAL<19, 4> Tax;
    rt::DECIMAL<19, 4> Taxable;
    rt::DECIMAL<19, 4> NetAmt;
    rt::DECIMAL<19, 4> Amount;
    rt::DECIMAL<19, 4> AmtPaid;
    rt::DECIMAL<19, 4> Discrepancy;  // Amount less AmtPaid
    rt::DECIMAL<19, 4> PrincipalAmt;
    rt::DECIMAL<19, 4> PrincPaid;
    rt::DECIMAL<19, 4> PrincDiscrepancy;
    rt::DECIMAL<19, 4> InterestAmt;
    rt::DECIMAL<19, 4> IntPaid;
    rt::DECIMAL<19, 4> IntDiscrepancy;
    rt::CSTRING<256> OrderNo;  // the orders and shipments of the invoice, ", " between
    rt::CSTRING<256> ShipNo;
    rt::DECIMAL<19, 4> UnapprovePayment;
    rt::CSTRING<201> Remarks;
};
const af::TableDef& VINVOICETOPAY_def();

struct VINVOICETOPAY_CCY1_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG No_ = 0;
    rt::CSTRING<11> CustID;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<16> TRNo;
    rt::LONG Duedate = 0;
    rt::CSTRING<4> CurrencyID;
    rt::DECIMAL<19, 4> Discrepancy;
    rt::DECIMAL<19, 4> Discrepancy1;  // in the entity's home currency
    rt::LONG TrDate = 0;              // the invoice's date and manual reference (the customer list)
    rt::CSTRING<26> TrManualRef;
};
const af::TableDef& VINVOICETOPAY_CCY1_def();

struct VAR_OUTSTANDING_Record {
    rt::CSTRING<11> SiteID;
    rt::CSTRING<11> EntityID;
    rt::LONG TrDate = 0;
    rt::CSTRING<16> TrNo;
    rt::LONG duedate = 0;
    rt::CSTRING<4> ccy1;
    rt::LONG Sys = 0;
    rt::LONG No_ = 0;
    rt::DECIMAL<19, 4> org_amt;
    rt::DECIMAL<27, 4> AmtPaid;
    rt::DECIMAL<29, 4> Discrepancy;
    rt::DECIMAL<19, 4> amt_in_ccy;
    rt::CSTRING<16> PmtNo;  // the paying document
};
const af::TableDef& VAR_OUTSTANDING_def();

// The condition that an allocation `a` counts: its paying document is not
// void. What is paid of a document is the sum of its counted allocations,
// here and in the statement's movements.
std::string allocation_counts(const std::string& a);

}  // namespace debko

DEBKO_TABLE(VINVOICETOPAY, debko::VINVOICETOPAY_Record, vIn3, debko::VINVOICETOPAY_def);
DEBKO_TABLE(VINVOICETOPAY_CCY1, debko::VINVOICETOPAY_CCY1_Record, vIn1, debko::VINVOICETOPAY_CCY1_def);
DEBKO_TABLE(VAR_OUTSTANDING, debko::VAR_OUTSTANDING_Record, vAR3, debko::VAR_OUTSTANDING_def);
