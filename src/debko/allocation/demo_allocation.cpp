// demo_allocation.cpp: demo allocations made after approval: an approved
// payment of the first demo customer paying two open schedule rows, one
// allocation with an unposted realised-exchange journal and one whose journal
// the ledger has posted; and a row the database made for a tax adjustment
// (FromMovt 2). Written once: a second run finds the journals and writes
// nothing.
#include <string>
#include <vector>

#include "db/connection.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/demo.h"
#include "debko/dict/tables.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

// Builds a small, repeatable set of paying documents with their allocations and ledger journals.
// The open schedule rows are picked first, then each paying document is inserted, and its record
// is handed on so that the allocations can copy its number, date and period. The document has to
// exist before its allocations, and its amount is the sum of the shares it pays, so nothing is
// left unallocated.
struct OpenRow {
    std::string site;
    rt::LONG sys = 0, no = 0;
    rt::Decimal open;
};

// Gives at most n rows, fewer when the customer has fewer open ones; the fixed order makes the
// same data yield the same choice.
std::vector<OpenRow> open_rows(db::Connection& conn, const char* customer, int n) {
    auto st = conn.prepare(
        "SELECT SiteID, Sys, No_, Discrepancy FROM DBA.vInvoiceToPay WHERE CustID = ? AND PaymentCloseFlag = "
        "0 "
        "AND Discrepancy > 0 AND CurrencyID = 'USD' ORDER BY SiteID, Sys, No_");
    st->bind(1, rt::Value(customer));
    std::vector<OpenRow> rows;
    while (st->step() && static_cast<int>(rows.size()) < n)
        rows.push_back({st->column_as(0, rt::Value::Kind::Text).as_text(),
                        static_cast<rt::LONG>(st->column_as(1, rt::Value::Kind::Int).as_int()),
                        static_cast<rt::LONG>(st->column_as(2, rt::Value::Kind::Int).as_int()),
                        st->column_as(3, rt::Value::Kind::Decimal).as_decimal()});
    return rows;
}

RPTRANSHDR_Record paying(db::Connection& conn, const char* type, short trans, const rt::Decimal& amount,
                         int day) {
    RPTRANSHDR_Record h;
    h.SiteID = "HQ";
    auto sys = conn.query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    // MAX over no rows is null, so the first document gets 1. Each call inserts its row before
    // returning, which lets the next call find the raised maximum.
    h.Sys = sys && !sys->is_null() ? static_cast<rt::LONG>(sys->as_int()) + 1 : 1;
    h.TrDate = suite::demo_day(0, day);
    h.PeriodID = suite::demo_period_of(h.TrDate);
    h.XRPeriod = h.PeriodID;
    h.EntityID = "TRADING";
    h.TrNo = demo_take_number(conn, type, h.TrDate);
    h.TrManualRef = "Allocated after approval";
    h.TrType = type;
    h.TransCode = trans;
    h.CustID = "C001";
    h.CurrencyID = "USD";
    h.Taxable = amount;
    h.NetAmt = amount;
    h.EntryTime = {h.TrDate, 10 * 360000 + 1};
    h.Added_by = "clerk";
    h.Changed_by = "clerk";
    // Set directly, because these documents stand for ones whose approval is already over.
    h.Approved = 1;
    suite::demo_insert(conn, RPTRANSHDR_def(), &h);
    return h;
}

void allocate(db::Connection& conn, const RPTRANSHDR_Record& payer, const OpenRow& row,
              const rt::Decimal& amount, int from_movt, const std::string& journal, int posted) {
    RPPMTALLOCATION_Record a;
    a.TrNo = payer.TrNo;
    a.TRDate = payer.TrDate;
    a.SchSiteID = row.site;
    a.SchSys = row.sys;
    a.SchNo_ = row.no;
    a.Amount = amount;
    a.DateAllocated = payer.TrDate;
    a.FromMovt = static_cast<rt::BYTE>(from_movt);
    // Only rows with FromMovt 1 are marked as entered in a form; the tax row, with 2, gets 0.
    a.FormEntry = from_movt == 1 ? 1 : 0;
    a.GLJournalNo = journal;
    suite::demo_insert(conn, RPPMTALLOCATION_def(), &a);
    // A row without a journal number needs no ledger header, so the tax adjustment ends here.
    if (journal.empty()) return;
    auto sys = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.GLTRHDR");
    const int64_t journal_sys = sys ? sys->as_int() : 1;
    conn.execute(
        "INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, BatchID, PostDate, "
        "Posted, "
        "PostedBy) VALUES (?, ?, 'RJ', ?, 'TRADING', '', ?, ?, 'clerk')",
        {rt::Value::from_int(journal_sys), rt::Value(journal), rt::Value::from_int(payer.PeriodID),
         rt::Value::from_datetime(payer.TrDate, 10 * 360000 + 1), rt::Value::from_int(posted)});
}

}  // namespace

void demo_allocation(db::Connection& conn) {
    if (!suite::demo_has_rows(conn, RPPMTSCH_def())) return;
    // Either journal is enough to count as written, since they are made in the same run.
    auto done =
        conn.query_value("SELECT COUNT(*) FROM DBA.GLTRHDR WHERE JournalNo IN ('RJ-DEMO-1', 'RJ-DEMO-2')");
    if (done && done->as_int() > 0) return;
    auto rows = open_rows(conn, "C001", 3);
    // All three rows are needed, so the check comes before the first insert and a short supply
    // leaves nothing half written.
    if (rows.size() < 3) return;
    const rt::Decimal part = suite::demo_amount("40");
    // A share is capped at what the row has open: with 25 open it is 25, with 100 open it is 40.
    // Two such rows make a payment of 65.
    auto share = [&part](const OpenRow& r) { return r.open < part ? r.open : part; };
    const rt::Decimal first = share(rows[0]), second = share(rows[1]), third = share(rows[2]);
    RPTRANSHDR_Record payment = paying(conn, "PMT", 14, first + second, 20);
    // The last argument is the ledger's posted flag: the first allocation can show a journal that
    // still allows deletion, the second one that journal_posted refuses.
    allocate(conn, payment, rows[0], first, 1, "RJ-DEMO-1", 0);
    allocate(conn, payment, rows[1], second, 1, "RJ-DEMO-2", 1);
    RPTRANSHDR_Record tax = paying(conn, "CN", 34, third, 21);
    allocate(conn, tax, rows[2], third, 2, "", 0);
}

}  // namespace debko
