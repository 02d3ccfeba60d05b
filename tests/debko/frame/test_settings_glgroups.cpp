// The GL integration groups and their accounts through the headless UI, on every
// engine: the group list's rights and printout, the group ID check, groups that
// accounts still name, the picker, the accounts list of one group, and the
// accounts form: which accounts it asks for under each setup, which codes it
// refuses, the entity lock, and what a change keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "debko/dict/tables.h"
#include "debko/frame/settings.h"
#include "runtime/document.h"
#include "suite/crystalrpt.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/tables/report_tables.h"
#include "suite/tables/tables.h"
#include "suite/test_report_support.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/settings_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The accounts of the form in window order, with the code suffix of each in the chart below.
struct Field {
    // The name serves twice: as a column of ARGLGROUPDTL, joined into SQL text, and as the tail of
    // the form's controls, "?Loc:" for the code and "?Desc:" for the description.
    const char* name;
    // Both the account's code and its COAID are derived from this suffix, so it has to be unique
    // within the table.
    const char* suffix;
};
const Field kFields[] = {
    {"AR_Acc", "1100"},
    {"AR_TEMPACC", "1110"},
    {"AR_DEFERREDPMT", "1120"},
    {"CUSTOMERDIFFACC", "1190"},
    {"Sales_Acc", "4000"},
    {"SALES_TEMPACC", "4010"},
    {"SalesReturn_Acc", "4100"},
    {"SALESRETURN_TEMPACC", "4110"},
    {"ITEMDISC_ACC", "4200"},
    {"INVOICEDISC_ACC", "4210"},
    {"ITEMDISC_TEMPACC", "4220"},
    {"INVOICEDISC_TEMPACC", "4230"},
    {"VAT", "2300"},
    {"AP_PMTSUSPACC", "2310"},
    {"AP_UNREALIZED", "7100"},
    {"AR_REALIZED", "7110"},
    {"AR_ADVANCE", "1130"},
};

// TRADING and "1100" give 1000 + 110 = 1110, DISTRIB gives 10000 + 110 = 10110. The division loses
// nothing while each suffix ends in 0; a suffix such as "1105" would collide with "1100". An
// entity other than TRADING is numbered as DISTRIB.
int coaid_of(const std::string& entity, const char* suffix) {
    return (entity == "TRADING" ? 1000 : 10000) + std::stoi(suffix) / 10;
}
std::string code_of(const std::string& entity, const char* suffix) {
    return (entity == "TRADING" ? "TR-" : "DS-") + std::string(suffix);
}
std::string entry_of(const char* field) {
    return std::string("?Loc:") + field;
}

