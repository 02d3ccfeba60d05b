// The transaction type form through the type list: a new type with its
// defaults, a change, a view and a delete; the refusals of OK with their
// messages (and no row changed), the removal of users who lost access to the
// type, the guard on the system flag, the rights items of the form, and the
// users form with the logins it offers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "appframe/filemanager.h"
#include "db/error.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/trtypes_fixture.h"

namespace {

using ::testing::ElementsAre;
using trtypes_test::LoginRow;

// Seeds each test with two types and four more logins, and drives the form from the type list. The
// logins differ by one thing each, so that a test can tell which condition let a user in or kept
// one out: BEN has both sites and both entities, CAL lacks the entity TRADING, DEE lacks the site
// HQ, and EVE is disabled. ANN is not added here, but the tests rely on her having HQ and TRADING
// and not DISTRIB.
class TypeForm : public trtypes_test::TrTypesTest {
  protected:
    void SetUp() override {
        TrTypesTest::SetUp();
        // Several tests count on exactly these two types: CN is row 1 of the list, and one row is
        // left once SI is deleted.
        add_type({.code = "CN",
                  .description = "Credit Note",
                  .numbering = "2",
                  .cl = 6,
                  .trans_code = 34,
                  .system = 1});
        add_type({.code = "SI", .description = "Sales Invoice", .numbering = "4", .cl = 5});
        add_login({"BEN", "Ben", "Baker", {"HQ", "NORTH"}, {"TRADING", "DISTRIB"}});
        add_login({"CAL", "Cal", "Cole", {"HQ"}, {"DISTRIB"}});
        add_login({"DEE", "Dee", "Dunn", {"NORTH"}, {"TRADING"}});
        // The trailing false marks EVE as disabled. Her site and entity both fit SI, so only that
        // flag can keep her out of the logins offered.
        add_login({"EVE", "Eve", "Evans", {"HQ"}, {"TRADING"}, false});
    }

    // The whole row of a type, as text, "" for none.
    static std::string row(std::string_view code) {
        // COALESCE guards the columns that may be NULL, since one NULL operand would make the
        // whole concatenation NULL. Columns outside this list, such as XRType, need a query of
        // their own.
        return text(
            "SELECT TrType || '|' || SiteID || '|' || COALESCE(EntityID, '') || '|' || COALESCE(Description, "
            "'') || '|' || "
            "Numbering || '|' || CAST(TransCode AS VARCHAR(6)) || '|' || DC || '|' || CAST(RP_ AS "
            "VARCHAR(6)) || "
            "'|' || COALESCE(AppSetID, '') || '|' || CAST(System_ AS VARCHAR(6)) || '|' || CAST(CL AS "
            "VARCHAR(6)) "
            "|| '|' || TaxCalc FROM DBA.RPTRTYPE WHERE TrType = ?",
            {code});
    }

    // The type list with the form open on a type (or for a new one).
    void open_form(headless::Ui& ui, std::string_view code, const char* button = "?CHANGE") {
        // The ASSERT below ends only this helper, not the calling test, so the tests that depend
        // on the form check its caption themselves.
        start(ui, [] { debko::TRPTRType(); });
        ASSERT_EQ(ui.caption(), "AR Transaction Type");
        if (!code.empty()) {
            auto rows = ui.rows("?LIST");
            // Rows are indexed from 0 here while pick_row counts from 1, hence the + 1. Column 0
            // holds the type code. A code that is not in the list leaves the selection where it
            // was.
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i][0] == code) ui.pick_row("?LIST", static_cast<long>(i) + 1);
        }
        ui.press(button);
    }

    // OK refused: the message, then the form still open and nothing written.
    static void expect_refused(headless::Ui& ui, const std::string& text, const std::string& title,
                               const std::string& icon, const std::string& focus) {
        ASSERT_TRUE(ui.has_message());
        EXPECT_EQ(ui.message().text, text);
        EXPECT_EQ(ui.message().title, title);
        EXPECT_EQ(ui.message().icon, icon);
        ui.answer(rt::Button::Ok);
        // Two windows are the type list and the form above it. A count of 1 would mean that OK had
        // closed the form in spite of the message.
        EXPECT_EQ(ui.window_count(), 2);
        EXPECT_EQ(ui.focused(), focus);
    }
};

