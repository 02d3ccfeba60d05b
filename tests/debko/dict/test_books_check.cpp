// The check of the books run after every database test: sound books pass, and
// each kind of damage is reported under its rule with the rows that break it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/books_check.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

// Both tests start from the same small set of sound books, written by SetUp. The damage cases pick
// its rows by fixed keys (Sys 1 and 2, allocation No_ 1, advance No_ 4), so a change to those rows
// has to be carried into the cases as well.
class BooksCheck : public dbtest::ModuleTest {
  protected:
    // The rows go in by dependence: documents, then their schedule rows, then the allocations. An
    // allocation that names a schedule row which is not there is refused on insert, so the order
    // cannot be turned round.
    void SetUp() override {
        ModuleTest::SetUp();
        // An invoice of one line and one instalment, posted with its journal, and a
        // payment of it that pays 60 of the 110.
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, Void_, Posted, Approved) VALUES "
            "('HQ', 1, 'SI-1', 3, 0, 1, 1), ('HQ', 2, 'PMT-1', 14, 0, 0, 1)");
        // The line's 110 is 100 taxable plus 10 tax. SI-1's header is inserted without totals, and
        // the sound test needs it to agree with this line; the damage case sets the header to
        // 110.01.
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, Taxable, TaxAmt, NetAmt) VALUES "
            "('HQ', 1, 1, 3, 100, 10, 110)");
        // PMT-1 has no line, so its amount is set directly. It equals the 60 its allocation takes,
        // so lowering it to 59.99 is enough to make the payment allocate too much.
        sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 60 WHERE Sys = 2");
        // Tied to its line by SiteID, Sys and LineNo, with the same 10 of tax. The damage case
        // adds a row for LineNo 4, which SI-1 does not have.
        sql("INSERT INTO DBA.RPTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt) VALUES ('HQ', 1, 1, 'VAT', "
            "10)");
        // With 60 of the 110 paid, 50 stays open. A second allocation of 50.01 therefore brings
        // the paid sum to 110.01, one cent over.
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', 1, 1, 110)");
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
            "('HQ', 1, 1, 1, 'ANN', 1)");
        sql("INSERT INTO DBA.QZAdditionalRemarks (SiteID, Sys, App, Number, Remarks) VALUES "
            "('HQ', 1, 'RP', 1, 'note')");
        // The payer is named by TrNo and the schedule row by SchSiteID, SchSys and SchNo_, so a
        // case can break either end alone. No GLJournalNo is given, so there is no
        // exchange-difference journal to look for until a case writes RJ-GONE.
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
            "SchNo_, "
            "Amount, FromMovt) VALUES ('', 0, 0, 1, 'PMT-1', 'HQ', 1, 1, 60, 1)");
        // The three Source columns point back to SI-1, the one document here with Posted = 1. The
        // link is tested from both sides: deleting the journal strands the document, and SourceSys
        // = 9 strands the journal.
        sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, Posted, SourceModule, "
            "SourceSiteID, "
            "SourceSys) VALUES (1, 'SJ1', 'SJ', 1, 0, 'RP', 'HQ', 1)");
        sql("INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit, Amount, CurrencyID) VALUES "
            "(1, 1, 100, 110, 0, 110, 'USD'), (1, 2, 400, 0, 100, -100, 'USD'), (1, 3, 210, 0, 10, -10, "
            "'USD')");
        // The visit in the next insert carries no SiteID; Sys = 1 is what ties it to this call
        // day.
        sql("INSERT INTO DBA.ARSALESREPCALLHDR (Sys, EntityID, RouteID, SiteID) VALUES (1, 'TRADING', 1, "
            "'HQ')");
        sql("INSERT INTO DBA.ARSALESREPCALLDTL (Sys, SalesRepID, CustomerID) VALUES (1, 'REP', 'C001')");
        sql("INSERT INTO DBA.ARCollection (SiteID, Sys, EntityID) VALUES ('HQ', 1, 'TRADING')");
        // Belongs to the run above by SiteID and Sys. The reported row is recognised by its
        // InvoiceNo once the run is deleted.
        sql("INSERT INTO DBA.ARCollectionDtl (SiteID, Sys, InvoiceNo, SchNo, Amount) VALUES "
            "('HQ', 1, 'SI-1', 1, 50)");
        // Realised exchange differences in a USD entity of EUR at 1.10 (invoice)
        // and 1.20 (payment, advance): a payment of 40 (journal RJ1: +4.00 on
        // receivables) and an advance pair of 300 and 200 deducted on the
        // invoice's line (journal RJ2 for the pair: +50.00).
        sql("INSERT INTO DBA.QZENTITY (EntityID, Ccy1) VALUES ('A', 'USD')");
        // Period 12 is the invoice's, period 11 the payment's and the advance's. The payment gains
        // 40 x (1.20 - 1.10) = 4.00 and the advance pair 500 x 0.10 = 50.00. Without the row for
        // period 12 no difference can be worked out, and the check must report expected=NULL
        // instead of passing the journal over.
        sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (11, 'USD', 'EUR', 1.20), "
            "(12, 'USD', 'EUR', 1.10)");
        sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES ('G1', 'Group')");
        sql("INSERT INTO DBA.ARCUSTOMER (CustID, CustName, GL_GroupID) VALUES ('C1', 'One', 'G1')");
        // SI-2 leads here through customer C1, group G1 and entity A. Journals RJ1 and RJ2 book on
        // these two accounts, 100 for receivables and 77 for the realised difference.
        sql("INSERT INTO DBA.ARGLGROUPDTL (ID, EntityID, AR_Acc, AR_REALIZED) VALUES ('G1', 'A', 100, 77)");
        // Posted = 0 means that none of these three needs a document journal. Sys 3 stays free for
        // the PMT-2 that a damage case inserts.
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, CustID, CurrencyID, EntityID, "
            "XRPeriod, "
            "Taxable, Tax, NetAmt, Void_, Posted, Approved) VALUES "
            "('HQ', 4, 'SI-2', 3, 'C1', 'EUR', 'A', 12, 100, 0, 100, 0, 0, 1), "
            "('HQ', 5, 'PMT-3', 14, 'C1', 'EUR', 'A', 11, 0, 0, 40, 0, 0, 1), "
            "('HQ', 6, 'ADV-2', 3, 'C1', 'EUR', 'A', 11, 500, 0, 500, 0, 0, 1)");
        sql("INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, TransCode, Taxable, TaxAmt, NetAmt) VALUES "
            "('HQ', 4, 1, 3, 100, 0, 100), ('HQ', 6, 1, 3, 500, 0, 500)");
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', 4, 1, 100)");
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
            "SchNo_, Amount, FromMovt, GLJournalNo) VALUES ('', 0, 0, 3, 'PMT-3', 'HQ', 4, 1, 40, 1, 'RJ1')");
        // The two rows share invoice line, advance line and journal and differ in No_ and Amount,
        // so RJ2 has to be held against their sum. With No_ 4 deleted the expected difference
        // falls to 300 x 0.10 = 30.00 while the journal still shows 50.
        sql("INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, No_, "
            "JournalNo) VALUES ('HQ', 4, 1, 'ADV-2', 1, 300, 3, 'RJ2'), ('HQ', 4, 1, 'ADV-2', 1, 200, 4, "
            "'RJ2')");
        // No source document is given, unlike SJ1: these journals are reached from the allocations
        // that name their numbers.
        sql("INSERT INTO DBA.GLTRHDR (Sys, JournalNo, JournalType, PeriodID, EntityID, Posted) VALUES "
            "(2, 'RJ1', 'RJ', 1, 'A', 0), (3, 'RJ2', 'RJ', 1, 'A', 0)");
        // A gain debits receivables and credits account 77. Amount is 0 on these lines, so the
        // difference shows in Debit and Credit alone, the columns the damage cases change.
        sql("INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit, Amount, CurrencyID) VALUES "
            "(2, 1, 100, 4, 0, 0, 'EUR'), (2, 2, 77, 0, 4, 0, 'EUR'), "
            "(3, 1, 100, 50, 0, 0, 'EUR'), (3, 2, 77, 0, 50, 0, 'EUR')");
    }
    static void sql(const std::string& text) { conn().execute(text); }
};

