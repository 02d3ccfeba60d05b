// demo_returns.cpp: demo sales returns of the current period in every state:
// entered, approved and allocated to an invoice from the return itself and
// from a customer statement, approved waiting for its inventory return,
// posted, void; each with its inventory return (posted or not);
// --demo-size adds that many more, entered and approved in turn.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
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
};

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
    h.CustID = "C001";
    h.CustTaxto = "C001";
    h.TaxCalc = "N";
    h.CurrencyID = "USD";
    h.Taxable = suite::demo_amount(r.amount);
    h.NetAmt = suite::demo_amount(r.amount);
    h.EntryTime = {today, 1};
    h.Added_by = "clerk";
    h.Approved = r.approved;
    h.Posted = r.posted;
    h.Void_ = r.void_;
    if (!suite::demo_insert(conn, RPTRANSHDR_def(), &h)) return;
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
    in.CustID = "C001";
    in.InvoiceNo = r.trno;
    in.Posted = r.inventory_posted;
    suite::demo_insert(conn, suite::INTRANSHDR_def(), &in);
}

void allocate(db::Connection& conn, rt::LONG no, const std::string& trno, const char* amount, rt::BYTE from_movt) {
    auto invoice = conn.query_value(
        "SELECT MIN(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND TransCode = 3 AND CustID = 'C001'");
    if (!invoice || invoice->is_null()) return;
    RPPMTALLOCATION_Record p;
    p.No_ = no;
    p.TrNo = trno;
    p.SchSiteID = "HQ";
    p.SchSys = static_cast<rt::LONG>(invoice->as_int());
    p.SchNo_ = 1;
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
    };
    for (const Return& r : returns) add_return(conn, r, today);
    allocate(conn, 9402, "SR-DEMO-0002", "80", 0);
    allocate(conn, 9403, "SR-DEMO-0003", "60", 1);
    // --demo-size: that many more, entered and approved in turn.
    auto top = conn.query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    rt::LONG first = static_cast<rt::LONG>(top && !top->is_null() ? top->as_int() : 0) + 1;
    for (long i = 0; i < suite::demo_size(); ++i)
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
