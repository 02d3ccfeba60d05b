// RP_FixAdvanceDiscrepancy.cpp: DBA.RP_FixAdvanceDiscrepancy(1, period,
// entity, amount switch, amount limit, percentage switch, percentage limit,
// invoice type, login, item) writes off the small remainders of the entity's
// approved advance lines up to the period and answers how many invoices it
// created. A remainder qualifies while its home value (closing rate of the
// period) is below the amount limit and/or it is below the percentage of the
// line's amount; with both switches both must hold, with neither nothing is
// written. Each one gets an approved AR sales invoice of the advance's
// customer, dated the period's end, with one line of the item for minus the
// remainder, and an allocation row that consumes the advance with it. The
// whole run is one transaction. AR_WriteOffAdv calls it with 1 ("create");
// any other first argument does nothing.
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/doc_numbers.h"
#include "suite/exchange.h"

namespace suite::dbproc {

namespace {

// Argument positions count from 0, so the period of the call is argument 1 and the item argument
// 9. A NULL text comes back empty, which complete() then refuses for the type and the item.
std::string text_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}
// NULL reads as 0, so a NULL switch counts as off and a NULL first argument as "not 1".
int64_t int_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? 0 : v.as_int();
}
// NULL becomes a zero limit. Remainders are positive and the limit tests are strict, so a
// switched-on limit of zero lets nothing through.
rt::Decimal decimal_of(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? rt::Decimal() : v.as_decimal();
}
std::string text_at(db::Statement& st, int i) {
    if (st.column(i).is_null()) return {};
    return std::string(rt::clip(st.column_as(i, rt::Value::Kind::Text).as_text()));
}
// The 0 for NULL matters in complete(), where a closing rate of 0 means the period has none.
int64_t int_at(db::Statement& st, int i) {
    return st.column(i).is_null() ? 0 : st.column_as(i, rt::Value::Kind::Int).as_int();
}

const rt::Decimal kHundred(100);

// Filled in two steps: read_settings() copies the arguments, then complete() looks up home,
// closing_rate and date. Until complete() has run those three are unset, and the remainders can't
// be read or valued.
struct Settings {
    rt::LONG period = 0, closing_rate = 0, date = 0;
    std::string entity, type, login, item, home;
    bool use_amount = false, use_percent = false;
    // Both limits are exclusive: a value equal to the limit does not qualify. The amount limit is
    // in home currency, the other in percent.
    rt::Decimal amount_limit, percent_limit;
};

// One advance line with an amount left over. trno and line name it in the allocation row; net is
// the line's amount and rest what remains of it, both in the line's own currency. The two XR
// periods come from the advance's header and are copied to the invoice.
struct Remainder {
    std::string site, trno, customer, currency, project, order;
    rt::LONG line = 0, xrperiod = 0, xrperiod_tax = 0;
    rt::Decimal net, rest;
    rt::Value rate;  // of (closing rate, home currency, currency)
};

// The next number of the type, as every document of the type takes it.
std::string take_number(db::Connection& conn, const Settings& s) {
    // next_ar_number() gives either a number or the reason in refusal. The reason is thrown as a
    // Refusal, which ends the run instead of skipping this one remainder.
    std::string refusal;
    if (auto no = next_ar_number(conn, s.type, s.period, refusal)) return *no;
    throw Refusal("RP_FixAdvanceDiscrepancy: " + refusal);
}

// Touches no database, so the caller can still leave with 0 before a lock is taken or a setting is
// checked.
Settings read_settings(std::span<const rt::Value> args) {
    Settings s;
    s.period = static_cast<rt::LONG>(int_of(args, 1));
    s.entity = text_of(args, 2);
    s.use_amount = int_of(args, 3) != 0;
    s.amount_limit = decimal_of(args, 4);
    s.use_percent = int_of(args, 5) != 0;
    s.percent_limit = decimal_of(args, 6);
    s.type = text_of(args, 7);
    s.login = text_of(args, 8);
    s.item = text_of(args, 9);
    return s;
}

