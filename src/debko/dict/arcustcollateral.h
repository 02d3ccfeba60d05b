// arcustcollateral.h: two more tables whose rows hang on one customer
// (ARC7:CustID) and go with it: the collateral it pledged (ARCUSTCOLLATERAL,
// prefix ARC12) and its further addresses (ARCUSTADDRESS, prefix ARC13), each
// numbered within the customer. Written by the collateral and address forms;
// read by the customer form's child lists and the collateral list.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARCUSTCOLLATERAL_Record {
    rt::CSTRING<11> CustID;
    rt::SHORT No_ = 0;
    rt::CSTRING<16> Type_;  // the kind's text: "Deposit", "Bank Guarantee" ...
    rt::DECIMAL<19, 4> Amount;
    rt::LONG Expired = 0;
    rt::CSTRING<26> Remarks;
    rt::CSTRING<26> Remarks2;
    rt::STRING<3> CurrencyID;  // QZCURRENCY
    rt::BYTE Ignored = 0;      // 1: "Ignore Collateral"
};
const af::TableDef& ARCUSTCOLLATERAL_def();

struct ARCUSTADDRESS_Record {
    rt::CSTRING<11> CustID;
    rt::SHORT No_ = 0;
    rt::CSTRING<101> Address;
    rt::CSTRING<11> PostCode;
    rt::CSTRING<26> City;
    rt::STRING<2> CountryID;  // QZCOUNTRY
};
const af::TableDef& ARCUSTADDRESS_def();

}  // namespace debko

DEBKO_TABLE(ARCUSTCOLLATERAL, debko::ARCUSTCOLLATERAL_Record, ARC12, debko::ARCUSTCOLLATERAL_def);
DEBKO_TABLE(ARCUSTADDRESS, debko::ARCUSTADDRESS_Record, ARC13, debko::ARCUSTADDRESS_def);
