// Approving an opening-balance invoice from its form and from its list: the
// schedule at the cent, the malformed number, the order of a sequential set;
// the form's buttons for another login's row and a void invoice, the paid
// check of an unapproval and the fields a clean unapproval unlocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "debko/dict/tables.h"
#include "opening_fixture.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/request.h"
#include "support/db_fixture.h"

namespace {

using opening_test::OpeningRow;
using opening_test::OpeningTest;

// Shared steps for the approval tests: emptying the tables between cases, opening the form on one
// approver row, and leaving whichever window is open.
class OpeningApproval : public OpeningTest {
  protected:
    // Cases loop inside one test against the same database, and many checks count rows without a
    // WHERE clause, so leftovers of an earlier case would change their results. The invoice
    // headers go last, after the allocation, schedule and approver rows that point to them.
    void clear() {
        for (const char* t : {"RPPMTALLOCATION", "RPPMTSCH", "RPTRHDRAPPROVAL", "QZAPPROVALSETDTL", "CATRHDR",
                              "QZEXCEPTIONLOG", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
    }
    // The form on the invoice with the approver row `row` highlighted.
    void open_on_row(headless::Ui& ui, long sys, long row) {
        // A message at opening would block the steps below. The assertion leaves only this helper,
        // not the calling test, and marks the test as failed.
        open_form(ui, suite::ChangeRecord, sys);
        ASSERT_FALSE(ui.has_message()) << ui.message().text;
        // The approver list sits on tab 5, which is selected before a row is picked.
        ui.tab("?SHEET1", 5);
        ui.pick_row("?LIST", row);
    }
    // Leaves the list or the form, told apart by the caption, and answers what comes up on the
    // way. A question with a Yes button is confirmed; any other message is recorded as a failure
    // but still answered, so the loop moves on. At most three messages are handled, which keeps a
    // repeating one from hanging the test.
    static void close(headless::Ui& ui) {
        if (ui.finished()) return;
        if (ui.caption() == "Outstanding AR Invoices")
            ui.press("?EXIT");
        else
            ui.press("?CANCEL");
        for (int n = 0; n < 3 && ui.has_message(); ++n) {
            const auto& b = ui.message().buttons;
            bool ask = std::find(b.begin(), b.end(), "Yes") != b.end();
            if (!ask) ADD_FAILURE() << ui.message().text;
            ui.answer(ask ? rt::Button::Yes : rt::Button::Ok);
        }
    }
};

TEST_P(OpeningApproval, TheFormAndTheListApproveUnderTheSameChecks) {
    struct Case {
        const char* name;
        OpeningRow row;
        std::vector<const char*> schedule;
        // Approver rows: (login, approved, group); ANN's is the last.
        std::vector<std::tuple<const char*, int, int>> approvers;
        int sequential, group;
        const char* message;  // "" approves
        const char* title;
    };
    const char* kScheduled = "Access denied !|Amount is not fully scheduled.";
    // The first two cases bracket the rounding to the cent. Taxable 99.9951 rounds to 100.00, and
    // the schedule 60 + 40.0049 = 100.0049 does too, so they match. In the second, 60 + 40.005 =
    // 100.005 rounds up to 100.01 against 100.00 and is refused. The cases with a default row
    // schedule 110, its full net amount, so that their outcome depends on the number or the
    // approval order alone.
    const Case cases[] = {
        {"a schedule that rounds to the net amount",
         {.tax_calc = "N", .taxable = "99.9951", .tax = "0"},
         {"60", "40.0049"},
         {{"ANN", 0, 0}},
         0,
         0,
         "",
         ""},
        {"half a cent over",
         {.tax_calc = "N", .taxable = "100", .tax = "0"},
         {"60", "40.005"},
         {{"ANN", 0, 0}},
         0,
         0,
         kScheduled,
         "Warning"},
        {"no schedule", {}, {}, {{"ANN", 0, 0}}, 0, 0, kScheduled, "Warning"},
        {"a provisional number",
         {.no = ":12"},
         {"110"},
         {{"ANN", 0, 0}},
         0,
         0,
         "Cannot approve document with malformed transaction number (:nnn...).",
         "Warning"},
        {"sequential, the user before has not approved",
         {},
         {"110"},
         {{"BOB", 0, 1}, {"ANN", 0, 1}},
         1,
         0,
         "Access denied !|Another user must approve first.",
         "Error"},
        {"sequential, the user before has approved",
         {},
         {"110"},
         {{"BOB", 1, 1}, {"ANN", 0, 1}},
         1,
         0,
         "",
         ""},
        {"sequential by group, the group before has not approved",
         {},
         {"110"},
         {{"BOB", 0, 1}, {"ANN", 0, 2}},
         1,
         1,
         "Access denied !|Another group must approve first.",
         "Warning"},
    };
    // Each case runs from both windows with the same expected message and title, so a check made
    // in only one of them would fail here.
    for (bool from_form : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(from_form ? "form: " : "list: ") + c.name);
            clear();
            // This is set step 1, the step that the approver rows below name in their last
            // argument. Sequential and Group_ come from the case and decide whether an earlier
            // user or an earlier group is waited for.
            sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
                "Group_) "
                "VALUES (1, 'AR1', 0, ?, 0, 0, ?)",
                {c.sequential, c.group});
            long sys = add_opening(c.row);
            long no = 0;
            for (const char* amount : c.schedule) add_schedule(sys, ++no, amount);
            // After the loop rows is the number of the last approver row, which is ANN's, and the
            // form branch picks that row.
            long rows = 0;
            for (auto [who, approved, group] : c.approvers)
                add_approver(sys, ++rows, who, approved, group, 1);
            headless::Ui ui;
            if (from_form) {
                open_form(ui, suite::ChangeRecord, sys);
                // An unsaved edit, made so that the check further down can tell whether the header
                // was written before the approval was refused.
                ui.type("?RPT:TRMANUALREF", "Written first");
                ui.tab("?SHEET1", 5);
                ui.pick_row("?LIST", rows);
            } else {
                open_list(ui);
                // With a single invoice in the list, the button acts on it without a row being
                // picked.
                ASSERT_EQ(ui.rows("?LIST").size(), 1u);
            }
            // The button is enabled in the refused cases too: these checks answer with a message
            // when it is pressed, not by disabling it.
            ASSERT_FALSE(ui.control("?APPROVE").disabled);
            ui.press("?APPROVE");
            if (*c.message) {
                ASSERT_TRUE(ui.has_message());
                EXPECT_EQ(ui.message().text, c.message);
                EXPECT_EQ(ui.message().title, c.title);
                ui.answer(rt::Button::Ok);
            } else {
                EXPECT_FALSE(ui.has_message()) << ui.message().text;
            }
            // ANN has one approver row per case, so the query returns its flag: 0 after a refusal,
            // 1 after an approval. BOB's row is left out because one case starts with it approved.
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL WHERE ApproverID = 'ANN'"),
                      *c.message ? 0 : 1);
            // The form writes the header before it checks the schedule.
            if (from_form && std::string_view(c.message) == kScheduled)
                EXPECT_EQ(text("SELECT TrManualRef FROM DBA.RPTRANSHDR"), "Written first");
            // Once the row is approved, the button's caption changes to the one it carries when
            // the next press would unapprove.
            if (from_form && !*c.message) EXPECT_EQ(ui.control("?APPROVE").text, "UnApproved");
            close(ui);
        }
    }
}

