// lookups_fixture.cpp: the picker tests' database, login and caller.
#include "support/lookups_fixture.h"

#include <unistd.h>

#include "appframe/filemanager.h"
#include "appframe/windowmanager.h"
#include "runtime/date.h"
#include "runtime/window.h"
#include "suite/globals.h"
#include "suite/request.h"
#include "suite/rights.h"
#include "support/db_fixture.h"

namespace lookups_test {

// Prepares a database and the login ANA for picker tests, and opens pickers for them in two ways.
// PickerCaller::open goes through a window manager as a form would, open_plain calls the picker
// directly. Both run on the session thread and pass the answer to the test's thread through
// atomics. Rights are not granted here, so a test that needs them calls grant before it opens the
// picker.
void LookupTest::SetUp() {
    ModuleTest::SetUp();
    suite::rights::User ana;
    ana.login = "ANA";
    ana.level = 1;
    suite::rights::Store store;
    store.add_user(ana, "lookups-test-pw");
    store.register_declared();
    login("ANA");
}

void LookupTest::TearDown() {
    ModuleTest::TearDown();
}

void LookupTest::sql(std::string_view text, std::initializer_list<rt::Value> params) {
    conn().execute(text, params);
}

long LookupTest::count(std::string_view text, std::initializer_list<rt::Value> params) {
    auto v = conn().query_value(text, params);
    return v ? static_cast<long>(v->as_int()) : 0;
}

void LookupTest::config(std::string_view key, std::string_view value) {
    sql("DELETE FROM DBA.QZCONFIG WHERE ConfigKey = ?", {std::string(key)});
    sql("INSERT INTO DBA.QZCONFIG (ConfigKey, Code1, Code2, ConfigValue) VALUES (?, 'G', 'G', ?)",
        {std::string(key), std::string(value)});
}

void LookupTest::login(std::string_view id, std::string_view entity1, std::string_view entity2) {
    Glo::CurrentLogin() = std::string(id);
    Glo::Entity1() = std::string(entity1);
    Glo::Entity2() = std::string(entity2);
}

// Reads fixed positions, so month and day need two digits: "2024-03-15" gives 2024, 3 and 15. The
// separators are not checked.
rt::Value LookupTest::day(std::string_view iso) {
    int y = std::stoi(std::string(iso.substr(0, 4)));
    int m = std::stoi(std::string(iso.substr(5, 2)));
    int d = std::stoi(std::string(iso.substr(8, 2)));
    return rt::Value::from_date(rt::make_date(y, m, d));
}

void LookupTest::grant(std::string_view login, std::string_view rights_name,
                       std::initializer_list<int> items) {
    suite::rights::Store store;
    for (int item : items) store.grant(suite::rights::Grantee::user(login), rights_name, item);
}

headless::Outcome PickerCaller::open(headless::Ui& ui, std::function<void()> prime,
                                     std::function<void()> picker, std::function<void()> capture) {
    // Cleared so that a second open on the same object does not show the answer of the first.
    response_ = 0;
    global_response_ = 0;
    return ui.start([this, prime, picker, capture] {
        suite::use_suite_request_globals();
        if (prime) prime();
        // Static, so the definition outlives each window built from it.
        static const rt::WindowDef kCaller{
            .label = "P1$FORMWINDOW", .caption = "Caller", .controls = {rt::button("?Lookup", "...")}};
        rt::Window w(kCaller);
        af::WindowManager wm(w, "LookupCaller");
        wm.add_picker(1, picker);
        // The 1 selects the picker registered under that number in the line above.
        rt::BYTE r = wm.RUN(1, suite::SelectRecord);
        // Read before capture runs, since capture is free to change the globals.
        global_response_ = suite::GLOBALRESPONSE();
        if (capture) capture();
        // Stored last: once response() is not 0, capture has finished and its results can be read.
        response_ = r;
    });
}

headless::Outcome PickerCaller::open_plain(headless::Ui& ui, std::function<void()> picker,
                                           std::function<void()> capture) {
    response_ = 0;
    global_response_ = 0;
    return ui.start([this, picker, capture] {
        suite::use_suite_request_globals();
        suite::GLOBALREQUEST() = 0;
        picker();
        global_response_ = suite::GLOBALRESPONSE();
        if (capture) capture();
        // There is no RUN result here, so both accessors report the same value.
        response_ = global_response_.load();
    });
}

std::vector<std::string> column(const headless::Ui& ui, int c, std::string_view list) {
    std::vector<std::string> out;
    for (auto& r : ui.rows(list)) {
        std::string cell = c < static_cast<int>(r.size()) ? r[c] : std::string();
        // A cell of blanks only is erased whole, as find_first_not_of then returns npos. A row too
        // short for column c gives an empty cell, so the result keeps one entry per row.
        cell.erase(
            0, cell.find_first_not_of(' ') == std::string::npos ? cell.size() : cell.find_first_not_of(' '));
        out.push_back(cell);
    }
    return out;
}

}  // namespace lookups_test
