// demo_tax_adjustments.cpp: demo documents for the sales-tax adjustment
// windows, all of HQ/TRADING in the current period with tax numbers: euro and
// pound invoices whose tax rate gives more and less than the commercial one, a
// euro return, a paid invoice, one whose adjustment is posted and one whose
// adjustment is not; --demo-size adds one euro or pound invoice for every hundred invoices.
#include <cstdio>
#include <string>

#include "db/connection.h"
#include "debko/dict/demo.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

struct TaxDoc {
    const char* trno;
    const char* currency;
    const char* tax;
    short trans_code = 3;
    bool low_rate = false;  // the tax rate of the month whose rate is lowest
    short adjusted = 0;     // TaxAdjCreated, with an adjustment written
    short adjustment_posted = 0;
};

class Writer {
  public:
    explicit Writer(db::Connection& conn) : conn_(conn), date_(suite::demo_day(0, 3)) {
        period_ = suite::demo_period_of(date_);
        auto v = conn_.query_value(kCounter);
        next_no_ = v && !v->is_null() ? static_cast<long>(v->as_int()) : 0;
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The tax rate period among this year's and last year's whose rate of the
    // currency is lowest: its tax runs below the commercial rate's.
    rt::LONG low_period(const char* currency) {
        auto v = conn_.query_value(
            "SELECT XRPeriod FROM DBA.QZXRATE WHERE Ccy1 = 'USD' AND Ccy2 = ? AND XRPeriod BETWEEN 101 AND ? "
            "ORDER BY Rate, XRPeriod LIMIT 1",
            {rt::Value(currency), rt::Value::from_int(100 + period_)});
        return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) : 100 + period_;
    }

    // The tax numbers given were taken from the entity's counter.
    void finish() {
        conn_.execute(
            "UPDATE DBA.QZTAXINVOICENO SET LastNo = ? WHERE EntityID = 'TRADING' AND BranchCode = '000'",
            {rt::Value::from_int(next_no_)});
    }

    std::pair<std::string, rt::LONG> add(const TaxDoc& d) {
        RPTRANSHDR_Record h;
        h.SiteID = "HQ";
        h.Sys = next_sys();
        h.PeriodID = period_;
        h.EntityID = "TRADING";
        h.XRPeriod = period_;
        h.XRPeriodTax = d.low_rate ? low_period(d.currency) : 100 + period_;
        h.TrNo = d.trno;
        h.TrDate = date_;
        h.TrType = d.trans_code == 4 ? "SR" : "SI";
        h.TransCode = d.trans_code;
        h.CustID = "C001";
        h.CustTaxto = "C001";
        h.CustSellTo = "C001";
        h.TaxCalc = "E";
        h.CurrencyID = d.currency;
        h.Tax = suite::demo_amount(d.tax);
        h.Taxable = h.Tax * rt::Decimal(10);
        h.NetAmt = h.Taxable + h.Tax;
        h.TOP_ID = "NET30";
        h.TOP_days = 30;
        h.EntryTime = {date_, 1};
        h.Added_by = "clerk";
        h.Approved = 1;
        char no[32];
        std::snprintf(no, sizeof no, "010.000-%02d.%08ld", rt::date_year(date_) % 100, next_no_++);
        h.TaxInvoiceNo = no;
        h.TaxInvoiceDate = date_;
        h.TaxAdjCreated = d.adjusted;
        if (!suite::demo_insert(conn_, RPTRANSHDR_def(), &h)) return {"", 0};
        if (d.adjusted) adjustment(h, d.adjustment_posted);
        return {h.TrNo.str(), h.Sys};
    }

