// The host's protocol through a real server on loopback: who may ask, what is
// refused (and that a refusal changes nothing), the menu guard, threads side
// by side, prints, reload and the end of a session.
#include <gtest/gtest.h>

#include <thread>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::control;
using hosttest::Harness;
using hosttest::top_window;
using nlohmann::json;

// GoogleTest builds a new fixture object for each TEST_F, so each test gets its own Harness and
// each Browser made on it stands for a separate client with its own cookie.
class HostServer : public ::testing::Test {
  protected:
    Harness host;

    // A ready session of alice with the note form open.
    json open_note(Browser& b) {
        // The login comes first because opening a procedure needs a session. The returned reply
        // doubles as the baseline: tests take the window id from it, and some compare the later
        // state with it.
        b.login_ready("alice");
        auto r = b.open("TestNote");
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns json. A failed opening is recorded and the test goes on.
        EXPECT_EQ(r.status, 200) << r.raw;
        EXPECT_EQ(top_window(r.body)["caption"], "Customer Note");
        return r.body;
    }
    // The json value converts to int implicitly; the json library throws if the id is not a
    // number.
    static int window_id(const json& reply) { return top_window(reply)["id"]; }
};

// The same event, valid for Alice's open window, is sent by each caller, so only the session
// differs. Alice's own state is read at the end to prove that none of them reached the field.
TEST_F(HostServer, RequestsWithoutAValidSessionAreRefused) {
    Browser stranger(host);
    Browser alice(host);
    json note = open_note(alice);
    int w = window_id(note);
    json type = {{"action", "type"}, {"window", w}, {"control", "?Loc:Name"}, {"text", "Mallory"}};

    // No token, a made-up one, and a token of a session that has logged out.
    EXPECT_EQ(stranger.get("/api/state").status, 401);
    EXPECT_EQ(stranger.event(type).status, 401);
    // The cookie has the name in use but a value that no login handed out, so it must count the
    // same as no cookie.
    stranger.cookie = "debko_session=" + std::string(64, 'a');
    EXPECT_EQ(stranger.event(type).status, 401);
    Browser gone(host);
    gone.login_ready("bob");
    // The cookie is copied before the logout and put back after it, so the next request carries
    // the ended session's token whatever the logout did to the browser's copy.
    std::string old = gone.cookie;
    ASSERT_EQ(gone.post("/api/logout", json::object()).status, 200);
    gone.cookie = old;
    EXPECT_EQ(gone.event(type).status, 401);
    // Another session's window is unknown in this one.
    Browser bob(host);
    bob.login_ready("bob");
    // Bob's session is valid, so the answer is 404 and not 401: window ids are looked up among the
    // caller's own windows.
    EXPECT_EQ(bob.event(type).status, 404);

    auto st = alice.get("/api/state");
    // The default "" makes a control without a value read the same as an empty one.
    EXPECT_EQ(control(top_window(st.body), "?Loc:Name").value("value", ""), "") << "nothing was typed";
}

TEST_F(HostServer, StateChangesNeedJsonAndThisHostsOrigin) {
    Browser alice(host);
    json note = open_note(alice);
    // One valid press is built once and reused as it is, so each refusal below can come only from
    // the headers sent with it.
    std::string body = json{{"action", "press"}, {"window", window_id(note)}, {"control", "?Greet"}}.dump();
    auto cross = alice.post_raw("/api/event", body, {{"Origin", "http://evil.example"}});
    EXPECT_EQ(cross.status, 403);
    auto none = alice.post_raw("/api/event", body, {});
    EXPECT_EQ(none.status, 403);
    // The origin is right here, which leaves the content type as the reason: 415 instead of 403.
    auto form =
        alice.post_raw("/api/event", body, {{"Origin", host.origin()}, {"Content-Type", "text/plain"}});
    EXPECT_EQ(form.status, 415);
    // A matching Origin is not enough; the Host header is checked as well, and a foreign one gives
    // 403.
    auto other_host =
        alice.post_raw("/api/event", body, {{"Origin", host.origin()}, {"Host", "evil.example"}});
    EXPECT_EQ(other_host.status, 403);
    auto st = alice.get("/api/state");
    EXPECT_EQ(control(top_window(st.body), "?Loc:Greeting").value("value", ""), "") << "Greet never ran";
    // An equal version shows more than the empty greeting does: neither the refused posts nor the
    // read itself counted as a change of state.
    EXPECT_EQ(st.body["state"]["version"], note["state"]["version"]);
}

