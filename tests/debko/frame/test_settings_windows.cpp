// The AR settings windows through the headless UI, on every engine: where the
// settings are kept (per login or in ".\ar.ini") and who sees them again, what
// Cancel keeps, the percentage and contra-account checks of the credit-
// adjustment tab, the lists of types and batches, and what the configuration
// window stores, refuses and needs to open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "debko/frame/settings.h"
#include "runtime/ini.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"
#include "support/headless_ui.h"
#include "support/settings_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// This is the same relative name the windows use, so the helpers below read and seed the very
// store under test. The tests that need a real file turn it into a path with
// rt::IniFiles::path_of.
constexpr const char* kIni = ".\\ar.ini";

// Strips leading blanks so that a padded number in a control compares equal to its digits, "  3"
// giving "3". Trailing blanks and tabs stay. For an empty or all-blank text find_first_not_of
// returns npos, and erase(0, npos) then empties the string, so no special case is needed.
std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    return s;
}
constexpr int kCreditAdj = 2;  // ARSetDefault's second tab

// Common ground for the tests of both windows: two logins that may open the default settings
// window and a small set of transaction types. BOB has no type of his own, and tests that need
// more types, accounts or batches add them.
class SettingsWindows : public settings_test::SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        grant("ANN", "ARSetDefault", {1});
        grant("BOB", "ARSetDefault", {1});
        add_type("SI", "Sales Invoice", 3);
        add_type("SX", "Export Invoice", 3);
        // The trailing 1 marks this type as one the system keeps for itself. The default settings
        // window must leave it out of its list, while the configuration window offers it.
        add_type("SYS", "System Invoice", 3, "TRADING", 1);
        add_type("CR", "Credit Adjustment", 34);
        // CR is given to ANN alone. Her list of credit-adjustment types depends on such a row, see
        // TheTypeListsOfferOnlyTheirTypes.
        add_type_user("CR", "ANN");
    }

    // The stored text of a setting: the login's preserved value or the INI entry.
    std::string preserved(std::string_view login, std::string_view name,
                          std::string_view section = "Preserved") {
        // The bound values must follow the order of the placeholders: login, name, section. The
        // module is fixed to AR, and the section matters because the number of copies is kept
        // under Info_Print, not Preserved.
        return text(
            "SELECT PreservedValue FROM DBA.QZPreserved WHERE Module = 'AR' AND UserID = ? AND "
            "Preserved = ? AND Section = ?",
            {std::string(login), std::string(name), std::string(section)});
    }
    static std::string ini(std::string_view name, std::string_view section = "Preserved") {
        return rt::ini_get(kIni, section, name, "<none>");
    }
    // Counts across logins and sections, so a 0 proves that nothing at all went to the table.
    static long preserved_rows() { return count("SELECT COUNT(*) FROM DBA.QZPreserved"); }

    // Opens the default settings window of a new session of the login.
    std::shared_ptr<suite::LoginContext> open_set_default(headless::Ui& ui, std::string_view login) {
        // The context is returned because the tests read the session's globals from it after
        // driving the window. EXPECT is used instead of ASSERT since googletest's ASSERT macros
        // return without a value and so do not compile in a function that returns one.
        auto ctx = session(login);
        EXPECT_TRUE(ui.start(in(ctx, [] { debko::ARSetDefault(); })));
        EXPECT_EQ(ui.caption(), "AR Set Default");
        return ctx;
    }

    // Types the contra account on the credit-adjustment tab.
    static void type_contra(headless::Ui& ui, std::string_view code) {
        // The tab has to be selected before the field on it is typed into. A failing ASSERT here
        // leaves just this helper, and the calling test goes on to its own checks.
        ASSERT_TRUE(ui.tab("?Sheet1", kCreditAdj));
        ASSERT_TRUE(ui.type("?Glo:ARCounterAcc", code));
    }
};

// ---- where the settings are kept --------------------------------------------------------------

struct StoreCase {
    const char* name;
    const char* user_limited;
    // Whether BOB, in a session of his own, finds what ANN stored: true for the shared INI file,
    // false when settings are kept per login.
    bool other_login_sees;
};

