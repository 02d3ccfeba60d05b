// demo_adjustments.cpp: demo debit adjustments of the current period in every
// state on both tabs of their list: drafts scheduled in full, short and not
// at all, approved ones paid by a payment and by a bank receipt, posted,
// void, one split over cost centres, one on an account held in euro only, and
// one of a system type; two sales invoices open at 4 % and 100 % for a credit
// adjustment; --demo-size adds one for every hundred invoices drafts and approved ones.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/qz_reference.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// One demo document as typed in the table below. Amounts are text and go through demo_amount on
// insertion. The state fields default to an open draft, so the bulk rows at the end can leave them
// out.
struct Adjustment {
    rt::LONG sys;
    const char* type;
    const char* trno;
    const char* amount;
    const char* account;
    const char* currency;
    // Instalment amounts in order; an empty list gives a document without a payment schedule.
    std::vector<const char*> schedule;
    short approved = 0;
    short posted = 0;
    rt::BYTE void_ = 0;
    const char* ref = "";
};

// Some numbers are used again elsewhere: 9201 is the marker that the demo rows exist, 9204 and
// 9205 receive allocations, and 9208 gets cost-centre rows. The schedules make the cases: 120 +
// 100 covers the 220 of 9201, while 100 + 50 leaves 30 of the 180 of 9202 unscheduled.
const Adjustment kAdjustments[] = {
    {9201,
     "DN",
     "DN-DEMO-0001",
     "220",
     "TR-6400",
     "USD",
     {"120", "100"},
     0,
     0,
     0,
     "Freight, scheduled in full"},
    {9202, "DN", "DN-DEMO-0002", "180", "TR-6400", "USD", {"100", "50"}, 0, 0, 0, "Freight, scheduled short"},
    {9203, "DN", "DN-DEMO-0003", "75", "TR-6400", "USD", {}, 0, 0, 0, "Freight, no schedule"},
    {9204, "DN", "DN-DEMO-0004", "400", "TR-6400", "USD", {"400"}, 1, 0, 0, "Paid by a payment"},
    {9205, "DN", "DN-DEMO-0005", "260", "TR-6400", "USD", {"260"}, 1, 0, 0, "Paid by a bank receipt"},
    {9206, "DN", "DN-DEMO-0006", "90", "TR-6400", "USD", {"90"}, 1, 1, 0, "Posted"},
    {9207, "DN", "DN-DEMO-0007", "35", "TR-6400", "USD", {}, 0, 0, 1, "Entered twice"},
    {9208, "DN", "DN-DEMO-0008", "500", "TR-6410", "USD", {"500"}, 0, 0, 0, "Split over departments"},
    {9209, "DN", "DN-DEMO-0009", "150", "TR-6450", "EUR", {"150"}, 0, 0, 0, "Charged in euro"},
    {9210, "DNS", "DNS-DEMO-0001", "12.5", "TR-6400", "USD", {"12.5"}, 1, 0, 0, "Made by the system"},
};

// Writes a document in three layers: header, schedule, approval row. The accounts named in the
// table must exist by now, because the code is turned into a COAID here.
void add_header(db::Connection& conn, const Adjustment& a, rt::LONG today) {
    RPTRANSHDR_Record h;
    h.SiteID = "HQ";
    h.Sys = a.sys;
    h.PeriodID = suite::demo_period_of(today);
    h.EntityID = "TRADING";
    h.XRPeriod = h.PeriodID;
    h.XRPeriodTax = 100 + h.PeriodID;
    h.TrNo = a.trno;
    h.TrManualRef = a.ref;
    h.TrDate = today;
    h.TrType = a.type;
    h.TransCode = 13;
    h.CustID = "C001";
    h.CustTaxto = "C001";
    h.TaxCalc = "N";
    h.CurrencyID = a.currency;
    // No tax is set on these documents, so the taxable and net amounts are the same figure.
    h.Taxable = suite::demo_amount(a.amount);
    h.NetAmt = suite::demo_amount(a.amount);
    h.COAID = suite::demo_coaid(conn, a.account);
    h.ContraListID = "FREIGHT";
    h.EntryTime = {today, 1};
    h.Added_by = "clerk";
    h.Approved = a.approved;
    h.Posted = a.posted;
    h.Void_ = a.void_;
    // Without its header a document gets no schedule and no approval row, so none are left
    // pointing at nothing.
    if (!suite::demo_insert(conn, RPTRANSHDR_def(), &h)) return;
    rt::LONG no = 0;
    for (const char* amount : a.schedule) {
        RPPMTSCH_Record s;
        s.SiteID = "HQ";
        s.Sys = a.sys;
        // Raised before the due date is worked out, so numbering starts at 1 and the first
        // instalment falls due after 30 days, the second after 60. For 9201 that is 120 in 30 days
        // and 100 in 60.
        s.No_ = ++no;
        s.DueDate = today + 30 * no;
        s.Amount = suite::demo_amount(amount);
        suite::demo_insert(conn, RPPMTSCH_def(), &s);
    }
    // Written for drafts too, as an approver's line still waiting: Approved 0 and date 0.
    RPTRHDRAPPROVAL_Record r;
    r.SiteID = "HQ";
    r.Sys = a.sys;
    r.ApproverNo = 1;
    r.ApproverID = "clerk";
    r.Approved = a.approved;
    r.ApprovedDate = a.approved ? today : 0;
    suite::demo_insert(conn, RPTRHDRAPPROVAL_def(), &r);
}

