// IN_CreateSOFromCallManagement.cpp: DBA.IN_CreateSOFromCallManagement(call
// day, representative, customer, login, order type, rate period, location)
// turns the item lines of one visit that have a quantity into sales orders:
// one unapproved order (TransCode 52) per terms of payment, on the call day's
// site, period and entity, dated on the visit, with the lines' amounts and
// their quantity in stock units, numbered by the type's counter. The visit is marked
// (CreateSO_ 1, status 5) in the same transaction, and a visit already marked
// is refused, so two users pressing at once make one order. Refused too: no
// line with a quantity, or a type that is not a sales-order type.
// Called by the "Create SO" window of call management.
#include <map>
#include <string>
#include <vector>

#include "db/connection.h"
#include "suite/call_pricing.h"
#include "suite/dbproc/call_args.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/doc_numbers.h"

namespace suite::dbproc {

namespace {

using namespace calls;

std::string str(const rt::Value& v) {
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

rt::Decimal dec(const rt::Value& v) {
    return v.is_null() ? rt::Decimal() : v.as_decimal();
}

struct LineRow {
    std::vector<rt::Value> cols;  // as selected
};

Reply create_orders(db::Connection& conn, std::span<const rt::Value> args) {
    int64_t sys = number_arg(args, 0);
    std::string rep = text_arg(args, 1), cust = text_arg(args, 2), type = text_arg(args, 4),
                location = text_arg(args, 6);
    int64_t xr_period = number_arg(args, 5);
    rt::Value s = rt::Value::from_int(sys), r = text(rep), c = text(cust);

    std::string tax_calc, numbering;
    {
        auto st = conn.prepare("SELECT TransCode, TaxCalc, Numbering FROM DBA.QZTRTYPE WHERE TrType = ?");
        st->bind(1, text(type));
        if (!st->step() || st->column(0).is_null() || st->column(0).as_int() != 52)
            throw Refusal("Transaction Type " + type + " is not a sales order type.");
        tax_calc = str(st->column(1));
        numbering = str(st->column(2));
    }
    // Marking the visit first holds it: a second call waits here and then finds it marked.
    int64_t marked = conn.execute(
        "UPDATE DBA.ARSALESREPCALLDTL SET CreateSO_ = 1, CallStatus = 5 WHERE Sys = ? AND SalesRepID = ? AND "
        "CustomerID = ? AND COALESCE(CreateSO_, 0) = 0",
        {s, r, c});
    if (marked == 0) {
        auto found = conn.query_value(
            "SELECT COUNT(*) FROM DBA.ARSALESREPCALLDTL WHERE Sys = ? AND SalesRepID = ? AND CustomerID = ?",
            {s, r, c});
        if (!found || found->as_int() == 0) throw Refusal("The visit of this call day is not found.");
        throw Refusal("A Sales Order has been created from this visit already.");
    }
    std::string site, entity;
    rt::Value period, visit_date;
    {
        auto st = conn.prepare(
            "SELECT h.SiteID, h.PeriodID, h.EntityID, COALESCE(d.Actual_CallDate, h.CallDate) FROM "
            "DBA.ARSALESREPCALLHDR h JOIN DBA.ARSALESREPCALLDTL d ON d.Sys = h.Sys AND d.SalesRepID = ? AND "
            "d.CustomerID = ? WHERE h.Sys = ?");
        st->bind_all({r, c, s});
        if (!st->step()) throw Refusal("The call day is not found.");
        site = str(st->column(0));
        period = st->column(1);
        entity = str(st->column(2));
        visit_date = st->column(3).is_null() ? rt::Value() : rt::Value::from_date(st->column(3).as_date());
    }
    // Lines by terms of payment, in line order.
    std::map<std::string, std::vector<LineRow>> by_terms;
    {
        auto st = conn.prepare(
            "SELECT TOPID, ItemID, Description, QT, UnitID, UnitPrice, UseDiscPct, DiscPct, DiscPct2, "
            "DiscPct3, "
            "DiscPct4, DiscPct5, DiscAmt, GrossAmt, Taxable, TaxAmt, NetAmt FROM DBA.ARSALESREPCALLDTLITEM "
            "WHERE Sys = ? AND SalesRepID = ? AND CustomerID = ? AND QT > 0 ORDER BY TOPID, LineNo");
        st->bind_all({s, r, c});
        while (st->step()) {
            LineRow row;
            for (int i = 0; i < st->column_count(); ++i) row.cols.push_back(st->column(i));
            by_terms[str(row.cols[0])].push_back(std::move(row));
        }
    }
    if (by_terms.empty()) throw Refusal("There is no item with a quantity for a Sales Order.");

    // The orders' Sys follows the site's highest one: one writer at a time.
    if (conn.engine() == db::Engine::PostgreSQL)
        conn.execute("SELECT pg_advisory_xact_lock(hashtext(?))", {text("PSTRANSHDR:numbering")});
    std::string ccy =
        str(conn.query_value("SELECT CurrencyID FROM DBA.QZSETUP WHERE ID = 1").value_or(rt::Value()));
    auto& line_insert = conn.cached(
        "INSERT INTO DBA.PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, Description, LocationID, QT, "
        "UnitID, "
        "Qty, QtyShipped, UnitPrice, DiscPct_, DiscPct, DiscPct2, DiscPct3, DiscPct4, DiscPct5, DiscAmt, "
        "GrossAmt, "
        "Taxable, TaxAmt, NetAmt) VALUES (?, ?, ?, 52, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)");
    std::map<std::string, rt::Decimal> factors;  // item and unit
    for (const auto& [terms, lines] : by_terms) {
        auto last = conn.query_value("SELECT COALESCE(MAX(Sys), 0) FROM DBA.PSTRANSHDR WHERE SiteID = ?",
                                     {text(site)});
        int64_t order = (last ? last->as_int() : 0) + 1;
        rt::Value o = rt::Value::from_int(order);
        rt::Decimal taxable, tax, net;
        int line_no = 0;
        for (const auto& l : lines) {
            const auto& v = l.cols;
            std::string item = str(v[1]), unit = str(v[4]);
            auto key = item + "\x1f" + unit;
            auto f = factors.find(key);
            if (f == factors.end()) f = factors.emplace(key, pricing::unit_factor(conn, item, unit)).first;
            rt::Decimal qt = dec(v[3]);
            line_insert.reset();
            line_insert.clear_bindings();
            line_insert.bind_all({text(site), o,     rt::Value::from_int(++line_no),
                                  v[1],       v[2],  text(location),
                                  v[3],       v[4],  rt::Value::from_decimal((qt * f->second).rescale(4)),
                                  v[5],       v[6],  v[7],
                                  v[8],       v[9],  v[10],
                                  v[11],      v[12], v[13],
                                  v[14],      v[15], v[16]});
            while (line_insert.step()) {
            }
            taxable += dec(v[14]);
            tax += dec(v[15]);
            net += dec(v[16]);
        }
        // Without a project the order's project is the empty text, as the advance
        // picker matches an invoice without one. Numbered by the type's counter as every document of a type
        // is; the type has no counter length of its own.
        std::string refusal;
        auto no =
            next_number(conn, type, numbering, 0,
                        static_cast<rt::LONG>(period.is_null() ? 0 : period.as_int()), "PSTRANSHDR", refusal);
        if (!no) throw Refusal(refusal);
        auto days = conn.query_value("SELECT Days FROM DBA.QZTOPID WHERE TOP_ID = ?", {text(terms)});
        conn.execute(
            "INSERT INTO DBA.PSTRANSHDR (SiteID, Sys, PeriodID, EntityID, TrNo, TrDate, TrType, TransCode, "
            "CustID, "
            "CustSellTo, CustBillTo, CustTaxto, TOP_ID, TOP_days, TaxCalc, SalesRepID, CurrencyID, Taxable, "
            "Tax, "
            "NetAmt, Approved, Void_, Closed_, XRPeriod, ProjectID) VALUES (?, ?, ?, ?, ?, ?, ?, 52, ?, ?, "
            "?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, '')",
            {text(site),
             o,
             period,
             text(entity),
             text(*no),
             visit_date,
             text(type),
             c,
             c,
             c,
             c,
             text(terms),
             rt::Value::from_int(days && !days->is_null() ? days->as_int() : 0),
             text(tax_calc),
             r,
             text(ccy),
             rt::Value::from_decimal(taxable),
             rt::Value::from_decimal(tax),
             rt::Value::from_decimal(net),
             rt::Value::from_int(xr_period)});
    }
    return {};
}

}  // namespace

void register_IN_CreateSOFromCallManagement() {
    define("IN_CreateSOFromCallManagement", create_orders);
}

}  // namespace suite::dbproc
