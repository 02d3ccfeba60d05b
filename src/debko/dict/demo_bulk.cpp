// demo_bulk.cpp: the host's --demo-size N: N more sales invoices of site HQ,
// written after every other demo row so that no filler reads them again. They
// are spread over the customers, the demo's periods and the draft, approved
// and posted states, each with its lines, tax rows, schedule and approver row;
// the posted ones get their journals through the posting run, and one in six
// is paid in full by a payment of its own and its allocation. Written in
// chunks, many rows to a statement (pipelined on a server), with the progress
// reported after each chunk.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "appframe/schema.h"
#include "debko/dict/demo.h"
#include "debko/dict/rppayment.h"
#include "debko/dict/rptransdtl.h"
#include "debko/dict/rptranshdr.h"
#include "debko/dict/rptrhdrapproval.h"
#include "debko/dict/rptrtype.h"
#include "runtime/date.h"
#include "suite/dbproc/gl_posting.h"
#include "suite/demo_phase.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"

namespace debko {

namespace {

using suite::demo_amount;

constexpr long kChunk = 20000;
// A multiple of the twelve kinds, so that most statements hold as many rows.
constexpr long kHeadersPerFlush = 120;
const char* const kCustomers[] = {"C001", "C002", "C003", "C005", "C006"};

// The lines of one of the twelve kinds of bulk invoice, their totals worked
// out once (the database adds the lines into the header as they are written).
struct Kind {
    std::vector<RPTRANSDTL_Record> lines;
    rt::Decimal taxable, tax, net;
};

Kind kind_of(int k) {
    static const char* const items[][2] = {
        {"ITM-1001", "PCS"}, {"ITM-1002", "PCS"}, {"SRV-INSTALL", "HR"}, {"SRV-DELIVERY", "TRIP"}};
    struct Line {
        const char *item, *unit, *qty, *price, *length = "0", *width = "0", *height = "0", *qty2 = "0";
    };
    std::vector<Line> lines{{items[k % 4][0], items[k % 4][1], "1", k % 3 ? "45" : "79.5"}};
    // Some have more lines: beams sold by the cubic metre, paint also counted in litres.
    if (k % 3 >= 1) lines.push_back({"ITM-2001", "M3", "10", "1100", "4", "0.06", "0.12"});
    if (k % 3 == 2) lines.push_back({"ITM-2002", "CAN", "2", "24.5", "0", "0", "0", "10"});
    const rt::Decimal hundred(100), cent = demo_amount("0.01");
    Kind kind;
    rt::LONG no = 0;
    for (const Line& l : lines) {
        RPTRANSDTL_Record r;
        r.LineNo = ++no;
        r.TransCode = 3;
        r.ItemID = l.item;
        r.Description = l.item;
        r.UnitID = l.unit;
        r.QT = demo_amount(l.qty);
        r.Length_ = demo_amount(l.length);
        r.Width_ = demo_amount(l.width);
        r.Height = demo_amount(l.height);
        const bool volume = !demo_amount(l.length).is_zero();
        const rt::Decimal qty =
            volume ? demo_amount(l.qty) * demo_amount(l.length) * demo_amount(l.width) * demo_amount(l.height)
                   : demo_amount(l.qty);
        r.Qty = qty;
        r.Qty2 = demo_amount(l.qty2);
        r.UnitPrice = demo_amount(l.price);
        const rt::Decimal gross = qty * demo_amount(l.price);
        const rt::Decimal tax = rt::ROUND(gross * rt::Decimal(10) / hundred, cent);
        r.GrossAmt = gross;
        r.Taxable = gross;
        r.TaxAmt = tax;
        r.NetAmt = gross + tax;
        r.LineType = "T";
        kind.taxable = kind.taxable + gross;
        kind.tax = kind.tax + tax;
        kind.net = kind.net + gross + tax;
        kind.lines.push_back(r);
    }
    return kind;
}

// SQLite checks every column's range on every row, two thirds of its write;
// the bulk's rows are built here from typed records whose values are known to
// fit (their dates inside the periods). Back on before anything else writes.
class Unchecked {
  public:
    explicit Unchecked(db::Connection& conn) : conn_(conn) { set(true); }
    ~Unchecked() {
        try {
            set(false);
        } catch (const db::DbError&) {
            // The connection is lost: nothing writes on it any more.
        }
    }
    Unchecked(const Unchecked&) = delete;
    Unchecked& operator=(const Unchecked&) = delete;

