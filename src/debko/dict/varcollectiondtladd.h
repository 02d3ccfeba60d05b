// varcollectiondtladd.h: the instalments that may be added to a collection
// sheet (VARCOLLECTIONDTLADD, prefix vARCA; server view DBA.vARCollectionDtlAdd),
// one row per open instalment (something still to pay) of an approved sales
// invoice that is not void, while no unconfirmed, non-voided run holds it, with
// its customer's collector. Read by the collection pickers and the customer picker for
// collection lines.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct VARCOLLECTIONDTLADD_Record {
    rt::CSTRING<11> CustID;
    rt::CSTRING<11> EntityID;
    rt::CSTRING<11> siteid;
    rt::LONG duedate = 0;
    rt::CSTRING<16> TrNo;  // the invoice
    rt::LONG No_ = 0;      // its schedule line
    rt::CSTRING<26> CollectorName;
};
const af::TableDef& VARCOLLECTIONDTLADD_def();

}  // namespace debko

DEBKO_TABLE(VARCOLLECTIONDTLADD, debko::VARCOLLECTIONDTLADD_Record, vARCA, debko::VARCOLLECTIONDTLADD_def);
