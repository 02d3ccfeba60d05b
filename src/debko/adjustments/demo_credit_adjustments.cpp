// demo_credit_adjustments.cpp: demo credit adjustments of the current period
// in every state on both tabs of their list: a draft, one allocated in part,
// approved ones allocated from a document and from a customer statement, one
// whose amount was copied from its allocation, posted, void, a system one, and
// two passed on to another customer with their coupled debit adjustments (one
// couple posted), one made for an open invoice by the database routine of the
// credit adjustment for an open invoice; --demo-size adds one for every hundred invoices
// drafts and approved ones.
#include <string>
#include <vector>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/dbproc/registry.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

struct Credit {
    rt::LONG sys;
    const char* type;
    const char* trno;
    const char* amount;
    short approved = 0;
    short posted = 0;
    rt::BYTE void_ = 0;
    const char* remarks = "";
    const char* other = "";                                     // passed on to this customer
    std::vector<std::pair<const char*, int>> allocations = {};  // amount, FromMovt
};

const Credit kCredits[] = {
    {9301, "CN", "CN-DEMO-0001", "50", 0, 0, 0, "Goodwill, not yet allocated"},
    {9302, "CN", "CN-DEMO-0002", "80", 0, 0, 0, "Allocated in part", "", {{"30", 0}}},
    {9303, "CN", "CN-DEMO-0003", "60", 1, 0, 0, "Allocated to DN-DEMO-0001", "", {{"60", 0}}},
    {9304, "CN", "CN-DEMO-0004", "40", 1, 0, 0, "Allocated from the statement", "", {{"40", 1}}},
    {9305, "CN", "CN-DEMO-0005", "20", 0, 0, 0, "Amount copied from its allocation", "", {{"20", 0}}},
    {9306, "CN", "CN-DEMO-0006", "25", 1, 1, 0, "Posted"},
    {9307, "CN", "CN-DEMO-0007", "15", 0, 0, 1, "Entered twice"},
    {9308, "TXA", "TXA-DEMO-0001", "7.5", 1, 0, 0, "Made by the system"},
    {9309, "CN", "CN-DEMO-0009", "70", 1, 0, 0, "Passed on to C003", "C003"},
    {9310, "CN", "CN-DEMO-0010", "45", 1, 0, 0, "Passed on to C002, couple posted", "C002"},
};

void add_header(db::Connection& conn, rt::LONG sys, const char* type, const char* trno, int code,
                const char* customer, const char* amount, short approved, short posted, rt::BYTE void_,
                const char* remarks, rt::LONG today) {
    RPTRANSHDR_Record h;
    h.SiteID = "HQ";
    h.Sys = sys;
    h.PeriodID = suite::demo_period_of(today);
    h.EntityID = "TRADING";
    h.XRPeriod = h.PeriodID;
    h.XRPeriodTax = 100 + h.PeriodID;
    h.TrNo = trno;
    h.TrDate = today;
    h.TrType = type;
    h.TransCode = static_cast<rt::SHORT>(code);
    h.CustID = customer;
    h.CustTaxto = customer;
    h.TaxCalc = "N";
    h.CurrencyID = "USD";
    h.Taxable = suite::demo_amount(amount);
    h.NetAmt = suite::demo_amount(amount);
    h.COAID = suite::demo_coaid(conn, "TR-6400");
    h.ContraListID = "FREIGHT";
    h.Remarks = remarks;
    h.EntryTime = {today, 1};
    h.Added_by = "clerk";
    h.Approved = approved;
    h.Posted = posted;
    h.Void_ = void_;
    if (!suite::demo_insert(conn, RPTRANSHDR_def(), &h)) return;
    RPTRHDRAPPROVAL_Record r;
    r.SiteID = "HQ";
    r.Sys = sys;
    r.ApproverNo = 1;
    r.ApproverID = "clerk";
    r.Approved = approved;
    r.ApprovedDate = approved ? today : 0;
    suite::demo_insert(conn, RPTRHDRAPPROVAL_def(), &r);
}

