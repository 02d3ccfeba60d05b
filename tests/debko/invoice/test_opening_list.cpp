// The opening-balance invoice list: what the period and the row's state
// allow, voiding, the report file and its parameters by the report setting,
// the user parameter, print then reprint, posting without journal, the
// refused unpost, and the refused and completed deletes with their edit log.
#include <gtest/gtest.h>

#include <functional>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "opening_fixture.h"
#include "runtime/decimal.h"
#include "runtime/ini.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/config.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/posted_journal.h"

namespace {

using opening_test::OpeningRow;
using opening_test::OpeningTest;

class OpeningList : public OpeningTest {};

TEST_P(OpeningList, ThePeriodDecidesWhatMayBeEntered) {
    struct Case {
        const char* name;
        int opening, ar_status;
        std::vector<const char*> disabled, enabled;
    };
    // Closing the opening period takes away insert, delete and approve but leaves change. In a
    // period that is not the opening one, change is locked too, while approving and voiding stay
    // possible.
    const Case cases[] = {
        {"the open opening period",
         1,
         0,
         {"?POST", "?UNPOST"},
         {"?INSERT", "?CHANGE", "?DELETE", "?APPROVE"}},
        {"the closed opening period",
         1,
         1,
         {"?INSERT", "?DELETE", "?POST", "?UNPOST", "?APPROVE"},
         {"?CHANGE"}},
        {"another period", 0, 0, {"?INSERT", "?CHANGE", "?DELETE"}, {"?APPROVE", "?VOID"}},
    };
    long sys = add_opening({});
    // ANN is made an approver of the invoice, so that the state of ?APPROVE depends on the period
    // and not on a missing approver.
    add_approver(sys, 1, "ANN");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Period 24 is the one the list shows; its two flags are rewritten in place, so the same
        // invoice serves all the cases.
        sql("UPDATE DBA.QZPERIOD SET OpeningPeriod = ?, ARStatus = ? WHERE PeriodID = 24",
            {c.opening, c.ar_status});
        headless::Ui ui;
        open_list(ui);
        // The buttons act on the selected row, so the list must hold its one invoice before their
        // state means anything.
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
        for (const char* use : c.disabled) EXPECT_TRUE(ui.control(use).disabled) << use;
        for (const char* use : c.enabled) EXPECT_FALSE(ui.control(use).disabled) << use;
        ui.press("?EXIT");
    }
}

TEST_P(OpeningList, OnlyTheLoginsOrdinaryTypesOfThePeriodAreListed) {
    // Of the four invoices added, one may appear. The other three each fail for one reason: a type
    // that is not ordinary, another period, and a type the login is not listed for.
    add_opening({.no = "OB-LISTED"});
    add_opening({.no = "OB-SYSTEM", .type = "OBS"});
    add_opening({.no = "OB-FEB", .period = 23});
    // OBZ is an ordinary type like the others, but no row in RPTRTYPEUSERS gives it to ANN, and
    // that alone keeps its invoice out.
    sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
        "System_, "
        "XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) VALUES ('OBZ', 'HQ', 'Not ours', "
        "'2', 3, "
        "'D', 1, '', 0, 'COM', 'TAX', 0, 5, 'E', 0, 'TRADING')");
    add_opening({.no = "OB-OTHERS", .type = "OBZ"});
    headless::Ui ui;
    open_list(ui);
    auto rows = ui.rows("?LIST");
    ASSERT_EQ(rows.size(), 1u);
    // Column 7, counted from 0, shows the invoice number.
    EXPECT_EQ(rows[0][7], "OB-LISTED");
    ui.press("?EXIT");
}

