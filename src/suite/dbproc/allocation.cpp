// allocation.cpp: the over-allocation guard of allocation rows (see allocation.h).
#include "suite/dbproc/allocation.h"

#include <algorithm>

#include "runtime/strings.h"

namespace suite::dbproc::allocation {

namespace {

// A NULL amount, or a SUM over no rows, reads as zero with no error.
rt::Decimal decimal_of(db::Statement& st, int i) {
    if (st.column(i).is_null()) return rt::Decimal();
    return st.column_as(i, rt::Value::Kind::Decimal, 4).as_decimal();
}

bool pg(db::Connection& conn) {
    return conn.engine() == db::Engine::PostgreSQL;
}

// The row as stored, when it is changed; nullopt for a new row.
struct Stored {
    rt::Decimal amount;
    std::string sch_site;
    rt::LONG sch_sys = 0, sch_no = 0;
};
// Finds the row by No_ alone, without a lock. A number that is not found gives nullopt, as 0 does,
// and check then applies the full limits.
std::optional<Stored> stored_row(db::Connection& conn, rt::LONG no) {
    if (no == 0) return std::nullopt;
    db::Statement& st =
        conn.cached("SELECT Amount, SchSiteID, SchSys, SchNo_ FROM DBA.RPPMTALLOCATION WHERE No_ = ?");
    st.bind(1, rt::Value::from_int(no));
    std::optional<Stored> row;
    if (st.step())
        row =
            Stored{decimal_of(st, 0), std::string(rt::clip(st.column_as(1, rt::Value::Kind::Text).as_text())),
                   static_cast<rt::LONG>(st.column_as(2, rt::Value::Kind::Int).as_int()),
                   static_cast<rt::LONG>(st.column_as(3, rt::Value::Kind::Int).as_int())};
    st.reset();
    return row;
}

}  // namespace

// 12.5 becomes 12.5000 and is trimmed to 12.50; 12.3450 becomes 12.345; 12.3456 keeps its four
// places.
std::string exceeds_message(const rt::Decimal& open) {
    std::string text = open.rescale(4).to_string();
    // Two places at least, four when they are needed.
    if (auto dot = text.find('.'); dot != std::string::npos) {
        while (text.size() > dot + 3 && text.back() == '0') text.pop_back();
    } else {
        text += ".00";
    }
    return "Amount exceeds the open amount (" + text + ").";
}

// Limits the amount to the smaller of what the schedule row still owes and, unless the document's
// amount follows its allocations, what the paying document has left. The locks taken here last
// until the transaction ends, so the caller must write the row in that same transaction.
std::optional<std::string> check(db::Connection& conn, const Row& row) {
    // Lowering 100 to 80 on the same schedule row returns before any lock is taken, and passes
    // even if that row or the document is already over its amount. Raising it to 120 goes through
    // the whole check.
    auto before = stored_row(conn, row.no);
    // Lowering an allocation on the row it pays never over-allocates anything;
    // moved to another schedule row it is checked there in full.
    if (before && row.amount <= before->amount && before->sch_site == rt::clip(row.sch_site) &&
        before->sch_sys == row.sch_sys && before->sch_no == row.sch_no)
        return std::nullopt;

    const std::string lock = pg(conn) ? " FOR UPDATE" : "";
    // The paid row's document first, as a delete takes it, then the row.
    if (pg(conn)) {
        // KEY SHARE blocks a delete of the document but lets other allocations to it hold the same
        // lock. SQLite has no such clause, hence the engine test. A missing document is not
        // refused here.
        db::Statement& doc =
            conn.cached("SELECT 1 FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ? FOR KEY SHARE");
        doc.bind(1, rt::Value::from_text(row.sch_site));
        doc.bind(2, rt::Value::from_int(row.sch_sys));
        doc.step();
        doc.reset();
    }
    db::Statement& sch =
        conn.cached("SELECT Amount FROM DBA.RPPMTSCH WHERE SiteID = ? AND Sys = ? AND No_ = ?" + lock);
    sch.bind(1, rt::Value::from_text(row.sch_site));
    sch.bind(2, rt::Value::from_int(row.sch_sys));
    sch.bind(3, rt::Value::from_int(row.sch_no));
    // Keeps a missing schedule row, which is refused, apart from one whose Amount is NULL, which
    // counts as zero. The cached statement is reset before the return so that it is not left open.
    std::optional<rt::Decimal> sch_amount;
    if (sch.step()) sch_amount = decimal_of(sch, 0);
    sch.reset();
    if (!sch_amount) return "Schedule row " + std::to_string(row.sch_no) + " not found.";

    db::Statement& hdr = conn.cached(
        "SELECT NetAmt, COALESCE(TaxPmt, 0), TransCode FROM DBA.RPTRANSHDR WHERE TrNo = ?" + lock);
    hdr.bind(1, rt::Value::from_text(row.trno));
    // Stays empty when no header has this TrNo; then only the schedule row limits the amount.
    std::optional<rt::Decimal> net;
    bool follows = false;
    if (hdr.step()) {
        net = decimal_of(hdr, 0);
        const auto tax_pmt = hdr.column_as(1, rt::Value::Kind::Int).as_int();
        const auto trans_code = hdr.column_as(2, rt::Value::Kind::Int).as_int();
        // TaxPmt 1 lifts the document limit by itself; otherwise the caller's flag does so, except
        // for TransCode 4. A row with a from_movt other than 0 is held to the document's amount in
        // any case.
        follows = row.from_movt == 0 && (tax_pmt == 1 || (row.amount_follows && trans_code != 4));
    }
    hdr.reset();

    // Paid as the open-invoice view counts it: every origin, not from void documents.
    db::Statement& paid = conn.cached(
        "SELECT SUM(a.Amount) FROM DBA.RPPMTALLOCATION a WHERE a.SchSiteID = ? AND a.SchSys = ? "
        "AND a.SchNo_ = ? AND a.No_ <> ? AND NOT EXISTS (SELECT 1 FROM DBA.RPTRANSHDR p "
        "WHERE p.TrNo = a.TrNo AND p.Void_ <> 0)");
    paid.bind(1, rt::Value::from_text(row.sch_site));
    paid.bind(2, rt::Value::from_int(row.sch_sys));
    paid.bind(3, rt::Value::from_int(row.sch_no));
    // The row's own stored amount is left out, since the new amount replaces it. For a new row the
    // number is 0, so no numbered row is left out.
    paid.bind(4, rt::Value::from_int(row.no));
    rt::Decimal sch_paid;
    if (paid.step()) sch_paid = decimal_of(paid, 0);
    paid.reset();
    rt::Decimal open = *sch_amount - sch_paid;

    if (net && !follows) {
        db::Statement& used =
            conn.cached("SELECT SUM(Amount) FROM DBA.RPPMTALLOCATION WHERE TrNo = ? AND No_ <> ?");
        used.bind(1, rt::Value::from_text(row.trno));
        used.bind(2, rt::Value::from_int(row.no));
        rt::Decimal allocated;
        if (used.step()) allocated = decimal_of(used, 0);
        used.reset();
        // Schedule 1000 with 600 paid leaves 400; document net 500 with 250 allocated leaves 250;
        // open is 250. An amount of 250 passes and 300 is refused with "(250.00)".
        open = std::min(open, *net - allocated);
    }
    if (row.amount <= open) return std::nullopt;
    return exceeds_message(std::max(open, rt::Decimal()));
}

// True means that at least one posted journal with this number was kept. A blank number, no match,
// or only unposted journals, which are deleted, answer false.
bool drop_unposted_journal(db::Connection& conn, const std::string& journal_no) {
    if (rt::clip(journal_no).empty()) return false;
    // Locked on PostgreSQL: a posting that commits meanwhile is seen, not deleted.
    db::Statement& find = conn.cached(std::string("SELECT Sys, COALESCE(Posted, 0) FROM DBA.GLTRHDR WHERE "
                                                  "JournalNo = ?") +
                                      (pg(conn) ? " FOR UPDATE" : ""));
    find.bind(1, rt::Value::from_text(std::string(rt::clip(journal_no))));
    // Collected first so that the query is finished and reset before rows of the same table are
    // deleted.
    std::vector<std::pair<int64_t, int64_t>> journals;
    while (find.step())
        journals.emplace_back(find.column_as(0, rt::Value::Kind::Int).as_int(),
                              find.column_as(1, rt::Value::Kind::Int).as_int());
    find.reset();
    bool posted = false;
    for (auto [sys, flag] : journals) {
        // Only the value 1 counts as posted; NULL was read as 0. The loop goes on after a posted
        // journal, so unposted ones sharing its number are still removed.
        if (flag == 1) {
            posted = true;
            continue;
        }
        conn.execute("DELETE FROM DBA.GLTRDTL WHERE Sys = ?", {rt::Value::from_int(sys)});
        conn.execute("DELETE FROM DBA.GLTRHDR WHERE Sys = ?", {rt::Value::from_int(sys)});
    }
    return posted;
}

// The next number of the journal type's continuous counter, taken under the row's lock.
std::string next_journal_no(db::Connection& conn, const std::string& type, int64_t length) {
    const bool pg = conn.engine() == db::Engine::PostgreSQL;
    // The advisory lock is keyed by journal type and held until the transaction ends. Unlike a row
    // lock it also works when the type has no counter row yet, so two sessions cannot both take
    // number 1.
    if (pg)
        conn.execute("SELECT pg_advisory_xact_lock(hashtext(?))",
                     {rt::Value::from_text("GLNumbering:" + type)});
    auto next =
        conn.query_value("SELECT NextNo FROM DBA.GLNUMBERING WHERE JournalType = ? AND TRIM(SeqSet) = ''",
                         {rt::Value::from_text(type)});
    int64_t no = 1;
    if (next && !next->is_null()) {
        // A stored zero or negative counter starts again at 1.
        no = std::max<int64_t>(next->as_int(), 1);
        conn.execute("UPDATE DBA.GLNUMBERING SET NextNo = ? WHERE JournalType = ? AND TRIM(SeqSet) = ''",
                     {rt::Value::from_int(no + 1), rt::Value::from_text(type)});
    } else {
        // The first number of a type is 1, so the new counter row already points to 2.
        conn.execute("INSERT INTO DBA.GLNUMBERING (JournalType, SeqSet, NextNo) VALUES (?, '', 2)",
                     {rt::Value::from_text(type)});
    }
    std::string digits = std::to_string(no);
    // With length 6, number 42 becomes 000042 and follows the type. A number with more digits than
    // `length` is kept whole, and a length of 0 or less means no padding.
    if (length > 0 && static_cast<int64_t>(digits.size()) < length)
        digits.insert(0, static_cast<size_t>(length) - digits.size(), '0');
    return type + digits;
}

}  // namespace suite::dbproc::allocation
