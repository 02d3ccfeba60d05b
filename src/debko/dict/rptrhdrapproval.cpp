// rptrhdrapproval.cpp: declaration of the document approvers (see rptrhdrapproval.h).
#include "debko/dict/rptrhdrapproval.h"

namespace debko {

const af::TableDef& RPTRHDRAPPROVAL_def() {
    using R = RPTRHDRAPPROVAL_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPTRHDRAPPROVAL", "RPA");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(ApproverNo)
            .AF_FIELD(ApproverID)
            .AF_FIELD(Approved)
            .AF_FIELD(GroupNo)
            .AF_DATE(ApprovedDate)
            .AF_FIELD(DetailPK)
            .key("PK", {"SiteID", "Sys", "ApproverNo"}, af::kPrimary)
            .key("KEY2", {"SiteID", "Sys", "ApproverID"})
            // The inbox: a login's open rows.
            .key("KEY_Inbox", {"ApproverID", "Approved", "SiteID", "Sys"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_approval(RPTRHDRAPPROVAL_def());
}  // namespace

}  // namespace debko