TEST_F(HostServer, BadRequestsGetAClearErrorAndChangeNothing) {
    Browser alice(host);
    json note = open_note(alice);
    int w = window_id(note);
    // The text stops after the colon, so it cannot be parsed as JSON. The reply must still carry a
    // readable error.
    auto malformed = alice.post_raw("/api/event", "{\"action\": ", {{"Origin", host.origin()}});
    EXPECT_EQ(malformed.status, 400);
    EXPECT_FALSE(malformed.body.value("error", "").empty());
    // An id 1000 above the open window's stands for a window this session does not have, which is
    // 404. A missing control in an existing window is 409 instead, and its error names the
    // control.
    auto unknown_window = alice.event({{"action", "press"}, {"window", w + 1000}, {"control", "?Greet"}});
    EXPECT_EQ(unknown_window.status, 404);
    auto unknown_control = alice.event({{"action", "press"}, {"window", w}, {"control", "?Nothing"}});
    EXPECT_EQ(unknown_control.status, 409);
    EXPECT_NE(unknown_control.body.value("error", "").find("?Nothing"), std::string::npos);
    auto st = alice.get("/api/state");
    // The whole windows array is compared, so a change in any reported field of the note would
    // fail the test.
    EXPECT_EQ(st.body["state"]["windows"], note["state"]["windows"]);
}

TEST_F(HostServer, DisabledButtonAndNotWaitingWindowRefuseEvents) {
    Browser alice(host);
    json note = open_note(alice);
    int parent = window_id(note);
    auto locked = alice.event({{"action", "press"}, {"window", parent}, {"control", "?Locked"}});
    EXPECT_EQ(locked.status, 409);
    // The status alone would not show whether the button's code ran before the refusal; the
    // counter does.
    EXPECT_EQ(hosttest::counters().locked_presses, 0);

    // A child form over the note: the note no longer waits for input.
    auto child = alice.event({{"action", "press"}, {"window", parent}, {"control", "?Child"}});
    ASSERT_EQ(child.status, 200) << child.raw;
    // A different id on top proves the child opened. Without that, the refusal expected next would
    // have no ground.
    ASSERT_NE(window_id(child.body), parent);
    auto below =
        alice.event({{"action", "type"}, {"window", parent}, {"control", "?Loc:Name"}, {"text", "X"}});
    EXPECT_EQ(below.status, 409);
    auto st = alice.get("/api/state");
    // Both windows are checked, because text refused for the note could also have landed in the
    // child on top of it.
    for (const json& win : st.body["state"]["windows"])
        EXPECT_EQ(control(win, "?Loc:Name").value("value", ""), "") << "window " << win["id"];
}

TEST_F(HostServer, TypedValueThatDoesNotFitIsAnsweredInsideTheWindow) {
    Browser alice(host);
    json note = open_note(alice);
    int w = window_id(note);
    // The request itself is well formed, so the status is 200. The value "12x.5" is turned down by
    // the window, which shows up as one message in the state.
    auto r = alice.event({{"action", "type"}, {"window", w}, {"control", "?Loc:Amount"}, {"text", "12x.5"}});
    ASSERT_EQ(r.status, 200) << r.raw;
    ASSERT_EQ(r.body["state"]["messages"].size(), 1u);
    // The answer carries no window id, only the button. It clears the message before the field is
    // typed into again.
    auto ok = alice.event({{"action", "answer"}, {"button", "Ok"}});
    ASSERT_EQ(ok.status, 200);
    // The refused text must not survive in part: reading "12x.5" up to the first bad character
    // would leave 12 in the field.
    EXPECT_EQ(control(top_window(ok.body), "?Loc:Amount")["value"].get<std::string>().find("12"),
              std::string::npos);
    auto good =
        alice.event({{"action", "type"}, {"window", w}, {"control", "?Loc:Amount"}, {"text", "12.5"}});
    // 12.5 comes back formatted with two decimals as 12.50. Searching for it instead of comparing
    // allows for padding around the number.
    EXPECT_NE(control(top_window(good.body), "?Loc:Amount")["value"].get<std::string>().find("12.50"),
              std::string::npos);
}

