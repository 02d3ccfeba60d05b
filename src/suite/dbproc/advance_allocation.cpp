// advance_allocation.cpp: the over-allocation guard of advance allocation rows
// (see advance_allocation.h).
#include "suite/dbproc/advance_allocation.h"

#include <algorithm>
#include <vector>

#include "suite/dbproc/allocation.h"

namespace suite::dbproc::advance {

namespace {

// SUM over no rows is NULL, which counts as zero here, so a line without allocations is fully
// open.
rt::Decimal decimal_at(db::Statement& st, int i) {
    if (st.column(i).is_null()) return rt::Decimal();
    return st.column_as(i, rt::Value::Kind::Decimal, 4).as_decimal();
}

// The row being changed is left out of both sums; a new row leaves out nothing.
std::string without_replaced(const Row& row, std::vector<rt::Value>& params) {
    // The fragment is appended at the end of the SQL and its value at the end of `params`, so the
    // placeholders stay in step. Both queries must name the allocation table `a` and have nothing
    // after their WHERE conditions.
    if (!row.replaces) return "";
    params.push_back(rt::Value::from_int(*row.replaces));
    return " AND a.No_ <> ?";
}

rt::Decimal sum(db::Connection& conn, const std::string& sql, std::vector<rt::Value> params) {
    auto st = conn.prepare(sql);
    for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i + 1), params[i]);
    rt::Decimal total;
    if (st->step()) total = decimal_at(*st, 0);
    return total;
}

}  // namespace

// Reads both lines' taxable amounts, sums what is already allocated on each side and compares the
// new amount with the smaller remainder. It writes nothing; the caller must write the row in the
// same transaction, while the locks still hold.
std::optional<std::string> check(db::Connection& conn, const Row& row) {
    const std::string lock = conn.engine() == db::Engine::PostgreSQL ? " FOR UPDATE" : "";
    const Key& k = row.key;

    // Both headers locked before anything is summed.
    std::optional<rt::Decimal> deduction;
    {
        // The headers are locked by separate statements because PostgreSQL does not accept FOR
        // UPDATE on a query with an aggregate. The step result is ignored: a missing header locks
        // nothing.
        auto st = conn.prepare("SELECT h.Sys FROM DBA.RPTRANSHDR h WHERE h.SiteID = ? AND h.Sys = ?" + lock);
        st->bind(1, rt::Value::from_text(k.site));
        st->bind(2, rt::Value::from_int(k.sys));
        st->step();
    }
    {
        auto st = conn.prepare("SELECT h.Sys FROM DBA.RPTRANSHDR h WHERE h.TrNo = ?" + lock);
        st->bind(1, rt::Value::from_text(k.adv_trno));
        st->step();
    }
    {
        auto st =
            conn.prepare("SELECT Taxable FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ? AND LineNo = ?");
        st->bind(1, rt::Value::from_text(k.site));
        st->bind(2, rt::Value::from_int(k.sys));
        st->bind(3, rt::Value::from_int(k.line));
        if (st->step()) deduction = decimal_at(*st, 0);
    }
    // Stays empty when the line does not exist, which is refused below; a line whose Taxable is
    // NULL counts as zero instead.
    std::optional<rt::Decimal> advance;
    {
        auto st = conn.prepare(
            "SELECT d.Taxable FROM DBA.RPTRANSDTL d JOIN DBA.RPTRANSHDR h ON h.SiteID = d.SiteID AND h.Sys = "
            "d.Sys "
            "WHERE h.TrNo = ? AND d.LineNo = ?");
        st->bind(1, rt::Value::from_text(k.adv_trno));
        st->bind(2, rt::Value::from_int(k.adv_line));
        if (st->step()) advance = decimal_at(*st, 0);
    }
    if (!deduction) return "Deduction line " + std::to_string(k.line) + " not found.";
    if (!advance) return "Advance line " + k.adv_trno + " " + std::to_string(k.adv_line) + " not found.";

    // What the advance has given, as its Paid counts it: not to void documents.
    std::vector<rt::Value> p1{rt::Value::from_text(k.adv_trno), rt::Value::from_int(k.adv_line)};
    std::string q1 =
        "SELECT SUM(a.Amount) FROM DBA.RPADVALLOCATION a WHERE a.AdvTrNo = ? AND a.AdvLineNo = ? "
        "AND NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR h WHERE h.SiteID = a.SiteID AND h.Sys = a.Sys "
        "AND h.Void_ <> 0)";
    q1 += without_replaced(row, p1);
    const rt::Decimal given = sum(conn, q1, p1);

    // No void test on this side: these rows all belong to the one deduction document being
    // written.
    std::vector<rt::Value> p2{rt::Value::from_text(k.site), rt::Value::from_int(k.sys),
                              rt::Value::from_int(k.line)};
    std::string q2 =
        "SELECT SUM(a.Amount) FROM DBA.RPADVALLOCATION a WHERE a.SiteID = ? AND a.Sys = ? AND a.LineNo = ?";
    q2 += without_replaced(row, p2);
    const rt::Decimal taken = sum(conn, q2, p2);

    // A deduction line carries a negative Taxable, so its sign is turned. Advance 1000 with 300
    // given leaves 700; deduction -500 with 200 taken leaves 300; open is 300, so 300 passes and
    // 300.01 is refused.
    const rt::Decimal open = std::min(*advance - given, rt::Decimal() - *deduction - taken);
    if (row.amount <= open) return std::nullopt;
    // The remainder can be negative, for instance when the deduction line's Taxable is positive;
    // the message then shows 0.00.
    return allocation::exceeds_message(std::max(open, rt::Decimal()));
}

}  // namespace suite::dbproc::advance