// Only some fields are filled in, so the stored row shows both the defaults and the choices. The
// transaction code is never touched and comes out as 3 with side D.
TEST_P(TypeForm, ANewTypeTakesItsDefaultsAndTheChosenValues) {
    headless::Ui ui;
    open_form(ui, "", "?INSERT");
    ASSERT_EQ(ui.caption(), "Record Will Be Added");
    EXPECT_EQ(ui.control("?RPT1:SiteID").value, "HQ");
    EXPECT_EQ(ui.control("?RPT1:EntityID").value, "TRADING");
    EXPECT_EQ(ui.control("?RPT1:Numbering").value, "Manual");
    // Manual numbering has no counter, so its length is locked until another numbering is chosen.
    // The test must therefore choose Continuous before it types into the field.
    EXPECT_TRUE(ui.control("?RPT1:CL").disabled);
    EXPECT_TRUE(ui.control("?TabUsers").disabled);
    EXPECT_FALSE(ui.control("?RPT1:UseOrder").hidden);
    EXPECT_TRUE(ui.control("?RPT1:System_").hidden);
    EXPECT_TRUE(ui.control("?ClearEntity").hidden);

    ui.type("?RPT1:TrType", "SX");
    ui.choose("?RPT1:Numbering", "Continuous");
    EXPECT_FALSE(ui.control("?RPT1:CL").disabled);
    ui.type("?RPT1:CL", "6");
    ui.type("?RPT1:Description", "Export Sales");
    ui.type("?RPT1:AppSetID", "AR2");
    EXPECT_EQ(ui.control("?LOC:AppSetStr").value, "AR Two Levels");
    ui.choose("?LOC:XRTypeStr", "Tax Rate");
    ui.press("?OK");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ui.caption(), "AR Transaction Type");
    // Read against the columns of row(): Continuous is stored as 2, transaction code 3, side D,
    // RP_ 1, approval set AR2, system flag 0, counter length 6, no tax calculation.
    EXPECT_EQ(row("SX"), "SX|HQ|TRADING|Export Sales|2|3|D|1|AR2|0|6|N");
    // The form shows the text Tax Rate, but the column holds the short code TAX.
    EXPECT_EQ(text("SELECT XRType FROM DBA.RPTRTYPE WHERE TrType = 'SX'"), "TAX");
    ui.press("?EXIT");
}

// The document kind decides the side, the flags and which fields show.
struct KindCase {
    // The text as the drop-down shows it, not the number stored in TransCode.
    const char* choice;
    const char* dc;
    // True means that the field is shown for this kind; the test compares each one with the
    // negated hidden state.
    bool use_order, use_project, tax_calc, system;
};

