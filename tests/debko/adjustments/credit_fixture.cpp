// credit_fixture.cpp: the credit-adjustment tests' reference rows (see credit_fixture.h).
#include "credit_fixture.h"

#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "suite/globals.h"
#include "suite/request.h"

namespace adjustment_test {

// Static so that the static allocate can reach it. Each SetUp overwrites it, because the Sys of
// DN-OPEN depends on the rows already in that test's database.
long CreditTest::open_sys_ = 0;

// The base SetUp must run first: it grants ANN everything, which would undo the withdrawal made
// here, and it sets DefaultJournalType to DN, which is then replaced.
void CreditTest::SetUp() {
    AdjustmentTest::SetUp();
    context_->DefaultJournalType = "CN";
    for (auto [code, system, description] : {std::tuple{"CN", 0, "Credit Note"}, std::tuple{"CNS", 1, "System Credit"}}) {
        sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
            "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
            "VALUES (?, 'HQ', ?, '2', 34, 'C', 1, '', ?, 'COM', 'TAX', 0, 5, 'N', 0, 'TRADING')",
            {code, description, system});
        sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'ANN')", {code});
    }
    sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES ('CN', '', 7)");
    withdraw_item("TARCreditNote", "Restrict ChangeNo");
    // Net and taxable are both 200, so add_debit derives a tax of 0 and the single schedule row
    // covers the whole document.
    open_sys_ = add_debit({.no = "DN-OPEN", .net = "200", .taxable = "200", .tax_calc = "N", .approved = 1});
    add_schedule(open_sys_, 1, "200");
    Glo::ARCACopyAllocation() = 0;
    Glo::ARMustAllocateAdj() = 0;
}

// A field still holding its debit default is taken as not given, so asking for type DN or number
// DN00001 explicitly yields CN or CN00001. The row goes in as a debit and is then recoded to
// TransCode 34.
long CreditTest::add_credit(DebitRow r) {
    if (r.type == "DN") r.type = "CN";
    if (r.no == "DN00001") r.no = "CN00001";
    long sys = add_debit(r);
    sql("UPDATE DBA.RPTRANSHDR SET TransCode = 34 WHERE SiteID = 'HQ' AND Sys = ?", {sys});
    return sys;
}

// The allocation names the paying document by its number, not its Sys, and always pays schedule
// row 1 of DN-OPEN. It therefore relies on SetUp having stored that row.
void CreditTest::allocate(std::string_view trno, std::string_view amount, int from_movt, std::string_view journal) {
    sql("INSERT INTO DBA.RPPMTALLOCATION (No_, TrNo, SiteID, CATRSys, CA_DetSys, SchSiteID, SchSys, SchNo_, "
        "Amount, FromMovt, GLJournalNo) VALUES (0, ?, '', 0, 0, 'HQ', ?, 1, ?, ?, ?)",
        {std::string(trno), open_sys_, rt::Value::from_decimal(rt::Decimal::parse(amount).value()), from_movt,
         std::string(journal)});
}

void CreditTest::open_credit_form(headless::Ui& ui, rt::BYTE request, long sys) {
    start(ui, [request, sys] {
        if (request != suite::InsertRecord) {
            RPT.SiteID = "HQ";
            RPT.Sys = static_cast<rt::LONG>(sys);
            RPTRANSHDR.fetch("PK");
        }
        suite::GLOBALREQUEST() = request;
        debko::fCreditNote(0);
    });
}

void CreditTest::open_credit_list(headless::Ui& ui) {
    start(ui, [] { debko::TARCreditNote(); });
}

}  // namespace adjustment_test