// Pays an instalment from one of two sources. A payment document is named by its number in payer,
// with a blank cash site and 0; a bank receipt leaves payer blank and is named by cash site and
// number.
void allocation(db::Connection& conn, rt::LONG no, rt::LONG sys, const char* payer, const char* cash_site,
                rt::LONG cash_sys, const char* amount) {
    RPPMTALLOCATION_Record p;
    p.No_ = no;
    p.TrNo = payer;
    p.SiteID = cash_site;
    p.CATRSys = cash_sys;
    p.SchSiteID = "HQ";
    p.SchSys = sys;
    // The money goes to the first instalment, so the amount passed in should not exceed what that
    // one holds: 400 against the single 400 of 9204.
    p.SchNo_ = 1;
    p.Amount = suite::demo_amount(amount);
    p.TRDate = rt::today();
    p.DateAllocated = rt::today();
    suite::demo_insert(conn, RPPMTALLOCATION_def(), &p);
}

// The debit-adjustment types' approval set: the accountant approves, so a
// document entered by a demo login can be posted.
void approval_set(db::Connection& conn) {
    suite::QZAPPROVALSET_Record set;
    set.AppSetID = "ARD";
    set.Description = "AR Adjustment Approval";
    set.Active_ = 1;
    // If the set was not inserted, its band and users are skipped, and the document types are not
    // pointed at it either.
    if (!suite::demo_insert(conn, suite::QZAPPROVALSET_def(), &set)) return;
    suite::QZAPPROVALSETDTL_Record band;
    // Given here by hand because the approver rows below refer to the band by this key.
    band.PK_ = 9030;
    band.AppSetID = "ARD";
    band.AmountFrom = suite::demo_amount("0");
    band.Partial = 1;
    band.Minimal = 1;
    suite::demo_insert(conn, suite::QZAPPROVALSETDTL_def(), &band);
    rt::SHORT no = 0;
    // Approvers are numbered from 1 in list order; a further login added to the list would become
    // number 2.
    for (const char* login : {"accountant"}) {
        suite::QZAPPROVALSETUSER_Record u;
        u.DetailPK = band.PK_;
        u.ApproverNo = ++no;
        u.LoginID = login;
        suite::demo_insert(conn, suite::QZAPPROVALSETUSER_def(), &u);
    }
    // Reaches the types present at this moment. The system type DNS is inserted after this call
    // and so is not given the set here.
    conn.execute("UPDATE DBA.RPTRTYPE SET AppSetID = 'ARD' WHERE SiteID = 'HQ' AND TransCode = 13");
}