// All kinds are chosen in one open form, so each case also has to undo what the case before it
// showed or hid. Sales comes last because it must bring back the order, project and tax fields
// that the A/R kinds hid.
TEST_P(TypeForm, TheTransactionCodeSetsTheSideAndTheFieldsShown) {
    const KindCase cases[] = {
        {"Sales Return", "C", false, true, true, false},
        {"A/R Payment", "C", false, false, false, true},
        {"A/R Debit Note", "D", false, false, false, true},
        {"A/R Credit Note", "C", false, false, false, true},
        {"Sales", "D", true, true, true, false},
    };
    headless::Ui ui;
    open_form(ui, "", "?INSERT");
    ui.type("?RPT1:TrType", "SX");
    ui.type("?RPT1:AppSetID", "AR1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        ui.choose("?RPT1:TransCode", c.choice);
        EXPECT_EQ(ui.control("?RPT1:UseOrder").hidden, !c.use_order);
        EXPECT_EQ(ui.control("?RPT1:UseProject").hidden, !c.use_project);
        EXPECT_EQ(ui.control("?RPT1:TaxCalc").hidden, !c.tax_calc);
        EXPECT_EQ(ui.control("?RPT1:System_").hidden, !c.system);
    }
    ui.choose("?RPT1:TransCode", "A/R Credit Note");
    // The system flag can be ticked only now, as it is shown for the A/R kinds and hidden for
    // Sales and Sales Return.
    ui.press("?RPT1:System_");
    ui.press("?OK");
    // Credit Note is stored as code 34 with side C and the ticked system flag 1. Numbering was
    // left at Manual, which gives numbering 1 and counter length 0; the empty description leaves
    // nothing between its bars.
    EXPECT_EQ(row("SX"), "SX|HQ|TRADING||1|34|C|1|AR1|1|0|N");
    ui.press("?EXIT");
}

// The longest counter: 15 less the code for Continuous, 4 less again otherwise.
struct CounterCase {
    // The code's length is part of the limit. SIXXX has 5 characters, so Continuous allows 15 - 5
    // = 10 and Periodic 15 - 5 - 4 = 6; SX has 2, so YYMM and YYYY allow 15 - 2 - 4 = 9.
    const char* code;
    const char* numbering;
    // Each limit is tried at its edge: one above it is refused, and the limit itself is accepted.
    const char* typed;
    const char* message;  // nullptr: accepted
};

// The 4 taken off for the period numberings matches the width of their sequence sets, such as
// 1708, 2017 or 0057 in the counter tests.
TEST_P(TypeForm, TheCounterLengthMustFitAFifteenCharacterNumber) {
    const CounterCase cases[] = {
        {"SIXXX", "Continuous", "11", "Maximum Counter Length = 10"}, {"SIXXX", "Continuous", "10", nullptr},
        {"SIXXX", "Periodic", "7", "Maximum Counter Length = 6"},     {"SIXXX", "Periodic", "6", nullptr},
        {"SX", "YYMM", "10", "Maximum Counter Length = 9"},           {"SX", "YYYY", "9", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.numbering + " " + c.typed);
        headless::Ui ui;
        open_form(ui, "", "?INSERT");
        // Code and numbering go in before the length, because the limit is worked out from both
        // and the length field is locked while numbering is Manual.
        ui.type("?RPT1:TrType", c.code);
        ui.choose("?RPT1:Numbering", c.numbering);
        ui.type("?RPT1:AppSetID", "AR1");
        ui.type("?RPT1:CL", c.typed);
        if (!c.message) {
            // The check runs when the length is entered, so the absence of a message here already
            // proves acceptance and no OK is needed.
            EXPECT_FALSE(ui.has_message());
            continue;
        }
        expect_refused(ui, c.message, "Warning", "hand", "?RPT1:CL");
        // OK checks it again and writes nothing.
        ui.press("?OK");
        expect_refused(ui, c.message, "Warning", "hand", "?RPT1:CL");
        // An empty string from row() means that no such type exists, so neither refusal left a row
        // behind.
        EXPECT_EQ(row(c.code), "");
    }
}

// The users list's Edit and Delete stay off on a type without users when the
// form regains the focus, though the rights make every governed button usable first.
TEST_P(TypeForm, TheUsersButtonsOfAnEmptyListStayOffWhenTheFocusReturns) {
    // SI starts without users, which is what should keep Edit and Delete off. Insert must stay
    // usable, or the test could not tell an empty list from a form with everything disabled.
    headless::Ui ui;
    open_form(ui, "SI");
    ASSERT_EQ(ui.caption(), "Record Will Be Changed");
    ASSERT_TRUE(ui.rows("?UsersList").empty());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "opened" : "focus regained");
        EXPECT_FALSE(ui.control("?Insert").disabled);
        EXPECT_TRUE(ui.control("?Change").disabled);
        EXPECT_TRUE(ui.control("?Delete").disabled);
        // The event sent at the end of the first round sets up the second round, which repeats the
        // same checks after the form has reacted to it.
        ui.post_from_outside(rt::event::GainFocus);
    }
    ui.press("?Cancel");
    ui.press("?EXIT");
}

