// RP_InvDisc.cpp: DBA.RP_InvDisc(site, sys) spreads the header's DiscAmt over
// the document's lines as their InvDiscAmt, in proportion to what each line
// is worth after its own discount. Only lines worth more than 0 take a share:
// an advance line must keep matching its allocation. Shares round half away
// from zero to 4 places and the remainder goes to the largest line (the last
// by LineNo of equal ones), so the shares add up to DiscAmt exactly. A line
// whose share changed is computed again with the shared line arithmetic; the
// header's totals follow from its lines in the database.
//
// It refuses, changing nothing, a document that is approved, void or has an
// approval given, and a discount above the lines' worth.
#include <string>
#include <vector>

#include "db/connection.h"
#include "debko/dict/lines_run.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/registry.h"
#include "suite/line_amounts.h"

namespace debko {

namespace {

namespace sl = suite::lines;
using rt::Decimal;
using rt::Value;

// The line fields the computation reads and writes.
struct Line {
    std::string SiteID;
    rt::LONG Sys = 0;
    rt::LONG LineNo = 0;
    std::string ItemID, OrderNo, ShipmentTRNo;
    rt::LONG OrderLineNo = 0, ShipmentLineNo = 0;
    Decimal GrossAmt, DiscAmt, InvDiscAmt, Taxable, TaxAmt, Rounding, NetAmt;
};

struct Header {
    std::string TaxCalc;
};

constexpr const char* kLines =
    "SELECT LineNo, ItemID, OrderNo, OrderLineNo, ShipmentTRNo, ShipmentLineNo, GrossAmt, DiscAmt, "
    "InvDiscAmt, Taxable, TaxAmt, Rounding, NetAmt FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ? "
    "ORDER BY LineNo";

Decimal dec(const db::Statement& st, int i) {
    Value v = st.column_as(i, Value::Kind::Decimal);
    return v.is_null() ? Decimal() : v.as_decimal();
}
std::string txt(const db::Statement& st, int i) {
    Value v = st.column_as(i, Value::Kind::Text);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}
rt::LONG num(const db::Statement& st, int i) {
    Value v = st.column_as(i, Value::Kind::Int);
    return v.is_null() ? 0 : static_cast<rt::LONG>(v.as_int());
}

std::vector<Line> read_lines(db::Connection& conn, const std::string& site, rt::LONG sys) {
    std::vector<Line> lines;
    auto st = conn.prepare(kLines);
    st->bind(1, Value::from_text(site));
    st->bind(2, Value::from_int(sys));
    while (st->step()) {
        Line l;
        l.SiteID = site;
        l.Sys = sys;
        l.LineNo = num(*st, 0);
        l.ItemID = txt(*st, 1);
        l.OrderNo = txt(*st, 2);
        l.OrderLineNo = num(*st, 3);
        l.ShipmentTRNo = txt(*st, 4);
        l.ShipmentLineNo = num(*st, 5);
        l.GrossAmt = dec(*st, 6);
        l.DiscAmt = dec(*st, 7);
        l.InvDiscAmt = dec(*st, 8);
        l.Taxable = dec(*st, 9);
        l.TaxAmt = dec(*st, 10);
        l.Rounding = dec(*st, 11);
        l.NetAmt = dec(*st, 12);
        lines.push_back(std::move(l));
    }
    return lines;
}

Decimal worth(const Line& l) {
    return l.GrossAmt - l.DiscAmt;
}

// Each line's share of `discount`; lines worth 0 or less get 0.
std::vector<Decimal> shares(const std::vector<Line>& lines, const Decimal& discount) {
    std::vector<Decimal> out(lines.size());
    Decimal positive;
    for (const auto& l : lines)
        if (worth(l) > Decimal()) positive += worth(l);
    if (discount.is_zero() || positive.is_zero()) return out;
    Decimal given;
    size_t largest = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        const Decimal w = worth(lines[i]);
        if (w <= Decimal()) continue;
        out[i] = (discount * w / positive).rescale(4);
        given += out[i];
        if (largest == lines.size() || w >= worth(lines[largest])) largest = i;
    }
    out[largest] += discount - given;
    return out;
}

void spread(db::Connection& conn, std::span<const Value> args) {
    const std::string site = suite::dbproc::clipped_arg(args, 0);
    const Value& sys_arg = suite::dbproc::arg(args, 1);
    const rt::LONG sys = sys_arg.is_null() ? 0 : static_cast<rt::LONG>(sys_arg.as_int());
    const Value s = Value::from_text(site), n = Value::from_int(sys);

    db::Transaction tx(conn);
    suite::dbproc::lock_header(conn, site, sys);
    auto st = conn.prepare(
        "SELECT COALESCE(Approved, 0), COALESCE(Void_, 0), TaxCalc, COALESCE(DiscAmt, 0) FROM DBA.RPTRANSHDR "
        "WHERE SiteID = ? AND Sys = ?");
    st->bind(1, s);
    st->bind(2, n);
    if (!st->step())
        throw suite::dbproc::Refusal("Transaction " + site + "/" + std::to_string(sys) + " not found");
    if (num(*st, 0) == 1)
        throw suite::dbproc::Refusal("The invoice is approved; its discount cannot change.");
    if (num(*st, 1) == 1) throw suite::dbproc::Refusal("The invoice is void; its discount cannot change.");
    Header h{txt(*st, 2)};
    const Decimal discount = dec(*st, 3);
    st.reset();
    auto given = conn.query_value(
        "SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = ? AND Sys = ? AND Approved = 1", {s, n});
    if (given && given->as_int() > 0)
        throw suite::dbproc::Refusal("The invoice has approvals; its discount cannot change.");

    std::vector<Line> lines = read_lines(conn, site, sys);
    Decimal base;
    for (const auto& l : lines) base += worth(l);
    if (discount > base) throw suite::dbproc::Refusal("Invoice discount is greater than the invoice amount.");

    const std::vector<Decimal> share = shares(lines, discount);
    // The header's totals once from the lines, not once per line.
    LinesRun run(conn, site, sys);
    sl::SqlTaxRows rows(conn);
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& l = lines[i];
        if (l.InvDiscAmt == share[i]) continue;
        l.InvDiscAmt = share[i];
        sl::LineState state;
        state.item = l.ItemID;
        sl::ComputeLine(conn, l, h, rows, state);
        conn.execute(
            "UPDATE DBA.RPTRANSDTL SET InvDiscAmt = ?, Taxable = ?, TaxAmt = ?, NetAmt = ? "
            "WHERE SiteID = ? AND Sys = ? AND LineNo = ?",
            {Value::from_decimal(l.InvDiscAmt.rescale(4)), Value::from_decimal(l.Taxable.rescale(4)),
             Value::from_decimal(l.TaxAmt.rescale(4)), Value::from_decimal(l.NetAmt.rescale(4)), s, n,
             Value::from_int(l.LineNo)});
    }
    run.finish();
    tx.commit();
}

const bool registered = [] {
    suite::dbproc::define("RP_InvDisc", [](db::Connection& conn, std::span<const Value> args) {
        spread(conn, args);
        return suite::dbproc::Reply{};
    });
    return true;
}();

}  // namespace

}  // namespace debko
