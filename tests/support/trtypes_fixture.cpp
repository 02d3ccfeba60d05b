// trtypes_fixture.cpp: the transaction type tests' database, reference rows,
// login and rights (see trtypes_fixture.h).
#include "support/trtypes_fixture.h"

#include <stdlib.h>

#include "appframe/filemanager.h"
#include "appframe/windowmanager.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace trtypes_test {

namespace {
// Sets up one login, ANN, with every right in entity TRADING, plus the entities, rate types,
// approval sets and periods that transaction types refer to. SetUp opens the login context on the
// test thread first, then writes rows and rights; start() carries the context of the calling
// thread over to the UI's session. Tests add types, users and counters through the builders and
// check the result with count(), text(), users_of() and next_no().
constexpr const char* kPassword = "pw-for-tests-1";
}  // namespace

void TrTypesTest::SetUp() {
    ModuleTest::SetUp();

    context_ = suite::new_login_context();
    scope_ = std::make_unique<suite::LoginContextScope>(context_);
    context_->CurrentLogin = "ANN";
    context_->CurrentSiteID = "HQ";
    context_->CurrentEntityID = "TRADING";
    // Read as bounds in sort order, "A" to "M" takes in site HQ but not a site such as "S1", and
    // "A" to "Z" takes in both entities below.
    context_->SiteID1 = "A";
    context_->SiteID2 = "M";
    context_->Entity1 = "A";
    context_->Entity2 = "Z";
    // Refers to the period row 20 inserted below; the two have to change together.
    context_->CurrentPeriod = 20;

    for (auto [id, name] :
         {std::pair{"TRADING", "Harbour Trading"}, std::pair{"DISTRIB", "Harbour Distribution"}})
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description) VALUES (?, ?)", {id, name});
    for (auto [id, name] : {std::pair{"COM", "Commercial Rate"}, std::pair{"TAX", "Tax Rate"}})
        sql("INSERT INTO DBA.QZXRTYPE (XRType, Description) VALUES (?, ?)", {id, name});
    // OLD is the one inactive set, so tests can tell whether a lookup respects Active_.
    for (auto [id, name, active] :
         {std::tuple{"AR1", "AR Standard Approval", 1}, std::tuple{"AR2", "AR Two Levels", 1},
          std::tuple{"OLD", "Retired Approval", 0}})
        sql("INSERT INTO DBA.QZAPPROVALSET (AppSetID, Description, Active_) VALUES (?, ?, ?)",
            {id, name, active});
    // The ids rise with the dates but do not count months: from 14 (February 2016) to 20 (August
    // 2017) is 6 ids but 18 months.
    add_period(14, 2016, 2);
    add_period(20, 2017, 8);
    add_period(57, 2020, 9);

    suite::rights::Store store;
    ASSERT_TRUE(store.register_declared());
    // ANN is given TRADING only, although DISTRIB exists, which leaves tests an entity outside her
    // own list. Her rights follow in a second step, since grant_all() needs both the declared
    // rights and the user.
    add_login({"ANN", "Ann", "Archer", {"HQ"}, {"TRADING"}});
    grant_all("ANN");
}

void TrTypesTest::TearDown() {
    // Ends the scope while the database of the test is still up. context_ itself is released with
    // the fixture object.
    scope_.reset();
    ModuleTest::TearDown();
}

void TrTypesTest::sql(std::string_view text, std::initializer_list<rt::Value> params) {
    conn().execute(text, params);
}

long TrTypesTest::count(std::string_view text, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(text, params);
    return v ? static_cast<long>(v->as_int()) : 0;
}

std::string TrTypesTest::text(std::string_view sql_text, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(sql_text, params);
    // No row, NULL and an empty value all come back as "". A test that must tell them apart has to
    // use count().
    return v && !v->is_null() ? v->as_text() : std::string();
}

void TrTypesTest::config(std::string_view key, std::string_view value) {
    // Clears the key under all codes first, so repeated calls replace the value instead of adding
    // rows.
    sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = ?", {std::string(key)});
    sql("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
        {std::string(key), std::string(value)});
}

void TrTypesTest::add_type(const TypeRow& t) {
    // DC follows from the transaction code: 3 and 13 give "D", any other code "C", so 4 is stored
    // with "C". The rate types are fixed to COM and TAX, both inserted by SetUp.
    sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
        "System_, "
        "XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'COM', 'TAX', 0, ?, 'E', 0, ?)",
        {t.code, t.site, t.description, t.numbering, t.trans_code,
         t.trans_code == 3 || t.trans_code == 13 ? "D" : "C", t.rp, t.app_set, t.system, t.cl, t.entity});
}

void TrTypesTest::add_type_user(std::string_view type, std::string_view login) {
    sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, ?)", {type, login});
}

void TrTypesTest::add_counter(std::string_view type, std::string_view seq_set, long next_no) {
    sql("INSERT INTO DBA.RPNUMBERING (TrType, SeqSet, NextNo) VALUES (?, ?, ?)", {type, seq_set, next_no});
}

void TrTypesTest::add_period(long id, int year, int month) {
    // The description comes from the id, so period 20 is called "P20".
    sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth) VALUES (?, ?, ?, ?)",
        {id, "P" + std::to_string(id), year, month});
}

void TrTypesTest::add_login(const LoginRow& l) {
    suite::rights::User u;
    u.login = l.login;
    u.first_name = l.first;
    u.last_name = l.last;
    u.enabled = l.enabled;
    u.sites = l.sites;
    u.entities = l.entities;
    // All logins share one password. The store's own error text is added to the assertion, so a
    // refused user shows its reason in the test output.
    auto outcome = suite::rights::Store().add_user(u, kPassword);
    ASSERT_TRUE(outcome) << outcome.error;
}

void TrTypesTest::grant_all(std::string_view login) {
    auto outcome = suite::rights::Store().grant_all(suite::rights::Grantee::user(login));
    ASSERT_TRUE(outcome) << outcome.error;
}

void TrTypesTest::withdraw(std::string_view login, std::string_view rights_name, std::string_view item) {
    auto outcome = suite::rights::Store().withdraw(suite::rights::Grantee::user(login), rights_name, item);
    ASSERT_TRUE(outcome) << outcome.error;
}

std::vector<std::string> TrTypesTest::users_of(std::string_view type) {
    std::vector<std::string> out;
    // Sorted by login, so the result can be compared with a literal list whatever the insertion
    // order.
    auto st = conn().prepare("SELECT LoginID FROM DBA.RPTRTYPEUSERS WHERE TrType = ? ORDER BY LoginID");
    // Parameters are numbered from 1, result columns from 0.
    st->bind(1, rt::Value(type));
    while (st->step()) out.push_back(st->column(0).as_text());
    return out;
}

long TrTypesTest::next_no(std::string_view type, std::string_view seq_set) {
    auto v = conn().query_value("SELECT NextNo FROM DBA.RPNUMBERING WHERE TrType = ? AND SeqSet = ?",
                                {type, seq_set});
    // -1 means that no counter exists, which keeps it apart from a counter standing at 0.
    return v ? static_cast<long>(v->as_int()) : -1;
}

void TrTypesTest::start(headless::Ui& ui, std::function<void()> body) {
    // in_this_context() is called here, on the test's thread and before the session starts, so the
    // body gets the context current at the call. The outcome of ui.start() is not passed on.
    ui.start(suite::in_this_context(std::move(body)));
}

}  // namespace trtypes_test
