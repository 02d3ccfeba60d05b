// adjustment_fixture.cpp: the debit-adjustment tests' reference rows (see adjustment_fixture.h).
#include "adjustment_fixture.h"

#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "suite/request.h"
#include "suite/rights.h"

namespace adjustment_test {

namespace {
// Amounts are bound as exact decimals, not through floating point, so SQL comparisons such as
// Amount = 40 hold to the last digit. The text must parse as a decimal, since the result is
// unwrapped directly.
rt::Value dec(std::string_view s) {
    return rt::Value::from_decimal(rt::Decimal::parse(s).value());
}
}  // namespace

// The base SetUp comes first because context_ and the tables filled below belong to the invoice
// tests' database. Setting DefaultJournalType afterwards makes DN the type in force for these
// tests.
void AdjustmentTest::SetUp() {
    InvoiceTest::SetUp();
    context_->DefaultJournalType = "DN";
    struct Type {
        const char* code;
        const char* numbering;
        int system;
        const char* description;
    };
    // The rows differ only in numbering mode and system flag; the rest, including TransCode 13,
    // which add_debit also writes on its headers, is the same for all three.
    for (const Type& t : {Type{"DN", "2", 0, "Debit Note"}, Type{"DNM", "1", 0, "Manual Debit Note"},
                          Type{"DNS", "2", 1, "System Debit Note"}}) {
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
            "VALUES (?, 'HQ', ?, ?, 13, 'D', 1, '', ?, 'COM', 'TAX', 0, 5, 'N', 0, 'TRADING')",
            {t.code, t.description, t.numbering, t.system});
        // ANN is assigned all three types, the system one too, so the user list alone does not
        // tell them apart.
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'ANN')", {t.code});
    }
    struct Account {
        long id;
        const char* code;
        const char* entity;
        int blocked, system, fixed;
        const char* ccy;
        const char* list;
        const char* module;
    };
    // Account 6400 is the plain case, and the others depart from it to exercise one rule each: a
    // flag, the entity, or a fixed currency. 6410 has identical columns here and gets its
    // difference from the cost-centre rows below.
    for (const Account& a : {Account{6400, "TR-6400", "TRADING", 0, 0, 0, "USD", "FREIGHT", "AR"},
                             Account{6410, "TR-6410", "TRADING", 0, 0, 0, "USD", "FREIGHT", "AR"},
                             Account{6500, "TR-6500", "TRADING", 1, 0, 0, "USD", "FREIGHT", "AR"},
                             Account{6600, "TR-6600", "TRADING", 0, 2, 0, "USD", "FREIGHT", "AR"},
                             Account{6700, "DS-6700", "DISTRIB", 0, 0, 0, "USD", "FREIGHT", "AR"},
                             Account{6800, "TR-6800", "TRADING", 0, 0, 1, "EUR", "FREIGHT", "AR,IN"},
                             Account{6900, "TR-6900", "TRADING", 0, 0, 0, "USD", "STOCK", "IN"}}) {
        sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, FixedCcy, "
            "CurrencyID) VALUES (?, ?, ?, ?, 'R', ?, ?, ?, ?)",
            {a.id, a.code, a.entity, std::string("Account ") + a.code, a.blocked, a.system, a.fixed, a.ccy});
        sql("INSERT INTO DBA.INRP_CONTRAACCLIST (ListID, COAID, Description, Code, Module_) VALUES (?, ?, ?, "
            "?, ?)",
            {a.list, a.id, a.list, a.code, a.module});
    }
    // Number 1 with the ID SALES is tied to 6410 alone, so no other account of the fixture asks
    // for a split.
    sql("INSERT INTO DBA.GLCOACC (COAID, CC_No) VALUES (6410, 1)");
    sql("INSERT INTO DBA.GLCOACCDTL (COAID, CC_No, CC_ID) VALUES (6410, 1, 'SALES')");
    // ANN gets the list FREIGHT but not STOCK, which leaves 6900 on a list she is not assigned to.
    sql("INSERT INTO DBA.INRP_CONTRAACCLISTUSERS (ListID, LoginID) VALUES ('FREIGHT', 'ANN')");
    suite::rights::Store store;
    // The order matters: items are declared, then all are granted to ANN, and only then is one
    // taken away. Granting after the withdrawal would give the item back.
    ASSERT_TRUE(store.register_declared());
    ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user("ANN")));
    withdraw_item("TARDebitNote", "Restrict ChangeNo");
}

