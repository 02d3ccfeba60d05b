// protocol.cpp: JSON of window states and user actions (see protocol.h).
#include "host/protocol.h"

#include <array>
#include <utility>

#include "runtime/event.h"
#include "runtime/message.h"
#include "runtime/strings.h"

namespace host {

using nlohmann::json;

namespace {

// Turns a snapshot of a session's windows and messages into JSON, and a user's JSON back into an
// action. On the way out state_json builds each window through window_json and control_json,
// hashes the finished text and lets WindowChanges tell which windows the client already has. On
// the way in parse_action looks the name up in kActs, lets read_common fill the shared fields and
// then calls the reader of that table row. The readers return false with a message in error. What
// is kept between calls lies in WindowChanges, behind its mutex.
json control_json(const rt::ControlState& c) {
    // Number and kind go out for every control. A client has to read a missing key as the default:
    // no "usable" means usable, no "hidden" means shown.
    json j = {{"number", c.number}, {"kind", c.kind}};
    // Only what differs from the default goes out: states of big forms stay small.
    if (c.parent) j["parent"] = c.parent;
    if (!c.use.empty()) j["use"] = c.use;
    if (!c.text.empty()) j["text"] = c.text;
    if (!c.value.empty()) j["value"] = c.value;
    if (!c.picture.empty()) j["picture"] = c.picture;
    if (!c.tip.empty()) j["tip"] = c.tip;
    if (c.key) j["key"] = c.key;
    if (c.required) j["required"] = true;
    if (c.disabled) j["disabled"] = true;
    if (c.hidden) j["hidden"] = true;
    if (c.readonly) j["readonly"] = true;
    if (c.secret) j["secret"] = true;
    if (c.skip) j["skip"] = true;
    if (!c.usable) j["usable"] = false;
    // Sent for both states, so a box that was cleared is told apart from a control that has no
    // mark at all.
    if (c.kind == "check" || c.kind == "radio") j["checked"] = c.checked;
    // The design position and size, where the window declares them.
    if (c.x || c.y || c.width || c.height) j["at"] = {c.x, c.y, c.width, c.height};
    if (!c.choices.empty()) j["choices"] = c.choices;
    if (c.selected) j["selected"] = c.selected;
    // Rows, firstRow, totalRows and pager hang on the columns: a control without columns sends
    // none of them, even if it holds rows.
    if (!c.columns.empty()) {
        json cols = json::array();
        for (const auto& col : c.columns) {
            json jc = {
                {"number", col.number}, {"header", col.header}, {"width", col.width}, {"align", col.align}};
            if (!col.picture.empty()) jc["picture"] = col.picture;
            if (col.icon) jc["icon"] = true;
            cols.push_back(std::move(jc));
        }
        j["columns"] = std::move(cols);
        json rows = json::array();
        for (const auto& r : c.rows) {
            json jr = {{"cells", r.cells}};
            bool any_icon = false;
            // Icons go out for the whole row or not at all: {"", "a", ""} is sent with all three
            // places kept, a row of empty names sends nothing.
            for (const auto& i : r.icons) any_icon = any_icon || !i.empty();
            if (any_icon) jr["icons"] = r.icons;
            if (!r.colour.empty()) jr["colour"] = r.colour;
            if (!r.background.empty()) jr["background"] = r.background;
            rows.push_back(std::move(jr));
        }
        j["rows"] = std::move(rows);
        j["firstRow"] = c.first_row;
        j["totalRows"] = c.total_rows;
        if (c.pager) {
            const rt::PagerState& p = *c.pager;
            // Only what the list knows: a position or a total it cannot vouch for stays out.
            json pager = {{"count", p.count}, {"more_before", p.more_before}, {"more_after", p.more_after}};
            // A first of 0 and a negative total stand for unknown. A total of 0 is a real answer
            // and goes out, which is why the two tests differ.
            if (p.first > 0) pager["first"] = p.first;
            if (p.total >= 0) pager["total"] = p.total;
            j["pager"] = std::move(pager);
        }
    }
    if (!c.tabs.empty()) j["tabs"] = c.tabs;
    return j;
}

json window_json(const rt::WindowState& w) {
    json controls = json::array();
    for (const auto& c : w.controls) controls.push_back(control_json(c));
    json j = {{"id", w.id},           {"thread", w.thread},   {"label", w.label},
              {"caption", w.caption}, {"font", w.font},       {"fontSize", w.font_size},
              {"icon", w.icon},       {"width", w.width},     {"height", w.height},
              {"focused", w.focused}, {"waiting", w.waiting}, {"controls", std::move(controls)}};
    if (!w.status.empty()) j["status"] = w.status;
    return j;
}

json message_json(const rt::MessageState& m) {
    return {{"thread", m.thread}, {"window", m.window}, {"text", m.text},       {"lines", m.lines},
            {"title", m.title},   {"icon", m.icon},     {"buttons", m.buttons}, {"default", m.default_button},
            {"stop", m.stop}};
}

constexpr std::array<std::pair<const char*, int>, 6> kScrolls = {{
    {"up", rt::event::ScrollUp},
    {"down", rt::event::ScrollDown},
    {"pageup", rt::event::PageUp},
    {"pagedown", rt::event::PageDown},
    {"top", rt::event::ScrollTop},
    {"bottom", rt::event::ScrollBottom},
}};

// An absent field counts as success and leaves *out as it was, so a caller sets a default first or
// tests for the field itself. A value such as 3.0 is a floating number to the JSON library and is
// refused.
bool read_int(const json& j, const char* name, long* out, std::string* error) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) {
        *error = std::string("\"") + name + "\" must be a whole number";
        return false;
    }
    *out = it->get<long>();
    return true;
}