  private:
    void set(bool on) {
        if (conn_.engine() == db::Engine::SQLite)
            conn_.execute(on ? "PRAGMA ignore_check_constraints = ON"
                             : "PRAGMA ignore_check_constraints = OFF");
    }
    db::Connection& conn_;
};

rt::LONG first_free(db::Connection& conn, const std::string& sql) {
    auto v = conn.query_value(sql);
    return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) + 1 : 1;
}

// Numbers of a type taken from its counters in memory and written back once.
class Numbers {
  public:
    Numbers(db::Connection& conn, std::string type) : conn_(conn), type_(std::move(type)) {
        auto cl = conn.query_value("SELECT CL FROM DBA.RPTRTYPE WHERE TrType = ?", {rt::Value(type_)});
        auto kind =
            conn.query_value("SELECT Numbering FROM DBA.RPTRTYPE WHERE TrType = ?", {rt::Value(type_)});
        width_ = cl ? static_cast<int>(cl->as_int()) : 5;
        by_year_ = kind && rt::clip(kind->as_text()) == "5";
    }
    std::string take(rt::LONG date) {
        const std::string seq = by_year_ ? std::to_string(rt::date_year(date)) : "";
        auto it = next_.find(seq);
        if (it == next_.end()) {
            auto v = conn_.query_value("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = ? AND SeqSet = ?",
                                       {rt::Value(type_), rt::Value(seq)});
            it = next_.emplace(seq, v ? static_cast<long>(v->as_int()) : 1).first;
        }
        char counter[24];
        std::snprintf(counter, sizeof counter, "%0*ld", width_, it->second++);
        return (type_ + seq + counter).substr(0, 15);
    }
    void write_back() {
        for (const auto& [seq, next] : next_) {
            if (conn_.execute("UPDATE DBA.RPNUMBERING SET NextNo = ? WHERE TrType = ? AND SeqSet = ?",
                              {rt::Value::from_int(next), rt::Value(type_), rt::Value(seq)}) > 0)
                continue;
            RPNUMBERING_Record r;
            r.TrType = type_;
            r.SeqSet = seq;
            r.NextNo = static_cast<rt::LONG>(next);
            suite::demo_insert(conn_, RPNUMBERING_def(), &r);
        }
    }

  private:
    db::Connection& conn_;
    std::string type_;
    int width_ = 5;
    bool by_year_ = false;
    std::map<std::string, long> next_;
};

RPTRANSHDR_Record header(rt::LONG sys, rt::LONG date, const std::string& no, const char* type, short trans,
                         const char* customer) {
    RPTRANSHDR_Record h;
    h.SiteID = "HQ";
    h.Sys = sys;
    h.TrDate = date;
    h.PeriodID = suite::demo_period_of(date);
    h.XRPeriod = h.PeriodID;
    h.XRPeriodTax = 100 + h.PeriodID;
    h.EntityID = "TRADING";
    h.TrNo = no;
    h.TrManualRef = std::string("Ref ") + customer + "/" + std::to_string(sys);
    h.TrType = type;
    h.TransCode = trans;
    h.CustID = customer;
    h.CustTaxto = customer;
    h.CustSellTo = customer;
    h.TOP_days = 30;
    h.TOP_ID = "NET30";
    h.CurrencyID = "USD";
    h.EntryTime = {date, 9 * 360000 + 30 * 6000 + 1};
    h.Added_by = "clerk";
    h.Changed_by = "clerk";
    h.String1 = "SALES";
    return h;
}

// The state of the i-th invoice: 0 a draft, 1 approved, 2 posted.
int state_of(long i) {
    return static_cast<int>(i % 3);
}
bool paid(long i) {
    return state_of(i) != 0 && i % 4 == 1;
}

}  // namespace

