// tax_adjust.cpp: candidates, creation and replacement of the sales-tax
// adjustments (see tax_adjust.h). Every value is bound; each document is
// adjusted in a transaction of its own, so one refused write leaves the others.
#include "suite/dbproc/tax_adjust.h"
#include "suite/doc_numbers.h"

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "db/error.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/curr_conv.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc::taxadj {

// Offers foreign-currency invoices and returns whose tax is worth a different amount at the tax
// rate than at the commercial rate, and books that difference as separate adjustment documents.
// fill writes the candidates into a run as unticked rows; once some are ticked, create reads them
// back and adjusts each in its own transaction. With reprocess set, the same two functions work on
// documents already adjusted, and delete_adjustments removes the old adjustment before a new one
// is written. The TaxAdjCreated flag on the document header decides which of the two runs may take
// it. RunLock keeps two creations from running at once.
std::function<void()> reprocess_hook;
std::function<void()> process_hook;

namespace {

rt::Value text(const std::string& s) {
    return rt::Value::from_text(s);
}
std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}
// Text is read by atoll, so "12" gives 12 and text without leading digits gives 0 instead of an
// error.
int64_t int_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    if (v.kind() == rt::Value::Kind::Text) return std::atoll(std::string(v.as_text()).c_str());
    return v.as_int();
}
// Text must be an ISO date or the call is refused; other kinds pass through unchanged. A null date
// bound to a BETWEEN matches no row, so fill then offers nothing.
rt::Value date_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.kind() == rt::Value::Kind::Text) {
        auto d = rt::parse_iso_date(rt::clip(v.as_text()));
        if (!d) throw Refusal("Not a date: " + std::string(v.as_text()));
        return rt::Value::from_date(*d);
    }
    return v;
}
std::string col_text(db::Statement& st, int i) {
    rt::Value v = st.column(i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}
int64_t col_int(db::Statement& st, int i) {
    rt::Value v = st.column(i);
    return v.is_null() ? 0 : st.column_as(i, rt::Value::Kind::Int).as_int();
}
rt::Decimal col_dec(db::Statement& st, int i) {
    rt::Value v = st.column(i);
    return v.is_null() ? rt::Decimal() : st.column_as(i, rt::Value::Kind::Decimal).as_decimal();
}

std::string setup_currency(db::Connection& conn) {
    auto v = conn.query_value("SELECT CurrencyID FROM DBA.QZSETUP WHERE ID = 1");
    return v && !v->is_null() ? std::string(rt::clip(v->as_text())) : std::string();
}

// The part of a document header that the candidates and the adjustment copy. xr and xr_tax are the
// rate periods that difference compares; trans_code is 3 for an invoice and 4 for a return.
struct Doc {
    std::string site, trno, trtype, cust, tax_to, sell_to, currency, top, rep, tax_calc, project, entity;
    rt::LONG sys = 0, period = 0, xr = 0, xr_tax = 0, top_days = 0;
    rt::Value date;
    int trans_code = 3;
    rt::Decimal taxable, tax, net;
};

// read_doc takes these columns by position, so a column added or moved here must be added or moved
// there as well. The query that uses the list must give RPTRANSHDR the alias h.
const char* const kDocColumns =
    "h.SiteID, h.Sys, h.TrNo, h.TrType, h.CustID, h.CustTaxto, h.CustSellTo, h.CurrencyID, h.TOP_ID, "
    "h.SalesRepID, h.TaxCalc, h.ProjectID, h.EntityID, h.PeriodID, h.XRPeriod, h.XRPeriodTax, h.TOP_days, "
    "h.TrDate, h.TransCode, h.Taxable, h.Tax, h.NetAmt";

Doc read_doc(db::Statement& st) {
    Doc d;
    d.site = col_text(st, 0);
    d.sys = static_cast<rt::LONG>(col_int(st, 1));
    d.trno = col_text(st, 2);
    d.trtype = col_text(st, 3);
    d.cust = col_text(st, 4);
    d.tax_to = col_text(st, 5);
    d.sell_to = col_text(st, 6);
    d.currency = col_text(st, 7);
    d.top = col_text(st, 8);
    d.rep = col_text(st, 9);
    d.tax_calc = col_text(st, 10);
    d.project = col_text(st, 11);
    d.entity = col_text(st, 12);
    d.period = static_cast<rt::LONG>(col_int(st, 13));
    d.xr = static_cast<rt::LONG>(col_int(st, 14));
    d.xr_tax = static_cast<rt::LONG>(col_int(st, 15));
    d.top_days = static_cast<rt::LONG>(col_int(st, 16));
    // A null date is kept as null; write_adjustment then dates the adjustment today.
    d.date = st.column_as(17, rt::Value::Kind::Date);
    d.trans_code = static_cast<int>(col_int(st, 18));
    d.taxable = col_dec(st, 19);
    d.tax = col_dec(st, 20);
    d.net = col_dec(st, 21);
    return d;
}

// What the tax rate gives more than the commercial one, in the setup currency.
rt::Decimal difference(db::Connection& conn, const Doc& d, const std::string& home) {
    // A tax of 10.00 worth 13.00 at the tax rate and 12.50 at the commercial rate gives 0.50.
    // Rounding comes after the subtraction, so a gap too small to survive it counts as no
    // difference and leads to no adjustment.
    rt::Decimal at_tax = curr_conv(conn, d.xr_tax, d.currency, home, d.tax);
    rt::Decimal at_commercial = curr_conv(conn, d.xr, d.currency, home, d.tax);
    return rt::ROUND(at_tax - at_commercial, rt::Decimal::from_units(1, 2));
}

// A document is paid once anything is allocated against it (or, for a
// return, from it).
bool paid(db::Connection& conn, const std::string& site, rt::LONG sys, const std::string& trno) {
    auto v = conn.query_value(
        "SELECT COUNT(*) FROM DBA.RPPMTALLOCATION WHERE (SchSiteID = ? AND SchSys = ?) OR TrNo = ?",
        {text(site), rt::Value::from_int(sys), text(trno)});
    return v && v->as_int() > 0;
}

// An adjustment is tied to its document only by these values, which write_adjustment stores: the
// document's number in TrManualRef, the kind and the remark. Change them in both places or old
// adjustments are no longer found. The text has to begin with a column name, since
// delete_adjustments puts "a." directly before it.
const char* const kAdjustmentOf = "TrManualRef = ? AND TransCode IN (13, 34) AND Remarks = '*TaxAdj*'";

// The type's next number, as its forms number it, taken in this transaction.
std::string take_number(db::Connection& conn, const std::string& type, rt::LONG period) {
    std::string refusal;
    // When no number can be given, the reason comes back in refusal and is thrown, which leaves
    // the document's transaction uncommitted.
    if (auto no = next_ar_number(conn, type, period, refusal)) return *no;
    throw Refusal(refusal);
}

// A usable adjustment type of the login: its kind, not numbered by hand, not
// a system type.
void check_type(db::Connection& conn, const std::string& type, int kind, const std::string& login) {
    // The join demands a row for this login in RPTRTYPEUSERS, so a type that exists but is not
    // assigned to the login is refused as well.
    auto v = conn.query_value(
        "SELECT COUNT(*) FROM DBA.RPTRTYPE a JOIN DBA.RPTRTYPEUSERS b ON b.TrType = a.TrType WHERE a.TrType "
        "= ? "
        "AND a.TransCode = ? AND COALESCE(a.Numbering, '') <> '1' AND COALESCE(a.System_, 0) = 0 AND "
        "b.LoginID = ?",
        {text(type), rt::Value::from_int(kind), text(login)});
    if (!v || v->as_int() == 0)
        throw Refusal("Transaction type " + type + " is not an adjustment type of " + login);
}

// Expects a difference other than zero and an open transaction: the number, the new header and the
// caller's flag update have to be committed together.
void write_adjustment(db::Connection& conn, const Doc& d, const rt::Decimal& diff, const std::string& credit,
                      const std::string& debit, const std::string& home, const std::string& login) {
    // A return's tax runs the other way.
    bool more = (diff.sign() > 0) != (d.trans_code == 4);
    const std::string& type = more ? debit : credit;
    int kind = more ? 13 : 34;
    rt::LONG date = d.date.is_null() ? rt::today() : d.date.as_date();
    std::string no = take_number(conn, type, d.period);
    // Sys counts per site, so the next one is the site's highest plus one, and 1 for a site
    // without documents.
    auto next = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = ?",
                                 {text(d.site)});
    rt::LONG sys = next ? static_cast<rt::LONG>(next->as_int()) : 1;
    // The sign is already expressed by the choice of type, so the stored amount is positive.
    rt::Decimal amount = diff.abs();
    // The whole amount is tax: Taxable is 0, while Tax and NetAmt both hold the difference, in the
    // setup currency instead of the document's. The adjustment starts unposted and unapproved, and
    // keeps the document's period, entity and rate periods.
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, "
        "TrManualRef, "
        "TrDate, TrType, TransCode, CustID, CustTaxto, CustSellTo, TaxCalc, CurrencyID, Taxable, Tax, "
        "NetAmt, "
        "Note, Remarks, EntryTime, Added_by, Posted, Approved, COAID, Void_, TaxAdjCreated) VALUES (?, ?, ?, "
        "?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, '*TaxAdj*', ?, ?, 0, 0, 0, 0, 0)",
        {text(d.site),
         rt::Value::from_int(sys),
         rt::Value::from_int(d.period),
         text(d.entity),
         rt::Value::from_int(d.xr),
         rt::Value::from_int(d.xr_tax),
         text(no),
         text(d.trno),
         rt::Value::from_date(date),
         text(type),
         rt::Value::from_int(kind),
         text(d.cust),
         text(d.tax_to),
         text(d.sell_to),
         text(d.tax_calc),
         text(home),
         rt::Value::from_decimal(amount),
         rt::Value::from_decimal(amount),
         text("Tax adjustment of " + d.trno),
         rt::Value::from_datetime(rt::today(), rt::clock_time()),
         text(login)});
}