// 5 % of SI-OPEN-0060, made as the process window makes it.
void for_open_invoice(db::Connection& conn, rt::LONG today) {
    const suite::dbproc::Proc* create = suite::dbproc::find("DBA.AR_CreateCreditAdj");
    if (!create) return;
    const rt::LONG period = suite::demo_period_of(today);
    std::vector<rt::Value> args{rt::Value("HQ"),
                                rt::Value("TRADING"),
                                rt::Value::from_int(period),
                                rt::Value("C001"),
                                rt::Value("USD"),
                                rt::Value(rt::iso_date(today)),
                                rt::Value("CN   "),
                                rt::Value("TR-6400"),
                                rt::Value("SI-OPEN-0060"),
                                rt::Value::from_decimal(suite::demo_amount("250")),
                                rt::Value::from_int(period),
                                rt::Value::from_decimal(suite::demo_amount("100")),
                                rt::Value::from_decimal(suite::demo_amount("5")),
                                rt::Value("clerk"),
                                rt::Value("N")};
    auto reply = (*create)(conn, args);
    if (reply.empty() || reply[0].empty() || reply[0][0].is_null()) return;
    conn.execute(
        "UPDATE DBA.RPTRANSHDR SET Remarks = 'For an open invoice' WHERE SiteID = "
        "'HQ' AND TrNo = ?",
        {reply[0][0]});
}

}  // namespace

void demo_credit_adjustments(db::Connection& conn) {
    if (conn.query_value("SELECT 1 FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = 9301")) return;
    rt::LONG today = rt::today();
    rt::LONG couple = 9321;
    // DN-DEMO-0001's instalments (120 and 100): what the first cannot take goes to the second.
    rt::Decimal first_left = suite::demo_amount("120");
    for (const Credit& c : kCredits) {
        add_header(conn, c.sys, c.type, c.trno, 34, "C001", c.amount, c.approved, c.posted, c.void_,
                   c.remarks, today);
        for (auto [amount, from] : c.allocations) {
            RPPMTALLOCATION_Record p;
            p.TrNo = c.trno;
            p.SchSiteID = "HQ";
            p.SchSys = 9201;
            p.Amount = suite::demo_amount(amount);
            bool fits = !(first_left < rt::Decimal(p.Amount));
            p.SchNo_ = fits ? 1 : 2;
            if (fits) first_left = first_left - rt::Decimal(p.Amount);
            p.TRDate = today;
            p.DateAllocated = today;
            p.FromMovt = static_cast<rt::BYTE>(from);
            suite::demo_insert(conn, RPPMTALLOCATION_def(), &p);
        }
        if (!*c.other) continue;
        std::string no = "DN-CPL-" + std::to_string(couple);
        bool posted = c.sys == 9310;
        add_header(conn, couple, "DN", no.c_str(), 13, c.other, c.amount, posted, posted, 0,
                   "Couple of a credit adjustment", today);
        conn.execute(
            "UPDATE DBA.RPTRANSHDR SET TrManualRef = ?, TrManualRef2 = 'Couple Transaction' WHERE "
            "SiteID = 'HQ' AND Sys = ?",
            {rt::Value(c.trno), rt::Value::from_int(couple)});
        conn.execute(
            "UPDATE DBA.RPTRANSHDR SET TrManualRef = ?, TrManualRef2 = 'Create Couple', CustSellTo = ?, "
            "PriceID = 'DN' WHERE SiteID = 'HQ' AND Sys = ?",
            {rt::Value(no), rt::Value(c.other), rt::Value::from_int(c.sys)});
        ++couple;
    }
    for_open_invoice(conn, today);
    // --demo-size: one for every hundred invoices, drafts and approved ones in turn.
    auto top = conn.query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    rt::LONG first = static_cast<rt::LONG>(top && !top->is_null() ? top->as_int() : 0) + 1;
    for (long i = 0; i < suite::demo_share(100); ++i) {
        std::string no = "CN-BULK-" + std::to_string(1000000 + i);
        add_header(conn, static_cast<rt::LONG>(first + i), "CN", no.c_str(), 34, "C001",
                   i % 2 ? "30" : "12.5", static_cast<short>(i % 2), 0, 0, "", today);
    }
}

namespace {
// After the debit adjustments, whose schedules the credits pay.
const suite::DemoRows demo(86, demo_credit_adjustments);
}  // namespace

}  // namespace debko
