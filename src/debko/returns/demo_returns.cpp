// demo_returns.cpp: demo sales returns of the current period in every state:
// entered, approved and allocated to an invoice from the return itself and
// from a customer statement, approved waiting for its inventory return,
// posted, void; each with its inventory return (posted or not) and its
// lines; two euro returns of a tax group "A2" customer with their tax
// adjustments, unposted and posted;
// --demo-size adds one for every hundred invoices, entered and approved in turn.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

struct Return {
    rt::LONG sys;
    std::string trno;
    const char* amount;
    short approved = 0;
    short posted = 0;
    rt::BYTE void_ = 0;
    rt::BYTE inventory_posted = 1;
    const char* ref = "";
    const char* approver = "clerk";
    const char* customer = "C001";
    const char* currency = "USD";
    const char* tax_invoice = "";  // taxed ("E") with this tax invoice and tax adjustments made
};

// The items an inventory return brings back: {item, quantity, price}.
const char* const kLines[][3] = {{"ITM-1001", "2", "25"}, {"SRV-INSTALL", "1.5", "40"}};

void add_return(db::Connection& conn, const Return& r, rt::LONG today) {
    RPTRANSHDR_Record h;
    h.SiteID = "HQ";
    h.Sys = r.sys;
    h.PeriodID = suite::demo_period_of(today);
    h.EntityID = "TRADING";
    h.XRPeriod = h.PeriodID;
    h.XRPeriodTax = 100 + h.PeriodID;
    h.TrNo = r.trno;
    h.TrManualRef = r.ref;
    h.TrDate = today;
    h.TrType = "SR";
    h.TransCode = 4;
    h.CustID = r.customer;
    h.CustTaxto = r.customer;
    h.TaxCalc = "N";
    h.CurrencyID = r.currency;
    h.SalesRepID = "SR01";
    h.Taxable = suite::demo_amount(r.amount);
    h.NetAmt = suite::demo_amount(r.amount);
    if (*r.tax_invoice) {
        h.TaxCalc = "E";
        h.Tax = rt::ROUND(rt::Decimal(h.Taxable) / rt::Decimal(10), suite::demo_amount("0.01"));
        h.NetAmt = rt::Decimal(h.Taxable) + rt::Decimal(h.Tax);
        h.TaxInvoiceNo = r.tax_invoice;
        h.TaxInvoiceDate = today;
        h.TaxAdjCreated = 1;
    }
    h.EntryTime = {today, 1};
    h.Added_by = "clerk";
    h.Approved = r.approved;
    h.Posted = r.posted;
    h.Void_ = r.void_;
    if (!suite::demo_insert(conn, RPTRANSHDR_def(), &h)) return;
    // The type's totals come from the lines: the named returns carry theirs, one
    // line of the returned goods at the return's amount.
    if (r.trno.rfind("SR-DEMO-", 0) == 0) {
        RPTRANSDTL_Record d;
        d.SiteID = "HQ";
        d.Sys = r.sys;
        d.LineNo = 1;
        d.TransCode = 4;
        d.ItemID = "ITM-1001";
        d.PeriodID = h.PeriodID;
        d.QT = suite::demo_amount("1");
        d.Qty = suite::demo_amount("1");
        d.UnitID = "PCS";
        d.Description = "Returned goods";
        d.UnitPrice = h.Taxable;
        d.GrossAmt = h.Taxable;
        d.Taxable = h.Taxable;
        d.TaxAmt = h.Tax;
        d.NetAmt = h.NetAmt;
        d.ShipmentTRNo = "IR" + r.trno.substr(2);
        d.ShipmentLineNo = 1;
        suite::demo_insert(conn, RPTRANSDTL_def(), &d);
        if (!rt::Decimal(h.Tax).is_zero()) {
            RPTRANSTAXDTL_Record t;
            t.SiteID = "HQ";
            t.Sys = r.sys;
            t.LineNo = 1;
            t.TypeID = "VAT";
            t.TaxAmt = h.Tax;
            suite::demo_insert(conn, RPTRANSTAXDTL_def(), &t);
        }
    }
    RPTRHDRAPPROVAL_Record a;
    a.SiteID = "HQ";
    a.Sys = r.sys;
    a.ApproverNo = 1;
    a.ApproverID = r.approver;
    a.Approved = r.approved;
    a.ApprovedDate = r.approved ? today : 0;
    suite::demo_insert(conn, RPTRHDRAPPROVAL_def(), &a);
    // The inventory return the AR return was made from.
    suite::INTRANSHDR_Record in;
    in.SiteID = "HQ";
    in.Sys = 5000000 + r.sys;  // clear of the shipments
    in.TRNo = "IR" + r.trno.substr(2);
    in.TRDate = today;
    in.TransCode = 4;
    in.EntityID = "TRADING";
    in.CustID = r.customer;
    in.InvoiceNo = r.trno;
    in.TrManualRef = r.ref;
    in.CurrencyID = r.currency;
    in.Posted = r.inventory_posted;
    // The named returns bring their lines; the bulk ones only their headers.
    if (!suite::demo_insert(conn, suite::INTRANSHDR_def(), &in) || r.trno.rfind("SR-DEMO-", 0) != 0) return;
    rt::LONG no = 0;
    for (const auto& l : kLines) {
        suite::INTRANSDTL_Record d;
        d.SiteID = "HQ";
        d.Sys = in.Sys;
        d.LineNo = ++no;
        d.TransCode = 4;
        d.ItemID = l[0];
        d.LocationID = "MAIN";
        d.QT = suite::demo_amount(l[1]);
        d.Qty = suite::demo_amount(l[1]);
        d.UnitID = no == 1 ? "PCS" : "HR";
        d.UnitPrice = suite::demo_amount(l[2]);
        d.Description = no == 1 ? "Returned goods" : "Installation credited";
        d.GrossAmt = rt::Decimal(d.QT) * rt::Decimal(d.UnitPrice);
        suite::demo_insert(conn, suite::INTRANSDTL_def(), &d);
    }
}