TEST_P(OpeningList, TheRowsStateDecidesItsButtons) {
    struct Case {
        const char* name;
        OpeningRow row;
        std::vector<const char*> disabled, enabled;
    };
    // An approved invoice can be posted but no longer voided or renumbered; a posted one can only
    // go back through unpost; a void one offers none of the buttons listed. Printing swaps ?PRINT
    // for ?REPRINT.
    const Case cases[] = {
        {"open", {}, {"?POST", "?UNPOST", "?REPRINT"}, {"?VOID", "?CHANGETRNO", "?PRINT"}},
        {"approved", {.approved = 1}, {"?VOID", "?CHANGETRNO", "?UNPOST"}, {"?POST"}},
        {"posted", {.approved = 1, .posted = 1}, {"?POST", "?VOID", "?APPROVE"}, {"?UNPOST"}},
        {"void", {.void_ = 1}, {"?VOID", "?CHANGETRNO", "?PRINT", "?REPRINT", "?APPROVE"}, {}},
        {"printed", {.printed = 1}, {"?PRINT"}, {"?REPRINT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table, so the single row of the list is the one in the
        // state under test.
        sql("DELETE FROM DBA.RPTRANSHDR");
        add_opening(c.row);
        headless::Ui ui;
        open_list(ui);
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
        for (const char* use : c.disabled) EXPECT_TRUE(ui.control(use).disabled) << use;
        for (const char* use : c.enabled) EXPECT_FALSE(ui.control(use).disabled) << use;
        ui.press("?EXIT");
    }
}

TEST_P(OpeningList, AWithdrawnItemTakesItsControlsAway) {
    struct Case {
        const char* item;
        std::vector<const char*> hidden, disabled;
    };
    // Withdrawn rights show in two ways: insert and delete stay visible but disabled, while the
    // other buttons disappear. The Price item hides the three sort controls together.
    const Case cases[] = {
        {"Insert", {}, {"?INSERT"}}, {"Delete", {}, {"?DELETE"}},
        {"Post", {"?POST"}, {}},     {"Unpost", {"?UNPOST"}, {}},
        {"Print", {"?PRINT"}, {}},   {"Reprint", {"?REPRINT"}, {}},
        {"Void", {"?VOID"}, {}},     {"Price", {"?SORTLIST", "?SORTBUTTON", "?VXMSORTPROMPT"}, {}},
    };
    add_opening({});
    suite::rights::Store store;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Everything is granted again before each withdrawal, so the items taken away in earlier
        // rounds do not add up.
        ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user("ANN")));
        withdraw_item("TSales", c.item);
        headless::Ui ui;
        open_list(ui);
        for (const char* use : c.hidden) EXPECT_TRUE(ui.control(use).hidden) << use;
        for (const char* use : c.disabled) EXPECT_TRUE(ui.control(use).disabled) << use;
        ui.press("?EXIT");
    }
}

TEST_P(OpeningList, ChangeNoIsOfferedOnlyAtLevelThree) {
    add_opening({});
    suite::rights::Store store;
    // The same login and invoice are used at both levels, so only the level can account for the
    // difference.
    for (int level : {0, 3}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(store.set_level("ANN", level));
        headless::Ui ui;
        open_list(ui);
        EXPECT_EQ(ui.control("?CHANGETRNO").hidden, level != 3);
        ui.press("?EXIT");
    }
}

