// RP_QuickAllocation.cpp: DBA.RP_QuickAllocation(no, mode, paying no, schedule
// site, schedule sys, schedule no, document date, date allocated, amount
// [, amount follows]) writes one allocation row of the paying document from
// its allocation list's entry area: mode 0 inserts a row (FromMovt 0, numbered
// by the database), mode 1 changes the amount and dates of row `no` of that
// document only. The amount is held to what the schedule row and the document
// still have open (allocation.h); the reply is the row's number. The optional
// tenth argument is 1 when the document's amount follows its allocations.
#include <string>

#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/strings.h"
#include "suite/dbproc/allocation.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}
rt::LONG int_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? 0 : static_cast<rt::LONG>(v.as_int());
}
rt::Value date_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return v;
    if (v.kind() == rt::Value::Kind::Text) {
        std::string t(rt::clip(v.as_text()));
        if (t.empty()) return rt::Value();
        auto d = rt::parse_iso_date(t);
        if (!d) throw Refusal("Not a date: " + t);
        return rt::Value::from_date(*d);
    }
    return rt::Value::from_date(static_cast<rt::LONG>(v.as_int()));
}

}  // namespace

void register_RP_QuickAllocation() {
    define("RP_QuickAllocation", [](db::Connection& conn, std::span<const rt::Value> args) {
        allocation::Row row;
        row.no = int_of(args, 0);
        const rt::LONG mode = int_of(args, 1);
        row.trno = text_of(args, 2);
        row.sch_site = text_of(args, 3);
        row.sch_sys = int_of(args, 4);
        row.sch_no = int_of(args, 5);
        const rt::Value& amount = arg(args, 8);
        row.amount = amount.is_null()                         ? rt::Decimal()
                     : amount.kind() == rt::Value::Kind::Real ? rt::Decimal::from_double(amount.as_real(), 4)
                                                              : amount.as_decimal().rescale(4);
        row.amount_follows = int_of(args, 9) == 1;
        if (mode == 1) {
            db::Statement& own = conn.cached(
                "SELECT SchSiteID, SchSys, SchNo_ FROM DBA.RPPMTALLOCATION "
                "WHERE No_ = ? AND TrNo = ?");
            own.bind(1, rt::Value::from_int(row.no));
            own.bind(2, rt::Value::from_text(row.trno));
            bool found = own.step();
            if (found) {
                row.sch_site = std::string(rt::clip(own.column_as(0, rt::Value::Kind::Text).as_text()));
                row.sch_sys = static_cast<rt::LONG>(own.column_as(1, rt::Value::Kind::Int).as_int());
                row.sch_no = static_cast<rt::LONG>(own.column_as(2, rt::Value::Kind::Int).as_int());
            }
            own.reset();
            if (!found)
                throw Refusal("Allocation " + std::to_string(row.no) + " of " + row.trno + " not found.");
        } else {
            row.no = 0;
        }
        if (auto refusal = allocation::check(conn, row)) throw Refusal(*refusal);
        if (mode == 1) {
            conn.execute(
                "UPDATE DBA.RPPMTALLOCATION SET Amount = ?, TRDate = ?, DateAllocated = ? "
                "WHERE No_ = ? AND TrNo = ?",
                {rt::Value::from_decimal(row.amount), date_of(args, 6), date_of(args, 7),
                 rt::Value::from_int(row.no), rt::Value::from_text(row.trno)});
            return Reply{{rt::Value::from_int(row.no)}};
        }
        conn.execute(
            "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, TRDate, SchSiteID, "
            "SchSys, "
            "SchNo_, Amount, DateAllocated, FromMovt, GLJournalNo, PrincipalAmt, InterestAmt, FormEntry) "
            "VALUES ('', 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, 0, '', 0, 0, 0)",
            {rt::Value::from_text(row.trno), date_of(args, 6), rt::Value::from_text(row.sch_site),
             rt::Value::from_int(row.sch_sys), rt::Value::from_int(row.sch_no),
             rt::Value::from_decimal(row.amount), date_of(args, 7)});
        // Still under the numbering lock of this transaction: the highest number is this row's.
        auto no = conn.query_value("SELECT MAX(No_) FROM DBA.RPPMTALLOCATION WHERE TrNo = ?",
                                   {rt::Value::from_text(row.trno)});
        return Reply{{no ? *no : rt::Value::from_int(0)}};
    });
}

}  // namespace suite::dbproc