// What every action may carry: the window, the control, the text.
bool read_common(const json& j, rt::UiAction& a, std::string* error) {
    long window = 0;
    if (!read_int(j, "window", &window, error)) return false;
    if (window < 0) {
        *error = "\"window\" must not be negative";
        return false;
    }
    a.window = static_cast<int>(window);
    // Both forms end as one string: 12 becomes "#12", a use label stays as it is. Zero, negative
    // numbers and other types are refused; an empty string passes here but counts as missing in
    // need_control.
    if (auto c = j.find("control"); c != j.end()) {
        if (c->is_string())
            a.control = c->get<std::string>();
        else if (c->is_number_integer() && c->get<long>() > 0)
            a.control = "#" + std::to_string(c->get<long>());
        else {
            *error = "\"control\" is a use label or a control number";
            return false;
        }
    }
    if (auto t = j.find("text"); t != j.end()) {
        if (!t->is_string()) {
            *error = "\"text\" must be a string";
            return false;
        }
        a.text = t->get<std::string>();
        // Counted in bytes, not characters: 65536 pass, 65537 do not, and letters of two UTF-8
        // bytes reach the limit at half as many.
        if (a.text.size() > 65536) {
            *error = "\"text\" is too long";
            return false;
        }
    }
    return true;
}

std::string quoted_act(const rt::UiAction& a) {
    return std::string("\"") + action_name(a.act) + "\"";
}

bool need_control(const rt::UiAction& a, std::string* error) {
    if (!a.control.empty()) return true;
    *error = quoted_act(a) + " needs \"control\"";
    return false;
}

// Stores a required whole number from low to high, both included, in a.number. Presence is tested
// first because read_int accepts an absent field; n would stay 0 and the client would be told of a
// range instead of a missing field.
bool need_number(const json& j, rt::UiAction& a, const char* name, long low, long high, std::string* error) {
    long n = 0;
    if (!j.contains(name)) {
        *error = quoted_act(a) + " needs \"" + name + "\"";
        return false;
    }
    if (!read_int(j, name, &n, error)) return false;
    if (n < low || n > high) {
        *error = std::string("\"") + name + "\" is out of range";
        return false;
    }
    a.number = n;
    return true;
}

bool read_text_action(const json& j, rt::UiAction& a, std::string* error) {
    if (!need_control(a, error)) return false;
    if (!j.contains("text")) {
        *error = quoted_act(a) + " needs \"text\"";
        return false;
    }
    return true;
}

bool read_control_action(const json&, rt::UiAction& a, std::string* error) {
    return need_control(a, error);
}

bool read_key(const json& j, rt::UiAction& a, std::string* error) {
    return need_number(j, a, "key", 1, 0xFFFF, error);
}

bool read_row_action(const json& j, rt::UiAction& a, std::string* error) {
    return need_control(a, error) && need_number(j, a, "row", 1, 2000000000L, error);
}

bool read_tab(const json& j, rt::UiAction& a, std::string* error) {
    return need_control(a, error) && need_number(j, a, "tab", 1, 1000, error);
}

bool read_header(const json& j, rt::UiAction& a, std::string* error) {
    return need_control(a, error) && need_number(j, a, "column", 1, 1000, error);
}

