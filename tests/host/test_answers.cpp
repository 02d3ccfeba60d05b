// What the host's answers hold and refuse: text that is not UTF-8 coming in
// and stored, the windows unchanged since the client's last answer, and the
// windows one session may have open.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "appframe/filemanager.h"
#include "db/connection.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::control;
using hosttest::Harness;
using hosttest::top_window;
using nlohmann::json;

// Zü and the first two bytes of a three-byte character.
const std::string kHalfCharacter = "\x5A\xC3\xBC\xE2\x98";
const std::string kReplacement = "\xEF\xBF\xBD";

int window_id(const json& reply) {
    return top_window(reply)["id"];
}

struct BadText {
    const char* name;
    std::string bytes;
};

class NotUtf8 : public ::testing::TestWithParam<BadText> {
  protected:
    static Harness* host;
    static void SetUpTestSuite() { host = new Harness; }
    static void TearDownTestSuite() {
        delete host;
        host = nullptr;
    }
};
Harness* NotUtf8::host = nullptr;

TEST_P(NotUtf8, TextFromTheBrowserIsRefusedAndNothingChanges) {
    Browser alice(*host);
    alice.login_ready("alice");
    auto note = alice.open("TestNote");
    ASSERT_EQ(note.status, 200) << note.raw;
    int w = window_id(note.body);
    // The bytes go into the JSON text as they are: no JSON library would write them.
    std::string body = R"({"action":"type","window":)" + std::to_string(w) +
                       R"(,"control":"?Loc:Name","text":")" + GetParam().bytes + R"("})";
    auto typed = alice.post_raw("/api/event", body, {{"Origin", host->origin()}});
    EXPECT_EQ(typed.status, 400) << typed.raw;
    EXPECT_NE(typed.body.value("error", "").find("UTF-8"), std::string::npos) << typed.raw;
    auto st = alice.get("/api/state");
    EXPECT_EQ(control(top_window(st.body), "?Loc:Name").value("value", ""), "");
    EXPECT_EQ(st.body["state"]["version"], note.body["state"]["version"]);

    Browser stranger(*host);
    auto login =
        stranger.post_raw("/api/login", R"({"login":"alice)" + GetParam().bytes + R"(","password":"x"})",
                          {{"Origin", host->origin()}});
    EXPECT_EQ(login.status, 400);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotUtf8,
    ::testing::Values(BadText{"HalfACharacter", kHalfCharacter}, BadText{"LoneContinuation", "ab\x80"},
                      BadText{"Overlong", "\xC0\xAF"}, BadText{"Surrogate", "\xED\xA0\x80"},
                      BadText{"PastTheLastCodePoint", "\xF4\x90\x80\x80"}, BadText{"NeverInUtf8", "\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// The module's own transaction type list over the demo data.
class StoredText : public ::testing::Test {
  protected:
    StoredText() : host(demo()) {}
    static Harness::Options demo() {
        Harness::Options o;
        o.demo = true;
        return o;
    }
    Harness host;

    // The cells of the type list's rows as the accountant sees them.
    static std::vector<std::string> type_codes(const json& reply) {
        std::vector<std::string> codes;
        const json& list = control(top_window(reply), "?LIST");
        if (!list.contains("rows")) return codes;
        for (const json& r : list["rows"]) codes.push_back(r["cells"][0]);
        return codes;
    }
};

TEST_F(StoredText, AValueThatIsNotUtf8IsShownWithTheReplacementCharacter) {
    // Written by hand past the host, as an older program might have left it.
    af::connection().execute(
        "INSERT INTO DBA.RPTRTYPE (TrType, SiteID, Description, Numbering, TransCode, DC, RP_, AppSetID, "
        "System_, XRType, XRTypeTax, UseOrder, CL, TaxCalc, UseProject, EntityID) "
        "VALUES (?, 'HQ', ?, '1', 3, 'D', 1, 'AR1', 0, 'COM', 'COM', 0, 0, 'N', 0, 'TRADING')",
        {rt::Value(kHalfCharacter), rt::Value("Half " + kHalfCharacter)});
    af::connection().execute("INSERT INTO DBA.RPTRTYPEUSERS (TrType, LoginID) VALUES (?, 'accountant')",
                             {rt::Value(kHalfCharacter)});

    Browser first(host), second(host);
    first.login_ready("accountant");
    second.login_ready("accountant");
    auto other = second.open("TestNote");
    ASSERT_EQ(other.status, 200) << other.raw;
    ASSERT_EQ(first.open("TRPTRType").status, 200);
    // It sorts last.
    auto list = first.event({{"action", "scroll"}, {"control", "?LIST"}, {"scroll", "bottom"}});
    ASSERT_EQ(list.status, 200) << list.raw;
    std::vector<std::string> codes = type_codes(list.body);
    bool shown = false;
    for (const std::string& c : codes)
        if (c.rfind("Z\xC3\xBC", 0) == 0 && c.find(kReplacement) != std::string::npos) shown = true;
    EXPECT_TRUE(shown) << list.raw.substr(0, 2000);
    // Every later answer of the session still comes, and the other session's too.
    EXPECT_EQ(first.get("/api/state").status, 200);
    EXPECT_EQ(second.get("/api/state").status, 200);
}

TEST_F(StoredText, ATypeCodeTypedWithCharactersOfSeveralBytesIsListedForTheNextLogin) {
    Browser accountant(host);
    accountant.login_ready("accountant");
    auto list = accountant.open("TRPTRType");
    ASSERT_EQ(list.status, 200) << list.raw;
    auto form = accountant.event({{"action", "press"}, {"control", "?INSERT"}});
    ASSERT_EQ(form.status, 200) << form.raw;
    for (auto [use, text] :
         {std::pair{"?RPT1:TrType", "Z\xC3\xBC\xE2\x98\x83"}, std::pair{"?RPT1:Description", "Snowman Sales"},
          std::pair{"?RPT1:AppSetID", "AR1"}}) {
        auto typed = accountant.event({{"action", "type"}, {"control", use}, {"text", text}});
        ASSERT_EQ(typed.status, 200) << use << ": " << typed.raw;
    }
    auto saved = accountant.event({{"action", "press"}, {"control", "?OK"}});
    ASSERT_EQ(saved.status, 200) << saved.raw;
    // Whatever the form said of the code, its answers keep coming.
    for (int i = 0; i < 5 && !saved.body["state"]["messages"].empty(); ++i) {
        saved = accountant.event({{"action", "answer"}, {"button", "Ok"}});
        ASSERT_EQ(saved.status, 200) << saved.raw;
    }

    Browser next(host);
    next.login_ready("accountant");
    auto again = next.open("TRPTRType");
    ASSERT_EQ(again.status, 200) << again.raw;
    EXPECT_FALSE(type_codes(again.body).empty());
    EXPECT_EQ(accountant.get("/api/state").status, 200);
}

TEST(ChangedWindows, WithSinceOnlyTheWindowsThatChangedComeInFull) {
    Harness host;
    Browser alice(host);
    alice.login_ready("alice");
    auto list = alice.open("TestList");
    auto note = alice.open("TestNote");
    ASSERT_EQ(note.status, 200) << note.raw;
    int list_id = window_id(list.body), note_id = window_id(note.body);
    uint64_t stamp = note.body["state"]["stamp"];

    auto typed = alice.event({{"action", "type"},
                              {"window", note_id},
                              {"control", "?Loc:Name"},
                              {"text", "Ann"},
                              {"since", stamp}});
    ASSERT_EQ(typed.status, 200) << typed.raw;
    std::map<int, json> by_id;
    for (const json& w : typed.body["state"]["windows"]) by_id[w["id"]] = w;
    ASSERT_EQ(by_id.size(), 2u);
    EXPECT_EQ(by_id[list_id],
              json({{"id", list_id}, {"thread", by_id[list_id]["thread"]}, {"unchanged", true}}));
    EXPECT_EQ(control(by_id[note_id], "?Loc:Name")["value"], "Ann");

    // Nothing changed since the last answer: every window is a stub; without "since" all come in full.
    uint64_t latest = typed.body["state"]["stamp"];
    auto quiet = alice.get("/api/state?since=" + std::to_string(latest));
    ASSERT_EQ(quiet.status, 200) << quiet.raw;
    for (const json& w : quiet.body["state"]["windows"]) EXPECT_TRUE(w.value("unchanged", false)) << w.dump();
    auto whole = alice.get("/api/state");
    for (const json& w : whole.body["state"]["windows"]) {
        EXPECT_FALSE(w.contains("unchanged"));
        EXPECT_TRUE(w.contains("controls"));
    }
    // A stamp the session never gave gets everything; a malformed one is refused.
    auto unknown = alice.get("/api/state?since=" + std::to_string(latest + 1000));
    for (const json& w : unknown.body["state"]["windows"]) EXPECT_TRUE(w.contains("controls"));
    EXPECT_EQ(alice.get("/api/state?since=abc").status, 400);
    EXPECT_EQ(alice.event({{"action", "focus"}, {"control", "?Loc:Name"}, {"since", "1"}}).status, 400);
    EXPECT_EQ(alice.post("/api/reload", {{"since", -1}}).status, 400);
}

int process_threads() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

TEST(SessionLimits, TheWindowPastTheLimitIsRefusedAndStartsNoThread) {
    Harness host;
    Browser alice(host);
    alice.login_ready("alice");
    for (int i = 0; i < 64; ++i) {
        auto r = alice.open("TestNote");
        ASSERT_EQ(r.status, 200) << "opening " << i + 1 << ": " << r.raw;
    }
    int threads = process_threads();
    for (int i = 0; i < 10; ++i) {
        auto refused = alice.open("TestNote");
        EXPECT_EQ(refused.status, 409) << refused.raw;
        EXPECT_NE(refused.body.value("error", "").find("64 windows"), std::string::npos) << refused.raw;
    }
    EXPECT_EQ(alice.get("/api/state").body["state"]["windows"].size(), 64u);
    EXPECT_LE(process_threads(), threads) << "a refused opening starts no thread";
    // Another session has its own allowance; closing a window makes room again.
    Browser bob(host);
    bob.login_ready("bob");
    EXPECT_EQ(bob.open("TestNote").status, 200);
    auto st = alice.get("/api/state");
    int first = st.body["state"]["windows"][0]["id"];
    ASSERT_EQ(alice.event({{"action", "close"}, {"window", first}}).status, 200);
    EXPECT_EQ(alice.open("TestNote").status, 200);
}

// The bound holds for windows that other windows open as well: a list's
// button opening a form over it is refused with a message past the bound,
// and answering it leaves the session as it was.
TEST(SessionLimits, WindowsOpenedFromOtherWindowsCountTowardTheBound) {
    Harness host;
    Browser alice(host);
    alice.login_ready("alice");
    std::vector<int> lists;
    for (int i = 0; i < 40; ++i) {
        auto r = alice.open("TestList");
        ASSERT_EQ(r.status, 200) << r.raw;
        lists.push_back(window_id(r.body));
    }
    int refused = 0;
    for (int list : lists) {
        auto pressed = alice.event({{"action", "press"}, {"window", list}, {"control", "?Open"}});
        ASSERT_EQ(pressed.status, 200) << pressed.raw;
        const json& messages = pressed.body["state"]["messages"];
        if (messages.empty()) continue;
        ++refused;
        EXPECT_EQ(
            messages[0]["text"],
            "This session has 64 windows open, as many as it may have: close some before opening another.");
        EXPECT_EQ(messages[0]["title"], "Too Many Windows");
        auto answered = alice.event({{"action", "answer"}, {"button", "Ok"}});
        ASSERT_EQ(answered.status, 200) << answered.raw;
        EXPECT_EQ(answered.body["state"]["windows"].size(), 64u);
        EXPECT_EQ(top_window(answered.body)["caption"], "Numbers");
    }
    EXPECT_EQ(refused, 16);
    auto st = alice.get("/api/state");
    EXPECT_EQ(st.body["state"]["windows"].size(), 64u);
    // A form's own child is refused the same way.
    int note = window_id(st.body);
    for (const json& w : st.body["state"]["windows"])
        if (w["caption"] == "Customer Note") note = w["id"];
    auto child = alice.event({{"action", "press"}, {"window", note}, {"control", "?Child"}});
    ASSERT_EQ(child.status, 200) << child.raw;
    ASSERT_EQ(child.body["state"]["messages"].size(), 1u) << child.raw;
    alice.event({{"action", "answer"}, {"button", "Ok"}});
    EXPECT_EQ(alice.get("/api/state").body["state"]["windows"].size(), 64u);
}

}  // namespace
