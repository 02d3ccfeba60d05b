// call_pricing.cpp: prices, discounts and taxes of call lines (see call_pricing.h).
#include "suite/call_pricing.h"

#include "db/connection.h"
#include "runtime/strings.h"
#include "runtime/value.h"

namespace suite::pricing {

namespace {

// Computes the amounts of a line in memory and looks up the prices, rates and unit factors they
// are based on. A caller finds the version with valid_version, checks it with version_held,
// fetches the price row with price and the taxes with tax_rows, fills the Line and calls
// recompute. The arithmetic touches no database, and the look-ups change no Line. No DbError is
// caught here, so a failed statement reaches the caller, while an absent row comes back as nullopt
// or, for a unit factor, as 1.
rt::Decimal four(const rt::Decimal& d) {
    return d.rescale(4);
}

rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

// Reads a NULL column as zero, so an unset percentage is skipped as a discount.
rt::Decimal dec(const rt::Value& v) {
    return v.is_null() ? rt::Decimal() : v.as_decimal();
}

}  // namespace

void discounts(Line& l) {
    if (!l.use_pct) return;
    rt::Decimal d;
    const rt::Decimal hundred(100);
    if (!l.pct[0].is_zero()) d = l.pct[0] / hundred * l.gross;
    // d is the total discount so far, and each percentage applies to what is left. With a gross of
    // 200 and percentages 10, 0 and 5, d goes from 20 to 180 * 0.05 + 20 = 29.
    for (size_t i = 1; i < l.pct.size(); ++i)
        if (!l.pct[i].is_zero()) d = (l.gross - d) * (l.pct[i] / hundred) + d;
    // Brought to four places only after the last step, so the steps before it work on the
    // unrounded total.
    l.disc_amt = four(d);
}

void taxes(Line& l, std::string_view rule, const std::optional<std::vector<TaxRow>>& rows) {
    rt::Decimal base = l.gross - l.disc_amt - l.inv_disc;
    const rt::Decimal hundred(100);
    if (rule == "E") {
        // Absent rows differ from an empty list: an empty list goes on and gives a tax of 0 with
        // taxable and net both equal to the base.
        if (!rows) return;
        rt::Decimal tax;
        // Each tax is rounded before it is added. Two taxes of 2.5 percent on 10.10 with a step of
        // 0.01 give 0.25 + 0.25 = 0.50, though their unrounded sum is 0.505.
        for (const auto& r : *rows) tax += rt::ROUND(base * r.rate / hundred, r.step);
        l.taxable = four(base);
        l.tax = four(tax);
        l.net = four(base + tax);
    } else if (rule == "I") {
        if (!rows) return;
        rt::Decimal sum;
        // The rates are summed first because every included tax is a share of the same total, 100
        // plus all rates.
        for (const auto& r : *rows) sum += r.rate;
        rt::Decimal tax;
        // The base already contains the taxes. For 115 with rates 10 and 5 the shares are 115 * 10
        // / 115 = 10 and 115 * 5 / 115 = 5, so tax is 15, taxable 100 and net stays 115.
        for (const auto& r : *rows) tax += rt::ROUND(base * r.rate / (hundred + sum), r.step);
        l.net = four(base);
        l.tax = four(tax);
        l.taxable = four(base - tax);
    } else {
        // Reached by every rule other than an exact E or I, including an empty one; rows are not
        // looked at.
        l.tax = rt::Decimal();
        l.taxable = four(base);
        l.net = four(base);
    }
}

// The order matters: taxes subtracts the disc_amt that discounts has just set. The gross must
// already be filled in, as it is not derived from qt and unit_price here.
void recompute(Line& l, std::string_view rule, const std::optional<std::vector<TaxRow>>& rows) {
    discounts(l);
    taxes(l, rule, rows);
}

// Both end dates count as valid. A version on hold is returned too, so the caller has to ask
// version_held.
std::optional<rt::LONG> valid_version(db::Connection& conn, std::string_view price_id, rt::LONG date) {
    auto v = conn.query_value(
        "SELECT MIN(VersionNo) FROM DBA.INPRICEMASTER WHERE PriceID = ? AND FromDate <= ? AND ToDate >= ?",
        {text(price_id), rt::Value::from_date(date), rt::Value::from_date(date)});
    // MIN over no rows still yields a row holding NULL, so the null test is the one that catches a
    // list without a valid version.
    if (!v || v->is_null()) return std::nullopt;
    return static_cast<rt::LONG>(v->as_int());
}

std::optional<bool> version_held(db::Connection& conn, std::string_view price_id, rt::LONG version) {
    auto v = conn.query_value("SELECT Hold_ FROM DBA.INPRICEMASTER WHERE PriceID = ? AND VersionNo = ?",
                              {text(price_id), rt::Value::from_int(version)});
    if (!v) return std::nullopt;
    // A NULL flag counts as not held.
    return !v->is_null() && v->as_int() == 1;
}

// Works in two steps: the largest fitting break is found first, then the row with exactly that
// quantity is read. With breaks at 1, 10 and 50, a quantity of 12 takes the row for 10.
std::optional<Price> price(db::Connection& conn, std::string_view price_id, rt::LONG version,
                           std::string_view item, std::string_view unit, std::string_view terms,
                           const rt::Decimal& q) {
    rt::Decimal upto = q.is_zero() ? rt::Decimal(1) : q;
    auto brk = conn.query_value(
        "SELECT MAX(Qty) FROM DBA.INPRICELIST WHERE PriceID = ? AND VersionNo = ? AND ItemID = ? AND UnitID "
        "= ? "
        "AND TOP_ID = ? AND Qty <= ?",
        {text(price_id), rt::Value::from_int(version), text(item), text(unit), text(terms),
         rt::Value::from_decimal(upto)});
    if (!brk || brk->is_null()) return std::nullopt;
    // The break is a whole quantity.
    rt::Decimal whole(brk->as_decimal().to_int64());
    if (whole.is_zero()) return std::nullopt;
    auto st = conn.prepare(
        "SELECT UnitPrice, DiscPct, DiscPct2, DiscPct3, DiscPct4, DiscPct5 FROM DBA.INPRICELIST WHERE "
        "PriceID = ? AND TOP_ID = ? AND ItemID = ? AND UnitID = ? AND Qty = ? AND VersionNo = ?");
    st->bind(1, text(price_id));
    st->bind(2, text(terms));
    st->bind(3, text(item));
    st->bind(4, text(unit));
    st->bind(5, rt::Value::from_decimal(whole));
    st->bind(6, rt::Value::from_int(version));
    if (!st->step()) return std::nullopt;
    Price p;
    p.unit_price = dec(st->column(0));
    // Column 0 is the unit price, so percentage i sits in column i + 1. Bind positions above count
    // from 1, columns from 0.
    for (int i = 0; i < 5; ++i) p.pct[i] = dec(st->column(i + 1));
    return p;
}

// A group without detail rows gives an empty list, not nullopt, and taxes treats the two
// differently.
std::optional<std::vector<TaxRow>> tax_rows(db::Connection& conn, std::string_view item) {
    auto group = conn.query_value(
        "SELECT g.ID FROM DBA.INITEM i JOIN DBA.INTAXGROUP g ON g.ID = i.Tax_GroupID WHERE i.ItemID = ?",
        {text(item)});
    if (!group || group->is_null()) return std::nullopt;
    auto st = conn.prepare(
        "SELECT d.Rate, t.RoundStep, t.TaxType FROM DBA.INTAXDETAIL d LEFT JOIN DBA.QZTAXTYPE t ON "
        "t.TaxType = d.TypeID WHERE d.TaxGroupID = ? ORDER BY d.TypeID");
    st->bind(1, *group);
    std::vector<TaxRow> rows;
    // Lives outside the loop so that it carries over between rows; it is zero if the very first
    // row has no tax type. The ORDER BY fixes which row comes before.
    rt::Decimal step;
    while (st->step()) {
        // A tax type that is missing keeps the step of the row before.
        if (!st->column(2).is_null()) step = dec(st->column(1));
        rows.push_back({dec(st->column(0)), step});
    }
    return rows;
}

// If the unit has factor 1 and the stock unit factor 12, the result is 12 / 1 = 12 stock units in
// one.
rt::Decimal unit_factor(db::Connection& conn, std::string_view item, std::string_view unit) {
    // A quantity in one unit is one in another after dividing by the first's factor
    // and multiplying by the second's.
    auto st = conn.prepare(
        "SELECT u.Factor, s.Factor FROM DBA.INITEM i JOIN DBA.INUNITSETDTL u ON u.UnitSetID = i.UnitSetID "
        "AND "
        "u.UnitID = ? JOIN DBA.INUNITSETDTL s ON s.UnitSetID = i.UnitSetID AND s.UnitID = i.Inventory_Unit "
        "WHERE i.ItemID = ?");
    // The unit is bound first because its question mark stands in the join, ahead of the one for
    // the item.
    st->bind(1, text(unit));
    st->bind(2, text(item));
    if (!st->step()) return rt::Decimal(1);
    rt::Decimal from = dec(st->column(0)), to = dec(st->column(1));
    // A zero or NULL factor also counts as 1, which keeps the division below from dividing by
    // zero.
    if (from.is_zero() || to.is_zero()) return rt::Decimal(1);
    return to / from;
}

}  // namespace suite::pricing