// Runs three sessions for each place of storage: ANN changes two settings and presses OK, ANN
// opens the window afresh, then BOB opens it. Between them they show where the values went, that
// they come back, and who shares them.
TEST_P(SettingsWindows, OkStoresTheSettingsWhereTheSwitchSaysAndTheNextSessionLoadsThem) {
    const StoreCase cases[] = {{"ini file", "0", true}, {"per login", "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config("RVQ_UserLimited", c.user_limited);
        sql("DELETE FROM DBA.QZPreserved");
        rt::ini_remove_section(kIni, "Preserved");
        {
            // The block ends this Ui and the test's hold on the session before the next one
            // starts, so the values checked later come from the store and not from globals left in
            // memory.
            headless::Ui ui;
            auto ann = open_set_default(ui, "ANN");
            ASSERT_TRUE(ui.choose("?Glo:ARPicturePrice", "4 decimal"));
            ASSERT_TRUE(ui.choose("?Glo:DefaultJournalType", "Export Invoice"));
            ASSERT_TRUE(ui.press("?OK"));
            EXPECT_TRUE(ui.finished());
            EXPECT_EQ(ann->ARPicturePrice.get(), 4);
        }
        if (std::string(c.user_limited) == "1") {
            EXPECT_EQ(preserved("ANN", "Glo:ARPicturePrice"), "4");
            // The list shows the description "Export Invoice", but the type's ID "SX" is what gets
            // stored.
            EXPECT_EQ(preserved("ANN", "Glo:DefaultJournalType"), "SX");
            EXPECT_EQ(ini("Glo:ARPicturePrice"), "<none>");
        } else {
            EXPECT_EQ(ini("Glo:ARPicturePrice"), "4");
            EXPECT_EQ(ini("Glo:DefaultJournalType"), "SX");
            EXPECT_EQ(preserved_rows(), 0);
        }
        {
            headless::Ui ui;
            auto again = open_set_default(ui, "ANN");
            EXPECT_EQ(again->ARPicturePrice.get(), 4);
            // The ID read back must also be turned into its description again: the global holds
            // "SX" while the control shows "Export Invoice".
            EXPECT_EQ(again->DefaultJournalType.str(), "SX");
            EXPECT_EQ(ui.control("?Glo:DefaultJournalType").value, "Export Invoice");
            ASSERT_TRUE(ui.press("?Cancel"));
        }
        {
            headless::Ui ui;
            auto bob = open_set_default(ui, "BOB");
            // Comparing the outcome with the flag covers both cases in one line. With the INI file
            // BOB reads 4, so true must equal true; per login he has no row, so false must equal
            // false.
            EXPECT_EQ(bob->ARPicturePrice.get() == 4, c.other_login_sees);
            EXPECT_EQ(bob->DefaultJournalType.str() == "SX", c.other_login_sees);
            ASSERT_TRUE(ui.press("?Cancel"));
        }
    }
}

// Cancel keeps a change for the session; the next opening loads what is stored.
TEST_P(SettingsWindows, CancelKeepsTheChangeUntilTheWindowLoadsAgain) {
    // The value goes through these steps: 4 chosen and cancelled leaves the global at 4 with no
    // entry stored; reopening loads 0; 2 is chosen and stored by OK; 4 is chosen and cancelled,
    // and the global is 4 again; the last opening brings back the stored 2.
    config("RVQ_UserLimited", "0");
    headless::Ui ui;
    auto ann = open_set_default(ui, "ANN");
    ASSERT_TRUE(ui.choose("?Glo:ARPicturePrice", "4 decimal"));
    ASSERT_TRUE(ui.press("?Cancel"));
    EXPECT_EQ(ann->ARPicturePrice.get(), 4);
    EXPECT_EQ(ini("Glo:ARPicturePrice"), "<none>");

    // In the same session: nothing stored gives 0 in INI mode.
    ASSERT_TRUE(ui.start(in(ann, [] { debko::ARSetDefault(); })));
    // The session is the same one whose global held 4 a moment ago, so the 0 can come only from
    // the load at opening. A missing INI entry overwrites the global, unlike a missing per-login
    // row.
    EXPECT_EQ(ann->ARPicturePrice.get(), 0);
    ASSERT_TRUE(ui.choose("?Glo:ARPicturePrice", "2 decimal"));
    ASSERT_TRUE(ui.press("?OK"));
    ASSERT_TRUE(ui.start(in(ann, [] { debko::ARSetDefault(); })));
    ASSERT_TRUE(ui.choose("?Glo:ARPicturePrice", "4 decimal"));
    ASSERT_TRUE(ui.press("?Cancel"));
    EXPECT_EQ(ann->ARPicturePrice.get(), 4);
    ASSERT_TRUE(ui.start(in(ann, [] { debko::ARSetDefault(); })));
    EXPECT_EQ(ann->ARPicturePrice.get(), 2);
}

// Per login, a setting never stored keeps what the global held.
TEST_P(SettingsWindows, PerLoginASettingNeverStoredKeepsTheGlobal) {
    config("RVQ_UserLimited", "1");
    auto ann = session("ANN");
    // Both globals are set before the window opens, but just one of them has a row. ARPicturePrice
    // has none and stays 4, while the stored 0 of ARUseFormSet must replace the 1: a stored zero
    // counts as a value, not as absent.
    ann->ARPicturePrice = 4;
    ann->ARUseFormSet = 1;
    sql("INSERT INTO DBA.QZPreserved (Module, UserID, Preserved, Section, PreservedValue) "
        "VALUES ('AR', 'ANN', 'Glo:ARUseFormSet', 'Preserved', '0')");
    headless::Ui ui;
    ASSERT_TRUE(ui.start(in(ann, [] { debko::ARSetDefault(); })));
    EXPECT_EQ(ann->ARPicturePrice.get(), 4);
    EXPECT_EQ(ann->ARUseFormSet.get(), 0);
}

// A damaged ".\ar.ini" and stored texts that are no numbers open the window all the same.
TEST_P(SettingsWindows, ADamagedIniFileLoadsWhatCanBeRead) {
    config("RVQ_UserLimited", "0");
    auto path = rt::IniFiles::path_of(kIni);
    // The optional is checked with ASSERT because it is dereferenced on the next lines.
    ASSERT_TRUE(path);
    {
        // Binary mode writes the bytes and line ends exactly as given. The block closes the
        // stream, so the text is on disk before the window reads it.
        std::ofstream f(*path, std::ios::binary);
        // The damage is of several kinds: control and non-ASCII bytes before any section, a
        // section header without its closing bracket, and values that are not numbers.
        // ToCustGroup=900 under the well-formed header is the one entry that must survive.
        f << "\x01\xff garbage without a section\n[Preserved\nGlo:ARPicturePrice=4\n[Preserved]\n"
             "Glo:ARMaxOS=lots\nGlo:FromCustGroup=12x\nGlo:ToCustGroup=900\n";
    }
    headless::Ui ui;
    auto ann = open_set_default(ui, "ANN");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ann->ToCustGroup.get(), 900);
    // "12x" gives 0 and not 12: a number with trailing text is rejected as a whole instead of
    // being read up to the first bad character.
    EXPECT_EQ(ann->FromCustGroup.get(), 0);
    EXPECT_EQ(ann->ARMaxOS.get().to_string(), "0.0000");
    ASSERT_TRUE(ui.type("?Glo:FromCustGroup", "10"));
    ASSERT_TRUE(ui.press("?OK"));
    // OK can write into the damaged file, and the good entry beside the changed one keeps its 900.
    EXPECT_EQ(ini("Glo:FromCustGroup"), "10");
    EXPECT_EQ(ini("Glo:ToCustGroup"), "900");
}

