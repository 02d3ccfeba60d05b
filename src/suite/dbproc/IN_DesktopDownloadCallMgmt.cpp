// IN_DesktopDownloadCallMgmt.cpp: DBA.IN_DesktopDownloadCallMgmt(call day,
// date, entity, route, order type, location, download items) makes the visits
// of a call day: one per visit-list row of the route whose representative has
// a detail row and is not blocked, with the row's visit order, unvisited.
// With download items 1 each visit also gets, per focus item of the entity
// valid on the date, a line of quantity 0 priced from the customer's list
// (lowest valid version, the pair's first terms of payment, the item's stock
// unit). A day that has visits already is refused. All or nothing.
// Called by "Process" of the call day form.
#include <string>
#include <vector>

#include "db/connection.h"
#include "suite/call_pricing.h"
#include "suite/dbproc/call_args.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

using namespace calls;

// One visit read back from the table, as clipped text. With the call day's Sys the pair identifies
// the visit, and its lines carry the same three values.
struct Visit {
    std::string rep, customer;
};

// Order type facts the lines carry: its tax rule and the rate period of the date.
struct TypeFacts {
    // Stays "N" when the type is unknown or its TaxCalc is null or blank.
    std::string tax_calc = "N";
    // Stays 0 when no rate period covers the date.
    int64_t xr_period = 0;
};

// An unknown type is not refused here: the defaults come back and the lines are still made with
// them.
TypeFacts type_facts(db::Connection& conn, const std::string& type, rt::LONG date) {
    TypeFacts f;
    auto st = conn.prepare("SELECT TaxCalc, XRType FROM DBA.QZTRTYPE WHERE TrType = ?");
    st->bind(1, text(type));
    if (!st->step()) return f;
    if (!st->column(0).is_null() && !rt::clip(st->column(0).as_text()).empty())
        f.tax_calc = std::string(rt::clip(st->column(0).as_text()));
    rt::Value xr_type = st->column(1);
    // Both end dates count as inside the period, and where periods overlap the lowest XRPeriod
    // wins. A null XRType equals nothing in SQL, so MIN answers null and the period stays 0.
    auto p = conn.query_value(
        "SELECT MIN(XRPeriod) FROM DBA.QZXRPERIOD WHERE XRType = ? AND Date1 <= ? AND Date2 >= ?",
        {xr_type, rt::Value::from_date(date), rt::Value::from_date(date)});
    if (p && !p->is_null()) f.xr_period = p->as_int();
    return f;
}

// Items and type facts are the same for the whole day and are read once; price list, version and
// terms are read per visit, the price per visit and item. Three visits and four items give twelve
// inserts, with LineNo running 1 to 4 in each visit.
void add_focus_lines(db::Connection& conn, int64_t sys, rt::LONG date, const std::string& entity,
                     const std::string& type, const std::string& location, const std::vector<Visit>& visits) {
    std::vector<std::pair<std::string, std::string>> items;  // item, stock unit
    {
        // DISTINCT matters because an item may stand in several versions valid on the date and
        // would otherwise give a visit two lines. Items without an INITEM row drop out in the
        // join.
        auto st = conn.prepare(
            "SELECT DISTINCT i.ItemID, n.Inventory_Unit, n.Description FROM DBA.INPRIORITYITEM i "
            "JOIN DBA.INPRIORITYMASTER m ON m.EntityID = i.EntityID AND m.VersionNo = i.VersionNo "
            "JOIN DBA.INITEM n ON n.ItemID = i.ItemID "
            "WHERE i.EntityID = ? AND m.FromDate <= ? AND m.ToDate >= ? ORDER BY i.ItemID");
        st->bind_all({text(entity), rt::Value::from_date(date), rt::Value::from_date(date)});
        while (st->step())
            items.emplace_back(
                std::string(rt::clip(st->column(0).as_text())),
                st->column(1).is_null() ? std::string() : std::string(rt::clip(st->column(1).as_text())));
    }
    if (items.empty()) return;
    TypeFacts facts = type_facts(conn, type, date);
    // Item and description come from INITEM, the description cut to 30 characters. The 18
    // placeholders are bound by position: eleven leading values, five discount percentages, then
    // the price list and the item, so the column order here and the order of vals must change
    // together. QT 0 keeps a line out of IN_CreateSOFromCallManagement, which takes only lines
    // with QT above 0.
    auto& insert = conn.cached(
        "INSERT INTO DBA.ARSALESREPCALLDTLITEM (Sys, SalesRepID, CustomerID, LineNo, TrType, XRPeriod, "
        "TaxCalc, "
        "TOPID, ItemID, Description, LocationID, QT, UnitID, Qty, UnitPrice, InvDiscAmt, UseDiscPct, "
        "DiscPct, "
        "DiscPct2, DiscPct3, DiscPct4, DiscPct5, GrossAmt, DiscAmt, Taxable, TaxAmt, NetAmt, CustStock, "
        "PriceID) "
        "SELECT ?, ?, ?, ?, ?, ?, ?, ?, i.ItemID, SUBSTR(i.Description, 1, 30), ?, 0, ?, 0, ?, 0, 1, ?, ?, "
        "?, ?, "
        "?, 0, 0, 0, 0, 0, 0, ? FROM DBA.INITEM i WHERE i.ItemID = ?");
    for (const auto& v : visits) {
        auto price_id =
            conn.query_value("SELECT PriceID FROM DBA.ARCUSTOMER WHERE CustID = ?", {text(v.customer)});
        std::string list = price_id && !price_id->is_null() ? std::string(rt::clip(price_id->as_text())) : "";
        // Without a price list or a valid version the visit still gets its lines, with a default
        // Price and a blank PriceID.
        auto version = list.empty() ? std::nullopt : pricing::valid_version(conn, list, date);
        auto terms_v =
            conn.query_value("SELECT MIN(TOP_ID) FROM DBA.ARCUSTTOPID WHERE CustID = ? AND SalesRepID = ?",
                             {text(v.customer), text(v.rep)});
        std::string terms = terms_v && !terms_v->is_null() ? std::string(rt::clip(terms_v->as_text())) : "";
        int line = 0;
        for (const auto& [item, unit] : items) {
            // Declared inside the loop so that an item without a price starts from the default and
            // does not inherit the previous item's.
            pricing::Price p;
            if (version)
                if (auto found = pricing::price(conn, list, *version, item, unit, terms, rt::Decimal()))
                    p = *found;
            insert.reset();
            insert.clear_bindings();
            std::vector<rt::Value> vals{rt::Value::from_int(sys),
                                        text(v.rep),
                                        text(v.customer),
                                        rt::Value::from_int(++line),
                                        text(type),
                                        rt::Value::from_int(facts.xr_period),
                                        text(facts.tax_calc),
                                        text(terms),
                                        text(location),
                                        text(unit),
                                        rt::Value::from_decimal(p.unit_price)};
            for (const auto& pct : p.pct) vals.push_back(rt::Value::from_decimal(pct));
            // The list is stored whenever a valid version exists, even if this item has no price
            // in it.
            vals.push_back(text(version ? list : ""));
            vals.push_back(text(item));
            insert.bind_all(vals);
            while (insert.step()) {
            }
        }
    }
}

