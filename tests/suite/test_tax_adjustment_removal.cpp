// DBA.RP_DelTaxAdj on both engines: a return's tax adjustments go with their
// side rows when none is posted or allocated; a posted or allocated credit
// adjustment answers 34 before any debit one answers 13, and then nothing
// is removed; documents of other returns or without the mark stay.
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "runtime/decimal.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "support/db_fixture.h"
#include "support/module_fixture.h"
#include "support/posted_journal.h"

namespace {

// The helpers are static so that the capture-less lambdas in the case table can call them without
// a fixture object.
class TaxAdjustmentRemoval : public dbtest::ModuleTest {
  protected:
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {}) {
        conn().execute(text, params);
    }
    // No row and NULL both answer -1, which can't be mistaken for a count of 0.
    static long number(std::string_view query) {
        auto v = conn().query_value(query);
        return v && !v->is_null() ? static_cast<long>(v->as_int()) : -1;
    }
    // Each document gets exactly one approver row, which lets the test compare the number of
    // approver rows with the number of documents left.
    static void document(int sys, const char* trno, int code, const char* ref, const char* remarks,
                         int posted = 0) {
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, TrManualRef, Remarks, Posted, NetAmt) "
            "VALUES ('HQ', ?, ?, ?, ?, ?, ?, 10)",
            {rt::Value::from_int(sys), rt::Value(trno), rt::Value::from_int(code), rt::Value(ref),
             rt::Value(remarks), rt::Value::from_int(posted)});
        sql("INSERT INTO DBA.RPTRHDRAPPROVAL (SiteID, Sys, ApproverNo, GroupNo, ApproverID, Approved) VALUES "
            "('HQ', ?, 1, 1, 'ANN', 0)",
            {rt::Value::from_int(sys)});
    }
    // A document outside the return's, without approvers.
    static void other(int sys, const char* trno, int code) {
        sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, NetAmt) VALUES ('HQ', ?, ?, ?, 10)",
            {rt::Value::from_int(sys), rt::Value(trno), rt::Value::from_int(code)});
    }
    // `trno` pays 10 of the document's one schedule row.
    static void allocated_from(const char* trno, int sch_sys) {
        sql("INSERT INTO DBA.RPPMTSCH (SiteID, Sys, No_, Amount) VALUES ('HQ', ?, 1, 10)",
            {rt::Value::from_int(sch_sys)});
        sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
            "SchNo_, "
            "Amount, FromMovt) VALUES ('', 0, 0, 1, ?, 'HQ', ?, 1, 10, 0)",
            {rt::Value(trno), rt::Value::from_int(sch_sys)});
    }
    // The answer is a pair: the code of the held kind, or 0, and the number of the document that
    // is held. The checks are EXPECT, since GoogleTest's ASSERT can't be used in a function that
    // returns a value.
    static std::pair<long, std::string> remove(const char* trno) {
        suite::SqlReply q({"LongResult", "TextResult"});
        EXPECT_TRUE(q.call("DBA.RP_DelTaxAdj", {rt::Value(trno), rt::Value::from_int(1)})) << af::FILEERROR();
        EXPECT_TRUE(q.next());
        return {DUM.LongResult, std::string(DUM.TextResult.trimmed())};
    }
};

TEST_P(TaxAdjustmentRemoval, AnswersTheHeldKindFirstElseRemovesAll) {
    struct Case {
        const char* name;
        std::function<void()> hold;
        long answer;
        const char* trno;
    };
    const Case cases[] = {
        {"none held", [] {}, 0, ""},
        {"an allocated credit",
         [] {
             // Document 900 is the invoice that the credit CA'1 pays.
             other(900, "SI9", 3);
             allocated_from("CA'1", 900);
         },
         34, "CA'1"},
        {"a posted credit", [] { dbtest::post_with_journal(1); }, 34, "CA'1"},
        {"a posted debit", [] { dbtest::post_with_journal(2); }, 13, "DA1"},
        {"an allocated debit",
         [] {
             // Here the debit, document 2, is the one being paid, by PMT1.
             other(901, "PMT1", 14);
             allocated_from("PMT1", 2);
         },
         13, "DA1"},
        {"a held credit before a held debit",
         [] {
             // Both kinds are held, so the answer shows which one is looked at first.
             dbtest::post_with_journal(1);
             dbtest::post_with_journal(2);
         },
         34, "CA'1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases of one engine share a database, so the documents are built afresh for each.
        // Schedule rows are not deleted; the two allocating cases put theirs on different
        // documents, 900 and 2.
        for (const char* t : {"RPPMTALLOCATION", "RPTRANSHDR", "RPTRHDRAPPROVAL"})
            sql(std::string("DELETE FROM DBA.") + t);
        // Only documents 1 and 2 qualify for removal: they carry both the return's number and the
        // mark. The quote in the numbers also tests that they are handled as values.
        document(1, "CA'1", 34, "SR'1", "*TaxAdj*");
        document(2, "DA1", 13, "SR'1", "*TaxAdj*");
        document(3, "DA2", 13, "SR2", "*TaxAdj*");  // another return's
        document(4, "DA3", 13, "SR'1", "By hand");  // not a tax adjustment
        document(5, "SR'1", 4, "", "");
        // The hold runs after the documents are written, because it posts or allocates those very
        // rows.
        c.hold();
        auto [answer, trno] = remove("SR'1");
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(trno, c.trno);
        // Documents from 900 up are the extra ones of a hold and are left out. Of the five others,
        // 3 remain after a removal, and all 5 when something is held.
        long left = number("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Sys < 900");
        EXPECT_EQ(left, c.answer == 0 ? 3 : 5);
        // This works because other() writes no approver rows: a removed document must take its
        // approver along, and a kept one must keep it.
        EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL"), left);
        // The other return's adjustment, the one made by hand and the return itself must stay
        // whatever the answer is.
        EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Sys IN (3, 4, 5)"), 3);
    }
}

DEBKO_INSTANTIATE_ENGINES(TaxAdjustmentRemoval);

}  // namespace