// Refusing typed text differs from loading bad text: a stored non-number silently becomes 0, as in
// the test above, whereas a typed one raises a message and the earlier value 5 stays both in the
// global and in the file.
TEST_P(SettingsWindows, TypedTextThatIsNoNumberIsRefusedAndTheSettingStays) {
    config("RVQ_UserLimited", "0");
    rt::ini_put(kIni, "Preserved", "Glo:FromCustGroup", "5");
    headless::Ui ui;
    auto ann = open_set_default(ui, "ANN");
    ASSERT_TRUE(ui.type("?Glo:FromCustGroup", "five"));
    ASSERT_TRUE(ui.has_message());
    EXPECT_EQ(ui.message().title, "Invalid Input");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_EQ(ann->FromCustGroup.get(), 5);
    ASSERT_TRUE(ui.press("?Cancel"));
    EXPECT_EQ(ini("Glo:FromCustGroup"), "5");
}

// BOB got the right in SetUp, so it is withdrawn here before his session is made. The window
// procedure then shows its message, ends, and leaves a cancelled response for its caller.
TEST_P(SettingsWindows, TheWindowDoesNotOpenWithoutItsAccessRight) {
    ASSERT_TRUE(suite::rights::Store().withdraw(suite::rights::Grantee::user("BOB"), "ARSetDefault", 1));
    auto bob = session("BOB");
    headless::Ui ui;
    // Written inside the started procedure and read by the test, hence atomic. It is set after
    // ARSetDefault returns, so the value checked at the end is the response the window left
    // behind.
    std::atomic<int> response{-1};
    ASSERT_TRUE(ui.start(in(bob, [&] {
        debko::ARSetDefault();
        response = suite::GLOBALRESPONSE();
    })));
    EXPECT_EQ(ui.message().text, "You have no access to this window.");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(response, suite::RequestCancelled);
}

// ---- the lists of transaction types ----------------------------------------------------------

TEST_P(SettingsWindows, TheTypeListsOfferOnlyTheirTypes) {
    add_type("CRX", "No Entity Adjustment", 34, "");
    // CRD differs from CR in its entity, DISTRIB, which lies within the login's range, so it
    // belongs on the credit list. CRZ below has an entity outside that range and is dropped.
    add_type("CRD", "Distrib Adjustment", 34, "DISTRIB");
    add_type("CRS", "System Adjustment", 34, "TRADING", 1);
    add_type("CRM", "Manual Adjustment", 34, "TRADING", 0, "1");
    add_type("CRN", "North Adjustment", 34, "TRADING", 0, "2", "NORTH");
    add_type("CRZ", "Outside Adjustment", 34, "ZZZ");
    add_type("CRB", "Bob's Adjustment", 34);
    // These types are granted to ANN so that a missing one is missing for its own property and not
    // for want of a grant. CRB is the reverse: an ordinary type that is left out because it is
    // granted to BOB.
    for (const char* t : {"CRX", "CRD", "CRS", "CRM", "CRN", "CRZ"}) add_type_user(t, "ANN");
    add_type_user("CRB", "BOB");

    struct Case {
        const char* clear_entity;
        std::vector<std::string> credit_types;
    } cases[] = {
        {"0", {"Credit Adjustment", "Distrib Adjustment"}},
        {"1", {"Credit Adjustment", "Distrib Adjustment", "No Entity Adjustment"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("UseClearEntityOnTRType_ ") + c.clear_entity);
        // The switch decides just about CRX, the type with an empty entity: it joins the credit
        // list at "1" and is absent at "0". The other types give the same result in both runs.
        config("UseClearEntityOnTRType_", c.clear_entity);
        headless::Ui ui;
        open_set_default(ui, "ANN");
        // Every AR type but those the system keeps for itself.
        auto types = ui.control("?Glo:DefaultJournalType").choices;
        // SetUp makes 4 types and this test 7 more, 11 in total. SYS and CRS are kept by the
        // system, which leaves 9. Neither entity nor grant narrows this list, so CRZ and CRB are
        // among the nine.
        EXPECT_EQ(types.size(), 9u);
        EXPECT_THAT(types, ::testing::Not(::testing::Contains("System Invoice")));
        EXPECT_THAT(ui.control("?Glo:ARCrType").choices,
                    ::testing::UnorderedElementsAreArray(c.credit_types));
        ASSERT_TRUE(ui.press("?Cancel"));
    }
}

// ---- the two percentages ---------------------------------------------------------------------

struct PercentCase {
    const char* field;
    const char* typed;
    const char* message;  // "" for none
    const char* max_after;
    const char* adj_after;
};

// A refused percentage does not return to its former value but takes that of the other field. With
// 70 and 40 stored, typing 30 as the maximum is below 40, so the maximum becomes 40. Equal values
// are accepted, and so is exactly 100.
TEST_P(SettingsWindows, ThePercentagesRefuseWithTheirMessageAndTakeTheOtherValue) {
    const PercentCase cases[] = {
        {"?Glo:ARMaxOS", "30", "Maximum Outstanding must be more than Adjustment Value.", "40.0000",
         "40.0000"},
        {"?Glo:ARMaxOS", "100.0001", "Maximum Outstanding cannot higher than 100%.", "40.0000", "40.0000"},
        {"?Glo:ARMaxOS", "100", "", "100.0000", "40.0000"},
        {"?Glo:ARMaxOS", "40", "", "40.0000", "40.0000"},
        {"?Glo:ARAdjValue", "100.0001", "Adjustment Value cannot higher than 100%", "50.0000", "50.0000"},
        {"?Glo:ARAdjValue", "60", "Maximum Outstanding must be more than Adjustment Value.", "50.0000",
         "50.0000"},
        {"?Glo:ARAdjValue", "50", "", "50.0000", "50.0000"},
    };
    config("RVQ_UserLimited", "0");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        bool max = std::string(c.field) == "?Glo:ARMaxOS";
        // The starting pair depends on the field under test. For the maximum it is 70 and 40, for
        // the adjustment value 50 and 20, so the field's old value differs from the value it must
        // take on refusal and the two outcomes cannot be confused.
        rt::ini_put(kIni, "Preserved", "Glo:ARMaxOS", max ? "70.0000" : "50.0000");
        rt::ini_put(kIni, "Preserved", "Glo:ARAdjValue", max ? "40.0000" : "20.0000");
        headless::Ui ui;
        auto ann = open_set_default(ui, "ANN");
        ASSERT_TRUE(ui.tab("?Sheet1", kCreditAdj));
        ASSERT_TRUE(ui.type(c.field, c.typed));
        // An empty expected message means the value is accepted. The pointer is never null in the
        // table, so testing its first character is enough.
        if (*c.message) {
            EXPECT_EQ(ui.message().text, c.message);
            EXPECT_EQ(ui.message().title, "Warning");
            EXPECT_EQ(ui.message().icon, "information");
            ASSERT_TRUE(ui.answer(rt::Button::Ok));
            // After the message is answered the cursor is back in the refused field.
            EXPECT_EQ(ui.focused(), c.field);
        } else {
            EXPECT_FALSE(ui.has_message());
        }
        EXPECT_EQ(ann->ARMaxOS.get().to_string(), c.max_after);
        EXPECT_EQ(ann->ARAdjValue.get().to_string(), c.adj_after);
        ASSERT_TRUE(ui.press("?Cancel"));
    }
}

