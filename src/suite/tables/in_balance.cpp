// in_balance.cpp: declarations of the stock balances and open order lines (see in_balance.h).
#include "suite/tables/in_balance.h"

namespace suite {

// Describes the stock balance table, a view over it and a view of order lines to the table
// dictionary. Each definition is built once, on the first call of its function, and later calls
// return the same object. The constants at the end make those first calls at start-up if nothing
// has made them earlier.
const af::TableDef& INITEMBALANCE_def() {
    using R = INITEMBALANCE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("INITEMBALANCE", "INB");
        d.AF_FIELD(ItemID)
            .AF_FIELD(LocationID)
            .AF_FIELD(PeriodID)
            .AF_FIELD(Balance)
            .key("PK", {"ItemID", "LocationID", "PeriodID"}, af::kPrimary);
        return d;
    }();
    return def;
}

// The view has no filter, so it gives one row for each stored balance, under the same key.
const af::TableDef& VINITEMBALANCE_def() {
    using R = VINITEMBALANCE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VINITEMBALANCE", "VIN");
        d.AF_FIELD(ItemID)
            .AF_FIELD(LocationID)
            .AF_FIELD(PeriodID)
            .AF_FIELD(Balance)
            .key("PK", {"ItemID", "LocationID", "PeriodID"}, af::kPrimary)
            .view(
                "SELECT b.ItemID AS ItemID, b.LocationID AS LocationID, b.PeriodID AS PeriodID, "
                "b.Balance AS Balance FROM DBA.INITEMBALANCE b");
        return d;
    }();
    return def;
}

// COALESCE counts a NULL void or closed flag as 0, so such an order stays in the view. The view
// does not filter on transaction code, approval or shipped quantity; a reader after one kind of
// document has to give TransCode, which is why it is part of the key beside number and line.
const af::TableDef& VSO_OUTSTANDING2_def() {
    using R = VSO_OUTSTANDING2_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("VSO_OUTSTANDING2", "VSO2");
        d.AF_FIELD(TRNo)
            .AF_FIELD(LineNo)
            .AF_FIELD(TransCode)
            .AF_FIELD(UnitPrice)
            .AF_FIELD(DiscPct_)
            .AF_FIELD(DiscPct)
            .AF_FIELD(DiscPct2)
            .AF_FIELD(DiscPct3)
            .AF_FIELD(DiscPct4)
            .AF_FIELD(DiscPct5)
            .AF_FIELD(DiscAmt)
            .key("KEY1", {"TRNo", "LineNo", "TransCode"}, af::kPrimary)
            .view(
                "SELECT h.TrNo AS TRNo, l.LineNo AS LineNo, h.TransCode AS TransCode, l.UnitPrice AS "
                "UnitPrice, "
                "l.DiscPct_ AS DiscPct_, l.DiscPct AS DiscPct, l.DiscPct2 AS DiscPct2, l.DiscPct3 AS "
                "DiscPct3, "
                "l.DiscPct4 AS DiscPct4, l.DiscPct5 AS DiscPct5, l.DiscAmt AS DiscAmt FROM DBA.PSTRANSHDR h "
                "JOIN DBA.PSTRANSDTL l ON l.SiteID = h.SiteID AND l.Sys = h.Sys WHERE COALESCE(h.Void_, 0) = "
                "0 "
                "AND COALESCE(h.Closed_, 0) = 0");
        return d;
    }();
    return def;
}

namespace {
const af::Register r_balance(INITEMBALANCE_def());
const af::Register r_balance_view(VINITEMBALANCE_def());
const af::Register r_outstanding(VSO_OUTSTANDING2_def());
}  // namespace

}  // namespace suite