TEST_F(HostServer, OnlyMenuEntriesOpenAndTheHostGuardChecksAccess) {
    Browser alice(host);
    alice.login_ready("alice");
    auto r = alice.open("TARInvoice");
    EXPECT_EQ(r.status, 404);
    EXPECT_TRUE(alice.get("/api/state").body["state"]["windows"].empty());

    Browser trainee(host);
    trainee.login_ready("trainee");
    auto menu = trainee.get("/api/menu");
    ASSERT_EQ(menu.status, 200);
    // The menu marks the entries as disabled, but a client can still ask for one. The opening
    // below does so and shows that the check is made again on the server.
    for (const json& g : menu.body["groups"])
        for (const json& e : g["entries"]) EXPECT_FALSE(e["enabled"]) << e["procedure"];
    auto denied = trainee.open("TestNote");
    // A denied access is an answer within the session, not a protocol error: status 200, no window
    // and one message to acknowledge.
    ASSERT_EQ(denied.status, 200) << denied.raw;
    EXPECT_TRUE(denied.body["state"]["windows"].empty());
    ASSERT_EQ(denied.body["state"]["messages"].size(), 1u);
    auto answered = trainee.event({{"action", "answer"}, {"button", "Ok"}});
    EXPECT_TRUE(answered.body["state"]["windows"].empty());
    EXPECT_TRUE(answered.body["state"]["messages"].empty());
}

TEST_F(HostServer, MenuOpeningsRunSideBySideAndReloadReachesEachWindow) {
    Browser alice(host);
    alice.login_ready("alice");
    auto list = alice.open("TestList");
    auto note = alice.open("TestNote");
    // Two windows at once show that the second opening neither replaced the first nor waited for
    // it to close.
    ASSERT_EQ(note.body["state"]["windows"].size(), 2u);
    int list_id = window_id(list.body), note_id = window_id(note.body);
    // Switching to the list's tab makes it the active window.
    auto back = alice.event({{"action", "activate"}, {"window", list_id}});
    ASSERT_EQ(back.status, 200) << back.raw;
    EXPECT_EQ(back.body["state"]["active"], list_id);
    // The list is active at this point, so the note can get the reload only if it goes to windows
    // other than the active one.
    auto reload = alice.post("/api/reload", json::object());
    ASSERT_EQ(reload.status, 200) << reload.raw;
    // Counts the matches, so that a note missing from the reply fails the test instead of skipping
    // the check in the loop.
    int seen = 0;
    for (const json& w : reload.body["state"]["windows"]) {
        if (w["id"] != note_id) continue;
        EXPECT_EQ(control(w, "?Loc:Greeting")["value"], "Reloaded 1");
        ++seen;
    }
    EXPECT_EQ(seen, 1);
}

TEST_F(HostServer, ListsPageThroughTheirRows) {
    Browser alice(host);
    alice.login_ready("alice");
    auto r = alice.open("TestList");
    int w = window_id(r.body);
    const json& list = control(top_window(r.body), "?List");
    EXPECT_EQ(list["totalRows"], 250);
    // The reply carries one page of 10 rows, while totalRows gives the full 250.
    EXPECT_EQ(list["rows"].size(), 10u);
    auto bottom =
        alice.event({{"action", "scroll"}, {"window", w}, {"control", "?List"}, {"scroll", "bottom"}});
    const json& l2 = control(top_window(bottom.body), "?List");
    // Rows are numbered from 1, so the last page of 10 starts at 250 - 10 + 1 = 241.
    EXPECT_EQ(l2["firstRow"], 241);
    EXPECT_EQ(l2["rows"].back()["cells"][1], "Row 250");
    // Row 120 lies outside the page on show, 241 to 250: the number counts from the start of the
    // list, not from the top of the page.
    auto pick = alice.event({{"action", "pickrow"}, {"window", w}, {"control", "?List"}, {"row", 120}});
    EXPECT_EQ(control(top_window(pick.body), "?List")["selected"], 120);
}

