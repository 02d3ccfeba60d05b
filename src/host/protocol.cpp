// protocol.cpp: JSON of window states and user actions (see protocol.h).
#include "host/protocol.h"

#include <array>
#include <utility>

#include "runtime/event.h"
#include "runtime/message.h"

namespace host {

using nlohmann::json;

namespace {

json control_json(const rt::ControlState& c) {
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
    if (c.skip) j["skip"] = true;
    if (!c.usable) j["usable"] = false;
    if (c.kind == "check" || c.kind == "radio") j["checked"] = c.checked;
    // The design position and size, where the window declares them.
    if (c.x || c.y || c.width || c.height) j["at"] = {c.x, c.y, c.width, c.height};
    if (!c.choices.empty()) j["choices"] = c.choices;
    if (c.selected) j["selected"] = c.selected;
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
            for (const auto& i : r.icons) any_icon = any_icon || !i.empty();
            if (any_icon) jr["icons"] = r.icons;
            if (!r.colour.empty()) jr["colour"] = r.colour;
            if (!r.background.empty()) jr["background"] = r.background;
            rows.push_back(std::move(jr));
        }
        j["rows"] = std::move(rows);
        j["firstRow"] = c.first_row;
        j["totalRows"] = c.total_rows;
    }
    if (!c.tabs.empty()) j["tabs"] = c.tabs;
    return j;
}

json window_json(const rt::WindowState& w) {
    json controls = json::array();
    for (const auto& c : w.controls) controls.push_back(control_json(c));
    return {{"id", w.id},           {"thread", w.thread},   {"label", w.label},
            {"caption", w.caption}, {"font", w.font},       {"fontSize", w.font_size},
            {"icon", w.icon},       {"width", w.width},     {"height", w.height},
            {"focused", w.focused}, {"waiting", w.waiting}, {"controls", std::move(controls)}};
}

json message_json(const rt::MessageState& m) {
    return {{"thread", m.thread}, {"window", m.window}, {"text", m.text},       {"lines", m.lines},
            {"title", m.title},   {"icon", m.icon},     {"buttons", m.buttons}, {"default", m.default_button},
            {"stop", m.stop}};
}

constexpr std::array<std::pair<rt::UiAct, const char*>, 15> kActs = {{
    {rt::UiAct::Type, "type"},
    {rt::UiAct::Press, "press"},
    {rt::UiAct::Focus, "focus"},
    {rt::UiAct::Key, "key"},
    {rt::UiAct::RightClick, "rightclick"},
    {rt::UiAct::DoubleClick, "doubleclick"},
    {rt::UiAct::Choose, "choose"},
    {rt::UiAct::Tab, "tab"},
    {rt::UiAct::PickRow, "pickrow"},
    {rt::UiAct::HeaderClick, "header"},
    {rt::UiAct::Scroll, "scroll"},
    {rt::UiAct::Close, "close"},
    {rt::UiAct::Post, "post"},
    {rt::UiAct::Answer, "answer"},
    {rt::UiAct::Activate, "activate"},
}};

constexpr std::array<std::pair<const char*, int>, 6> kScrolls = {{
    {"up", rt::event::ScrollUp},
    {"down", rt::event::ScrollDown},
    {"pageup", rt::event::PageUp},
    {"pagedown", rt::event::PageDown},
    {"top", rt::event::ScrollTop},
    {"bottom", rt::event::ScrollBottom},
}};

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

}  // namespace

const char* action_name(rt::UiAct act) {
    for (const auto& [a, name] : kActs)
        if (a == act) return name;
    return "";
}

json state_json(const rt::UiState& s) {
    json windows = json::array();
    for (const auto& w : s.windows) windows.push_back(window_json(w));
    json messages = json::array();
    for (const auto& m : s.messages) messages.push_back(message_json(m));
    return {{"version", s.version},
            {"windows", std::move(windows)},
            {"messages", std::move(messages)},
            {"active", s.active},
            {"busy", s.busy},
            {"finished", s.finished}};
}

