// demo_payment.cpp: demo schedules and allocations over the demo documents:
// every invoice and debit adjustment scheduled (one row of its net amount, due
// after its term), one invoice in two rows, an instalment sale in three rows
// of principal and interest; the paid invoice's row allocated by its payment;
// a customer's invoice part paid by an approved payment, by a payment not yet
// approved and by a void one; an invoice of the same customer in the other
// entity; an invoice held on a collection sheet. Written only over demo
// documents that have no schedule yet, so a second run writes nothing.
#include <string>
#include <utility>
#include <vector>

#include "debko/dict/demo.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

using suite::demo_amount;

class Demo {
  public:
    explicit Demo(db::Connection& conn) : conn_(conn) {}

    // A document without lines, carrying its amount itself.
    RPTRANSHDR_Record header(const char* site, const char* entity, const char* type, short trans,
                             const char* customer, const char* amount, short approved, int months_back,
                             int day) {
        RPTRANSHDR_Record h;
        h.SiteID = site;
        auto sys =
            conn_.query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = ?", {rt::Value(site)});
        h.Sys = sys && !sys->is_null() ? static_cast<rt::LONG>(sys->as_int()) + 1 : 1;
        h.TrDate = suite::demo_day(months_back, day);
        h.PeriodID = suite::demo_period_of(h.TrDate);
        h.XRPeriod = h.PeriodID;
        h.EntityID = entity;
        h.TrNo = demo_take_number(conn_, type, h.TrDate);
        h.TrManualRef = std::string("Ref ") + customer + "/" + std::to_string(h.Sys);
        h.TrType = type;
        h.TransCode = trans;
        h.CustID = customer;
        h.TOP_days = 30;
        h.CurrencyID = "USD";
        h.Taxable = demo_amount(amount);
        h.NetAmt = demo_amount(amount);
        h.EntryTime = {h.TrDate, 10 * 360000 + 1};
        h.Added_by = "clerk";
        h.Changed_by = "clerk";
        h.Approved = approved;
        h.String1 = "SALES";
        suite::demo_insert(conn_, RPTRANSHDR_def(), &h);
        return h;
    }

    void schedule(const RPTRANSHDR_Record& h, rt::LONG no, const rt::Decimal& amount, int due_days,
                  const char* principal = nullptr, const char* interest = nullptr,
                  const std::string& remarks = "") {
        RPPMTSCH_Record r;
        r.SiteID = h.SiteID;
        r.Sys = h.Sys;
        r.No_ = no;
        r.DueDate = h.TrDate + due_days;
        r.Amount = amount;
        if (principal) r.PrincipalAmt = demo_amount(principal);
        if (interest) r.InterestAmt = demo_amount(interest);
        r.Remarks = remarks;
        suite::demo_insert(conn_, RPPMTSCH_def(), &r);
    }

    // The database numbers the row.
    void allocate(const RPTRANSHDR_Record& payer, const RPTRANSHDR_Record& invoice, rt::LONG no,
                  const rt::Decimal& amount) {
        RPPMTALLOCATION_Record a;
        a.TrNo = payer.TrNo;
        a.TRDate = payer.TrDate;
        a.SchSiteID = invoice.SiteID;
        a.SchSys = invoice.Sys;
        a.SchNo_ = no;
        a.Amount = amount;
        a.DateAllocated = payer.TrDate;
        a.FromMovt = payer.Approved ? 1 : 0;
        a.FormEntry = 1;
        suite::demo_insert(conn_, RPPMTALLOCATION_def(), &a);
    }

    bool find(const char* number, RPTRANSHDR_Record& h) {
        auto sys = conn_.query_value("SELECT Sys FROM DBA.RPTRANSHDR WHERE TrNo = ?", {rt::Value(number)});
        auto site =
            conn_.query_value("SELECT SiteID FROM DBA.RPTRANSHDR WHERE TrNo = ?", {rt::Value(number)});
        if (!sys || !site) return false;
        return read(site->as_text(), static_cast<rt::LONG>(sys->as_int()), h);
    }

    bool read(const std::string& site, rt::LONG sys, RPTRANSHDR_Record& h) {
        auto st = conn_.prepare(
            "SELECT TrNo, TrDate, NetAmt, Approved, CustID, TransCode, TOP_days FROM "
            "DBA.RPTRANSHDR WHERE SiteID = ? AND Sys = ?");
        st->bind(1, rt::Value(site));
        st->bind(2, rt::Value::from_int(sys));
        if (!st->step()) return false;
        h = RPTRANSHDR_Record();
        h.SiteID = site;
        h.Sys = sys;
        h.TrNo = st->column_as(0, rt::Value::Kind::Text).as_text();
        h.TrDate = st->column_as(1, rt::Value::Kind::Date).as_date();
        h.NetAmt = st->column_as(2, rt::Value::Kind::Decimal).as_decimal();
        h.Approved = static_cast<rt::SHORT>(st->column_as(3, rt::Value::Kind::Int).as_int());
        h.CustID = st->column_as(4, rt::Value::Kind::Text).as_text();
        h.TransCode = static_cast<rt::SHORT>(st->column_as(5, rt::Value::Kind::Int).as_int());
        h.TOP_days = static_cast<rt::SHORT>(st->column_as(6, rt::Value::Kind::Int).as_int());
        return true;
    }

  private:
    db::Connection& conn_;
};

// Invoice numbers of the demo documents by their place among the demo's invoices.
std::string nth_invoice_number(db::Connection& conn, const char* customer, int n) {
    auto st = conn.prepare(
        "SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 3 AND CustID = ? AND COALESCE(Void_, 0) = 0 "
        "AND Approved = 1 ORDER BY SiteID, Sys");
    st->bind(1, rt::Value(customer));
    for (int i = 0; st->step(); ++i)
        if (i == n) return st->column_as(0, rt::Value::Kind::Text).as_text();
    return {};
}

}  // namespace