class GlGroups : public settings_test::SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Each entity gets its own copy of all seventeen accounts, unblocked and with SystemAcc_
        // 2, which is the kind the form accepts.
        for (const std::string entity : {"TRADING", "DISTRIB"})
            for (const auto& f : kFields)
                add_account(coaid_of(entity, f.suffix), code_of(entity, f.suffix), entity, 2, 0,
                            "Desc " + code_of(entity, f.suffix));
        // These three belong to TRADING, so when the form refuses one in a TRADING row the entity
        // cannot be the cause. Their ids stay below 1000, out of reach of coaid_of.
        add_account(90, "TR-4900", "TRADING", 2, 1);  // blocked
        add_account(91, "TR-6100", "TRADING", 0);     // a contra account
        add_account(92, "TR-1300", "TRADING", 1);     // inventory
        add_group("LOCAL", "Domestic Customers");
        add_group("EXPORT", "Export Customers");
        // The starting setup. Tests that need another journal switch or setup overwrite it before
        // they open the form.
        setup_row(0);
        config("UseAltSalesJournal", "0");
    }

    // A row of the group in the entity with every account of that entity.
    void add_row(const std::string& group, const std::string& entity) {
        // Columns, markers and values grow in step, so each value meets its own column: two keys
        // and seventeen accounts make nineteen. The accounts the form does not ask for are filled
        // too, which lets a test see whether a change keeps them.
        std::string cols = "ID, EntityID", marks = "?, ?";
        std::vector<rt::Value> values{group, entity};
        for (const auto& f : kFields) {
            cols += std::string(", ") + f.name;
            marks += ", ?";
            values.push_back(coaid_of(entity, f.suffix));
        }
        conn().execute("INSERT INTO DBA.ARGLGROUPDTL (" + cols + ") VALUES (" + marks + ")", values);
    }
    static long field(const std::string& group, const std::string& entity, const char* name) {
        // A placeholder can stand for a value but not for a column, so the name goes into the text
        // while group and entity are bound.
        return count(std::string("SELECT ") + name + " FROM DBA.ARGLGROUPDTL WHERE ID = ? AND EntityID = ?",
                     {group, entity});
    }
    static long rows() { return count("SELECT COUNT(*) FROM DBA.ARGLGROUPDTL"); }

    // Opens the accounts form as the accounts list does: the group current, for
    // a change the row current too.
    std::function<void()> accounts_form(rt::BYTE request, std::string group, std::string entity = "") {
        // Captured by value because the function runs after this one has returned and its
        // parameters are gone. It also uses the fixture's context_ and response_, so the fixture
        // must outlive the run.
        return in(context_, [=, this] {
            ARGLGROUP.open();
            ARGLGROUPDTL.open();
            ARG.ID = group;
            ARGLGROUP.fetch("KEY1");
            // Cleared so that an insert does not start from a row left in the buffer. For a change
            // or a view the key fields are then set and the row is fetched by them.
            ARGLGROUPDTL.clear();
            if (!entity.empty()) {
                ARG22.ID = group;
                ARG22.EntityID = entity;
                ARGLGROUPDTL.fetch("KEY1");
            }
            // The request goes in and the answer comes out through two suite globals, so one is
            // set right before the call and the other read right after it, ahead of the closes.
            suite::GLOBALREQUEST() = request;
            debko::fARGLGroupDtl2();
            response_ = suite::GLOBALRESPONSE();
            ARGLGROUPDTL.close();
            ARGLGROUP.close();
        });
    }
    std::function<void()> group_form(rt::BYTE request, std::string group = "") {
        return in(context_, [=, this] {
            ARGLGROUP.open();
            ARGLGROUP.clear();
            ARG.ID = group;
            // Without a group the buffer stays cleared, as an insert needs it; with one, the row
            // named by the ID just set becomes current.
            if (!group.empty()) ARGLGROUP.fetch("KEY1");
            suite::GLOBALREQUEST() = request;
            debko::fARGLGroup();
            response_ = suite::GLOBALRESPONSE();
            ARGLGROUP.close();
        });
    }

    // Presses OK and fills the account it puts the cursor on, until the row is
    // written or a message shows; the accounts asked for, in order.
    static std::vector<std::string> fill_as_asked(headless::Ui& ui, const std::string& entity) {
        // With six accounts to ask for, the loop presses OK seven times: six presses each move the
        // cursor to an empty account, which is then filled, and the seventh tries to write the
        // row.
        std::vector<std::string> asked;
        // Seventeen accounts and a last OK need at most eighteen rounds. The limit keeps a form
        // that asks for the same account again and again from hanging the test; the repeated name
        // then shows up in the returned list.
        for (int guard = 0; guard < 20; ++guard) {
            // The loop ends alike for a closed form, a message or a press that failed, so the
            // caller has to check which of them it was.
            if (!ui.press("?OK") || ui.finished() || ui.has_message()) break;
            std::string focused = ui.focused();
            // The cursor may also land on a control that is no account, such as the entity.
            // Nothing can be filled there, so the list ends.
            if (focused.rfind("?Loc:", 0) != 0) break;
            // Cuts the five characters of "?Loc:", which leaves the column name that kFields and
            // the expected lists use.
            asked.push_back(focused.substr(5));
            for (const auto& f : kFields)
                if (asked.back() == f.name) ui.type(focused, code_of(entity, f.suffix));
        }
        return asked;
    }

    // Whether a control, or a box or tab that holds it, is hidden.
    static bool hidden(const headless::Ui& ui, const std::string& use) {
        // Control numbers and parents count from 1 while the vector counts from 0, hence the n -
        // 1; a parent of 0 ends the climb. Looking at the control's own flag would not do, since
        // an entry can vanish with the box or tab around it.
        const auto& controls = ui.window().controls;
        for (int n = ui.control(use).number; n > 0; n = controls[n - 1].parent)
            if (controls[n - 1].hidden) return true;
        return false;
    }

    // Holds -1 until a procedure has returned. It is shared by the whole test, so after several
    // forms it shows the answer of the last one that stored it.
    std::atomic<int> response_{-1};
};

// ---- the group list ------------------------------------------------------------------------------

struct ListRightsCase {
    // The right numbers given to ANN. Judging by the cases, adding 5 to 1 makes the account
    // details usable and adding 6 makes Print appear.
    std::vector<int> granted;
    bool insert, change, remove, details, print;  // usable / shown
};

