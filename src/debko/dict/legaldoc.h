// legaldoc.h: the two code tables of customers' legal documents: the statuses
// a legal document can have (LS_DOCSTATUS, prefix LSD) and the kinds of legal
// document (LS_LEGALDOCTYPE, prefix LS2). Kept by the module's two code lists
// and their forms; other modules of the suite read them.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct LS_DOCSTATUS_Record {
    rt::LONG StatusID = 0;
    rt::CSTRING<26> StatusDesc;
};
const af::TableDef& LS_DOCSTATUS_def();

struct LS_LEGALDOCTYPE_Record {
    rt::CSTRING<6> TypeID;
    rt::CSTRING<26> TypeDesc;
};
const af::TableDef& LS_LEGALDOCTYPE_def();

}  // namespace debko

DEBKO_TABLE(LS_DOCSTATUS, debko::LS_DOCSTATUS_Record, LSD, debko::LS_DOCSTATUS_def);
DEBKO_TABLE(LS_LEGALDOCTYPE, debko::LS_LEGALDOCTYPE_Record, LS2, debko::LS_LEGALDOCTYPE_def);
