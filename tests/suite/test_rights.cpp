// The rights store on both engines: masks from the user's and the group's
// grants, registrations that share a rights name, logins and their hashes,
// administration that refuses bad input, and the calls the procedures make.
#include <gtest/gtest.h>

#include "db/connection.h"
#include "runtime/queue.h"
#include "suite/globals.h"
#include "suite/rights.h"
#include "suite/rights_list.h"
#include "test_rights_fixture.h"

namespace {

using suite::rights::Grantee;
using suite::rights::item_bit;
using suite::rights::Store;
using suite::rights::User;

// Two procedures that share one rights name, the longer list first.
const suite::RightsList kScheduleList{
    "TRPPmtSch",
    "Access|Insert|Edit|Delete|Coll. Sheet History|Edit Princp Interest|||||||||||||"
    "|||||||||||||",
    {suite::without("Insert").disable("?Insert"), suite::without("Edit Princp Interest").hide("?EditPI")}};
// Globals in one source file are built from top to bottom, so this shorter list is declared after
// the longer one. The registration test depends on that order: the blank places here must not wipe
// out labels five and six of the first list.
const suite::RightsList kScheduleList2{"TRPPmtSch",
                                       "Access|Insert|Edit|Delete||||||||||||||||||||||||||||",
                                       {suite::without("Insert").disable("?Insert")}};

const std::string kPassword = "correct horse";

// The base class gives each test a fresh database and login context. store() builds a new Store at
// each call, so no object carries state from one step to the next, and what a check sees comes
// from what earlier calls left behind.
class RightsStore : public rightstest::SuiteDbTest {
  protected:
    // Over the test thread's connection, opened in SetUp.
    Store store() { return Store(); }

    User user(std::string login, std::string group = "", int level = 0) {
        User u;
        u.login = std::move(login);
        u.group = std::move(group);
        u.level = level;
        return u;
    }
    // An ASSERT in a helper leaves only the helper. The test itself runs on after a failed add, so
    // the first failure printed is the one to look at.
    void add(const User& u) { ASSERT_TRUE(store().add_user(u, kPassword)) << u.login; }
    void registered(std::string_view name, std::string_view items) {
        ASSERT_TRUE(store().register_rights(name, items)) << name;
    }
    // A table name cannot be bound as a parameter, so it is joined into the SQL. Pass only names
    // written in the test.
    int64_t count(std::string_view table) {
        return af::connection().query_value("SELECT COUNT(*) FROM DBA." + std::string(table))->as_int();
    }
};

// Items are numbered from 1 by their place: Access 1, Insert 2, Change 3, Delete 4, Print 5. The
// blank places still count, which is why item 32 can be granted although it has no label.
constexpr std::string_view kInvoiceItems = "Access|Insert|Change|Delete|Print|||||||||||||||||||||||||||";

// A mask is the union of two sets of grants. ANN gets items 1 and 5 herself and item 2 through her
// group: 1 + 16 + 2 = 19. CAROL has no grant of her own and gets the group's 2 alone.
TEST_P(RightsStore, MaskIsTheUsersGrantsOrItsGroups) {
    registered("TARInvoice", kInvoiceItems);
    add(user("ANN", "Sales"));
    add(user("BOB"));
    add(user("CAROL", "SALES"));
    ASSERT_TRUE(store().grant(Grantee::user("ANN"), "TARInvoice", 1));
    // The same grantee and rights name in other letters, and the item by its label. All three must
    // lead to the rows that the numbered grant uses.
    ASSERT_TRUE(store().grant(Grantee::user("ann"), "tarinvoice", "Print"));
    ASSERT_TRUE(store().grant(Grantee::group("sales"), "TARInvoice", "Insert"));
    ASSERT_TRUE(store().grant(Grantee::user("BOB"), "TARInvoice", 32));

    EXPECT_EQ(store().allowed("ANN", "TARInvoice"), item_bit(1) | item_bit(5) | item_bit(2));
    EXPECT_EQ(store().allowed("CAROL", "TARInvoice"), item_bit(2));  // the group's, compared in upper case
    // Item 32 is the top bit of the mask, so the mask has to stay unsigned and 32 bits wide.
    EXPECT_EQ(store().allowed("BOB", "TARInvoice"), 0x80000000u);
    // TARCreditNote was not registered in this test. Asking for it gives an empty mask and no
    // error, and the same holds for an unknown login.
    EXPECT_EQ(store().allowed("ANN", "TARCreditNote"), 0u);
    EXPECT_EQ(store().allowed("NOBODY", "TARInvoice"), 0u);

    ASSERT_TRUE(store().withdraw(Grantee::group("SALES"), "TARInvoice", 2));
    ASSERT_TRUE(store().withdraw(Grantee::user("BOB"), "TARInvoice", 32));
    // Item 2 came to ANN only through the group, so withdrawing it there takes it from her too,
    // while her own two grants stay.
    EXPECT_EQ(store().allowed("ANN", "TARInvoice"), item_bit(1) | item_bit(5));
    EXPECT_EQ(store().allowed("CAROL", "TARInvoice"), 0u);
    EXPECT_EQ(store().allowed("BOB", "TARInvoice"), 0u);

    // Moving a user to another group changes the mask at the next read.
    ASSERT_TRUE(store().grant(Grantee::group("AUDIT"), "TARInvoice", 4));
    ASSERT_TRUE(store().set_group("ANN", "Audit"));
    // Item 4 arrives with the new group and makes the mask 1 + 16 + 8 = 25. Her own grants do not
    // depend on the group.
    EXPECT_EQ(store().allowed("ANN", "TARInvoice"), item_bit(1) | item_bit(5) | item_bit(4));
}

TEST_P(RightsStore, RegistrationNeverMovesOrDropsAGrantOrAnotherProceduresLabel) {
    // No list is handed over: register_declared() finds the lists that were declared as globals,
    // among them the two at the top that share TRPPmtSch.
    ASSERT_TRUE(store().register_declared());
    auto labels = store().rights_name("TRPPmtSch");
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->items[4], "Coll. Sheet History");  // the shorter list came later
    EXPECT_EQ(labels->items[5], "Edit Princp Interest");
    EXPECT_EQ(labels->items[6], "");