TEST_P(GlGroups, TheGroupListTakesAwayWhatTheMaskLacks) {
    const ListRightsCase cases[] = {
        {{1}, false, false, false, false, false},
        {{1, 2, 3, 4, 5, 6}, true, true, true, true, true},
        {{1, 6}, false, false, false, false, true},
        {{1, 5}, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.granted));
        // Each case must hold exactly its own rights: the grants of {1, 2, 3, 4, 5, 6} would
        // otherwise still be there for {1, 6}.
        sql("DELETE FROM DBA.RIGHTSGRANTS");
        suite::rights::Store store;
        for (int k : c.granted)
            ASSERT_TRUE(store.grant(suite::rights::Grantee::user("ANN"), "TARGLGroup", k));
        headless::Ui ui;
        ASSERT_TRUE(ui.start(in(context_, [] { debko::TARGLGroup(); })));
        EXPECT_EQ(ui.caption(), "AR G/L Integration Group");
        EXPECT_EQ(ui.control("?Insert").disabled, !c.insert);
        EXPECT_EQ(ui.control("?Change").disabled, !c.change);
        EXPECT_EQ(ui.control("?Delete").disabled, !c.remove);
        EXPECT_FALSE(ui.control("?AccountDetails").hidden);
        // A missing right shows in two ways: this button stays visible and is disabled, while
        // Print below is hidden altogether.
        EXPECT_EQ(ui.control("?AccountDetails").disabled, !c.details);
        EXPECT_EQ(ui.control("?Print").hidden, !c.print);
        // The rows do not depend on the mask. They come in ID order although LOCAL was added
        // first, and other tests here rely on that: row 1 is EXPORT and row 2 is LOCAL.
        EXPECT_EQ(ui.rows("?List"), (std::vector<std::vector<std::string>>{{"EXPORT", "Export Customers"},
                                                                           {"LOCAL", "Domestic Customers"}}));
    }
    // With no grant left the window does not open for work: the user gets the message, and the
    // caller gets a cancelled request once it is answered.
    sql("DELETE FROM DBA.RIGHTSGRANTS");
    headless::Ui ui;
    ASSERT_TRUE(ui.start(in(context_, [&] {
        debko::TARGLGroup();
        response_ = suite::GLOBALRESPONSE();
    })));
    EXPECT_EQ(ui.message().text, "You have no access to this window.");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_EQ(response_, suite::RequestCancelled);
}

TEST_P(GlGroups, PrintShowsTheMasterListOfTheGroups) {
    grant("ANN", "TARGLGroup", {1, 6});
    suite::fill_report_demo(conn());
    // Declared before the Ui, so it is destroyed after it; the printed PDF is read from this
    // folder further down.
    reporttest::TempDir documents;
    suite::set_reports_folder(reporttest::shipped_reports());
    suite::set_documents_folder(documents.path());
    // LOCAL gets a row in each entity but has to count once in "Groups: 2".
    add_row("LOCAL", "TRADING");
    add_row("LOCAL", "DISTRIB");
    headless::Ui ui;
    ASSERT_TRUE(ui.start(in(context_, [] { debko::TARGLGroup(); })));
    ASSERT_TRUE(ui.press("?Print"));
    EXPECT_FALSE(ui.has_message()) << ui.message().text;
    ASSERT_EQ(ui.documents().size(), 1u);
    EXPECT_EQ(ui.documents()[0].title, "Master AR GL Grouping");
    EXPECT_EQ(ui.documents()[0].report, "1510040.report");
    std::string pdf = reporttest::pdf_text(ui.documents()[0].path);
    EXPECT_THAT(pdf, HasSubstr("Master AR GL Grouping"));
    EXPECT_THAT(pdf, HasSubstr("Domestic Customers"));
    EXPECT_THAT(pdf, HasSubstr("EXPORT"));
    EXPECT_THAT(pdf, HasSubstr("Groups: 2"));
    // The count stands once, in its caption, not again under the first column.
    std::string totals = pdf.substr(pdf.find("Groups: 2") + 9);
    // The text now starts just past the nine characters of "Groups: 2". Cut at the line's end, it
    // may hold nothing but blanks and tabs; a repeated count would remain and fail the check.
    totals = totals.substr(0, totals.find('\n'));
    EXPECT_EQ(totals.find_first_not_of(" \t"), std::string::npos) << totals;
}