// Checks the settings against the database and fills in the looked-up ones. It runs before the
// first write, so a wrong type, item, entity or period is refused with nothing created.
void complete(db::Connection& conn, Settings& s) {
    // Types flagged System_ are filtered out here, so they are refused just like a type that does
    // not exist.
    auto code =
        conn.query_value("SELECT TransCode FROM DBA.RPTRTYPE WHERE TrType = ? AND COALESCE(System_, 0) = 0",
                         {rt::Value::from_text(s.type)});
    if (s.type.empty() || !code || code->as_int() != 3)
        throw Refusal("RP_FixAdvanceDiscrepancy: type " + s.type + " is not an AR sales invoice type.");
    if (s.item.empty() ||
        !conn.query_value("SELECT 1 FROM DBA.INITEM WHERE ItemID = ?", {rt::Value::from_text(s.item)}))
        throw Refusal("RP_FixAdvanceDiscrepancy: item " + s.item + " not found.");
    auto home = conn.query_value("SELECT Ccy1 FROM DBA.QZENTITY WHERE EntityID = ?",
                                 {rt::Value::from_text(s.entity)});
    if (!home) throw Refusal("RP_FixAdvanceDiscrepancy: entity " + s.entity + " not found.");
    s.home = std::string(rt::clip(home->as_text()));
    auto st = conn.prepare("SELECT ClosingRateID, EndDate FROM DBA.QZPERIOD WHERE PeriodID = ?");
    st->bind(1, rt::Value::from_int(s.period));
    // A missing period row leaves closing_rate at 0 and so meets the same refusal as a period
    // without a closing rate.
    if (st->step()) {
        s.closing_rate = static_cast<rt::LONG>(int_at(*st, 0));
        if (!st->column(1).is_null()) s.date = st->column_as(1, rt::Value::Kind::Date).as_date();
    }
    st.reset();
    if (s.closing_rate == 0)
        throw Refusal("Closing rate for period " + std::to_string(s.period) + " is not available.");
    // A period without an end date dates the invoices and allocations today.
    if (s.date == 0) s.date = rt::today();
}

// Collects the remainders into a vector before anything is written, so the rows that write_off()
// inserts cannot disturb a query still being stepped. The column numbers below follow the SELECT
// list, so the two must be changed together.
std::vector<Remainder> read_remainders(db::Connection& conn, const Settings& s) {
    std::string sql =
        "SELECT v.SiteID, v.TRNo, v.LineNo, v.CustID, v.CurrencyID, v.ProjectID, v.OrderNo, v.NetAmt, "
        "v.Discrepancy, h.XRPeriod, h.XRPeriodTax, x.Rate FROM DBA.VARADVANCE v "
        "JOIN DBA.RPTRANSHDR h ON h.SiteID = v.SiteID AND h.Sys = v.Sys " +
        fx::rate_join("x", "?", "?", "v.CurrencyID") +
        "WHERE v.EntityID = ? AND v.Approved = 1 AND v.NetAmt > 0 AND v.PeriodID <= ? AND v.Discrepancy > 0 "
        "ORDER BY v.SiteID, v.Sys, v.LineNo";
    auto st = conn.prepare(sql);
    // The two markers inside the rate join stand before those of the WHERE clause, so the closing
    // rate and home currency are bound first, then entity and period.
    st->bind(1, rt::Value::from_int(s.closing_rate));
    st->bind(2, rt::Value::from_text(s.home));
    st->bind(3, rt::Value::from_text(s.entity));
    st->bind(4, rt::Value::from_int(s.period));
    std::vector<Remainder> out;
    while (st->step()) {
        Remainder r;
        r.site = text_at(*st, 0);
        r.trno = text_at(*st, 1);
        r.line = static_cast<rt::LONG>(int_at(*st, 2));
        r.customer = text_at(*st, 3);
        r.currency = text_at(*st, 4);
        r.project = text_at(*st, 5);
        r.order = text_at(*st, 6);
        r.net = st->column_as(7, rt::Value::Kind::Decimal, 4).as_decimal();
        r.rest = st->column_as(8, rt::Value::Kind::Decimal, 4).as_decimal();
        r.xrperiod = static_cast<rt::LONG>(int_at(*st, 9));
        r.xrperiod_tax = static_cast<rt::LONG>(int_at(*st, 10));
        // Kept as a raw value; home_of() leaves it to fx::joined_rate() to decide whether it is a
        // usable rate.
        r.rate = st->column_as(11, rt::Value::Kind::Real);
        out.push_back(std::move(r));
    }
    return out;
}

// Values the remainder in home currency. A line without a currency counts as home currency and
// needs no rate; nullopt means no rate was found.
std::optional<rt::Decimal> home_of(const Settings& s, const Remainder& r) {
    if (r.currency.empty() || rt::equal_nocase(r.currency, s.home)) return r.rest;
    auto rate = fx::joined_rate(r.currency, s.home, r.rate);
    if (!rate) return std::nullopt;
    return fx::booked(r.rest, *rate);
}