// Stores a header built from the row's values and returns the Sys it was given, which add_schedule
// and add_approver need. Site, entity, currency, rate periods and contra list are fixed, so a test
// names only what it varies.
long AdjustmentTest::add_debit(const DebitRow& r) {
    // The next Sys is one above the highest at HQ, or 1 when the site has no headers. Type and
    // TransCode play no part, so debits, credits and invoices share one sequence.
    long sys = count("SELECT COALESCE(MAX(Sys), 0) + 1 FROM DBA.RPTRANSHDR WHERE SiteID = 'HQ'");
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, "
        "TrType, "
        "TransCode, CustID, CurrencyID, TaxCalc, Taxable, Tax, NetAmt, COAID, ContraListID, Approved, "
        "Posted, Void_, "
        "Printed) VALUES ('HQ', ?, ?, 'TRADING', 7, 107, ?, ?, ?, 13, ?, 'USD', ?, ?, 0, ?, ?, 'FREIGHT', ?, "
        "?, ?, ?)",
        {sys, r.period, r.no, day(2024, 3, 15), r.type, r.customer, r.tax_calc, dec(r.taxable), dec(r.net),
         r.coaid, r.approved, r.posted, r.void_, r.printed});
    // Tax is derived instead of passed in, so the three amounts agree: the default row's 110 less
    // 100 gives 10.
    sql("UPDATE DBA.RPTRANSHDR SET Tax = NetAmt - Taxable WHERE SiteID = 'HQ' AND Sys = ?", {sys});
    return sys;
}

// The due date is fixed one month after the date add_debit writes. The caller picks the row
// number, which must differ between several rows of one document if they are to be told apart.
void AdjustmentTest::add_schedule(long sys, long no, std::string_view amount) {
    sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, DueDate, Amount) VALUES ('HQ', ?, ?, ?, ?)",
        {sys, no, day(2024, 4, 15), dec(amount)});
}

// The bound values follow the column order, not the parameter order: the group goes in before the
// login, the approved flag last.
void AdjustmentTest::add_approver(long sys, long no, std::string_view login, int approved, int group) {
    sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
        "('HQ', ?, ?, "
        "?, ?, ?)",
        {sys, no, group, std::string(login), approved});
}

void AdjustmentTest::withdraw_item(std::string_view rights_name, std::string_view item) {
    auto outcome = suite::rights::Store().withdraw(suite::rights::Grantee::user("ANN"),
                                                   std::string(rights_name), std::string(item));
    // A fatal assertion leaves only this helper, so a calling test goes on running after a failed
    // withdrawal.
    ASSERT_TRUE(outcome) << outcome.error;
}

// Except for an insert, the key fields are filled before the fetch, because the header is read by
// them; an insert ignores sys. The request travels through a global and so must be set before the
// form is called.
void AdjustmentTest::open_form(headless::Ui& ui, rt::BYTE request, long sys, rt::SHORT read_only) {
    start(ui, [request, sys, read_only] {
        if (request != suite::InsertRecord) {
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            RPTRANSHDR.fetch("PK");
        }
        suite::GLOBALREQUEST() = request;
        debko::fDebitNote(read_only);
    });
}

void AdjustmentTest::open_list(headless::Ui& ui) {
    start(ui, [] { debko::TARDebitNote(); });
}

}  // namespace adjustment_test