// A tax adjustment made for a return: found by the return's number in
// TrManualRef and "*TaxAdj*" in Remarks.
void add_tax_adjustment(db::Connection& conn, rt::LONG sys, const std::string& trno, rt::SHORT trans_code,
                        const std::string& for_return, short posted, rt::LONG today) {
    RPTRANSHDR_Record h;
    h.SiteID = "HQ";
    h.Sys = sys;
    h.PeriodID = suite::demo_period_of(today);
    h.EntityID = "TRADING";
    h.XRPeriod = h.PeriodID;
    h.XRPeriodTax = 100 + h.PeriodID;
    h.TrNo = trno;
    h.TrManualRef = for_return;
    h.Remarks = "*TaxAdj*";
    h.TrDate = today;
    h.TrType = trans_code == 34 ? "CN" : "DN";
    h.TransCode = trans_code;
    h.CustID = "C004";
    h.CustTaxto = "C004";
    h.TaxCalc = "N";
    h.CurrencyID = "EUR";
    // All tax, as the tax adjustment process writes them.
    h.Tax = suite::demo_amount("1.5");
    h.NetAmt = h.Tax;
    h.EntryTime = {today, 1};
    h.Added_by = "accountant";
    // The process leaves them to approve; the posted one was approved first.
    h.Approved = posted;
    h.Posted = posted;
    suite::demo_insert(conn, RPTRANSHDR_def(), &h);
}

