// salesorg_fixture.cpp: the sales-organisation tests' database, login and rows.
#include "support/salesorg_fixture.h"

#include <unistd.h>

#include "appframe/filemanager.h"
#include "appframe/windowmanager.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace salesorg_test {

// The order matters: entities first, then the declared rights, then the user, then the grants to
// that user, and last the globals that stand in for a real login. A failed assertion ends SetUp at
// once, and GoogleTest then skips the test body.
void SalesorgTest::SetUp() {
    ModuleTest::SetUp();

    for (const char* e : {"A", "B", "C", "Z"})
        sql("INSERT INTO DBA.QZENTITY (EntityID, Description, SysErrorAccount, Ccy1, Ccy2) VALUES (?, ?, 0, "
            "'USD', "
            "'EUR')",
            {e, std::string("Entity ") + e});
    suite::rights::Store store;
    ASSERT_TRUE(store.register_declared());
    suite::rights::User user;
    user.login = kLogin;
    user.entity1 = "A";
    // The range A to C and the granted entities differ on purpose. C is in the range but not
    // granted, and Z is granted but outside it, so only A and B meet both conditions.
    user.entity2 = "C";
    user.entities = {"A", "B", "Z"};
    ASSERT_TRUE(store.add_user(user, "pw"));
    ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user(kLogin)));
    // These globals are set directly, without a login window. They must agree with the user stored
    // above, or the code under test would see a range the login doesn't have.
    Glo::CurrentLogin() = kLogin;
    Glo::Entity1() = "A";
    Glo::Entity2() = "C";
    Glo::CurrentEntityID() = "A";
    Glo::CurrentSiteID() = "S1";
}

void SalesorgTest::TearDown() {
    ModuleTest::TearDown();
}

// Each ? in the text takes the next parameter, so their order must follow the statement.
void SalesorgTest::sql(std::string_view text, std::initializer_list<rt::Value> params) {
    conn().execute(text, params);
}

// Give the table without its schema, which is added here. The condition can't be left out: to
// count all rows pass one that is always true, such as "1 = 1".
long SalesorgTest::count(std::string_view table, std::string_view where,
                         std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(
        "SELECT COUNT(*) FROM DBA." + std::string(table) + " WHERE " + std::string(where), params);
    return v ? static_cast<long>(v->as_int()) : 0;
}

std::string SalesorgTest::text(std::string_view query, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(query, params);
    if (!v) return "<none>";
    if (v->is_null()) return "<null>";
    return v->as_text();
}

// The old rows of the key are deleted first, so a second call replaces the value and leaves one
// row.
void SalesorgTest::config(std::string_view key, std::string_view value) {
    sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = ?", {std::string(key)});
    sql("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
        {std::string(key), std::string(value)});
}

// The assertion ends only this helper. If withdrawing fails, the test is marked as failed but
// still runs on with the right in place.
void SalesorgTest::withdraw(std::string_view rights_name, std::string_view item) {
    ASSERT_TRUE(suite::rights::Store().withdraw(suite::rights::Grantee::user(kLogin), rights_name, item));
}

void SalesorgTest::grant(std::string_view rights_name, std::string_view item) {
    ASSERT_TRUE(suite::rights::Store().grant(suite::rights::Grantee::user(kLogin), rights_name, item));
}

// This starts a chain in which each level names the one above: rep, supervisor, manager, country
// manager, director. The helpers store the parent ID without looking it up, so a test builds the
// chain from the top when it needs the parents' names.
void SalesorgTest::add_director(std::string_view id, std::string_view name) {
    sql("INSERT INTO DBA.ARSALESDIRECTOR (SalesDirID, Name_) VALUES (?, ?)",
        {std::string(id), std::string(name)});
}

void SalesorgTest::add_country_mgr(std::string_view id, std::string_view name, std::string_view director) {
    sql("INSERT INTO DBA.ARSALESCOUNTRYMGR (CountryMgrID, Name_, SalesDirID) VALUES (?, ?, ?)",
        {std::string(id), std::string(name), std::string(director)});
}

void SalesorgTest::add_mgr(std::string_view id, std::string_view name, std::string_view country_mgr) {
    sql("INSERT INTO DBA.ARSALESMGR (MgrID, Name_, CountryMgrID) VALUES (?, ?, ?)",
        {std::string(id), std::string(name), std::string(country_mgr)});
}

void SalesorgTest::add_spv(std::string_view id, std::string_view name, std::string_view mgr) {
    sql("INSERT INTO DBA.ARSALESSPV (SpvID, Name_, MgrID) VALUES (?, ?, ?)",
        {std::string(id), std::string(name), std::string(mgr)});
}

