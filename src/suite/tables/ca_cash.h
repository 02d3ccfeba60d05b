// ca_cash.h: the cash and bank module's tables that the module reads: banks
// (CABANKS), contra-account lists of cash transactions (CACONTRAACCLIST), cash
// transaction types (CATRTYPE), the lines of received cheques (CACHECKDTL) and
// the view of the cheques not yet cleared (VCACHECKHISTORYAROTD).
// Customer bank accounts, collection results and the transaction type form
// read them; the cash module keeps them.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct CABANKS_Record {
    rt::CSTRING<11> BankID;
    rt::CSTRING<41> Description;
};
const af::TableDef& CABANKS_def();

// A list names one GL account (a list may hold accounts of several entities).
struct CACONTRAACCLIST_Record {
    rt::CSTRING<11> ListID;
    rt::LONG COAID = 0;
    rt::CSTRING<51> Description;
    rt::SHORT ConnType = 0;   // connection kind; 0 for receipts and payments
    rt::SHORT PmtAlloc_ = 0;  // 1: receipts through the list may be allocated
    rt::SHORT Blocked_ = 0;
    rt::CSTRING<6> AR_TypeID;  // the AR transaction type the list is reserved for
};
const af::TableDef& CACONTRAACCLIST_def();

struct CATRTYPE_Record {
    rt::CSTRING<6> TrType;
    rt::CSTRING<11> SiteID;
    rt::CSTRING<41> Description;
    rt::CSTRING<2> DocType;  // "1" cash receipt, "2" cash payment, "3" bank receipt, "5" received cheque
    rt::STRING<1> Numbering;
    rt::LONG COAID = 0;  // the cash or bank account of the type
    rt::STRING<5> XRType;
    rt::SHORT System_ = 0;
    rt::CSTRING<11> EntityID;
};
const af::TableDef& CATRTYPE_def();

// A received cheque's line (server table DBA.CACheckDtl): the customer's bank
// account it was drawn on; an account named here counts as used.
struct CACHECKDTL_Record {
    rt::CSTRING<11> BankID;  // CABANKS
    rt::CSTRING<51> AccountNo;
    rt::CSTRING<16> ChkNo;
    rt::CSTRING<11> CustomerID;
    rt::LONG Effective = 0;
    rt::DECIMAL<19, 4> Amount1;
    rt::SHORT Cleared = 0;  // 1: the cheque has cleared
};
const af::TableDef& CACHECKDTL_def();

// The customers' received cheques not yet cleared (server view
// DBA.vCACheckHistoryAROtd); the customer list shows and totals them.
struct VCACHECKHISTORYAROTD_Record {
    rt::CSTRING<11> BankID;
    rt::CSTRING<51> AccountNo;
    rt::CSTRING<16> ChkNo;
    rt::LONG Effective = 0;
    rt::DECIMAL<19, 4> Amount1;
    rt::CSTRING<11> CustomerID;
};
const af::TableDef& VCACHECKHISTORYAROTD_def();

}  // namespace suite

DEBKO_TABLE(CABANKS, suite::CABANKS_Record, CAB, suite::CABANKS_def);
DEBKO_TABLE(CACONTRAACCLIST, suite::CACONTRAACCLIST_Record, CAC5, suite::CACONTRAACCLIST_def);
DEBKO_TABLE(CATRTYPE, suite::CATRTYPE_Record, CAT1, suite::CATRTYPE_def);
DEBKO_TABLE(CACHECKDTL, suite::CACHECKDTL_Record, CACD, suite::CACHECKDTL_def);
DEBKO_TABLE(VCACHECKHISTORYAROTD, suite::VCACHECKHISTORYAROTD_Record, vCH2, suite::VCACHECKHISTORYAROTD_def);