// The other test leans on this one: if the undamaged books already had findings, a rule could turn
// up there without its damage having caused it.
TEST_P(BooksCheck, SoundBooksPass) {
    auto findings = dbtest::check_books(conn());
    EXPECT_TRUE(findings.empty()) << dbtest::describe(findings);
}

TEST_P(BooksCheck, EachDamageIsReportedUnderItsRuleWithItsRows) {
    struct Case {
        const char* damage;
        std::vector<const char*> sql;
        const char* rule;
        const char* row;  // a text the reported rows hold
    };
    // Wrong amounts are mostly one cent off, to show that the check has no tolerance that wide.
    // The realised journal moves to 4.01 on both sides, so it still balances and just its amount
    // differs. The gain is swapped into a loss in one statement, which works because SQL reads the
    // old values on the right of each assignment. Added orphans use keys the fixture leaves free,
    // such as Sys 8.
    const Case cases[] = {
        {"an allocation names a paying document that is gone",
         {"UPDATE DBA.RPPMTALLOCATION SET TrNo = 'PMT-9' WHERE No_ = 1"},
         "allocation without its paying document",
         "trno=PMT-9"},
        // The row's number moved away under it: the allocation's writer refuses a missing row.
        {"an allocation names a schedule row that is gone",
         {"UPDATE DBA.RPPMTSCH SET No_ = 7 WHERE SiteID = 'HQ' AND Sys = 1"},
         "allocation without the schedule row it pays",
         "schno_=1"},
        {"an unbalanced journal",
         {"UPDATE DBA.GLTRDTL SET Credit = 99.99 WHERE Sys = 1 AND Line = 2"},
         "journal does not balance",
         "journalno=SJ1"},
        {"a header total off by one cent",
         {"UPDATE DBA.RPTRANSHDR SET NetAmt = 110.01 WHERE Sys = 1"},
         "header totals differ from its lines",
         "trno=SI-1"},
        {"a schedule row paid past its amount",
         {"INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, Void_, NetAmt) VALUES "
          "('HQ', 3, 'PMT-2', 14, 0, 60)",
          "INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
          "SchNo_, "
          "Amount, FromMovt) VALUES ('', 0, 0, 2, 'PMT-2', 'HQ', 1, 1, 50.01, 1)"},
         "schedule row paid more than its amount",
         "paid=110.01"},
        {"a payment allocating more than its amount",
         {"UPDATE DBA.RPTRANSHDR SET NetAmt = 59.99 WHERE Sys = 2"},
         "paying document allocates more than its amount",
         "trno=PMT-1"},
        {"a posted document whose journal is gone",
         {"DELETE FROM DBA.GLTRDTL WHERE Sys = 1", "DELETE FROM DBA.GLTRHDR WHERE Sys = 1"},
         "posted document without its journal",
         "trno=SI-1"},
        {"a payment allocation names an exchange-difference journal that is gone",
         {"UPDATE DBA.RPPMTALLOCATION SET GLJournalNo = 'RJ-GONE' WHERE No_ = 1"},
         "allocation without its exchange-difference journal",
         "journal=RJ-GONE"},
        {"a realised journal a cent off its allocation's difference",
         {"UPDATE DBA.GLTRDTL SET Debit = 4.01 WHERE Sys = 2 AND Line = 1",
          "UPDATE DBA.GLTRDTL SET Credit = 4.01 WHERE Sys = 2 AND Line = 2"},
         "exchange-difference journal differs from its allocations",
         "journalno=RJ1"},
        {"a realised gain booked as a loss",
         {"UPDATE DBA.GLTRDTL SET Debit = Credit, Credit = Debit WHERE Sys = 2"},
         "exchange-difference journal differs from its allocations",
         "journalno=RJ1"},
        {"one row of an advance pair deleted, its journal left at the pair's sum",
         {"DELETE FROM DBA.RPADVALLOCATION WHERE No_ = 4"},
         "exchange-difference journal differs from its allocations",
         "journalno=RJ2"},
        {"a realised journal whose allocation's rate is gone",
         {"DELETE FROM DBA.QZXRATE WHERE XRPeriod = 12"},
         "exchange-difference journal differs from its allocations",
         "expected=NULL"},
        {"a document journal whose document is gone",
         {"UPDATE DBA.GLTRHDR SET SourceSys = 9 WHERE Sys = 1"},
         "document journal without its document",
         "sourcesys=9"},
        {"a journal line without its journal",
         {"INSERT INTO DBA.GLTRDTL (Sys, Line, COAID, Debit, Credit) VALUES (5, 1, 100, 0, 0)"},
         "journal line without its journal",
         "sys=5"},
        {"a line without its document",
         {"INSERT INTO DBA.RPTRANSDTL (SiteID, Sys, LineNo, NetAmt) VALUES ('HQ', 8, 1, 5)"},
         "document line without its document",
         "sys=8"},
        {"a tax row without its line",
         {"INSERT INTO DBA.RPTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt) VALUES ('HQ', 1, 4, 'VAT', "
          "1)"},
         "tax row without its line",
         "lineno=4"},
        {"a schedule row without its document",
         {"INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', 8, 1, 5)"},
         "schedule row without its document",
         "sys=8"},
        {"a cost-centre row without its document",
         {"INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, Amount) VALUES ('HQ', 8, 1, 'CC', 5)"},
         "cost-centre row without its document",
         "sys=8"},
        {"a remark without its document",
         {"INSERT INTO DBA.QZAdditionalRemarks (SiteID, Sys, App, Number, Remarks) VALUES "
          "('HQ', 8, 'RP', 1, 'x')"},
         "remark without its document",
         "sys=8"},
        {"an approver row without its document",
         {"INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
          "('HQ', 8, 1, 1, 'ANN', 0)"},
         "approver row without its document",
         "sys=8"},
        {"a visit whose call day is gone",
         {"DELETE FROM DBA.ARSALESREPCALLHDR WHERE Sys = 1"},
         "visit without its call day",
         "customerid=C001"},
        {"a collection line whose run is gone",
         {"DELETE FROM DBA.ARCollection WHERE Sys = 1"},
         "collection line without its collection",
         "invoiceno=SI-1"},
        {"an advance allocation whose lines are gone",
         {"INSERT INTO DBA.RPADVALLOCATION (SiteID, Sys, LineNo, AdvTrNo, AdvLineNo, Amount, No_) VALUES "
          "('HQ', 1, 5, 'ADV-1', 1, 5, 1)"},
         "advance allocation without its advance line",
         "advtrno=ADV-1"},
    };
    for (const Case& c : cases) {
        conn().begin();
        // The order of the statements counts: a journal's lines are deleted before its header.
        for (const char* s : c.sql) conn().execute(s);
        // Runs on the same connection, inside the open transaction, because the damage is never
        // committed.
        auto findings = dbtest::check_books(conn());
        // Comes before the assertions, since a failing ASSERT_NE leaves the test at once and would
        // leave the transaction open. It also gives the next case the undamaged books again.
        conn().rollback();
        const dbtest::BooksFinding* found = nullptr;
        // Findings under other rules are let through, as one damage can break several. The pointer
        // looks into findings, which lives to the end of the pass.
        for (const auto& f : findings)
            if (f.rule == c.rule) found = &f;
        // Fatal because the next line reads through the pointer.
        ASSERT_NE(found, nullptr) << c.damage << ": " << dbtest::describe(findings);
        EXPECT_NE(found->rows.find(c.row), std::string::npos) << c.damage << ": " << found->rows;
    }
}

DEBKO_INSTANTIATE_ENGINES(BooksCheck);

}  // namespace