// ---- the contra account ----------------------------------------------------------------------

struct ContraCase {
    const char* code;
    bool valid_filter_off;  // AR_FILTER_CONTRA_TO_HDR_ENTITY 0: any entity in the login's range
    bool valid_filter_on;   // 1: the credit-adjustment type's entity (TRADING)
};

// Tries ten accounts with the entity filter off and on, twenty openings in all. Most of the
// accounts fail on a single condition, so a check that is dropped shows up in the trace as the one
// account that is wrongly accepted.
TEST_P(SettingsWindows, AContraAccountMustStillBeAValidAROneOfTheRightEntity) {
    add_account(1, "TR-6100", "TRADING", 0);
    add_account(2, "DS-6100", "DISTRIB", 0);
    add_account(3, "TR-6900", "TRADING", 0, 1);
    add_account(4, "TR-1100", "TRADING", 2);
    add_account(5, "TR-5000", "TRADING", 0);
    add_account(6, "TR-7000", "TRADING", 0);
    add_account(7, "ZZ-6100", "ZZZ", 0);
    add_account(8, "TR-6200", "TRADING", 0);
    add_account(9, "TR-6300", "TRADING", 0);
    // These five share a list that serves AR, as the acceptance of TR-6100 shows. The refusals of
    // TR-6900, TR-1100 and ZZ-6100 therefore come from the account itself and not from the list.
    for (const char* code : {"TR-6100", "DS-6100", "TR-6900", "TR-1100", "ZZ-6100"}) add_contra("BAD", code);
    add_contra("STOCK", "TR-5000", "IN");
    // In two lists: the row the code's key finds first (by list ID) decides.
    add_contra("ASTOCK", "TR-6200", "IN");
    // For TR-6200 the list IDs sort as ASTOCK, PROMO, so the row for IN is met first and the
    // account is refused. For TR-6300 they sort as APROMO, STOCK, so the AR row decides and it is
    // accepted.
    add_contra("PROMO", "TR-6200", "AR,IN");
    add_contra("APROMO", "TR-6300", "AR");
    add_contra("STOCK", "TR-6300", "IN");

    const ContraCase cases[] = {
        {"TR-6100", true, true},    // open, listed for AR, the type's entity
        {"DS-6100", true, false},   // another entity in the login's range
        {"TR-6200", false, false},  // found first in a list for IN, though an AR list holds it too
        {"TR-6300", true, true},    // found first in a list for AR, though an IN list holds it too
        {"TR-6900", false, false},  // blocked
        {"TR-1100", false, false},  // an account of the GL groups, not a contra account
        {"TR-5000", false, false},  // its list serves IN only
        {"TR-7000", false, false},  // in no contra list
        {"ZZ-6100", false, false},  // outside the login's entities
        {"NOSUCH", false, false},   // in no chart
    };
    config("RVQ_UserLimited", "0");
    // The stored type CR supplies the entity TRADING that the filter compares with. That is why
    // DS-6100 passes with the filter at "0" and fails at "1".
    rt::ini_put(kIni, "Preserved", "Glo:ARCrType", "CR");
    for (const char* filter : {"0", "1"}) {
        config("AR_FILTER_CONTRA_TO_HDR_ENTITY", filter);
        for (const auto& c : cases) {
            bool valid = std::string(filter) == "1" ? c.valid_filter_on : c.valid_filter_off;
            SCOPED_TRACE(std::string(c.code) + " with the filter " + filter);
            headless::Ui ui;
            auto ann = open_set_default(ui, "ANN");
            type_contra(ui, c.code);
            if (valid) {
                EXPECT_FALSE(ui.has_message());
                EXPECT_EQ(ann->ARCounterAcc.str(), c.code);
            } else {
                EXPECT_EQ(ui.message().text, "Default Contra Account no longer valid.");
                EXPECT_EQ(ui.message().title, "Error");
                EXPECT_EQ(ui.message().icon, "hand");
                ASSERT_TRUE(ui.answer(rt::Button::Ok));
                // A refused account is cleared, unlike a refused percentage, which takes another
                // value. The cursor goes back to the empty field.
                EXPECT_EQ(ann->ARCounterAcc.str(), "");
                EXPECT_EQ(ui.focused(), "?Glo:ARCounterAcc");
            }
            ASSERT_TRUE(ui.press("?Cancel"));
        }
    }
}

