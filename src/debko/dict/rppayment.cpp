// rppayment.cpp: declarations of allocations, schedules and advance allocations
// (see rppayment.h).
#include "debko/dict/rppayment.h"

namespace debko {

const af::TableDef& RPPMTALLOCATION_def() {
    using R = RPPMTALLOCATION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPPMTALLOCATION", "PMA");
        d.AF_FIELD(SiteID)
            .AF_FIELD(CATRSys)
            .AF_FIELD(CA_DetSys)
            .AF_FIELD(No_)
            .AF_FIELD(TrNo)
            .AF_DATE(TRDate)
            .AF_FIELD(SchSiteID)
            .AF_FIELD(SchSys)
            .AF_FIELD(SchNo_)
            .AF_FIELD(Amount)
            .AF_DATE(DateAllocated)
            .AF_FIELD(FromMovt)
            .AF_FIELD(GLJournalNo)
            .AF_FIELD(PrincipalAmt)
            .AF_FIELD(InterestAmt)
            .AF_FIELD(FormEntry)
            .key("RPPmtAllocation", {"SiteID", "CATRSys", "CA_DetSys", "No_"}, af::kPrimary | af::kAutoNumber)
            .key("FK_RPTr", {"TrNo"})
            .key("FK_Inv", {"SchSiteID", "SchSys", "SchNo_"});
        return d;
    }();
    return def;
}

const af::TableDef& RPPMTSCH_def() {
    using R = RPPMTSCH_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPPMTSCH", "RPP");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(No_)
            .AF_DATE(DueDate)
            .AF_FIELD(Amount)
            .AF_FIELD(PrincipalAmt)
            .AF_FIELD(InterestAmt)
            .AF_FIELD(Remarks)
            .key("PK", {"SiteID", "Sys", "No_"}, af::kPrimary | af::kAutoNumber)
            .key("TOPK", {"SiteID", "Sys"});
        return d;
    }();
    return def;
}

const af::TableDef& RPADVALLOCATION_def() {
    using R = RPADVALLOCATION_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("RPADVALLOCATION", "RPA1");
        d.AF_FIELD(SiteID)
            .AF_FIELD(Sys)
            .AF_FIELD(LineNo)
            .AF_FIELD(AdvTrNo)
            .AF_FIELD(AdvLineNo)
            .AF_FIELD(Amount)
            .AF_FIELD(JournalNo)
            .AF_DATE(DateAllocated)
            .AF_FIELD(FromMovt)
            .key("RPAdvAllocation", {"SiteID", "Sys", "LineNo", "AdvTrNo", "AdvLineNo"}, af::kPrimary)
            .key("KEY_Advance", {"AdvTrNo", "AdvLineNo"});
        return d;
    }();
    return def;
}

namespace {
const af::Register r_allocation(RPPMTALLOCATION_def());
const af::Register r_schedule(RPPMTSCH_def());
const af::Register r_advance(RPADVALLOCATION_def());
}  // namespace

}  // namespace debko