bool read_move_column(const json& j, rt::UiAction& a, std::string* error) {
    if (!need_control(a, error) || !need_number(j, a, "to", 1, 1000, error)) return false;
    // need_number writes to a.number each time, so the target is read first and moved to a.to
    // before the source overwrites it: "from" 5 and "to" 2 end as number 5 and to 2.
    a.to = a.number;
    return need_number(j, a, "from", 1, 1000, error);
}

bool read_size_column(const json& j, rt::UiAction& a, std::string* error) {
    if (!need_control(a, error) || !need_number(j, a, "width", 1, 4000, error)) return false;
    // Here a.to carries the width and a.number the column: "column" 3 with "width" 120 gives
    // number 3 and to 120.
    a.to = a.number;
    return need_number(j, a, "column", 1, 1000, error);
}

bool read_scroll(const json& j, rt::UiAction& a, std::string* error) {
    if (!need_control(a, error)) return false;
    auto s = j.find("scroll");
    if (s != j.end() && s->is_string())
        for (const auto& [name, ev] : kScrolls)
            if (*s == name) {
                a.number = ev;
                return true;
            }
    *error = "\"scroll\" is one of up, down, pageup, pagedown, top, bottom";
    return false;
}

bool read_post(const json& j, rt::UiAction& a, std::string* error) {
    // Only the reload from outside; other events are the runtime's own.
    return need_number(j, a, "event", rt::event::OutsideReload, rt::event::OutsideReload, error);
}

bool read_answer(const json& j, rt::UiAction& a, std::string* error) {
    auto b = j.find("button");
    rt::Button button =
        b != j.end() && b->is_string() ? rt::button_from_name(b->get<std::string>()) : rt::Button::None;
    if (button == rt::Button::None) {
        *error = "\"answer\" needs \"button\" (Ok, Yes, No, Abort, Retry, Ignore, Cancel, Help)";
        return false;
    }
    a.number = static_cast<long>(button);
    return true;
}

bool read_window_action(const json&, rt::UiAction& a, std::string* error) {
    if (a.window != 0) return true;
    *error = quoted_act(a) + " needs \"window\"";
    return false;
}

struct ActionKind {
    rt::UiAct act;
    const char* name;
    bool (*read)(const json& j, rt::UiAction& a, std::string* error);
};

// The size is written out and must match the rows: one row too many does not compile, while a size
// too large leaves a row with a null name and reader that the searches would run into.
constexpr std::array<ActionKind, 17> kActs = {{
    {rt::UiAct::Type, "type", read_text_action},
    {rt::UiAct::Press, "press", read_control_action},
    {rt::UiAct::Focus, "focus", read_control_action},
    {rt::UiAct::Key, "key", read_key},
    {rt::UiAct::RightClick, "rightclick", read_control_action},
    {rt::UiAct::DoubleClick, "doubleclick", read_row_action},
    {rt::UiAct::Choose, "choose", read_text_action},
    {rt::UiAct::Tab, "tab", read_tab},
    {rt::UiAct::PickRow, "pickrow", read_row_action},
    {rt::UiAct::HeaderClick, "header", read_header},
    {rt::UiAct::MoveColumn, "movecolumn", read_move_column},
    {rt::UiAct::SizeColumn, "sizecolumn", read_size_column},
    {rt::UiAct::Scroll, "scroll", read_scroll},
    {rt::UiAct::Close, "close", read_window_action},
    {rt::UiAct::Post, "post", read_post},
    {rt::UiAct::Answer, "answer", read_answer},
    {rt::UiAct::Activate, "activate", read_window_action},
}};

}  // namespace

const char* action_name(rt::UiAct act) {
    for (const ActionKind& k : kActs)
        if (k.act == act) return k.name;
    return "";
}

uint64_t WindowChanges::stamp(const std::vector<std::pair<int, size_t>>& digests,
                              std::vector<uint64_t>* changed_at) {
    std::lock_guard lock(mutex_);
    // Raised before use, so the first answer has stamp 1 and 0 is not given out. A client that
    // sends 0 therefore gets every window in full.
    uint64_t now = ++last_;
    std::map<int, std::pair<size_t, uint64_t>> next;
    changed_at->clear();
    for (const auto& [id, digest] : digests) {
        auto it = windows_.find(id);
        // A window keeps its stamp only while its digest stays the same. One first shown as it is
        // in answer 5 gets 5 again in answer 8, but 8 if it is new or differs.
        uint64_t since = it != windows_.end() && it->second.first == digest ? it->second.second : now;
        next[id] = {digest, since};
        changed_at->push_back(since);
    }
    // Closed windows are forgotten.
    windows_ = std::move(next);
    return now;
}