// Without a credit-adjustment type the contra entity is the current one.
TEST_P(SettingsWindows, TheContraEntityFollowsTheCreditAdjustmentType) {
    // Both accounts are open and listed for AR, so the entity is the one thing that can tell them
    // apart when the filter is on.
    add_account(1, "TR-6100", "TRADING", 0);
    add_account(2, "DS-6100", "DISTRIB", 0);
    add_contra("BAD", "TR-6100");
    add_contra("BAD", "DS-6100");
    add_type("CRD", "Distrib Adjustment", 34, "DISTRIB");
    add_type_user("CRD", "ANN");
    config("RVQ_UserLimited", "0");
    config("AR_FILTER_CONTRA_TO_HDR_ENTITY", "1");
    headless::Ui ui;
    auto ann = open_set_default(ui, "ANN");
    type_contra(ui, "DS-6100");  // no type: the current entity TRADING
    ASSERT_EQ(ui.message().text, "Default Contra Account no longer valid.");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    ASSERT_TRUE(ui.choose("?Glo:ARCrType", "Distrib Adjustment"));
    EXPECT_EQ(ann->ARCrType.str(), "CRD");
    // The same code that was refused before is typed again. Choosing CRD has moved the contra
    // entity from TRADING to DISTRIB, which shows that the entity is worked out at the time of the
    // check and not once at opening.
    ASSERT_TRUE(ui.type("?Glo:ARCounterAcc", "DS-6100"));
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ann->ARCounterAcc.str(), "DS-6100");
}

// "..." opens the contra-account picker for the contra entity; what is picked is checked as if typed.
TEST_P(SettingsWindows, TheLookupButtonPicksAContraAccountOfTheContraEntity) {
    add_account(1, "TR-6100", "TRADING", 0);
    add_account(2, "TR-6200", "TRADING", 0);
    add_account(3, "DS-6100", "DISTRIB", 0);
    add_contra("BAD", "TR-6100");
    add_contra("BAD", "DS-6100");
    add_contra("PROMO", "TR-6200");
    config("RVQ_UserLimited", "0");
    config("AR_FILTER_CONTRA_TO_HDR_ENTITY", "1");
    rt::ini_put(kIni, "Preserved", "Glo:ARCrType", "CR");
    headless::Ui ui;
    auto ann = open_set_default(ui, "ANN");
    ASSERT_TRUE(ui.tab("?Sheet1", kCreditAdj));
    ASSERT_TRUE(ui.press("?CallLookup"));
    ASSERT_EQ(ui.caption(), "Select COAID");
    auto rows = ui.rows("?LIST");
    ASSERT_EQ(rows.size(), 2u);  // the type's entity only
    // The rows come back as a vector counted from 0, while double_click counts from 1. Looking for
    // TR-6200 in the first row keeps the test free of the order in which the picker sorts.
    long row = rows[0][0] == "TR-6200" ? 1 : 2;
    ASSERT_TRUE(ui.double_click("?LIST", row));
    EXPECT_EQ(ui.caption(), "AR Set Default");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ann->ARCounterAcc.str(), "TR-6200");

    // A cancelled pick leaves the account as it was.
    ASSERT_TRUE(ui.press("?CallLookup"));
    ASSERT_EQ(ui.caption(), "Select COAID");
    ASSERT_TRUE(ui.close());
    EXPECT_EQ(ui.caption(), "AR Set Default");
    EXPECT_FALSE(ui.has_message());
    EXPECT_EQ(ann->ARCounterAcc.str(), "TR-6200");
}

// At OK an account on no contra-account list is not stored: the picker opens
// first, on both windows that keep the contra account.
TEST_P(SettingsWindows, OkWithAnUnlistedContraAccountOpensThePickerAndStoresNothingUntilOneIsChosen) {
    struct Case {
        const char* window;
        std::function<void()> run;
        // Each window has another list as its witness that OK stored something, because the two
        // keep different values in INI mode: the default window writes the price format to the
        // file, the other the quantity format to the configuration.
        const char* list;                     // a drop list the window stores at OK ...
        std::function<std::string()> stored;  // ... and where its choice is kept
        bool keeps_contra;                    // the contra account goes to ".\\ar.ini"
    };
    const Case cases[] = {
        {"AR Set Default", [] { debko::ARSetDefault(); }, "?Glo:ARPicturePrice",
         [] { return ini("Glo:ARPicturePrice"); }, true},
        {"configuration", [] { debko::ARSetDefault_Old(); }, "?Loc:QtyFormat",
         [] { return config_value("AR_QtyFormat"); }, false},
    };
    grant("ANN", "ARSetDefault_Old", {1});
    add_account(1, "TR-6100", "TRADING", 0);  // in the chart, on no contra list
    add_account(2, "TR-6200", "TRADING", 0);
    add_contra("PROMO", "TR-6200");
    config("RVQ_UserLimited", "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The second window must not find the account and the price format that the first one
        // stored.
        rt::ini_remove_section(kIni, "Preserved");
        rt::ini_put(kIni, "Preserved", "Glo:ARCounterAcc", "TR-6100");
        // The value before OK is remembered instead of being assumed, so the check after the
        // cancelled pick holds whatever the store gives for an entry that was not yet written.
        std::string before = c.stored();
        auto ann = session("ANN");
        ann->ARCounterAcc = "TR-6100";  // the configuration window does not load it in INI mode
        headless::Ui ui;
        ASSERT_TRUE(ui.start(in(ann, c.run)));
        ASSERT_EQ(ui.caption(), "AR Set Default");
        // Makes a change that would be stored if OK ran through. After the cancelled pick it must
        // still be unstored, and after a completed one it reads "4".
        ASSERT_TRUE(ui.choose(c.list, "4 decimal"));
        ASSERT_TRUE(ui.press("?OK"));
        ASSERT_EQ(ui.caption(), "Select COAID");
        ASSERT_TRUE(ui.close());  // cancelled: the window stays, nothing stored
        EXPECT_EQ(ui.caption(), "AR Set Default");
        EXPECT_FALSE(ui.finished());
        EXPECT_EQ(ui.focused(), "?Glo:ARCounterAcc");
        EXPECT_EQ(c.stored(), before);
        EXPECT_EQ(ini("Glo:ARCounterAcc"), "TR-6100");

        // The rejected account is still in the field, so OK leads to the picker again. Choosing a
        // row there also completes this OK: the window finishes without another press.
        ASSERT_TRUE(ui.press("?OK"));
        ASSERT_EQ(ui.caption(), "Select COAID");
        // TR-6100 is in the chart but on no contra list, so the picker offers TR-6200 alone.
        ASSERT_EQ(ui.rows("?LIST").size(), 1u);
        ASSERT_TRUE(ui.double_click("?LIST", 1));
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(ann->ARCounterAcc.str(), "TR-6200");
        EXPECT_EQ(c.stored(), "4");
        if (c.keeps_contra) {
            EXPECT_EQ(ini("Glo:ARCounterAcc"), "TR-6200");
        }
    }
}

