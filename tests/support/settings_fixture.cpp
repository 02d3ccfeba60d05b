// settings_fixture.cpp: the settings tests' database, logins, sessions and reference rows.
#include "support/settings_fixture.h"

#include <unistd.h>

#include "appframe/filemanager.h"
#include "appframe/windowmanager.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"
#include "support/db_fixture.h"

namespace settings_test {

// Builds the world of one test and gives it switchable logins. SetUp registers the rights, creates
// two users and two entities, and ends by opening a session for ANN. context_ and scope_ hold the
// latest session: session() replaces both for the test's own thread, while in() ties a procedure
// to a chosen context on whichever thread runs it. The remaining helpers write or read rows
// through conn(), so they need the base SetUp to have run.
void SettingsTest::SetUp() {
    ModuleTest::SetUp();

    suite::rights::Store store;
    ASSERT_TRUE(store.register_declared());
    for (const char* login : {"ANN", "BOB"}) {
        suite::rights::User u;
        u.login = login;
        ASSERT_TRUE(store.add_user(u, "pw"));
    }
    sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) VALUES "
        "('TRADING', 'Trading Company', 0, 'USD', 'EUR'), ('DISTRIB', 'Distribution Company', 0, 'EUR', "
        "'USD')");
    // Comes last: a failed assertion above returns from SetUp before this point and leaves
    // context_ and scope_ empty, which the resets in TearDown accept.
    session("ANN");
}

void SettingsTest::TearDown() {
    // The scope ends before the context it was built on is released, and both go before the base
    // class tears down.
    scope_.reset();
    context_.reset();
    ModuleTest::TearDown();
}

// Each call makes a separate context, so two calls for "ANN" give two independent sessions. The
// login is not checked against the users, and no rights come with it. An earlier context lives on
// only while someone still holds its pointer.
std::shared_ptr<suite::LoginContext> SettingsTest::session(std::string_view login) {
    auto ctx = suite::new_login_context();
    ctx->CurrentLogin = std::string(login);
    ctx->CurrentSiteID = "HQ";
    ctx->SiteID1 = "HQ";
    ctx->SiteID2 = "HQ";
    ctx->CurrentEntityID = "TRADING";
    ctx->Entity1 = "DISTRIB";
    ctx->Entity2 = "TRADING";
    // Assigning the new scope directly would construct it before the old one was destroyed.
    // Resetting first keeps the two lifetimes from overlapping.
    scope_.reset();
    context_ = ctx;
    scope_ = std::make_unique<suite::LoginContextScope>(ctx);
    return ctx;
}

std::function<void()> SettingsTest::in(std::shared_ptr<suite::LoginContext> ctx,
                                       std::function<void()> procedure) {
    // Context and procedure are captured by value, so the returned function stays valid after the
    // caller's variables are gone. The scope is opened when the function runs, not when in() is
    // called, and it ends with the procedure even if that throws.
    return [ctx, procedure] {
        suite::LoginContextScope scope(ctx);
        suite::use_suite_request_globals();
        procedure();
    };
}

void SettingsTest::sql(std::string_view text, std::initializer_list<rt::Value> params) {
    conn().execute(text, params);
}

// Takes a complete query rather than a table name. A query without a row counts as 0.
long SettingsTest::count(std::string_view text, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(text, params);
    return v ? static_cast<long>(v->as_int()) : 0;
}

std::string SettingsTest::text(std::string_view sql, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(sql, params);
    return v ? v->as_text() : "<none>";
}

void SettingsTest::config(std::string_view key, std::string_view value) {
    // The delete matches the key alone, so rows of that key under other codes go too. Setting a
    // key to "1" and then "2" leaves one row, holding "2".
    sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = ?", {std::string(key)});
    sql("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
        {std::string(key), std::string(value)});
}

std::string SettingsTest::config_value(std::string_view key) {
    return text("SELECT ConfigValue FROM DBA.QZCONFIG WHERE ConfigKey = ?", {std::string(key)});
}

