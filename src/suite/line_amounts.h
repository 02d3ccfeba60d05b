// line_amounts.h: the arithmetic of one AR document line: gross, the chain of
// five discount percentages, base, the tax split by tax type into the line's
// tax rows, the rounding limit and the net after a typed rounding. The line
// form and the database's spreading of an invoice discount both use it.
//
// The functions take the line and the header as arguments (any record with the
// line's and the header's field names: the dictionary's RPTRANSDTL and
// RPTRANSHDR records, or a procedure's own rows), never a thread's buffers.
// Amount fields are DECIMAL(19,4): intermediate results are exact and come to
// 4 places only when stored into a field. Taxes round with ROUND (half away
// from zero) to the tax type's unit; a unit of 0 leaves the tax unrounded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/strings.h"
#include "runtime/types.h"

namespace db {
class Connection;
}

namespace suite::lines {

// What the computation keeps while one line form is open.
struct LineState {
    // Carried from one tax row to the next and from one computation to the
    // next: a tax type without a QZTAXTYPE row takes the unit used before it.
    rt::Decimal round_unit;
    // The item of the line as last accepted; the tax is that item's.
    std::string item;
};

// The line's tax rows (RPTRANSTAXDTL). Each row is written by itself and only
// when it is missing or its amount changed.
class TaxRowStore {
  public:
    virtual ~TaxRowStore() = default;
    virtual std::optional<rt::Decimal> fetch(std::string_view site, rt::LONG sys, rt::LONG line,
                                             std::string_view type) = 0;
    virtual void insert(std::string_view site, rt::LONG sys, rt::LONG line, std::string_view type,
                        const rt::Decimal& amount) = 0;
    virtual void update(std::string_view site, rt::LONG sys, rt::LONG line, std::string_view type,
                        const rt::Decimal& amount) = 0;
};

// The tax rows in the table, on the caller's connection (inside its transaction).
class SqlTaxRows : public TaxRowStore {
  public:
    explicit SqlTaxRows(db::Connection& conn) : conn_(conn) {}
    std::optional<rt::Decimal> fetch(std::string_view site, rt::LONG sys, rt::LONG line,
                                     std::string_view type) override;
    void insert(std::string_view site, rt::LONG sys, rt::LONG line, std::string_view type,
                const rt::Decimal& amount) override;
    void update(std::string_view site, rt::LONG sys, rt::LONG line, std::string_view type,
                const rt::Decimal& amount) override;

