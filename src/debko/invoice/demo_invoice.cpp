// demo_invoice.cpp: demo rows of the tax invoice numbering (see demo.h).
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "debko/dict/remarks.h"
#include "debko/dict/taxinvoiceno.h"
#include "debko/invoice/demo.h"
#include "runtime/date.h"
#include "suite/dbproc/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/in_inventory.h"
#include "suite/tables/in_tax.h"
#include "suite/tables/qz_setup.h"

namespace debko {

namespace {

struct Numbering {
    const char* entity;
    const char* branch;
    const char* prefix;
    rt::LONG last_no;
    const char* tax_id;
};

// The composed numbers of the demo's approved invoices stand below 2000.
constexpr Numbering kNumbering[] = {
    {"TRADING", "0", "TR-", 1, "01.234.567.8-901.000"},
    {"TRADING", "000", "", 2000, "01.234.567.8-901.000"},
    {"DISTRIB", "0", "DS-", 1, "02.345.678.9-012.000"},
    {"DISTRIB", "001", "", 1, "02.345.678.9-012.001"},
};

constexpr std::pair<const char*, const char*> kTypeEntities[] = {
    {"SI", "TRADING"},  {"SIO", "TRADING"}, {"SIP", "TRADING"},
    {"SIM", "TRADING"}, {"NSI", "TRADING"}, {"DSI", "DISTRIB"},
};

// A batch of serials issued to a branch for a year; the serial's first two
// digits are the year's.
void pool(db::Connection& conn, rt::LONG no, const char* entity, const char* branch, int year, int count) {
    QZTAXINVOICECODE_Record code;
    code.No_ = no;
    code.EntityID = entity;
    code.BranchCode = branch;
    code.Year = static_cast<rt::SHORT>(year);
    code.Reference = "Serials " + std::to_string(year) + " " + entity;
    if (!suite::demo_insert(conn, QZTAXINVOICECODE_def(), &code)) return;
    for (int n = 1; n <= count; ++n) {
        QZNEWTAXINVOICENO_Record r;
        r.No_ = no;
        r.EntityID = entity;
        r.BranchCode = branch;
        char serial[24];
        std::snprintf(serial, sizeof serial, "%02d%013d", year % 100, 7000000 + n);
        r.TaxInvNo = serial;
        suite::demo_insert(conn, QZNEWTAXINVOICENO_def(), &r);
    }
}

// A tax group of two tax types (value added and luxury tax), rounded to the
// cent and to whole units, and remarks on the first demo invoice and its first
// line, so the tax rows and the remarks lists of the line form have something
// to show.
void line_extras(db::Connection& conn) {
    for (auto [type, name, unit] :
         {std::tuple{"VAT", "Value added tax", "0.01"}, std::tuple{"LUX", "Luxury tax", "1"}}) {
        if (conn.query_value("SELECT 1 FROM DBA.QZTAXTYPE WHERE TaxType = ?", {rt::Value(type)})) continue;
        suite::QZTAXTYPE_Record t;
        t.TaxType = type;
        t.Description = name;
        t.RoundStep = suite::demo_amount(unit);
        suite::demo_insert(conn, suite::QZTAXTYPE_def(), &t);
    }
    suite::INTAXGROUP_Record g;
    g.ID = "VATLUX";
    g.Description = "VAT and luxury tax";
    suite::demo_insert(conn, suite::INTAXGROUP_def(), &g);
    for (auto [type, rate] : {std::pair{"VAT", "10"}, std::pair{"LUX", "5"}}) {
        suite::INTAXDETAIL_Record d;
        d.TaxGroupID = "VATLUX";
        d.TypeID = type;
        d.Rate = suite::demo_amount(rate);
        suite::demo_insert(conn, suite::INTAXDETAIL_def(), &d);
    }
    auto first = conn.query_value(
        "SELECT MIN(Sys) FROM DBA.RPTRANSDTL WHERE SiteID = 'HQ' AND TransCode = 3 AND LineNo = 1");
    if (!first || first->is_null()) return;
    rt::LONG sys = static_cast<rt::LONG>(first->as_int());
    QZADDITIONALREMARKS_Record r;
    r.SiteID = "HQ";
    r.Sys = sys;
    r.App = "RP";
    r.Number = 1;
    r.Remarks = "Deliver to the loading bay at the back.";
    suite::demo_insert(conn, QZADDITIONALREMARKS_def(), &r);
    QZADDITIONALREMARKSDETAIL_Record d;
    d.SiteID = "HQ";
    d.Sys = sys;
    d.LineNo = 1;
    d.App = "RP";
    d.Number = 1;
    d.Remarks = "Serial numbers on the packing list.";
    suite::demo_insert(conn, QZADDITIONALREMARKSDETAIL_def(), &d);
}

// An open invoice of several lines with a discount of 5 percent spread over
// them, so the discount window and the lines' shares have something to show.
void spread_discount(db::Connection& conn) {
    if (conn.query_value("SELECT 1 FROM DBA.RPTRANSDTL WHERE InvDiscAmt <> 0", {})) return;
    auto sys = conn.query_value(
        "SELECT MIN(h.Sys) FROM DBA.RPTRANSHDR h WHERE h.SiteID = 'HQ' AND h.TransCode = 3 "
        "AND COALESCE(h.Approved, 0) = 0 AND COALESCE(h.Void_, 0) = 0 AND COALESCE(h.Posted, 0) = 0 "
        "AND COALESCE(h.DiscAmt, 0) = 0 "
        "AND (SELECT COUNT(*) FROM DBA.RPTRANSDTL l WHERE l.SiteID = h.SiteID AND l.Sys = h.Sys) >= 2 "
        "AND NOT EXISTS (SELECT 1 FROM DBA.RPTRANSDTL l WHERE l.SiteID = h.SiteID AND l.Sys = h.Sys "
        "AND l.GrossAmt - l.DiscAmt <= 0)",
        {});
    const auto* spread = suite::dbproc::find("RP_InvDisc");
    if (!sys || sys->is_null() || !spread) return;
    const rt::Value site("HQ"), no = rt::Value::from_int(sys->as_int());
    auto base = conn.query_value(
        "SELECT SUM(GrossAmt - DiscAmt) FROM DBA.RPTRANSDTL WHERE SiteID = ? AND Sys = ?", {site, no});
    if (!base || base->is_null()) return;
    const rt::Decimal amount = (base->as_decimal() * rt::Decimal(5) / rt::Decimal(100)).rescale(4);
    conn.execute(
        "UPDATE DBA.RPTRANSHDR SET DiscPct_ = 1, DiscPct = 5, DiscPct2 = 0, DiscPct3 = 0, DiscPct4 = 0, "
        "DiscPct5 = 0, DiscAmt = ? WHERE SiteID = ? AND Sys = ?",
        {rt::Value::from_decimal(amount), site, no});
    const std::vector<rt::Value> args{site, no};
    (*spread)(conn, args);
}

}  // namespace

void demo_invoice(db::Connection& conn) {
    for (const auto& n : kNumbering) {
        QZTAXINVOICENO_Record r;
        r.EntityID = n.entity;
        r.BranchCode = n.branch;
        r.PrefixStr = n.prefix;
        r.LastNo = n.last_no;
        r.TaxID = n.tax_id;
        suite::demo_insert(conn, QZTAXINVOICENO_def(), &r);
    }
    for (auto [type, entity] : kTypeEntities)
        for (const auto& n : kNumbering) {
            if (std::string_view(n.entity) != entity) continue;
            QZTAXINVOICESET_Record s;
            s.TrType = type;
            s.EntityID = entity;
            s.BranchCode = n.branch;
            suite::demo_insert(conn, QZTAXINVOICESET_def(), &s);
        }
    int year = rt::date_year(rt::today());
    pool(conn, 1, "TRADING", "000", year - 1, 20);
    pool(conn, 2, "TRADING", "000", year, 40);
    pool(conn, 3, "DISTRIB", "001", year, 20);
    // Sales invoices carry the department and the region.
    for (const char* field : {"HT1", "HT2"}) {
        suite::QZHEADERTRANSACTION_Record h;
        h.ID = field;
        h.Transcode = "Sales Invoice";
        suite::demo_insert(conn, suite::QZHEADERTRANSACTION_def(), &h);
    }
    // Lines of sales invoices carry the first extra text.
    suite::QZDETAILTRANSACTION_Record dt;
    dt.ID = "DT1";
    dt.Transcode = "Sales Invoice";
    suite::demo_insert(conn, suite::QZDETAILTRANSACTION_def(), &dt);
    line_extras(conn);
    spread_discount(conn);
}

}  // namespace debko