Reply download(db::Connection& conn, std::span<const rt::Value> args) {
    int64_t sys = number_arg(args, 0);
    rt::LONG date = date_arg(args, 1);
    std::string entity = text_arg(args, 2), type = text_arg(args, 4), location = text_arg(args, 5);
    int64_t route = number_arg(args, 3), down = number_arg(args, 6);
    rt::Value s = rt::Value::from_int(sys);
    auto has = conn.query_value("SELECT COUNT(*) FROM DBA.ARSALESREPCALLDTL WHERE Sys = ?", {s});
    if (has && has->as_int() > 0) throw Refusal("The visits of this call day have been downloaded already.");
    // A null Blocked counts as not blocked. CreateSO_ starts at 0, the state
    // IN_CreateSOFromCallManagement requires before it marks a visit. A route that matches nothing
    // inserts no rows and is not refused.
    conn.execute(
        "INSERT INTO DBA.ARSALESREPCALLDTL (Sys, SalesRepID, CustomerID, Actual_CallDate, CreateSO_, SqNo, "
        "CallStatus, ReasonID, ExtNumeric1) "
        "SELECT ?, s.SalesRepID, s.CustomerID, ?, 0, s.SqNo, 0, 0, 0 FROM DBA.ARSALESSUBROUTE s "
        "JOIN DBA.ARSALESREPDTL d ON d.SalesRepID = s.SalesRepID AND COALESCE(d.Blocked, 0) = 0 "
        "WHERE s.EntityID = ? AND s.RouteID = ?",
        {s, rt::Value::from_date(date), text(entity), rt::Value::from_int(route)});
    if (down == 1) {
        std::vector<Visit> visits;
        // Reading the inserted rows back, not the route again, gives lines to exactly the visits
        // that were made.
        auto st = conn.prepare(
            "SELECT SalesRepID, CustomerID FROM DBA.ARSALESREPCALLDTL WHERE Sys = ? ORDER BY SqNo, "
            "SalesRepID, "
            "CustomerID");
        st->bind(1, s);
        while (st->step())
            visits.push_back({std::string(rt::clip(st->column(0).as_text())),
                              std::string(rt::clip(st->column(1).as_text()))});
        // The visits are all in memory by now, so the read ends before the line inserts begin.
        st.reset();
        add_focus_lines(conn, sys, date, entity, type, location, visits);
    }
    return {};
}

}  // namespace

void register_IN_DesktopDownloadCallMgmt() {
    define("IN_DesktopDownloadCallMgmt", download);
}

}  // namespace suite::dbproc
