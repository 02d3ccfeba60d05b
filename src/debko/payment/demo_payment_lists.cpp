// demo_payment_lists.cpp: demo payments for the two payment lists: in the current
// period one void, one printed, one posted (approved, without form allocations)
// and, with --demo-size N, one entered payment for every hundred invoices; in the first period, made
// the opening-balance period when none is, two opening-balance payments; and a
// printout form of the demo form set for the payment print; and the counter
// payment type "PMS", whose approval set the accountant alone approves, so that
// a payment entered in the demo can be approved and posted by one login. Written
// once: a second run finds the manual reference of its first payment and writes
// nothing.
#include <string>

#include "debko/dict/demo.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/date.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/qz_reference.h"

namespace debko {

namespace {

constexpr const char* kMark = "Demo payment list";

void add_payment(db::Connection& conn, rt::LONG date, const char* customer, const char* amount,
                 const std::string& ref, short approved, short posted, short printed, short void_) {
    RPTRANSHDR_Record h;
    h.SiteID = "HQ";
    auto sys = conn.query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    h.Sys = sys && !sys->is_null() ? static_cast<rt::LONG>(sys->as_int()) + 1 : 1;
    h.TrDate = date;
    h.PeriodID = suite::demo_period_of(h.TrDate);
    h.XRPeriod = h.PeriodID;
    h.EntityID = "TRADING";
    h.TrType = "PMT";
    h.TrNo = demo_take_number(conn, "PMT", h.TrDate);
    h.TrManualRef = ref;
    h.TransCode = 14;
    h.CustID = customer;
    h.CurrencyID = "USD";
    h.Taxable = suite::demo_amount(amount);
    h.NetAmt = suite::demo_amount(amount);
    h.EntryTime = {h.TrDate, 9 * 360000 + 1};
    h.Added_by = "clerk";
    h.Approved = approved;
    h.Posted = posted;
    h.Printed = static_cast<rt::BYTE>(printed);
    h.Void_ = static_cast<rt::BYTE>(void_);
    suite::demo_insert(conn, RPTRANSHDR_def(), &h);
}

// A copy of the customer payment type under its own approval set.
void single_approval_type(db::Connection& conn) {
    suite::QZAPPROVALSET_Record set;
    set.AppSetID = "ARS";
    set.Description = "AR Single Approval";
    set.Active_ = 1;
    suite::demo_insert(conn, suite::QZAPPROVALSET_def(), &set);
    suite::QZAPPROVALSETDTL_Record band;
    band.PK_ = 9010;
    band.AppSetID = "ARS";
    band.AmountFrom = suite::demo_amount("0");
    suite::demo_insert(conn, suite::QZAPPROVALSETDTL_def(), &band);
    suite::QZAPPROVALSETUSER_Record user;
    user.DetailPK = band.PK_;
    user.ApproverNo = 1;
    user.LoginID = "accountant";
    suite::demo_insert(conn, suite::QZAPPROVALSETUSER_def(), &user);
    RPTRTYPE_Record t;
    t.TrType = "PMS";
    t.SiteID = "HQ";
    t.Description = "Counter Payment";
    t.Numbering = "5";
    t.TransCode = 14;
    t.DC = "C";
    t.RP_ = 1;
    t.AppSetID = "ARS";
    t.XRType = "COM";
    t.XRTypeTax = "TAX";
    t.CL = 5;
    t.TaxCalc = "N";
    t.EntityID = "TRADING";
    suite::demo_insert(conn, RPTRTYPE_def(), &t);
    for (const char* login : {"accountant", "clerk"}) {
        RPTRTYPEUSERS_Record u;
        u.TrType = "PMS";
        u.LoginID = login;
        suite::demo_insert(conn, RPTRTYPEUSERS_def(), &u);
    }
}

}  // namespace

void demo_payment_lists(db::Connection& conn) {
    auto done =
        conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrManualRef = ?", {rt::Value(kMark)});
    if (done && done->as_int() > 0) return;
    single_approval_type(conn);
    add_payment(conn, suite::demo_day(0, 2), "C001", "75", kMark, 0, 0, 0, 1);
    add_payment(conn, suite::demo_day(0, 3), "C001", "180", "Printed receipt", 0, 0, 1, 0);
    add_payment(conn, suite::demo_day(0, 4), "C001", "260", "Posted transfer", 1, 1, 1, 0);
    add_payment(conn, suite::demo_day(0, 5), "C001", "90", "Approved, to allocate", 1, 0, 0, 0);
    for (long n = 1; n <= suite::demo_share(100); ++n)
        add_payment(conn, suite::demo_day(0, 1 + static_cast<int>(n % 25)), n % 2 ? "C001" : "C002", "100",
                    "Bulk " + std::to_string(n), 0, 0, 0, 0);
    auto opening = conn.query_value("SELECT COUNT(*) FROM DBA.QZPERIOD WHERE OpeningPeriod = 1");
    if (!opening || opening->as_int() == 0)
        conn.execute(
            "UPDATE DBA.QZPERIOD SET OpeningPeriod = 1 WHERE PeriodID = (SELECT MIN(PeriodID) FROM "
            "DBA.QZPERIOD)");
    auto start = conn.query_value("SELECT MIN(StartDate) FROM DBA.QZPERIOD WHERE OpeningPeriod = 1");
    if (start && !start->is_null()) {
        rt::LONG day = start->as_date();
        add_payment(conn, day + 1, "C001", "1500", "Opening balance", 1, 0, 0, 0);
        add_payment(conn, day + 2, "C002", "820", "Opening balance", 0, 0, 0, 0);
    }
    conn.execute(
        "INSERT INTO DBA.QZFORM (FormSetID, EntityID, TrType, PrintNo, ReportFile) SELECT f.FormSetID, "
        "'TRADING', 'PMT', 66, 'ar_document.report' FROM DBA.QZFORMSET f WHERE NOT EXISTS (SELECT 1 FROM "
        "DBA.QZFORM q WHERE q.FormSetID = f.FormSetID AND q.TrType = 'PMT' AND q.PrintNo = 66)");
}

}  // namespace debko