    add(user("ANN"));
    // The grant goes by the label of item 6, one that only the longer list has. If the shorter
    // list had blanked it, this grant would already fail.
    ASSERT_TRUE(store().grant(Grantee::user("ANN"), "TRPPmtSch", "Edit Princp Interest"));
    ASSERT_TRUE(store().grant(Grantee::group("SALES"), "TRPPmtSch", 3));
    uint32_t before = store().granted(Grantee::user("ANN"), "TRPPmtSch");
    registered("TRPPmtSch", kScheduleList2.item_list());
    // Two bars inside the text and 29 behind it make 31, thus the 32 places a full list needs.
    registered("TRPPmtSch", "Access|Insert|Modify" + std::string(29, '|'));  // a label renamed by Ctrl+F8
    EXPECT_EQ(store().granted(Grantee::user("ANN"), "TRPPmtSch"), before);
    EXPECT_EQ(store().granted(Grantee::group("SALES"), "TRPPmtSch"), item_bit(3));
    labels = store().rights_name("TRPPmtSch");
    // A label that is not blank replaces the one in its place, here Edit by Modify in item 3. The
    // group's grant is tied to the number, so it stays set and now goes with the new label. Blank
    // places leave the old label alone, as items[5] shows next.
    EXPECT_EQ(labels->items[2], "Modify");
    EXPECT_EQ(labels->items[5], "Edit Princp Interest");
    EXPECT_EQ(labels->name, "TRPPmtSch");
    EXPECT_EQ(count("RIGHTSNAMES"), static_cast<int64_t>(store().rights_names().size()));
}

TEST_P(RightsStore, ItemListsThatCannotBeKeptAreRefused) {
    // 32 bars separate 33 places, one more than a mask has bits.
    EXPECT_FALSE(store().register_rights("TOOMANY", "Access" + std::string(32, '|')));
    EXPECT_FALSE(store().register_rights("", "Access|||||||||||||||||||||||||||||||"));
    EXPECT_FALSE(store().register_rights("LONGLABEL", "Access|" + std::string(61, 'x')));
    // A refused registration leaves no row behind, not even one with the name alone.
    EXPECT_EQ(count("RIGHTSNAMES"), 0);
    // A short list keeps its places; the rest are empty.
    registered("SHORT", "Access|Insert");
    EXPECT_EQ(store().rights_name("short")->items,
              (std::vector<std::string>{"Access", "Insert", "", "", "", "", "", "", "", "", "",
                                        "",       "",       "", "", "", "", "", "", "", "", "",
                                        "",       "",       "", "", "", "", "", "", "", ""}));
}