TEST_P(TypeForm, ManualNumberingClearsAndLocksTheCounterLength) {
    headless::Ui ui;
    open_form(ui, "SI");
    ASSERT_EQ(ui.caption(), "Record Will Be Changed");
    EXPECT_FALSE(ui.control("?RPT1:CL").disabled);
    // On an existing type the code and the transaction code are fixed; only a new type may set
    // them.
    EXPECT_TRUE(ui.control("?RPT1:TrType").disabled);
    EXPECT_TRUE(ui.control("?RPT1:TransCode").disabled);
    ui.choose("?RPT1:Numbering", "Manual");
    // The leading blank is part of the displayed value, which is padded to two places. The column
    // itself holds the number 0, checked below.
    EXPECT_EQ(ui.control("?RPT1:CL").value, " 0");
    EXPECT_TRUE(ui.control("?RPT1:CL").disabled);
    ui.press("?OK");
    EXPECT_EQ(text("SELECT Numbering FROM DBA.RPTRTYPE WHERE TrType = 'SI'"), "1");
    EXPECT_EQ(count("SELECT CL FROM DBA.RPTRTYPE WHERE TrType = 'SI'"), 0);
    ui.press("?EXIT");
}

// The four codes are each placed in a different module's type table, so every one of those tables
// has to be searched for the refusal to come in all four rounds.
TEST_P(TypeForm, ANewCodeUsedByAnotherModulesTypeIsRefused) {
    sql("INSERT INTO DBA.QZTRTYPE (TrType, SiteID, Description, Numbering, TransCode) VALUES "
        "('SO', 'HQ', 'Sales Order', '2', 52)");
    sql("INSERT INTO DBA.GLJOURNALTYPE (JournalType, Description, Numbering, CL) VALUES ('GJ', 'General', "
        "'2', 6)");
    sql("INSERT INTO DBA.PRTRTYPE (TrType, SiteID, Description, TransCode, Numbering) VALUES "
        "('PI', 'HQ', 'Purchase', 1, '2')");
    sql("INSERT INTO DBA.CATRTYPE (TrType, SiteID, Description, Numbering) VALUES ('CR', 'HQ', 'Cash', '2')");
    for (const char* code : {"SO", "GJ", "PI", "CR"}) {
        SCOPED_TRACE(code);
        headless::Ui ui;
        open_form(ui, "", "?INSERT");
        ui.type("?RPT1:TrType", code);
        // A valid approval set is given so that the code in use is the only reason left for OK to
        // refuse.
        ui.type("?RPT1:AppSetID", "AR1");
        ui.press("?OK");
        expect_refused(ui, "Please change type, type already used on other Transaction Type", "Information",
                       "information", "?RPT1:TrType");
        EXPECT_EQ(row(code), "");
    }
}

TEST_P(TypeForm, AnApprovalSetMustExistAndBeActive) {
    for (const char* set : {"", "OLD"}) {
        SCOPED_TRACE(set);
        // The bad value is put into the table before the form opens, so it reaches OK without
        // having been typed; a typed unknown set would be cleared on entry.
        sql("UPDATE DBA.RPTRTYPE SET AppSetID = ? WHERE TrType = 'SI'", {set});
        // Taken after the UPDATE, so the comparison at the end covers only what the form might
        // have written.
        std::string before = row("SI");
        headless::Ui ui;
        open_form(ui, "SI");
        ui.type("?RPT1:Description", "Changed");
        ui.press("?OK");
        // This refusal is silent, so expect_refused does not fit: the only signs are the emptied
        // field, the focus placed on it and the form still being open.
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.window_count(), 2);
        EXPECT_EQ(ui.focused(), "?RPT1:AppSetID");
        EXPECT_EQ(ui.control("?RPT1:AppSetID").value, "");
        EXPECT_EQ(row("SI"), before);
    }
}

