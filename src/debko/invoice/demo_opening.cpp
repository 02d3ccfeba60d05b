// demo_opening.cpp: demo opening-balance invoices (see demo.h) of the manual
// opening-balance type in the opening-balance period, each with its schedule
// and approver rows, so that TSales and fSales have something to show: one
// approved, one posted, one void, one printed, open ones in three currencies
// and, with --demo-size N, one for every hundred invoices. Written once: a second run finds the
// manual reference of its first invoice and writes nothing.
#include <string>

#include "debko/dict/tables.h"
#include "debko/invoice/demo.h"
#include "runtime/date.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

constexpr const char* kMark = "Opening balance, approved";
constexpr const char* kApprovers[] = {"accountant"};  // the standard set's approver

struct OpeningDoc {
    const char* no;
    const char* customer;
    const char* currency;
    const char* taxable;
    const char* tax;
    const char* ref;
    short approved, posted;
    rt::BYTE printed, void_;
};

const OpeningDoc kDocs[] = {
    {"OB-0001", "C001", "USD", "1200", "120", kMark, 1, 0, 0, 0},
    {"OB-0002", "C001", "USD", "860", "86", "Opening balance, posted", 1, 1, 1, 0},
    {"OB-0003", "C002", "EUR", "640", "0", "Opening balance, void", 0, 0, 0, 1},
    {"OB-0004", "C001", "GBP", "415.5", "41.55", "Opening balance, printed", 0, 0, 1, 0},
    {"OB-0005", "C002", "EUR", "2300", "230", "Opening balance in euro", 0, 0, 0, 0},
};

rt::LONG next_sys(db::Connection& conn) {
    auto v = conn.query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) + 1 : 1;
}

void add(db::Connection& conn, const OpeningDoc& d, rt::LONG period, rt::LONG date) {
    RPTRANSHDR_Record h;
    h.SiteID = "HQ";
    h.Sys = next_sys(conn);
    h.PeriodID = period;
    h.XRPeriod = period;
    h.TrDate = date;
    h.EntityID = "TRADING";
    h.TrType = "OBI";
    h.TrNo = d.no;
    h.TrManualRef = d.ref;
    h.TransCode = 3;
    h.CustID = d.customer;
    h.CurrencyID = d.currency;
    rt::Decimal tax = suite::demo_amount(d.tax);
    h.TaxCalc = tax.is_zero() ? "N" : "E";
    h.Taxable = suite::demo_amount(d.taxable);
    h.Tax = tax;
    h.NetAmt = suite::demo_amount(d.taxable) + tax;
    h.EntryTime = {date, 9 * 360000 + 1};
    h.Added_by = "accountant";
    h.Approved = d.approved;
    h.Posted = d.posted;
    h.Printed = d.printed;
    h.Void_ = d.void_;
    if (!suite::demo_insert(conn, RPTRANSHDR_def(), &h)) return;
    // Two instalments of the net amount, the second taking what is left.
    rt::Decimal first = (rt::Decimal(h.NetAmt) / rt::Decimal(2)).rescale(2);
    rt::Decimal amounts[] = {first, rt::Decimal(h.NetAmt) - first};
    for (int n = 0; n < 2; ++n) {
        RPPMTSCH_Record s;
        s.SiteID = "HQ";
        s.Sys = h.Sys;
        s.No_ = n + 1;
        s.DueDate = date + 30 * (n + 1);
        s.Amount = amounts[n];
        suite::demo_insert(conn, RPPMTSCH_def(), &s);
    }
    short no = 0;
    for (const char* login : kApprovers) {
        RPTRHDRAPPROVAL_Record a;
        a.SiteID = "HQ";
        a.Sys = h.Sys;
        a.ApproverNo = ++no;
        a.ApproverID = login;
        a.Approved = d.approved;
        a.ApprovedDate = d.approved ? date : 0;
        a.DetailPK = 9001;
        suite::demo_insert(conn, RPTRHDRAPPROVAL_def(), &a);
    }
}

}  // namespace

void demo_opening(db::Connection& conn) {
    auto done =
        conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrManualRef = ?", {rt::Value(kMark)});
    if (done && done->as_int() > 0) return;
    auto opening = conn.query_value("SELECT COUNT(*) FROM DBA.QZPERIOD WHERE OpeningPeriod = 1");
    if (!opening || opening->as_int() == 0)
        conn.execute(
            "UPDATE DBA.QZPERIOD SET OpeningPeriod = 1 WHERE PeriodID = (SELECT MIN(PeriodID) FROM "
            "DBA.QZPERIOD)");
    // Opening balances are still entered there: AR keeps the period open.
    conn.execute("UPDATE DBA.QZPERIOD SET ARStatus = 0 WHERE OpeningPeriod = 1");
    auto period = conn.query_value("SELECT MIN(PeriodID) FROM DBA.QZPERIOD WHERE OpeningPeriod = 1");
    auto start = conn.query_value("SELECT MIN(StartDate) FROM DBA.QZPERIOD WHERE OpeningPeriod = 1");
    if (!period || period->is_null() || !start || start->is_null()) return;
    auto id = static_cast<rt::LONG>(period->as_int());
    rt::LONG day = start->as_date();
    int n = 0;
    for (const OpeningDoc& d : kDocs) add(conn, d, id, day + ++n);
    for (long k = 1; k <= suite::demo_share(100); ++k) {
        std::string no = "OB-B" + std::to_string(k);
        std::string ref = "Opening balance " + std::to_string(k);
        OpeningDoc d{
            no.c_str(), k % 2 ? "C001" : "C002", k % 3 ? "USD" : "EUR", "100", "10", ref.c_str(), 0, 0, 0, 0};
        add(conn, d, id, day + 1 + static_cast<rt::LONG>(k % 25));
    }
}

}  // namespace debko