TEST_P(RightsStore, OneRefusalForWrongPasswordUnknownLoginAndDisabledUser) {
    add(user("ANN"));
    add(user("DAN"));
    ASSERT_TRUE(store().enable("DAN", false));
    // Each row must fail in the same way, with no result. The 13-letter login and the one holding
    // a quote are treated as unknown logins and raise no error of their own.
    struct Case {
        const char* login;
        std::string password;
    } refused[] = {{"ANN", "wrong"}, {"ANN", ""},           {"NOBODY", kPassword},       {"DAN", kPassword},
                   {"", kPassword},  {"A'; --", kPassword}, {"ANNANNANNANNA", kPassword}};
    for (const auto& c : refused) EXPECT_FALSE(store().authenticate(c.login, c.password)) << c.login;

    auto ann = store().authenticate("ann", kPassword);  // whatever the case typed
    ASSERT_TRUE(ann);
    // The login comes back in its stored spelling and not as it was typed.
    EXPECT_EQ(ann->login, "ANN");
    // Disabling does not touch the password, so the same one works again once the user is enabled.
    ASSERT_TRUE(store().enable("DAN", true));
    EXPECT_TRUE(store().authenticate("DAN", kPassword));
}

TEST_P(RightsStore, PasswordIsStoredOnlyAsItsHash) {
    add(user("ANN"));
    auto row = [] {
        // SELECT * puts every column into the search below, so a column added later is covered as
        // well. One step is enough because the test adds a single user.
        auto st = af::connection().prepare("SELECT * FROM DBA.RIGHTSUSERS");
        EXPECT_TRUE(st->step());
        std::string all;
        std::string hash;
        for (int i = 0; i < st->column_count(); ++i) {
            all += st->column(i).as_text() + "\n";
            if (st->column_name(i) == "passwordhash") hash = st->column(i).as_text();
        }
        return std::pair{all, hash};
    };
    auto [all, hash] = row();
    EXPECT_EQ(all.find(kPassword), std::string::npos);
    // rfind with start 0 can match only at the front, so 0 means that the hash begins with this
    // prefix, the mark of the Argon2id format.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;

    ASSERT_TRUE(store().set_password("ann", "new secret"));
    auto [all2, hash2] = row();
    EXPECT_NE(hash2, hash);
    EXPECT_EQ(all2.find("new secret"), std::string::npos);
    // Both directions matter: the new password works, and the old one stops working at once.
    EXPECT_FALSE(store().authenticate("ANN", kPassword));
    EXPECT_TRUE(store().authenticate("ANN", "new secret"));
}

TEST_P(RightsStore, AdministrationRefusesBadInputAndChangesNothing) {
    registered("TARInvoice", kInvoiceItems);
    add(user("ANN"));
    ASSERT_TRUE(store().grant(Grantee::user("ANN"), "TARInvoice", 1));
    // The first site is valid and the second is too long. Together with the counts below this
    // shows that neither the user nor the valid site S1 is kept when one entry is refused.
    User bad_site = user("SITEFUL");
    bad_site.sites = {"S1", "A-SITE-TOO-LONG"};

    // The calls run as the vector is filled, and their outcomes are judged afterwards. Each entry
    // has one thing wrong with it, so that a refusal can have only that cause; keep this when
    // adding one.
    std::vector<std::pair<std::string, suite::rights::Outcome>> calls;
    calls.emplace_back("same login other case", store().add_user(user("ann"), kPassword));
    calls.emplace_back("login too long", store().add_user(user("ANNANNANNANNA"), kPassword));
    calls.emplace_back("login with a quote", store().add_user(user("O'HARA"), kPassword));
    calls.emplace_back("no password", store().add_user(user("BOB"), ""));
    calls.emplace_back("site too long", store().add_user(bad_site, kPassword));
    calls.emplace_back("level 100", store().set_level("ANN", 100));
    calls.emplace_back("unknown login", store().set_level("NOBODY", 1));
    calls.emplace_back("empty password", store().set_password("ANN", ""));
    calls.emplace_back("group too long", store().set_group("ANN", std::string(21, 'G')));
    calls.emplace_back("range too long", store().set_ranges("ANN", "S1", "S99999999999", "", ""));
    calls.emplace_back("empty site", store().set_sites("ANN", {"S1", ""}));
    calls.emplace_back("unregistered name", store().grant(Grantee::user("ANN"), "TNOSUCH", 1));
    calls.emplace_back("item 33", store().grant(Grantee::user("ANN"), "TARInvoice", 33));
    calls.emplace_back("item 0", store().withdraw(Grantee::user("ANN"), "TARInvoice", 0));
    calls.emplace_back("unknown label", store().grant(Grantee::user("ANN"), "TARInvoice", "Post"));
    calls.emplace_back("empty group", store().grant(Grantee::group(""), "TARInvoice", 2));
    calls.emplace_back("unknown grantee", store().grant(Grantee::user("NOBODY"), "TARInvoice", 2));
    for (auto& [what, outcome] : calls) EXPECT_FALSE(outcome.ok()) << what;

    // The rest of the test reads the state back: ANN is the only user, and her item, level, group
    // and password are what they were before the refused calls.
    EXPECT_EQ(count("RIGHTSUSERS"), 1);
    EXPECT_EQ(count("LOGINSITES"), 0);
    EXPECT_EQ(store().allowed("ANN", "TARInvoice"), item_bit(1));
    auto ann = store().user("ANN");
    EXPECT_EQ(ann->level, 0);
    EXPECT_EQ(ann->group, "");
    EXPECT_TRUE(store().authenticate("ANN", kPassword));
}

