// RP_FixDiscrepancy.cpp: DBA.RP_FixDiscrepancy(1, period, entity, amount switch,
// amount limit, percentage switch, percentage limit, debit type, credit type,
// contra account, login, include unpaid) writes off the small rests left on
// the entity's approved AR documents up to the period and answers how many
// adjustments it created. The rules are in docs/posting.md: an invoice or
// debit adjustment short by a rest gets a credit adjustment allocated to it;
// a payment, return or credit adjustment with an unallocated rest gets a debit
// adjustment with one schedule row that the rest is allocated to. The whole
// run is one transaction over locked rows, so no rest is written off twice.
// AR_FixDiscrepancy calls it.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/error.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/doc_numbers.h"
#include "suite/exchange.h"

namespace suite::dbproc {

namespace {

// Argument positions count from 0. NULL comes back as empty text, which the checks in
// read_settings() refuse for the two types.
std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}
// NULL reads as 0: a switch is then off, and the contra account is then refused.
int64_t int_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? 0 : v.as_int();
}
// NULL becomes zero, which read_settings() refuses for a limit that is switched on.
rt::Decimal decimal_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? rt::Decimal() : v.as_decimal();
}

const rt::Decimal kHundred(100);

// The run's arguments together with what read_settings() looks up for them. Once that function
// returns, at least one limit is on and above zero, both types and the account are checked, and
// closing_rate and date are set.
struct Settings {
    rt::LONG period = 0;
    std::string entity;
    bool use_amount = false, use_percent = false, include_unpaid = false;
    rt::Decimal amount_limit, percent_limit;
    std::string debit_type, credit_type, login;
    rt::LONG contra = 0;
    rt::LONG closing_rate = 0;
    rt::LONG date = 0;  // the adjustments' date: the period's end
    std::string home;   // the entity's home currency
};

// A document with a rest and where the rest goes.
struct Rest {
    // rest is net minus settled, in the document's own currency, and can be zero or negative until
    // qualifies() has looked at it. The XR periods are copied to the adjustment, so it is kept
    // under the same ones as the document it clears.
    std::string site, trno, customer, currency;
    rt::LONG sys = 0, xrperiod = 0, xrperiod_tax = 0;
    int trans_code = 0;
    rt::Decimal net, settled, rest;
    rt::Value rate;  // of (closing rate, home currency, currency)
};

std::string text_at(db::Statement& st, int i) {
    return std::string(rt::clip(st.column_as(i, rt::Value::Kind::Text).as_text()));
}

// The type's next number, as its forms number it, taken in this transaction.
std::string take_number(db::Connection& conn, const std::string& type, const Settings& s) {
    // The number is taken for the type in the run's period. When next_ar_number() gives none, its
    // reason is thrown and the run ends there.
    std::string refusal;
    if (auto no = next_ar_number(conn, type, s.period, refusal)) return *no;
    throw Refusal("RP_FixDiscrepancy: " + refusal);
}

// The approver list of a new adjustment, from its type's approval set.
void build_approver_list(db::Connection& conn, const std::string& site, rt::LONG sys, const std::string& type,
                         const rt::Decimal& home_amount) {
    // The list is built by another procedure, looked up by name in the registry. Where it isn't
    // registered, the adjustment is left without a list and the run goes on.
    const Proc* create = find("RPCreate_RPTransHdr_Approval");
    if (!create) return;
    // The order is that procedure's parameter order: site, Sys, type, amount. The amount passed is
    // the rest in home currency, not in the document's.
    const std::vector<rt::Value> args{rt::Value::from_text(site), rt::Value::from_int(sys),
                                      rt::Value::from_text(type),
                                      rt::Value::from_real(home_amount.to_double())};
    (*create)(conn, args);
}

// Numbers the allocation within the fixed key that allocate() writes to, where No_ is what tells
// the rows apart. It must be asked again for each row: two parts written in a row get, say, 7 and
// 8.
long next_allocation_no(db::Connection& conn) {
    auto v = conn.query_value(
        "SELECT COALESCE(MAX(No_), 0) + 1 FROM DBA.RPPMTALLOCATION WHERE SiteID = '' AND CATRSys = 0 AND "
        "CA_DetSys = 0");
    return v ? static_cast<long>(v->as_int()) : 1;
}

