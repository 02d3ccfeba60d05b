// The approval model on both engines: the order checks and their messages, the
// approve and unapprove writes with the exception-log line, the approver list
// and its bands, the document's Approved as the database keeps it, the steps
// kinds hang on an approval, and approvals made at once from many threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "appframe/filemanager.h"
#include "approval_test.h"
#include "debko/dict/approval_model.h"
#include "suite/dbproc/approval.h"
#include "suite/dbproc/registry.h"
#include "support/db_fixture.h"

namespace {

using approval_test::ApprovalTest;
using debko::approval::Written;
namespace ap = debko::approval;

class ApprovalModel : public ApprovalTest {
  protected:
    // The logins of a document's rows in their order.
    static std::string approvers(int sys) {
        auto st = conn().prepare(
            "SELECT ApproverID FROM DBA.RPTRHDRAPPROVAL WHERE SiteID = 'S1' AND Sys = ? "
            "ORDER BY ApproverNo");
        st->bind(1, rt::Value::from_int(sys));
        std::string out;
        while (st->step()) out += (out.empty() ? "" : " ") + st->column(0).as_text();
        return out;
    }
};

// Folds text and title into one string, so a single comparison covers both and a failure prints
// the whole refusal.
std::string refusal_of(const ap::MaybeRefusal& r) {
    return r ? r->message + " / " + r->title : "allowed";
}

// Three documents get three sets: payments a free one, invoices a sequential one, debit notes a
// sequential one by groups. Each case puts the rows into a given state and asks both order checks
// about the same approver.
TEST_P(ApprovalModel, TheOrderChecksFollowTheSetsRules) {
    band(1, "0", 0, 0, {{"ANN", 0}, {"BOB", 0}, {"CAT", 0}});
    band(2, "0", 1, 0, {{"ANN", 0}, {"BOB", 0}, {"CAT", 0}}, 0, 0, "SEQ");
    band(3, "0", 1, 1, {{"ANN", 1}, {"BOB", 1}, {"CAT", 2}}, 0, 0, "GRP");
    sql("UPDATE DBA.RPTRTYPE SET AppSetID = 'SEQ' WHERE TrType = 'INV'");
    sql("UPDATE DBA.RPTRTYPE SET AppSetID = 'GRP' WHERE TrType = 'DN'");
    doc({.sys = 1});
    doc({.sys = 2, .type = "INV", .code = 3});
    doc({.sys = 3, .type = "DN", .code = 13});
    build(1);
    build(2, "INV");
    build(3, "DN");
    const char* user_first = "Access denied !|Another user must approve first. / Error";
    const char* group_first = "Access denied !|Another group must approve first. / Warning";
    // approve and unapprove are the answers expected of the two checks in the same state, written
    // as refusal_of gives them.
    struct Case {
        const char* name;
        int sys, approver, group;
        std::vector<int> approved_before;  // approver numbers
        std::string approve, unapprove;
    };
    // The checks look only at the other rows, not at whether the asked approver has approved:
    // approver 1 is still "allowed" to approve where row 1 is approved already. In the first group
    // case ANN has approved but BOB, also in group 1, has not, so CAT in group 2 must wait.
    const Case cases[] = {
        {"not sequential: the last before the first", 1, 3, 0, {}, "allowed", "allowed"},
        {"sequential: the first is never refused", 2, 1, 0, {}, "allowed", "allowed"},
        {"sequential: the second waits for the first", 2, 2, 0, {}, user_first, "allowed"},
        {"sequential: the second after the first", 2, 2, 0, {1}, "allowed", "allowed"},
        {"sequential: the first may not withdraw after the second",
         2,
         1,
         0,
         {1, 2},
         "allowed",
         "Access denied !|Another user must unapprove first. / Error"},
        {"groups: group 2 waits for all of group 1", 3, 3, 2, {1}, group_first, "allowed"},
        {"groups: group 2 after group 1", 3, 3, 2, {1, 2}, "allowed", "allowed"},
        {"groups: group 1 may not withdraw after group 2",
         3,
         1,
         1,
         {1, 2, 3},
         "allowed",
         "Access denied !|Another group must unapprove first. / Warning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases on the same document share its rows, so each starts from none approved.
        sql("UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 0 WHERE Sys = ?", {rt::Value::from_int(c.sys)});
        for (int no : c.approved_before)
            sql("UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 1 WHERE Sys = ? AND ApproverNo = ?",
                {rt::Value::from_int(c.sys), rt::Value::from_int(no)});
        ap::Mode mode = ap::read_mode("S1", c.sys);
        EXPECT_EQ(refusal_of(ap::check_approve_order("S1", c.sys, mode, c.approver, c.group)), c.approve);
        EXPECT_EQ(refusal_of(ap::check_unapprove_order("S1", c.sys, mode, c.approver, c.group)), c.unapprove);
    }
    // A lower approver whose row is gone holds nobody up.
    sql("UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 0 WHERE Sys = 2");
    // Approver 1 never approved here, but without a row there is nothing to wait for, and approver
    // 2 goes ahead.
    sql("DELETE FROM DBA.RPTRHDRAPPROVAL WHERE Sys = 2 AND ApproverNo = 1");
    EXPECT_EQ(refusal_of(ap::check_approve_order("S1", 2, ap::read_mode("S1", 2), 2, 0)), "allowed");
    EXPECT_EQ(ap::read_mode("S1", 3).order_text(), "Sequential, Group");
    EXPECT_EQ(ap::read_mode("S1", 1).partial_text(), "Not Partial");
}

// The order function, in a statement and as the routine the procedure calls,
// over every state of three rows, against the rule worked out here. The
// groups are not in the approvers' order, so a lower number may stand in a
// higher group and the other way round.
TEST_P(ApprovalModel, TheOrderFunctionAnswersTheRuleInEveryState) {
    // groups[0] belongs to approver 1, so an approver's group is found at its number less one.
    struct Set {
        const char* id;
        int sequential, grouped;
        int groups[3];
    };
    // SEQ has groups but is not grouped, so they must be ignored and only the numbers count. In
    // GRP approver 3 is in group 1, so approver 2 has to wait for a higher number.
    const Set sets[] = {{"SET", 0, 0, {0, 0, 0}}, {"SEQ", 1, 0, {2, 0, 1}}, {"GRP", 1, 1, {1, 2, 1}}};
    const char* types[] = {"PMT", "INV", "DN"};
    for (int i = 0; i < 3; ++i) {
        const Set& set = sets[i];
        band(i + 1, "0", set.sequential, set.grouped,
             {{"ANN", set.groups[0]}, {"BOB", set.groups[1]}, {"CAT", set.groups[2]}}, 0, 0, set.id);
        sql("UPDATE DBA.RPTRTYPE SET AppSetID = ? WHERE TrType = ?", {rt::Value(set.id), rt::Value(types[i])});
        doc({.sys = i + 1, .type = types[i], .code = i == 0 ? 14 : i == 1 ? 3 : 13});
        build(i + 1, types[i]);
    }
    // Asks the database's function inside a statement; 1 means the approver may go ahead, 0 that
    // somebody must come first.
    auto function = [](int sys, int no, int group, const char* module = "RP") {
        return number("SELECT DBA.QZ_AllowedToApprove('S1', ?, ?, ?, ?)",
                      {rt::Value::from_int(sys), rt::Value(module), rt::Value::from_int(no),
                       rt::Value::from_int(group)});
    };
    for (int i = 0; i < 3; ++i) {
        const Set& set = sets[i];
        int sys = i + 1;
        // Bit no - 1 of the mask is approver no's state. Mask 5 is binary 101: approvers 1 and 3
        // have approved and 2 is open, so in SEQ approver 3 is held, while in GRP approver 2 is
        // free because all of group 1 is done.
        for (int mask = 0; mask < 8; ++mask) {
            for (int no = 1; no <= 3; ++no)
                sql("UPDATE DBA.RPTRHDRAPPROVAL SET Approved = ? WHERE Sys = ? AND ApproverNo = ?",
                    {rt::Value::from_int((mask >> (no - 1)) & 1), rt::Value::from_int(sys),
                     rt::Value::from_int(no)});
            for (int no = 1; no <= 3; ++no) {
                int group = set.groups[no - 1];
                bool held = false;
                for (int other = 1; other <= 3; ++other) {
                    bool open = !((mask >> (other - 1)) & 1);
                    // Strictly lower in both branches: members of the same group do not hold each
                    // other, and an approver does not hold itself.
                    bool before = set.grouped ? set.groups[other - 1] < group : other < no;
                    held = held || (set.sequential == 1 && open && before);
                }
                SCOPED_TRACE(std::string(set.id) + " approved mask " + std::to_string(mask) + ", approver " +
                             std::to_string(no));
                EXPECT_EQ(function(sys, no, group), held ? 0 : 1);
                // The same expectation for the routine called from C++, so the two cannot drift
                // apart unnoticed.
                EXPECT_EQ(suite::dbproc::allowed_to_approve(conn(), "S1", sys, no, group), held ? 0 : 1);
            }
        }
    }
    // Another module has no order; a document without rows neither.
    sql("UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 0");
    // The control for the two lines after it: with every row open, approver 3 of document 2 is
    // held, so their 1 comes from the other module and from the lack of rows.
    EXPECT_EQ(function(2, 3, 0), 0);
    EXPECT_EQ(function(2, 3, 0, "GL"), 1);
    EXPECT_EQ(function(99, 3, 0), 1);
}

// The first set needs all three approvers, the second is partial with a minimum of two. Neither is
// sequential, so the approvals are given out of order on purpose.
TEST_P(ApprovalModel, TheDocumentIsApprovedWhenAllOrTheMinimumHaveApproved) {
    band(1, "0", 0, 0, {{"ANN", 0}, {"BOB", 0}, {"CAT", 0}});
    band(2, "0", 0, 0, {{"ANN", 0}, {"BOB", 0}, {"CAT", 0}}, 1, 2, "PART");
    sql("UPDATE DBA.RPTRTYPE SET AppSetID = 'PART' WHERE TrType = 'CN'");
    doc({.sys = 1});
    doc({.sys = 2, .type = "CN", .code = 34});
    build(1);
    build(2, "CN");
    EXPECT_EQ(approve("CAT", 1, 3), Written::Yes);
    EXPECT_EQ(approve("ANN", 1, 1), Written::Yes);
    // Two of three are not enough without the partial setting; the same count approves document 2
    // below.
    EXPECT_EQ(approved(1), 0);
    EXPECT_EQ(approve("BOB", 1, 2), Written::Yes);
    EXPECT_EQ(approved(1), 1);
    EXPECT_EQ(approve("BOB", 2, 2), Written::Yes);
    EXPECT_EQ(approved(2), 0);
    EXPECT_EQ(approve("ANN", 2, 1), Written::Yes);
    EXPECT_EQ(approved(2), 1);  // two of three
    EXPECT_EQ(text("SELECT CAST(ApprovedDate AS VARCHAR(10)) FROM DBA.RPTRHDRAPPROVAL WHERE Sys = 2 AND "
                   "ApproverNo = 1"),
              rt::iso_date(rt::today()));
    // A list or the inbox never approves another login's row.
    EXPECT_EQ(approve("ANN", 2, 3), Written::OtherLogin);
    // Row 3 is CAT's, and the rejected write must leave it untouched.
    EXPECT_EQ(row_approved(2, 3), 0);
}

// Both rows are approved first. BOSS then withdraws BOB's and ANN her own, in that order, which
// the log lines are read back by.
TEST_P(ApprovalModel, WithdrawingWritesTheLogLineNamingWhoWithdrewIt) {
    band(1, "0", 0, 0, {{"ANN", 0}, {"BOB", 0}});
    doc({.sys = 1, .trno = "O'K-1"});
    build(1);
    approve("ANN", 1, 1);
    approve("BOB", 1, 2);
    ASSERT_EQ(approved(1), 1);
    // A supervisor may withdraw another's approval, never give it.
    as("BOSS");
    // Only the key is filled in; that is enough for the button to find the approver row.
    debko::RPTRANSHDR_Record h;
    h.SiteID = "S1";
    h.Sys = 1;
    EXPECT_FALSE(ap::form_button(h, 2).disabled);
    EXPECT_EQ(ap::form_button(h, 2).text, "Unapprove");
    EXPECT_EQ(ap::unapprove_row("S1", 1, 2, "O'K-1").written, Written::Yes);
    // Once withdrawn, the row could only be approved again, which BOSS may not do for BOB, so the
    // button goes dead instead of turning to approval.
    EXPECT_TRUE(ap::form_button(h, 2).disabled);
    as("ANN");
    EXPECT_EQ(ap::unapprove_row("S1", 1, 1, "O'K-1").written, Written::Yes);
    EXPECT_EQ(approved(1), 0);
    EXPECT_EQ(row_approved(1, 2), 0);
    // Withdrawing clears the date along with the flag.
    EXPECT_EQ(text("SELECT ApprovedDate FROM DBA.RPTRHDRAPPROVAL WHERE Sys = 1 AND ApproverNo = 2"),
              "<null>");
    // Sys here numbers the log lines, not the documents: both withdrawals are of document 1, and
    // the second one is found under Sys 2.
    EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG WHERE Sys = 1"),
              "Supervisor (BOSS) unapprove trno: O'K-1");
    EXPECT_EQ(text("SELECT EventStr FROM DBA.QZEXCEPTIONLOG WHERE Sys = 2"),
              "User ANN unapprove trno: O'K-1");
    EXPECT_EQ(text("SELECT Module || '/' || Menu || '/' || Submenu FROM DBA.QZEXCEPTIONLOG WHERE Sys = 2"),
              "AR/Transactions/Approve");
}

// With the log table gone the line cannot be written. The withdrawal and its log line stand or
// fall together, so the row and the document must both stay approved and the caller gets a reason.
TEST_P(ApprovalModel, AFailedLogLineLeavesTheRowApproved) {
    band(1, "0", 0, 0, {{"ANN", 0}});
    doc({.sys = 1});
    build(1);
    approve("ANN", 1, 1);
    sql("DROP TABLE DBA.QZEXCEPTIONLOG");
    auto r = ap::unapprove_row("S1", 1, 1, "D1");
    EXPECT_EQ(r.written, Written::Failed);
    EXPECT_FALSE(r.failure.empty());
    EXPECT_EQ(row_approved(1, 1), 1);
    EXPECT_EQ(approved(1), 1);
}

// A band's amount is its lower bound, included: 999.99 still goes to ANN and 1000 already to BOB.
// The amount is converted to the home currency first, so 600 EUR at rate 2 passes the bound of
// 1000.
TEST_P(ApprovalModel, TheListComesFromTheBandOfTheHomeAmountAndStaysOnceApproved) {
    band(1, "0", 0, 0, {{"ANN", 0}});
    band(2, "1000", 0, 0, {{"BOB", 0}});
    band(3, "5000", 0, 0, {{"CAT", 0}, {"BOSS", 0}});
    sql("INSERT INTO DBA.QZXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (1, 'USD', 'EUR', 2)");
    struct Case {
        const char* net;
        const char* currency;
        const char* approvers;
    };
    const Case cases[] = {
        {"10", "USD", "ANN"},          {"999.99", "USD", "ANN"},
        {"1000", "USD", "BOB"},        {"600", "EUR", "BOB"},  // 1200 at home
        {"900000", "USD", "CAT BOSS"},                         // above every bound: the top band
    };
    int sys = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.net) + " " + c.currency);
        doc({.sys = ++sys, .net = c.net});
        // The currency has to be in place before the build, which picks the band by the converted
        // amount.
        sql("UPDATE DBA.RPTRANSHDR SET CurrencyID = ?, XRPeriod = 1 WHERE Sys = ?",
            {rt::Value(c.currency), rt::Value::from_int(sys)});
        build(sys);
        EXPECT_EQ(approvers(sys), c.approvers);
    }
    // Rebuilt while nobody has approved; kept once somebody has.
    sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 2000 WHERE Sys = 1");
    build(1);
    // Document 1 was the first case, 10 USD with ANN as its approver; at 2000 the rebuild replaces
    // her with BOB.
    EXPECT_EQ(text("SELECT ApproverID FROM DBA.RPTRHDRAPPROVAL WHERE Sys = 1"), "BOB");
    EXPECT_EQ(ap::approval_key("S1", 1), 2);
    approve("BOB", 1, 1);
    // At 10 the list would go back to ANN. The document's own Approved is cleared as well, so that
    // BOB's approved row alone is what keeps the list.
    sql("UPDATE DBA.RPTRANSHDR SET NetAmt = 10, Approved = 0 WHERE Sys = 1");
    build(1);
    EXPECT_EQ(text("SELECT ApproverID FROM DBA.RPTRHDRAPPROVAL WHERE Sys = 1"), "BOB");
    // A type without a set builds nothing and approves at once.
    sql("UPDATE DBA.RPTRTYPE SET AppSetID = '' WHERE TrType = 'PMT'");
    doc({.sys = 50});
    build(50);
    // No approver rows means nobody to wait for: the document is approved by the build itself.
    EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL WHERE Sys = 50"), 0);
    EXPECT_EQ(approved(50), 1);
}