void demo_payment(db::Connection& conn) {
    if (!suite::demo_has_rows(conn, RPTRANSHDR_def()) || suite::demo_has_rows(conn, RPPMTSCH_def())) return;
    Demo demo(conn);
    RPTRANSHDR_Record two_rows, instalments, paid, payment;
    std::string two_rows_no = nth_invoice_number(conn, "C002", 0);
    std::string instalments_no = nth_invoice_number(conn, "C002", 1);
    std::string paid_no = nth_invoice_number(conn, "C001", 0);
    bool have_two = !two_rows_no.empty() && demo.find(two_rows_no.c_str(), two_rows);
    bool have_instalments = !instalments_no.empty() && demo.find(instalments_no.c_str(), instalments);
    bool have_paid = !paid_no.empty() && demo.find(paid_no.c_str(), paid);

    // Every invoice and debit adjustment of the demo, however many, with one row.
    {
        auto st = conn.prepare(
            "SELECT SiteID, Sys FROM DBA.RPTRANSHDR WHERE TransCode IN (3, 13) ORDER BY SiteID, Sys");
        std::vector<std::pair<std::string, rt::LONG>> docs;
        while (st->step())
            docs.emplace_back(st->column_as(0, rt::Value::Kind::Text).as_text(),
                              static_cast<rt::LONG>(st->column_as(1, rt::Value::Kind::Int).as_int()));
        for (const auto& [site, sys] : docs) {
            RPTRANSHDR_Record h;
            if (!demo.read(site, sys, h)) continue;
            if (have_two && site == two_rows.SiteID.str() && sys == two_rows.Sys) continue;
            if (have_instalments && site == instalments.SiteID.str() && sys == instalments.Sys) continue;
            demo.schedule(h, 1, h.NetAmt.value(), h.TOP_days);
        }
    }

    if (have_two) {
        // 60 % after the term, the rest a month later.
        rt::Decimal first = rt::ROUND(two_rows.NetAmt.value() * demo_amount("0.6"), demo_amount("0.01"));
        demo.schedule(two_rows, 1, first, 30, nullptr, nullptr, "First part");
        demo.schedule(two_rows, 2, two_rows.NetAmt.value() - first, 60, nullptr, nullptr, "Balance");
        // An approved payment pays part of the first row; one not yet approved
        // and a void one the second.
        RPTRANSHDR_Record approved = demo.header("HQ", "TRADING", "PMT", 14, "C002", "200", 1, 0, 11);
        demo.allocate(approved, two_rows, 1, demo_amount("200"));
        RPTRANSHDR_Record pending = demo.header("HQ", "TRADING", "PMT", 14, "C002", "100", 0, 0, 12);
        demo.allocate(pending, two_rows, 2, demo_amount("100"));
        RPTRANSHDR_Record voided = demo.header("HQ", "TRADING", "PMT", 14, "C002", "50", 1, 0, 13);
        demo.allocate(voided, two_rows, 2, demo_amount("50"));
        conn.execute(
            "UPDATE DBA.RPTRANSHDR SET Void_ = 1, VoidDate = TrDate, VoidBy = 'accountant', Note = "
            "'Bounced cheque' WHERE SiteID = ? AND Sys = ?",
            {rt::Value(voided.SiteID.str()), rt::Value::from_int(voided.Sys)});
    }
    if (have_instalments) {
        // An instalment sale: three months of principal with interest on top.
        rt::Decimal total = instalments.NetAmt.value();
        rt::Decimal interest = rt::ROUND(total * demo_amount("0.03"), demo_amount("0.01"));
        rt::Decimal principal = total - interest * rt::Decimal(3);
        rt::Decimal part = rt::ROUND(principal / rt::Decimal(3), demo_amount("0.01"));
        for (rt::LONG no = 1; no <= 3; ++no) {
            rt::Decimal p = no == 3 ? principal - part * rt::Decimal(2) : part;
            std::string ps = p.to_string(), is = interest.to_string();
            demo.schedule(instalments, no, p + interest, 30 * static_cast<int>(no), ps.c_str(), is.c_str(),
                          "Instalment " + std::to_string(no));
        }
    }
    // The paid invoice: its payment (the demo's first one of the customer) allocated in full.
    auto payment_no = conn.query_value(
        "SELECT TrNo FROM DBA.RPTRANSHDR WHERE TransCode = 14 AND CustID = 'C001' AND Approved = 1 ORDER BY "
        "SiteID, Sys");
    if (have_paid && payment_no && demo.find(payment_no->as_text().c_str(), payment))
        demo.allocate(payment, paid, 1, paid.NetAmt.value());

    // The same customer owes in the other entity too, and has an invoice held on a sheet.
    RPTRANSHDR_Record other = demo.header("SOUTH", "DISTRIB", "DSI", 3, "C001", "480", 1, 0, 3);
    demo.schedule(other, 1, other.NetAmt.value(), 30);
    RPTRANSHDR_Record held = demo.header("HQ", "TRADING", "SI", 3, "C001", "320", 1, 1, 15);
    demo.schedule(held, 1, demo_amount("160"), 30);
    demo.schedule(held, 2, demo_amount("160"), 60);
    ARCOLLECTIONDTL_Record line;
    line.SiteID = "HQ";
    line.Sys = 1;
    line.InvoiceNo = held.TrNo;
    line.SchNo = 1;
    line.CollStatus = 2;
    line.CollectorID = "COL01";
    line.Selected = kHeldOnSheet;
    suite::demo_insert(conn, ARCOLLECTIONDTL_def(), &line);
}

}  // namespace debko
