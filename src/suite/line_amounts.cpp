// line_amounts.cpp: the look-ups and tax split of the line arithmetic (see line_amounts.h).
#include "suite/line_amounts.h"

#include "db/connection.h"
#include "runtime/value.h"

namespace suite::lines {

namespace {

// Finds the tax group and rates of a document line, splits an amount into one tax per type and
// keeps the stored tax rows in step. split_tax drives this: it reads the types through
// group_taxes, rounds each tax and, given a store, writes only the rows that differ. The rounding
// unit sits in the caller's LineState and carries over between types and calls, so order matters.
rt::Value text(std::string_view s) {
    return rt::Value::from_text(std::string(rt::clip(s)));
}

rt::Decimal dec(const rt::Value& v) {
    return v.is_null() ? rt::Decimal() : v.as_decimal();
}

// A number as the user reads it: no trailing zeros, no trailing point.
std::string plain(const rt::Decimal& d) {
    return d.trimmed().to_string();
}

}  // namespace

std::optional<rt::Decimal> SqlTaxRows::fetch(std::string_view site, rt::LONG sys, rt::LONG line,
                                             std::string_view type) {
    db::Statement& st = conn_.cached(
        "SELECT TaxAmt FROM DBA.RPTRANSTAXDTL WHERE SiteID = ? AND Sys = ? AND LineNo = ? AND TypeID = ?");
    st.bind(1, text(site));
    st.bind(2, rt::Value::from_int(sys));
    st.bind(3, rt::Value::from_int(line));
    st.bind(4, text(type));
    std::optional<rt::Decimal> amount;
    // A row whose TaxAmt is NULL answers 0, not nullopt, so split_tax does not insert a second row
    // for it.
    if (st.step()) amount = dec(st.column(0));
    st.reset();
    return amount;
}

void SqlTaxRows::insert(std::string_view site, rt::LONG sys, rt::LONG line, std::string_view type,
                        const rt::Decimal& amount) {
    conn_.execute(
        "INSERT INTO DBA.RPTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt) VALUES (?, ?, ?, ?, ?)",
        {text(site), rt::Value::from_int(sys), rt::Value::from_int(line), text(type),
         rt::Value::from_decimal(amount.rescale(4))});
}

void SqlTaxRows::update(std::string_view site, rt::LONG sys, rt::LONG line, std::string_view type,
                        const rt::Decimal& amount) {
    conn_.execute(
        "UPDATE DBA.RPTRANSTAXDTL SET TaxAmt = ? WHERE SiteID = ? AND Sys = ? AND LineNo = ? AND TypeID = ?",
        {rt::Value::from_decimal(amount.rescale(4)), text(site), rt::Value::from_int(sys),
         rt::Value::from_int(line), text(type)});
}

std::optional<std::string> item_tax_group(db::Connection& conn, std::string_view item) {
    db::Statement& st = conn.cached("SELECT Tax_GroupID FROM DBA.INITEM WHERE ItemID = ?");
    st.bind(1, text(item));
    std::optional<std::string> group;
    // A NULL group becomes an empty text, distinct from nullopt, the missing item at which
    // ComputeLine stops.
    if (st.step()) group = st.column(0).is_null() ? std::string() : st.column(0).as_text();
    st.reset();
    return group;
}

std::optional<std::vector<GroupTax>> group_taxes(db::Connection& conn, std::string_view group) {
    {
        // The detail query returns no rows both for an unknown group and for one without taxes.
        // This check separates them: nullopt for the first, an empty list that sums to zero for
        // the second.
        db::Statement& st = conn.cached("SELECT 1 FROM DBA.INTAXGROUP WHERE ID = ?");
        st.bind(1, text(group));
        bool found = st.step();
        st.reset();
        if (!found) return std::nullopt;
    }
    // The LEFT JOIN keeps types without a QZTAXTYPE row, and the sort order fixes which earlier
    // unit they inherit.
    db::Statement& st = conn.cached(
        "SELECT d.TypeID, d.Rate, t.TaxType, t.RoundStep FROM DBA.INTAXDETAIL d LEFT JOIN DBA.QZTAXTYPE t ON "
        "t.TaxType = d.TypeID WHERE d.TaxGroupID = ? ORDER BY d.TypeID");
    st.bind(1, text(group));
    std::vector<GroupTax> taxes;
    while (st.step()) {
        GroupTax t;
        t.type = st.column(0).is_null() ? std::string() : st.column(0).as_text();
        t.rate = dec(st.column(1));
        if (!st.column(2).is_null()) t.unit = dec(st.column(3));
        taxes.push_back(std::move(t));
    }
    st.reset();
    return taxes;
}

std::string order_tax_group(db::Connection& conn, std::string_view site, rt::LONG sys, rt::LONG line,
                            std::string_view shipment, rt::LONG shipment_line, std::string& error) {
    try {
        auto v = conn.query_value("SELECT DBA.GetTaxGroupID2(?, ?, ?, ?, ?, 2)",
                                  {text(site), rt::Value::from_int(sys), rt::Value::from_int(line),
                                   text(shipment), rt::Value::from_int(shipment_line)});
        if (!v || v->is_null()) return {};
        return std::string(rt::clip(v->as_text()));
    } catch (const std::exception& e) {
        // Success does not clear `error`, so the caller must pass it in empty to tell a failure
        // from a line without a group.
        error = e.what();
        return {};
    }
}

namespace detail {

std::optional<rt::Decimal> split_tax(db::Connection& conn, std::string_view tax_calc, std::string_view group,
                                     const rt::Decimal& amount, LineState& st, TaxRowStore* rows,
                                     std::string_view site, rt::LONG sys, rt::LONG line) {
    auto taxes = group_taxes(conn, group);
    if (!taxes) return std::nullopt;
    const rt::Decimal hundred(100);
    rt::Decimal total_rate;
    for (const auto& t : *taxes) total_rate += t.rate;
    rt::Decimal sum;
    for (const auto& t : *taxes) {
        if (t.unit) st.round_unit = *t.unit;
        // With rates 10 and 5 and a unit of 0.01, an "I" amount of 115 already contains the tax
        // and gives 115 * 10 / 115 = 10.00 and 5.00. Another code adds tax on top, so 100 gives
        // the same two taxes.
        rt::Decimal tax = tax_calc == "I"
                              ? rt::ROUND(amount * (t.rate / (hundred + total_rate)), st.round_unit)
                              : rt::ROUND((t.rate / hundred) * amount, st.round_unit);
        // Stored as the row and the line store it.
        tax = tax.rescale(4);
        // Adding after the cut to 4 places makes the line's tax the sum of its rows, and keeps
        // digits that a row cannot hold out of the comparison below.
        sum += tax;
        if (!rows) continue;
        auto old = rows->fetch(site, sys, line, t.type);
        if (!old)
            rows->insert(site, sys, line, t.type, tax);
        else if (*old != tax)
            rows->update(site, sys, line, t.type, tax);
    }
    return sum;
}

}  // namespace detail

std::optional<std::string> rounding_refusal(const rt::Decimal& rounding, const rt::Decimal& limit,
                                            bool on_ok) {
    // The bound is inclusive: with a limit of 2.5000, both 2.5 and -2.5 pass, while 2.51 is
    // refused with "-2.5" and "2.5" in the message. With a limit of 0 only 0 passes.
    if (rounding.abs() <= limit) return std::nullopt;
    if (limit.is_zero()) return std::string("Net amount cannot be rounded.");
    return "Rounding value must be >= -" + plain(limit) + (on_ok ? " or =< " : " or <= ") + plain(limit) +
           ".";
}

}  // namespace suite::lines
