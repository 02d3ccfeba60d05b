// legaldoc.h: customers' legal documents (LS_LEGALDOCS, prefix LSL; read
// here, kept by another module) and their two code tables: the statuses a
// legal document can have (LS_DOCSTATUS, prefix LSD) and the kinds of legal
// document (LS_LEGALDOCTYPE, prefix LS2). The code tables are kept by the
// module's two code lists and their forms; other modules of the suite read them.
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

// A legal document of a customer; one made from an AR document names it by
// FLSiteID and FLSys.
struct LS_LEGALDOCS_Record {
    rt::LONG Sys = 0;
    rt::CSTRING<21> DocNo;
    rt::CSTRING<6> TypeID;
    rt::CSTRING<11> CustID;
    rt::CSTRING<11> FLSiteID;
    rt::LONG FLSys = 0;
};
const af::TableDef& LS_LEGALDOCS_def();

}  // namespace debko

DEBKO_TABLE(LS_DOCSTATUS, debko::LS_DOCSTATUS_Record, LSD, debko::LS_DOCSTATUS_def);
DEBKO_TABLE(LS_LEGALDOCTYPE, debko::LS_LEGALDOCTYPE_Record, LS2, debko::LS_LEGALDOCTYPE_def);
DEBKO_TABLE(LS_LEGALDOCS, debko::LS_LEGALDOCS_Record, LSL, debko::LS_LEGALDOCS_def);