TEST_P(OpeningApproval, TheButtonServesOnlyTheLoginsOwnRowOfALiveInvoice) {
    struct Case {
        const char* name;
        OpeningRow row;
        long picked;  // 1 BOB, 2 ANN
        bool enabled;
    };
    // All four combinations of own or other row and live or void invoice. Only the own row of a
    // live invoice enables the button, so neither condition is enough by itself.
    const Case cases[] = {
        {"own row", {}, 2, true},
        {"another login's row", {}, 1, false},
        {"own row of a void invoice", {.void_ = 1}, 2, false},
        {"another row of a void invoice", {.void_ = 1}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        long sys = add_opening(c.row);
        // The row numbers match the picked values of the cases: 1 is BOB and 2 is ANN, the login.
        add_approver(sys, 1, "BOB");
        add_approver(sys, 2, "ANN");
        headless::Ui ui;
        open_on_row(ui, sys, c.picked);
        EXPECT_EQ(ui.control("?APPROVE").disabled, !c.enabled);
        close(ui);
    }
}

// Another user's save rebuilt the approver list after the form showed the row.
TEST_P(OpeningApproval, TheButtonApprovesOnlyTheRowItShowedIfStillTheLogins) {
    // Each statement changes the approver table behind the open form. They need no WHERE clause,
    // as there is just one approver row.
    const std::pair<const char*, const char*> cases[] = {
        {"the row is gone", "DELETE FROM DBA.RPTRHDRAPPROVAL"},
        {"the row is another login's", "UPDATE DBA.RPTRHDRAPPROVAL SET ApproverID = 'BOB'"},
        {"the row is of another group", "UPDATE DBA.RPTRHDRAPPROVAL SET GroupNo = 4"},
    };
    for (const auto& [name, rebuilt] : cases) {
        SCOPED_TRACE(name);
        clear();
        long sys = add_opening({});
        // The schedule covers the full amount and ANN is the only approver, so without the rebuilt
        // list the approval would go through. The message can then come only from the changed row.
        add_schedule(sys, 1, "110");
        add_approver(sys, 1, "ANN");
        headless::Ui ui;
        open_on_row(ui, sys, 1);
        ASSERT_EQ(ui.control("?APPROVE").text, "Approve");
        // Runs after the form has shown the row and before the press, so the form still holds the
        // old login and group when it comes to approve.
        sql(rebuilt);
        ui.press("?APPROVE");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Approval list changed, Please approve again!");
        EXPECT_EQ(ui.message().title, "Information");
        EXPECT_EQ(ui.message().icon, "information");
        ui.answer(rt::Button::Ok);
        // Neither the approver row nor the invoice header may be marked. When the row is gone the
        // first count is 0 anyway, and the header count carries the check.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRHDRAPPROVAL WHERE Approved = 1"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE Approved = 1"), 0);
        close(ui);
    }
}

TEST_P(OpeningApproval, APaidInvoiceKeepsItsApprovalAndAnUnpaidOneIsUnlocked) {
    struct Case {
        const char* name;
        // Inserts the payment, if there is one. It takes the invoice's Sys because the allocation
        // points at a schedule row of that invoice, so it runs after the invoice is added.
        std::function<void(long sys)> pay;
        const char* message;  // "" unapproves
    };
    const Case cases[] = {
        {"paid by a payment",
         [](long sys) {
             // The payment is itself a row in RPTRANSHDR, and the allocation names it by TrNo with
             // CATRSys 0. The message takes the period, 5, from that header. Only schedule row 2
             // is paid, with 50 of the 110, and that is enough to refuse.
             sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TransCode, PeriodID, Void_) VALUES ('HQ', "
                 "50, "
                 "'P1', 14, 5, 0)");
             sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                 "SchNo_, "
                 "Amount) VALUES ('', 0, 0, 1, 'P1', 'HQ', ?, 2, 50)",
                 {sys});
         },
         "Error : Cannot unapprove paid invoice. |See AR Payment no. P1 (period 5)"},
        {"paid by a bank receipt",
         [](long sys) {
             // Here the allocation leads to the receipt through CATRSys 77, and the number BR-9
             // and period 4 in the message come from CATRHDR. This time schedule row 1 is the one
             // paid, and only in part: 50 of 60.
             sql("INSERT INTO DBA.CATRHDR (SiteID, CATRSys, DocType, TRNo, PeriodID) VALUES ('HQ', 77, '3', "
                 "'BR-9', 4)");
             sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                 "SchNo_, "
                 "Amount) VALUES ('HQ', 77, 1, 1, '', 'HQ', ?, 1, 50)",
                 {sys});
         },
         "Error : Cannot unapprove paid invoice. |See CA Bank Receipt no. BR-9 (period 4)"},
        {"not paid", [](long) {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // The header and the approver row both start as approved, the state the form would have
        // left behind.
        long sys = add_opening({.approved = 1});
        add_schedule(sys, 1, "60");
        add_schedule(sys, 2, "50");
        add_approver(sys, 1, "ANN", 1);
        c.pay(sys);
        headless::Ui ui;
        open_on_row(ui, sys, 1);
        ASSERT_EQ(ui.control("?APPROVE").text, "UnApproved");
        // The date stands for the fields that an approval locks; it is checked again after the
        // press.
        EXPECT_TRUE(ui.control("?RPT:TRDATE").disabled);
        ui.press("?APPROVE");
        if (*c.message) {
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Unapprove Sales Invoicing");
            ui.answer(rt::Button::Ok);
            // A refused unapproval changes nothing: the approver row stays approved and the form
            // stays locked.
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 1);
            EXPECT_TRUE(ui.control("?RPT:TRDATE").disabled);
        } else {
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRHDRAPPROVAL"), 0);
            // The header flag is cleared along with the approver row. The query names the Sys
            // because a payment would be a second row in this table.
            EXPECT_EQ(count("SELECT Approved FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 0);
            EXPECT_EQ(ui.control("?APPROVE").text, "Approve");
            // The fields open up in the same window, without the form being opened again.
            for (const char* use : {"?RPT:TRDATE", "?RPT:CUSTID", "?RPT:TAXABLE", "?RPT:TAXCALC"})
                EXPECT_FALSE(ui.control(use).disabled) << use;
            // The login's own unapproval is not logged.
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEXCEPTIONLOG"), 0);
        }
        close(ui);
    }
}

TEST_P(OpeningApproval, AChangedInvoiceShowsTheCharacteristicsOfItsApprovalSet) {
    struct Case {
        const char* name;
        long detail;  // the approver rows' set step, 0 for none
        int sequential, group, partial, minimal;
        const char* order;
        const char* partial_text;
        const char* description;
    };
    // The texts follow the flags of the set step. The group part appears only for a sequential
    // set, and the minimum only for a partial one, as in "Partial, Minimal = 2". In the last case
    // the approver row names no step, so the set's flags are not used: with all of them at 1 the
    // texts would otherwise read "Sequential, Group" and "Partial, Minimal = 1".
    const Case cases[] = {
        {"sequential by group", 1, 1, 1, 0, 0, "Sequential, Group", "Not Partial", "AR Standard"},
        {"sequential, partial", 1, 1, 0, 1, 2, "Sequential, No Group", "Partial, Minimal = 2", "AR Standard"},
        {"in any order", 1, 0, 0, 0, 0, "Not Sequential", "Not Partial", "AR Standard"},
        {"no set", 0, 1, 1, 1, 1, "Sequential", "Partial", "Approval Description"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // clear() leaves this table alone, so the set from the previous case is removed here
        // before it is inserted again.
        sql("DELETE FROM DBA.QZAPPROVALSET");
        sql("INSERT INTO DBA.QZAPPROVALSET (AppSetID, Description) VALUES ('AR1', 'AR Standard')");
        // The values follow the column order, with Group_ last, while the case lists group second.
        sql("INSERT INTO DBA.QZAPPROVALSETDTL (PK_, AppSetID, AmountFrom, Sequential, Partial, Minimal, "
            "Group_) "
            "VALUES (1, 'AR1', 0, ?, ?, ?, ?)",
            {c.sequential, c.partial, c.minimal, c.group});
        long sys = add_opening({});
        // The last argument ties the approver row to set step 1, or to none when it is 0. The form
        // finds the characteristics through this link, since the set itself exists in every case.
        add_approver(sys, 1, "ANN", 0, 0, c.detail);
        headless::Ui ui;
        open_on_row(ui, sys, 1);
        EXPECT_FALSE(ui.control("?APPROVALGROUP").hidden);
        auto shown = [&](const char* use) { return std::string(rt::clip(ui.control(use).value)); };
        EXPECT_EQ(shown("?STRING10"), c.order);
        EXPECT_EQ(shown("?STRING12"), c.partial_text);
        EXPECT_EQ(shown("?STRING13"), c.description);
        close(ui);
    }
}

// Supplies the parameters for the TEST_P bodies above, which would not run without it.
DEBKO_INSTANTIATE_ENGINES(OpeningApproval);

}  // namespace