TEST_P(RightsStore, UserDetailsSitesAndEntitiesAreKeptForTheModule) {
    User u = user("ann", "Sales", 2);
    u.first_name = "Ann";
    u.last_name = "Smith";
    u.site1 = "S1";
    u.site2 = "S9";
    // Out of order and with a duplicate on purpose: the list is read back sorted and with S2 once.
    u.sites = {"S2", "S1", "S2"};
    add(u);
    ASSERT_TRUE(store().set_entities("ANN", {"E1", "E2"}));
    // This replaces the range S1 to S9 given when the user was added, so site2 must read S5 below.
    ASSERT_TRUE(store().set_ranges("ANN", "S1", "S5", "E1", "E5"));
    ASSERT_TRUE(store().set_names("ANN", "Anne", "Smith"));
    auto got = store().user("ANN");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->login, "ann");
    EXPECT_EQ(got->first_name, "Anne");
    EXPECT_EQ(got->level, 2);
    EXPECT_EQ(got->site2, "S5");
    EXPECT_EQ(got->entity2, "E5");
    EXPECT_EQ(got->sites, (std::vector<std::string>{"S1", "S2"}));
    EXPECT_EQ(got->entities, (std::vector<std::string>{"E1", "E2"}));

    // The module reads the suite's tables through their own keys.
    LOGINENTITIES.open();
    // The key is looked up with the login as it is stored, "ann", although the calls above used
    // "ANN". LoginID is set once and must still be in the record for the second fetch, which
    // changes EntityID alone.
    LGE.LoginID = "ann";
    LGE.EntityID = "E2";
    EXPECT_TRUE(LOGINENTITIES.fetch("ENTITYID_"));
    LGE.EntityID = "E3";
    EXPECT_FALSE(LOGINENTITIES.fetch("ENTITYID_"));
    LOGINENTITIES.close();
    // set_sites replaces the whole list and does not add to it: S1 and S2 are gone afterwards.
    ASSERT_TRUE(store().set_sites("ANN", {"S3"}));
    EXPECT_EQ(store().user("ANN")->sites, std::vector<std::string>{"S3"});
}

// The second name labels nothing but Access, yet the administrator gets the full mask for it too.
// Grants cover the blank places, so an item that is labelled later is already held.
TEST_P(RightsStore, FirstAdministratorGetsEveryItemOfEveryRegisteredName) {
    registered("TARInvoice", kInvoiceItems);
    registered("ARSetDefault", "Access|||||||||||||||||||||||||||||||");
    ASSERT_TRUE(store().ensure_admin("ADMIN", "first"));
    EXPECT_EQ(store().user("ADMIN")->level, 3);
    EXPECT_EQ(store().allowed("ADMIN", "TARInvoice"), suite::rights::kAllItems);
    EXPECT_EQ(store().allowed("ADMIN", "ARSetDefault"), suite::rights::kAllItems);

    // Again on an existing, disabled administrator: new password, enabled again.
    ASSERT_TRUE(store().enable("ADMIN", false));
    ASSERT_TRUE(store().ensure_admin("admin", "second"));
    // The login in other letters finds the existing row, so the second call updates it and adds no
    // second administrator.
    EXPECT_EQ(count("RIGHTSUSERS"), 1);
    EXPECT_FALSE(store().authenticate("ADMIN", "first"));
    EXPECT_TRUE(store().authenticate("ADMIN", "second"));
    // An empty password is refused even though the user exists and would only need an update.
    EXPECT_FALSE(store().ensure_admin("ADMIN", ""));
}