TEST_P(OpeningList, VoidingAsksAndNoLeavesTheInvoice) {
    long sys = add_opening({});
    // No comes first, because Yes cannot be undone: the second round needs the invoice still open.
    // The expected value is what Void_ holds after the answer.
    for (auto [button, expected] : {std::pair{rt::Button::No, 0L}, std::pair{rt::Button::Yes, 1L}}) {
        headless::Ui ui;
        open_list(ui);
        ui.press("?VOID");
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text,
                  "Are you sure you want to void this record ?|Voided records can not be restored.");
        EXPECT_EQ(ui.message().title, "Void");
        ui.answer(button);
        EXPECT_EQ(count("SELECT Void_ FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), expected);
        // The button must follow the new state at once, while the same list is still open.
        EXPECT_EQ(ui.control("?VOID").disabled, expected == 1);
        ui.press("?EXIT");
    }
}

TEST_P(OpeningList, TheReportSettingChoosesTheFileAndTheNumbersParameter) {
    struct Case {
        const char* name;
        bool per_login;  // GETPRESERVED, else .\PP.INI
        const char* setting;
        const char* report;
        const char* parameter;
    };
    // Setting 0 gives the plain report with the parameter No_, 1 the other report with @No. File
    // and parameter name change together, and both stores must lead to the same result.
    const Case cases[] = {
        {"PP.INI 0", false, "0", "AR_SalesInvoice.report", "No_"},
        {"PP.INI 1", false, "1", "AR_FSalesInvoice.report", "@No"},
        {"preserved 0", true, "0", "AR_SalesInvoice.report", "No_"},
        {"preserved 1", true, "1", "AR_FSalesInvoice.report", "@No"},
    };
    // The invoice is marked as printed so that ?REPRINT is available; reprinting does not change
    // the row, so all the cases can share it.
    add_opening({.no = "OB-42", .printed = 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // RVQ_UserLimited decides which store is read. For "preserved 1" it is 1, the login's own
        // setting holds 1 and PP.INI holds 0, so a list that reads PP.INI would open the wrong
        // report.
        config("RVQ_UserLimited", c.per_login ? "1" : "0");
        // The other store holds the opposite, so only the right one can give the answer.
        std::string other = std::string(c.setting) == "0" ? "1" : "0";
        ASSERT_TRUE(rt::ini_put(".\\PP.INI", "AR Report Setting", "Opening Balance Invoice",
                                c.per_login ? other : c.setting));
        suite::SETPRESERVED("AR", "ANN", "Opening Balance Invoice", c.per_login ? c.setting : other,
                            "AR Report Setting");
        headless::Ui ui;
        open_list(ui);
        ui.press("?REPRINT");
        ASSERT_FALSE(ui.documents().empty());
        EXPECT_EQ(ui.documents().back().report, c.report);
        // The whole parameter list is compared, so an extra parameter would fail as well as a
        // wrong one.
        EXPECT_EQ(ui.documents().back().parameters,
                  (std::vector<std::pair<std::string, std::string>>{{c.parameter, "OB-42"}}));
        EXPECT_EQ(ui.documents().back().title, "AR Sales Invoice");
        ui.press("?EXIT");
    }
}

TEST_P(OpeningList, TheUserParameterFollowsTheTwoSettings) {
    struct Case {
        const char* name;
        const char* show;       // nullptr: no setting
        const char* show_name;  // nullptr: no setting
        const char* user;       // nullptr: no parameter
    };
    // The first setting decides whether the user is passed at all, the second whether as login or
    // as name. With the second one absent nothing is passed, even though the first says 1.
    const Case cases[] = {
        {"the login", "1", "0", "ANN"},
        {"the name", "1", "1", "Ann Archer"},
        {"not shown", "0", "1", nullptr},
        {"no name setting", "1", nullptr, nullptr},
        {"no settings", nullptr, nullptr, nullptr},
    };
    // The name parameter is put together from both columns, first name before last name: "Ann
    // Archer".
    sql("UPDATE DBA.RIGHTSUSERS SET LastName = 'Archer', FirstName = 'Ann' WHERE Login = 'ANN'");
    add_opening({.no = "OB-7", .printed = 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are deleted first, so that nullptr really means no setting and not the value
        // left by the case before.
        sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey IN ('RPT_ShowUser', 'RPT_ShowUserName')");
        if (c.show) config("RPT_ShowUser", c.show);
        if (c.show_name) config("RPT_ShowUserName", c.show_name);
        headless::Ui ui;
        open_list(ui);
        ui.press("?REPRINT");
        ASSERT_FALSE(ui.documents().empty());
        // The number comes first in the list and the user, if there is one, follows it.
        std::vector<std::pair<std::string, std::string>> expected{{"No_", "OB-7"}};
        if (c.user) expected.emplace_back("User_", c.user);
        EXPECT_EQ(ui.documents().back().parameters, expected);
        ui.press("?EXIT");
    }
}

TEST_P(OpeningList, PrintRecordsThePrintAndThenOnlyReprintIsOffered) {
    long sys = add_opening({});
    headless::Ui ui;
    open_list(ui);
    ASSERT_FALSE(ui.control("?PRINT").disabled);
    // Reprint must be locked before the first print, or its being offered afterwards would prove
    // nothing.
    ASSERT_TRUE(ui.control("?REPRINT").disabled);
    ui.press("?PRINT");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.documents().size(), 1u);
    // Printed is only required to differ from 0; its exact value is read below and used for the
    // comparison after the reprint.
    EXPECT_NE(count("SELECT Printed FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 0);
    EXPECT_TRUE(ui.control("?PRINT").disabled);
    EXPECT_FALSE(ui.control("?REPRINT").disabled);
    long printed = count("SELECT Printed FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys});
    ui.press("?REPRINT");
    EXPECT_EQ(ui.documents().size(), 2u);
    // A reprint produces a second document but leaves the recorded print as it was.
    EXPECT_EQ(count("SELECT Printed FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), printed);
    ui.press("?EXIT");
}

TEST_P(OpeningList, PostingWithoutJournalSetsAndClearsTheFlagAlone) {
    // With this setting on, posting changes the flag of the invoice and writes no journal, which
    // the empty GLTRHDR confirms.
    config("RVQ_AR_PostWithoutJurnal", "1");
    long sys = add_opening({.approved = 1});
    headless::Ui ui;
    open_list(ui);
    ui.press("?POST");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT Posted FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.GLTRHDR"), 0);
    EXPECT_TRUE(ui.control("?POST").disabled);
    // Unposting follows in the same list, so the buttons must have switched over after the post.
    ui.press("?UNPOST");
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    EXPECT_EQ(count("SELECT Posted FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 0);
    // Neither posting nor unposting counts as an edit by the user: Changed_by stays empty.
    // COALESCE makes NULL and blank compare alike.
    EXPECT_EQ(text("SELECT COALESCE(Changed_by, '') FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), "");
    ui.press("?EXIT");
}

TEST_P(OpeningList, AnUnpostWaitsWhileTheLedgerHoldsTheJournalPosted) {
    long sys = add_opening({.no = "OB-9", .approved = 1});
    // Posts the invoice with its journal first; the journal carries the invoice number, which is
    // how the next statement finds it.
    dbtest::post_with_journal(sys);
    sql("UPDATE DBA.GLTRHDR SET Posted = 1 WHERE JournalNo = 'OB-9'");  // by the ledger
    headless::Ui ui;
    open_list(ui);
    ui.press("?UNPOST");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Error : Cannot unpost because computer generated journal in G/L has been posted.");
    EXPECT_EQ(ui.message().title, "Unposting Sales");
    ui.answer(rt::Button::Ok);
    // The refused unpost must leave the invoice posted, since its journal still stands in the
    // ledger.
    EXPECT_EQ(count("SELECT Posted FROM DBA.RPTRANSHDR WHERE Sys = ?", {sys}), 1);
    ui.press("?EXIT");
}

TEST_P(OpeningList, ADeleteIsRefusedWhileAnythingPointsAtTheInvoice) {
    struct Case {
        const char* name;
        OpeningRow row;
        std::function<void(long sys)> setup;
        const char* message;  // "" deletes
    };
    // The first three cases share one message, though the third invoice is not approved itself:
    // the approval of a single approver, BOB, is enough to block the delete.
    const Case cases[] = {
        {"approved", {.approved = 1}, [](long) {}, "Cannot delete Approved record"},
        {"posted", {.posted = 1}, [](long) {}, "Cannot delete Approved record"},
        {"an approval given",
         {},
         [](long sys) { add_approver(sys, 1, "BOB", 1); },
         "Cannot delete Approved record"},
        {"the second instalment allocated",
         {},
         [](long sys) {
             // Two instalments, 60 and 50, with the allocation on number 2. A check that looked
             // only at the first instalment would let this delete through.
             add_schedule(sys, 1, "60");
             add_schedule(sys, 2, "50");
             sql("INSERT INTO DBA.RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, SchSiteID, SchSys, "
                 "SchNo_, "
                 "Amount) VALUES ('', 0, 0, 1, 'P1', 'HQ', ?, 2, 50)",
                 {sys});
         },
         "Cannot delete Schedule record"},
        {"nothing", {.no = "O'B-1"}, [](long) {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows that point at an invoice go before the invoice itself, and the log is emptied
        // so that its count belongs to this case alone.
        for (const char* t :
             {"RPPMTALLOCATION", "RPPMTSCH", "RPTRHDRAPPROVAL", "QZEDITDELETELOG", "RPTRANSHDR"})
            sql(std::string("DELETE FROM DBA.") + t);
        long sys = add_opening(c.row);
        c.setup(sys);
        headless::Ui ui;
        open_list(ui);
        ui.press("?DELETE");
        ASSERT_TRUE(ui.has_message());
        // A refusal shows its warning in place of the delete question, so one OK ends it. The
        // invoice must remain, and a delete that did not happen must not be logged.
        if (*c.message) {
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Warning");
            ui.answer(rt::Button::Ok);
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 1);
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZEDITDELETELOG"), 0);
        } else {
            // Here the message is the question whether to delete, and Yes carries it out.
            ui.answer(rt::Button::Yes);
            EXPECT_FALSE(ui.has_message()) << ui.message().text;
            EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.RPTRANSHDR"), 0);
            // The log row keeps what identified the deleted invoice and who deleted it. The quote
            // in O'B-1 must come through unchanged, which fails if the number is pasted unescaped
            // into the SQL text.
            EXPECT_EQ(
                text("SELECT App || '|' || CAST(TransCode AS VARCHAR(3)) || '|' || TrType || '|' || TrNo || "
                     "'|' || LoginID FROM DBA.QZEDITDELETELOG"),
                "RP|3|OB|O'B-1|ANN");
        }
        ui.press("?EXIT");
    }
}

DEBKO_INSTANTIATE_ENGINES(OpeningList);

}  // namespace