// A group that accounts still name is neither deleted nor renamed; an unused one goes.
TEST_P(GlGroups, AGroupInUseIsNeitherDeletedNorRenamed) {
    grant("ANN", "TARGLGroup", {1, 2, 3, 4});
    add_row("LOCAL", "TRADING");
    headless::Ui ui;
    ASSERT_TRUE(ui.start(in(context_, [] { debko::TARGLGroup(); })));
    ASSERT_TRUE(ui.pick_row("?List", 2));  // LOCAL
    ASSERT_TRUE(ui.press("?Delete"));
    // The refusal comes after the user has confirmed, when the row is really to be deleted, not
    // when the button is pressed.
    ASSERT_TRUE(ui.answer(rt::Button::Yes));
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARGLGROUP WHERE ID = 'LOCAL'"), 1);
    EXPECT_EQ(rows(), 1);

    ASSERT_TRUE(ui.pick_row("?List", 2));
    ASSERT_TRUE(ui.press("?Change"));
    ASSERT_TRUE(ui.type("?ARG:ID", "HOME"));
    ASSERT_TRUE(ui.press("?OK"));
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    // The refused rename leaves the form open, so it has to be cancelled before the list can be
    // used again.
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    ASSERT_TRUE(ui.press("?Cancel"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARGLGROUP WHERE ID = 'LOCAL'"), 1);
    // The account row must still name LOCAL: the new ID was not passed on to it either. One row
    // exists, so the query needs no condition.
    EXPECT_EQ(text("SELECT ID FROM DBA.ARGLGROUPDTL"), "LOCAL");

    ASSERT_TRUE(ui.pick_row("?List", 1));  // EXPORT, named by no account
    // The same button with the same rights works here, which shows that the refusal above came
    // from the group's use.
    ASSERT_TRUE(ui.press("?Delete"));
    ASSERT_TRUE(ui.answer(rt::Button::Yes));
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.rows("?List"), (std::vector<std::vector<std::string>>{{"LOCAL", "Domestic Customers"}}));
}

TEST_P(GlGroups, AccountDetailsListsTheHighlightedGroupsAccounts) {
    grant("ANN", "TARGLGroup", {1, 5});
    // The accounts list has rights of its own under another name. With 1 and 2 it allows Insert
    // but neither Change nor Delete, as checked below.
    grant("ANN", "TARGLGroupDtl", {1, 2});
    add_row("LOCAL", "TRADING");
    add_row("LOCAL", "DISTRIB");
    // A row of another group, which must not appear in LOCAL's list.
    add_row("EXPORT", "TRADING");
    // An account of 0 is to be listed as an empty cell: the "" in the DISTRIB row expected below.
    sql("UPDATE DBA.ARGLGROUPDTL SET SALES_TEMPACC = 0 WHERE ID = 'LOCAL' AND EntityID = 'DISTRIB'");
    headless::Ui ui;
    ASSERT_TRUE(ui.start(in(context_, [] { debko::TARGLGroup(); })));
    ASSERT_TRUE(ui.pick_row("?List", 2));
    ASSERT_TRUE(ui.press("?AccountDetails"));
    EXPECT_EQ(ui.caption(), "Domestic Customers");
    // Seven of the seventeen accounts are listed, and the entities come in alphabetical order
    // although TRADING was added first.
    EXPECT_EQ(ui.rows("?List"),
              (std::vector<std::vector<std::string>>{
                  {"LOCAL", "DISTRIB", "DS-1100", "DS-1110", "DS-1120", "DS-4000", "", "DS-4100", "DS-4110"},
                  {"LOCAL", "TRADING", "TR-1100", "TR-1110", "TR-1120", "TR-4000", "TR-4010", "TR-4100",
                   "TR-4110"}}));
    EXPECT_FALSE(ui.control("?Insert").disabled);
    EXPECT_TRUE(ui.control("?Change").disabled);
    EXPECT_TRUE(ui.control("?Delete").disabled);
    ASSERT_TRUE(ui.press("?Exit"));
    EXPECT_EQ(ui.caption(), "AR G/L Integration Group");

    // A group without rows: an empty list; Insert proposes a row of the group.
    ASSERT_TRUE(ui.pick_row("?List", 1));  // EXPORT has one row
    // Deleted while the group list is open; the accounts list opened next has to show the table as
    // it is by then.
    sql("DELETE FROM DBA.ARGLGROUPDTL WHERE ID = 'EXPORT'");
    ASSERT_TRUE(ui.press("?AccountDetails"));
    EXPECT_EQ(ui.caption(), "Export Customers");
    EXPECT_TRUE(ui.rows("?List").empty());
    ASSERT_TRUE(ui.press("?Insert"));
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.control("?ARG22:ID").value, "EXPORT");
}

TEST_P(GlGroups, ThePickerOffersEveryGroupAndNoUpdates) {
    add_group("STAFF", "Staff Purchases");
    headless::Ui ui;
    std::string picked;
    ASSERT_TRUE(ui.start(in(context_, [&] {
        ARGLGROUP.open();
        suite::GLOBALREQUEST() = suite::SelectRecord;
        debko::SelectARGLGroup();
        response_ = suite::GLOBALRESPONSE();
        // The picked group comes back in the table's record buffer, so the ID is copied out before
        // the table is closed.
        picked = ARG.ID.str();
        ARGLGROUP.close();
    })));
    EXPECT_EQ(ui.caption(), "Browse Records...");
    // The description stands first, but the rows follow the ID: EXPORT, LOCAL, STAFF. That makes
    // STAFF row 3 for the double click below.
    EXPECT_EQ(ui.rows("?List"), (std::vector<std::vector<std::string>>{{"Export Customers", "EXPORT"},
                                                                       {"Domestic Customers", "LOCAL"},
                                                                       {"Staff Purchases", "STAFF"}}));
    for (const char* b : {"?Insert", "?Change", "?Delete"}) EXPECT_TRUE(ui.control(b).hidden) << b;
    ASSERT_TRUE(ui.double_click("?List", 3));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_EQ(picked, "STAFF");
}

// ---- the group form and its ID check ----------------------------------------------------------------

