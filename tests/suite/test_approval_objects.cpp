// The database objects the approval of AR documents stands on, on both
// engines: the exception log's insert, the cost-centre split check, whether a
// document's approval has begun, and approvers going with their document.
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "runtime/date.h"
#include "suite/GETDETAILAPPROVED.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"

namespace {

// Each test runs against whatever engine database ModuleTest supplies through conn(). The helpers
// are static and keep no state of their own, so a test's only inputs are the rows it writes and
// the Glo values it sets.
class ApprovalObjects : public dbtest::ModuleTest {
  protected:
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        conn().execute(text, params);
    }
    static std::string text(std::string_view query, std::initializer_list<rt::Value> params = {}) {
        auto v = conn().query_value(query, params);
        if (!v) return "<none>";
        return v->is_null() ? "<null>" : v->as_text();
    }
    // Writes the same amount to Taxable and NetAmt and builds TrNo from Sys, so Sys 2 becomes DN2.
    // By default the document has account 0 and is not approved; tests that need a split or an
    // approval pass the last two arguments.
    static void header(const char* site, int sys, const char* amount, int coaid = 0, int approved = 0) {
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, Taxable, NetAmt, COAID, Approved) "
            "VALUES (?, ?, ?, 13, ?, ?, ?, ?)",
            {rt::Value(site), rt::Value::from_int(sys), rt::Value("DN" + std::to_string(sys)),
             rt::Value::from_decimal(rt::Decimal::parse(amount).value()),
             rt::Value::from_decimal(rt::Decimal::parse(amount).value()), rt::Value::from_int(coaid),
             rt::Value::from_int(approved)});
    }
    // Approved is 0 or 1 for this one approver and says nothing about the document's own Approved
    // column, which header() sets.
    static void approver(const char* site, int sys, int no, const char* login, int approved) {
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, GroupNo) "
            "VALUES (?, ?, ?, ?, ?, 0)",
            {rt::Value(site), rt::Value::from_int(sys), rt::Value::from_int(no), rt::Value(login),
             rt::Value::from_int(approved)});
    }
};

TEST_P(ApprovalObjects, TheExceptionLogStampsTheLineWithTheLoginAndTheServersDay) {
    // The login is not among the procedure's arguments, so it has to be set before the call for
    // the stored line to carry it.
    Glo::CurrentLogin() = "BOSS";
    suite::SqlReply q;
    // The arguments are the status, the event text, the module, the menu and the submenu. The
    // quote in the text has to reach the table unchanged, which the first comparison below checks.
    ASSERT_TRUE(q.call_no_result("DBA.QZInsert_QZExceptionLog",
                                 {rt::Value::from_int(0), rt::Value("User BOSS unapprove trno: O'K1"),
                                  rt::Value("AR"), rt::Value("Transactions"), rt::Value("Approve")}))
        << af::FILEERROR();
    // The second line differs in status, text, menu and submenu, and the checks tell the two lines
    // apart by Sys alone: 1 for the first call, 2 for this one. Swapping the calls would break
    // them.
    ASSERT_TRUE(q.call_no_result("DBA.QZInsert_QZExceptionLog",
                                 {rt::Value::from_int(2), rt::Value("second"), rt::Value("AR"),
                                  rt::Value("Master"), rt::Value("Customer : Bank Info")}));
    EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG WHERE Sys = 1"),
              "User BOSS unapprove trno: O'K1");
    EXPECT_EQ(text("SELECT LoginID || '/' || Module || '/' || Menu || '/' || Submenu FROM DBA.QZEXCEPTIONLOG "
                   "WHERE Sys = 1"),
              "BOSS/AR/Transactions/Approve");
    EXPECT_EQ(text("SELECT CAST(EventStatus AS VARCHAR(5)) FROM DBA.QZEXCEPTIONLOG WHERE Sys = 2"), "2");
    // The date part is compared as ISO text of ten characters, which is why the column is cast to
    // VARCHAR(10).
    EXPECT_EQ(text("SELECT CAST(EventDate_DATE AS VARCHAR(10)) FROM DBA.QZEXCEPTIONLOG WHERE Sys = 2"),
              rt::iso_date(rt::today()));
}

TEST_P(ApprovalObjects, ALogLineWrittenInAnUndoneTransactionIsGone) {
    {
        // The insert must join the transaction already open on the connection. If the procedure
        // committed on its own, the count after the rollback would be 1.
        db::Transaction tx(conn());
        suite::SqlReply q;
        ASSERT_TRUE(q.call_no_result(
            "DBA.QZInsert_QZExceptionLog",
            {rt::Value::from_int(0), rt::Value("x"), rt::Value("AR"), rt::Value("T"), rt::Value("A")}));
        tx.rollback();
    }
    EXPECT_EQ(text("SELECT CAST(COUNT(*) AS VARCHAR(5)) FROM DBA.QZEXCEPTIONLOG"), "0");
}

