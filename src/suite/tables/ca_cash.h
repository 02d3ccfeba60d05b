// ca_cash.h: the cash and bank module's tables that the module reads: banks
// (CABANKS), contra-account lists of cash transactions (CACONTRAACCLIST), cash
// transaction types (CATRTYPE) with their users (CATRTYPEUSERS), cash and
// bank documents (CATRHDR) with the lines of receipts (CATRDTL), received
// cheques (CACHECKS), the lines of received cheques (CACHECKDTL), the view of the cheques not yet cleared (VCACHECKHISTORYAROTD) and the cash
// module's own cash and bank accounts (CACASHACCOUNTS).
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
    rt::LONG LastNo = 0;  // the last receipt number the database gave documents of the type
};
const af::TableDef& CATRTYPE_def();

// The logins that may use a cash transaction type.
struct CATRTYPEUSERS_Record {
    rt::CSTRING<6> TrType;
    rt::CSTRING<13> LoginID;
};
const af::TableDef& CATRTYPEUSERS_def();

// A cash, bank or cheque receipt of the cash module (server table DBA.CATRHdr).
struct CATRHDR_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG CATRSys = 0;
    rt::CSTRING<16> TRNo;  // unique
    rt::CSTRING<6> TrType;
    rt::LONG TRDate = 0;
    rt::CSTRING<11> EntityID;
    rt::LONG PeriodID = 0;
    rt::LONG XRPeriod = 0;
    rt::CSTRING<11> CustID;
    rt::STRING<3> CurrencyID;
    rt::DECIMAL<19, 4> Amount;
    rt::CSTRING<13> LoginID;
    // "1" cash receipt, "2" cash disbursement, "3" bank receipt, "4" bank
    // disbursement, "5" received cheque, "6" deposited cheque, "7" cancelled
    // issued cheque, "8" issued cheque.
    rt::CSTRING<2> DocType;
    rt::BYTE Void_ = 0;
};
const af::TableDef& CATRHDR_def();

// A line of a receipt: what one collection line paid, or the rounding.
struct CATRDTL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG CATRSys = 0;
    rt::LONG CADetSys = 0;
    rt::CSTRING<11> ListID;
    rt::CSTRING<16> InvoiceNo;  // empty on the rounding line
    rt::LONG SchNo = 0;
    rt::DECIMAL<19, 4> Amount;     // in the receipt's currency
    rt::DECIMAL<19, 4> AmountInv;  // in the invoice's currency
};
const af::TableDef& CATRDTL_def();

// A received cheque; its number is unique.
struct CACHECKS_Record {
    rt::CSTRING<16> ChkNo;
    rt::CSTRING<11> BankID;
    rt::CSTRING<11> CustID;
    rt::LONG COAID = 0;  // the bank account it is deposited to
    rt::LONG Effective = 0;
    rt::STRING<3> CurrencyID;
    rt::DECIMAL<19, 4> Amount;
    rt::CSTRING<11> SiteID;  // the receipt
    rt::LONG CATRSys = 0;
};
const af::TableDef& CACHECKS_def();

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
// A cash or bank account of the cash module, by its GL account.
struct CACASHACCOUNTS_Record {
    rt::LONG COAID = 0;
    rt::SHORT CB_ = 0;  // 1 cash, 2 bank, 4 clearing (serves receipts like any AR account)
    rt::CSTRING<41> BankDescription;
};
const af::TableDef& CACASHACCOUNTS_def();

}  // namespace suite

DEBKO_TABLE(CABANKS, suite::CABANKS_Record, CAB, suite::CABANKS_def);
DEBKO_TABLE(CACONTRAACCLIST, suite::CACONTRAACCLIST_Record, CAC5, suite::CACONTRAACCLIST_def);
DEBKO_TABLE(CATRTYPE, suite::CATRTYPE_Record, CAT1, suite::CATRTYPE_def);
DEBKO_TABLE(CACHECKDTL, suite::CACHECKDTL_Record, CACD, suite::CACHECKDTL_def);
DEBKO_TABLE(VCACHECKHISTORYAROTD, suite::VCACHECKHISTORYAROTD_Record, vCH2, suite::VCACHECKHISTORYAROTD_def);
DEBKO_TABLE(CATRTYPEUSERS, suite::CATRTYPEUSERS_Record, CAU, suite::CATRTYPEUSERS_def);
DEBKO_TABLE(CATRHDR, suite::CATRHDR_Record, CAT4, suite::CATRHDR_def);
DEBKO_TABLE(CATRDTL, suite::CATRDTL_Record, CAT5, suite::CATRDTL_def);
DEBKO_TABLE(CACHECKS, suite::CACHECKS_Record, CACK, suite::CACHECKS_def);
DEBKO_TABLE(CACASHACCOUNTS, suite::CACASHACCOUNTS_Record, CAC3, suite::CACASHACCOUNTS_def);