TEST_P(GlGroups, ABlankIdIsAnsweredWhenSavingAndNothingIsWritten) {
    headless::Ui ui;
    ASSERT_TRUE(ui.start(group_form(suite::InsertRecord)));
    ASSERT_TRUE(ui.type("?ARG:Description", "No ID"));
    ASSERT_TRUE(ui.type("?ARG:ID", ""));
    // Leaving the entry blank is no fault yet. The answer waits for OK, unlike the one to a
    // forbidden character, which comes as soon as the ID is typed.
    EXPECT_FALSE(ui.has_message());
    ASSERT_TRUE(ui.press("?OK"));
    ASSERT_TRUE(ui.has_message());
    EXPECT_FALSE(ui.message().stop);
    EXPECT_EQ(ui.message().text, "ID cannot be empty.");
    EXPECT_EQ(ui.message().title, "Warning: AR GL Group");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_EQ(ui.focused(), "?ARG:ID");
    // Still the two groups that SetUp added. The form stays open after the message, and the same
    // form saves the row once the ID is filled in.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARGLGROUP"), 2);
    ASSERT_TRUE(ui.type("?ARG:ID", "NEWGRP"));
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARGLGROUP WHERE ID = 'NEWGRP'"), 1);
}

TEST_P(GlGroups, AnIdWithACharacterItMayNotHoldIsRefusedAndNothingIsWritten) {
    // A single quote, a comma, a double quote and a space, the last both inside the ID and in
    // front of it, so a leading space may not be quietly dropped.
    for (const char* id : {"A'B", "A,B", "A\"B", "A B", " AB"}) {
        SCOPED_TRACE(id);
        headless::Ui ui;
        ASSERT_TRUE(ui.start(group_form(suite::InsertRecord)));
        ASSERT_TRUE(ui.type("?ARG:ID", id));
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, "Cannot contain any of the following characters:', \"[space]");
        EXPECT_EQ(ui.message().text.size(), 58u);
        EXPECT_EQ(ui.message().title, "Warning: AR GL Group");
        EXPECT_EQ(ui.message().icon, "exclamation");
        EXPECT_THAT(ui.message().buttons, ElementsAre("Ok"));
        ASSERT_TRUE(ui.answer(rt::Button::Ok));
        // The refused ID is emptied and the cursor goes back to it, so the user starts over in the
        // same entry.
        EXPECT_EQ(ui.control("?ARG:ID").value, "");
        EXPECT_EQ(ui.focused(), "?ARG:ID");
        ASSERT_TRUE(ui.press("?Cancel"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.ARGLGROUP"), 2);
    }
    headless::Ui ui;
    ASSERT_TRUE(ui.start(group_form(suite::InsertRecord)));
    ASSERT_TRUE(ui.type("?ARG:ID", "STAFF-1"));
    // The description holds a comma and double quotes on purpose: the rule is for the ID alone,
    // and the text has to be stored unchanged.
    ASSERT_TRUE(ui.type("?ARG:Description", "Staff, \"internal\" buyers"));
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response_, suite::RequestCompleted);
    EXPECT_EQ(text("SELECT Description FROM DBA.ARGLGROUP WHERE ID = 'STAFF-1'"),
              "Staff, \"internal\" buyers");
}

// The database function decides; its failure lets the ID pass after its message.
class GlGroupIdCheck : public GlGroups {
  protected:
    void TearDown() override {
        suite::dbproc::register_QZ_CheckPunctuation();
        GlGroups::TearDown();
    }
    std::atomic<int> calls_{0};
};

TEST_P(GlGroupIdCheck, TheDatabaseFunctionDecidesAndItsFailureLetsTheIdPass) {
    // The replacement refuses LOCAL and NOPE, which hold no forbidden character, so a refusal of
    // them can come from the function's reply alone. A reply of 1 refuses the ID and 0 lets it
    // pass; BROKEN makes the call itself fail.
    suite::dbproc::define("QZ_CheckPunctuation", [this](db::Connection&, std::span<const rt::Value> args) {
        ++calls_;
        std::string id = suite::dbproc::arg(args, 0).as_text();
        if (id == "BROKEN") throw suite::dbproc::Refusal("function qz_checkpunctuation failed");
        return suite::dbproc::Reply{{rt::Value::from_int(id == "LOCAL" || id == "NOPE" ? 1 : 0)}};
    });
    headless::Ui ui;
    // A single quote is refused before any call.
    ASSERT_TRUE(ui.start(group_form(suite::InsertRecord)));
    ASSERT_TRUE(ui.type("?ARG:ID", "O'NEIL"));
    EXPECT_EQ(ui.message().title, "Warning: AR GL Group");
    EXPECT_EQ(calls_, 0);
    ASSERT_TRUE(ui.answer(rt::Button::Ok));

    ASSERT_TRUE(ui.type("?ARG:ID", "NOPE"));
    EXPECT_EQ(ui.message().title, "Warning: AR GL Group");
    // One call for the one ID typed since; the quoted one before it never reached the function.
    EXPECT_EQ(calls_, 1);
    ASSERT_TRUE(ui.answer(rt::Button::Ok));

    ASSERT_TRUE(ui.type("?ARG:ID", "BROKEN"));
    EXPECT_EQ(ui.message().text, "function qz_checkpunctuation failed");
    EXPECT_EQ(ui.message().title, "File Error");
    EXPECT_EQ(ui.message().icon, "hand");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_FALSE(ui.has_message());
    // After a failed call the ID stays in the entry, whereas a refused one is emptied. The user
    // sees the database's message once and can go on.
    EXPECT_EQ(ui.control("?ARG:ID").value, "BROKEN");
    ASSERT_TRUE(ui.press("?Cancel"));

    // Changing only the description checks the ID again on OK.
    ASSERT_TRUE(ui.start(group_form(suite::ChangeRecord, "LOCAL")));
    ASSERT_TRUE(ui.type("?ARG:Description", "Home Market"));
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_EQ(ui.message().title, "Warning: AR GL Group");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), "?ARG:ID");
    EXPECT_EQ(text("SELECT Description FROM DBA.ARGLGROUP WHERE ID = 'LOCAL'"), "Domestic Customers");
}

