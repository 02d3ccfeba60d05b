// arglgroup.h: the AR GL integration groups (ARGLGROUP, prefix ARG), the posting
// profile a customer names in GL_GroupID, and their accounts per entity
// (ARGLGROUPDTL, prefix ARG22): each account field holds a GLCOA COAID, 0 for
// none. A group that detail rows name cannot be deleted. Written by the group
// and group-account forms of the frame; read by the customer master and the
// postings. The accounts list joins the further GLCOA buffers of gl_ledger.h.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct ARGLGROUP_Record {
    rt::CSTRING<11> ID;
    rt::CSTRING<41> Description;
};
const af::TableDef& ARGLGROUP_def();

struct ARGLGROUPDTL_Record {
    rt::CSTRING<11> ID;  // the group
    rt::CSTRING<11> EntityID;
    rt::LONG AR_Acc = 0;
    rt::LONG AR_TEMPACC = 0;
    rt::LONG AR_ADVANCE = 0;
    rt::LONG AR_DEFERREDPMT = 0;
    rt::LONG Sales_Acc = 0;
    rt::LONG SALES_TEMPACC = 0;
    rt::LONG SalesReturn_Acc = 0;
    rt::LONG SALESRETURN_TEMPACC = 0;
    rt::LONG VAT = 0;
    rt::LONG AP_PMTSUSPACC = 0;
    rt::LONG ITEMDISC_ACC = 0;
    rt::LONG INVOICEDISC_ACC = 0;
    rt::LONG ITEMDISC_TEMPACC = 0;
    rt::LONG INVOICEDISC_TEMPACC = 0;
    rt::LONG AP_UNREALIZED = 0;
    rt::LONG AR_REALIZED = 0;
    rt::LONG CUSTOMERDIFFACC = 0;
};
const af::TableDef& ARGLGROUPDTL_def();

}  // namespace debko

DEBKO_TABLE(ARGLGROUP, debko::ARGLGROUP_Record, ARG, debko::ARGLGROUP_def);
DEBKO_TABLE(ARGLGROUPDTL, debko::ARGLGROUPDTL_Record, ARG22, debko::ARGLGROUPDTL_def);