// Opening checks a stored account just against the chart. TR-6100 is on no contra list and still
// stays, as that check waits until OK, while GONE-1 is not in the chart and is cleared without a
// message.
TEST_P(SettingsWindows, AStoredContraAccountTheChartNoLongerHoldsIsClearedAtOpening) {
    add_account(1, "TR-6100", "TRADING", 0);
    config("RVQ_UserLimited", "0");
    // Both pairs deduce to pair<const char*, const char*> although the literals differ in length.
    // The braced list needs that common type to be usable in the loop.
    for (auto [stored, shown] : {std::pair{"TR-6100", "TR-6100"}, std::pair{"GONE-1", ""}}) {
        rt::ini_put(kIni, "Preserved", "Glo:ARCounterAcc", stored);
        headless::Ui ui;
        auto ann = open_set_default(ui, "ANN");
        EXPECT_FALSE(ui.has_message());
        EXPECT_EQ(ann->ARCounterAcc.str(), shown);
        ASSERT_TRUE(ui.press("?Cancel"));
    }
}

// ---- the configuration window ------------------------------------------------------------------

class ConfigWindow : public SettingsWindows {
  protected:
    void SetUp() override {
        SettingsWindows::SetUp();
        grant("ANN", "ARSetDefault_Old", {1});
    }
    std::shared_ptr<suite::LoginContext> open_config(headless::Ui& ui, std::string_view login = "ANN") {
        auto ctx = session(login);
        EXPECT_TRUE(ui.start(in(ctx, [] { debko::ARSetDefault_Old(); })));
        return ctx;
    }
    // Tab numbers of the configuration window. They differ from those of the default window: the
    // tax tab is 2 here, where the other window has its credit adjustments, and those are on tab
    // 4.
    static constexpr int kTax = 2;
    static constexpr int kAllocation = 3;
};

TEST_P(ConfigWindow, OnlyALoginGrantedItOpensIt) {
    headless::Ui ui;
    auto bob = session("BOB");
    ASSERT_TRUE(ui.start(in(bob, [] { debko::ARSetDefault_Old(); })));
    EXPECT_EQ(ui.message().text, "You have no access to this window.");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_TRUE(ui.finished());

    // The Ui is used again after the refused opening, so this also shows that a refusal leaves
    // nothing behind that blocks the next start.
    open_config(ui, "ANN");
    EXPECT_EQ(ui.caption(), "AR Set Default");
    EXPECT_FALSE(ui.finished());
    // This window offers the system's types too.
    EXPECT_THAT(
        ui.control("?Glo:DefaultJournalType").choices,
        UnorderedElementsAre("Sales Invoice", "Export Invoice", "System Invoice", "Credit Adjustment"));
}

// In INI mode this window neither loads nor stores the price format, although it lets the user
// change it. The file starts with 2 and must still hold 2 after "4 decimal" is chosen and OK
// pressed.
TEST_P(ConfigWindow, InIniModeOnlyTheItemLookupSwitchAndTheCopiesAreKeptBesideTheConfiguration) {
    config("RVQ_UserLimited", "0");
    rt::ini_put(kIni, "Preserved", "Glo:ARPicturePrice", "2");
    headless::Ui ui;
    auto ann = open_config(ui);
    ann->ARPicturePrice = 4;  // not loaded in INI mode
    ASSERT_TRUE(ui.choose("?Glo:ARPicturePrice", "4 decimal"));
    ASSERT_TRUE(ui.press("?AR:ItemTrailerUsePL"));
    ASSERT_TRUE(ui.choose("?Loc:QtyFormat", "4 decimal"));
    ASSERT_TRUE(ui.tab("?Sheet1", kTax));
    EXPECT_EQ(trimmed(ui.control("?Loc:Copies").value), "1");  // none stored
    ASSERT_TRUE(ui.type("?Loc:Copies", "3"));
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_TRUE(ui.finished());

    EXPECT_EQ(preserved_rows(), 0);
    // The whole section is compared, not single entries, so an additional setting written by this
    // window would fail the test. The number of copies is checked apart because it lives in the
    // section Info_Print.
    EXPECT_THAT(rt::ini_entries(kIni, "Preserved"),
                UnorderedElementsAre(std::pair<std::string, std::string>{"Glo:ARPicturePrice", "2"},
                                     std::pair<std::string, std::string>{"AR:ItemTrailerUsePL", "1"}));
    EXPECT_EQ(ini("NumberOfCopy_Tax", "Info_Print"), "3");
    EXPECT_EQ(config_value("AR_QtyFormat"), "4");
    EXPECT_EQ(config_value("AR_MustAllocate"), "0");
    EXPECT_EQ(config_value("AR_GetTaxDateFrInv"), "1");
    EXPECT_EQ(config_value("AR_PrevNoNextNo"), "1");
    EXPECT_EQ(config_value("AR_DefaultEntityTax"), "");
}