std::optional<rt::UiAction> parse_action(const json& j, std::string* error) {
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
    rt::UiAction a;
    bool known = false;
    for (const auto& [act, name] : kActs)
        if (*act_it == name) a.act = act, known = true;
    if (!known) {
        *error = "unknown action \"" + act_it->get<std::string>() + "\"";
        return std::nullopt;
    }
    long window = 0;
    if (!read_int(j, "window", &window, error)) return std::nullopt;
    if (window < 0) {
        *error = "\"window\" must not be negative";
        return std::nullopt;
    }
    a.window = static_cast<int>(window);
    if (auto c = j.find("control"); c != j.end()) {
        if (c->is_string())
            a.control = c->get<std::string>();
        else if (c->is_number_integer() && c->get<long>() > 0)
            a.control = "#" + std::to_string(c->get<long>());
        else {
            *error = "\"control\" is a use label or a control number";
            return std::nullopt;
        }
    }
    if (auto t = j.find("text"); t != j.end()) {
        if (!t->is_string()) {
            *error = "\"text\" must be a string";
            return std::nullopt;
        }
        a.text = t->get<std::string>();
        if (a.text.size() > 65536) {
            *error = "\"text\" is too long";
            return std::nullopt;
        }
    }
    auto need_control = [&]() {
        if (!a.control.empty()) return true;
        *error = std::string("\"") + action_name(a.act) + "\" needs \"control\"";
        return false;
    };
    auto need_number = [&](const char* name, long low, long high) {
        long n = 0;
        if (!j.contains(name)) {
            *error = std::string("\"") + action_name(a.act) + "\" needs \"" + name + "\"";
            return false;
        }
        if (!read_int(j, name, &n, error)) return false;
        if (n < low || n > high) {
            *error = std::string("\"") + name + "\" is out of range";
            return false;
        }
        a.number = n;
        return true;
    };
    switch (a.act) {
        case rt::UiAct::Type:
        case rt::UiAct::Choose:
            if (!need_control()) return std::nullopt;
            if (!j.contains("text")) {
                *error = std::string("\"") + action_name(a.act) + "\" needs \"text\"";
                return std::nullopt;
            }
            break;
        case rt::UiAct::Press:
        case rt::UiAct::Focus:
        case rt::UiAct::RightClick:
            if (!need_control()) return std::nullopt;
            break;
        case rt::UiAct::Key:
            if (!need_number("key", 1, 0xFFFF)) return std::nullopt;
            break;
        case rt::UiAct::DoubleClick:
        case rt::UiAct::PickRow:
            if (!need_control() || !need_number("row", 1, 2000000000L)) return std::nullopt;
            break;
        case rt::UiAct::Tab:
            if (!need_control() || !need_number("tab", 1, 1000)) return std::nullopt;
            break;
        case rt::UiAct::HeaderClick:
            if (!need_control() || !need_number("column", 1, 1000)) return std::nullopt;
            break;
        case rt::UiAct::Scroll: {
            if (!need_control()) return std::nullopt;
            auto s = j.find("scroll");
            bool found = false;
            if (s != j.end() && s->is_string())
                for (const auto& [name, ev] : kScrolls)
                    if (*s == name) a.number = ev, found = true;
            if (!found) {
                *error = "\"scroll\" is one of up, down, pageup, pagedown, top, bottom";
                return std::nullopt;
            }
            break;
        }
        case rt::UiAct::Post:
            // Only the reload from outside; other events are the runtime's own.
            if (!need_number("event", rt::event::OutsideReload, rt::event::OutsideReload))
                return std::nullopt;
            break;
        case rt::UiAct::Answer: {
            auto b = j.find("button");
            rt::Button button = b != j.end() && b->is_string() ? rt::button_from_name(b->get<std::string>())
                                                               : rt::Button::None;
            if (button == rt::Button::None) {
                *error = "\"answer\" needs \"button\" (Ok, Yes, No, Abort, Retry, Ignore, Cancel, Help)";
                return std::nullopt;
            }
            a.number = static_cast<long>(button);
            break;
        }
        case rt::UiAct::Close:
        case rt::UiAct::Activate:
            if (a.window == 0) {
                *error = std::string("\"") + action_name(a.act) + "\" needs \"window\"";
                return std::nullopt;
            }
            break;
    }
    return a;
}

}  // namespace host