void SettingsTest::grant(std::string_view login, std::string_view rights_name,
                         std::initializer_list<int> items) {
    suite::rights::Store store;
    // A failed assertion leaves only this helper: items granted before it stay granted, and the
    // calling test runs on with the failure recorded.
    for (int k : items) ASSERT_TRUE(store.grant(suite::rights::Grantee::user(login), rights_name, k));
}

void SettingsTest::add_account(int coaid, std::string_view code, std::string_view entity, short system,
                               short blocked, std::string_view description) {
    // Without a description, code "1100" is stored as "Account 1100".
    std::string desc = description.empty() ? "Account " + std::string(code) : std::string(description);
    sql("INSERT INTO DBA.GLCOA (COAID, Code, EntityID, LongDesc, AccType, Blocked, SystemAcc_, FixedCcy, "
        "CurrencyID, OneCurrency_) VALUES (?, ?, ?, ?, 'A', ?, ?, 0, '', 0)",
        {coaid, std::string(code), std::string(entity), desc, blocked, system});
}

void SettingsTest::add_contra(std::string_view list, std::string_view code, std::string_view modules) {
    // The account is found by code alone, whatever its entity, so add_account() has to come first.
    // For an unknown code the row is still written, with COAID 0.
    auto coaid = conn().query_value("SELECT COAID FROM DBA.GLCOA WHERE Code = ?", {std::string(code)});
    sql("INSERT INTO DBA.INRP_CONTRAACCLIST (ListID, COAID, Description, Code, Module_) VALUES (?, ?, ?, ?, "
        "?)",
        {std::string(list), coaid ? coaid->as_int() : 0, "List " + std::string(list), std::string(code),
         std::string(modules)});
}

void SettingsTest::add_type(std::string_view type, std::string_view description, int transcode,
                            std::string_view entity, short system, std::string_view numbering,
                            std::string_view site) {
    // Each type gets DC 'D' whatever its transcode. The bound values follow the column list, not
    // the order of this method's parameters.
    sql("INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
        "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
        "VALUES (?, ?, ?, ?, ?, 'D', 1, '', ?, '', '', 0, 6, 'E', 0, ?)",
        {std::string(type), std::string(site), std::string(description), std::string(numbering), transcode,
         system, std::string(entity)});
}

void SettingsTest::add_type_user(std::string_view type, std::string_view login) {
    sql("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, ?)",
        {std::string(type), std::string(login)});
}

void SettingsTest::add_batch(std::string_view batch, std::string_view description, std::string_view login) {
    // The batch row is written only once, so further calls can attach more logins to it. The
    // description of a later call is then ignored.
    if (count("SELECT COUNT(*) FROM DBA.GLBATCH WHERE BatchID = ?", {std::string(batch)}) == 0)
        sql("INSERT INTO DBA.GLBATCH (BatchID, Description) VALUES (?, ?)",
            {std::string(batch), std::string(description)});
    sql("INSERT INTO DBA.GLBATCHUSERS (BatchID, LoginID) VALUES (?, ?)",
        {std::string(batch), std::string(login)});
}

void SettingsTest::add_group(std::string_view id, std::string_view description) {
    sql("INSERT INTO DBA.ARGLGROUP (ID, Description) VALUES (?, ?)",
        {std::string(id), std::string(description)});
}

void SettingsTest::setup_row(short no_sales_accounts) {
    suite::QZSETUP_Record s;
    s.ID = 1;
    s.NoARSalesAccounts = no_sales_accounts;
    std::string cols, marks;
    std::vector<rt::Value> values;
    const af::TableDef& def = suite::QZSETUP_def();
    // Column names, markers and values grow in the same pass, so they stay aligned when the table
    // definition changes. Three fields a, b, c give "a, b, c" and "?, ?, ?". Fields not assigned
    // above are written with the defaults of the record.
    for (const auto& f : def.fields()) {
        cols += (cols.empty() ? "" : ", ") + f.column;
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(f.get(&s));
    }
    conn().execute("INSERT INTO DBA.QZSETUP (" + cols + ") VALUES (" + marks + ")", values);
}

}  // namespace settings_test