// The ds_ calls take no login. They answer for CurrentLogin of the context that SetUp made current
// on this thread, so setting it here acts as a login.
TEST_P(RightsStore, ProcedureCallsAnswerForTheThreadsLogin) {
    suite::ds_SetAccess(0, "TARInvoice", kInvoiceItems);  // the name before the list
    ASSERT_TRUE(store().rights_name("TARInvoice"));
    EXPECT_EQ(store().rights_name("TARInvoice")->items[4], "Print");
    User u = user("ANN", "", 3);
    u.first_name = "Ann";
    u.last_name = "Smith";
    add(u);
    add(user("BOB"));
    ASSERT_TRUE(store().grant(Grantee::user("ANN"), "TARInvoice", 1));
    ASSERT_TRUE(store().grant(Grantee::user("ANN"), "TARInvoice", 3));

    EXPECT_EQ(suite::ds_Allowed(0, "TARInvoice"), 0);  // nobody logged in
    context_->CurrentLogin = "ANN";
    // Items 1 and 3 are the bits 1 and 4, hence 5.
    EXPECT_EQ(suite::ds_Allowed(0, "TARInvoice", 0), 5);
    EXPECT_EQ(suite::ds_CurrentLevel(0), 3);
    EXPECT_EQ(suite::ds_CurrentName(0), "Ann Smith");
    context_->CurrentLogin = "BOB";
    EXPECT_EQ(suite::ds_Allowed(0, "TARInvoice"), 0);
    EXPECT_EQ(suite::ds_CurrentLevel(0), 0);
    // BOB has neither a first nor a last name, so his login stands in for the name.
    EXPECT_EQ(suite::ds_CurrentName(0), "BOB");

    // A disabled user keeps no rights, even with grants.
    ASSERT_TRUE(store().enable("ANN", false));
    context_->CurrentLogin = "ANN";
    // The grants are still stored, but a disabled user gets an empty mask. This covers a user who
    // is disabled while logged in.
    EXPECT_EQ(suite::ds_Allowed(0, "TARInvoice"), 0);
}

// One row of the list that ds_UsersEx fills. A leave_out of -1 marks a user the caller has to
// drop.
struct OfferedUser {
    rt::STRING<40> first;
    rt::STRING<40> last;
    rt::STRING<128> login;
    rt::LONG leave_out = 0;
};

TEST_P(RightsStore, DisabledUserIsMarkedToBeLeftOutByUsersEx) {
    User carl = user("CARL");
    carl.first_name = "Carl";
    add(carl);
    add(user("ANN"));
    add(user("BOB"));
    ASSERT_TRUE(store().enable("BOB", false));
    rt::Queue<OfferedUser> q;
    suite::ds_UsersEx(0, q);
    // The disabled user is in the queue as well. The call marks and does not filter, so a caller
    // that ignores leave_out would offer BOB.
    ASSERT_EQ(q.records(), 3u);
    std::vector<std::string> offered;
    // Queue positions start at 1, and get() loads the row into the buffer, which is then read.
    for (size_t i = 1; i <= q.records(); ++i) {
        q.get(i);
        if (q.buffer().leave_out != -1) offered.push_back(q.buffer().login.str());
    }
    // The users were added as CARL, ANN, BOB, so the expected order is not the order of adding.
    EXPECT_EQ(offered, (std::vector<std::string>{"ANN", "CARL"}));
    q.get(3);
    EXPECT_EQ(q.buffer().first, "Carl");
}

TEST_P(RightsStore, StartUpCallsAreRecordedInOrder) {
    // The record is shared by the process, so calls made before this test must be cleared for the
    // exact comparison to hold.
    suite::clear_ds_calls();
    suite::ds_SetPath("SEC", "", "");
    // Three arguments are given and six are recorded: the text includes the defaults, here zeros.
    suite::ds_SetDefaultFont("Ms Sans Serif", 8, 400);
    suite::ds_CloseTables();
    EXPECT_EQ(suite::ds_calls(),
              (std::vector<std::string>{"ds_SetPath(SEC,,)", "ds_SetDefaultFont(Ms Sans Serif,8,400,0,0,0)",
                                        "ds_CloseTables()"}));
}

// The tests are parameterized with TEST_P and run only through this instantiation. The parameter
// is what SetUp hands to make_database() to choose the engine.
DEBKO_INSTANTIATE_ENGINES(RightsStore);

}  // namespace