// Records that the document paying_no pays amount into one schedule row, named by site, Sys and
// row number. The date argument goes to TRDate, while DateAllocated is the day of the run.
void allocate(db::Connection& conn, const std::string& paying_no, rt::LONG date, const std::string& sch_site,
              rt::LONG sch_sys, rt::LONG sch_no, const rt::Decimal& amount) {
    conn.execute(
        "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, TRDate, SchSiteID, SchSys, "
        "SchNo_, "
        "Amount, DateAllocated, FromMovt, GLJournalNo, PrincipalAmt, InterestAmt, FormEntry) VALUES ('', 0, "
        "0, ?, ?, "
        "?, ?, ?, ?, ?, ?, 0, '', 0, 0, 0)",
        {rt::Value::from_int(next_allocation_no(conn)), rt::Value::from_text(paying_no),
         rt::Value::from_date(date), rt::Value::from_text(sch_site), rt::Value::from_int(sch_sys),
         rt::Value::from_int(sch_no), rt::Value::from_decimal(amount), rt::Value::from_date(rt::today())});
}

// Writes the adjustment's header; answers its Sys.
rt::LONG write_adjustment(db::Connection& conn, const Settings& s, const Rest& r, int trans_code,
                          const std::string& type, const std::string& no, const rt::Decimal& home) {
    // Sys counts per site, and the first document of a site gets 1. Reading it just before the
    // insert takes in adjustments written earlier in this run.
    auto next = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = ?",
                                 {rt::Value::from_text(r.site)});
    rt::LONG sys = next ? static_cast<rt::LONG>(next->as_int()) : 1;
    // Both kinds carry the rest as a positive amount with no tax; the direction lies in TransCode,
    // 34 or 13. The adjustment starts unposted and unapproved, with the contra account in COAID.
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, "
        "TrType, "
        "TransCode, CustID, TaxCalc, CurrencyID, Taxable, Tax, NetAmt, Note, EntryTime, Added_by, Posted, "
        "Approved, "
        "COAID, Void_) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, 0, ?, ?, ?, ?, 0, 0, ?, 0)",
        {rt::Value::from_text(r.site), rt::Value::from_int(sys), rt::Value::from_int(s.period),
         rt::Value::from_text(s.entity), rt::Value::from_int(r.xrperiod), rt::Value::from_int(r.xrperiod_tax),
         rt::Value::from_text(no), rt::Value::from_date(s.date), rt::Value::from_text(type),
         rt::Value::from_int(trans_code), rt::Value::from_text(r.customer), rt::Value::from_text(r.currency),
         rt::Value::from_decimal(r.rest), rt::Value::from_decimal(r.rest),
         rt::Value::from_text("Write-off of the rounding rest of " + r.trno),
         rt::Value::from_datetime(rt::today(), rt::clock_time()), rt::Value::from_text(s.login),
         rt::Value::from_int(s.contra)});
    // Comes after the insert, because the list belongs to the header just written under this site
    // and Sys.
    build_approver_list(conn, r.site, sys, type, home);
    return sys;
}

// The rest in the home currency at the closing rate; nullopt without a rate.
std::optional<rt::Decimal> home_of(const Settings& s, const Rest& r) {
    // A document without a currency is treated as being in home currency, so no rate is needed.
    if (r.currency.empty() || rt::equal_nocase(r.currency, s.home)) return r.rest;
    auto rate = fx::joined_rate(r.currency, s.home, r.rate);
    if (!rate) return std::nullopt;
    return fx::booked(r.rest, *rate);
}

// Compares with strict limits, and both must hold when both are on. A rest of 0.03 on 100.00 is
// 0.03 percent, which passes a limit of 0.05 but not one of 0.03. The sign test drops settled and
// over-allocated documents and keeps a zero net amount out of the division.
bool qualifies(const Settings& s, const Rest& r, const rt::Decimal& home) {
    if (r.rest.sign() <= 0 || r.net.sign() <= 0) return false;
    if (s.use_amount && !(home < s.amount_limit)) return false;
    if (s.use_percent && !(r.rest * kHundred / r.net < s.percent_limit)) return false;
    return true;
}

