// lookups_fixture.h: what the picker tests share. A fresh database per test on
// the engine of the parameter, with the schema, the DBA objects, a login
// ("ANA", entities A..C, a user of the rights store without grants) in the
// process's login context, and a caller that
// opens a picker the way the module's forms do: through its window manager's
// RUN(1, SelectRecord), after filling its own buffers, and reads the picked
// buffers back on the same thread once the picker has answered.
//
//   PickerCaller call;
//   call.open(ui, [] { RPT.TrDate = d; }, [] { SelectXPeriod(); },
//             [&] { picked = QZX3.XRPeriod; });
//   ui.double_click("?LIST", 2);
//   EXPECT_EQ(call.response(), suite::RequestCompleted);
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "appframe/iniclass.h"
#include "db/connection.h"
#include "runtime/types.h"
#include "runtime/value.h"
#include "support/headless_ui.h"
#include "support/module_fixture.h"

namespace lookups_test {

class LookupTest : public dbtest::ModuleTest {
  protected:
    LookupTest() : ModuleTest("lookup") {}
    void SetUp() override;
    void TearDown() override;

    using ModuleTest::conn;
    static void sql(std::string_view text, std::initializer_list<rt::Value> params = {});
    static long count(std::string_view text, std::initializer_list<rt::Value> params = {});
    static void config(std::string_view key, std::string_view value);
    // The login of the process's context, and its entity range.
    static void login(std::string_view id, std::string_view entity1 = "A", std::string_view entity2 = "C");
    static rt::Value day(std::string_view iso);  // "2024-03-15"
    // Grants the login items (by number) under a rights name.
    static void grant(std::string_view login, std::string_view rights_name, std::initializer_list<int> items);
};

// Opens a picker as a form's lookup does.
class PickerCaller {
  public:
    // Runs on the session thread: prime, RUN(1, SelectRecord) calling the
    // picker, then capture (whatever the answer).
    headless::Outcome open(headless::Ui& ui, std::function<void()> prime, std::function<void()> picker,
                           std::function<void()> capture = {});
    // Opened as from a menu: GLOBALREQUEST 0, no caller.
    headless::Outcome open_plain(headless::Ui& ui, std::function<void()> picker,
                                 std::function<void()> capture = {});
    // The picker's answer as the caller saw it (RUN's result); 0 until it answered.
    rt::BYTE response() const { return static_cast<rt::BYTE>(response_.load()); }
    // GLOBALRESPONSE right after the picker returned.
    rt::BYTE global_response() const { return static_cast<rt::BYTE>(global_response_.load()); }

  private:
    std::atomic<int> response_{0};
    std::atomic<int> global_response_{0};
};

// The cells of one column of a list's visible rows, without leading blanks.
std::vector<std::string> column(const headless::Ui& ui, int c, std::string_view list = "?LIST");

}  // namespace lookups_test