// CAT has no row, so the call returns false and writes nothing. BOB is second, but the set is not
// sequential, and his row is approved straight away.
TEST_P(ApprovalModel, ImmediateApprovalByALoginWithoutARowDoesNothing) {
    band(1, "0", 0, 0, {{"ANN", 0}, {"BOB", 0}});
    doc({.sys = 1});
    build(1);
    as("CAT");
    EXPECT_FALSE(ap::immediate_approval("S1", 1, {}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL WHERE Approved = 1"), 0);
    as("BOB");
    EXPECT_TRUE(ap::immediate_approval("S1", 1, {}));
    EXPECT_EQ(row_approved(1, 2), 1);
}

// A step runs when the document as a whole becomes approved, not for each approver's row, and
// inside the same write: if it throws, that last approval is undone too.
TEST_P(ApprovalModel, TheApprovedStepsRunOncePerApprovalAndAFailingOneUndoesIt) {
    // Static, because the registered step uses them without a capture and stays registered outside
    // this scope. They are reset here since the test runs once per engine.
    static std::atomic<int> runs{0};
    static std::atomic<bool> fail{false};
    runs = 0;
    suite::dbproc::add_approved_step({"test counter", {14}, [](db::Connection&, const auto&) {
                                          ++runs;
                                          if (fail) throw suite::dbproc::Refusal("Coupled document refused");
                                      }});
    band(1, "0", 0, 0, {{"ANN", 0}, {"BOB", 0}});
    for (int sys : {1, 2}) doc({.sys = sys});
    build(1);
    build(2);
    approve("ANN", 1, 1);
    // ANN is the first of two, so the document is not approved yet and the step has not run.
    EXPECT_EQ(runs, 0);
    approve("BOB", 1, 2);
    EXPECT_EQ(runs, 1);
    approve("ANN", 2, 1);
    // ANN's row on document 2 is already approved, so BOB's approval completes the document and
    // sets off the failing step.
    fail = true;
    as("BOB");
    auto r = ap::approve_row("S1", 2, 2, true);
    // Cleared at once, so that Approve All below can succeed on the same document.
    fail = false;
    EXPECT_EQ(r.written, Written::Failed);
    EXPECT_EQ(r.failure, "Coupled document refused");
    EXPECT_EQ(approved(2), 0);
    EXPECT_EQ(row_approved(2, 2), 0);
    // Approve All takes the same path.
    as("BOB");
    suite::SqlReply q;
    ASSERT_TRUE(q.call_no_result(
        "DBA.RP_ARApproveAll",
        {rt::Value("S1"), rt::Value("S1"), rt::Value("E"), rt::Value("E"), rt::Value::from_int(5),
         rt::Value("BOB"), rt::Value::from_int(0), rt::Value::from_int(0), rt::Value::from_int(0),
         rt::Value("2024-05-10"), rt::Value(""), rt::Value::from_int(1)}))
        << af::FILEERROR();
    EXPECT_EQ(approved(2), 1);
    // One run for document 1, one for the failed attempt on document 2 and one for Approve All.
    // The counter lives outside the database, so undoing the approval does not take the second run
    // back.
    EXPECT_EQ(runs, 3);
    // Registers the name again with an empty body and code -1, so the counter no longer hangs on
    // payments in tests that follow.
    suite::dbproc::add_approved_step({"test counter", {-1}, [](db::Connection&, const auto&) {}});
}

// If two writers each saw the other's row as still open, all eight rows could end up approved with
// the document left unapproved. The writes go through approval_write at the same time to show that
// the last one always sees the rest.
TEST_P(ApprovalModel, EightApproversAtOnceLeaveTheDocumentApproved) {
    std::vector<std::pair<const char*, int>> who;
    static const char* logins[] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};
    for (const char* l : logins) who.push_back({l, 0});
    band(1, "0", 0, 0, who);
    doc({.sys = 1});
    build(1);
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    // The loop's number is copied into each thread, because it changes while they run; the failure
    // count is shared and therefore atomic.
    for (int no = 1; no <= 8; ++no)
        threads.emplace_back([no, &failures] {
            auto& c = af::connection();
            // Gives back a failure if the write did not go through. It is only counted here, and
            // checked on the main thread after the join.
            auto failed = suite::dbproc::approval_write(c, "S1", 1, [&] {
                c.execute(
                    "UPDATE DBA.RPTRHDRAPPROVAL SET Approved = 1 WHERE SiteID = 'S1' AND Sys = 1 AND "
                    "ApproverNo = ?",
                    {rt::Value::from_int(no)});
            });
            if (failed) ++failures;
            af::close_connection();
        });
    // All writes have to be finished before the counts are read, and failures must outlive the
    // threads that refer to it.
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL WHERE Approved = 1"), 8);
    EXPECT_EQ(approved(1), 1);
}

DEBKO_INSTANTIATE_ENGINES(ApprovalModel);

}  // namespace
