// codes_fixture.cpp: the code-list and point tests' database, login and rows.
#include "support/codes_fixture.h"

#include "appframe/filemanager.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"

namespace codes_test {

// Sets up the entities, periods and login that the code-list tests start from, and offers helpers
// that write one row each and read lists back as plain texts. The base set-up must run first,
// since the inserts use its connection. The login context is filled in last, once the user and the
// grants are in place. Values are bound as parameters, but table names and conditions go into the
// SQL text as they are. Procedures are started through a wrapper that prepares the request globals
// before the procedure runs.
void CodesTest::SetUp() {
    ModuleTest::SetUp();
    for (const char* e : {"A", "B"})
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) "
            "VALUES (?, ?, 0, 'USD', 'EUR')",
            {e, std::string("Entity ") + e});
    // The loop number serves as both period ID and month: period 2 becomes "Month 2", month 2 of
    // 2024.
    for (int p = 1; p <= 3; ++p)
        sql("INSERT INTO DBA.QZPERIOD (PeriodID, Description, PeriodYear, PeriodMonth, GLClosed, ARStatus, "
            "INStatus, OpeningPeriod, TransferBalance, ClosingRateID) VALUES (?, ?, 2024, ?, 0, 0, 0, 0, 0, "
            "0)",
            {p, "Month " + std::to_string(p), p});
    suite::rights::Store store;
    ASSERT_TRUE(store.register_declared());
    suite::rights::User user;
    user.login = kLogin;
    // The user's entities match the two rows inserted above and the current entity set below;
    // change them together.
    user.entity1 = "A";
    user.entity2 = "B";
    user.entities = {"A", "B"};
    ASSERT_TRUE(store.add_user(user, "pw"));
    ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user(kLogin)));
    // These are globals and not database rows, so they are set again for each test. A failed
    // ASSERT above returns before they are reached.
    Glo::CurrentLogin() = kLogin;
    Glo::Entity1() = "A";
    Glo::Entity2() = "B";
    Glo::CurrentEntityID() = "A";
    Glo::CurrentSiteID() = "S1";
    // The current period is the middle one of the three, so it has a stored period before and
    // after it.
    Glo::CurrentPeriod() = 2;
}

void CodesTest::sql(std::string_view text, std::initializer_list<rt::Value> params) {
    conn().execute(text, params);
}

long CodesTest::count(std::string_view table, std::string_view where,
                      std::initializer_list<rt::Value> params) {
    // The condition is joined into the text, and its question marks take the given parameters in
    // order. With the default it reads "WHERE 1 = 1" and counts the whole table; an empty
    // condition would leave invalid SQL.
    auto v = conn().query_value(
        "SELECT COUNT(*) FROM DBA." + std::string(table) + " WHERE " + std::string(where), params);
    return v ? static_cast<long>(v->as_int()) : 0;
}

std::string CodesTest::text(std::string_view query, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(query, params);
    // The marker keeps a missing row apart from a row that holds an empty text.
    return v ? v->as_text() : "<none>";
}

void CodesTest::entity_config(std::string_view entity, std::string_view key, std::string_view value) {
    // Deleting first lets a test set the same key twice: the later value replaces the earlier one
    // instead of adding a second row.
    sql("DELETE FROM DBA.QZENTCONFIG WHERE EntityID = ? AND ConfigKey = ?",
        {std::string(entity), std::string(key)});
    sql("INSERT INTO DBA.QZENTCONFIG (EntityID, ConfigKey, ConfigValue) VALUES (?, ?, ?)",
        {std::string(entity), std::string(key), std::string(value)});
}

void CodesTest::withdraw(std::string_view rights_name, std::string_view item) {
    // The item is named here by text. If the withdrawal fails, the ASSERT ends this helper but not
    // the test that called it.
    ASSERT_TRUE(suite::rights::Store().withdraw(suite::rights::Grantee::user(kLogin), rights_name, item));
}

void CodesTest::add_code(int kind, std::string_view id, std::string_view description) {
    sql("INSERT INTO DBA.ARCUSTEXTFIELDS (ID, Description, ExtFieldsType) VALUES (?, ?, ?)",
        {std::string(id), std::string(description), kind});
}

void CodesTest::add_customer(std::string_view id, std::string_view name) {
    sql("INSERT INTO DBA.ARCustomer (CustID, CustName) VALUES (?, ?)", {std::string(id), std::string(name)});
}

void CodesTest::add_points(std::string_view customer, int period, std::string_view begin,
                           std::string_view gained, std::string_view used) {
    // Each amount must be a valid decimal text, as the parse result is used without a check. Going
    // through Decimal keeps "25.5" exact, with no floating-point step.
    auto amount = [](std::string_view s) { return rt::Value::from_decimal(*rt::Decimal::parse(s)); };
    sql("INSERT INTO DBA.POS_CustPoin (CustID, PeriodID, PointBegin, PointAccm, PointUsed) VALUES (?, ?, ?, "
        "?, ?)",
        {std::string(customer), period, amount(begin), amount(gained), amount(used)});
}

void CodesTest::add_movement(std::string_view customer, int period, int no, std::string_view trno,
                             std::string_view points) {
    // Only the history row is written. A test whose balance must agree with its movements also has
    // to call add_points. The Transcode is 3 for every row made here.
    sql("INSERT INTO DBA.POS_PointHistory (PeriodID, CustID, No_, TrNo, Transcode, Points) "
        "VALUES (?, ?, ?, ?, 3, ?)",
        {period, std::string(customer), no, std::string(trno),
         rt::Value::from_decimal(*rt::Decimal::parse(points))});
}

headless::Outcome CodesTest::start(headless::Ui& ui, std::function<void()> procedure) {
    // The procedure is captured by value, so it does not depend on the caller's variable while it
    // runs. The globals are prepared inside the callable, so this happens in the session, right
    // before the procedure.
    return ui.start([procedure] {
        suite::use_suite_request_globals();
        procedure();
    });
}

namespace {
std::string bare(std::string_view cell) {
    // A cell of blanks only has no first character to start from and becomes an empty text.
    // Otherwise the leading blanks are cut here and rt::clip does the rest: "  12.50 " becomes
    // "12.50".
    size_t first = cell.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : std::string(rt::clip(cell.substr(first)));
}
}  // namespace

std::vector<std::string> column(const headless::Ui& ui, std::string_view list, int c) {
    std::vector<std::string> out;
    // Rows without this column still add an empty text, which keeps the result in step with the
    // rows.
    for (auto& r : ui.rows(list)) out.push_back(c < static_cast<int>(r.size()) ? bare(r[c]) : std::string());
    return out;
}

std::vector<std::vector<std::string>> cells(const headless::Ui& ui, std::string_view list) {
    std::vector<std::vector<std::string>> out;
    // Each row keeps its own number of cells; short rows are not padded.
    for (auto& r : ui.rows(list)) {
        out.emplace_back();
        for (auto& cell : r) out.back().push_back(bare(cell));
    }
    return out;
}

}  // namespace codes_test
