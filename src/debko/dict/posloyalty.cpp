// posloyalty.cpp: declarations of the loyalty-point tables (see posloyalty.h).
#include "debko/dict/posloyalty.h"

namespace debko {

const af::TableDef& POS_CUSTPOIN_def() {
    using R = POS_CUSTPOIN_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("POS_CUSTPOIN", "POSCP");
        d.AF_FIELD(CustID)
            .AF_FIELD(PeriodID)
            .AF_FIELD(PointBegin)
            .AF_FIELD(PointAccm)
            .AF_FIELD(PointUsed)
            .key("POS_CustPoin", {"CustID", "PeriodID"}, af::kPrimary)
            // A customer's points go with it and follow its new code.
            .side_of("ARCUSTOMER", {"CustID"})
            .sql_name("POS_CustPoin");
        return d;
    }();
    return def;
}

const af::TableDef& POS_POINTHISTORY_def() {
    using R = POS_POINTHISTORY_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("POS_POINTHISTORY", "POSPH");
        d.AF_FIELD(PeriodID)
            .AF_FIELD(CustID)
            .AF_FIELD(No_)
            .AF_FIELD(TrNo)
            .AF_FIELD(Transcode)
            .AF_DATE(TrDate)
            .AF_FIELD(Points)
            .key("POS_PointHistory", {"PeriodID", "CustID", "No_"}, af::kPrimary)
            // The document that caused a movement, and the history of one
            // customer and period in document order.
            .key("Key_TrNoIN", {"TrNo"})
            .key("KEY_", {"PeriodID", "CustID", "TrNo"})
            .side_of("ARCUSTOMER", {"CustID"})
            .sql_name("POS_PointHistory");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_points(POS_CUSTPOIN_def());
const af::Register r_history(POS_POINTHISTORY_def());
}  // namespace

}  // namespace debko
