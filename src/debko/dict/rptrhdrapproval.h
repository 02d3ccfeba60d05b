// rptrhdrapproval.h: the approvers of AR documents (RPTRHDRAPPROVAL, prefix
// RPA), one row per approver and document. The database builds the rows from
// the document type's approval set (DBA.RPCreate_RPTransHdr_Approval); the
// approval model and its callers only set Approved and ApprovedDate. The rows
// go with their document when it is deleted.
#pragma once

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace debko {

struct RPTRHDRAPPROVAL_Record {
    rt::CSTRING<11> SiteID;
    rt::LONG Sys = 0;
    rt::SHORT ApproverNo = 0;  // order of sequential approval
    rt::CSTRING<13> ApproverID;
    rt::SHORT Approved = 0;
    rt::BYTE GroupNo = 0;  // order of group approval
    rt::LONG ApprovedDate = 0;
    // The approval-set detail (QZAPPROVALSETDTL PK_) the rows were built from.
    rt::LONG DetailPK = 0;
};
const af::TableDef& RPTRHDRAPPROVAL_def();

}  // namespace debko

DEBKO_TABLE(RPTRHDRAPPROVAL, debko::RPTRHDRAPPROVAL_Record, RPA, debko::RPTRHDRAPPROVAL_def);
