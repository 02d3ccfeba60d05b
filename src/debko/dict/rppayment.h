// rppayment.h: what pays and schedules AR documents. RPPMTALLOCATION (PMA):
// an amount of a paying document (return, payment, credit adjustment, by its
// TrNo) that settles one schedule row of an invoice or debit adjustment;
// RPPMTSCH (RPP): the schedule rows (instalments) of a document;
// RPADVALLOCATION (RPA1): an amount of an advance line that pays a deduction
// line of an invoice. Approval checks that these add up before a document is
// approved; allocation, schedule and advance windows keep them, and the
// open-invoice view (open_invoices.h) derives what is paid and open from them.
//
// Numbers: a schedule row's No_ is the next free one within its document,
// given when the row is first written; an allocation's No_ is given by the
// database when a row is inserted with 0, unique over the whole table. The
// database refuses to delete a schedule row that an allocation pays, so no
// allocation is ever left pointing at nothing.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct RPPMTALLOCATION_Record {
    rt::CSTRING<11> SiteID;  // only on rows of a cash/bank document
    rt::LONG CATRSys = 0;
    rt::LONG CA_DetSys = 0;
    rt::LONG No_ = 0;
    rt::CSTRING<16> TrNo;  // the paying AR document
    rt::LONG TRDate = 0;
    rt::CSTRING<11> SchSiteID;
    rt::LONG SchSys = 0;
    rt::LONG SchNo_ = 0;  // RPP:No_ of the paid schedule row
    rt::DECIMAL<19, 4> Amount;
    rt::LONG DateAllocated = 0;
    rt::BYTE FromMovt = 0;  // 0 document form, 1 after approval, 2 the database
    rt::CSTRING<16> GLJournalNo;
    rt::DECIMAL<19, 4> PrincipalAmt;
    rt::DECIMAL<19, 4> InterestAmt;
    rt::BYTE FormEntry = 0;
};
const af::TableDef& RPPMTALLOCATION_def();

struct RPPMTSCH_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG No_ = 0;  // given on insert; never changes once allocations point to it
    rt::LONG DueDate = 0;
    rt::DECIMAL<19, 4> Amount;
    // The database's own; this module neither reads nor writes them.
    rt::LONG Spare1 = 0;
    rt::LONG Spare2 = 0;
    rt::DECIMAL<19, 4> PrincipalAmt;  // with InterestAmt, the instalment sale's split of Amount
    rt::DECIMAL<19, 4> InterestAmt;
    rt::CSTRING<201> Remarks;
};
const af::TableDef& RPPMTSCH_def();

// The database's refusal to delete a schedule row that an allocation pays.
inline constexpr const char* kSchedulePaid = "Cannot delete Schedule record";
// The database's refusal to delete an allocation (or its document) whose
// exchange-difference journal is posted: the ledger would keep it alone.
inline constexpr const char* kExchangeJournalPosted =
    "Cannot delete: the exchange difference journal of an allocation has been posted.";

// After an allocation row was inserted with No_ 0, inside the insert's
// transaction (a form's after_write step): the number the database gave it
// into PMA:No_, and the row read again so that a later update finds it.
// False when no row can be read back.
bool read_back_allocation_no();

// DBA.vRP_: each allocation row's paying document and amount.
struct VRP__Record {
    rt::LONG No_ = 0;
    rt::CSTRING<16> NoPayment;
    rt::DECIMAL<19, 4> amt_in_ccy;
};
const af::TableDef& VRP__def();

struct RPADVALLOCATION_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;  // the deduction line
    rt::CSTRING<16> AdvTrNo;
    rt::LONG AdvLineNo = 0;
    rt::DECIMAL<19, 4> Amount;  // positive
    rt::CSTRING<16> JournalNo;
    rt::LONG DateAllocated = 0;
    rt::SHORT FromMovt = 0;  // 0 from the document, 1 from the advance list
    // The row's own number: one advance line may pay one deduction line in
    // several rows, so the line pair names no single row. Given by the
    // database when a row is inserted with 0.
    rt::LONG No_ = 0;
};
const af::TableDef& RPADVALLOCATION_def();

}  // namespace debko

DEBKO_TABLE(RPPMTALLOCATION, debko::RPPMTALLOCATION_Record, PMA, debko::RPPMTALLOCATION_def);
DEBKO_TABLE(RPPMTSCH, debko::RPPMTSCH_Record, RPP, debko::RPPMTSCH_def);
DEBKO_TABLE(VRP_, debko::VRP__Record, vRP, debko::VRP__def);
DEBKO_TABLE(RPADVALLOCATION, debko::RPADVALLOCATION_Record, RPA1, debko::RPADVALLOCATION_def);