// Reads one side of the ledger per call. For the documents that are paid (3, 13), the settled
// amount is what was allocated to their schedule rows; for those that pay (4, 14, 34), it is what
// was allocated under their own number. The same table is summed, but through different columns.
std::vector<Rest> read_rests(db::Connection& conn, const Settings& s, bool short_documents) {
    std::string settled = short_documents
                              ? "(SELECT SUM(p.Amount) FROM DBA.RPPMTALLOCATION p WHERE p.SchSiteID = "
                                "a.SiteID AND p.SchSys = a.Sys)"
                              : "(SELECT SUM(p.Amount) FROM DBA.RPPMTALLOCATION p WHERE p.TrNo = a.TrNo)";
    // The rate join's two markers come ahead of the WHERE clause, which fixes the order of the
    // binds below: closing rate, home currency, entity, period.
    std::string sql =
        "SELECT a.SiteID, a.Sys, a.TrNo, a.TransCode, a.CustID, a.CurrencyID, a.XRPeriod, a.XRPeriodTax, "
        "a.NetAmt, "
        "COALESCE(" +
        settled + ", 0), x.Rate FROM DBA.RPTRANSHDR a " + fx::rate_join("x", "?", "?", "a.CurrencyID") +
        "WHERE a.EntityID = ? AND a.Approved = 1 AND COALESCE(a.Void_, 0) = 0 AND a.PeriodID <= ? "
        "AND "
        "a.TransCode IN " +
        std::string(short_documents ? "(3, 13)" : "(4, 14, 34)") + " ORDER BY a.SiteID, a.Sys";
    // Locks the header rows until the transaction ends, so no one else can change or void a
    // document between this read and its write-off. "OF a" limits the lock to the headers and
    // leaves the joined rates alone.
    if (conn.engine() == db::Engine::PostgreSQL) sql += " FOR UPDATE OF a";
    auto st = conn.prepare(sql);
    st->bind(1, rt::Value::from_int(s.closing_rate));
    st->bind(2, rt::Value::from_text(s.home));
    st->bind(3, rt::Value::from_text(s.entity));
    st->bind(4, rt::Value::from_int(s.period));
    std::vector<Rest> out;
    while (st->step()) {
        Rest r;
        r.site = text_at(*st, 0);
        r.sys = static_cast<rt::LONG>(st->column_as(1, rt::Value::Kind::Int).as_int());
        r.trno = text_at(*st, 2);
        r.trans_code = static_cast<int>(st->column_as(3, rt::Value::Kind::Int).as_int());
        r.customer = text_at(*st, 4);
        r.currency = text_at(*st, 5);
        r.xrperiod = static_cast<rt::LONG>(st->column_as(6, rt::Value::Kind::Int).as_int());
        r.xrperiod_tax = static_cast<rt::LONG>(st->column_as(7, rt::Value::Kind::Int).as_int());
        r.net = st->column_as(8, rt::Value::Kind::Decimal, 4).as_decimal();
        r.settled = st->column_as(9, rt::Value::Kind::Decimal, 4).as_decimal();
        // An invoice of 100.00 with 99.97 allocated has a rest of 0.03. One with 100.02 allocated
        // gives -0.02, which qualifies() turns away.
        r.rest = r.net - r.settled;
        r.rate = st->column_as(10, rt::Value::Kind::Real);
        out.push_back(std::move(r));
    }
    // The whole result is in memory before the caller starts writing, so its inserts don't run
    // into a query still being stepped.
    return out;
}

// A schedule row number and the amount still unpaid on it.
struct OpenRow {
    rt::LONG no = 0;
    rt::Decimal open;
};

// Takes each row's own allocations off its amount and answers in row order, so the lowest numbers
// are paid first. A document without schedule rows gives an empty list.
std::vector<OpenRow> open_schedule_rows(db::Connection& conn, const Rest& r) {
    auto st = conn.prepare(
        "SELECT s.No_, s.Amount - COALESCE((SELECT SUM(p.Amount) FROM DBA.RPPMTALLOCATION p WHERE "
        "p.SchSiteID = "
        "s.SiteID AND p.SchSys = s.Sys AND p.SchNo_ = s.No_), 0) FROM DBA.RPPMTSCH s WHERE s.SiteID = ? AND "
        "s.Sys = ? "
        "ORDER BY s.No_");
    st->bind(1, rt::Value::from_text(r.site));
    st->bind(2, rt::Value::from_int(r.sys));
    std::vector<OpenRow> rows;
    while (st->step()) {
        OpenRow o;
        o.no = static_cast<rt::LONG>(st->column_as(0, rt::Value::Kind::Int).as_int());
        o.open = st->column_as(1, rt::Value::Kind::Decimal, 4).as_decimal();
        // Fully paid and overpaid rows are dropped; an overpaid row therefore doesn't lower the
        // total that write_off_short() adds up.
        if (o.open.sign() > 0) rows.push_back(o);
    }
    return rows;
}

