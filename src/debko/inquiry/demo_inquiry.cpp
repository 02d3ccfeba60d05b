// demo_inquiry.cpp: demo movements of a customer billed in euro, for the
// statement and the outstanding inquiry: an invoice of the month before in
// two instalments, a payment this month that pays part of the first, a
// payment not yet approved on the second, and a return left unallocated.
// The export form set's invoice form names a file that is not shipped, so a
// batch run with form sets on shows its missing form (logged once per run)
// beside documents without a form ("-") and those of the standard set.
// Written once: a second run finds the invoice and writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/dict/demo.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "suite/registry.h"
#include "suite/tables/demo.h"
#include "suite/tables/report_tables.h"

namespace debko {

namespace {

constexpr const char* kMark = "Statement demo";

RPTRANSHDR_Record document(db::Connection& conn, const char* type, short trans, const char* amount, int months_back,
                           int day, int approved) {
    RPTRANSHDR_Record h;
    h.SiteID = "HQ";
    auto sys = conn.query_value("SELECT MAX(Sys) FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    h.Sys = sys && !sys->is_null() ? static_cast<rt::LONG>(sys->as_int()) + 1 : 1;
    h.TrDate = suite::demo_day(months_back, day);
    h.PeriodID = suite::demo_period_of(h.TrDate);
    h.XRPeriod = h.PeriodID;
    h.EntityID = "TRADING";
    h.TrNo = demo_take_number(conn, type, h.TrDate);
    h.TrManualRef = kMark;
    h.TrType = type;
    h.TransCode = trans;
    h.CustID = "C004";
    h.CurrencyID = "EUR";
    h.Taxable = suite::demo_amount(amount);
    h.NetAmt = h.Taxable;
    h.EntryTime = {h.TrDate, 9 * 360000 + 1};
    h.Added_by = "clerk";
    h.Changed_by = "clerk";
    h.Approved = static_cast<rt::SHORT>(approved);
    suite::demo_insert(conn, RPTRANSHDR_def(), &h);
    return h;
}

void instalment(db::Connection& conn, const RPTRANSHDR_Record& h, int no, const char* amount) {
    RPPMTSCH_Record s;
    s.SiteID = h.SiteID;
    s.Sys = h.Sys;
    s.No_ = no;
    s.DueDate = h.TrDate + 30 * no;
    s.Amount = suite::demo_amount(amount);
    suite::demo_insert(conn, RPPMTSCH_def(), &s);
}

void allocate(db::Connection& conn, const RPTRANSHDR_Record& payer, const RPTRANSHDR_Record& invoice, int no,
              const char* amount) {
    RPPMTALLOCATION_Record a;
    a.TrNo = payer.TrNo;
    a.TRDate = payer.TrDate;
    a.SchSiteID = invoice.SiteID;
    a.SchSys = invoice.Sys;
    a.SchNo_ = no;
    a.Amount = suite::demo_amount(amount);
    a.DateAllocated = payer.TrDate;
    a.FromMovt = 1;
    a.FormEntry = 1;
    suite::demo_insert(conn, RPPMTALLOCATION_def(), &a);
}

void missing_forms(db::Connection& conn) {
    struct Form {
        const char* type;
        rt::SHORT print_no;
        const char* file;
        const char* description;
    };
    for (const Form& m : {Form{"SI", 41, "ar_export_invoice.report", "Export invoice (file not installed)"},
                          Form{"PMT", 66, "ar_export_receipt.report", "Export receipt (file not installed)"}}) {
        auto there = conn.query_value(
            "SELECT COUNT(*) FROM DBA.QZFORM WHERE FormSetID = 'EXP' AND EntityID = 'TRADING' AND TrType = ? AND "
            "PrintNo = ?",
            {rt::Value(m.type), rt::Value::from_int(m.print_no)});
        if (there && there->as_int() > 0) continue;
        suite::QZFORM_Record f;
        f.FormSetID = "EXP";
        f.EntityID = "TRADING";
        f.TrType = m.type;
        f.PrintNo = m.print_no;
        f.ReportFile = m.file;
        f.Description = m.description;
        suite::demo_insert(conn, suite::QZFORM_def(), &f);
    }
}

void demo_inquiry(db::Connection& conn) {
    if (!suite::demo_has_rows(conn, ARCUSTOMER_def())) return;
    missing_forms(conn);
    auto done = conn.query_value("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE TrManualRef = ?", {rt::Value(kMark)});
    if (done && done->as_int() > 0) return;
    RPTRANSHDR_Record invoice = document(conn, "SI", 3, "1200", 1, 10, 1);
    instalment(conn, invoice, 1, "700");
    instalment(conn, invoice, 2, "500");
    RPTRANSHDR_Record paid = document(conn, "PMT", 14, "400", 0, 5, 1);
    allocate(conn, paid, invoice, 1, "400");
    RPTRANSHDR_Record waiting = document(conn, "PMT", 14, "150", 0, 6, 0);
    allocate(conn, waiting, invoice, 2, "150");
    document(conn, "SR", 4, "80", 0, 7, 1);
}

// After the allocations of the other folders.
const suite::DemoRows demo(60, demo_inquiry);

}  // namespace

}  // namespace debko
