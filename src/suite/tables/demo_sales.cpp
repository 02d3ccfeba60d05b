// demo_sales.cpp: demo rows of the sales modules' tables (see demo.h): sales
// orders of the demo customers in every state the order views tell apart
// (shipped in full, partly shipped, not shipped, closed after a partial
// shipment, with a project, not yet approved), their shipments with their lines,
// and the purchase transaction types.
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "suite/tables/demo.h"
#include "suite/tables/in_inventory.h"
#include "suite/tables/ps_sales.h"

namespace suite {

namespace {

// Turns a constant table of orders into order headers and lines, and derives one shipment from the
// quantities marked as shipped. Amounts are worked out line by line and summed into the header, so
// the table holds only quantities, prices and discount percentages. A shipment counter runs
// through all orders in table order and restarts at the same value on each run, so a rerun arrives
// at the same shipment numbers and demo_insert finds those rows present. Purchase transaction
// types are written first and do not depend on the orders.
struct Line {
    const char* item;
    const char* unit;
    const char* qty;
    const char* shipped;
    const char* price;
    const char* disc_pct;
};

// The date is given as months before the current one plus a day, so orders look recent whenever
// the demo is first filled. The sys number is unique only within its site: HQ, NORTH and SOUTH
// each have a 1.
struct Order {
    const char* site;
    rt::LONG sys;
    const char* entity;
    const char* no;
    const char* type;
    int months_back;
    int day;
    const char* customer;
    const char* currency;
    const char* project;
    const char* sales_rep;
    short approved;
    short closed;
    std::vector<Line> lines;
};

// Shipments are numbered from 501 on; `shipments` is the last one given.
void order(db::Connection& conn, const Order& o, rt::LONG& shipments) {
    // One tax rate of 10 percent serves every line; the item's tax group is not looked up. The
    // cent is the unit that amounts are rounded to.
    const rt::Decimal hundred(100), rate(10), cent = demo_amount("0.01");
    PSTRANSHDR_Record h;
    h.SiteID = o.site;
    h.Sys = o.sys;
    h.TrDate = demo_day(o.months_back, o.day);
    // Derived from the date just set, so the order's date and its period agree.
    h.PeriodID = demo_period_of(h.TrDate);
    h.EntityID = o.entity;
    h.TrNo = o.no;
    h.TrType = o.type;
    h.TransCode = 52;
    // Gives, for example, "PO SO-00001/C001".
    h.TrManualRef = std::string("PO ") + o.no + "/" + o.customer;
    h.CustID = o.customer;
    h.CustSellTo = o.customer;
    h.CustBillTo = o.customer;
    h.CustTaxto = o.customer;
    h.TOP_ID = "NET30";
    h.TOP_days = 30;
    h.TaxCalc = "E";
    h.SalesRepID = o.sales_rep;
    h.CurrencyID = o.currency;
    h.ProjectID = o.project;
    h.HeaderNote = "Deliver to the loading bay";
    h.FooterNote = "Thank you for your order";
    h.String1 = "SALES";
    h.Approved = o.approved;
    h.Closed_ = o.closed;

    std::vector<PSTRANSDTL_Record> lines;
    // Relies on a default-constructed Decimal being zero, as the comparisons with rt::Decimal()
    // further down do.
    rt::Decimal taxable, tax;
    rt::LONG no = 0;
    for (const auto& l : o.lines) {
        PSTRANSDTL_Record d;
        d.SiteID = o.site;
        d.Sys = o.sys;
        d.LineNo = ++no;
        d.TransCode = 52;
        d.ItemID = l.item;
        d.Description = l.item;
        // Orders of SOUTH use the depot; those of any other site, NORTH included, use the head
        // office location.
        d.LocationID = std::string_view(o.site) == "SOUTH" ? "STH-01" : "HQ-A1";
        d.QT = demo_amount(l.qty);
        d.UnitID = l.unit;
        d.Qty = demo_amount(l.qty);
        d.QtyShipped = demo_amount(l.shipped);
        d.UnitPrice = demo_amount(l.price);
        rt::Decimal gross = demo_amount(l.qty) * demo_amount(l.price);
        rt::Decimal pct = demo_amount(l.disc_pct);
        // For the first line of SO-00001: 10 x 79.5 = 795 gross, 2 percent is 15.90, leaving
        // 779.10 taxable; tax is 77.91 and net 857.01.
        rt::Decimal disc = rt::ROUND(gross * pct / hundred, cent);
        d.DiscPct_ = pct == rt::Decimal() ? 0 : 1;
        d.DiscPct = pct;
        d.DiscAmt = disc;
        d.GrossAmt = gross;
        d.Taxable = gross - disc;
        rt::Decimal line_tax = rt::ROUND((gross - disc) * rate / hundred, cent);
        d.TaxAmt = line_tax;
        d.NetAmt = gross - disc + line_tax;
        // The header sums the rounded line amounts and does not compute tax on the total, so
        // header and lines agree to the cent. SO-00001 has 779.10 + 30 = 809.10 taxable, 77.91 +
        // 3.00 = 80.91 tax and 890.01 net.
        taxable += gross - disc;
        tax += line_tax;
        lines.push_back(d);
    }
    h.Taxable = taxable;
    h.Tax = tax;
    h.NetAmt = taxable + tax;
    // The header waits until the loop has produced its totals, which is why the lines were
    // collected in a vector; they are inserted right after it.
    demo_insert(conn, PSTRANSHDR_def(), &h);
    for (const auto& d : lines) demo_insert(conn, PSTRANSDTL_def(), &d);

    // One shipment per order carries what has shipped so far.
    rt::LONG shipment = 0;
    for (const auto& d : lines) {
        // Unshipped lines are left out. When no line has shipped, as in SO-00004, no shipment
        // header is written and the counter does not advance.
        if (rt::Decimal(d.QtyShipped) == rt::Decimal()) continue;
        // Zero means no shipment yet, so the header is written once, at the first shipped line,
        // and later lines reuse its number.
        if (!shipment) {
            shipment = ++shipments;
            // The shipment ships the day after the order.
            INTRANSHDR_Record sh;
            sh.SiteID = o.site;
            sh.Sys = shipment;
            char no[16];
            // Pads to five digits: 501 becomes "SHP-00501". The cast matches %ld whatever integer
            // type rt::LONG is.
            std::snprintf(no, sizeof no, "SHP-%05ld", static_cast<long>(shipment));
            sh.TRNo = no;
            sh.TRDate = h.TrDate + 1;
            sh.TransCode = 3;
            sh.EntityID = o.entity;
            sh.CustID = o.customer;
            sh.OrderNo = o.no;
            demo_insert(conn, INTRANSHDR_def(), &sh);
        }
        INTRANSDTL_Record s;
        s.SiteID = o.site;
        s.Sys = shipment;
        // Keeps the order's line number, so a shipment's numbering has a gap where an order line
        // has not shipped.
        s.LineNo = d.LineNo;
        s.TransCode = 3;
        s.ItemID = d.ItemID;
        s.LocationID = d.LocationID;
        s.QT = d.QtyShipped;
        s.UnitID = d.UnitID;
        s.Qty = d.QtyShipped;
        s.UnitPrice = d.UnitPrice;
        s.DiscPct_ = d.DiscPct_;
        s.DiscPct = d.DiscPct;
        // Recomputed on the shipped quantity and not copied from the order: for SO-00002, 5 of 8
        // desks have shipped, so the discount is 5 x 210 x 5 / 100 = 52.50, against 84.00 on the
        // order line.
        s.DiscAmt = rt::ROUND(
            rt::Decimal(d.QtyShipped) * rt::Decimal(d.UnitPrice) * rt::Decimal(d.DiscPct) / hundred, cent);
        s.OrderNo = o.no;
        s.OrderLineNo = d.LineNo;
        demo_insert(conn, INTRANSDTL_def(), &s);
    }
}

}  // namespace

void demo_sales(db::Connection& conn) {
    for (auto [id, name, code] :
         {std::tuple{"PI", "Purchase Invoice", 1}, std::tuple{"PR", "Purchase Return", 2}}) {
        PRTRTYPE_Record r;
        r.TrType = id;
        r.SiteID = "HQ";
        r.Description = name;
        r.TransCode = static_cast<rt::SHORT>(code);
        r.Numbering = "2";
        r.EntityID = "TRADING";
        demo_insert(conn, PRTRTYPE_def(), &r);
    }
    // Incremented before use, so the first shipment is 501. The orders share it by reference,
    // which keeps shipment numbers distinct across sites as well.
    rt::LONG shipments = 500;
    // The position in this table decides the shipment number: SO-00001 to SO-00003 get 501 to 503,
    // SO-00006 gets 504 and DSO-00001 gets 505. New orders with shipped lines belong at the end;
    // placed earlier they would shift the later numbers away from those in databases already
    // filled.
    const Order kOrders[] = {
        {"HQ",
         1,
         "TRADING",
         "SO-00001",
         "SO",
         2,
         3,
         "C001",
         "USD",
         "",
         "SR01",
         1,
         0,
         {{"ITM-1001", "PCS", "10", "10", "79.5", "2"}, {"SRV-DELIVERY", "TRIP", "1", "1", "30", "0"}}},
        {"HQ",
         2,
         "TRADING",
         "SO-00002",
         "SO",
         1,
         10,
         "C002",
         "USD",
         "",
         "SR02",
         1,
         0,
         {{"ITM-1002", "PCS", "8", "5", "210", "5"}, {"SRV-INSTALL", "HR", "6", "0", "45", "0"}}},
        {"HQ",
         3,
         "TRADING",
         "SO-00003",
         "SOP",
         1,
         14,
         "C003",
         "USD",
         "PRJ-A",
         "SR01",
         1,
         0,
         {{"ITM-2001", "PCS", "40", "40", "320", "0"}}},
        {"HQ",
         4,
         "TRADING",
         "SO-00004",
         "SO",
         0,
         2,
         "C001",
         "USD",
         "",
         "SR01",
         1,
         0,
         {{"ITM-1001", "PCS", "4", "0", "85", "0"}, {"ITM-2002", "CAN", "12", "0", "24.5", "0"}}},
        {"HQ",
         5,
         "TRADING",
         "SO-00005",
         "SO",
         0,
         3,
         "C006",
         "USD",
         "",
         "SR02",
         0,
         0,
         {{"ITM-1002", "PCS", "2", "0", "210", "0"}}},
        {"NORTH",
         1,
         "TRADING",
         "SO-00006",
         "SO",
         1,
         20,
         "C002",
         "USD",
         "",
         "SR02",
         1,
         1,
         {{"ITM-1001", "PCS", "20", "12", "78", "0"}}},
        {"SOUTH",
         1,
         "DISTRIB",
         "DSO-00001",
         "DSO",
         1,
         6,
         "C005",
         "EUR",
         "",
         "SR03",
         1,
         0,
         {{"ITM-1001", "PCS", "6", "6", "79", "0"}, {"SRV-INSTALL", "HR", "4", "4", "41", "0"}}},
    };
    for (const auto& o : kOrders) order(conn, o, shipments);
}

}  // namespace suite
