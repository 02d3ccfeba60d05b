// The GL account and contra-account pickers: which accounts each offers by
// entity, system-account class and blocking (a null Blocked counts as
// unblocked in the GL-group pickers only), the AR contra lists under the
// header-entity setting, the database's per-login limits, and entities and
// logins with a quote in them. Every case runs on each engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"
#include "runtime/event.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"
#include "support/lookups_fixture.h"

namespace {

using lookups_test::column;
using lookups_test::LookupTest;
using lookups_test::PickerCaller;
using ::testing::ElementsAre;

// One set of rows serves all the tests here. Several accounts differ from a listed one in a single
// trait (entity, class or Blocked), so a dropped filter puts an extra code in a list and fails a
// case. A new account or contra list can therefore change the expected codes of several tests at
// once.
class AccountPickers : public LookupTest {
  protected:
    void SetUp() override {
        LookupTest::SetUp();
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description) VALUES ('A', 'Alpha'), ('B', 'Beta'), "
            "('C', 'Gamma'), ('O''K', 'Quoted')");
        // ANA holds A, B and O'K but not C, and O'B holds A alone. BOB and EVE get no entity at
        // all. The user-limit cases rest on these gaps. A doubled quote inside an SQL literal
        // stands for one quote.
        sql("INSERT INTO DBA.LOGINENTITIES (LoginID, EntityID) VALUES ('ANA', 'A'), ('ANA', 'B'), "
            "('ANA', 'O''K'), ('O''B', 'A')");
        struct Account {
            int coaid;
            const char* code;
            const char* entity;
            const char* blocked;  // SQL text: a number or NULL
            int system_class;
        };
        // For entity A and class 2, 1100 is unblocked, 1101 has a null Blocked, 1102 is blocked
        // and 1103 has the wrong class. The 40xx codes do the same for class 0, with 4002 holding
        // 2 in Blocked instead of 1. Account 14 is the one with an empty entity.
        const Account accounts[] = {
            {1, "1100", "A", "0", 2},    {2, "1101", "A", "NULL", 2}, {3, "1102", "A", "1", 2},
            {4, "1103", "A", "0", 1},    {5, "1104", "B", "0", 2},    {14, "1199", "", "0", 2},
            {6, "4000", "A", "0", 0},    {7, "4001", "A", "NULL", 0}, {8, "4002", "A", "2", 0},
            {9, "4003", "A", "0", 0},    {10, "4004", "B", "0", 0},   {11, "4005", "C", "0", 0},
            {12, "4006", "O'K", "0", 0}, {13, "4007", "A", "0", 1},
        };
        // Blocked is spliced into the statement as text so that a row can hold a real NULL. The
        // other values are bound, which is why O'K stands here with a single quote and needs no
        // doubling.
        for (const auto& a : accounts)
            sql(std::string(
                    "INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, "
                    "FixedCcy, CurrencyID) VALUES (?, ?, ?, ?, 'A', ") +
                    a.blocked + ", ?, 0, '')",
                {a.coaid, a.code, a.entity, std::string("Account ") + a.code, a.system_class});
        // A contra list reaches its account through COAID, so entity, class and Blocked come from
        // the GLCOA row while Module_ belongs to the list itself.
        std::string list =
            "INSERT INTO DBA.INRP_CONTRAACCLIST (ListID, COAID, Description, Code, Module_) "
            "VALUES (?, ?, ?, ?, ?)";
        sql(list, {"L1", 6, "Sales contra", "4000", "AR"});
        sql(list, {"L2", 7, "No block flag", "4001", "AR"});
        sql(list, {"L3", 8, "Blocked two", "4002", "AR"});
        // The account behind this list would pass on entity, class and Blocked. Its module alone
        // keeps 4003 out of the AR pickers.
        sql(list, {"L4", 9, "Inventory only", "4003", "IN"});
        sql(list, {"L5", 10, "Beta contra", "4004", "AR"});
        sql(list, {"L6", 11, "Gamma contra", "4005", "AR"});
        // Module_ can name several modules. This list still counts as an AR list, so a plain
        // comparison with AR would lose 4006.
        sql(list, {"L7", 12, "Quoted contra", "4006", "IN,AR"});
        sql(list, {"L8", 13, "Class one", "4007", "AR"});
        // These rows matter when LimitAdjCoaByUser is in force: L1 belongs to ANA and O'B, L5 to
        // BOB, and the other lists to nobody.
        sql("INSERT INTO DBA.INRP_CONTRAACCLISTUSERS (ListID, LoginID) VALUES ('L1', 'ANA'), ('L5', 'BOB'), "
            "('L1', 'O''B')");
    }
};