// Sales invoices open to a credit adjustment: one paid down to 4 %
// outstanding, two not paid at all (the credits' demo credits the last).
void open_invoices(db::Connection& conn, rt::LONG today) {
    struct Open {
        rt::LONG sys;
        const char* trno;
        const char* amount;
        // Null means no payment at all, which leaves the invoice open at 100 %.
        const char* paid;
    };
    for (const Open& o :
         {Open{9230, "SI-OPEN-0004", "500", "480"}, Open{9231, "SI-OPEN-0100", "300", nullptr},
          Open{9232, "SI-OPEN-0060", "250", nullptr}}) {
        RPTRANSHDR_Record h;
        h.SiteID = "HQ";
        h.Sys = o.sys;
        h.PeriodID = suite::demo_period_of(today);
        h.EntityID = "TRADING";
        h.XRPeriod = h.PeriodID;
        h.XRPeriodTax = 100 + h.PeriodID;
        h.TrNo = o.trno;
        h.TrManualRef = "Open to a credit adjustment";
        h.TrDate = today;
        h.TrType = "SI";
        h.TransCode = 3;
        h.CustID = "C001";
        h.CustTaxto = "C001";
        h.TaxCalc = "N";
        h.CurrencyID = "USD";
        h.Taxable = suite::demo_amount(o.amount);
        h.NetAmt = suite::demo_amount(o.amount);
        h.EntryTime = {today, 1};
        h.Added_by = "clerk";
        h.Approved = 1;
        // A failed invoice skips its schedule and payment, but the remaining ones are still tried.
        if (!suite::demo_insert(conn, RPTRANSHDR_def(), &h)) continue;
        RPPMTSCH_Record s;
        s.SiteID = "HQ";
        s.Sys = o.sys;
        s.No_ = 1;
        s.DueDate = today + 30;
        s.Amount = suite::demo_amount(o.amount);
        suite::demo_insert(conn, RPPMTSCH_def(), &s);
        if (!o.paid) continue;
        // Starts as a copy, so the payment shares the invoice's period, customer, currency and
        // approval. Everything that identifies it must then be replaced, above all Sys, or it
        // would carry the invoice's key.
        RPTRANSHDR_Record pay = h;
        // 9230 becomes 9240, beyond the three invoice numbers 9230 to 9232.
        pay.Sys = o.sys + 10;
        pay.TrNo = "PMT-DEMO-0096";
        pay.TrManualRef = "Paid down to 4 %";
        pay.TrType = "PMT";
        pay.TransCode = 14;
        pay.CustTaxto = "";
        pay.Taxable = suite::demo_amount(o.paid);
        pay.NetAmt = suite::demo_amount(o.paid);
        // The invoice number also serves as the allocation's No_, distinct from the 9204 and 9205
        // used for the two paid adjustments.
        if (suite::demo_insert(conn, RPTRANSHDR_def(), &pay))
            allocation(conn, o.sys, o.sys, "PMT-DEMO-0096", "", 0, o.paid);
    }
}

}  // namespace