TEST_F(HostServer, PrintsReachOnlyTheirSessionAndGoAtLogout) {
    Browser alice(host), bob(host);
    json note = open_note(alice);
    bob.login_ready("bob");
    auto printed = alice.event({{"action", "press"}, {"window", window_id(note)}, {"control", "?Print"}});
    ASSERT_EQ(printed.body["pdfs"].size(), 1u) << printed.raw;
    std::string id = printed.body["pdfs"][0]["id"];
    auto pdf = alice.get("/api/pdf/" + id);
    ASSERT_EQ(pdf.status, 200);
    // rfind with position 0 matches only at the start, so this tests for the PDF signature as a
    // prefix.
    EXPECT_EQ(pdf.raw.rfind("%PDF", 0), 0u);
    EXPECT_EQ(pdf.headers.find("Cache-Control")->second, "no-store");
    // Bob gets 404, as for an id that does not exist, while Alice's old cookie after logout gives
    // 401, since the session is checked first.
    EXPECT_EQ(bob.get("/api/pdf/" + id).status, 404);
    std::string cookie = alice.cookie;
    alice.post("/api/logout", json::object());
    alice.cookie = cookie;
    EXPECT_EQ(alice.get("/api/pdf/" + id).status, 401);
}

TEST_F(HostServer, LogoutClosesTheWindowsFromTheTop) {
    Browser alice(host);
    json note = open_note(alice);
    alice.event({{"action", "press"}, {"window", window_id(note)}, {"control", "?Child"}});
    // Read after the child has opened, so the difference covers only what the logout tears down:
    // the note and the child, hence 2.
    int before = hosttest::counters().kills;
    ASSERT_EQ(alice.post("/api/logout", json::object()).status, 200);
    EXPECT_EQ(hosttest::counters().kills, before + 2) << "both forms ran their tear-down";
    EXPECT_EQ(alice.get("/api/state").status, 401);
}

TEST_F(HostServer, LogoutAnswersAFormsQuestionWithNoAndClosesEveryThread) {
    Browser alice(host);
    alice.login_ready("alice");
    ASSERT_EQ(alice.open("TestList").status, 200);
    auto ask = alice.open("TestAsk");
    ASSERT_EQ(ask.status, 200);
    // The typed text leaves the form with an unsaved change, so closing it raises a question. The
    // logout has to get past that with nobody there to answer.
    alice.event(
        {{"action", "type"}, {"window", window_id(ask.body)}, {"control", "?Loc:Text"}, {"text", "draft"}});
    int kills = hosttest::counters().kills;
    ASSERT_EQ(alice.post("/api/logout", json::object()).status, 200);
    EXPECT_EQ(hosttest::counters().kills, kills + 2) << "the list and the form ran their tear-down";
    EXPECT_EQ(hosttest::counters().saves, 0) << "nothing is saved on the way out";
}

TEST_F(HostServer, LoginGivesANewTokenAndRepeatedFailuresAreSlowed) {
    Browser alice(host);
    alice.login_ready("alice");
    std::string first = alice.cookie;
    // The second login comes from the same browser while its first session still stands. It must
    // replace that session, so the first token is refused below.
    ASSERT_EQ(alice.login("alice").status, 200);
    EXPECT_NE(alice.cookie, first);
    Browser old(host);
    old.cookie = first;
    EXPECT_EQ(old.get("/api/state").status, 401);

    Browser guesser(host);
    auto wrong = guesser.login("bob", "nope");
    auto unknown = guesser.login("nobody", "nope");
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(unknown.status, 401);
    EXPECT_EQ(wrong.body["error"], unknown.body["error"]) << "one refusal that does not tell why";
    // The third failure in a row from this browser: two tries named bob and one named nobody. The
    // next try is refused with 429 before the right password can count.
    guesser.login("bob", "nope");
    auto slowed = guesser.login("bob", Harness::kPassword);
    EXPECT_EQ(slowed.status, 429) << "even the right password waits after three failures";
    EXPECT_GT(slowed.body.value("retryAfter", 0), 0);
}