// A credit adjustment paying the short document's open schedule rows.
bool write_off_short(db::Connection& conn, const Settings& s, const Rest& r, const rt::Decimal& home) {
    // The rest was worked out for the whole document, but the payment has to go into single rows,
    // so what is open on them is read separately.
    std::vector<OpenRow> rows = open_schedule_rows(conn, r);
    rt::Decimal open;
    for (const auto& o : rows) open += o.open;
    // Tested before a number is taken, so a document that can't be written off uses none up. It is
    // skipped and not counted, and the run goes on.
    if (open < r.rest) return false;  // nothing left to pay the rest into
    std::string no = take_number(conn, s.credit_type, s);
    write_adjustment(conn, s, r, 34, s.credit_type, no, home);
    // Spreads the rest over the rows. With a rest of 0.05 and rows open by 0.03 and 0.10, the
    // first gets 0.03 and the second the remaining 0.02. Since the open total is at least the
    // rest, left ends at zero and the adjustment is fully allocated.
    rt::Decimal left = r.rest;
    for (const auto& o : rows) {
        if (left.sign() <= 0) break;
        // Capped by what the row can take and by what is left, so neither the row nor the
        // adjustment is over-allocated.
        rt::Decimal part = o.open < left ? o.open : left;
        allocate(conn, no, s.date, r.site, r.sys, o.no, part);
        left -= part;
    }
    return true;
}

// A debit adjustment of one schedule row that takes the paying document's rest.
void write_off_unallocated(db::Connection& conn, const Settings& s, const Rest& r, const rt::Decimal& home) {
    std::string no = take_number(conn, s.debit_type, s);
    rt::LONG sys = write_adjustment(conn, s, r, 13, s.debit_type, no, home);
    // The schedule row must exist as number 1 with the full rest, since the allocation that
    // follows names it.
    conn.execute(
        "INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount, PrincipalAmt, InterestAmt, Remarks) "
        "VALUES (?, "
        "?, 1, ?, ?, 0, 0, '')",
        {rt::Value::from_text(r.site), rt::Value::from_int(sys), rt::Value::from_date(s.date),
         rt::Value::from_decimal(r.rest)});
    // The roles are the reverse of write_off_short(): here the old document pays and the new
    // adjustment is paid, which brings the old document's unallocated amount to zero.
    allocate(conn, r.trno, s.date, r.site, sys, 1, r.rest);
}

// Refuses a type that is empty, unknown, flagged System_ or of another transaction code. The
// argument what only names the type in the message.
void check_type(db::Connection& conn, const std::string& type, int trans_code, const char* what) {
    auto code =
        conn.query_value("SELECT TransCode FROM DBA.RPTRTYPE WHERE TrType = ? AND COALESCE(System_, 0) = 0",
                         {rt::Value::from_text(type)});
    if (type.empty() || !code || code->as_int() != trans_code)
        throw Refusal(std::string("RP_FixDiscrepancy: ") + what + " type " + type +
                      " is not an AR type of code " + std::to_string(trans_code) + ".");
}