TEST_P(TypeForm, AnUnknownApprovalSetIsClearedAndTheButtonPicksOne) {
    headless::Ui ui;
    open_form(ui, "SI");
    EXPECT_EQ(ui.control("?LOC:AppSetStr").value, "AR Standard Approval");
    // An unknown set is emptied on entry together with its description, so the old description
    // cannot stand beside a blank code.
    ui.type("?RPT1:AppSetID", "ZZZ");
    EXPECT_EQ(ui.control("?RPT1:AppSetID").value, "");
    EXPECT_EQ(ui.control("?LOC:AppSetStr").value, "");
    ui.press("?CallLookupAppSet");
    ASSERT_EQ(ui.caption(), "Select Approval Set");
    // Only the active sets are offered.
    auto rows = ui.rows("?LIST");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "AR2");
    // The same row as rows[1] above: the vector counts from 0, the list from 1.
    ui.double_click("?LIST", 2);
    EXPECT_EQ(ui.control("?RPT1:AppSetID").value, "AR2");
    EXPECT_EQ(ui.control("?LOC:AppSetStr").value, "AR Two Levels");
    ui.press("?OK");
    EXPECT_EQ(text("SELECT AppSetID FROM DBA.RPTRTYPE WHERE TrType = 'SI'"), "AR2");
    ui.press("?EXIT");
}

TEST_P(TypeForm, AnEntityIsRequiredUnlessTheConfigurationAllowsNone) {
    sql("UPDATE DBA.RPTRTYPE SET EntityID = '' WHERE TrType = 'SI'");
    // DEE serves as a probe. If she is still there after a save, that save did not check the
    // users.
    add_type_user("SI", "DEE");  // no HQ site: removed by every save that checks the users
    std::string before = row("SI");
    {
        // The inner block ends this session, with its form still open, before the configuration
        // changes and a second session starts.
        headless::Ui ui;
        open_form(ui, "SI");
        ui.type("?RPT1:Description", "Changed");
        ui.press("?OK");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.focused(), "?RPT1:EntityID");
        EXPECT_EQ(row("SI"), before);
    }
    config("UseClearEntityOnTRType_", "1");
    headless::Ui ui;
    open_form(ui, "SI");
    // The entity is already empty, so there is nothing to clear and the button stays hidden even
    // though the configuration allows it.
    EXPECT_TRUE(ui.control("?ClearEntity").hidden);
    ui.type("?RPT1:Description", "Changed");
    ui.press("?OK");
    EXPECT_EQ(ui.caption(), "AR Transaction Type");
    EXPECT_EQ(text("SELECT Description FROM DBA.RPTRTYPE WHERE TrType = 'SI'"), "Changed");
    // DEE lacks the site HQ and would go if the users were checked, so her staying shows that a
    // type without entity skips the check, site included.
    EXPECT_THAT(users_of("SI"), ElementsAre("DEE"));
    ui.press("?EXIT");
}

TEST_P(TypeForm, ClearEntityAsksFirstAndLeavesTheTypeWithoutEntity) {
    config("UseClearEntityOnTRType_", "1");
    headless::Ui ui;
    open_form(ui, "SI");
    ASSERT_FALSE(ui.control("?ClearEntity").hidden);
    ui.press("?ClearEntity");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text, "Clear Entity ID?");
    EXPECT_EQ(ui.message().title, "Question");
    EXPECT_EQ(ui.message().icon, "question");
    EXPECT_THAT(ui.message().buttons, ElementsAre("Yes", "No"));
    ui.answer(rt::Button::No);
    // No must leave both the entity and the button as they were, since the same button is pressed
    // again for the Yes branch.
    EXPECT_EQ(ui.control("?RPT1:EntityID").value, "TRADING");
    EXPECT_FALSE(ui.control("?ClearEntity").hidden);
    ui.press("?ClearEntity");
    ui.answer(rt::Button::Yes);
    EXPECT_TRUE(ui.control("?ClearEntity").hidden);
    ui.press("?OK");
    // COALESCE makes the check accept an empty string as well as NULL for a type without entity.
    EXPECT_EQ(text("SELECT COALESCE(EntityID, '') FROM DBA.RPTRTYPE WHERE TrType = 'SI'"), "");
    ui.press("?EXIT");
}