TEST_P(AccountPickers, TheGroupAccountPickersOfferTheDetailsEntityAndTheirClass) {
    struct Case {
        const char* name;
        const char* entity;
        std::function<void()> picker;
        std::vector<std::string> codes;
    };
    // O'K expects an empty list because its one account, 4006, is of class 0 while this picker
    // wants class 2. Class 1 of A gives both 1103 and 4007, as the code range plays no part.
    const Case cases[] = {
        {"class 2 of A; a null Blocked is listed", "A", [] { debko::SelectGLCOA3(1); }, {"1100", "1101"}},
        {"the argument changes nothing", "A", [] { debko::SelectGLCOA3(0); }, {"1100", "1101"}},
        {"entity B", "B", [] { debko::SelectGLCOA3(1); }, {"1104"}},
        {"no entity: the accounts without one", "", [] { debko::SelectGLCOA3(0); }, {"1199"}},
        {"class 1", "A", [] { debko::SelectGLCOA3IN(0); }, {"1103", "4007"}},
        {"an entity with a quote", "O'K", [] { debko::SelectGLCOA3(0); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PickerCaller call;
        headless::Ui ui;
        // The first function fills the buffers the picker reads, the second runs the picker. The
        // entity reaches these pickers through ARG22, not as an argument.
        call.open(
            ui,
            [&] {
                ARG22.EntityID = c.entity;
                // Entity A is described as Alpha in the table, so finding this text in the window
                // shows that the picker displays the buffer as it stands and does not look the
                // description up again.
                QZE.Description = "As the form left it";
            },
            c.picker);
        EXPECT_EQ(ui.caption(), "Browse Account Records...");
        EXPECT_EQ(ui.control("?QZE:Description").value, "As the form left it");
        // The whole vector is compared, so the order of the rows counts as well as which ones are
        // there.
        EXPECT_EQ(column(ui, 0), c.codes);
        ui.press("?EXIT");
    }
}

// For A, five lists name an account of the entity. L2 falls out on its null Blocked, L4 on its
// module and L8 on its class, which leaves 4000 and 4002. O'Kx has no accounts and must not be
// taken for O'K, whose name it begins with.
TEST_P(AccountPickers, TheRoundingContraAccountIsAnARListedClassZeroAccountOfTheEntity) {
    struct Case {
        const char* entity;
        std::vector<std::string> codes;
    };
    // A null Blocked is not offered here; Blocked 2 is.
    for (const Case& c :
         {Case{"A", {"4000", "4002"}}, Case{"B", {"4004"}}, Case{"O'K", {"4006"}}, Case{"O'Kx", {}}}) {
        SCOPED_TRACE(c.entity);
        PickerCaller call;
        headless::Ui ui;
        call.open(ui, nullptr, [e = c.entity] { debko::SelectGLCOA_AR_CurEnt(e); });
        EXPECT_EQ(ui.caption(), "Select Account Code");
        EXPECT_EQ(column(ui, 0), c.codes);
        ui.press("?EXIT");
    }
}

TEST_P(AccountPickers, APickLeavesTheAccountInTheBuffer) {
    rt::LONG coaid = 0;
    std::string code;
    PickerCaller call;
    headless::Ui ui;
    // The last function runs once the picker has returned and copies the fields out of the global
    // buffer, so the checks below work on what the caller would have seen.
    call.open(
        ui, [] { ARG22.EntityID = "A"; }, [] { debko::SelectGLCOA3(1); },
        [&] {
            coaid = GLC7.COAID;
            code = GLC7.Code.trimmed();
        });
    // Rows count from 1, so this is 1101 with COAID 2, the account whose Blocked is null.
    ui.double_click("?LIST", 2);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(call.response(), suite::RequestCompleted);
    EXPECT_EQ(coaid, 2);
    EXPECT_EQ(code, "1101");
}

// entity1 and entity2 are the login's entity range, while entity is the one handed to the picker.
// The header-entity setting decides which of the two filters the list.
struct ContraCase {
    const char* name;
    const char* header_entity_setting;  // nullptr: not set
    const char* user_limited;           // RVQ_CounterAcc_UserLimited; nullptr: not set
    const char* entity1;
    const char* entity2;
    const char* entity;  // passed, or the document's
    std::vector<std::string> codes;
};

TEST_P(AccountPickers, TheContraListsFollowTheHeaderEntitySettingAndTheUserLimit) {
    // The range A to C covers 4000, 4002, 4004 and 4005. The user limit then removes 4005, because
    // ANA does not hold C. With the setting at 1 the range is ignored: O'K lies outside A to C and
    // still gives 4006. A missing setting acts like 0.
    const ContraCase cases[] = {
        {"setting 1: the given entity only", "1", nullptr, "A", "C", "A", {"4000", "4002"}},
        {"setting 1, a quoted entity", "1", nullptr, "A", "C", "O'K", {"4006"}},
        {"setting 0: the login's range, whatever is passed",
         "0",
         nullptr,
         "A",
         "C",
         "B",
         {"4000", "4002", "4004", "4005"}},
        {"setting not set", nullptr, nullptr, "A", "C", "A", {"4000", "4002", "4004", "4005"}},
        {"a range that ends in a quote", "0", nullptr, "C", "O'K", "A", {"4005", "4006"}},
        {"user limit: only the login's entities", "0", "1", "A", "C", "A", {"4000", "4002", "4004"}},
        {"user limit 0", "0", "0", "A", "C", "A", {"4000", "4002", "4004", "4005"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null setting in a case means that no row exists for it, so the rows of the previous
        // case have to go first or they would carry over.
        sql("DELETE FROM DBA.QZCONFIG");
        if (c.header_entity_setting) config("AR_FILTER_CONTRA_TO_HDR_ENTITY", c.header_entity_setting);
        if (c.user_limited) config("RVQ_CounterAcc_UserLimited", c.user_limited);
        // The login and its range must be in place before the picker opens, as the list is checked
        // straight after that.
        login("ANA", c.entity1, c.entity2);
        PickerCaller call;
        headless::Ui ui;
        call.open(ui, nullptr, [e = c.entity] { debko::Select_ContraAccList_AR(e); });
        EXPECT_EQ(ui.caption(), "Select COAID");
        EXPECT_EQ(column(ui, 0), c.codes);
        ui.press("?EXIT");
    }
}

TEST_P(AccountPickers, TheAdjustmentPickerWantsBlockedZeroAndTheLoginsRightToTheList) {
    struct Case {
        const char* name;
        const char* login;
        const char* limit;  // LimitAdjCoaByUser
        const char* header_entity_setting;
        std::vector<std::string> codes;
    };
    // This picker is stricter than the one above: 4002, with Blocked 2, is missing from the range
    // A to C. With the limit on, the lists granted to the login decide: BOB holds L5 and so sees
    // 4004, and EVE holds none and sees nothing.
    const Case cases[] = {
        {"no limit, the document's entity", "ANA", "0", "1", {"4000"}},
        {"no limit, the range", "ANA", "0", "0", {"4000", "4004", "4005"}},
        {"limit: the lists the login holds", "ANA", "1", "0", {"4000"}},
        {"limit, another login", "BOB", "1", "0", {"4004"}},
        {"limit, a login with a quote", "O'B", "1", "0", {"4000"}},
        {"limit, a login without lists", "EVE", "1", "0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.QZCONFIG");
        config("LimitAdjCoaByUser", c.limit);
        config("AR_FILTER_CONTRA_TO_HDR_ENTITY", c.header_entity_setting);
        login(c.login, "A", "C");
        PickerCaller call;
        headless::Ui ui;
        // The document's entity comes from RPT here. It matters when the header-entity setting is
        // 1; at 0 the range from the login call applies.
        call.open(
            ui, [] { RPT.EntityID = "A"; }, [] { debko::Select_ContraAccList_AR_Filter(0, 1); });
        EXPECT_EQ(column(ui, 0), c.codes);
        // With the arguments 0 and 1 the locator opens empty. The next test passes 2 and 0 and
        // finds the document's account in it.
        EXPECT_EQ(ui.control("?LOCATOR").value, "");
        ui.press("?EXIT");
    }
}

TEST_P(AccountPickers, TheAdjustmentPickerOpensOnTheDocumentsAccountWithFlagZero) {
    // At 0 the list is not held to the document's entity. Account 10 belongs to B while the
    // document is of A, so with the setting at 1 it could not be listed and the window could not
    // open on it.
    config("AR_FILTER_CONTRA_TO_HDR_ENTITY", "0");
    std::string list, code;
    rt::LONG coaid = 0;
    PickerCaller call;
    headless::Ui ui;
    call.open(
        ui,
        [] {
            RPT.EntityID = "A";
            RPT.COAID = 10;
        },
        [] { debko::Select_ContraAccList_AR_Filter(2, 0); },
        [&] {
            list = INRP.ListID.trimmed();
            code = INRP.Code.trimmed();
            coaid = GLC7.COAID;
        });
    EXPECT_EQ(ui.control("?LOCATOR").value, "10");
    EXPECT_THAT(column(ui, 1), ElementsAre("6", "10", "11"));
    const auto& l = ui.control("?LIST");
    // The difference is the zero-based place of the highlight among the rows shown, so 1 means the
    // second row, which is account 10 in the list 6, 10, 11.
    EXPECT_EQ(l.selected - l.first_row, 1);
    // The row comes from the control itself, so the pick confirms the position the window opened
    // on and not a row number fixed in the test.
    ui.double_click("?LIST", l.selected);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(list, "L5");
    EXPECT_EQ(code, "4004");
    EXPECT_EQ(coaid, 10);
}

TEST_P(AccountPickers, RoundingListsOfTheRunsEntityInThePaymentsCurrency) {
    // An entity names its rounding account in its own row. Account 21 also belongs to A but is not
    // named there, and that is what keeps list R5 out.
    sql("UPDATE DBA.QZENTITY SET RoundingAccount = 20 WHERE EntityID = 'A'");
    sql("UPDATE DBA.QZENTITY SET RoundingAccount = 22 WHERE EntityID = 'B'");
    sql("UPDATE DBA.QZENTITY SET RoundingAccount = 23 WHERE EntityID = 'O''K'");
    std::string account =
        "INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, "
        "FixedCcy, CurrencyID) VALUES (?, ?, ?, 'Rounding', 'X', 0, 9, ?, ?)";
    sql(account, {20, "7900", "A", 0, ""});
    sql(account, {21, "7901", "A", 0, ""});
    // This is the one account tied to a currency. B's list therefore appears for USD and
    // disappears for EUR, while the accounts with FixedCcy 0 go with whatever the payment uses.
    sql(account, {22, "7902", "B", 1, "USD"});
    sql(account, {23, "7903", "O'K", 0, ""});
    std::string list =
        "INSERT INTO DBA.CACONTRAACCLIST (ListID, COAID, Description, ConnType, PmtAlloc_, Blocked_) "
        "VALUES (?, ?, ?, ?, 0, ?)";
    // R1, R2 and R3 share account 20 and differ in connection type and block flag, so A must end
    // up with R1 alone.
    sql(list, {"R1", 20, "Rounding A", 0, 0});
    sql(list, {"R2", 20, "Other connection", 1, 0});
    sql(list, {"R3", 20, "Blocked list", 0, 1});
    sql(list, {"R4", 22, "Rounding B", 0, 0});
    sql(list, {"R5", 21, "Not the rounding account", 0, 0});
    sql(list, {"R'6", 23, "Rounding quoted", 0, 0});
    struct Case {
        const char* name;
        const char* entity;
        const char* currency;
        const char* user_limited;
        const char* login;
        std::vector<std::string> lists;
    };
    // Z has no row in QZENTITY and thus no rounding account, which must give an empty list. EVE
    // holds no entity, so the user limit empties the same list that ANA sees.
    const Case cases[] = {
        {"an account in no one currency", "A", "USD", "0", "ANA", {"R1"}},
        {"an account fixed to the payment's currency", "B", "USD", "0", "ANA", {"R4"}},
        {"fixed to another currency", "B", "EUR", "0", "ANA", {}},
        {"a currency with a quote", "B", "U'D", "0", "ANA", {}},
        {"an entity with a quote", "O'K", "USD", "0", "ANA", {"R'6"}},
        {"user limit, the login holds the entity", "A", "USD", "1", "ANA", {"R1"}},
        {"user limit, the login lacks the entity", "A", "USD", "1", "EVE", {}},
        {"an entity without its row", "Z", "USD", "0", "ANA", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config("RVQ_CounterAcc_UserLimited", c.user_limited);
        login(c.login);
        std::string picked;
        PickerCaller call;
        headless::Ui ui;
        call.open(
            ui, [&] { ARC1.EntityID = c.entity; }, [&] { debko::Select_CAL_Rounding(c.currency); },
            [&] { picked = CAC5.Description.trimmed(); });
        EXPECT_EQ(column(ui, 0), c.lists);
        // An empty list has no row to select, so these cases leave by Exit and skip the checks on
        // the pick.
        if (c.lists.empty()) {
            ui.press("?EXIT");
            continue;
        }
        // No row is clicked first: Select takes the row the window opened on. Each case that gets
        // here lists exactly one.
        ui.press("?SELECT");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(call.response(), suite::RequestCompleted);
        // Which list was offered is settled by the column check above. This one asks just that its
        // description came back in the buffer.
        EXPECT_FALSE(picked.empty());
    }
}

TEST_P(AccountPickers, TheDatabaseAnswersForPaddedLoginsInsideSql) {
    sql("INSERT INTO DBA.LOGINSITES (LoginID, SiteID) VALUES ('ANA', 'HQ')");
    struct Case {
        const char* name;
        const char* limit;  // LimitAdjCoaByUser; nullptr: not set
        const char* sql;
        long expected;
    };
    // No row, 0 and blank all mean no limit, while any other text, such as yes, limits as 1 does.
    // The site and entity check needs both: ANA has site HQ and entity A, so HQ with C fails and
    // so does N with A. The last case calls the function for each list, and of the eight L1 alone
    // is ANA's.
    const Case cases[] = {
        {"not set: every list", nullptr, "SELECT DBA.IsValidLimitAdjByUser('L5', 'ANA         ')", 1},
        {"0: every list", "0", "SELECT DBA.IsValidLimitAdjByUser('L5', 'ANA         ')", 1},
        {"blank: every list", "", "SELECT DBA.IsValidLimitAdjByUser('L5', 'ANA')", 1},
        {"1: a list of the login", "1", "SELECT DBA.IsValidLimitAdjByUser('L1', 'ANA         ')", 1},
        {"1: a list of another login", "1", "SELECT DBA.IsValidLimitAdjByUser('L5', 'ANA         ')", 0},
        {"any other value limits too", "yes", "SELECT DBA.IsValidLimitAdjByUser('L1', 'BOB')", 0},
        {"site and entity of the login", nullptr, "SELECT DBA.IN_CheckSiteEntity('HQ', 'A', 'ANA         ')",
         1},
        {"an entity the login lacks", nullptr, "SELECT DBA.IN_CheckSiteEntity('HQ', 'C', 'ANA         ')", 0},
        {"a site the login lacks", nullptr, "SELECT DBA.IN_CheckSiteEntity('N', 'A', 'ANA')", 0},
        {"per row of a larger statement", "1",
         "SELECT COUNT(*) FROM DBA.INRP_CONTRAACCLIST L WHERE DBA.IsValidLimitAdjByUser(L.ListID, 'ANA       "
         "  ') = 1",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DBA.QZCONFIG");
        if (c.limit) config("LimitAdjCoaByUser", c.limit);
        auto v = conn().query_value(c.sql);
        // This has to stop the case, since reading an empty optional on the next line would be
        // undefined.
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->as_int(), c.expected);
    }
}

// The TEST_P bodies above run for the parameters supplied here. A new fixture needs a line of its
// own.
DEBKO_INSTANTIATE_ENGINES(AccountPickers);

}  // namespace
