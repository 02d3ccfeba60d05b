// demo_approval.cpp: demo approval sets and approvals (see demo_approval.h).
// The documents are payments and debit adjustments of HQ/TRADING dated today,
// so that they stand in the current period of every demo login; the database
// sets each header's Approved from its rows as they are written.
#include <string>
#include <vector>

#include "debko/dict/rppayment.h"
#include "debko/dict/rptranshdr.h"
#include "debko/posting/demo_approval.h"
#include "runtime/date.h"
#include "suite/tables/demo.h"
#include "suite/tables/qz_reference.h"

namespace debko {

namespace {

struct Band {
    rt::LONG pk;
    const char* set;
    const char* from;
    short sequential, partial, minimal;
    rt::BYTE group;
    std::vector<std::pair<const char*, int>> approvers;  // login, group
};

const Band kBands[] = {
    // The standard set of the demo's document types: the accountant approves.
    {9001, "AR1", "0", 0, 0, 0, 0, {{"accountant", 0}}},
    {9002, "AR2", "0", 1, 0, 0, 0, {{"accountant", 0}, {"admin", 0}}},
    {9003, "AR2", "5000", 1, 0, 0, 0, {{"accountant", 0}, {"admin", 0}, {"clerk", 0}}},
    {9004, "ARG", "0", 1, 0, 0, 1, {{"clerk", 1}, {"trainee", 1}, {"accountant", 2}, {"admin", 2}}},
    {9005, "ARP", "0", 0, 1, 2, 0, {{"clerk", 0}, {"accountant", 0}, {"admin", 0}}},
};

struct DemoDoc {
    rt::LONG sys;
    const char* type;
    short trans;
    const char* trno;
    const char* amount;
    rt::LONG band;
    std::vector<int> approved;  // approver numbers that have approved
    rt::BYTE void_ = 0;
    bool scheduled = false;
    const char* ref = "";
};

const DemoDoc kDocs[] = {
    // Waiting for the accountant.
    {9101, "PMT", 14, "PMT-APR-0001", "120", 9001, {}, 0, false, "Counter receipt"},
    // Sequential: the accountant has approved, now the administrator.
    {9102, "PMT", 14, "PMT-APR-0002", "850", 9002, {1}, 0, false, "Bank transfer"},
    // Sequential, the upper band: the accountant first; nobody else yet.
    {9103, "PMT", 14, "PMT-APR-0003", "7500", 9003, {}, 0, false, "Large transfer"},
    // By groups: the clerk of group 1 has approved, the trainee still must.
    {9104, "PMT", 14, "PMT-APR-0004", "310", 9004, {1}, 0, false, "Group approval"},
    // Partial, two of three: one more approval approves it.
    {9105, "PMT", 14, "PMT-APR-0005", "95.5", 9005, {1}, 0, false, "Partial approval"},
    // Void: never listed.
    {9106, "PMT", 14, "PMT-APR-0006", "40", 9001, {}, 1, false, "Entered twice"},
    // Every approver has approved: the document is approved.
    {9107, "PMT", 14, "PMT-APR-0007", "60", 9001, {1}, 0, false, "Approved"},
    // A debit adjustment scheduled in full, and one without a schedule.
    {9108, "DN", 13, "DN-APR-0008", "300", 9001, {}, 0, true, "Freight, scheduled"},
    {9109, "DN", 13, "DN-APR-0009", "45", 9001, {}, 0, false, "Freight, not scheduled"},
};

}  // namespace

void demo_approval(db::Connection& conn) {
    if (conn.query_value("SELECT 1 FROM DBA.QZAPPROVALSETDTL WHERE PK_ = 9001")) return;
    for (auto [id, name] : {std::pair{"ARG", "AR Group Approval"}, std::pair{"ARP", "AR Partial Approval"}}) {
        suite::QZAPPROVALSET_Record r;
        r.AppSetID = id;
        r.Description = name;
        r.Active_ = 1;
        suite::demo_insert(conn, suite::QZAPPROVALSET_def(), &r);
    }
    for (const Band& b : kBands) {
        suite::QZAPPROVALSETDTL_Record d;
        d.PK_ = b.pk;
        d.AppSetID = b.set;
        d.AmountFrom = suite::demo_amount(b.from);
        d.Sequential = b.sequential;
        d.Partial = b.partial;
        d.Minimal = b.minimal;
        d.Group_ = b.group;
        suite::demo_insert(conn, suite::QZAPPROVALSETDTL_def(), &d);
        short no = 0;
        for (auto [login, group] : b.approvers) {
            suite::QZAPPROVALSETUSER_Record u;
            u.DetailPK = b.pk;
            u.ApproverNo = ++no;
            u.LoginID = login;
            u.GroupNo = static_cast<rt::BYTE>(group);
            suite::demo_insert(conn, suite::QZAPPROVALSETUSER_def(), &u);
        }
    }
    rt::LONG today = rt::today();
    for (const DemoDoc& doc : kDocs) {
        RPTRANSHDR_Record h;
        h.SiteID = "HQ";
        h.Sys = doc.sys;
        h.PeriodID = suite::demo_period_of(today);
        h.EntityID = "TRADING";
        h.XRPeriod = h.PeriodID;
        h.XRPeriodTax = 100 + h.PeriodID;
        h.TrNo = doc.trno;
        h.TrManualRef = doc.ref;
        h.TrDate = today;
        h.TrType = doc.type;
        h.TransCode = doc.trans;
        h.CustID = "C001";
        h.CustTaxto = "C001";
        h.TaxCalc = "N";
        h.CurrencyID = "USD";
        h.Taxable = suite::demo_amount(doc.amount);
        h.NetAmt = suite::demo_amount(doc.amount);
        h.EntryTime = {today, 1};
        h.Added_by = "clerk";
        h.Void_ = doc.void_;
        if (!suite::demo_insert(conn, RPTRANSHDR_def(), &h)) continue;
        if (doc.scheduled) {
            RPPMTSCH_Record s;
            s.SiteID = "HQ";
            s.Sys = doc.sys;
            s.No_ = 1;
            s.DueDate = today + 30;
            s.Amount = suite::demo_amount(doc.amount);
            suite::demo_insert(conn, RPPMTSCH_def(), &s);
        }
        const Band* band = nullptr;
        for (const Band& b : kBands)
            if (b.pk == doc.band) band = &b;
        int no = 0;
        for (auto [login, group] : band->approvers) {
            ++no;
            bool approved = false;
            for (int a : doc.approved) approved = approved || a == no;
            conn.execute(
                "INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo, "
                "ApprovedDate, DetailPK) VALUES ('HQ', ?, ?, ?, ?, ?, ?, ?)",
                {rt::Value::from_int(doc.sys), rt::Value::from_int(no), rt::Value(login),
                 rt::Value::from_int(approved ? 1 : 0), rt::Value::from_int(group),
                 approved ? rt::Value::from_date(today) : rt::Value(), rt::Value::from_int(doc.band)});
        }
    }
}

}  // namespace debko