void demo_bulk_documents(db::Connection& conn) {
    const long n = suite::demo_size();
    if (n <= 0) return;
    suite::demo_phase("the invoices");
    suite::demo_progress(0, n);
    std::vector<Kind> kinds;
    for (int k = 0; k < 12; ++k) kinds.push_back(kind_of(k));
    const rt::LONG first = first_free(conn, "SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    Numbers invoice_numbers(conn, "SI");

    // The run posts only what it is meant to: the other demo documents waiting
    // to be posted are set aside meanwhile, and the demo's closed periods are
    // opened, as they were when their documents were posted.
    conn.execute("UPDATE DBA.RPTRANSHDR SET Approved = 9 WHERE Approved = 1 AND Posted = 0");
    auto open = std::make_optional<DemoPeriodsOpened>(conn);

    // The rows go in without the tables' indexes, made again once they are
    // all in; the posting run finds its documents by date.
    const af::TableDef* const tables[] = {&RPTRANSHDR_def(), &RPTRANSDTL_def(),      &RPTRANSTAXDTL_def(),
                                          &RPPMTSCH_def(),   &RPTRHDRAPPROVAL_def(), &RPPMTALLOCATION_def()};
    // (SQLite: a server session's open reads of a table keep its indexes in place.)
    const bool without_indexes = conn.engine() == db::Engine::SQLite;
    for (const af::TableDef* t : tables)
        if (without_indexes)
            af::drop_indexes(
                conn, *t,
                t == &RPTRANSHDR_def() ? std::vector<std::string>{"KEY_TrDate"} : std::vector<std::string>{});

    std::vector<std::pair<rt::LONG, std::string>> paid_invoices;  // (i, number)
    suite::DemoAppender lines(conn, RPTRANSDTL_def()), taxes(conn, RPTRANSTAXDTL_def()),
        schedules(conn, RPPMTSCH_def()), approvers(conn, RPTRHDRAPPROVAL_def()),
        headers(conn, RPTRANSHDR_def());
    // The side rows reach the database before their headers.
    auto flush = [&] {
        for (suite::DemoAppender* a : {&lines, &taxes, &schedules, &approvers, &headers}) a->flush();
    };
    for (long from = 0; from < n; from += kChunk) {
        const long to = std::min(n, from + kChunk);
        {
            db::BulkWrites bulk(conn);
            Unchecked unchecked(conn);
            for (long i = from; i < to; ++i) {
                const Kind& kind = kinds[static_cast<size_t>(i % 12)];
                const rt::LONG date = suite::demo_spread_day(i, n);
                const char* customer = kCustomers[i % 5];
                const int state = state_of(i);
                RPTRANSHDR_Record h = header(first + static_cast<rt::LONG>(i), date,
                                             invoice_numbers.take(date), "SI", 3, customer);
                h.TaxCalc = "E";
                h.SalesRepID = i % 2 ? "SR02" : "SR01";
                // Approved when posted; the approved ones waiting are approved after the run.
                h.Approved = state == 2 ? 1 : 0;
                if (state != 0) {
                    char no[32];
                    std::snprintf(no, sizeof no, "010.000-%02d.%08ld", rt::date_year(date) % 100,
                                  20000000 + i);
                    h.TaxInvoiceNo = no;
                    h.TaxInvoiceDate = date;
                }
                // The side rows first: the database's totals and approval
                // upkeep find no header yet, which comes with its totals.
                for (RPTRANSDTL_Record r : kind.lines) {
                    r.SiteID = h.SiteID;
                    r.Sys = h.Sys;
                    r.PeriodID = h.PeriodID;
                    lines.add(&r);
                    RPTRANSTAXDTL_Record t;
                    t.SiteID = r.SiteID;
                    t.Sys = r.Sys;
                    t.LineNo = r.LineNo;
                    t.TypeID = "VAT";
                    t.TaxAmt = r.TaxAmt.value();
                    taxes.add(&t);
                }
                RPPMTSCH_Record s;
                s.SiteID = h.SiteID;
                s.Sys = h.Sys;
                s.No_ = 1;
                s.DueDate = date + 30;
                s.Amount = kind.net;
                schedules.add(&s);
                RPTRHDRAPPROVAL_Record a;
                a.SiteID = h.SiteID;
                a.Sys = h.Sys;
                a.ApproverNo = 1;
                a.GroupNo = 1;
                a.ApproverID = "clerk";
                a.Approved = h.Approved;
                a.ApprovedDate = h.Approved ? date : 0;
                approvers.add(&a);
                h.Taxable = kind.taxable;
                h.Tax = kind.tax;
                h.NetAmt = kind.net;
                headers.add(&h);
                if (paid(i)) paid_invoices.push_back({i, std::string(h.TrNo.view())});
                if ((i + 1 - from) % kHeadersPerFlush == 0) flush();
            }
            flush();
            bulk.finish();
        }
        // The chunk's posted ones (the earlier chunks' are posted already).
        suite::dbproc::gl::RunRange range;
        range.from_date = suite::demo_spread_day(from, n);
        range.to_date = suite::demo_spread_day(to - 1, n);
        range.from_type = range.to_type = "SI";
        range.from_no = "";
        range.to_no = "~";
        range.from_entity = range.to_entity = "TRADING";
        range.login = "ADMIN";
        suite::dbproc::gl::post_run(conn, range, "AR-MAIN");
        suite::demo_progress(to, n);
    }
    invoice_numbers.write_back();

    suite::demo_phase("the payments of the paid invoices");
    // The paid ones: a payment of its own, approved, ten days on (yesterday at the latest).
    Numbers payment_numbers(conn, "PMT");
    rt::LONG pay_sys = first + static_cast<rt::LONG>(n);
    rt::LONG alloc_no = first_free(conn, "SELECT MAX(No_) FROM DBA.RPPMTALLOCATION");
    const rt::LONG yesterday = rt::today() - 1;
    suite::DemoAppender payments(conn, RPTRANSHDR_def()), allocations(conn, RPPMTALLOCATION_def());
    for (size_t from = 0; from < paid_invoices.size(); from += kChunk) {
        db::BulkWrites bulk(conn);
        Unchecked unchecked(conn);
        for (size_t j = from; j < std::min(paid_invoices.size(), from + kChunk); ++j) {
            const long i = paid_invoices[j].first;
            const rt::LONG date = std::min(yesterday, suite::demo_spread_day(i, n) + 10);
            const rt::Decimal amount = kinds[static_cast<size_t>(i % 12)].net;
            const char* customer = kCustomers[i % 5];
            RPTRANSHDR_Record p = header(pay_sys++, date, payment_numbers.take(date), "PMT", 14, customer);
            p.TaxCalc = "N";
            p.SalesRepID = "SR01";
            p.Taxable = amount;
            p.NetAmt = amount;
            p.Approved = 1;
            p.Note = "Payment of " + paid_invoices[j].second;
            payments.add(&p);
            RPPMTALLOCATION_Record a;
            a.No_ = alloc_no++;
            a.TrNo = p.TrNo;
            a.TRDate = date;
            a.SchSiteID = "HQ";
            a.SchSys = first + static_cast<rt::LONG>(i);
            a.SchNo_ = 1;
            a.Amount = amount;
            a.DateAllocated = date;
            a.FromMovt = 1;
            a.FormEntry = 1;
            allocations.add(&a);
        }
        payments.flush();
        allocations.flush();
        bulk.finish();
    }
    payment_numbers.write_back();

    // The approved ones waiting, approved on their day.
    suite::demo_phase("the approvals");
    conn.execute(
        "UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 1, ApprovedDate = (SELECT h.TrDate FROM DBA.RPTRANSHDR h "
        "WHERE h.SiteID = RPTRHDRAPPROVAL.SiteID AND h.Sys = RPTRHDRAPPROVAL.Sys) WHERE SiteID = 'HQ' AND "
        "Sys >= ? AND Sys < ? AND Approved = 0 AND (Sys - ?) % 3 = 1",
        {rt::Value::from_int(first), rt::Value::from_int(first + n), rt::Value::from_int(first)});
    open.reset();
    conn.execute("UPDATE DBA.RPTRANSHDR SET Approved = 1 WHERE Approved = 9");
    if (without_indexes) {
        suite::demo_phase("the indexes");
        for (const af::TableDef* t : tables) af::create_indexes(conn, *t);
    }
}

}  // namespace debko