// The order inside matters: approval set, type and accounts first, then the documents that use
// them, then what pays them, and the bulk rows last because their numbers follow the highest one
// in use.
void demo_adjustments(db::Connection& conn) {
    // Document 9201 stands for the whole set. Once it exists nothing below runs again, bulk rows
    // included.
    if (conn.query_value("SELECT 1 FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ' AND Sys = 9201")) return;
    approval_set(conn);
    // A system type, an account that carries cost centres and one held in euro only.
    RPTRTYPE_Record t;
    t.TrType = "DNS";
    t.SiteID = "HQ";
    t.EntityID = "TRADING";
    t.Description = "System Debit Note";
    t.Numbering = "2";
    t.TransCode = 13;
    t.DC = "D";
    t.RP_ = 1;
    t.System_ = 1;
    t.XRType = "AK";
    t.CL = 5;
    t.TaxCalc = "N";
    // The logins are granted the type only if it was inserted in this run.
    if (suite::demo_insert(conn, RPTRTYPE_def(), &t))
        for (const char* login : {"ADMIN", "clerk", "accountant"})
            conn.execute("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES ('DNS', ?)",
                         {rt::Value(login)});
    // The last element drives the differences: 1 makes the euro account with a fixed currency, 0
    // the dollar account that carries cost centres.
    for (auto [code, ccy, fixed] : {std::tuple{"TR-6410", "USD", 0}, std::tuple{"TR-6450", "EUR", 1}}) {
        suite::GLCOA_Record a;
        a.COAID = fixed ? 96450 : 96410;
        a.Code = code;
        a.EntityID = "TRADING";
        a.LongDesc = fixed ? "Freight charged on, euro" : "Freight charged on, by department";
        a.AccType = "R";
        a.FixedCcy = static_cast<rt::SHORT>(fixed);
        a.CurrencyID = ccy;
        if (!suite::demo_insert(conn, suite::GLCOA_def(), &a)) continue;
        suite::INRP_CONTRAACCLIST_Record l;
        // The same list that add_header writes into each document. With the module AR the account
        // also meets the list and module tests of the contra account check.
        l.ListID = "FREIGHT";
        l.COAID = a.COAID;
        l.Description = "Freight charged on";
        l.Code = code;
        l.Module_ = "AR";
        suite::demo_insert(conn, suite::INRP_CONTRAACCLIST_def(), &l);
        // Cost-centre level 1 is opened for TR-6410 only; the split rows of 9208 below use that
        // same CC_No.
        if (!fixed)
            conn.execute("INSERT INTO DBA.GLCOACC (COAID, CC_No) VALUES (?, 1)",
                         {rt::Value::from_int(a.COAID)});
    }
    rt::LONG today = rt::today();
    for (const Adjustment& a : kAdjustments) add_header(conn, a, today);
    // 300 + 200 makes up the full 500 of document 9208, whose account is TR-6410.
    for (auto [cc, amount] : {std::pair{"SALES", "300"}, std::pair{"ADMIN", "200"}}) {
        RPTRCCDTL_Record c;
        c.SiteID = "HQ";
        c.Sys = 9208;
        c.CC_No = 1;
        c.CC_ID = cc;
        c.Amount = suite::demo_amount(amount);
        suite::demo_insert(conn, RPTRCCDTL_def(), &c);
    }
    // 9204 is paid by a payment of its own; 9205 by a bank receipt.
    RPTRANSHDR_Record pay;
    pay.SiteID = "HQ";
    pay.Sys = 9220;
    pay.PeriodID = suite::demo_period_of(today);
    pay.EntityID = "TRADING";
    pay.XRPeriod = pay.PeriodID;
    pay.TrNo = "PMT-DEMO-0001";
    pay.TrDate = today;
    pay.TrType = "PMT";
    pay.TransCode = 14;
    pay.CustID = "C001";
    pay.CurrencyID = "USD";
    pay.TaxCalc = "N";
    pay.Taxable = suite::demo_amount("400");
    pay.NetAmt = suite::demo_amount("400");
    pay.Approved = 1;
    pay.Posted = 1;
    pay.Added_by = "clerk";
    // The allocation follows only if the payment exists, so 9204 does not appear paid by a
    // document that is not there.
    if (suite::demo_insert(conn, RPTRANSHDR_def(), &pay))
        allocation(conn, 9204, 9204, "PMT-DEMO-0001", "", 0, "400");
    suite::CATRHDR_Record cash;
    cash.SiteID = "HQ";
    // A key of the cash table, separate from RPTRANSHDR.Sys; it merely repeats the number of the
    // adjustment it pays.
    cash.CATRSys = 9205;
    cash.TRNo = "BR-DEMO-0001";
    cash.TrType = "BR";
    cash.TRDate = today;
    cash.PeriodID = suite::demo_period_of(today);
    cash.DocType = "3";
    if (suite::demo_insert(conn, suite::CATRHDR_def(), &cash))
        allocation(conn, 9205, 9205, "", "HQ", 9205, "260");
    open_invoices(conn, today);
    // --demo-size: one for every hundred invoices, drafts and approved ones in turn.
    auto top = conn.query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    // Continues from the highest number at the site: with 9240 on top the first bulk row is 9241.
    // MAX is null on an empty table, and counting then starts at 1.
    rt::LONG first = static_cast<rt::LONG>(top && !top->is_null() ? top->as_int() : 0) + 1;
    for (long i = 0; i < suite::demo_share(100); ++i) {
        // The offset of 1000000 keeps the numbers equally long, so they sort as text in the order
        // they were made.
        std::string no = "DN-BULK-" + std::to_string(1000000 + i);
        // Even rows are drafts of 45.5, odd ones approved at 80, none with a schedule. The struct
        // holds only a pointer into the string above, so it must be used before this pass of the
        // loop ends.
        Adjustment a{
            static_cast<rt::LONG>(first + i), "DN", no.c_str(), i % 2 ? "80" : "45.5", "TR-6400", "USD", {},
            static_cast<short>(i % 2)};
        add_header(conn, a, today);
    }
}

namespace {
// After the documents, approvals and postings of the other folders.
const suite::DemoRows demo(85, demo_adjustments);
}  // namespace

}  // namespace debko