json state_json(const rt::UiState& s, const StateRequest& request) {
    std::vector<json> shown;
    std::vector<std::pair<int, size_t>> digests;
    for (const auto& w : s.windows) {
        json jw;
        try {
            jw = window_json(w);
            // The title is added before the digest is taken, so a changed title counts as a change
            // of the window.
            if (request.titles && rt::clip(w.caption).empty())
                if (auto t = request.titles->find(w.thread); t != request.titles->end())
                    jw["title"] = t->second;
        } catch (const std::exception& e) {
            // One window that cannot be shown leaves the others as they are.
            std::string why = std::string("The window cannot be shown: ") + e.what();
            if (request.problems)
                request.problems->push_back("window " + std::to_string(w.id) + " (" + w.label + "): " + why);
            // Replaces whatever was built so far. The substitute is hashed like any other window,
            // so the window counts as changed when it starts to fail and again when it can be
            // shown.
            jw = {{"id", w.id},           {"thread", w.thread},        {"label", w.label}, {"caption", ""},
                  {"waiting", w.waiting}, {"controls", json::array()}, {"error", why}};
        }
        // Bytes that are not UTF-8 are replaced here, since this line stands outside the try: a
        // throw would lose the whole answer, not one window.
        if (request.changes)
            digests.push_back(
                {w.id, std::hash<std::string>{}(jw.dump(-1, ' ', false, json::error_handler_t::replace))});
        shown.push_back(std::move(jw));
    }
    json windows = json::array();
    json out = {{"version", s.version}};
    if (request.changes) {
        std::vector<uint64_t> changed_at;
        uint64_t stamp = request.changes->stamp(digests, &changed_at);
        // A stamp this session never gave is not the client's: it gets everything.
        bool partial = request.since && *request.since < stamp;
        for (size_t i = 0; i < shown.size(); ++i) {
            // With since 5, a window stamped 5 or earlier goes out as unchanged and one stamped 6
            // in full. A closed window is not in the list in either form.
            if (partial && changed_at[i] <= *request.since)
                windows.push_back(
                    {{"id", shown[i]["id"]}, {"thread", shown[i]["thread"]}, {"unchanged", true}});
            else
                windows.push_back(std::move(shown[i]));
        }
        out["stamp"] = stamp;
    } else {
        for (json& w : shown) windows.push_back(std::move(w));
    }
    json messages = json::array();
    for (const auto& m : s.messages) messages.push_back(message_json(m));
    out["windows"] = std::move(windows);
    out["messages"] = std::move(messages);
    out["active"] = s.active;
    out["busy"] = s.busy;
    out["finished"] = s.finished;
    return out;
}

// Reads one code point at a time: the first byte gives the length, each further byte adds six
// bits, and the result is tested against the least value for that length. Empty text is valid.
bool valid_utf8(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            // The mask keeps the payload bits of the first byte. For E2 82 AC, the euro sign, cp
            // starts at 2, becomes 0x82 and ends at 0x20AC, above the 0x800 that three bytes must
            // reach.
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and what lies past U+10FFFF are not UTF-8.
        static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must
        // reach, and is refused.
        if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::optional<rt::UiAction> parse_action(const json& j, std::string* error) {
    // A caller that does not want the reason passes null; the code below can then write to error
    // without testing it.
    std::string dummy;
    if (!error) error = &dummy;
    if (!j.is_object()) {
        *error = "an action is a JSON object";
        return std::nullopt;
    }
    auto act_it = j.find("action");
    if (act_it == j.end() || !act_it->is_string()) {
        *error = "the action needs \"action\"";
        return std::nullopt;
    }
    const ActionKind* kind = nullptr;
    for (const ActionKind& k : kActs)
        if (*act_it == k.name) kind = &k;
    if (!kind) {
        *error = "unknown action \"" + act_it->get<std::string>() + "\"";
        return std::nullopt;
    }
    rt::UiAction a;
    a.act = kind->act;
    // The common fields go first because the readers test a.control and a.window. If either step
    // fails nothing is returned, so a half-filled action does not get out.
    if (!read_common(j, a, error) || !kind->read(j, a, error)) return std::nullopt;
    return a;
}

}  // namespace host