// Applies the switched-on limits. A remainder of 0.40 on a line of 200.00 is 0.40 * 100 / 200.00 =
// 0.2 percent: it passes a limit of 0.5 but not one of 0.2. The sign test comes first and also
// keeps the division from meeting a zero amount.
bool qualifies(const Settings& s, const Remainder& r) {
    if (r.rest.sign() <= 0 || r.net.sign() <= 0) return false;
    if (s.use_amount) {
        // The rate is needed only for the amount limit. A line without one fails here, yet can
        // still qualify when just the percentage is switched on.
        auto home = home_of(s, r);
        if (!home || !(*home < s.amount_limit)) return false;
    }
    if (s.use_percent && !(r.rest * kHundred / r.net < s.percent_limit)) return false;
    return true;
}

void write_off(db::Connection& conn, const Settings& s, const Remainder& r) {
    const std::string no = take_number(conn, s);
    // Sys counts per site. It is read again for each write-off, so it takes in the header inserted
    // for the previous remainder.
    auto next = conn.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = ?",
                                 {rt::Value::from_text(r.site)});
    const rt::LONG sys = next ? static_cast<rt::LONG>(next->as_int()) : 1;
    // A remainder of 0.40 gives an invoice of -0.40, while the allocation below carries +0.40.
    const rt::Decimal minus = rt::Decimal() - r.rest;
    // The header goes in approved, unposted and not void. Tax is 0, so Taxable and NetAmt are the
    // same amount.
    conn.execute(
        "INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, "
        "TrType, "
        "TransCode, CustID, TaxCalc, CurrencyID, ProjectID, Taxable, Tax, NetAmt, Note, EntryTime, Added_by, "
        "Posted, "
        "Approved, Void_) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 3, ?, 'N', ?, ?, ?, 0, ?, ?, ?, ?, 0, 1, 0)",
        {rt::Value::from_text(r.site), rt::Value::from_int(sys), rt::Value::from_int(s.period),
         rt::Value::from_text(s.entity), rt::Value::from_int(r.xrperiod), rt::Value::from_int(r.xrperiod_tax),
         rt::Value::from_text(no), rt::Value::from_date(s.date), rt::Value::from_text(s.type),
         rt::Value::from_text(r.customer), rt::Value::from_text(r.currency), rt::Value::from_text(r.project),
         rt::Value::from_decimal(minus), rt::Value::from_decimal(minus),
         rt::Value::from_text("Write-off of the advance rounding of " + r.trno),
         rt::Value::from_datetime(rt::today(), rt::clock_time()), rt::Value::from_text(s.login)});
    // A quantity of 1 at the negative price makes the single line equal the header's total. It
    // keeps the order number of the advance line.
    conn.execute(
        "INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, PeriodID, QT, Qty, UnitPrice, "
        "GrossAmt, "
        "Taxable, NetAmt, OrderNo) VALUES (?, ?, 1, 3, ?, ?, 1, 1, ?, ?, ?, ?, ?)",
        {rt::Value::from_text(r.site), rt::Value::from_int(sys), rt::Value::from_text(s.item),
         rt::Value::from_int(s.period), rt::Value::from_decimal(minus), rt::Value::from_decimal(minus),
         rt::Value::from_decimal(minus), rt::Value::from_decimal(minus), rt::Value::from_text(r.order)});
    // SiteID, Sys and LineNo point to the new invoice line; AdvTrNo and AdvLineNo point to the
    // advance line being used up.
    conn.execute(
        "INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, JournalNo, "
        "DateAllocated, "
        "FromMovt) VALUES (?, ?, 1, ?, ?, ?, '', ?, 1)",
        {rt::Value::from_text(r.site), rt::Value::from_int(sys), rt::Value::from_text(r.trno),
         rt::Value::from_int(r.line), rt::Value::from_decimal(r.rest), rt::Value::from_date(s.date)});
}

Reply fix_advance_discrepancy(db::Connection& conn, std::span<const rt::Value> args) {
    Settings s = read_settings(args);
    // Without a limit every remainder would go: nothing is written.
    if (int_of(args, 0) != 1 || (!s.use_amount && !s.use_percent)) return Reply{{rt::Value::from_int(0)}};
    // A second run waits here until this transaction ends, which also releases the lock. It must
    // come before read_remainders(), or two runs could read the same remainder and each write it
    // off.
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("SELECT pg_advisory_xact_lock(hashtext('DBA.RP_FixAdvanceDiscrepancy'))");
    complete(conn, s);
    long created = 0;
    for (const Remainder& r : read_remainders(conn, s)) {
        if (!qualifies(s, r)) continue;
        write_off(conn, s, r);
        ++created;
    }
    return Reply{{rt::Value::from_int(created)}};
}

}  // namespace

void register_RP_FixAdvanceDiscrepancy() {
    define("RP_FixAdvanceDiscrepancy", fix_advance_discrepancy);
}

}  // namespace suite::dbproc