// Added_by gets 'X' and Changed_by stays empty, so a test can see whether a later save filled in
// the change and left the creator alone.
void SalesorgTest::add_rep(std::string_view id, std::string_view name, std::string_view spv) {
    sql("INSERT INTO DBA.ARSALESREP (SalesRepID, Name_, SpvID, Added_by, Changed_by) VALUES (?, ?, ?, 'X', "
        "'')",
        {std::string(id), std::string(name), std::string(spv)});
}

// Without a value, blocked is stored as NULL and not as 0, so tests can cover a detail row where
// the flag was never set.
void SalesorgTest::add_detail(std::string_view rep, std::optional<int> blocked, std::string_view imei) {
    sql("INSERT INTO DBA.ARSALESREPDTL (SalesRepID, Address1, City, Status, Blocked, Active_, IMEI) "
        "VALUES (?, 'Old Street', 'Old Town', 0, ?, 0, ?)",
        {std::string(rep), blocked ? rt::Value::from_int(*blocked) : rt::Value(), std::string(imei)});
}

// Levels A to C share one table layout, while D and E differ in column names, so each has its own
// statement. Any letter other than A to D lands in ARAREAE.
void SalesorgTest::add_area(char level, std::string_view id, std::string_view name, std::string_view parent) {
    switch (level) {
        case 'A':
        case 'B':
        case 'C': {
            // A table name can't be bound as a parameter, so it is joined into the text. The case
            // labels limit level to A, B or C here.
            std::string table = std::string("DBA.ARAREA") + level;
            sql("INSERT INTO " + table + " (ID, Decription, ParentID) VALUES (?, ?, ?)",
                {std::string(id), std::string(name), std::string(parent)});
            break;
        }
        case 'D':
            sql("INSERT INTO DBA.ARAREAD (ID, Description, ParentID) VALUES (?, ?, ?)",
                {std::string(id), std::string(name), std::string(parent)});
            break;
        default:
            sql("INSERT INTO DBA.ARAREAE (AreaID, Description, ParentID, OutletUniverse, Population, "
                "Household) "
                "VALUES (?, ?, ?, 0, 0, 0)",
                {std::string(id), std::string(name), std::string(parent)});
    }
}

void SalesorgTest::add_area_entity(std::string_view area, std::string_view entity) {
    sql("INSERT INTO DBA.ARAREAEENTITY (AreaID, EntityID) VALUES (?, ?)",
        {std::string(area), std::string(entity)});
}

// Replaces the numbering row for sales reps, so the last call counts.
void SalesorgTest::set_numbering(int autonumber, std::vector<std::pair<std::string, int>> segments) {
    sql("DELETE FROM DBA.QZSETUPAUTOMATICID WHERE masterID = 'ARSalesRep'");
    // Fills up to five segments, as the statement reads all five: two segments given leave the
    // other three with an empty name and length 0. Segments after the fifth are dropped.
    segments.resize(5);
    sql("INSERT INTO DBA.QZSETUPAUTOMATICID (masterID, Autonumber, SegmentName1, SegmentName2, SegmentName3, "
        "SegmentName4, SegmentName5, SegmentLength1, SegmentLength2, SegmentLength3, SegmentLength4, "
        "SegmentLength5) "
        "VALUES ('ARSalesRep', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {autonumber, segments[0].first, segments[1].first, segments[2].first, segments[3].first,
         segments[4].first, segments[0].second, segments[1].second, segments[2].second, segments[3].second,
         segments[4].second});
}

// The suite's request globals are switched on inside the started code, just before the procedure
// runs, so tests don't have to do it. The procedure is captured by value, so the started code
// holds its own copy.
headless::Outcome SalesorgTest::start(headless::Ui& ui, std::function<void()> procedure) {
    return ui.start([procedure] {
        suite::use_suite_request_globals();
        procedure();
    });
}

// Cells keep their blanks here. A row too short for the column adds an empty text, so positions
// still match the list's rows.
std::vector<std::string> column(const headless::Ui& ui, std::string_view list, int c) {
    std::vector<std::string> out;
    for (auto& r : ui.rows(list)) out.push_back(c < static_cast<int>(r.size()) ? r[c] : std::string());
    return out;
}

std::string highlighted(const headless::Ui& ui, std::string_view list) {
    const auto& l = ui.control(list);
    auto rows = ui.rows(list);
    // Turns the selection into an index into the visible rows: selected 12 with first row 10 gives
    // rows[2]. A selection scrolled out of view falls outside the range and gives an empty text,
    // as does an empty list.
    long at = l.selected - l.first_row;
    return at >= 0 && at < static_cast<long>(rows.size()) && !rows[at].empty() ? rows[at][0] : std::string();
}

}  // namespace salesorg_test