// Reads the header afresh by number, because the run's row does not carry the rate periods, entity
// or date that the adjustment needs. A number that no longer belongs to an invoice or return gives
// nullopt, and create skips it.
std::optional<Doc> ticked_doc(db::Connection& conn, const std::string& trno) {
    auto st = conn.prepare(std::string("SELECT ") + kDocColumns +
                           " FROM DBA.RPTRANSHDR h WHERE h.TrNo = ? AND h.TransCode IN (3, 4)");
    st->bind(1, text(trno));
    if (!st->step()) return std::nullopt;
    return read_doc(*st);
}

// The creation and the reprocess run alone, one at a time: a lock of the
// session (PostgreSQL) or of the process (SQLite), taken without waiting and
// held across the documents' own transactions.
class RunLock {
  public:
    explicit RunLock(db::Connection& conn) : conn_(conn) {
        if (conn.engine() == db::Engine::PostgreSQL) {
            // The try form returns at once with true or false, where the plain lock would wait.
            // The key has to be the same as in the destructor's unlock. As a session lock it
            // outlives the commits made while it is held.
            auto v = conn.query_value("SELECT CASE WHEN pg_try_advisory_lock(4110911) THEN 1 ELSE 0 END");
            held_ = v && v->as_int() == 1;
            server_ = held_;
        } else {
            bool expected = false;
            // The flag changes only from false to true in one atomic step, so of two threads
            // arriving together one gets it and the other sees held() false.
            held_ = running().compare_exchange_strong(expected, true);
        }
    }
    ~RunLock() {
        // An object that failed to get the lock must not release it, or it would free the lock of
        // the run that holds it.
        if (!held_) return;
        if (!server_) {
            running() = false;
            return;
        }
        // A destructor must not let an exception out, least of all while another one is already
        // unwinding create.
        try {
            conn_.query_value("SELECT pg_advisory_unlock(4110911)");
        } catch (const db::DbError&) {
            // A lost connection has dropped its session's locks already.
        }
    }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    bool held() const { return held_; }

