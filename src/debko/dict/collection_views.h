// collection_views.h: what the collection windows read beside the runs and
// their lines.
//
// ARCOLLECTIONDTLHISTORY (prefix ARCDH; server table DBA.ARCollectionDtlHistory):
// one row per payment made from a collection line (Status 0 while it stands),
// written when collection results become payments; a run with such a row can
// no longer be unconfirmed or deleted.
//
// VARCOLLECTIONDTL (prefix vAR6; server view DBA.vARCollectionDtl): each line of
// a run with its invoice's currency, the instalment's amount, what is open and
// unapproved of it and the texts of its two status codes.
//
// VCOLLECTHISTORY (prefix vCo; server view DBA.vCollectHistory): each line of
// every run with the run's date, the collector's name and the status texts,
// by the invoice's identity (SCHSITEID, SCHSYS) and number.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARCOLLECTIONDTLHISTORY_Record {
    rt::CSTRING<11> SiteID;  // the run
    rt::LONG Sys = 0;
    rt::CSTRING<16> InvoiceNo;
    rt::LONG SchNo = 0;
    rt::SHORT Status = 0;    // 0 the payment stands
    rt::CSTRING<16> CATRNo;  // the payment's number
    rt::LONG CADetSys = 0;   // its line
};
const af::TableDef& ARCOLLECTIONDTLHISTORY_def();

struct VARCOLLECTIONDTL_Record {
    rt::CSTRING<11> siteId;
    rt::LONG sys = 0;
    rt::STRING<15> InvoiceNo;
    rt::LONG SchNo = 0;
    rt::STRING<3> CurrencyID;
    rt::DECIMAL<19, 4> Amount;  // the instalment's amount
    rt::DECIMAL<19, 4> Discrepancy;       // still open of it (vInvoiceToPay)
    rt::DECIMAL<19, 4> UnapprovePayment;  // paid by documents not yet approved
    rt::CSTRING<21> ResultStatusDesc;
    rt::CSTRING<19> CollStatusDesc;
};
const af::TableDef& VARCOLLECTIONDTL_def();

struct VCOLLECTHISTORY_Record {
    rt::CSTRING<11> siteId;  // the run
    rt::LONG sys = 0;
    rt::CSTRING<16> invoiceNo;
    rt::LONG SchNo = 0;
    rt::LONG CollectionDate = 0;
    rt::CSTRING<16> ReceiptNo;
    rt::CSTRING<51> Remarks;
    rt::LONG ReturnDate = 0;
    rt::CSTRING<26> Name_;
    rt::CSTRING<11> CollStatusDesc;
    rt::CSTRING<20> ResultStatusDesc;
    rt::CSTRING<11> SCHSITEID;  // the invoice
    rt::LONG SCHSYS = 0;
};
const af::TableDef& VCOLLECTHISTORY_def();

// The texts of a line's codes, as the views give them.
const char* coll_status_text(long code);
const char* result_status_text(long code);

// VARCOLLECTIONCHECKCUSTID (prefix vACC; server view DBA.vARCollectionCheckCustID):
// the customers of each run's lines, once per run.
struct VARCOLLECTIONCHECKCUSTID_Record {
    rt::CSTRING<11> CustID;
    rt::CSTRING<11> SiteID;  // the run
    rt::LONG Sys = 0;
};
const af::TableDef& VARCOLLECTIONCHECKCUSTID_def();

}  // namespace debko

DEBKO_TABLE(ARCOLLECTIONDTLHISTORY, debko::ARCOLLECTIONDTLHISTORY_Record, ARCDH,
            debko::ARCOLLECTIONDTLHISTORY_def);
DEBKO_TABLE(VARCOLLECTIONDTL, debko::VARCOLLECTIONDTL_Record, vAR6, debko::VARCOLLECTIONDTL_def);
DEBKO_TABLE(VARCOLLECTIONCHECKCUSTID, debko::VARCOLLECTIONCHECKCUSTID_Record, vACC,
            debko::VARCOLLECTIONCHECKCUSTID_def);
DEBKO_TABLE(VCOLLECTHISTORY, debko::VCOLLECTHISTORY_Record, vCo, debko::VCOLLECTHISTORY_def);
