// opening_fixture.cpp: the opening-balance invoice tests' reference rows (see opening_fixture.h).
#include "opening_fixture.h"

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/request.h"
#include "suite/rights.h"

namespace opening_test {

namespace {
// Binds amounts as decimals, not as text or floating point, so they reach the database exactly as
// written. The text must parse.
rt::Value dec(std::string_view s) {
    return rt::Value::from_decimal(rt::Decimal::parse(s).value());
}
}  // namespace

// The base set-up must come first: it prepares the context and the period, type and customer
// tables that are changed or extended here.
void OpeningTest::SetUp() {
    InvoiceTest::SetUp();
    context_->DefaultJournalType = "OB";
    sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = 1 WHERE PeriodID = 24");
    struct Type {
        const char* code;
        const char* numbering;
        int system;
        const char* tax_calc;
        const char* description;
    };
    // The four types differ in numbering, system flag and tax calculation only; transaction code,
    // side and rate types are shared. OB and OBS have the same numbering, but only OB gets a
    // counter row below.
    for (const Type& t :
         {Type{"OB", "2", 0, "E", "Opening Invoice"}, Type{"OBM", "1", 0, "N", "Manual Opening"},
          Type{"OBS", "2", 1, "E", "System Opening"}, Type{"OBX", "9", 0, "E", "Unnumbered"}}) {
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
            "VALUES (?, 'HQ', ?, ?, 3, 'D', 1, '', ?, 'COM', 'TAX', 0, 5, ?, 0, 'TRADING')",
            {t.code, t.description, t.numbering, t.system, t.tax_calc});
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'ANN')", {t.code});
    }
    // The counter starts at 5, clear of OB00001, the number a default OpeningRow takes.
    sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('OB', '', 5)");
    sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, CurrencyID, SalesRepID, GroupA_ID, BlockAR_) VALUES "
        "('C004', 'Daisy Pound Ltd', 'GBP', 'SR01', 5, 0)");
}

// Takes the next free number within site HQ, 1 when the table is empty, and returns it as the key
// for the helpers below. The net amount is always taxable plus tax, 100 + 10 = 110 by default.
// Only the header is written: a test adds schedule and approvers itself.
long OpeningTest::add_opening(const OpeningRow& r) {
    long sys = count("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, "
        "TrType, "
        "TransCode, CustID, CurrencyID, TaxCalc, TaxInvoiceDate, Taxable, Tax, NetAmt, Approved, Posted, "
        "Void_, "
        "Printed) VALUES ('HQ', ?, ?, 'TRADING', 7, 107, ?, ?, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {sys, r.period, r.no, day(2024, 3, 15), r.type, r.customer, r.currency, r.tax_calc, day(2024, 3, 15),
         dec(r.taxable), dec(r.tax),
         rt::Value::from_decimal(rt::Decimal::parse(r.taxable).value() + rt::Decimal::parse(r.tax).value()),
         r.approved, r.posted, r.void_, r.printed});
    return sys;
}

void OpeningTest::add_schedule(long sys, long no, std::string_view amount) {
    sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES ('HQ', ?, ?, ?, ?)",
        {sys, no, day(2024, 4, 15), dec(amount)});
}

// The column order differs from the parameter order: the group is bound before the login and the
// approved flag after it.
void OpeningTest::add_approver(long sys, long no, std::string_view login, int approved, int group,
                               long detail) {
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved, DetailPK) "
        "VALUES ('HQ', ?, ?, ?, ?, ?, ?)",
        {sys, no, group, std::string(login), approved, detail});
}

// Takes the right from ANN alone. A failed assertion ends this helper but not the test that called
// it.
void OpeningTest::withdraw_item(std::string_view rights_name, std::string_view item) {
    auto outcome = suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"),
                                                   std::string(rights_name), std::string(item));
    ASSERT_TRUE(outcome) << outcome.error;
}

// For anything but an insert the header is read by its key first, because the form works on the
// record in the buffer. An insert skips that and ignores sys. The request is set last, directly
// before the form starts.
void OpeningTest::open_form(headless::Ui& ui, rt::BYTE request, long sys) {
    start(ui, [request, sys] {
        if (request != suite::InsertRecord) {
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            RPTRANSHDR.fetch("PK");
        }
        suite::GLOBALREQUEST() = request;
        debko::fSales();
    });
}

void OpeningTest::open_list(headless::Ui& ui) {
    start(ui, [] { debko::TSales(); });
}

}  // namespace opening_test
