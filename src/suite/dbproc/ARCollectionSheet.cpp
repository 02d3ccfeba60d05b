// ARCollectionSheet.cpp: DBA.ARCollectionSheet('date', 'SiteID', Sys, 'EntityID')
// fills a collection run with its lines: one per open instalment (something
// still to pay) of an approved, not void sales invoice of the entity, due on
// or before the date plus the run's days ahead, that no other unconfirmed,
// non-voided run holds and that is not on this run yet. A line is to collect
// (CollStatus 2) when an earlier line of its instalment came back with a
// collection receipt (result 2), else to submit (1); it starts open (result 0)
// with the customer's collector, on the sheet (Selected 1). Refilling a
// confirmed run adds only what is new, off the sheet (Selected 0) and stamped
// with its entry time, the database's clock; lines already on the run keep
// theirs (one the user took off stays unstamped). A voided run gets nothing.
//
// One INSERT ... SELECT in the caller's transaction, so the work grows with the
// open instalments of the entity and two fills of one run add each line once
// (the line's key). Replies the number of lines added. Called by the run list.
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/database_clock.h"
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

// Every value but the run's and the entry time comes from the rows, so the
// statement binds values only where each engine reads them in the column's
// type: its WHERE, and a bare entry time the INSERT takes as its column's.
// %s is the entry time: NULL, or ? on a confirmed run.
constexpr const char* kFillHead =
    "INSERT INTO DBA.ARCollectionDtl (SiteID, Sys, InvoiceNo, SchNo, CollStatus, ResultStatus, CollectorID, "
    "Selected, Amount, EntryTime) "
    "SELECT r.SiteID, r.Sys, v.TRNo, v.No_, "
    "CASE WHEN EXISTS (SELECT 1 FROM DBA.ARCollectionDtl e WHERE e.InvoiceNo = v.TRNo AND e.SchNo = v.No_ "
    "AND e.ResultStatus = 2) THEN 2 ELSE 1 END, 0, cu.CollectorID, "
    "CASE WHEN r.Confirm = 1 THEN 0 ELSE 1 END, 0, ";
constexpr const char* kFillBody =
    " FROM DBA.ARCollection r "
    "JOIN DBA.vInvoiceToPay v ON v.EntityID = ? AND v.Duedate <= ? "
    "JOIN DBA.RPTRANSHDR h ON h.SiteID = v.SiteID AND h.Sys = v.Sys "
    "LEFT JOIN DBA.ARCustomer cu ON cu.CustID = v.CustID "
    "WHERE r.SiteID = ? AND r.Sys = ? AND r.Void_ = 0 "
    "AND h.TransCode = 3 AND v.PaymentCloseFlag = 0 AND v.Discrepancy > 0 "
    "AND NOT EXISTS (SELECT 1 FROM DBA.ARCollectionDtl d JOIN DBA.ARCollection o "
    "ON o.SiteID = d.SiteID AND o.Sys = d.Sys WHERE d.InvoiceNo = v.TRNo AND d.SchNo = v.No_ "
    "AND ((o.Confirm = 0 AND o.Void_ = 0) OR (o.SiteID = r.SiteID AND o.Sys = r.Sys)))";

Reply fill_run(db::Connection& conn, std::span<const rt::Value> args) {
    rt::LONG day = rt::Value::from_text(text_of(args, 0)).as_date();
    rt::Value site = rt::Value::from_text(text_of(args, 1));
    const rt::Value& sys_arg = arg(args, 2);
    rt::Value sys = rt::Value::from_int(sys_arg.is_null() ? 0 : sys_arg.as_int());
    rt::Value entity = rt::Value::from_text(text_of(args, 3));
    if (day == 0) throw Refusal("The collection date is missing.");

    auto st = conn.prepare("SELECT DaysAhead, Confirm FROM DBA.ARCollection WHERE SiteID = ? AND Sys = ?");
    st->bind(1, site);
    st->bind(2, sys);
    if (!st->step()) throw Refusal("The collection run does not exist.");
    rt::Value ahead = st->column(0);
    bool confirmed = !st->column(1).is_null() && st->column(1).as_int() == 1;
    st.reset();
    rt::LONG until = day + static_cast<rt::LONG>(ahead.is_null() ? 0 : ahead.as_int());

    std::vector<rt::Value> binds;
    if (confirmed) {
        rt::DateTimePair now = db::database_now(conn);
        binds.push_back(rt::Value::from_datetime(now.date, now.time));
    }
    binds.insert(binds.end(), {entity, rt::Value::from_date(until), site, sys});
    db::Transaction tx(conn);
    int64_t added = conn.execute(std::string(kFillHead) + (confirmed ? "?" : "NULL") + kFillBody, binds);
    tx.commit();
    return Reply{{rt::Value::from_int(added)}};
}

}  // namespace

void register_ARCollectionSheet() {
    define("ARCollectionSheet", fill_run);
}

}  // namespace suite::dbproc