  private:
    db::Connection& conn_;
};

// One tax type of a tax group, in key order; `unit` is empty when QZTAXTYPE
// has no such type.
struct GroupTax {
    std::string type;
    rt::Decimal rate;
    std::optional<rt::Decimal> unit;
};

// The item's tax group; nullopt when the item is missing.
std::optional<std::string> item_tax_group(db::Connection& conn, std::string_view item);
// The taxes of a group; nullopt when INTAXGROUP has no such group.
std::optional<std::vector<GroupTax>> group_taxes(db::Connection& conn, std::string_view group);

// The tax group the database gives a line (DBA.GetTaxGroupID2). A failed call
// leaves `error` with the driver's message and answers empty.
std::string order_tax_group(db::Connection& conn, std::string_view site, rt::LONG sys, rt::LONG line,
                            std::string_view shipment, rt::LONG shipment_line, std::string& error);

// The pricing quantity of a line and its gross: Qty2 for an item priced by its
// second quantity, Qty for one priced by volume, else QT.
struct PricingFlags {
    bool by_qty2 = false;
    bool by_volume = false;
};

template <class Line>
void compute_gross(Line& l, const PricingFlags& f) {
    const rt::Decimal price = l.UnitPrice;
    if (f.by_qty2)
        l.GrossAmt = price * rt::Decimal(l.Qty2);
    else if (f.by_volume)
        l.GrossAmt = price * rt::Decimal(l.Qty);
    else
        l.GrossAmt = price * rt::Decimal(l.QT);
}

// The percentage chain: the first on the gross, each later one on what the
// earlier left; a 0 is skipped, the chain goes on after it.
template <class Line>
void discount_chain(Line& l) {
    const rt::Decimal hundred(100);
    l.DiscAmt = rt::Decimal();
    if (!l.DiscPct.is_zero()) l.DiscAmt = rt::Decimal(l.DiscPct) / hundred * rt::Decimal(l.GrossAmt);
    for (rt::Decimal p :
         {rt::Decimal(l.DiscPct2), rt::Decimal(l.DiscPct3), rt::Decimal(l.DiscPct4), rt::Decimal(l.DiscPct5)})
        if (!p.is_zero())
            l.DiscAmt =
                (rt::Decimal(l.GrossAmt) - rt::Decimal(l.DiscAmt)) * (p / hundred) + rt::Decimal(l.DiscAmt);
}

template <class Line>
rt::Decimal line_base(const Line& l) {
    return rt::Decimal(l.GrossAmt) - rt::Decimal(l.DiscAmt) - rt::Decimal(l.InvDiscAmt);
}

// What a computation tells its caller: the driver's message of a failed tax
// group call (the form shows it, the computation goes on).
struct Outcome {
    std::string db_error;
};

namespace detail {
// A record's text field without its trailing blanks.
template <class S>
std::string_view txt(const S& s) {
    if constexpr (requires { s.view(); })
        return rt::clip(s.view());
    else
        return rt::clip(std::string_view(s));
}

// Sums the group's taxes on `amount` ("I": base, "E": Taxable) and, with a
// store, writes each row that is missing or changed. Answers nullopt when the
// group is missing.
std::optional<rt::Decimal> split_tax(db::Connection& conn, std::string_view tax_calc, std::string_view group,
                                     const rt::Decimal& amount, LineState& st, TaxRowStore* rows,
                                     std::string_view site, rt::LONG sys, rt::LONG line);
}  // namespace detail

// Taxable, TaxAmt and NetAmt by the header's TaxCalc, the tax rows written.
// "N" sets no tax and touches no row; an unknown TaxCalc changes nothing.
template <class Line, class Header>
Outcome ComputeLine(db::Connection& conn, Line& l, const Header& h, TaxRowStore& rows, LineState& st) {
    Outcome out;
    const rt::Decimal base = line_base(l);
    const std::string calc(detail::txt(h.TaxCalc));
    const bool order_line = !detail::txt(l.OrderNo).empty() && l.OrderLineNo != 0;
    std::string order_group;
    if (order_line)
        order_group = order_tax_group(conn, detail::txt(l.SiteID), l.Sys, l.LineNo,
                                      detail::txt(l.ShipmentTRNo), l.ShipmentLineNo, out.db_error);
    if (calc == "E") {
        l.Taxable = base;
    } else if (calc == "I") {
        l.NetAmt = base + rt::Decimal(l.Rounding);
    } else if (calc == "N") {
        l.TaxAmt = rt::Decimal();
        l.NetAmt = base + rt::Decimal(l.Rounding);
        l.Taxable = base;
        return out;
    } else {
        return out;
    }
    l.TaxAmt = rt::Decimal();
    auto item_group = item_tax_group(conn, st.item);
    if (!item_group) return out;
    const std::string group = order_line ? order_group : *item_group;
    auto tax = detail::split_tax(conn, calc, group, calc == "I" ? base : rt::Decimal(l.Taxable), st, &rows,
                                 detail::txt(l.SiteID), l.Sys, l.LineNo);
    if (!tax) return out;
    l.TaxAmt = *tax;
    if (calc == "I")
        l.Taxable = base - rt::Decimal(l.TaxAmt);
    else
        l.NetAmt = rt::Decimal(l.Taxable) + rt::Decimal(l.TaxAmt) + rt::Decimal(l.Rounding);
    return out;
}

// Percentage mode: the gross, the chain into DiscAmt, then the line. Answers
// false, changing nothing, for a first percentage above 100 (the caller
// refuses it with its message or silently).
template <class Line, class Header>
bool ApplyDiscountPct(db::Connection& conn, Line& l, const Header& h, const PricingFlags& f,
                      TaxRowStore& rows, LineState& st, Outcome* out = nullptr) {
    if (rt::Decimal(l.DiscPct) > rt::Decimal(100)) return false;
    compute_gross(l, f);
    discount_chain(l);
    Outcome o = ComputeLine(conn, l, h, rows, st);
    if (out) *out = o;
    return true;
}

template <class Line, class Header>
bool RecalcDiscountPct(db::Connection& conn, Line& l, const Header& h, const PricingFlags& f,
                       TaxRowStore& rows, LineState& st, Outcome* out = nullptr) {
    return ApplyDiscountPct(conn, l, h, f, rows, st, out);
}

// Amount mode: the gross, the typed DiscAmt kept, then the line.
template <class Line, class Header>
Outcome RecalcFromDiscountAmt(db::Connection& conn, Line& l, const Header& h, const PricingFlags& f,
                              TaxRowStore& rows, LineState& st) {
    compute_gross(l, f);
    return ComputeLine(conn, l, h, rows, st);
}

// The largest rounding a line may take: `protection` percent of the base
// ("E": of the base plus the tax), as a positive number.
template <class Line, class Header>
rt::Decimal rounding_limit(const Line& l, const Header& h, const rt::Decimal& protection) {
    rt::Decimal amount = line_base(l);
    if (detail::txt(h.TaxCalc) == "E") amount = amount + rt::Decimal(l.TaxAmt);
    return (amount * protection / rt::Decimal(100)).abs();
}

// The refusal of a rounding beyond the limit, or nullopt when it is allowed.
// `on_ok` gives the wording of the form's OK check.
std::optional<std::string> rounding_refusal(const rt::Decimal& rounding, const rt::Decimal& limit,
                                            bool on_ok = false);

// The net after the rounding changed; no tax row is read or written. "I" sums
// the tax again by the item's own tax group.
template <class Line, class Header>
void net_after_rounding(db::Connection& conn, Line& l, const Header& h, LineState& st) {
    const rt::Decimal base = line_base(l);
    const std::string calc(detail::txt(h.TaxCalc));
    if (calc == "E") {
        l.NetAmt = base + rt::Decimal(l.TaxAmt) + rt::Decimal(l.Rounding);
        return;
    }
    l.NetAmt = base + rt::Decimal(l.Rounding);
    if (calc != "I") {
        l.Taxable = base;
        return;
    }
    l.TaxAmt = rt::Decimal();
    auto group = item_tax_group(conn, st.item);
    if (!group) return;
    auto tax = detail::split_tax(conn, calc, *group, base, st, nullptr, {}, 0, 0);
    if (!tax) return;
    l.TaxAmt = *tax;
    l.Taxable = base - rt::Decimal(l.TaxAmt);
}

}  // namespace suite::lines
