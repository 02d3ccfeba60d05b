// arcustsides.h: tables whose rows hang on one customer (ARC7:CustID) and go
// with it: its sales representatives (ARCUSTSALESREP, prefix ARC15; the main
// one included) and its permitted terms of payment (ARCUSTTOPID, prefix ARC17,
// per representative, with a credit limit). Each declares itself a side of
// ARCUSTOMER, so deleting a customer deletes its rows and changing its code
// carries them. Written by the customer form and its side forms; read by the
// customer pickers' representative filters.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARCUSTSALESREP_Record {
    rt::CSTRING<11> SalesRepID;
    rt::CSTRING<11> CustID;
};
const af::TableDef& ARCUSTSALESREP_def();

struct ARCUSTTOPID_Record {
    rt::CSTRING<11> TOP_ID;  // QZTOPID
    rt::CSTRING<11> CustID;
    rt::CSTRING<11> SalesRepID;  // blank where terms are not kept per representative
    rt::DECIMAL<19, 4> CreditLimit;
};
const af::TableDef& ARCUSTTOPID_def();

}  // namespace debko

DEBKO_TABLE(ARCUSTSALESREP, debko::ARCUSTSALESREP_Record, ARC15, debko::ARCUSTSALESREP_def);
DEBKO_TABLE(ARCUSTTOPID, debko::ARCUSTTOPID_Record, ARC17, debko::ARCUSTTOPID_def);