  private:
    // One embedded database per process: a flag of the process will do.
    static std::atomic<bool>& running() {
        static std::atomic<bool> flag{false};
        return flag;
    }
    db::Connection& conn_;
    bool held_ = false, server_ = false;
};

}  // namespace

// Adds rows to the run without clearing those already there, and opens no transaction of its own.
void fill(db::Connection& conn, std::span<const rt::Value> args, bool reprocess) {
    const std::string home = setup_currency(conn);
    // A first run filters on TrDate and wants the flag at 0; a reprocess filters on TaxInvoiceDate
    // and wants it at 1. Returns come in only when argument 10 is 1. Documents in the setup
    // currency are left out, having nothing to convert.
    std::string sql = std::string("SELECT ") + kDocColumns +
                      " FROM DBA.RPTRANSHDR h WHERE h.SiteID = ? AND h.EntityID = ? AND h.PeriodID = ? AND " +
                      (reprocess ? "h.TaxInvoiceDate" : "h.TrDate") +
                      " BETWEEN ? AND ? AND h.TrType BETWEEN ? AND ? AND h.CustTaxto BETWEEN ? AND ? AND "
                      "(h.TransCode = 3 OR (h.TransCode = 4 AND ? = 1)) AND h.Approved = 1 AND "
                      "COALESCE(h.Void_, 0) = 0 AND TRIM(COALESCE(h.TaxInvoiceNo, '')) <> '' AND "
                      "COALESCE(h.CurrencyID, '') <> ? AND COALESCE(h.TaxAdjCreated, 0) = ? ORDER BY h.TrNo";
    auto st = conn.prepare(sql);
    // The order follows the question marks in the SQL above; a condition added there needs its
    // value at the same place here.
    const std::vector<rt::Value> p{text(text_of(args, 1)),
                                   text(text_of(args, 2)),
                                   rt::Value::from_int(int_of(args, 3)),
                                   date_of(args, 4),
                                   date_of(args, 5),
                                   text(text_of(args, 6)),
                                   text(text_of(args, 7)),
                                   text(text_of(args, 8)),
                                   text(text_of(args, 9)),
                                   rt::Value::from_int(int_of(args, 10)),
                                   text(home),
                                   rt::Value::from_int(reprocess ? 1 : 0)};
    for (size_t i = 0; i < p.size(); ++i) st->bind(static_cast<int>(i + 1), p[i]);
    std::vector<Doc> docs;
    while (st->step()) docs.push_back(read_doc(*st));
    // This destroys the statement itself, so no read is open on the connection while the rows are
    // inserted.
    st.reset();
    const rt::Value session = rt::Value::from_int(int_of(args, 0));
    for (const Doc& d : docs) {
        if (difference(conn, d, home).is_zero()) continue;
        // Selected starts at 0, and create takes only rows where it is 1, so nothing is adjusted
        // until it has been ticked.
        conn.execute(
            "INSERT INTO DBA.RPInvoiceToProcess (SessionID, SiteID, Sys, TrNo, CustID, CustTaxTo, "
            "CustSellTo, "
            "Taxable, Tax, NetAmt, CurrentyID, TOP_ID, TOP_Days, SalesRepID, TaxCalc, ProjectID, TransCode, "
            "Selected) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
            {session, text(d.site), rt::Value::from_int(d.sys), text(d.trno), text(d.cust), text(d.tax_to),
             text(d.sell_to), rt::Value::from_decimal(d.taxable), rt::Value::from_decimal(d.tax),
             rt::Value::from_decimal(d.net), text(d.currency), text(d.top), rt::Value::from_int(d.top_days),
             text(d.rep), text(d.tax_calc), text(d.project), rt::Value::from_int(d.trans_code)});
    }
}

