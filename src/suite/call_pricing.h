// call_pricing.h: the price of a call item line and of a mobile plan line:
// the customer's price-list version valid on a date (the lowest), the
// quantity break that fits an ordered quantity, five cascading discount
// percentages, and the tax of a line by its rule ("E" on top, "I" included,
// "N" none) with each tax rounded to its tax type's step. The item forms of
// call management and the database's call procedures use this one rule.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/types.h"

namespace db {
class Connection;
}

namespace suite::pricing {

// The amounts of one line; every result is kept at 4 places.
struct Line {
    rt::Decimal qt, unit_price, gross, inv_disc, disc_amt, taxable, tax, net;
    bool use_pct = true;
    std::array<rt::Decimal, 5> pct{};
};

// One tax of the item's tax group: its rate in percent and rounding step.
struct TaxRow {
    rt::Decimal rate, step;
};

// With percentages: the first on the gross, each later one on what the
// earlier left (10 and 10 on 100 give 19); zeros are skipped. Without, the
// typed discount stands.
void discounts(Line& l);
// Tax on gross - discount - invoice discount. Rows absent (no item or tax
// group) leave "E" and "I" amounts as they were.
void taxes(Line& l, std::string_view rule, const std::optional<std::vector<TaxRow>>& rows);
// discounts then taxes.
void recompute(Line& l, std::string_view rule, const std::optional<std::vector<TaxRow>>& rows);

// ---- look-ups, on the caller's connection ----

// The lowest version of the price list valid on the date; nullopt for none.
std::optional<rt::LONG> valid_version(db::Connection& conn, std::string_view price_id, rt::LONG date);
// The version's hold flag; nullopt when the version does not exist.
std::optional<bool> version_held(db::Connection& conn, std::string_view price_id, rt::LONG version);

struct Price {
    rt::Decimal unit_price;
    std::array<rt::Decimal, 5> pct{};
};
// The price row of the largest break at or below q (1 when q is 0), taken as
// a whole number; nullopt for break 0 or no row.
std::optional<Price> price(db::Connection& conn, std::string_view price_id, rt::LONG version,
                           std::string_view item, std::string_view unit, std::string_view terms,
                           const rt::Decimal& q);
// The tax rows of an item's tax group in key order; nullopt when the item or
// its group is missing.
std::optional<std::vector<TaxRow>> tax_rows(db::Connection& conn, std::string_view item);
// Stock units in one of `unit` by the item's unit set (1 when either is not listed).
rt::Decimal unit_factor(db::Connection& conn, std::string_view item, std::string_view unit);

}  // namespace suite::pricing
