// statement.cpp: the customer statement's figures (see statement.h).
#include "suite/dbproc/statement.h"

#include <optional>
#include <string>
#include <vector>

#include "runtime/strings.h"
#include "suite/exchange.h"

namespace suite::dbproc::statement {

namespace {

// Computes a customer's opening balance and exchange differences by summing DBA.vARMov through
// column names that depend on the currency kind. A Scope from scope_of or scope_for_currency fixes
// the entity, customer and currency, and the other functions take it unchanged. beginning adds up
// the booked movements of earlier periods and, where exchange_shown agrees, adds the revaluation
// that unrealised_to makes at the rate period found by closing_rate. The code writes nothing to
// the database and keeps no state between calls.
std::string text_at(db::Statement& st, int i) {
    return st.column(i).is_null() ? std::string()
                                  : std::string(rt::clip(st.column_as(i, rt::Value::Kind::Text).as_text()));
}
rt::Decimal decimal_at(db::Statement& st, int i) {
    return st.column(i).is_null() ? rt::Decimal() : st.column_as(i, rt::Value::Kind::Decimal, 4).as_decimal();
}

// Picks the amount columns by name: kind 1 reads Debet1, kind 2 Debet2 and any other kind the
// plain Debet. These fixed endings are the one part of the SQL that is concatenated; the values
// are bound.
const char* suffix(int kind) {
    return kind == 1 ? "1" : kind == 2 ? "2" : "";
}

}  // namespace

Scope scope_of(db::Connection& conn, const std::string& entity, const std::string& customer, int kind) {
    Scope s{entity, customer, kind, {}, {}, {}, {}};
    auto st = conn.prepare("SELECT Ccy1, Ccy2 FROM DBA.QZENTITY WHERE EntityID = ?");
    st->bind(1, rt::Value::from_text(entity));
    if (st->step()) {
        s.ccy1 = text_at(*st, 0);
        s.ccy2 = text_at(*st, 1);
    }
    auto c = conn.prepare("SELECT CurrencyID FROM DBA.ARCUSTOMER WHERE CustID = ?");
    c->bind(1, rt::Value::from_text(customer));
    if (c->step()) s.customer_currency = text_at(*c, 0);
    s.currency = kind == 1 ? s.ccy1 : kind == 2 ? s.ccy2 : s.customer_currency;
    return s;
}

Scope scope_for_currency(db::Connection& conn, const std::string& entity, const std::string& customer,
                         const std::string& currency) {
    Scope s = scope_of(conn, entity, customer, 3);
    // The customer's own currency wins over a home currency: if it equals ccy1 and ccy1 is asked
    // for, the scope stays kind 3. A currency that matches none of the three leaves the currency
    // empty, and unrealised_to then returns 0.
    if (currency != s.customer_currency) {
        s.kind = currency == s.ccy1 ? 1 : currency == s.ccy2 ? 2 : 3;
        s.currency = s.kind == 3 ? std::string() : currency;
    }
    return s;
}

rt::LONG closing_rate(db::Connection& conn, rt::LONG period) {
    auto v = conn.query_value("SELECT COALESCE(ClosingRateID, 0) FROM DBA.QZPERIOD WHERE PeriodID = ?",
                              {rt::Value::from_int(period)});
    return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) : 0;
}

bool exchange_shown(db::Connection& conn, const Scope& s, rt::LONG period) {
    if (s.kind != 3) return true;
    if (s.customer_currency == s.ccy1) return true;
    return s.customer_currency == s.ccy2 && closing_rate(conn, period - 1) != 0;
}

rt::Decimal unrealised_to(db::Connection& conn, const Scope& s, rt::LONG period) {
    rt::LONG closing = closing_rate(conn, period);
    if (closing == 0 || s.currency.empty()) return {};
    const std::string x = suffix(s.kind);
    // The customer's other currencies first, from the index on customer and
    // currency; then each one's movements alone, not all of the customer's:
    // the entity and period are written so that no index is chosen for them.
    std::vector<std::string> currencies;
    {
        auto st = conn.prepare(
            "SELECT DISTINCT CurrencyID FROM DBA.RPTRANSHDR WHERE CustID = ? AND CurrencyID <> ? ORDER BY 1");
        st->bind(1, rt::Value::from_text(s.customer));
        st->bind(2, rt::Value::from_text(s.currency));
        while (st->step()) currencies.push_back(text_at(*st, 0));
    }
    // Codes 3 and 13 raise the balance and the others lower it, so an invoice of 100 and a credit
    // of 30 leave 70 in the document's currency. The second sum is what the same rows booked in
    // the scope's currency.
    auto st = conn.prepare("SELECT SUM(CASE WHEN transcode IN (3, 13) THEN NetAmt ELSE -NetAmt END), SUM(Debet" +
                           x + " - Credit" + x + " + Debet_FXGL" + x + " - Credit_FXGL" + x +
                           "), COUNT(*) FROM DBA.vARMov WHERE custid = ? AND entityid || '' = ? AND +PeriodID <= "
                           "? AND TransCcy = ?");
    rt::Decimal out;
    for (const std::string& ccy : currencies) {
        st->reset();
        st->bind(1, rt::Value::from_text(s.customer));
        st->bind(2, rt::Value::from_text(s.entity));
        st->bind(3, rt::Value::from_int(period));
        st->bind(4, rt::Value::from_text(ccy));
        // A sum without GROUP BY returns a row even when nothing matches, so the count tells
        // whether there were movements. That happens because the currency list was read without
        // regard to entity or period.
        if (!st->step() || st->column(2).as_int() == 0) continue;
        const rt::Decimal amount = decimal_at(*st, 0), booked = decimal_at(*st, 1);
        // Without a closing rate for the currency its balance cannot be revalued.
        auto at_closing = fx::convert(conn, closing, s.ccy1, ccy, s.currency, amount);
        if (!at_closing) continue;
        // A balance worth 120 at closing that was booked at 110 adds 10; one worth 105 adds -5.
        out += *at_closing - booked;
    }
    return out;
}

rt::Decimal beginning(db::Connection& conn, const Scope& s, rt::LONG period) {
    const std::string x = suffix(s.kind);
    // The comparison is strict, so the period's own movements stay out of its opening balance.
    // With no earlier rows the sums are null and read as zero.
    auto st = conn.prepare("SELECT SUM(Debet" + x + " - Credit" + x + "), SUM(Debet_FXGL" + x +
                           " - Credit_FXGL" + x + " + Debit_UFXGL" + x + " - Credit_UFXGL" + x +
                           ") FROM DBA.vARMov WHERE custid = ? AND entityid = ? AND PeriodID < ?");
    st->bind(1, rt::Value::from_text(s.customer));
    st->bind(2, rt::Value::from_text(s.entity));
    st->bind(3, rt::Value::from_int(period));
    rt::Decimal movement, exchange;
    if (st->step()) {
        movement = decimal_at(*st, 0);
        exchange = decimal_at(*st, 1);
    }
    // The period before closed at its closing rate, as its statement showed it.
    if (exchange_shown(conn, s, period - 1)) return movement + exchange + unrealised_to(conn, s, period - 1);
    // Where the earlier period showed no exchange differences, the realised ones are dropped here
    // too. For period 25 the test is made for 24, which may look at the closing rate of 23, while
    // the revaluation uses that of 24.
    return movement;
}

}  // namespace suite::dbproc::statement
