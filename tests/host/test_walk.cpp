// A walk through the whole menu as a user with every grant would take it, on
// the demo data of each engine: every menu window opens as itself; in every
// list Insert, Change and Delete on the first row (No to the question) open
// the real form, and each enabled button of those forms answers without an
// error box. A press that opens a stand-in (a window captioned with a bare
// procedure name, or one offering nothing but a way out) or answers with a
// database failure fails the walk, naming where it happened.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/db_fixture.h"
#include "test_windows.h"

namespace {

using hosttest::Browser;
using hosttest::Harness;
using nlohmann::json;

// The buttons that end a form; the walk leaves a form with Cancel once its
// other buttons are pressed.
const std::set<std::string> kLeave = {"?OK", "?CANCEL", "?CLOSE", "?EXIT", "?SELECT"};

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class Walk {
  public:
    Walk(Harness& host, std::string login) : host_(host), login_(std::move(login)) { fresh(); }

    int windows = 0, presses = 0;

    void entry(const std::string& procedure) {
        where_ = procedure;
        b_->open(procedure);
        json r = answered(b_->get("/api/state?wait=1").body);
        const json* w = top(r);
        if (!w) return;  // a refusal or a process that ran and closed
        if (!real(*w, procedure)) return leave_all();
        ++windows;
        if (std::getenv("WALK_TRACE")) {
            std::cerr << procedure << ": " << w->value("caption", "");
            for (const json& c : (*w)["controls"])
                if (c.value("kind", "") == "button")
                    std::cerr << " " << c.value("use", "") << (usable(c) ? "" : "(off)" + c.dump());
            std::cerr << "\n";
        }
        if (has_usable(*w, "?INSERT") || has_usable(*w, "?CHANGE") || has_usable(*w, "?DELETE"))
            walk_list(*w);
        leave_all();
    }

  private:
    Harness& host_;
    std::string login_;
    std::unique_ptr<Browser> b_;
    std::string where_;

    void fresh() {
        b_ = std::make_unique<Browser>(host_);
        b_->login_ready(login_);
    }

    static const json* top(const json& reply) {
        const json& ws = reply["state"]["windows"];
        if (!ws.is_array() || ws.empty()) return nullptr;
        return &ws.back();
    }
    static size_t count(const json& reply) {
        const json& ws = reply["state"]["windows"];
        return ws.is_array() ? ws.size() : 0;
    }
    static const json* control(const json& w, const std::string& use) {
        for (const json& c : w["controls"])
            if (upper(c.value("use", "")) == upper(use)) return &c;
        return nullptr;
    }
    static bool usable(const json& c) { return c.value("usable", true) && !c.value("disabled", false); }
    static bool has_usable(const json& w, const std::string& use) {
        const json* c = control(w, use);
        return c && usable(*c);
    }

    // Answers every message box; a database failure or the stop box fails the walk.
    json answered(json reply) {
        for (int n = 0; n < 20; ++n) {
            if (reply.value("busy", false) || reply["state"].value("busy", false)) {
                reply = b_->get("/api/state?wait=1").body;
                continue;
            }
            const json& ms = reply["state"]["messages"];
            if (!ms.is_array() || ms.empty()) return reply;
            const json& m = ms.back();
            std::string title = m.value("title", ""), text = m.value("text", "");
            if (m.value("stop", false) || title == "File Error")
                ADD_FAILURE() << where_ << ": error box \"" << title << "\": " << text;
            std::string answer;
            for (const char* b : {"No", "Cancel", "Ok", "Ignore", "Yes"})
                for (const json& x : m["buttons"])
                    if (answer.empty() && x.get<std::string>() == b) answer = b;
            reply = b_->event({{"action", "answer"}, {"button", answer.empty() ? "Ok" : answer}}).body;
        }
        ADD_FAILURE() << where_ << ": messages without end";
        return reply;
    }

    // A window as itself: not captioned with a bare procedure name, and
    // offering more than a way out.
    bool real(const json& w, const std::string& what) {
        std::string caption = w.value("caption", "");
        bool bare =
            !caption.empty() && caption.find(' ') == std::string::npos &&
            (caption == what || (caption.size() > 1 && std::islower(static_cast<unsigned char>(caption[0])) &&
                                 std::isupper(static_cast<unsigned char>(caption[1]))));
        int offered = 0;
        for (const json& c : w["controls"]) {
            std::string kind = c.value("kind", "");
            if (!usable(c) || c.value("hidden", false)) continue;
            if (kind == "button" && kLeave.count(upper(c.value("use", ""))) &&
                upper(c.value("use", "")) != "?OK")
                continue;
            // A list offers what it shows; an empty one under nothing else is a stand-in.
            if (kind == "list" && c.contains("rows") && !c["rows"].empty()) ++offered;
            if (kind == "button" || kind == "entry" || kind == "droplist" || kind == "check" ||
                kind == "option" || kind == "text" || kind == "spin" || kind == "dropcombo")
                ++offered;
        }
        if (bare) ADD_FAILURE() << where_ << ": a stand-in captioned \"" << caption << "\"";
        if (offered == 0) ADD_FAILURE() << where_ << ": \"" << caption << "\" offers nothing but a way out";
        return !bare && offered > 0;
    }

    // The window's first list that shows rows.
    static const json* first_list(const json& w) {
        for (const json& c : w["controls"])
            if (c.value("kind", "") == "list" && usable(c) && c.contains("rows") && !c["rows"].empty())
                return &c;
        return nullptr;
    }

    json press(const std::string& use) {
        ++presses;
        if (std::getenv("WALK_TRACE")) std::cerr << "press " << where_ << "\n";
        b_->event({{"action", "press"}, {"control", use}});
        return answered(b_->get("/api/state?wait=1").body);
    }

    void walk_list(const json& list) {
        const int id = list.value("id", 0);
        const std::string base = where_;
        for (const char* button : {"?INSERT", "?CHANGE", "?DELETE"}) {
            json now = answered(b_->get("/api/state?wait=1").body);
            const json* w = top(now);
            if (!w || w->value("id", 0) != id) return;
            if (!has_usable(*w, button)) continue;
            if (std::string(button) != "?INSERT") {
                const json* rows = first_list(*w);
                if (!rows) continue;
                b_->event({{"action", "pickrow"}, {"control", rows->value("number", 0)}, {"row", 1}});
            }
            where_ = base + " " + button;
            size_t before = count(now);
            json r = press(button);
            if (count(r) > before) form(r, before);
            where_ = base;
        }
    }

    // A form a list opened: on each of its tabs each enabled button but those
    // that end it, then Cancel.
    void form(json r, size_t depth) {
        const json* w = top(r);
        if (!w || !real(*w, where_)) return close_to(depth);
        ++windows;
        const int id = w->value("id", 0);
        std::vector<std::pair<std::string, int>> tabs = {{"", 0}};
        for (const json& c : (*w)["controls"])
            if (c.value("kind", "") == "sheet" && c.contains("tabs"))
                for (size_t i = 1; i <= c["tabs"].size(); ++i) tabs.push_back({c.value("use", ""), int(i)});
        const std::string base = where_;
        std::set<std::string> pressed;
        for (const auto& [sheet, tab] : tabs) {
            auto on_tab = [&, sheet = sheet, tab = tab]() -> std::optional<json> {
                if (!sheet.empty()) b_->event({{"action", "tab"}, {"control", sheet}, {"tab", tab}});
                json now = answered(b_->get("/api/state?wait=1").body);
                const json* t = top(now);
                if (!t || t->value("id", 0) != id) return std::nullopt;
                return now;
            };
            auto now = on_tab();
            if (!now) break;
            std::vector<std::string> buttons;
            for (const json& c : (*top(*now))["controls"])
                if (c.value("kind", "") == "button" && usable(c) && !c.value("use", "").empty() &&
                    !kLeave.count(upper(c.value("use", ""))) && !pressed.count(c.value("use", "")))
                    buttons.push_back(c.value("use", ""));
            for (const std::string& use : buttons) {
                auto again = on_tab();
                if (!again) break;
                const json* c = control(*top(*again), use);
                if (!c || !usable(*c)) continue;
                pressed.insert(use);
                where_ = base + " " + use;
                json after = press(use);
                if (count(after) > depth + 1) {
                    if (const json* opened = top(after)) {
                        if (real(*opened, where_)) ++windows;
                    }
                    close_to(depth + 1);
                }
                where_ = base;
            }
        }
        close_to(depth);
    }

    // Leaves windows until `depth` remain: Cancel, Exit or the close box.
    void close_to(size_t depth) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            json now = answered(b_->get("/api/state?wait=1").body);
            if (count(now) <= depth) return;
            const json* w = top(now);
            std::string way = "close";
            for (const char* b : {"?Cancel", "?CANCEL", "?EXIT", "?Exit", "?CLOSE"})
                if (way == "close" && has_usable(*w, b)) way = b;
            if (attempt % 2 == 1) way = "close";
            if (way == "close")
                answered(b_->event({{"action", "close"}, {"window", w->value("id", 0)}}).body);
            else
                answered(b_->event({{"action", "press"}, {"control", way}}).body);
        }
        ADD_FAILURE() << where_ << ": the window cannot be left";
        fresh();
    }

    void leave_all() { close_to(0); }
};

