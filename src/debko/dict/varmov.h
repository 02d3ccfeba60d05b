// varmov.h: the AR movements of the customer statement (VARMOV, prefix vAR5;
// server view DBA.vARMov): one row per approved, not void AR document header,
// by its number, with its debit, credit, paid, realised and open amounts in
// the customer's currency and, suffixes 1 and 2, in its entity's two home
// currencies at the document's rate period (docs/statements.md). The
// statement lists and sums them; the paid-with list, the allocation list and
// the movement pickers of the open invoices read the current row.
//
// VWITHPAID (prefix vWP; DBA.vWithPaid): one row per allocation that pays a
// document, by the paid document's site and number, leaving out void payers.
#pragma once

#include <string>

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VARMOV_Record {
    rt::CSTRING<11> siteid;
    rt::LONG sys = 0;
    rt::LONG trdate = 0;
    rt::CSTRING<16> trno;
    rt::CSTRING<11> entityid;
    rt::LONG PeriodID = 0;
    rt::CSTRING<11> custid;
    rt::CSTRING<26> trmanualref;
    rt::CSTRING<26> Remarks;  // "TaxAdj" within on a tax adjustment's movement
    rt::SHORT transcode = 0;
    rt::CSTRING<26> desc_eng;
    rt::STRING<3> TransCcy;
    rt::DECIMAL<19, 4> NetAmt;
    rt::STRING<3> NetCcy;  // the currency NetAmt is in
    rt::DECIMAL<19, 4> debet;
    rt::DECIMAL<19, 4> Credit;
    rt::DECIMAL<19, 4> amt_paid;
    rt::DECIMAL<19, 4> Debet_FXGL;
    rt::DECIMAL<19, 4> Credit_FXGL;
    rt::DECIMAL<19, 4> Debit_UFXGL;
    rt::DECIMAL<19, 4> Credit_UFXGL;
    rt::DECIMAL<19, 4> Advance;
    rt::DECIMAL<19, 4> Debet1;
    rt::DECIMAL<19, 4> Credit1;
    rt::DECIMAL<19, 4> Amt_paid1;
    rt::DECIMAL<19, 4> Debet_FXGL1;
    rt::DECIMAL<19, 4> Credit_FXGL1;
    rt::DECIMAL<19, 4> Debit_UFXGL1;
    rt::DECIMAL<19, 4> Credit_UFXGL1;
    rt::DECIMAL<19, 4> Advance1;
    rt::DECIMAL<19, 4> Debet2;
    rt::DECIMAL<19, 4> Credit2;
    rt::DECIMAL<19, 4> Amt_Paid2;
    rt::DECIMAL<19, 4> Debet_FXGL2;
    rt::DECIMAL<19, 4> Credit_FXGL2;
    rt::DECIMAL<19, 4> Debit_UFXGL2;
    rt::DECIMAL<19, 4> Credit_UFXGL2;
    rt::DECIMAL<19, 4> Advance2;
    rt::CSTRING<6> allocated;
    rt::CSTRING<16> CaTrno;
    rt::CSTRING<6> PmtType;
    // What is still open: debit kinds Debet less paid, credit kinds paid less Credit.
    rt::DECIMAL<19, 4> Discrepancy_;
    rt::DECIMAL<19, 4> Discrepancy1_;
    rt::DECIMAL<19, 4> Discrepancy2_;
};
const af::TableDef& VARMOV_def();

struct VWITHPAID_Record {
    rt::CSTRING<11> siteid;
    rt::LONG sys = 0;
    rt::CSTRING<16> trno_RP;
    rt::LONG trdate = 0;
    rt::CSTRING<16> trno_CA;
    rt::CSTRING<6> PmtType;
    rt::DECIMAL<19, 4> amount;
    rt::LONG No_ = 0;  // the allocation
};
const af::TableDef& VWITHPAID_def();

// VAR_OUTSTANDINGBYSCHEDULE (prefix vAR8; DBA.vAR_OutstandingBySchedule): one
// row per schedule row of a movement's debit document, or per document where
// it has none (No_ 0; every credit document), with what is still open of it
// and the part of its payments not yet approved, in the three currencies.
struct VAR_OUTSTANDINGBYSCHEDULE_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG No_ = 0;
    rt::LONG TrDate = 0;
    rt::CSTRING<16> TrNo;
    rt::CSTRING<26> TrManualRef;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<11> CustID;
    rt::LONG PeriodID = 0;
    rt::LONG DueDate = 0;
    rt::DECIMAL<19, 4> Discrepancy_;
    rt::DECIMAL<19, 4> Discrepancy1_;
    rt::DECIMAL<19, 4> Discrepancy2_;
    rt::DECIMAL<19, 4> UnapprovedPymtAlc_;
    rt::DECIMAL<19, 4> UnapprovedPymtAlc1_;
    rt::DECIMAL<19, 4> UnapprovedPymtAlc2_;
    rt::CSTRING<256> PaymentNo;
};
const af::TableDef& VAR_OUTSTANDINGBYSCHEDULE_def();

// VRPOUTSTANDINGHISTORY (prefix vRPOH; DBA.vRPOutstandingHistory): what moved
// each line of the outstanding list (Sch*): the document itself and every
// allocation on it, in the document's currency; a credit document's line is
// its own row and the allocations it made.
struct VRPOUTSTANDINGHISTORY_Record {
    rt::CSTRING<11> SchSiteID;
    rt::LONG SchSys = 0;
    rt::LONG SchNo_ = 0;
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::LONG No_ = 0;
    rt::LONG TRDate = 0;
    rt::CSTRING<16> TRNo;
    rt::CSTRING<26> TRManualRef;
    rt::CSTRING<26> TRManualRef2;
    rt::CSTRING<26> desc_eng;
    rt::SHORT Transcode = 0;
    rt::CSTRING<4> CurrencyID;
    rt::DECIMAL<19, 4> NetAmt;
    rt::DECIMAL<19, 4> Debit;
    rt::DECIMAL<19, 4> Credit;
    rt::CSTRING<16> CATRNo;
    rt::CSTRING<6> PmtType;
    rt::LONG Row_ = 0;  // the allocation, 0 for a document's own row
};
const af::TableDef& VRPOUTSTANDINGHISTORY_def();

// The SQL rule of which documents count and in which direction: one place for
// the views, the statement's database functions and the tests.
namespace movements {
// A condition on the header alias `h`: approved, not void, of a counted kind.
std::string counted(const std::string& h);
// +1 for the debit kinds, -1 for the credit kinds, 0 otherwise, as SQL.
std::string sign(const std::string& h);
}  // namespace movements

}  // namespace debko

DEBKO_TABLE(VARMOV, debko::VARMOV_Record, vAR5, debko::VARMOV_def);
DEBKO_TABLE(VAR_OUTSTANDINGBYSCHEDULE, debko::VAR_OUTSTANDINGBYSCHEDULE_Record, vAR8,
            debko::VAR_OUTSTANDINGBYSCHEDULE_def);
DEBKO_TABLE(VRPOUTSTANDINGHISTORY, debko::VRPOUTSTANDINGHISTORY_Record, vRPOH, debko::VRPOUTSTANDINGHISTORY_def);
DEBKO_TABLE(VWITHPAID, debko::VWITHPAID_Record, vWP, debko::VWITHPAID_def);