// The stored rows disagree with the configuration on purpose: AR_MustAllocate is 1 while the row
// for payments holds 0. Payments must load as 1, and OK then replaces the 0 in the table as well.
TEST_P(ConfigWindow, PerLoginTheSettingsArePreservedAndTheConfigurationWinsForPayments) {
    config("RVQ_UserLimited", "1");
    config("AR_MustAllocate", "1");
    sql("INSERT INTO DBA.QZPreserved (Module, UserID, Preserved, Section, PreservedValue) VALUES "
        "('AR', 'ANN', 'Glo:ARMustAllocatePmt', 'Preserved', '0'), "
        "('AR', 'ANN', 'Glo:ARMustAllocateRet', 'Preserved', '1'), "
        "('AR', 'ANN', 'NumberOfCopy_Tax', 'Info_Print', '0')");
    headless::Ui ui;
    auto ann = open_config(ui);
    EXPECT_EQ(ann->ARMustAllocatePmt.get(), 1);
    EXPECT_EQ(ann->ARMustAllocateRet.get(), 1);
    ASSERT_TRUE(ui.tab("?Sheet1", kTax));
    EXPECT_EQ(trimmed(ui.control("?Loc:Copies").value), "1");  // 0 stored shows 1
    ASSERT_TRUE(ui.type("?Glo:DefaultTaxRate", "11.5"));
    ASSERT_TRUE(ui.tab("?Sheet1", kAllocation));
    ASSERT_TRUE(ui.press("?Glo:ARMustAllocateAdj"));
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_TRUE(ui.finished());

    // The typed "11.5" is stored with two decimals.
    EXPECT_EQ(preserved("ANN", "Glo:DefaultTaxRate"), "11.50");
    EXPECT_EQ(preserved("ANN", "Glo:ARMustAllocateAdj"), "1");
    EXPECT_EQ(preserved("ANN", "Glo:ARMustAllocatePmt"), "1");
    // The field was not edited. The stored 0 was shown as 1, and OK writes back what was shown, so
    // the row changes too.
    EXPECT_EQ(preserved("ANN", "NumberOfCopy_Tax", "Info_Print"), "1");
    // The two rows inserted above under Preserved are updated in place and are part of the 17. The
    // copies row has another section and is not counted. The number has to change with the set of
    // settings this window keeps per login.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBA.QZPreserved WHERE UserID = 'ANN' AND Section = 'Preserved'"),
              17);
    EXPECT_EQ(ini("AR:ItemTrailerUsePL"), "<none>");
}

// The two stops of OK show no message, keep the window open and keep what was stored before them.
TEST_P(ConfigWindow, OkStopsOnAMissingDefaultEntityAndOnAPrefixWithoutCounterLength) {
    config("RVQ_UserLimited", "0");
    headless::Ui ui;
    open_config(ui);
    ASSERT_TRUE(ui.tab("?Sheet1", kTax));
    EXPECT_TRUE(ui.control("?Loc:DefaultEntityTax").hidden);
    // Ticking the box shows the field for the default entity, which is still empty. That makes the
    // following OK stop there.
    ASSERT_TRUE(ui.press("?Loc:MultiEntityTax"));
    EXPECT_FALSE(ui.control("?Loc:DefaultEntityTax").hidden);
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_FALSE(ui.has_message());
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), "?Loc:DefaultEntityTax");
    // OK stores as it goes and does not undo. The switch is written before the first stop, the
    // default entity after it. At the second stop the default entity is already stored, while the
    // prefix still waits for its counter length.
    EXPECT_EQ(config_value("AR_MultiEntityTax"), "1");
    EXPECT_EQ(config_value("AR_DefaultEntityTax"), "<none>");

    ASSERT_TRUE(ui.choose("?Loc:DefaultEntityTax", "DISTRIB"));
    ASSERT_TRUE(ui.type("?Loc:PrevNoPrefix", "OLD"));
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_FALSE(ui.has_message());
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focused(), "?Loc:PrevNoCL");
    EXPECT_EQ(config_value("AR_DefaultEntityTax"), "DISTRIB");
    EXPECT_EQ(config_value("AR_PrevNoPrefix"), "<none>");

    ASSERT_TRUE(ui.type("?Loc:PrevNoCL", "5"));
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(config_value("AR_PrevNoPrefix"), "OLD");
    EXPECT_EQ(config_value("AR_PrevNoCL"), "5");
}

TEST_P(ConfigWindow, WithoutMultipleEntitiesTheDefaultEntityIsStoredEmpty) {
    config("RVQ_UserLimited", "0");
    config("AR_MultiEntityTax", "1");
    config("AR_DefaultEntityTax", "DISTRIB");
    headless::Ui ui;
    open_config(ui);
    ASSERT_TRUE(ui.tab("?Sheet1", kTax));
    EXPECT_EQ(ui.control("?Loc:DefaultEntityTax").value, "DISTRIB");
    // Unticking the box hides the field that still shows DISTRIB. OK must then overwrite the
    // stored entity with an empty text and not keep the hidden value.
    ASSERT_TRUE(ui.press("?Loc:MultiEntityTax"));
    EXPECT_TRUE(ui.control("?Loc:DefaultEntityTax").hidden);
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(config_value("AR_MultiEntityTax"), "0");
    EXPECT_EQ(config_value("AR_DefaultEntityTax"), "");
}

// The list shows descriptions while the global and the configuration hold IDs: the stored B3
// appears as "Adjustments", and choosing "Daily Postings" stores B1. B2 belongs to BOB and is
// missing. ElementsAre also fixes the order, B1 before B3 and so not by description.
TEST_P(ConfigWindow, TheBatchListOffersTheLoginsBatchesAndStoresTheChosenOne) {
    add_batch("B1", "Daily Postings", "ANN");
    add_batch("B2", "Month-end Postings", "BOB");
    add_batch("B3", "Adjustments", "ANN");
    config("AR_DefaultBatchID", "B3");
    headless::Ui ui;
    auto ann = open_config(ui);
    EXPECT_EQ(ann->BatchID.str(), "B3");
    EXPECT_THAT(ui.control("?Glo:BatchID").choices, ElementsAre("Daily Postings", "Adjustments"));
    EXPECT_EQ(ui.control("?Glo:BatchID").value, "Adjustments");
    ASSERT_TRUE(ui.choose("?Glo:BatchID", "Daily Postings"));
    ASSERT_TRUE(ui.press("?OK"));
    EXPECT_EQ(config_value("AR_DefaultBatchID"), "B1");
}

