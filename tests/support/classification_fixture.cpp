// classification_fixture.cpp: the classification tests' database, login and rows.
#include "support/classification_fixture.h"

#include <unistd.h>

#include "appframe/filemanager.h"
#include "appframe/windowmanager.h"
#include "debko/dict/classification.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace classification_test {

namespace {
// Seeds and reads the rows of a test over the connection that the module fixture holds, and runs
// procedures under a chosen request. Values reach the database as bound parameters, while table
// names are joined into the SQL text and so must be plain identifiers. The set-up gives one login
// all rights, and a test narrows them afterwards. FormCaller passes its request in through the
// suite's request globals and picks the answer up from there once the procedure returns.
int g_counter = 0;
constexpr const char* kLogin = "ANN";
}  // namespace

// The base class goes first, so that all that follows works on what it has prepared. A failed
// ASSERT leaves this method at once: googletest then skips the test body but still calls TearDown.
void ClassificationTest::SetUp() {
    ModuleTest::SetUp();

    suite::rights::Store store;
    ASSERT_TRUE(store.register_declared());
    suite::rights::User ann;
    ann.login = kLogin;
    ASSERT_TRUE(store.add_user(ann, "pw"));
    // The grant follows register_declared and add_user, as it covers the declared rights for a
    // login that must exist by then.
    ASSERT_TRUE(store.grant_all(suite::rights::Grantee::user(kLogin)));
    Glo::CurrentLogin() = kLogin;
}

void ClassificationTest::TearDown() {
    ModuleTest::TearDown();
}

void ClassificationTest::sql(std::string_view text, std::initializer_list<rt::Value> params) {
    conn().execute(text, params);
}

// A query that yields no row gives 0, just like a real count of zero. Use value() where the two
// must be told apart.
long ClassificationTest::count(std::string_view text, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(text, params);
    return v ? static_cast<long>(v->as_int()) : 0;
}

std::optional<rt::Value> ClassificationTest::value(std::string_view text,
                                                   std::initializer_list<rt::Value> params) {
    return conn().query_value(text, params);
}

void ClassificationTest::names(std::initializer_list<std::pair<std::string, rt::Value>> fields) {
    // The record buffer is shared, so it is cleared first; otherwise fields set by an earlier call
    // would end up in this row.
    ARTABLENAMES.clear();
    for (const auto& [field, v] : fields) ARTABLENAMES.access().set_field(field, v);
    // A failing ASSERT returns from this helper only. The calling test runs on, now marked as
    // failed.
    ASSERT_EQ(ARTABLENAMES.try_insert(), af::Level::Benign) << af::FILEERROR();
}

void ClassificationTest::cost_centre_name(rt::LONG no, std::string_view description) {
    sql("INSERT INTO DBA.GLCOSTCENTERNAMES (No_, Description) VALUES (?, ?)",
        {rt::Value::from_int(no), std::string(description)});
}

void ClassificationTest::cost_centre(rt::LONG no, std::string_view id, std::string_view description,
                                     int closed) {
    sql("INSERT INTO DBA.GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (?, ?, ?, ?)",
        {rt::Value::from_int(no), std::string(id), std::string(description), rt::Value::from_int(closed)});
}

void ClassificationTest::level_value(std::string_view table, std::string_view id,
                                     std::string_view description, rt::LONG cc_no, std::string_view cc_id) {
    sql("INSERT INTO DBA." + std::string(table) + " (ID, Description, CCNo, CCID) VALUES (?, ?, ?, ?)",
        {std::string(id), std::string(description), rt::Value::from_int(cc_no), std::string(cc_id)});
}

void ClassificationTest::group(std::string_view table, rt::LONG number, std::string_view description,
                               std::vector<std::string> segments) {
    // Exactly five segments are bound below: missing ones become empty texts and any beyond the
    // fifth are dropped.
    segments.resize(5);
    // The last letter of the table name picks the number column, so "ARCUSTOMERGROUPA" gives
    // "GroupA_ID". The name must not be empty.
    const std::string number_column = "Group" + std::string(1, table.back()) + "_ID";
    sql("INSERT INTO DBA." + std::string(table) + " (" + number_column +
            ", Description, Segment01, Segment02, Segment03, Segment04, Segment05) VALUES (?, ?, ?, ?, ?, ?, "
            "?)",
        {rt::Value::from_int(number), std::string(description), segments[0], segments[1], segments[2],
         segments[3], segments[4]});
}

void ClassificationTest::master_numbering(std::string_view master,
                                          std::vector<std::pair<std::string, int>> segments) {
    // Padding adds pairs of an empty name and length 0. With {{"Region", 2}} the first segment is
    // "Region" of length 2, and segments 2 to 5 are "" and 0.
    segments.resize(5);
    // The five names are bound first and the five lengths after them, in the order of the column
    // list, not pair by pair.
    sql("INSERT INTO DBA.QZSETUPAUTOMATICID (masterID, Autonumber, SegmentName1, SegmentName2, SegmentName3, "
        "SegmentName4, SegmentName5, SegmentLength1, SegmentLength2, SegmentLength3, SegmentLength4, "
        "SegmentLength5) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {std::string(master), segments[0].first, segments[1].first, segments[2].first, segments[3].first,
         segments[4].first, rt::Value::from_int(segments[0].second), rt::Value::from_int(segments[1].second),
         rt::Value::from_int(segments[2].second), rt::Value::from_int(segments[3].second),
         rt::Value::from_int(segments[4].second)});
}

void ClassificationTest::grant_only(std::string_view rights_name, std::vector<int> items) {
    suite::rights::Store store;
    auto who = suite::rights::Grantee::user(kLogin);
    // Items 1 to 32 are withdrawn before the wanted ones are granted again, so {2, 5} leaves just
    // 2 and 5 of that range. Higher numbers are not withdrawn. The loop needs withdraw to report
    // success for each number, and stops the helper at the first that does not.
    for (int k = 1; k <= 32; ++k) ASSERT_TRUE(store.withdraw(who, rights_name, k));
    for (int k : items) ASSERT_TRUE(store.grant(who, rights_name, k));
}

std::vector<std::string> ClassificationTest::column(const headless::Ui& ui, std::string_view list, int c) {
    std::vector<std::string> out;
    // A row too short for the column adds an empty text, so entry n of the result still belongs to
    // row n. The column counts from 0 and must not be negative.
    for (auto& r : ui.rows(list)) out.push_back(c < static_cast<int>(r.size()) ? r[c] : std::string());
    return out;
}

std::function<void()> FormCaller::call(rt::BYTE request, std::function<void()> form,
                                       std::function<void()> before) {
    // The reset happens when the callable is made, not when it runs. The callable keeps a pointer
    // to this object, which must therefore outlive the run.
    response_ = -1;
    return [this, request, form, before] {
        suite::use_suite_request_globals();
        // The preparation step runs before the request is set, so a request it leaves behind is
        // overwritten by the one asked for.
        if (before) before();
        suite::GLOBALREQUEST() = request;
        form();
        // The answer is stored only after the form returns, so response() stays -1 while the form
        // is open or if it throws.
        response_ = suite::GLOBALRESPONSE();
    };
}

}  // namespace classification_test
