// Configuration values, per-entity values and remembered values, on both
// engines: what a reader gets back, what a write leaves, and where the switch
// RVQ_UserLimited sends the AR settings.
#include <gtest/gtest.h>

#include "appframe/errors.h"
#include "runtime/ini.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/sqltext.h"
#include "test_rights_fixture.h"

namespace {

using rightstest::SuiteDbTest;

// Adds nothing to the fixture; it gives these tests a suite name of their own to be instantiated
// for each engine.
class Config : public SuiteDbTest {};

// The table name is joined into the statement because a name cannot be bound as a parameter, so
// pass literals only. COUNT returns a row even for an empty table, which is why the result is used
// without a check.
int64_t rows(std::string_view table) {
    return af::connection().query_value("SELECT COUNT(*) FROM DBA." + std::string(table))->as_int();
}

TEST_P(Config, ReaderGetsStoredTextOrItsDefault) {
    EXPECT_EQ(suite::GETCONFIG("AR_QtyFormat", "G", "G", "2"), "2");
    // A default given as a number comes back as its text, the same form a stored value has.
    EXPECT_EQ(suite::GETCONFIG("RVQ_UserLimited", "G", "G", 0), "0");

    ASSERT_TRUE(suite::SETCONFIG("AR_QtyFormat", "G", "G", 4));
    EXPECT_EQ(suite::GETCONFIG("AR_QtyFormat", "G", "G", "2"), "4");
    // Writing the same key again replaces the value instead of adding a row, as the count of 1
    // below confirms. The differing default "9" proves that the "2" read back is the stored one.
    ASSERT_TRUE(suite::SETCONFIG("AR_QtyFormat", "G", "G", "2"));
    EXPECT_EQ(suite::GETCONFIG("AR_QtyFormat", "G", "G", "9"), "2");
    EXPECT_EQ(rows("QZCONFIG"), 1);

    // The scope codes are part of the key; an empty stored text is a value.
    EXPECT_EQ(suite::GETCONFIG("AR_QtyFormat", "E", "G", "none"), "none");
    ASSERT_TRUE(suite::SETCONFIG("AR_PrevNoPrefix", "G", "G", ""));
    EXPECT_EQ(suite::GETCONFIG("AR_PrevNoPrefix", "G", "G", "x"), "");
    // Existence goes by the row, not by its content: the name stored with an empty text exists,
    // while a name never written does not.
    EXPECT_TRUE(suite::config_exists("AR_PrevNoPrefix", "G", "G"));
    EXPECT_FALSE(suite::config_exists("AR_HideValue", "G", "G"));
}

TEST_P(Config, SwitchIsOnOnlyForTheNumberOne) {
    // The stored text is compared as a number, so " 1" and "1.0" turn the switch on. A text that
    // is no number does not equal one and leaves it off, as does 2.
    struct Case {
        const char* stored;
        bool on;
    } cases[] = {{"1", true},  {" 1", true},   {"1.0", true}, {"0", false},
                 {"2", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(suite::SETCONFIG("RVQ_UserLimited", "G", "G", c.stored));
        EXPECT_EQ(suite::user_limited(), c.on) << '"' << c.stored << '"';
    }
}

TEST_P(Config, EntityValueStoredForBIsNotSeenInA) {
    ASSERT_TRUE(suite::SETENTCONFIG("B", "CusGrpAT", "500"));
    EXPECT_EQ(suite::GETENTCONFIG("B", "CusGrpAT", "9999999"), "500");
    // Entity A has no row, so it gets the caller's default and not B's 500. The next line does the
    // same for another name under B.
    EXPECT_EQ(suite::GETENTCONFIG("A", "CusGrpAT", "9999999"), "9999999");
    EXPECT_EQ(suite::GETENTCONFIG("B", "CusGrpAF", "0"), "0");
}

TEST_P(Config, PreservedValueIsFoundOnlyUnderItsModuleLoginNameAndSection) {
    // The value comes fourth and the section last. GETPRESERVED has its default in the value's
    // place, so the two calls line up argument by argument.
    ASSERT_TRUE(suite::SETPRESERVED("AR", "ANN", "Glo:ARPicturePrice", "4", "Preserved"));
    // The first case is the stored key itself. Each later one changes a single part of it, so a
    // part missing from the lookup would show up as "4" instead of "d".
    struct Case {
        const char *module, *login, *name, *section, *expected;
    } cases[] = {
        {"AR", "ANN", "Glo:ARPicturePrice", "Preserved", "4"},
        {"IN", "ANN", "Glo:ARPicturePrice", "Preserved", "d"},
        {"AR", "BOB", "Glo:ARPicturePrice", "Preserved", "d"},
        {"AR", "ANN", "Glo:ARUseFormSet", "Preserved", "d"},
        {"AR", "ANN", "Glo:ARPicturePrice", "ID", "d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(suite::GETPRESERVED(c.module, c.login, c.name, "d", c.section), c.expected)
            << c.module << " " << c.login << " " << c.name << " " << c.section;
    // A login held as its 12 characters finds the same row.
    EXPECT_EQ(suite::GETPRESERVED("AR", rt::STRING<12>("ANN"), "Glo:ARPicturePrice", "d", "Preserved"), "4");
}

TEST_P(Config, KeysThatCannotBeStoredAreRefusedAndChangeNothing) {
    // A valid row comes first, so that the refusals below can be seen neither to add to the table
    // nor to alter it.
    ASSERT_TRUE(suite::SETCONFIG("AR_DaysAhead", "G", "G", "3"));
    std::string long_key(61, 'K');
    // The refused keys are a name of 61 characters, an empty name, a scope code of 12 characters
    // and a login of 16. Cutting them to fit could make two different keys meet in one row, which
    // is why keys are refused while long values are cut.
    EXPECT_FALSE(suite::SETCONFIG(long_key, "G", "G", "1"));
    EXPECT_FALSE(suite::SETCONFIG("", "G", "G", "1"));
    EXPECT_FALSE(suite::SETCONFIG("AR_DaysAhead", "GLOBALSCOPE1", "G", "1"));
    EXPECT_FALSE(suite::SETPRESERVED("AR", "A_LOGIN_TOO_LONG", "X", "1", "Preserved"));
    // Reading under a key that cannot be stored is no error; it yields the default.
    EXPECT_EQ(suite::GETCONFIG(long_key, "G", "G", "d"), "d");
    EXPECT_EQ(rows("QZCONFIG"), 1);
    EXPECT_EQ(rows("QZPreserved"), 0);
    EXPECT_EQ(suite::GETCONFIG("AR_DaysAhead", "G", "G", "0"), "3");

    // A value longer than its column is cut, as a text field would be.
    ASSERT_TRUE(suite::SETCONFIG("AR_PrevNoPrefix", "G", "G", std::string(300, 'v')));
    EXPECT_EQ(suite::GETCONFIG("AR_PrevNoPrefix", "G", "G", "").size(), 255u);
}

TEST_P(Config, DatabaseKnowsGetConfigInsideLargerStatements) {
    ASSERT_TRUE(suite::SETCONFIG("RVQ_Customer_UserLimited", "G", "G", "1"));
    ASSERT_TRUE(suite::SETENTCONFIG("E1", "CusExt1T", "77"));
    auto& c = af::connection();
    EXPECT_EQ(c.query_value("SELECT DBA.GetConfig('RVQ_Customer_UserLimited', 'G', 'G', '0')")->as_text(),
              "1");
    // The function is also found without its schema name and takes bound parameters. Nothing is
    // stored under this name, so the given default "0" comes back.
    EXPECT_EQ(c.query_value("SELECT GetConfig(?, 'G', 'G', '0')", {"AR_UseParentCustomer"})->as_text(), "0");
    EXPECT_EQ(c.query_value("SELECT DBA.GetEntConfig('E1', 'CusExt1T', '9999999')")->as_text(), "77");
    // E2 has no row, so the value of E1 must not show through. This also means QZENTCONFIG holds
    // exactly one row, which the count below relies on.
    EXPECT_EQ(c.query_value("SELECT DBA.GetEntConfig('E2', 'CusExt1T', '9999999')")->as_text(), "9999999");
    // As a list filter uses it: rows pass or not by the setting.
    EXPECT_EQ(c.query_value("SELECT COUNT(*) FROM DBA.QZENTCONFIG WHERE DBA.GetConfig("
                            "'RVQ_Customer_UserLimited', 'G', 'G', '0') = '1'")
                  ->as_int(),
              1);
    // And as a DBA procedure through the scratch table.
    suite::SqlReply q({"TextResult"});
    // Called as a procedure, the function delivers its answer as a row. The reply was built with
    // the field name TextResult, so next() places the value in DUM.TextResult.
    ASSERT_TRUE(q.call("GetConfig", {"AR_QtyFormat", "G", "G", "2"})) << af::FILEERROR();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DUM.TextResult, "2");
}

// ---- remembered values ---------------------------------------------------------------------

class Remembered : public SuiteDbTest {
  protected:
    // The context takes effect only while a LoginContextScope holds it. Creating it leaves the
    // current login's globals alone.
    std::shared_ptr<suite::LoginContext> login(std::string_view name) {
        auto ctx = suite::new_login_context();
        ctx->CurrentLogin = name;
        return ctx;
    }
    // Chooses where settings are remembered from here on: rows in QZPreserved per login when on,
    // the INI file when off. Without any call the switch reads as its default and the INI file is
    // used.
    void per_login(bool on) { ASSERT_TRUE(suite::SETCONFIG("RVQ_UserLimited", "G", "G", on ? "1" : "0")); }
};

TEST_P(Remembered, IniModeIsSharedByTwoLoginsOfOneHost) {
    auto ann = login("ANN"), bob = login("BOB");
    {
        // The inner block ends Ann's scope before Bob's begins, so his values have to come from
        // the load.
        suite::LoginContextScope as(ann);
        Glo::ARPicturePrice() = 4;
        Glo::DefaultJournalType() = "SI";
        suite::store_ar_settings(suite::ArSettingsWindow::SetDefault);
    }
    suite::LoginContextScope as(bob);
    suite::load_ar_settings(suite::ArSettingsWindow::SetDefault);
    EXPECT_EQ(Glo::ARPicturePrice(), 4);
    EXPECT_EQ(Glo::DefaultJournalType(), "SI");
    // In INI mode nothing may reach the table, otherwise the two stores would drift apart.
    EXPECT_EQ(rows("QZPreserved"), 0);
}

TEST_P(Remembered, PerLoginModeKeepsLoginsApart) {
    per_login(true);
    auto ann = login("ANN"), bob = login("BOB");
    // Both logins store before either loads. With a shared store Bob's 2 would overwrite Ann's 4,
    // and her load below would show it.
    for (auto& [ctx, price] : {std::pair{ann, 4}, std::pair{bob, 2}}) {
        suite::LoginContextScope as(ctx);
        Glo::ARPicturePrice() = static_cast<rt::SHORT>(price);
        suite::store_ar_settings(suite::ArSettingsWindow::SetDefault);
    }
    for (auto& [ctx, price] : {std::pair{ann, 4}, std::pair{bob, 2}}) {
        suite::LoginContextScope as(ctx);
        // Cleared first, so that only the load can bring the price back.
        Glo::ARPicturePrice() = 0;
        suite::load_ar_settings(suite::ArSettingsWindow::SetDefault);
        EXPECT_EQ(Glo::ARPicturePrice(), price);
    }
    // The reverse of the check in INI mode: with the switch on, the file gets no section at all.
    EXPECT_TRUE(rt::ini_sections(suite::kArIni).empty());
}

TEST_P(Remembered, NeverStoredValueKeepsTheGlobalPerLoginAndClearsItInIniMode) {
    // Run before each half, because the INI half clears the globals and both have to start from
    // the same values.
    auto set_globals = [] {
        Glo::DefaultJournalType() = "SI";
        Glo::ARPicturePrice() = 4;
        Glo::ARMaxOS() = *rt::Decimal::parse("12.5");
        Glo::ARCounterAcc() = "1100-01";
        Glo::ARSiteIDLimited() = 1;
    };
    per_login(true);
    set_globals();
    // Nothing has been stored for this login, and a missing row leaves the global as it is.
    suite::load_ar_settings(suite::ArSettingsWindow::SetDefault);
    EXPECT_EQ(Glo::DefaultJournalType(), "SI");
    EXPECT_EQ(Glo::ARPicturePrice(), 4);
    EXPECT_EQ(rt::Decimal(Glo::ARMaxOS().get()), *rt::Decimal::parse("12.5"));
    EXPECT_EQ(Glo::ARCounterAcc(), "1100-01");

    per_login(false);
    set_globals();
    // The file has no entries either, but here a missing entry is read as an empty text and
    // assigned. Texts become empty and numbers become 0.
    suite::load_ar_settings(suite::ArSettingsWindow::SetDefault);
    EXPECT_EQ(Glo::DefaultJournalType(), "");
    EXPECT_EQ(Glo::ARPicturePrice(), 0);
    EXPECT_TRUE(Glo::ARMaxOS().get().is_zero());
    EXPECT_EQ(Glo::ARCounterAcc(), "");
    EXPECT_EQ(Glo::ARSiteIDLimited(), 0);
}

TEST_P(Remembered, ValuesAreKeptAsTheirTextAndComeBackInTheirType) {
    Glo::ARMaxOS() = *rt::Decimal::parse("12.5");
    Glo::ARCrType() = "CA";
    Glo::ToCustGroup() = 9999999;
    suite::store_ar_settings(suite::ArSettingsWindow::SetDefault);
    // A decimal is written with all the places of its global, so 12.5 becomes "12.5000"; an
    // integer is written as plain digits.
    EXPECT_EQ(rt::ini_get(suite::kArIni, "Preserved", "Glo:ARMaxOS"), "12.5000");
    EXPECT_EQ(rt::ini_get(suite::kArIni, "Preserved", "Glo:ARCrType"), "CA");
    EXPECT_EQ(rt::ini_get(suite::kArIni, "Preserved", "Glo:ToCustGroup"), "9999999");

    // Texts are cut to the global's length, numbers taken by their value.
    ASSERT_TRUE(rt::ini_put(suite::kArIni, "Preserved", "Glo:ARCrType", "CREDIT"));
    ASSERT_TRUE(rt::ini_put(suite::kArIni, "Preserved", "Glo:ARPicturePrice", "4.9"));
    ASSERT_TRUE(rt::ini_put(suite::kArIni, "Preserved", "Glo:FromCustGroup", "abc"));
    // CREDIT has six letters and the global keeps five, giving CREDI. 4.9 loses its fraction
    // without rounding and gives 4, and "abc" counts as 0.
    suite::load_ar_settings(suite::ArSettingsWindow::SetDefault);
    EXPECT_EQ(Glo::ARCrType(), "CREDI");
    EXPECT_EQ(Glo::ARPicturePrice(), 4);
    EXPECT_EQ(Glo::FromCustGroup(), 0);
    EXPECT_EQ(rt::Decimal(Glo::ARMaxOS().get()), *rt::Decimal::parse("12.5"));

    // A number the global cannot hold leaves it as it was.
    ASSERT_TRUE(rt::ini_put(suite::kArIni, "Preserved", "Glo:ARMaxOS", "123456789"));
    suite::load_ar_settings(suite::ArSettingsWindow::SetDefault);
    // The load goes on without an error and the global keeps the 12.5 from the load before.
    EXPECT_EQ(rt::Decimal(Glo::ARMaxOS().get()), *rt::Decimal::parse("12.5"));
}

TEST_P(Remembered, SwitchIsReadAtEachLoadAndStore) {
    Glo::ARUseFormSet() = 1;
    // Puts a 1 in the INI file, which the last load of this test has to find again after the
    // switch has gone on and off.
    suite::store_ar_settings(suite::ArSettingsWindow::SetDefault);  // INI mode
    per_login(true);
    Glo::ARUseFormSet() = 0;
    // The result tells whether the name is a setting kept in the current mode, not whether a value
    // was found, so it is true although nothing has been preserved.
    ASSERT_TRUE(suite::load_ar_setting("Glo:ARUseFormSet"));  // nothing preserved: unchanged
    EXPECT_EQ(Glo::ARUseFormSet(), 0);
    per_login(false);
    ASSERT_TRUE(suite::load_ar_setting("Glo:ARUseFormSet"));
    // The 1 can come only from the INI file, since the global was set to 0 above. It shows that
    // the switch is looked up at the call and not remembered from an earlier one.
    EXPECT_EQ(Glo::ARUseFormSet(), 1);
}

TEST_P(Remembered, LargerWindowKeepsOnlyTheItemLookupInIniMode) {
    Glo::ARPicturePrice() = 4;
    AR::ItemTrailerUsePL() = 1;
    Glo::DefaultTaxRate() = 10;
    // Three globals are set, but in INI mode this window writes a single entry, as the size check
    // below proves.
    suite::store_ar_settings(suite::ArSettingsWindow::SetDefaultOld);
    auto stored = rt::ini_entries(suite::kArIni, "Preserved");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].first, "AR:ItemTrailerUsePL");

    Glo::ARPicturePrice() = 2;
    AR::ItemTrailerUsePL() = 0;
    suite::load_ar_settings(suite::ArSettingsWindow::SetDefaultOld);
    EXPECT_EQ(AR::ItemTrailerUsePL(), 1);
    // The price is not among the values this window keeps here, so the 2 set just before the load
    // stays.
    EXPECT_EQ(Glo::ARPicturePrice(), 2);
    EXPECT_TRUE(rt::equal_nocase(suite::INIMGR2().file(), ".\\AR.INI"));

    // Values not kept in INI mode are neither loaded nor stored by name.
    EXPECT_FALSE(suite::store_ar_setting("Glo:DefaultTaxRate"));
    // Refused by name in both directions, so the tax rate keeps the 10 set at the start. An
    // unknown name gets the same answer, which means false alone does not tell the two apart.
    EXPECT_FALSE(suite::load_ar_setting("Glo:DefaultTaxRate"));
    EXPECT_EQ(rt::Decimal(Glo::DefaultTaxRate().get()), rt::Decimal(10));
    EXPECT_FALSE(suite::load_ar_setting("Glo:NoSuchSetting"));
}

TEST_P(Remembered, LargerWindowPerLoginKeepsEverySetting) {
    per_login(true);
    Glo::DefaultTaxRate() = *rt::Decimal::parse("11.5");
    Glo::ARMustAllocateRet() = 1;
    Glo::ARCounterAcc() = "2100";
    suite::store_ar_settings(suite::ArSettingsWindow::SetDefaultOld);
    // The window writes one row per setting it keeps, including those this test never assigns.
    // Adding a setting to the window, or taking one away, changes this number.
    EXPECT_EQ(rows("QZPreserved"), 17);
    // All three are cleared before the load, one decimal, one number and one text, so that each
    // type is seen to come back from its row.
    Glo::DefaultTaxRate() = 0;
    Glo::ARMustAllocateRet() = 0;
    Glo::ARCounterAcc() = "";
    suite::load_ar_settings(suite::ArSettingsWindow::SetDefaultOld);
    EXPECT_EQ(rt::Decimal(Glo::DefaultTaxRate().get()), *rt::Decimal::parse("11.5"));
    EXPECT_EQ(Glo::ARMustAllocateRet(), 1);
    EXPECT_EQ(Glo::ARCounterAcc(), "2100");
}

TEST_P(Remembered, AnyVariableFollowsTheSamePattern) {
    rt::SHORT copies = 3;
    // The caller names the entry and the section, so a variable that is no global can be kept too.
    // The first argument is the variable itself, and the load writes back into it.
    ASSERT_TRUE(suite::store_remembered(copies, "NumberOfCopy_Tax", "Info_Print"));
    copies = 0;
    suite::load_remembered(copies, "NumberOfCopy_Tax", "Info_Print");
    EXPECT_EQ(copies, 3);
    rt::CSTRING<11> missing("kept");
    suite::load_remembered(missing, "NoSuchEntry", "ID");
    // The switch is off in this test, so the INI rule applies: an entry that is missing clears the
    // variable instead of leaving "kept" in it.
    EXPECT_EQ(missing, "");
}

DEBKO_INSTANTIATE_ENGINES(Config);
DEBKO_INSTANTIATE_ENGINES(Remembered);

}  // namespace
