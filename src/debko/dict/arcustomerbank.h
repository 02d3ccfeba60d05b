// arcustomerbank.h: the bank accounts of a customer (ARCUSTOMERBANK, prefix
// ARCB; server table DBA.ARCustomerBank), numbered within the customer, and
// its tax groups by item (ARCUSTOMERTAXGROUP, prefix ARC16). Both hang on one
// customer (ARC7:CustID) and go with it. The bank of an account is a code of
// the cash module's CABANKS; a tax group one of the inventory's INTAXGROUP.
// Written by the bank-account and tax-group forms; read by the customer
// form's child lists.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARCUSTOMERBANK_Record {
    rt::CSTRING<11> CustID;
    rt::SHORT No = 0;
    rt::CSTRING<4> CurrencyID;  // a QZCURRENCY code
    rt::CSTRING<51> BankName;   // the bank's code (CAB:BankID), not its name
    rt::CSTRING<101> BankAddress;
    rt::CSTRING<51> AccountNo;  // without trailing blanks
    rt::CSTRING<51> AccountHolder;
    rt::CSTRING<51> Remarks;
    rt::BYTE Blocked = 0;  // 0 normal, 1 blocked, 2 allow duplicate
};
const af::TableDef& ARCUSTOMERBANK_def();

struct ARCUSTOMERTAXGROUP_Record {
    rt::CSTRING<11> CustID;
    rt::CSTRING<31> ItemID;      // INITEM
    rt::CSTRING<11> TaxGroupID;  // INTAXGROUP
    rt::STRING<12> UserID;       // the login that saved the row last
};
const af::TableDef& ARCUSTOMERTAXGROUP_def();

}  // namespace debko

DEBKO_TABLE(ARCUSTOMERBANK, debko::ARCUSTOMERBANK_Record, ARCB, debko::ARCUSTOMERBANK_def);
DEBKO_TABLE(ARCUSTOMERTAXGROUP, debko::ARCUSTOMERTAXGROUP_Record, ARC16, debko::ARCUSTOMERTAXGROUP_def);