// Allocates the return to the first instalment of the customer's approved
// dollar invoices that has room for it (none when no instalment has).
void allocate(db::Connection& conn, rt::LONG no, const std::string& trno, const char* amount,
              rt::BYTE from_movt) {
    auto st = conn.prepare(
        "SELECT h.Sys, s.No_ FROM DBA.RPTRANSHDR h JOIN DBA.RPPMTSCH s ON s.SiteID = h.SiteID AND s.Sys = "
        "h.Sys "
        "WHERE h.SiteID = 'HQ' AND h.TransCode = 3 AND h.CustID = 'C001' AND h.CurrencyID = 'USD' AND "
        "h.Approved = 1 AND COALESCE(h.Void_, 0) = 0 AND s.Amount - COALESCE((SELECT SUM(a.Amount) FROM "
        "DBA.RPPMTALLOCATION a WHERE a.SchSiteID = s.SiteID AND a.SchSys = s.Sys AND a.SchNo_ = s.No_), 0) "
        ">= ? "
        "ORDER BY h.Sys, s.No_");
    st->bind(1, suite::demo_amount(amount));
    if (!st->step()) return;
    RPPMTALLOCATION_Record p;
    p.No_ = no;
    p.TrNo = trno;
    p.SchSiteID = "HQ";
    p.SchSys = static_cast<rt::LONG>(st->column(0).as_int());
    p.SchNo_ = static_cast<rt::LONG>(st->column(1).as_int());
    st.reset();
    p.Amount = suite::demo_amount(amount);
    p.TRDate = rt::today();
    p.DateAllocated = rt::today();
    p.FromMovt = from_movt;
    suite::demo_insert(conn, RPPMTALLOCATION_def(), &p);
}

}  // namespace

void demo_returns(db::Connection& conn) {
    if (conn.query_value("SELECT 1 FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = 9401")) return;
    rt::LONG today = rt::today();
    const Return returns[] = {
        {9401, "SR-DEMO-0001", "120", 0, 0, 0, 1, "Damaged in transit", "accountant"},
        {9402, "SR-DEMO-0002", "80", 1, 0, 0, 1, "Allocated from the return"},
        {9403, "SR-DEMO-0003", "60", 1, 0, 0, 1, "Allocated from a statement"},
        {9404, "SR-DEMO-0004", "45", 1, 0, 0, 0, "Inventory return not posted"},
        {9405, "SR-DEMO-0005", "150", 1, 1, 0, 1, "Posted"},
        {9406, "SR-DEMO-0006", "30", 0, 0, 1, 1, "Entered twice"},
        {9407, "SR-DEMO-0007", "99", 1, 0, 0, 1, "Approved, to allocate"},
        {9408, "SR-DEMO-0008", "200", 0, 0, 0, 1, "Tax adjustments not posted", "clerk", "C004", "EUR",
         "010.000-SR.00000008"},
        {9409, "SR-DEMO-0009", "100", 0, 0, 0, 1, "Tax adjustment posted", "clerk", "C004", "EUR",
         "010.000-SR.00000009"},
    };
    for (const Return& r : returns) add_return(conn, r, today);
    add_tax_adjustment(conn, 9420, "TA-DEMO-0008C", 34, "SR-DEMO-0008", 0, today);
    add_tax_adjustment(conn, 9421, "TA-DEMO-0008D", 13, "SR-DEMO-0008", 0, today);
    add_tax_adjustment(conn, 9422, "TA-DEMO-0009C", 34, "SR-DEMO-0009", 1, today);
    allocate(conn, 9402, "SR-DEMO-0002", "80", 0);
    allocate(conn, 9403, "SR-DEMO-0003", "60", 1);
    // --demo-size: one for every hundred invoices, entered and approved in turn.
    auto top = conn.query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    rt::LONG first = static_cast<rt::LONG>(top && !top->is_null() ? top->as_int() : 0) + 1;
    for (long i = 0; i < suite::demo_share(100); ++i)
        add_return(conn,
                   {static_cast<rt::LONG>(first + i), "SR-BULK-" + std::to_string(1000000 + i),
                    i % 2 ? "70" : "35.5", static_cast<short>(i % 2)},
                   today);
}

namespace {
// After the documents, approvals and postings of the other folders.
const suite::DemoRows demo(86, demo_returns);
}  // namespace

}  // namespace debko