TEST(HostTls, AnAddressOffLoopbackIsServedOnlyOverHttps) {
    Harness host;  // the library and the store
    host::ServerOptions o;
    // The local variable host does not hide the namespace here, because a name before :: is looked
    // up only among namespaces and types.
    o.address = "0.0.0.0";
    o.port = 0;
    host::HostServer open_to_all(o, host.accounts());
    std::string error;
    EXPECT_FALSE(open_to_all.start(&error));
    EXPECT_NE(error.find("HTTPS"), std::string::npos);
    // With both files named, the start gets past the demand for HTTPS and fails on reading them,
    // so the error now speaks of the certificate.
    o.tls_cert = "/nonexistent/cert.pem";
    o.tls_key = "/nonexistent/key.pem";
    host::HostServer bad_cert(o, host.accounts());
    EXPECT_FALSE(bad_cert.start(&error));
    EXPECT_NE(error.find("certificate"), std::string::npos);
}

TEST(HostTimeout, AnIdleSessionEndsAndItsWindowsClose) {
    Harness::Options o;
    // With a limit of 300 ms and a sweep every 50 ms, the idle session should end about 300 to 350
    // ms after its last request, far within the 10 seconds allowed below.
    o.session_timeout = std::chrono::milliseconds(300);
    o.sweep_interval = std::chrono::milliseconds(50);
    Harness host(o);
    // Counted before the session exists: a slow machine may end it as soon as it stands.
    int before = hosttest::counters().kills;
    Browser alice(host);
    alice.login_ready("alice");
    ASSERT_EQ(alice.open("TestNote").status, 200);
    // The session leaves the store first; its windows then run their tear-down.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Both conditions are needed: waiting only for the empty store could read the counter before
    // the tear-down has run. On a timeout the loop just ends and the checks after it fail.
    while ((host.server().sessions().size() > 0 || hosttest::counters().kills == before) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(host.server().sessions().size(), 0u);
    EXPECT_EQ(hosttest::counters().kills, before + 1);
    EXPECT_EQ(alice.get("/api/state").status, 401);
}

}  // namespace

