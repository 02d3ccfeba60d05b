// exchange.cpp: see exchange.h.
#include "suite/exchange.h"

#include "runtime/strings.h"

namespace suite::fx {

namespace {

// Currencies are three characters; longer texts are cut as the rate key holds them.
std::string currency_key(std::string_view c) {
    // Clipped again after the cut, because three characters of a longer text may end in a blank:
    // "EURO" gives "EUR", and "US D" gives "US".
    return std::string(rt::clip(rt::cut_text(rt::clip(c), 3)));
}

}  // namespace

std::optional<rt::Decimal> rate_value(const rt::Value& rate) {
    if (rate.is_null()) return std::nullopt;
    double r = rate.as_real();
    // Written as a negated test so that NaN is refused too; r <= 0 would let it through.
    if (!(r > 0)) return std::nullopt;
    return rt::Decimal::from_double(r);
}

std::optional<rt::Decimal> home_rate(db::Connection& conn, rt::LONG period, std::string_view home,
                                     std::string_view currency) {
    const std::string h = currency_key(home), c = currency_key(currency);
    // Answered before the query, so the home currency needs no row of its own.
    if (c == h) return rt::Decimal(1);
    db::Statement& st =
        conn.cached("SELECT Rate FROM DBA.QZXRATE WHERE XRPeriod = ? AND Ccy1 = ? AND Ccy2 = ?");
    st.bind(1, rt::Value::from_int(period));
    st.bind(2, rt::Value::from_text(h));
    st.bind(3, rt::Value::from_text(c));
    std::optional<rt::Decimal> r;
    if (st.step()) r = rate_value(st.column_as(0, rt::Value::Kind::Real));
    // The statement is shared through the connection's cache, so it is reset whether or not a row
    // came; r already holds its own value.
    st.reset();
    return r;
}

std::optional<rt::Decimal> joined_rate(std::string_view currency, std::string_view home,
                                       const rt::Value& rate) {
    if (currency_key(currency) == currency_key(home)) return rt::Decimal(1);
    return rate_value(rate);
}

rt::Decimal booked(const rt::Decimal& amount, const rt::Decimal& rate) {
    // One unit at two places is 0.01, the step rounded to: 10.01 at 1.234 is 12.35234 and books as
    // 12.35.
    return rt::ROUND(amount * rate, rt::Decimal::from_units(1, 2));
}

std::optional<rt::Decimal> convert(db::Connection& conn, rt::LONG period, std::string_view home,
                                   std::string_view from, std::string_view to, const rt::Decimal& amount) {
    if (rt::clip(from) == rt::clip(to)) return amount.rescale(4);
    auto from_rate = home_rate(conn, period, home, from);
    if (!from_rate) return std::nullopt;
    auto to_rate = home_rate(conn, period, home, to);
    if (!to_rate) return std::nullopt;
    // The first rescale matters: the home amount is cut to four places before the division, and
    // convert_sql() rounds at the same two points. 100 at 1.1 is 110.0000 at home; divided by 0.8
    // it gives 137.5000.
    return ((amount * *from_rate).rescale(4) / *to_rate).rescale(4);
}

std::string rate_join(std::string_view alias, std::string_view period, std::string_view home,
                      std::string_view currency) {
    const std::string a(alias);
    // A LEFT JOIN keeps a document that has no rate row, with Rate NULL. The closing blank lets
    // the next clause follow directly.
    return "LEFT JOIN DBA.QZXRATE " + a + " ON " + a + ".XRPeriod = " + std::string(period) + " AND " + a +
           ".Ccy1 = " + std::string(home) + " AND " + a + ".Ccy2 = " + std::string(currency) + " ";
}

std::string rate_sql(std::string_view alias, std::string_view currency, std::string_view home) {
    // Without an ELSE, a rate that is NULL or not above 0 gives NULL, as rate_value() gives
    // nullopt.
    return "CASE WHEN " + std::string(currency) + " = " + std::string(home) + " THEN 1 WHEN " +
           std::string(alias) + ".Rate > 0 THEN CAST(" + std::string(alias) + ".Rate AS NUMERIC) END";
}

std::string convert_sql(std::string_view amount, std::string_view from, std::string_view to,
                        std::string_view from_rate, std::string_view to_rate) {
    // The amount stands in the text twice, so a parameter mark inside it must be bound twice,
    // after those of from and to and before those of the rates. Its brackets keep a sum such as "a
    // + b" whole under the multiplication.
    return "CASE WHEN " + std::string(from) + " = " + std::string(to) + " THEN ROUND(" + std::string(amount) +
           ", 4) ELSE ROUND(ROUND((" + std::string(amount) + ") * (" + std::string(from_rate) + "), 4) / (" +
           std::string(to_rate) + "), 4) END";
}

}  // namespace suite::fx