// Every change checks the users against the type's entity and site; only a
// changed entity is announced.
TEST_P(TypeForm, EveryChangeRemovesUsersWithoutAccessAndAnEntityChangeSaysSo) {
    // ANN and BEN pass for TRADING at HQ, CAL and DEE do not. After the move to DISTRIB only BEN
    // has both the site and the entity.
    for (const char* login : {"ANN", "BEN", "CAL", "DEE"}) add_type_user("SI", login);
    {
        headless::Ui ui;
        open_form(ui, "SI");
        ui.type("?RPT1:Description", "Same entity");
        ui.press("?OK");
        // Two users are removed by this save without a word, because the entity is the same as
        // before.
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ui.caption(), "AR Transaction Type");
        // CAL lacks TRADING, DEE the site HQ.
        EXPECT_THAT(users_of("SI"), ElementsAre("ANN", "BEN"));
    }
    headless::Ui ui;
    open_form(ui, "SI");
    ui.choose("?RPT1:EntityID", "DISTRIB");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().text,
              "Changing entity ID will delete users who have no access to the new entity from this "
              "transaction type");
    EXPECT_EQ(ui.message().title, "Information");
    ui.answer(rt::Button::Ok);
    EXPECT_EQ(ui.caption(), "AR Transaction Type");
    // ANN goes because she lacks DISTRIB. CAL has it but was removed by the first save, and a
    // change of entity does not bring anyone back.
    EXPECT_THAT(users_of("SI"), ElementsAre("BEN"));
    EXPECT_EQ(text("SELECT EntityID FROM DBA.RPTRTYPE WHERE TrType = 'SI'"), "DISTRIB");
    ui.press("?EXIT");
}

TEST_P(TypeForm, ASaveThatFailsLeavesTheUsersAsTheyWere) {
    // DEE would be removed by a save that succeeds, so finding her afterwards shows that the
    // removal does not outlive a refused save.
    for (const char* login : {"ANN", "DEE"}) add_type_user("SI", login);
    headless::Ui ui;
    open_form(ui, "SI");
    ui.type("?RPT1:Description", "Mine");
    // Another user changes the type meanwhile: this save is refused.
    sql("UPDATE DBA.RPTRTYPE SET Description = 'Theirs' WHERE TrType = 'SI'");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    EXPECT_THAT(users_of("SI"), ElementsAre("ANN", "DEE"));
    EXPECT_EQ(text("SELECT Description FROM DBA.RPTRTYPE WHERE TrType = 'SI'"), "Theirs");
}