class MenuWalk : public ::testing::TestWithParam<std::string> {};

TEST_P(MenuWalk, EveryWindowAndEveryUpdateButtonOpensTheRealThing) {
    dbtest::TestDatabase db(GetParam());
    Harness::Options options;
    options.demo = true;
    options.database = db.setting();
    Harness host(options);
    // The demo login that holds every item of every rights list.
    Walk walk(host, "accountant");
    Browser menu(host);
    menu.login_ready("accountant");
    auto groups = menu.get("/api/menu");
    ASSERT_EQ(groups.status, 200) << groups.raw;
    int entries = 0;
    for (const json& g : groups.body["groups"])
        for (const json& e : g["entries"]) {
            if (!e.value("enabled", true)) continue;
            std::string p = e.value("procedure", "");
            if (p.rfind("Test", 0) == 0) continue;  // the host tests' own windows
            ++entries;
            walk.entry(p);
        }
    EXPECT_GT(entries, 50);
    RecordProperty("windows", walk.windows);
    RecordProperty("presses", walk.presses);
    std::cout << "walk on " << GetParam() << ": " << entries << " menu entries, " << walk.windows
              << " windows, " << walk.presses << " buttons pressed\n";
}

INSTANTIATE_TEST_SUITE_P(Engines, MenuWalk, ::testing::ValuesIn(dbtest::test_engines()),
                         dbtest::engine_test_name);

}  // namespace