// The credit-adjustment tab works as in the default settings window.
TEST_P(ConfigWindow, TheCreditAdjustmentTabChecksAsTheDefaultWindowDoes) {
    // The last argument blocks the account. It is on a list for AR and of the entity TRADING, so
    // being blocked is the reason it is refused, whatever the entity filter says.
    add_account(1, "TR-6900", "TRADING", 0, 1);
    add_contra("BAD", "TR-6900");
    headless::Ui ui;
    auto ann = open_config(ui);
    ASSERT_TRUE(ui.tab("?Sheet1", 4));
    ASSERT_TRUE(ui.type("?Glo:ARCounterAcc", "TR-6900"));
    EXPECT_EQ(ui.message().text, "Default Contra Account no longer valid.");
    ASSERT_TRUE(ui.answer(rt::Button::Ok));
    EXPECT_EQ(ann->ARCounterAcc.str(), "");
    // 101 is above 100 and also above any maximum the window accepts. The message shows that the
    // check against 100 comes before the comparison of the two fields.
    ASSERT_TRUE(ui.type("?Glo:ARAdjValue", "101"));
    EXPECT_EQ(ui.message().text, "Adjustment Value cannot higher than 100%");
}

// ---- a store that is refused -------------------------------------------------------------------

void write_big_ini() {
    auto path = rt::IniFiles::path_of(kIni);
    std::ofstream f(*path, std::ios::binary);
    f << "[Preserved]\nGlo:ARPicturePrice=2\n[Filler]\n";
    std::string line = "Entry=" + std::string(1000, 'x') + "\n";
    // A line has 6 + 1000 + 1 = 1007 bytes. The loop includes its upper bound and so writes one
    // line more than fits: at 16 MiB, 16777216 / 1007 is 16660, and 16661 lines make 16777627
    // bytes, just over the limit.
    for (size_t n = 0; n <= rt::kIniMaxFile / line.size(); ++n) f << line;
}
// remove_all takes a file as well as a folder and is content when there is nothing to remove. It
// can therefore mend both INI cases and also clean up after a case that left no file.
void remove_ini() {
    std::filesystem::remove_all(*rt::IniFiles::path_of(kIni));
}

// Both settings windows: the reason under "Warning", the window stays with the
// value typed, nothing is stored; once the cause is gone OK stores it.
TEST_P(ConfigWindow, ARefusedStoreSaysWhyAndKeepsTheWindowOpen) {
    using Opener = void (*)();
    // Lambdas without captures convert to the plain function pointer, which lets both windows
    // stand in one array.
    const std::pair<const char*, Opener> windows[] = {
        {"ARSetDefault", [] { debko::ARSetDefault(); }},
        {"ARSetDefault_Old", [] { debko::ARSetDefault_Old(); }}};
    // How a store can fail: the file grown past what is read, a file that cannot be
    // replaced (a folder in its place stops root too), the login's table gone.
    struct RefusedStore {
        const char* name;
        const char* user_limited;
        // break_it runs before the window opens and mend_it while it is still open after the
        // refusal. Each mend_it must undo its own break_it completely, because the second OK is
        // expected to succeed.
        std::function<void()> break_it, mend_it;
        const char* reason;  // empty: the driver's own words, whatever they are
    };
    const RefusedStore cases[] = {
        {"ini file too large", "0", write_big_ini, remove_ini,
         "The settings file ar.ini is larger than 16 MiB; it is left unchanged."},
        {"ini file not writable", "0",
         [] {
             // The folder cannot be created while a file of that name exists, so the file goes
             // first.
             remove_ini();
             std::filesystem::create_directory(*rt::IniFiles::path_of(kIni));
         },
         remove_ini, "The settings file ar.ini cannot be written."},
        {"per login, table gone", "1", [] { sql("ALTER TABLE DBA.QZPreserved RENAME TO QZPreservedAway"); },
         [] { sql("ALTER TABLE DBA.QZPreservedAway RENAME TO QZPreserved"); }, ""},
    };
    for (const auto& [window, open] : windows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(window) + ": " + c.name);
            config("RVQ_UserLimited", c.user_limited);
            // The store is already broken when the session and the window start. Opening has to
            // cope with that; the failure is reported at OK.
            c.break_it();
            headless::Ui ui;
            auto ann = session("ANN");
            ASSERT_TRUE(ui.start(in(ann, open)));
            ASSERT_TRUE(ui.press("?AR:ItemTrailerUsePL"));  // the one value both windows keep in either mode
            ASSERT_TRUE(ui.press("?OK"));
            ASSERT_TRUE(ui.has_message());
            EXPECT_EQ(ui.message().title, "Warning");
            // The text is compared only where the program words it itself. For the missing table
            // it is enough that some text is there, as the database driver differs by engine.
            if (*c.reason) EXPECT_EQ(ui.message().text, c.reason);
            EXPECT_FALSE(ui.message().text.empty());
            ASSERT_TRUE(ui.answer(rt::Button::Ok));
            EXPECT_FALSE(ui.finished());
            EXPECT_EQ(ui.control("?AR:ItemTrailerUsePL").value, "1");

            c.mend_it();
            // The box is not ticked again. That the "1" now reaches the store proves the refused
            // OK kept the value in the window.
            ASSERT_TRUE(ui.press("?OK"));
            EXPECT_FALSE(ui.has_message());
            EXPECT_TRUE(ui.finished());
            if (std::string(c.user_limited) == "1")
                EXPECT_EQ(preserved("ANN", "AR:ItemTrailerUsePL"), "1");
            else
                EXPECT_EQ(ini("AR:ItemTrailerUsePL"), "1");
            // The next case expects an empty store. Rows left from a per-login run would otherwise
            // load for ANN, and pressing the switch would then turn it off instead of on.
            sql("DELETE FROM DBA.QZPreserved");
            remove_ini();
        }
    }
}

// Both suites need their own instantiation, since googletest runs parameterized tests just for the
// suite named here. The one for ConfigWindow does not follow from its base class.
DEBKO_INSTANTIATE_ENGINES(SettingsWindows);
DEBKO_INSTANTIATE_ENGINES(ConfigWindow);

}  // namespace