// Works all or nothing. If one adjustment of the document is posted or has an allocation, nothing
// is deleted and that adjustment's kind and number are returned. Otherwise all of them go and the
// kind is 0, as it also is when there were none.
std::pair<int, std::string> delete_adjustments(db::Connection& conn, const std::string& trno) {
    auto st = conn.prepare(
        std::string("SELECT a.TrNo, a.TransCode FROM DBA.RPTRANSHDR a WHERE a.") + kAdjustmentOf +
        " AND (COALESCE(a.Posted, 0) <> 0 OR EXISTS (SELECT 1 FROM DBA.RPPMTALLOCATION p "
        "WHERE p.TrNo = a.TrNo OR (p.SchSiteID = a.SiteID AND p.SchSys = a.Sys))) ORDER BY "
        "a.TrNo");
    st->bind(1, text(trno));
    if (st->step()) return {static_cast<int>(col_int(*st, 1)), col_text(*st, 0)};
    st.reset();
    conn.execute(std::string("DELETE FROM DBA.RPTRANSHDR WHERE ") + kAdjustmentOf, {text(trno)});
    return {0, ""};
}

// Returns -1 when another run holds the lock, otherwise the number of documents that received an
// adjustment. An exception ends the run, but documents committed before it stay adjusted.
long create(db::Connection& conn, std::span<const rt::Value> args, bool reprocess) {
    RunLock lock(conn);
    if (!lock.held()) return -1;
    // Called with the lock already held and before any table is read. If the hook throws, the
    // destructor of lock still releases it.
    if (const auto& hook = reprocess ? reprocess_hook : process_hook) hook();
    const rt::Value session = rt::Value::from_int(int_of(args, 0));
    const std::string credit = text_of(args, 1), debit = text_of(args, 2), login = text_of(args, 3);
    // Both types are checked before the first document, so a wrong one refuses the run as a whole,
    // even if no document would have used it.
    check_type(conn, credit, 34, login);
    check_type(conn, debit, 13, login);
    const std::string home = setup_currency(conn);
    std::vector<std::string> ticked;
    {
        // The numbers are collected first, so that this read is finished before the documents'
        // transactions begin.
        auto st = conn.prepare(
            "SELECT TrNo FROM DBA.RPInvoiceToProcess WHERE SessionID = ? AND Selected = 1 AND TrNo <> '0' "
            "ORDER BY TrNo");
        st->bind(1, session);
        while (st->step()) ticked.push_back(col_text(*st, 0));
    }
    long adjusted = 0;
    for (const std::string& trno : ticked) {
        auto d = ticked_doc(conn, trno);
        if (!d) continue;
        // A paid invoice gets no first adjustment; the reprocess redoes it all the same.
        if (!reprocess && paid(conn, d->site, d->sys, d->trno)) continue;
        // Every continue below this point leaves the block without a commit, so the document stays
        // as it was.
        db::Transaction tx(conn);
        // The flag is read with the document held, so whoever else adjusts it
        // has finished and is seen.
        auto flag = conn.query_value(
            std::string(
                "SELECT COALESCE(TaxAdjCreated, 0) FROM DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?") +
                (conn.engine() == db::Engine::PostgreSQL ? " FOR UPDATE" : ""),
            {text(d->site), rt::Value::from_int(d->sys)});
        // A first run passes over a document flagged since it was listed, and a reprocess passes
        // over one that is not flagged. This also stops a number ticked twice from being adjusted
        // twice in a first run.
        if ((flag && flag->as_int() != 0) != reprocess) continue;
        // If the old adjustment cannot be removed, the document is skipped; writing a new one
        // beside it would count the difference twice.
        if (reprocess && delete_adjustments(conn, d->trno).first != 0) continue;
        rt::Decimal diff = difference(conn, *d, home);
        if (!diff.is_zero()) write_adjustment(conn, *d, diff, credit, debit, home, login);
        // A reprocess that finds no difference any more has just deleted the old adjustment, so
        // the flag returns to 0 and the document is open to a first run again.
        conn.execute(
            "UPDATE DBA.RPTRANSHDR SET TaxAdjCreated = ? WHERE SiteID = ? AND Sys = ?",
            {rt::Value::from_int(diff.is_zero() ? 0 : 1), text(d->site), rt::Value::from_int(d->sys)});
        tx.commit();
        // Counted after the commit, and only when an adjustment was written; a reprocess that
        // merely removed one does not count.
        if (!diff.is_zero()) ++adjusted;
    }
    return adjusted;
}

}  // namespace suite::dbproc::taxadj