// Gathers and checks the settings before the first write, so a refusal from here leaves no
// adjustment behind.
Settings read_settings(db::Connection& conn, std::span<const rt::Value> args) {
    Settings s;
    s.period = static_cast<rt::LONG>(int_of(args, 1));
    s.entity = text_of(args, 2);
    s.use_amount = int_of(args, 3) != 0;
    s.amount_limit = decimal_of(args, 4);
    s.use_percent = int_of(args, 5) != 0;
    s.percent_limit = decimal_of(args, 6);
    s.debit_type = text_of(args, 7);
    s.credit_type = text_of(args, 8);
    s.contra = static_cast<rt::LONG>(int_of(args, 9));
    s.login = text_of(args, 10);
    s.include_unpaid = int_of(args, 11) != 0;
    // With no limit on, qualifies() would accept every positive rest, however large.
    if (!s.use_amount && !s.use_percent)
        throw Refusal("RP_FixDiscrepancy: neither the amount limit nor the percentage limit is switched on.");
    // The comparisons are strict and rests are positive, so a limit of zero or less could never be
    // met. It is refused rather than answered with 0 adjustments.
    if ((s.use_amount && s.amount_limit.sign() <= 0) || (s.use_percent && s.percent_limit.sign() <= 0))
        throw Refusal("RP_FixDiscrepancy: a switched-on limit must be above 0.");
    check_type(conn, s.debit_type, 13, "debit");
    check_type(conn, s.credit_type, 34, "credit");
    // The account must belong to the run's entity; an existing account of another entity is
    // refused too.
    auto account = conn.query_value("SELECT COUNT(*) FROM DBA.GLCOA WHERE COAID = ? AND EntityID = ?",
                                    {rt::Value::from_int(s.contra), rt::Value::from_text(s.entity)});
    if (s.contra == 0 || !account || account->as_int() == 0)
        throw Refusal("RP_FixDiscrepancy: contra account " + std::to_string(s.contra) +
                      " is not an account of " + s.entity + ".");
    auto home = conn.query_value("SELECT Ccy1 FROM DBA.QZENTITY WHERE EntityID = ?",
                                 {rt::Value::from_text(s.entity)});
    if (!home) throw Refusal("RP_FixDiscrepancy: entity " + s.entity + " not found.");
    s.home = std::string(rt::clip(home->as_text()));
    auto st = conn.prepare("SELECT ClosingRateID, EndDate FROM DBA.QZPERIOD WHERE PeriodID = ?");
    st->bind(1, rt::Value::from_int(s.period));
    // Without a period row closing_rate keeps its 0, so an unknown period and one without a
    // closing rate get the same refusal.
    if (st->step()) {
        s.closing_rate = static_cast<rt::LONG>(st->column_as(0, rt::Value::Kind::Int).as_int());
        s.date = st->column_as(1, rt::Value::Kind::Date).as_date();
    }
    if (s.closing_rate == 0)
        throw Refusal("Closing rate for period " + std::to_string(s.period) + " is not available.");
    // Falls back to today when the period gave no end date.
    if (s.date == 0) s.date = rt::today();
    return s;
}

Reply fix_discrepancy(db::Connection& conn, std::span<const rt::Value> args) {
    // One write-off at a time; on SQLite writers already take turns.
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("SELECT pg_advisory_xact_lock(hashtext('DBA.RP_FixDiscrepancy'))");
    // Read after the lock, so a waiting run looks up its settings and rests only once the earlier
    // one has finished.
    Settings s = read_settings(conn, args);
    long created = 0;
    // Short documents go first. The credit adjustments written here have code 34, which the second
    // loop reads, but they are already allocated in full, so they have no rest to be written off
    // again.
    for (const Rest& r : read_rests(conn, s, true)) {
        // A document nothing was ever allocated to is unpaid rather than short by a rounding, so a
        // small invoice of 0.50 stays open unless the caller asks to include it. The second loop
        // has no such test.
        if (r.settled.is_zero() && !s.include_unpaid) continue;
        auto home = home_of(s, r);
        // A missing rate skips the document even when only the percentage limit is on, because the
        // home amount is also needed for the approver list.
        if (!home || !qualifies(s, r, *home)) continue;
        if (write_off_short(conn, s, r, *home)) ++created;
    }
    // Queried only now, so the settled amounts include the allocations made by the first loop.
    for (const Rest& r : read_rests(conn, s, false)) {
        auto home = home_of(s, r);
        if (!home || !qualifies(s, r, *home)) continue;
        write_off_unallocated(conn, s, r, *home);
        ++created;
    }
    return Reply{{rt::Value::from_int(created)}};
}

}  // namespace

void register_RP_FixDiscrepancy() {
    define("RP_FixDiscrepancy", fix_discrepancy);
}

}  // namespace suite::dbproc