namespace {

struct LoopbackCase {
    const char* address;
    bool loopback;
};

class Loopback : public ::testing::TestWithParam<LoopbackCase> {};

TEST_P(Loopback, IsDecidedByTheAddressNotItsSpelling) {
    EXPECT_EQ(host::is_loopback(GetParam().address), GetParam().loopback) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(Addresses, Loopback,
                         ::testing::Values(LoopbackCase{"127.0.0.1", true}, LoopbackCase{"127.9.8.7", true},
                                           LoopbackCase{"::1", true}, LoopbackCase{"::ffff:127.0.0.1", true},
                                           LoopbackCase{"localhost", true},
                                           LoopbackCase{"127.example.org", false},
                                           LoopbackCase{"127.0.0.1.example.org", false},
                                           LoopbackCase{"0.0.0.0", false}, LoopbackCase{"::", false},
                                           LoopbackCase{"10.1.2.3", false},
                                           LoopbackCase{"::ffff:10.1.2.3", false}, LoopbackCase{"", false}));

// The address is the one the server listens on, host is the header a client sends; the port is
// fixed at 18436 in the test.
struct HostHeaderCase {
    const char* address;
    const char* host;
    bool ok;
};

class HostHeader : public ::testing::TestWithParam<HostHeaderCase> {};

TEST_P(HostHeader, NamesThisHostWithItsPort) {
    const HostHeaderCase& c = GetParam();
    // The function takes the header first and the address second, the reverse of the struct's
    // order. Both are strings, so a swap would still compile.
    EXPECT_EQ(host::host_header_ok(c.host, c.address, 18436), c.ok) << c.address << " / " << c.host;
}

INSTANTIATE_TEST_SUITE_P(Headers, HostHeader,
                         ::testing::Values(HostHeaderCase{"127.0.0.1", "127.0.0.1:18436", true},
                                           HostHeaderCase{"127.0.0.1", "localhost:18436", true},
                                           HostHeaderCase{"127.0.0.1", "[::1]:18436", true},
                                           HostHeaderCase{"127.0.0.1", "[::ffff:127.0.0.1]:18436", true},
                                           HostHeaderCase{"::1", "[::1]:18436", true},
                                           HostHeaderCase{"127.0.0.1", "127.0.0.1:18437", false},
                                           HostHeaderCase{"127.0.0.1", "127.0.0.1", false},
                                           HostHeaderCase{"127.0.0.1", "evil.example:18436", false},
                                           HostHeaderCase{"127.0.0.1", "127.example.org:18436", false},
                                           HostHeaderCase{"127.0.0.1", "[::ffff:10.0.0.1]:18436", false},
                                           HostHeaderCase{"127.0.0.1", "[127.0.0.1]:18436", false},
                                           HostHeaderCase{"127.0.0.1", "::1:18436", false},
                                           HostHeaderCase{"127.0.0.1", "", false},
                                           HostHeaderCase{"192.168.7.9", "192.168.7.9:18436", true},
                                           HostHeaderCase{"192.168.7.9", "127.0.0.1:18436", false},
                                           HostHeaderCase{"192.168.7.9", "localhost:18436", false},
                                           HostHeaderCase{"fd00::7", "[fd00::7]:18436", true}));

TEST(HostHeaderThroughTheServer, ABracketedLoopbackAddressIsAnswered) {
    Harness host;
    httplib::Client cli("127.0.0.1", host.port());
    std::string port = ":" + std::to_string(host.port());
    for (std::string name : {"[::ffff:127.0.0.1]", "[::1]", "localhost"}) {
        auto r = cli.Get("/api/session", {{"Host", name + port}});
        // The result is empty when no reply came, so it is checked before it is dereferenced.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << name;
    }
    auto other = cli.Get("/api/session", {{"Host", "127.example.org" + port}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 403);
}

TEST(HostTls, ANameThatOnlyStartsLikeLoopbackNeedsHttps) {
    Harness host;
    host::ServerOptions o;
    o.address = "127.example.org";
    o.port = 0;
    host::HostServer server(o, host.accounts());
    std::string error;
    EXPECT_FALSE(server.start(&error));
    // The text of the error matters: a start that failed because the name did not resolve would
    // also return false.
    EXPECT_NE(error.find("HTTPS"), std::string::npos) << error;
}

}  // namespace

namespace {

TEST(ModuleMenu, TheSalesRepFormOpensFromItsMenuEntryToAddOneAndIsGuarded) {
    Harness::Options o;
    o.demo = true;
    Harness host(o);
    Browser alice(host);
    alice.login_ready("alice");
    auto menu = alice.get("/api/menu");
    // Stays empty if no entry has both this procedure and this group, and the comparison with the
    // expected caption then fails.
    std::string caption;
    for (const json& g : menu.body["groups"])
        for (const json& e : g["entries"])
            if (e["procedure"] == "fSalesRep_Vesk" && g["group"] == host::kGroupSalesOrg)
                caption = e["caption"];
    auto form = alice.open("fSalesRep_Vesk");
    ASSERT_EQ(form.status, 200) << form.raw;
    EXPECT_EQ(caption, "Update the Sales Rep File");
    // Opened from the menu it adds a representative.
    EXPECT_EQ(top_window(form.body)["caption"], "Record Will Be Added");
    const int w = top_window(form.body)["id"];
    for (auto [use, text] : {std::pair{"?ARS5:SalesRepID", "RMENU"}, std::pair{"?ARS5:Name_", "Menu Rep"}})
        ASSERT_EQ(alice.event({{"action", "type"}, {"window", w}, {"control", use}, {"text", text}}).status,
                  200);
    auto saved = alice.event({{"action", "press"}, {"window", w}, {"control", "?OK"}});
    ASSERT_EQ(saved.status, 200) << saved.raw;
    // No message and no window left means that the form accepted the record and closed itself
    // after OK.
    EXPECT_TRUE(saved.body["state"]["messages"].empty()) << saved.raw;
    EXPECT_TRUE(saved.body["state"]["windows"].empty()) << saved.raw;
    // The query also asks for SpvID 'DEF', which the test never typed, so the form must have
    // filled it in when it added the record.
    EXPECT_EQ(
        af::connection()
            .query_value("SELECT COUNT(*) FROM DBA.ARSALESREP WHERE SalesRepID = 'RMENU' AND SpvID = 'DEF'")
            ->as_int(),
        1);

    Browser trainee(host);
    trainee.login_ready("trainee");
    auto denied = trainee.open("fSalesRep_Vesk");
    ASSERT_EQ(denied.status, 200) << denied.raw;
    EXPECT_TRUE(denied.body["state"]["windows"].empty());
    EXPECT_EQ(denied.body["state"]["messages"].size(), 1u);
}

}  // namespace
