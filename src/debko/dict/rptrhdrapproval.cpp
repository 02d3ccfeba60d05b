// rptrhdrapproval.cpp: declaration of the document approvers (see rptrhdrapproval.h).
#include "debko/dict/rptrhdrapproval.h"

#include <string>

namespace debko {

namespace {

// The header's Approved from its approver rows: all approved, or with a
// partial set at least its minimum (at least one). Without rows it stays.
std::string sqlite_upkeep(const char* name, const char* when, const char* row) {
    std::string k(row);
    return std::string("CREATE TRIGGER ") + name + " AFTER " + when +
           " ON RPTRHDRAPPROVAL BEGIN UPDATE RPTRANSHDR SET Approved = (SELECT CASE WHEN COUNT(*) = 0 THEN "
           "RPTRANSHDR.Approved WHEN COUNT(CASE WHEN a.Approved = 1 THEN 1 END) = COUNT(*) OR "
           "(MAX(COALESCE(d.Partial, 0)) = 1 AND COUNT(CASE WHEN a.Approved = 1 THEN 1 END) >= "
           "MAX(MAX(COALESCE(d.Minimal, 0)), 1)) THEN 1 ELSE 0 END FROM RPTRHDRAPPROVAL a LEFT JOIN "
           "QZAPPROVALSETDTL "
           "d ON d.PK_ = a.DetailPK WHERE a.SiteID = " +
           k + ".SiteID AND a.Sys = " + k + ".Sys) WHERE SiteID = " + k + ".SiteID AND Sys = " + k +
           ".Sys; END";
}

// On a server two last approvals may commit at once: the header is locked
// first, so the second counts the first's row once it has committed.
constexpr const char* kPgUpkeep =
    "CREATE OR REPLACE FUNCTION dba.rptrhdrapproval_upkeep() RETURNS trigger LANGUAGE plpgsql AS $$ "
    "DECLARE s text; n integer; BEGIN "
    "IF TG_OP = 'DELETE' THEN s := OLD.siteid; n := OLD.sys; ELSE s := NEW.siteid; n := NEW.sys; END IF; "
    "PERFORM 1 FROM dba.rptranshdr h WHERE h.siteid = s AND h.sys = n FOR UPDATE; "
    "UPDATE dba.rptranshdr h SET approved = (SELECT CASE WHEN COUNT(*) = 0 THEN h.approved "
    "WHEN COUNT(CASE WHEN a.approved = 1 THEN 1 END) = COUNT(*) OR (MAX(COALESCE(d.partial, 0)) = 1 AND "
    "COUNT(CASE WHEN a.approved = 1 THEN 1 END) >= GREATEST(MAX(COALESCE(d.minimal, 0)), 1)) THEN 1 ELSE 0 "
    "END "
    "FROM dba.rptrhdrapproval a LEFT JOIN dba.qzapprovalsetdtl d ON d.pk_ = a.detailpk "
    "WHERE a.siteid = s AND a.sys = n) WHERE h.siteid = s AND h.sys = n; "
    "RETURN NULL; END $$";

}  // namespace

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
            .key("KEY_Inbox", {"ApproverID", "Approved", "SiteID", "Sys"})
            // The approval order: a document's open rows, read from the index alone.
            .key("KEY_Open", {"SiteID", "Sys", "Approved", "ApproverNo", "GroupNo"})
            .trigger("RPTRHDRAPPROVAL_UPKEEP", sqlite_upkeep("RPTRHDRAPPROVAL_UPKEEP", "INSERT", "NEW"),
                     {kPgUpkeep,
                      "CREATE TRIGGER RPTRHDRAPPROVAL_UPKEEP AFTER INSERT OR UPDATE OF approved OR DELETE ON "
                      "DBA.RPTRHDRAPPROVAL FOR EACH ROW EXECUTE FUNCTION dba.rptrhdrapproval_upkeep()"})
            .trigger("RPTRHDRAPPROVAL_UPKEEP_U",
                     sqlite_upkeep("RPTRHDRAPPROVAL_UPKEEP_U", "UPDATE OF Approved", "NEW"), {})
            .trigger("RPTRHDRAPPROVAL_UPKEEP_D", sqlite_upkeep("RPTRHDRAPPROVAL_UPKEEP_D", "DELETE", "OLD"),
                     {});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_approval(RPTRHDRAPPROVAL_def());
}  // namespace

}  // namespace debko