TEST_P(TypeForm, TheSystemFlagStaysWhileAContraAccountListNamesTheType) {
    // The cash module's lists name the AR type they are for.
    sql("INSERT INTO DBA.CACONTRAACCLIST (ListID, COAID, Description, AR_TypeID) VALUES ('L1', 1, 'List', "
        "'CN')");
    headless::Ui ui;
    open_form(ui, "CN");
    ASSERT_TRUE(ui.control("?RPT1:System_").checked);
    ui.press("?RPT1:System_");
    // The refusal comes as soon as the box is pressed, not at OK, and the tick is put back. The OK
    // that follows therefore saves the flag unchanged at 1.
    expect_refused(ui, "Cannot change system flag, because Type ID has been use in Contra AccountList",
                   "Warning", "hand", "?RPT1:System_");
    EXPECT_TRUE(ui.control("?RPT1:System_").checked);
    ui.press("?OK");
    EXPECT_EQ(count("SELECT System_ FROM DBA.RPTRTYPE WHERE TrType = 'CN'"), 1);

    // Without the list the flag may go.
    sql("DELETE FROM DBA.CACONTRAACCLIST");
    // The form has closed after OK, so CN, the first row, is opened again from the list that is
    // still running.
    ui.pick_row("?LIST", 1);
    ui.press("?CHANGE");
    ui.press("?RPT1:System_");
    EXPECT_FALSE(ui.has_message());
    ui.press("?OK");
    EXPECT_EQ(count("SELECT System_ FROM DBA.RPTRTYPE WHERE TrType = 'CN'"), 0);
    ui.press("?EXIT");
}

TEST_P(TypeForm, OnceDocumentsExistTheDefaultRatesStay) {
    headless::Ui ui;
    open_form(ui, "SI");
    EXPECT_FALSE(ui.control("?XRGroup").disabled);
    ui.press("?Cancel");
    // Inserted while the form is closed, since the form looks for documents of the type when it
    // opens. One header row is enough to lock the rates.
    sql("INSERT INTO DBA.RPTRANSHDR (SiteID, Sys, TrNo, TrType, TransCode) VALUES ('HQ', 1, 'SI00001', 'SI', "
        "3)");
    // The list still stands on SI after Cancel, so the row need not be picked again.
    ui.press("?CHANGE");
    EXPECT_TRUE(ui.control("?XRGroup").disabled);
    EXPECT_FALSE(ui.control("?LOC:XRTypeStr").usable);
    ui.press("?Cancel");
    ui.press("?EXIT");
}

TEST_P(TypeForm, ViewingOpensNoPickerAndOKOnlyCloses) {
    std::string before = row("SI");
    headless::Ui ui;
    // The form is started directly, without the list. It works on the record already in the buffer
    // and on the global request, so both must be set before the call.
    start(ui, [] {
        RPT1.TrType = "SI";
        RPTRTYPE.fetch("PK");
        suite::GLOBALREQUEST() = suite::ViewRecord;
        debko::fRPTRType();
    });
    ASSERT_EQ(ui.caption(), "View Record");
    ui.press("?CallLookupAppSet");
    EXPECT_EQ(ui.caption(), "View Record");
    ui.press("?OK");
    // No list lies beneath the form here, so closing it ends the whole session.
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(row("SI"), before);
}

TEST_P(TypeForm, DeleteAsksAndRemovesTheType) {
    headless::Ui ui;
    // Delete asks its question over the list without opening the form, so the message is there as
    // soon as the helper returns.
    open_form(ui, "SI", "?DELETE");
    ASSERT_TRUE(ui.has_message());
    ui.answer(rt::Button::No);
    EXPECT_NE(row("SI"), "");
    ui.press("?DELETE");
    ui.answer(rt::Button::Yes);
    EXPECT_EQ(row("SI"), "");
    EXPECT_EQ(ui.rows("?LIST").size(), 1u);
    ui.press("?EXIT");
}

// The form's items govern the buttons of its users list.
TEST_P(TypeForm, TheFormsItemsDisableTheUsersButtons) {
    // The list needs a user, because Change and Delete are off on an empty list whatever the
    // rights say.
    add_type_user("SI", "ANN");
    for (const char* item : {"Insert", "Change", "Delete"}) {
        SCOPED_TRACE(item);
        // All rights are granted again in each round, so that only the item withdrawn next is
        // missing and the other two buttons must stay usable.
        grant_all("ANN");
        withdraw("ANN", "fRPTRType", item);
        headless::Ui ui;
        open_form(ui, "SI");
        for (auto [use, governing] :
             {std::pair{"?Insert", "Insert"}, std::pair{"?Change", "Change"}, std::pair{"?Delete", "Delete"}})
            EXPECT_EQ(ui.control(use).disabled, std::string(item) == governing) << use;
        ui.press("?Cancel");
        ui.press("?EXIT");
    }
}