TEST_P(ApprovalObjects, TheCostCentreSplitMustMatchTheTaxableAmountForEveryRequiredNumber) {
    // Account 7 asks for two numbers, 1 and 2, so a document on it needs a split for both.
    sql("INSERT INTO DBA.GLCOACC (COAID, CC_No) VALUES (7, 1), (7, 2)");
    struct Case {
        const char* name;
        std::vector<std::tuple<int, const char*, const char*>> rows;  // number, id, amount
        // The function answers 0 when the split is in order and 1 when it is not.
        int answer;
    };
    // Each number is summed by itself against the taxable 100.5. In the first case 60 + 40.5 gives
    // 100.5 for number 1 and the single row gives 100.5 for number 2, so the answer is 0. In the
    // second, 100.49 misses by 0.01 and number 2 being right does not make up for it.
    const Case cases[] = {
        {"both numbers add up", {{1, "A", "60"}, {1, "B", "40.5"}, {2, "X", "100.5"}}, 0},
        {"one number short by a cent", {{1, "A", "100.49"}, {2, "X", "100.5"}}, 1},
        {"a required number without rows", {{1, "A", "100.5"}}, 1},
        {"no rows at all", {}, 1},
    };
    int sys = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a document with a Sys of its own, so the split rows of earlier cases
        // cannot count towards it.
        header("S1", sys, "100.5", 7);
        for (auto& [no, id, amount] : c.rows)
            sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, Amount) VALUES ('S1', ?, ?, ?, ?)",
                {rt::Value::from_int(sys), rt::Value::from_int(no), rt::Value(id),
                 rt::Value::from_decimal(rt::Decimal::parse(amount).value())});
        suite::SqlReply q;
        ASSERT_TRUE(q.send("SELECT DBA.RPTrHdr_CheckCC(?, ?)", {rt::Value("S1"), rt::Value::from_int(sys)}))
            << af::FILEERROR();
        // The row has to be fetched before DUM.LongResult holds the answer; send() only runs the
        // statement.
        q.next();
        EXPECT_EQ(DUM.LongResult, c.answer);
        ++sys;
    }
    // An account that asks for no split has nothing to check.
    header("S1", 99, "5", 8);
    // Account 8 has no rows in GLCOACC, so the missing split of document 99 is no error.
    EXPECT_EQ(text("SELECT CAST(DBA.RPTrHdr_CheckCC('S1', 99) AS VARCHAR(3))"), "0");
    // Another site's document of the same Sys is checked on its own rows only,
    // a quote in the site id included.
    header("O'K", 1, "100.5", 7);
    // The same question is asked before and after the split rows are added, so the change in the
    // answer can come only from those rows.
    const auto check = [] {
        return text("SELECT CAST(DBA.RPTrHdr_CheckCC(?, 1) AS VARCHAR(3))", {rt::Value("O'K")});
    };
    // S1 already has a complete split for Sys 1. An answer of 1 here shows that its rows were not
    // taken for this site's document.
    EXPECT_EQ(check(), "1");
    sql("INSERT INTO DBA.RPTRCCDTL (SiteID, Sys, CC_No, CC_ID, Amount) VALUES ('O''K', 1, 1, 'A', 100.5), "
        "('O''K', 1, 2, 'X', 100.5)");
    EXPECT_EQ(check(), "0");
    // Were the sums taken over both sites, number 1 would now come to 201 instead of 100.5 and
    // this answer would turn to 1.
    EXPECT_EQ(text("SELECT CAST(DBA.RPTrHdr_CheckCC('S1', 1) AS VARCHAR(3))"), "0");
}

TEST_P(ApprovalObjects, ApprovalHasBegunOnceAnApproverOrTheDocumentHasApproved) {
    header("S1", 1, "10");
    approver("S1", 1, 1, "ANN", 0);
    approver("S1", 1, 2, "BOB", 0);
    header("S1", 2, "10");
    approver("S1", 2, 1, "ANN", 1);
    header("S1", 3, "10", 0, 1);  // approved without approvers
    // This document shares Sys 1 with the first one and has an approver who approved. It would
    // turn the first answer below to 1 if the site were left out of the lookup.
    header("S2", 1, "10");
    approver("S2", 1, 1, "ANN", 1);
    EXPECT_EQ(suite::GETDETAILAPPROVED("S1", 1, "RP"), 0);
    EXPECT_EQ(suite::GETDETAILAPPROVED("S1", 2, "RP"), 1);
    EXPECT_EQ(suite::GETDETAILAPPROVED("S1", 3, "RP"), 1);
    // Document 2 has begun under RP, but the same site and Sys under another module code find
    // nothing.
    EXPECT_EQ(suite::GETDETAILAPPROVED("S1", 2, "IN"), 0);
    // A document that does not exist counts as not begun.
    EXPECT_EQ(suite::GETDETAILAPPROVED("S1", 4, "RP"), 0);
}

TEST_P(ApprovalObjects, ApproversGoWithTheirDocument) {
    header("S1", 1, "10");
    header("S1", 2, "10");
    approver("S1", 1, 1, "ANN", 1);
    approver("S1", 2, 1, "ANN", 0);
    // Only the header is deleted here. Removing the approvers is left to the database, so the test
    // fails if that link is lost from either engine's schema.
    sql("DELETE FROM DBA.RPTRANSHDR WHERE SiteID = 'S1' AND Sys = 1");
    EXPECT_EQ(text("SELECT CAST(COUNT(*) AS VARCHAR(5)) FROM DBA.RPTRHDRAPPROVAL"), "1");
    // The count alone would also be 1 if the wrong approver had gone, so the survivor is checked
    // to be the one of document 2.
    EXPECT_EQ(text("SELECT CAST(Sys AS VARCHAR(5)) FROM DBA.RPTRHDRAPPROVAL"), "2");
}

DEBKO_INSTANTIATE_ENGINES(ApprovalObjects);

}  // namespace
