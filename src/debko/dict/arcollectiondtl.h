// arcollectiondtl.h: the instalments on a collection run (ARCOLLECTIONDTL,
// prefix ARC14; server table DBA.ARCollectionDtl): one row per schedule row of
// an invoice (by its number and schedule number) that a run submits or
// collects, with the visit's outcome. Written by the collection windows; the
// open-invoice pickers leave out an invoice while one of its lines is held on
// a sheet (Selected 2).
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARCOLLECTIONDTL_Record {
    rt::CSTRING<11> SiteID;  // the run
    rt::LONG Sys = 0;
    rt::CSTRING<16> InvoiceNo;  // RPT:TrNo of the invoice
    rt::LONG SchNo = 0;         // its schedule row (RPP:No_)
    rt::LONG CollStatus = 0;    // 1 to submit, 2 to collect
    rt::LONG ResultStatus = 0;  // 0 open ... 5 unpaid
    rt::CSTRING<16> ReceiptNo;
    rt::CSTRING<13> ReceivedBy;
    rt::CSTRING<51> Remarks;
    rt::LONG ReturnDate = 0;
    rt::CSTRING<11> CollectorID;
    rt::SHORT Type_ = 0;  // 1 cash, 2 bank, 3 AR cheque
    rt::CSTRING<11> ListID;
    rt::CSTRING<16> ChkNo;
    rt::CSTRING<11> BankID;
    rt::LONG BankIDAcc = 0;
    rt::LONG Date_Effective = 0;
    rt::DECIMAL<19, 4> Amount;
    rt::CSTRING<16> PaymentNo;   // the payment made from this result
    rt::BYTE Selected = 0;       // 0 off the sheet, 1 on it, 2 downloaded (held)
    rt::DateTimePair EntryTime;  // EntryTime_DATE, EntryTime_TIME
};
const af::TableDef& ARCOLLECTIONDTL_def();

// Selected of a line held on a sheet.
inline constexpr rt::BYTE kHeldOnSheet = 2;

}  // namespace debko

DEBKO_TABLE(ARCOLLECTIONDTL, debko::ARCOLLECTIONDTL_Record, ARC14, debko::ARCOLLECTIONDTL_def);
