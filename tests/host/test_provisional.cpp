// A form that writes its numbered header as it opens: the row is its
// session's alone until saved. Other users' lists do not offer it, and it
// goes with its side rows when the session ends without saving it.
#include <gtest/gtest.h>

#include <string>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::control;
using hosttest::Harness;
using hosttest::number;
using hosttest::top_window;
using nlohmann::json;

long listed(Browser& b) {
    auto r = b.open("TARInvoice");
    EXPECT_EQ(r.status, 200) << r.raw;
    long total = control(top_window(r.body), "?LIST").value("totalRows", -1L);
    for (const json& w : r.body["state"]["windows"])
        if (w["caption"] == top_window(r.body)["caption"])
            b.event({{"action", "close"}, {"window", w["id"]}});
    return total;
}

TEST(ProvisionalRows, AnotherUsersListLeavesTheRowOutAndTheRowGoesWithItsSession) {
    Harness::Options o;
    o.demo = true;
    Harness host(o);
    const std::string blank = "SELECT COUNT(*) FROM DBA.RPTRANSHDR WHERE COALESCE(TrNo, '') = ''";
    int64_t before = number(blank);
    Browser accountant(host);
    accountant.login_offered("accountant");
    long seen = listed(accountant);
    ASSERT_GT(seen, 0);

    for (const char* ending : {"logout", "a new login on the same browser"}) {
        SCOPED_TRACE(ending);
        Browser clerk(host);
        clerk.login_offered("clerk");
        ASSERT_EQ(clerk.open("TARInvoice").status, 200);
        auto form = clerk.event({{"action", "press"}, {"control", "?INSERT"}});
        ASSERT_EQ(form.status, 200) << form.raw;
        ASSERT_EQ(number(blank), before + 1) << "the form writes its header as it opens";
        EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.QZPROVISIONAL"), 1);
        // The accountant's list does not offer it.
        EXPECT_EQ(listed(accountant), seen);
        if (std::string(ending) == "logout")
            ASSERT_EQ(clerk.post("/api/logout", json::object()).status, 200);
        else
            clerk.login_offered("clerk");
        EXPECT_EQ(number(blank), before);
        EXPECT_EQ(number("SELECT COUNT(*) FROM DBA.QZPROVISIONAL"), 0);
    }
}

}  // namespace