TEST_P(GlGroups, ASecondGroupWithAnExistingIdIsRefused) {
    headless::Ui ui;
    ASSERT_TRUE(ui.start(group_form(suite::InsertRecord)));
    ASSERT_TRUE(ui.type("?ARG:ID", "LOCAL"));
    ASSERT_TRUE(ui.type("?ARG:Description", "Another"));
    ASSERT_TRUE(ui.press("?OK"));
    ASSERT_TRUE(ui.has_message());
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_FALSE(ui.finished());
    // The first group keeps its own description, so the insert did not overwrite the row it
    // clashed with.
    EXPECT_EQ(text("SELECT Description FROM DBA.ARGLGROUP WHERE ID = 'LOCAL'"), "Domestic Customers");
}

// ---- the accounts form ------------------------------------------------------------------------------

struct SetupCase {
    const char* name;
    // The value of UseAltSalesJournal. The cases use both "1" and "2" for the alternative journal,
    // so it is more than an on/off switch.
    const char* alt_journal;
    short no_sales;
    std::vector<std::string> asked;  // the accounts the form asks for, in the order it asks
};

// OK with nothing filled puts the cursor on the first account it needs; filling
// each one it asks for, OK after OK, finally writes the row.
TEST_P(GlGroups, TheAccountsAskedForFollowTheJournalSwitchAndTheSetup) {
    // The own journal with sales accounts asks for fourteen. The alternative one drops the four
    // temporary sales and discount accounts and adds CUSTOMERDIFFACC: 14 - 4 + 1 = 11. Without
    // sales accounts six are left under either journal. AP_PMTSUSPACC and AR_ADVANCE are asked for
    // in none of the cases.
    const SetupCase cases[] = {
        {"own sales journal, sales accounts",
         "0",
         0,
         {"AR_Acc", "AR_TEMPACC", "AR_DEFERREDPMT", "Sales_Acc", "SALES_TEMPACC", "SalesReturn_Acc",
          "SALESRETURN_TEMPACC", "ITEMDISC_ACC", "INVOICEDISC_ACC", "ITEMDISC_TEMPACC", "INVOICEDISC_TEMPACC",
          "VAT", "AP_UNREALIZED", "AR_REALIZED"}},
        {"alternative sales journal, sales accounts",
         "1",
         0,
         {"AR_Acc", "AR_TEMPACC", "AR_DEFERREDPMT", "CUSTOMERDIFFACC", "Sales_Acc", "SalesReturn_Acc",
          "ITEMDISC_ACC", "INVOICEDISC_ACC", "VAT", "AP_UNREALIZED", "AR_REALIZED"}},
        {"own sales journal, no sales accounts",
         "0",
         1,
         {"AR_Acc", "AR_TEMPACC", "AR_DEFERREDPMT", "VAT", "AP_UNREALIZED", "AR_REALIZED"}},
        {"alternative sales journal, no sales accounts",
         "2",
         1,
         {"AR_Acc", "AR_TEMPACC", "AR_DEFERREDPMT", "VAT", "AP_UNREALIZED", "AR_REALIZED"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config("UseAltSalesJournal", c.alt_journal);
        sql("UPDATE DBA.QZSETUP SET NoARSalesAccounts = ?", {c.no_sales});
        // Each case inserts LOCAL for DISTRIB, and a second row for the same group and entity is
        // refused, so the previous case's row has to go.
        sql("DELETE FROM DBA.ARGLGROUPDTL");
        headless::Ui ui;
        ASSERT_TRUE(ui.start(accounts_form(suite::InsertRecord, "LOCAL")));
        EXPECT_EQ(ui.caption(), "Record Will Be Added");
        EXPECT_EQ(ui.control("?ARG22:ID").value, "LOCAL");
        for (const auto& f : kFields) {
            // Accounts that are not asked for must be out of sight, and the others visible. A
            // hidden account that was still required would leave the user stuck.
            bool asked = std::find(c.asked.begin(), c.asked.end(), f.name) != c.asked.end();
            EXPECT_EQ(hidden(ui, entry_of(f.name)), !asked) << f.name;
            EXPECT_EQ(ui.control(entry_of(f.name)).value, "") << f.name;
        }
        // The entity is chosen before any account because each code typed is checked against it.
        ASSERT_TRUE(ui.choose("?ARG22:EntityID", "Distribution Company"));
        EXPECT_EQ(fill_as_asked(ui, "DISTRIB"), c.asked);
        EXPECT_FALSE(ui.has_message());
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(response_, suite::RequestCompleted);
        for (const auto& f : kFields) {
            bool asked_for = std::find(c.asked.begin(), c.asked.end(), f.name) != c.asked.end();
            // An account the form did not ask for reads back as 0. With "1100" asked for, the
            // DISTRIB row must hold 10110.
            EXPECT_EQ(field("LOCAL", "DISTRIB", f.name), asked_for ? coaid_of("DISTRIB", f.suffix) : 0)
                << f.name;
        }
    }
}

struct RefusedCode {
    const char* code;
    const char* why;
};

TEST_P(GlGroups, AnAccountThatIsNotAnOpenGroupAccountOfTheEntityIsEmptiedWithoutAMessage) {
    // Each code but the last names a real account that misses the rule in one point, so each case
    // tests one condition. DS-1100, for example, is open and of the right kind but belongs to
    // DISTRIB.
    const RefusedCode cases[] = {
        {"DS-1100", "another entity"},
        {"TR-4900", "blocked"},
        {"TR-6100", "a contra account (SystemAcc_ 0)"},
        {"TR-1300", "an inventory account (SystemAcc_ 1)"},
        {"NOSUCH", "no account"},
    };
    // One form serves all the cases: a refused code leaves the entry empty and the cursor in it,
    // ready for the next code.
    headless::Ui ui;
    ASSERT_TRUE(ui.start(accounts_form(suite::InsertRecord, "LOCAL")));
    ASSERT_TRUE(ui.choose("?ARG22:EntityID", "Trading Company"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(ui.type("?Loc:AR_Acc", c.code));
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.control("?Loc:AR_Acc").value, "");
        EXPECT_EQ(ui.control("?Desc:AR_Acc").value, "");
        EXPECT_EQ(ui.focused(), "?Loc:AR_Acc");
    }
    ASSERT_TRUE(ui.type("?Loc:AR_Acc", "TR-1100"));
    EXPECT_EQ(ui.control("?Desc:AR_Acc").value, "Desc TR-1100");
    // An accepted code lets the cursor move on, in contrast to the refused ones above.
    EXPECT_NE(ui.focused(), "?Loc:AR_Acc");
    ASSERT_TRUE(ui.press("?Cancel"));
    EXPECT_EQ(rows(), 0);
}

TEST_P(GlGroups, TheEntityIsLockedOnceAnAccountOtherThanTaxIsFilled) {
    headless::Ui ui;
    ASSERT_TRUE(ui.start(accounts_form(suite::InsertRecord, "LOCAL")));
    EXPECT_FALSE(ui.control("?ARG22:EntityID").disabled);
    ASSERT_TRUE(ui.choose("?ARG22:EntityID", "Trading Company"));
    // The tax account lies on the fourth tab, so the test goes there to type it and then back to
    // the first for the receivable account.
    ASSERT_TRUE(ui.tab("?CurrentTab", 4));
    ASSERT_TRUE(ui.type("?Loc:VAT", "TR-2300"));
    EXPECT_FALSE(ui.control("?ARG22:EntityID").disabled);
    ASSERT_TRUE(ui.tab("?CurrentTab", 1));
    ASSERT_TRUE(ui.type("?Loc:AR_TEMPACC", "TR-1110"));
    EXPECT_TRUE(ui.control("?ARG22:EntityID").disabled);
    ASSERT_TRUE(ui.type("?Loc:AR_TEMPACC", ""));
    // Emptying the account lifts the lock again: it follows what is filled at the moment, not what
    // was once typed.
    EXPECT_FALSE(ui.control("?ARG22:EntityID").disabled);
    ASSERT_TRUE(ui.choose("?ARG22:EntityID", "Distribution Company"));
    // The same code was accepted under the Trading Company a few steps earlier, so its refusal
    // shows that the new entity is the one now checked against.
    ASSERT_TRUE(ui.type("?Loc:AR_TEMPACC", "TR-1110"));  // now of another entity
    EXPECT_EQ(ui.control("?Loc:AR_TEMPACC").value, "");
    ASSERT_TRUE(ui.type("?Loc:AR_TEMPACC", "DS-1110"));
    EXPECT_TRUE(ui.control("?ARG22:EntityID").disabled);
}

// "..." offers the open group accounts of the row's entity; the picked code is checked as if typed.
TEST_P(GlGroups, TheLookupButtonPicksAnAccountOfTheRowsEntity) {
    // The blocked account from SetUp belongs to TRADING and would be missing from this list for
    // that reason alone. A blocked one in DISTRIB is needed to test the block itself.
    add_account(93, "DS-4900", "DISTRIB", 2, 1);  // blocked
    headless::Ui ui;
    ASSERT_TRUE(ui.start(accounts_form(suite::InsertRecord, "LOCAL")));
    ASSERT_TRUE(ui.choose("?ARG22:EntityID", "Distribution Company"));
    ASSERT_TRUE(ui.press("?Lookup:AR_Acc"));
    ASSERT_EQ(ui.caption(), "Browse Account Records...");
    // Rows are counted from 1, as double_click expects, so a row still at 0 after the loop means
    // that DS-1120 was not offered.
    long row = 0, shown = 0;
    for (const auto& r : ui.rows("?LIST")) {
        ++shown;
        EXPECT_EQ(r[0].rfind("DS-", 0), 0u) << r[0];
        EXPECT_NE(r[0], "DS-4900");
        if (r[0] == "DS-1120") row = shown;
    }
    ASSERT_GT(row, 0);
    ASSERT_TRUE(ui.double_click("?LIST", row));
    EXPECT_EQ(ui.caption(), "Record Will Be Added");
    // The chart keeps DS-1120 for another field, yet AR_Acc takes it: the form checks that an
    // account is open, of the right kind and of the entity, not which field it was meant for.
    EXPECT_EQ(ui.control("?Loc:AR_Acc").value, "DS-1120");
    EXPECT_EQ(ui.control("?Desc:AR_Acc").value, "Desc DS-1120");
    EXPECT_TRUE(ui.control("?ARG22:EntityID").disabled);
    ASSERT_TRUE(ui.press("?Cancel"));

    // Opened to view, the form opens no picker.
    add_row("LOCAL", "TRADING");
    ASSERT_TRUE(ui.start(accounts_form(suite::ViewRecord, "LOCAL", "TRADING")));
    EXPECT_EQ(ui.caption(), "View Record");
    ASSERT_TRUE(ui.press("?Lookup:AR_Acc"));
    // An unchanged caption shows that the button opened no other window over the form.
    EXPECT_EQ(ui.caption(), "View Record");
    EXPECT_EQ(ui.control("?Loc:AR_Acc").value, "TR-1100");
}

TEST_P(GlGroups, AChangeKeepsTheAccountsTheFormDoesNotAskFor) {
    // With this switch the temporary sales and discount accounts are hidden, while add_row has
    // filled all seventeen.
    config("UseAltSalesJournal", "1");
    add_row("LOCAL", "TRADING");
    headless::Ui ui;
    ASSERT_TRUE(ui.start(accounts_form(suite::ChangeRecord, "LOCAL", "TRADING")));
    EXPECT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_EQ(ui.control("?Loc:AR_Acc").value, "TR-1100");
    EXPECT_EQ(ui.control("?Desc:AR_Acc").value, "Desc TR-1100");
    // Locked from the start, because the stored row already has accounts filled.
    EXPECT_TRUE(ui.control("?ARG22:EntityID").disabled);
    ASSERT_TRUE(ui.type("?Loc:AR_Acc", "TR-1190"));
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(field("LOCAL", "TRADING", "AR_Acc"), coaid_of("TRADING", "1190"));
    // Two accounts that no setup asks for and two that this journal hides. An insert would leave
    // them at 0, but a change must keep what is stored: "2310" stays 1000 + 231 = 1231.
    for (auto [name, suffix] : {std::pair{"AP_PMTSUSPACC", "2310"}, std::pair{"AR_ADVANCE", "1130"},
                                std::pair{"SALES_TEMPACC", "4010"}, std::pair{"ITEMDISC_TEMPACC", "4220"}})
        EXPECT_EQ(field("LOCAL", "TRADING", name), coaid_of("TRADING", suffix)) << name;
}

TEST_P(GlGroups, ASecondRowForAGroupAndEntityIsRefused) {
    config("UseAltSalesJournal", "0");
    // Without sales accounts the form asks for six instead of fourteen, which is the shortest way
    // to the save that matters here.
    sql("UPDATE DBA.QZSETUP SET NoARSalesAccounts = 1");
    add_row("LOCAL", "TRADING");
    headless::Ui ui;
    ASSERT_TRUE(ui.start(accounts_form(suite::InsertRecord, "LOCAL")));
    ASSERT_TRUE(ui.choose("?ARG22:EntityID", "Trading Company"));
    // All six are accepted, so the message checked next comes from the attempt to write the row
    // and not from an account.
    EXPECT_EQ(fill_as_asked(ui, "TRADING").size(), 6u);
    ASSERT_TRUE(ui.has_message());
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(rows(), 1);
}

// Parameterised tests run just for the suites instantiated here. The derived fixture is a suite of
// its own and needs its own line; it does not repeat the tests of GlGroups.
DEBKO_INSTANTIATE_ENGINES(GlGroups);
DEBKO_INSTANTIATE_ENGINES(GlGroupIdCheck);

}  // namespace