// ---- the users of a type ---------------------------------------------------------------------

class TypeUsers : public TypeForm {
  protected:
    // The users tab of SI's form, and its ADD.
    void open_users_form(headless::Ui& ui) {
        open_form(ui, "SI");
        ui.tab("?Sheet1", 2);
        // This is the button of the users list on the form; the type list has its own, spelled
        // ?INSERT.
        ui.press("?Insert");
        ASSERT_EQ(ui.control("?Message").text, "Record will be Added");
    }
};

// Who may be given the type: a site row for HQ and, unless the configuration
// allows types without entity, an entity row for TRADING; never a disabled user.
struct OfferCase {
    const char* clear_entity;
    // The order counts as well, since the whole vector is compared with the choices of the
    // drop-down.
    std::vector<std::string> offered;
};

TEST_P(TypeUsers, OffersTheLoginsOfTheTypesSiteAndEntityInOrder) {
    // CAL has the site HQ but not TRADING, so he appears only when types without entity are
    // allowed. DEE fails on the site and EVE is disabled, so neither is offered in either case.
    const OfferCase cases[] = {{"0", {"ANN", "BEN"}}, {"1", {"ANN", "BEN", "CAL"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clear_entity);
        config("UseClearEntityOnTRType_", c.clear_entity);
        headless::Ui ui;
        open_users_form(ui);
        EXPECT_EQ(ui.control("?RPU:LoginID").choices, c.offered);
        // The first Cancel closes the users form, the second the type form beneath it.
        ui.press("?Cancel");
        ui.press("?Cancel");
        ui.press("?EXIT");
    }
}

TEST_P(TypeUsers, AddsAUserWithTheFullNameAndRefusesOneTwice) {
    headless::Ui ui;
    open_users_form(ui);
    ui.choose("?RPU:LoginID", "BEN");
    EXPECT_EQ(ui.control("?LOC:FullName").value, "Ben Baker");
    ui.press("?OK");
    // Back to two windows: the users form has closed and the type form is still open over the
    // list.
    EXPECT_EQ(ui.window_count(), 2);
    EXPECT_THAT(users_of("SI"), ElementsAre("BEN"));
    EXPECT_EQ(ui.rows("?UsersList").size(), 1u);

    ui.press("?Insert");
    ui.choose("?RPU:LoginID", "BEN");
    ui.press("?OK");
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "File Error");
    ui.answer(rt::Button::Ok);
    EXPECT_THAT(users_of("SI"), ElementsAre("BEN"));
    // The refused form stays open after the message and has to be cancelled before the list can be
    // used again.
    ui.press("?Cancel");

    // A change shows the name at once.
    ui.pick_row("?UsersList", 1);
    ui.press("?Change");
    EXPECT_EQ(ui.control("?Message").text, "Record will be Changed");
    // No login is chosen in this round, so the name has to be looked up when the form opens and
    // not only when the choice changes.
    EXPECT_EQ(ui.control("?LOC:FullName").value, "Ben Baker");
    ui.press("?Cancel");
    ui.press("?Cancel");
    ui.press("?EXIT");
}

TEST_P(TypeUsers, NoLoginChosenWritesNothing) {
    headless::Ui ui;
    open_users_form(ui);
    ui.press("?OK");
    EXPECT_EQ(ui.focused(), "?RPU:LoginID");
    // ElementsAre without arguments matches only an empty list.
    EXPECT_THAT(users_of("SI"), ElementsAre());
}

DEBKO_INSTANTIATE_ENGINES(TypeForm);
// Tests written with TypeUsers form a suite of their own, which does not inherit the instantiation
// of TypeForm, so each class needs its line here.
DEBKO_INSTANTIATE_ENGINES(TypeUsers);

}  // namespace