    rt::LONG next_sys() {
        auto v =
            conn_.query_value("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
        return static_cast<rt::LONG>(v->as_int());
    }

  private:
    db::Connection& conn_;
    rt::LONG date_, period_ = 0;
    long next_no_ = 0;
    static constexpr const char* kCounter =
        "SELECT LastNo FROM DBA.QZTAXINVOICENO WHERE EntityID = 'TRADING' AND BranchCode = '000'";

    // A debit adjustment written by an earlier run, as the process writes it.
    void adjustment(const RPTRANSHDR_Record& of, short posted) {
        RPTRANSHDR_Record a;
        a.SiteID = "HQ";
        a.Sys = next_sys();
        a.PeriodID = period_;
        a.EntityID = "TRADING";
        a.XRPeriod = of.XRPeriod;
        a.XRPeriodTax = of.XRPeriodTax;
        std::string of_no = of.TrNo.str();
        a.TrNo = "DNTX-" + of_no.substr(of_no.size() - 4);
        a.TrManualRef = of.TrNo.str();
        a.TrDate = date_;
        a.TrType = "DN";
        a.TransCode = 13;
        a.CustID = "C001";
        a.CustTaxto = "C001";
        a.CustSellTo = "C001";
        a.TaxCalc = "E";
        a.CurrencyID = "USD";
        a.Tax = suite::demo_amount("0.30");
        a.NetAmt = a.Tax;
        a.Note = "Tax adjustment of " + of.TrNo.str();
        a.Remarks = "*TaxAdj*";
        a.EntryTime = {date_, 1};
        a.Added_by = "accountant";
        a.Approved = posted;
        a.Posted = posted;
        if (posted) {
            a.BatchID = "AR-MAIN";
            a.PostedDate = date_;
            a.PostedBy = "accountant";
        }
        suite::demo_insert(conn_, RPTRANSHDR_def(), &a);
    }
};

void demo_tax_adjustments(db::Connection& conn) {
    if (conn.query_value("SELECT 1 FROM DBA.RPTRANSHDR WHERE TrNo = 'TXA-EUR-0001'")) return;
    Writer w(conn);
    const TaxDoc docs[] = {
        {"TXA-EUR-0001", "EUR", "150"},
        {"TXA-GBP-0002", "GBP", "80", 3, true},
        {"TXA-RET-0003", "EUR", "40", 4},
        {"TXA-PAID-0004", "EUR", "60"},
        {"TXA-POST-0005", "EUR", "90", 3, false, 1, 1},
        {"TXA-REDO-0006", "GBP", "70", 3, false, 1, 0},
    };
    for (const TaxDoc& d : docs) {
        auto [trno, sys] = w.add(d);
        if (trno != "TXA-PAID-0004") continue;
        // Paid in part by a payment of the customer's own.
        RPTRANSHDR_Record pay;
        pay.SiteID = "HQ";
        pay.Sys = w.next_sys();
        pay.TrDate = suite::demo_day(0, 3);
        pay.PeriodID = suite::demo_period_of(pay.TrDate);
        pay.XRPeriod = pay.PeriodID;
        pay.EntityID = "TRADING";
        pay.TrType = "PMT";
        pay.TrNo = demo_take_number(conn, "PMT", pay.TrDate);
        pay.TransCode = 14;
        pay.CustID = "C001";
        pay.CurrencyID = "EUR";
        pay.Taxable = suite::demo_amount("100");
        pay.NetAmt = pay.Taxable;
        pay.EntryTime = {pay.TrDate, 9 * 360000 + 1};
        pay.Added_by = "clerk";
        pay.Approved = 1;
        suite::demo_insert(conn, RPTRANSHDR_def(), &pay);
        // The invoice's schedule row first: an allocation names the row it pays.
        auto net = conn.query_value("SELECT NetAmt FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = ?",
                                    {rt::Value::from_int(sys)});
        RPPMTSCH_Record s;
        s.SiteID = "HQ";
        s.Sys = sys;
        s.No_ = 1;
        s.DueDate = pay.TrDate + 30;
        s.Amount = db::convert_for_field(*net, rt::Value::Kind::Decimal, 4).as_decimal();
        suite::demo_insert(conn, RPPMTSCH_def(), &s);
        RPPMTALLOCATION_Record a;
        a.TrNo = pay.TrNo.str();
        a.TRDate = pay.TrDate;
        a.SchSiteID = "HQ";
        a.SchSys = sys;
        a.SchNo_ = 1;
        a.Amount = pay.NetAmt;
        a.DateAllocated = rt::today();
        suite::demo_insert(conn, RPPMTALLOCATION_def(), &a);
    }
    for (long i = 0; i < suite::demo_share(100); ++i) {
        std::string no = "TXB-" + std::to_string(1000000 + i);
        w.add({no.c_str(), i % 2 ? "GBP" : "EUR", i % 3 ? "25" : "12.5", 3, i % 4 == 1});
    }
    w.finish();
}

// After the documents' demo, whose payment pays one of these.
const suite::DemoRows demo(66, demo_tax_adjustments);

}  // namespace

}  // namespace debko
