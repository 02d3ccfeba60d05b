// The window model and the event loop (see window.h): controls built from
// their declaration, properties by number, the published state of a window,
// and the user's actions turned into events.
#include "runtime/window.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"

namespace rt {

namespace {

// Turns a declared tree of controls into a live window and runs its event loop. Building flattens
// the tree into a list in which a container comes before what it holds, with parents kept as
// numbers. The loop hands out posted events first, then runs one queued step, and only when both
// queues are empty publishes the thread's state and blocks for a user action. Actions are checked
// at once but mostly carried out by steps, so the module's handlers run in between. Ids start at
// 1, since window 0 in an action means the active window.
constinit std::atomic<int> g_window_ids{0};

// The process-wide hook that finds the field behind a use label. The mutex covers replacing and
// copying fn; Window::build calls its own copy after the lock is released, so a slow lookup does
// not hold up other threads.
struct Resolver {
    std::mutex mutex;
    FieldResolver fn;
};

Resolver& resolver() {
    // Created on first use, which C++ makes thread-safe, so set_field_resolver also works during
    // static initialisation.
    static Resolver r;
    return r;
}

// "?RPT:CURRENCYID:2" names the field "RPT:CURRENCYID".
std::string field_of_use(std::string_view use) {
    if (!use.empty() && use.front() == '?') use.remove_prefix(1);
    size_t colon = use.rfind(':');
    // A numeric tail is cut only when another colon stands before it. "?CUR:2" therefore stays
    // "CUR:2", because its single colon separates prefix and name, while "RPT:" stays whole
    // because nothing follows the colon.
    if (colon != std::string_view::npos && colon + 1 < use.size() && use.find(':') != colon) {
        std::string_view tail = use.substr(colon + 1);
        if (std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; }))
            use = use.substr(0, colon);
    }
    return std::string(use);
}

std::string use_key(std::string_view use) {
    // Labels are compared in this form, so "OK" and "?OK" find the same control. An empty label
    // stays empty, and a bare "?" stays one character long, which number_of takes as no label.
    std::string key = normalize_name(use);
    if (!key.empty() && key.front() != '?') key.insert(key.begin(), '?');
    return key;
}

bool holds_value(ControlKind k) {
    // Decides three things: whether state() publishes a value, whether build looks up a field for
    // an unbound control, and whether incomplete() tests it. A radio is left out because its value
    // lives in the field of its option.
    switch (k) {
        case ControlKind::String:
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::Spin:
        case ControlKind::Check:
        case ControlKind::Option:
        case ControlKind::DropList:
        case ControlKind::DropCombo:
        case ControlKind::Combo:
            return true;
        default:
            return false;
    }
}

bool has_rows(ControlKind k) {
    // These kinds offer either the fixed entries in choices_ or, when there are none, the rows of
    // source(). Code that handles them has to ask for choices_ first.
    return k == ControlKind::List || k == ControlKind::Combo || k == ControlKind::DropList ||
           k == ControlKind::DropCombo;
}

// Controls that the accept-all pass accepts.
bool enterable(ControlKind k) {
    // A String control only shows its value, so the pass has nothing to accept there.
    return holds_value(k) && k != ControlKind::String;
}

bool blank(const Value& v) {
    // Zero counts as blank for a number, a date or a time, so a required numeric field that holds
    // 0 is reported by incomplete().
    switch (v.kind()) {
        case Value::Kind::Null:
            return true;
        case Value::Kind::Text:
            return clip(v.as_text()).empty();
        case Value::Kind::Real:
            return v.as_real() == 0;
        case Value::Kind::Decimal:
            return v.as_decimal().is_zero();
        default:
            return v.as_int() == 0;
    }
}

// A check box's or radio's value equals its "on" value: numbers by value
// when both read as numbers, else as texts without trailing blanks.
bool same_value(const Value& v, std::string_view text) {
    std::string mine = v.as_text();
    // A Decimal 1.00 equals the text "1" here although its own text is "1.00". Null is kept off
    // the numeric path: it would read as 0 and match "0", whereas as an empty text it does not.
    if (v.kind() != Value::Kind::Text && v.kind() != Value::Kind::Null && is_numeric(text))
        return v.as_decimal() == text_to_decimal(text);
    return clip(mine) == clip(text);
}

// "&Yes" matches "Yes" and "&Yes".
bool same_caption(std::string_view caption, std::string_view wanted) {
    // The caption is tried as it stands before its ampersands are dropped, so "R&D" is found by
    // "R&D" and also by "RD". The wanted text is not stripped.
    if (clip(caption) == clip(wanted)) return true;
    std::string plain;
    for (char c : caption)
        if (c != '&') plain.push_back(c);
    return clip(plain) == clip(wanted);
}

ControlDef make(ControlKind kind, std::string use, std::string text = {}) {
    ControlDef d;
    d.kind = kind;
    d.use = std::move(use);
    d.text = std::move(text);
    return d;
}

}  // namespace

const char* kind_name(ControlKind k) {
    // These texts go out as ControlState::kind, so changing one changes what every driver of the
    // UI receives.
    switch (k) {
        case ControlKind::Prompt:
            return "prompt";
        case ControlKind::String:
            return "string";
        case ControlKind::Entry:
            return "entry";
        case ControlKind::Text:
            return "text";
        case ControlKind::Spin:
            return "spin";
        case ControlKind::Button:
            return "button";
        case ControlKind::Check:
            return "check";
        case ControlKind::Option:
            return "option";
        case ControlKind::Radio:
            return "radio";
        case ControlKind::DropList:
            return "droplist";
        case ControlKind::DropCombo:
            return "dropcombo";
        case ControlKind::Combo:
            return "combo";
        case ControlKind::List:
            return "list";
        case ControlKind::Sheet:
            return "sheet";
        case ControlKind::Tab:
            return "tab";
        case ControlKind::Group:
            return "group";
        case ControlKind::Panel:
            return "panel";
        case ControlKind::Box:
            return "box";
        case ControlKind::Line:
            return "line";
        case ControlKind::Image:
            return "image";
        case ControlKind::Region:
            return "region";
        case ControlKind::Progress:
            return "progress";
    }
    return "?";
}

// ---- declarations ----

ControlDef prompt(std::string text, std::string use) {
    return make(ControlKind::Prompt, std::move(use), std::move(text));
}
// The same kind as label() below, but it leaves the text empty and sets a picture for the value
// shown.
ControlDef string(std::string use, std::string picture) {
    ControlDef d = make(ControlKind::String, std::move(use));
    d.picture = std::move(picture);
    return d;
}
ControlDef label(std::string text, std::string use) {
    return make(ControlKind::String, std::move(use), std::move(text));
}
ControlDef entry(std::string use, std::string picture) {
    ControlDef d = make(ControlKind::Entry, std::move(use));
    d.picture = std::move(picture);
    return d;
}
ControlDef text(std::string use, std::string picture) {
    ControlDef d = make(ControlKind::Text, std::move(use));
    d.picture = std::move(picture);
    return d;
}
ControlDef spin(std::string use, std::string picture, double low, double high, double step) {
    ControlDef d = make(ControlKind::Spin, std::move(use));
    d.picture = std::move(picture);
    // With low and high both 0 the spin has no range, and take_text then skips the range check.
    d.low = low, d.high = high, d.step = step;
    return d;
}
ControlDef button(std::string use, std::string text) {
    return make(ControlKind::Button, std::move(use), std::move(text));
}
ControlDef check(std::string use, std::string text) {
    return make(ControlKind::Check, std::move(use), std::move(text));
}
ControlDef option(std::string use, std::string text, std::vector<ControlDef> radios) {
    ControlDef d = make(ControlKind::Option, std::move(use), std::move(text));
    d.children = std::move(radios);
    return d;
}
ControlDef radio(std::string text, std::string value, std::string use) {
    ControlDef d = make(ControlKind::Radio, std::move(use), std::move(text));
    // The value travels in `from`, which other kinds use for their list of choices. build reads it
    // as the radio's value, falls back to the caption when it is empty, and does not parse it as
    // choices.
    d.from = std::move(value);
    return d;
}
// A non-empty `from` gives fixed choices in the form parse_choices reads. When it is empty the
// rows come from the control's source, laid out by `format`.
ControlDef drop_list(std::string use, std::string format, std::string from) {
    ControlDef d = make(ControlKind::DropList, std::move(use));
    d.format = std::move(format);
    d.from = std::move(from);
    return d;
}
ControlDef drop_combo(std::string use, std::string format, std::string from) {
    ControlDef d = make(ControlKind::DropCombo, std::move(use));
    d.format = std::move(format);
    d.from = std::move(from);
    return d;
}
ControlDef combo(std::string use, std::string format) {
    ControlDef d = make(ControlKind::Combo, std::move(use));
    d.format = std::move(format);
    return d;
}
ControlDef list(std::string use, std::string format) {
    ControlDef d = make(ControlKind::List, std::move(use));
    d.format = std::move(format);
    return d;
}
ControlDef sheet(std::string use, std::vector<ControlDef> tabs) {
    ControlDef d = make(ControlKind::Sheet, std::move(use));
    // Only children of kind Tab count as tabs; tabs() skips anything else placed directly in the
    // sheet.
    d.children = std::move(tabs);
    return d;
}
ControlDef tab(std::string text, std::vector<ControlDef> controls, std::string use) {
    ControlDef d = make(ControlKind::Tab, std::move(use), std::move(text));
    d.children = std::move(controls);
    return d;
}
ControlDef group(std::string use, std::string text, std::vector<ControlDef> controls) {
    ControlDef d = make(ControlKind::Group, std::move(use), std::move(text));
    d.children = std::move(controls);
    return d;
}
ControlDef panel(std::string use) {
    return make(ControlKind::Panel, std::move(use));
}
ControlDef box(std::string use) {
    return make(ControlKind::Box, std::move(use));
}
ControlDef line(std::string use) {
    return make(ControlKind::Line, std::move(use));
}
ControlDef image(std::string use, std::string file) {
    ControlDef d = make(ControlKind::Image, std::move(use));
    d.icon_file = std::move(file);
    return d;
}
ControlDef region(std::string use) {
    return make(ControlKind::Region, std::move(use));
}
ControlDef progress(std::string use) {
    return make(ControlKind::Progress, std::move(use));
}

void set_field_resolver(FieldResolver fn) {
    // The new resolver serves windows built from now on. Bindings that existing controls already
    // received stay as they are.
    Resolver& r = resolver();
    std::lock_guard lock(r.mutex);
    r.fn = std::move(fn);
}

// Splits at "|", and an item starting with "#" replaces the value of the choice before it.
// "Yes|#1|No|#0" gives Yes with value 1 and No with value 0, while "Red|Blue" gives two choices
// whose values equal their texts.
std::vector<Choice> parse_choices(std::string_view from) {
    std::vector<Choice> out;
    if (from.empty()) return out;
    size_t pos = 0;
    // The bound includes from.size(), so a trailing bar yields one more, empty choice: "A|" gives
    // "A" and "".
    while (pos <= from.size()) {
        size_t bar = from.find('|', pos);
        std::string_view item =
            from.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos);
        // A leading "#" item has no choice before it to change, so it becomes a choice of its own
        // with the "#" kept.
        if (!item.empty() && item.front() == '#' && !out.empty())
            out.back().value = std::string(item.substr(1));
        else
            out.push_back({std::string(item), std::string(item)});
        if (bar == std::string_view::npos) break;
        pos = bar + 1;
    }
    return out;
}

// ---- rows ----

void ListSource::scroll(int ev, long page) {
    // A negative total means that the source does not know how many rows it has. The code below
    // then finds out whether a row exists by fetching just that one.
    long n = total();
    long sel = selected();
    if (n == 0) return;
    auto exists = [&](long p) { return p >= 1 && (n > 0 ? p <= n : !fetch(p, 1).empty()); };
    long want = sel;
    switch (ev) {
        case event::ScrollUp:
            want = sel - 1;
            break;
        case event::ScrollDown:
            want = sel + 1;
            break;
        case event::PageUp:
            want = sel - page;
            break;
        case event::PageDown:
            want = sel + page;
            break;
        case event::ScrollTop:
            want = 1;
            break;
        case event::ScrollBottom:
            // Without a known total there is no last row to jump to, so the selection stays.
            want = n > 0 ? n : sel;
            break;
        default:
            return;
    }
    if (want < 1) want = 1;
    if (n > 0 && want > n) want = n;
    if (n < 0) {
        while (want > sel && !exists(want)) --want;
    }
    // Also runs when want equals sel, so the source may be told to select the row it already has.
    if (want >= 1 && exists(want)) select(want);
}

std::vector<ListRow> RowList::fetch(long first, long count) {
    std::vector<ListRow> out;
    // A range past the end gives fewer rows or none, not an error. ListSource::scroll,
    // act_pick_row and choose_row read an empty result as "no such row".
    if (first < 1 || count <= 0) return out;
    for (long p = first; p < first + count && p <= static_cast<long>(rows.size()); ++p)
        out.push_back(rows[p - 1]);
    return out;
}

void RowList::select(long position) {
    long n = static_cast<long>(rows.size());
    // Position 0 means that nothing is selected; a position past the end lands on the last row.
    selected_ = std::clamp<long>(position, 0, n);
}

// ---- controls ----

void Control::set_text(std::string t) {
    text_ = std::move(t);
}
void Control::disable(bool on) {
    disabled_ = on;
}
void Control::hide(bool on) {
    hidden_ = on;
}
void Control::set_readonly(bool on) {
    readonly_ = on;
}
void Control::take_for_rights(const Taken& t) {
    // The flags are only ever added, so a second call cannot give back what an earlier one took.
    // They are kept apart from disabled_, hidden_ and readonly_, so disable(false) or hide(false)
    // from module code leaves them standing.
    rights_.disabled |= t.disabled;
    rights_.hidden |= t.hidden;
    rights_.readonly |= t.readonly;
}
void Control::set_required(bool on) {
    required_ = on;
}
void Control::set_skip(bool on) {
    skip_ = on;
}
void Control::set_tip(std::string t) {
    tip_ = std::move(t);
}
void Control::set_key(int k) {
    key_ = k;
}
void Control::set_icon(std::string file) {
    icon_ = std::move(file);
}

// An entry without a picture of its own takes the one its field's size implies.
void Control::take_implied_picture() {
    // A picture that was given but could not be parsed is not empty, so it is not replaced here.
    if (kind_ == ControlKind::Entry && picture_.empty() && !binding_.picture().empty())
        set_picture(binding_.picture());
}

bool Control::set_picture(std::string pic) {
    // An empty picture removes the current one. A picture that does not parse returns false and
    // leaves the old one in force, because both members are assigned only after parsing succeeds.
    if (pic.empty()) {
        picture_.clear();
        parsed_.reset();
        return true;
    }
    auto p = Picture::parse(pic);
    if (!p) return false;
    picture_ = std::move(pic);
    parsed_ = std::move(p);
    return true;
}

bool Control::visible() const {
    return shown(false);
}

// Hidden by itself or a container; with `any_tab` a control on a tab that is not
// in front still counts as shown (the accept-all pass takes every tab's controls).
bool Control::shown(bool any_tab) const {
    const Window& w = *window_;
    // Climbs from the control through its containers by number until parent 0, the window. An
    // entry on tab 2 of a sheet whose tab_ is 1 is not shown, but with any_tab it is, provided
    // nothing on the way up is hidden.
    for (const Control* c = this; c; c = c->parent_ ? &w.control(c->parent_) : nullptr) {
        if (c->hidden()) return false;
        if (c->kind_ == ControlKind::Tab && c->parent_) {
            const Control& sheet = w.control(c->parent_);
            if (sheet.kind_ == ControlKind::Sheet) {
                auto tabs = sheet.tabs();
                int index =
                    static_cast<int>(std::find(tabs.begin(), tabs.end(), c->number_) - tabs.begin()) + 1;
                // The tab caption itself shows; what it holds only while it is current.
                if (!any_tab && c != this && index != sheet.tab_) return false;
            }
        }
    }
    return true;
}

bool Control::enabled() const {
    const Window& w = *window_;
    // One disabled container is enough to disable everything inside it, at any depth.
    for (const Control* c = this; c; c = c->parent_ ? &w.control(c->parent_) : nullptr)
        if (c->disabled()) return false;
    return true;
}

bool Control::usable() const {
    return visible() && enabled();
}

bool Control::checked() const {
    // Any value other than the "on" value reads as unchecked, not just the declared "off" value.
    if (kind_ == ControlKind::Check) return same_value(value(), true_);
    if (kind_ == ControlKind::Radio && parent_) {
        // A radio holds no value itself. It is checked while the field of its option equals
        // radio_value_, so radios of one option with distinct values exclude each other without
        // further bookkeeping.
        const Control& opt = window_->control(parent_);
        if (opt.kind_ == ControlKind::Option) return same_value(opt.value(), radio_value_);
    }
    return false;
}

std::string Control::shown() const {
    // state() and prop(prop::Value) both take their text from here, so a secret reads as empty in
    // both.
    if (binding_.is_secret()) return {};
    Value v = binding_.get();
    // A drop list with fixed choices shows the choice's text, not the stored value: with "Yes|#1"
    // a field holding 1 shows "Yes". A value that matches no choice falls through to the picture
    // or the plain text.
    if (kind_ == ControlKind::DropList && !choices_.empty()) {
        for (const Choice& c : choices_)
            if (same_value(v, c.value)) return c.text;
    }
    if (parsed_) return parsed_->format(v);
    return v.as_text();
}

bool Control::take_text(std::string_view typed, std::string* error) {
    // Nothing is written until the picture and the range have passed, and then the binding itself
    // may still refuse. `error` may be null, as it is when prop::Value is set.
    Value v;
    // A secret text is kept as typed: its blanks are part of it.
    if (parsed_ && binding_.is_secret() && parsed_->kind() == Picture::Kind::String) {
        v = Value::from_text(std::string(typed));
    } else if (parsed_) {
        // Turns the typed text back into a value by the picture; a text that does not fit leaves
        // the field unchanged and hands back the picture's reason.
        DeformatResult r = parsed_->deformat(typed);
        if (!r.ok()) {
            if (error) *error = r.error;
            return false;
        }
        v = std::move(*r.value);
    } else {
        v = Value::from_text(std::string(typed));
    }
    // Both bounds are allowed values: a spin from 1 to 10 takes 1 and 10 and refuses 0 and 11.
    if (kind_ == ControlKind::Spin && (low_ != 0 || high_ != 0)) {
        double d = v.as_real();
        if (d < low_ || d > high_) {
            if (error)
                *error = "The value must lie between " + Value(low_).as_text() + " and " +
                         Value(high_).as_text() + ".";
            return false;
        }
    }
    return binding_.set(v, error);
}

void Control::set_choices(std::string_view from) {
    choices_ = parse_choices(from);
}
void Control::set_choices(std::vector<Choice> choices) {
    choices_ = std::move(choices);
}

bool Control::set_format(std::string_view format, std::string* error) {
    // On a bad format the old columns stay as they were and the caller gets the parser's text.
    auto f = ListFormat::parse(format, error);
    if (!f) return false;
    format_ = std::move(*f);
    return true;
}

void Control::keep_design_order() {
    // Remembers which field each column shows at this moment. position_of needs it to find a
    // column by its original number after the user has moved columns, so this has to run before
    // any move.
    design_fields_.clear();
    for (const auto& c : format_.columns) design_fields_.push_back(c.field);
}

// Maps a column's design number to its present place, or 0 when there is no such column. With
// design fields 1, 2, 3 and the present order 3, 1, 2, column 1 is found at place 2.
int Control::position_of(int column) const {
    if (column < 1 || column > column_count()) return 0;
    // The size test comes first because design_fields_ is empty until keep_design_order runs and
    // may be out of date after a new format. In those cases, and for a column without a field
    // number, the number is taken as the place.
    if (design_fields_.size() != format_.columns.size() || design_fields_[column - 1] <= 0) return column;
    // Not moved: the column where the design has it (also where two columns show one field).
    if (format_.columns[column - 1].field == design_fields_[column - 1]) return column;
    for (size_t i = 0; i < format_.columns.size(); ++i)
        if (format_.columns[i].field == design_fields_[column - 1]) return static_cast<int>(i) + 1;
    return column;
}

void Control::set_column_header(int column, std::string header) {
    // Place 0, an unknown column, is ignored silently; set_column_width does the same.
    if (int at = position_of(column)) format_.columns[at - 1].header = std::move(header);
}

void Control::set_column_width(int column, int width) {
    // A negative width becomes 0, which hides the column.
    if (int at = position_of(column)) format_.columns[at - 1].width = std::max(0, width);
}

bool Control::set_column_picture(int column, std::string picture) {
    int at = position_of(column);
    if (!at) return false;
    // An empty picture is accepted and clears the column's own. Any other must parse, or the
    // column keeps the one it has.
    if (!picture.empty() && !Picture::parse(picture)) return false;
    format_.columns[at - 1].picture = std::move(picture);
    return true;
}

void Control::add_row(const std::vector<Value>& values) {
    ListRow row;
    // Cells become text now, with the pictures the columns have at this moment, so a later change
    // of a column's picture does not reach rows already added. Values beyond the last column are
    // kept as plain text.
    for (size_t i = 0; i < values.size(); ++i) {
        std::string pic = i < format_.columns.size() ? format_.columns[i].picture : std::string();
        row.cells.push_back(pic.empty() ? values[i].as_text() : format_picture(values[i], pic));
    }
    rows_.rows.push_back(std::move(row));
}

void Control::set_current_tab(int tab) {
    int n = static_cast<int>(tabs().size());
    // A number outside the sheet's tabs is ignored and the current tab stays.
    if (tab >= 1 && tab <= n) tab_ = tab;
}

std::vector<int> Control::tabs() const {
    std::vector<int> out;
    if (kind_ != ControlKind::Sheet) return out;
    // Scanning upward from the sheet is enough because build numbers a container before its
    // contents. The parent test keeps out the tabs of a sheet nested inside one of these tabs.
    for (int n = number_ + 1; n <= window_->count(); ++n) {
        const Control& c = window_->control(n);
        if (c.parent_ == number_ && c.kind_ == ControlKind::Tab) out.push_back(n);
    }
    return out;
}

Value Control::prop(int number) const {
    // Properties backed by a member are answered from it; other numbers come from props_, and one
    // that was never set gives null, which reads as 0 or "".
    switch (number) {
        case prop::Text:
            return Value::from_text(text_);
        case prop::Disable:
            return Value::from_int(disabled());
        case prop::Hide:
            return Value::from_int(hidden());
        case prop::ReadOnly:
            return Value::from_int(readonly());
        case prop::Req:
            return Value::from_int(required_);
        case prop::Skip:
            return Value::from_int(skip_);
        case prop::Tip:
            return Value::from_text(tip_);
        case prop::Picture:
            return Value::from_text(picture_);
        case prop::Format:
            return Value::from_text(format_.to_string());
        case prop::Key:
            return Value::from_int(key_);
        case prop::Icon:
            return Value::from_text(icon_);
        case prop::Value:
            return Value::from_text(shown());
        case prop::Selected:
            if (kind_ == ControlKind::Sheet) return Value::from_int(tab_);
            if (has_rows(kind_)) {
                // Fixed choices have no stored position, so it is worked out from the field's
                // value, and 0 means that the value matches none of them.
                if (kind_ == ControlKind::DropList && !choices_.empty()) {
                    Value v = value();
                    for (size_t i = 0; i < choices_.size(); ++i)
                        if (same_value(v, choices_[i].value))
                            return Value::from_int(static_cast<int64_t>(i + 1));
                    return Value::from_int(0);
                }
                // source() is not const, hence the cast; only the position is read from it.
                return Value::from_int(const_cast<Control*>(this)->source().selected());
            }
            break;
        case prop::Items:
            if (!choices_.empty()) return Value::from_int(static_cast<int64_t>(choices_.size()));
            // May be negative, when the source does not know its number of rows.
            if (has_rows(kind_)) return Value::from_int(const_cast<Control*>(this)->source().total());
            return Value::from_int(0);
        case prop::From: {
            std::string out;
            // Writes the choices in the form parse_choices reads, adding a value only where it
            // differs from the text: Yes with value 1 followed by No with value No gives
            // "Yes|#1|No".
            for (const Choice& c : choices_) {
                if (!out.empty()) out += '|';
                out += c.text;
                if (c.value != c.text) out += "|#" + c.value;
            }
            return Value::from_text(out);
        }
        default:
            break;
    }
    for (const auto& [n, v] : props_)
        if (n == number) return v;
    return Value();
}

void Control::set_prop(int number, const Value& v) {
    switch (number) {
        case prop::Text:
            set_text(v.as_text());
            return;
        case prop::Disable:
            disable(v.as_int() != 0);
            return;
        case prop::Hide:
            hide(v.as_int() != 0);
            return;
        case prop::ReadOnly:
            set_readonly(v.as_int() != 0);
            return;
        case prop::Req:
            set_required(v.as_int() != 0);
            return;
        case prop::Skip:
            set_skip(v.as_int() != 0);
            return;
        case prop::Tip:
            set_tip(v.as_text());
            return;
        case prop::Picture:
            // A picture or format that does not parse is dropped without notice, and the old one
            // stays in force.
            set_picture(v.as_text());
            return;
        case prop::Format:
            set_format(v.as_text());
            return;
        case prop::Key:
            set_key(static_cast<int>(v.as_int()));
            return;
        case prop::Icon:
            set_icon(v.as_text());
            return;
        case prop::Value:
            // Goes through the same checks as typed text. With no place for an error, a refused
            // value simply leaves the field as it was.
            take_text(v.as_text(), nullptr);
            return;
        case prop::Items:
            // The count follows from the choices or rows, so writing it does nothing.
            return;
        case prop::From:
            set_choices(v.as_text());
            return;
        case prop::Selected:
            if (kind_ == ControlKind::Sheet) {
                set_current_tab(static_cast<int>(v.as_int()));
                return;
            }
            // Selecting a fixed choice means writing its value to the field, since prop() derives
            // the position from that value. A position outside the list is ignored.
            if (kind_ == ControlKind::DropList && !choices_.empty()) {
                int64_t i = v.as_int();
                if (i >= 1 && i <= static_cast<int64_t>(choices_.size()))
                    binding_.set(Value::from_text(choices_[i - 1].value));
                return;
            }
            if (has_rows(kind_)) {
                select_row(static_cast<long>(v.as_int()));
                return;
            }
            break;
        default:
            break;
    }
    // Replaces an existing entry, so props_ keeps one entry per number and the first match in
    // prop() is the current value.
    for (auto& [n, old] : props_)
        if (n == number) {
            old = v;
            return;
        }
    props_.emplace_back(number, v);
}

ControlState Control::state() {
    // Not a pure read: for a control with rows it may move top_, the first row in view, so that
    // the selection stays visible.
    ControlState s;
    s.number = number_;
    s.parent = parent_;
    s.use = use_;
    s.kind = kind_name(kind_);
    s.text = text_;
    s.picture = picture_;
    s.tip = tip_;
    s.key = key_;
    s.required = required_;
    s.disabled = disabled();
    s.hidden = hidden();
    s.readonly = readonly();
    s.secret = binding_.is_secret();
    s.skip = skip_;
    s.usable = usable();
    s.x = x_, s.y = y_, s.width = w_, s.height = h_;
    if (holds_value(kind_)) s.value = shown();
    if (kind_ == ControlKind::Check || kind_ == ControlKind::Radio) s.checked = checked();
    if (kind_ == ControlKind::Option) {
        for (int n = number_ + 1; n <= window_->count(); ++n) {
            const Control& c = window_->control(n);
            // An option offers the captions of its direct radios, the same texts choose_radio
            // accepts back.
            if (c.parent_ == number_ && c.kind_ == ControlKind::Radio) s.choices.push_back(c.text_);
        }
    }
    if (kind_ == ControlKind::Sheet) {
        s.selected = tab_;
        s.value = std::to_string(tab_);
        for (int t : tabs()) s.tabs.push_back(window_->control(t).text_);
    }
    if (has_rows(kind_)) {
        for (size_t i = 0; i < format_.columns.size(); ++i) {
            const ListColumn& col = format_.columns[i];
            s.columns.push_back({static_cast<int>(i + 1), col.header, col.width, std::string(1, col.align),
                                 col.picture, col.icon || col.transparent_icon});
        }
        // Fixed choices take precedence, and the row source is then not asked at all.
        if (!choices_.empty()) {
            for (const Choice& c : choices_) s.choices.push_back(c.text);
            s.selected = prop(prop::Selected).as_int();
            s.total_rows = static_cast<long>(choices_.size());
        } else {
            ListSource& src = source();
            long total = src.total();
            long sel = src.selected();
            // Drop lists offer all their rows; lists show a window of them
            // that follows the selection.
            long count =
                (kind_ == ControlKind::DropList || kind_ == ControlKind::DropCombo) ? 500 : visible_rows_;
            // With 10 rows in view from row 1 and row 15 selected, top_ becomes 6 and rows 6 to 15
            // show. If the list then shrinks to 12 rows, the next lines pull top_ back to 3, so
            // the view stays full. A selection of 0 leaves the view alone.
            if (sel > 0 && sel < top_) top_ = sel;
            if (sel > 0 && sel >= top_ + count) top_ = sel - count + 1;
            if (total >= 0 && top_ > std::max<long>(1, total - count + 1))
                top_ = std::max<long>(1, total - count + 1);
            if (top_ < 1) top_ = 1;
            for (ListRow& r : src.fetch(top_, count)) {
                // The first cell has to be copied before the row's cells are moved into the
                // published state just below.
                if (kind_ == ControlKind::DropList || kind_ == ControlKind::DropCombo)
                    s.choices.push_back(r.cells.empty() ? std::string() : std::string(clip(r.cells.front())));
                s.rows.push_back(
                    {std::move(r.cells), std::move(r.icons), std::move(r.colour), std::move(r.background)});
            }
            s.first_row = top_;
            s.total_rows = total;
            s.selected = sel;
            if (auto page = src.pager()) {
                // The source tells of its page; the control shows a window of it.
                long shown = static_cast<long>(s.rows.size());
                PagerState p;
                // Combines two offsets: when the source's page starts at position 101 and the
                // control shows it from its third row, the first visible row is at 103. It stays 0
                // when the source does not know its position or no row is shown.
                p.first = page->first > 0 && shown > 0 ? page->first + top_ - 1 : 0;
                p.count = shown;
                // Rows lie before the view either ahead of the source's page or within the page
                // above top_; the next line does the same for the rows after it.
                p.more_before = page->more_before || (shown > 0 && top_ > 1);
                p.more_after = page->more_after || (total >= 0 && top_ + shown - 1 < total);
                p.total = page->total;
                s.pager = p;
            }
        }
    }
    return s;
}

// ---- windows ----

Window::Window(const WindowDef& def)
    : id_(g_window_ids.fetch_add(1, std::memory_order_relaxed) + 1),
      label_(def.label),
      caption_(def.caption),
      font_(def.font),
      font_size_(def.font_size),
      icon_(def.icon),
      width_(def.width),
      height_(def.height) {
    // Parent 0 stands for the window itself, which is why control numbers start at 1.
    build(def.controls, 0);
}

Window::~Window() {
    // Takes the window off the stack, which holds plain pointers. The stack belongs to the calling
    // thread, so a window has to be destroyed on the thread that opened it.
    close();
}

void Window::build(const std::vector<ControlDef>& defs, int parent) {
    // Adds each control and then, by recursion, its children, so numbers follow the declaration
    // from top to bottom. tabs(), state() and choose_radio rely on a child's number being higher
    // than its parent's.
    for (const ControlDef& d : defs) {
        auto c = std::unique_ptr<Control>(new Control());
        // The reference stays valid while the vector grows, because the vector holds pointers and
        // the control itself does not move.
        Control& ctl = *c;
        controls_.push_back(std::move(c));
        ctl.window_ = this;
        // Taken after the push, so the first control is number 1 and controls_[n - 1] is control n
        // throughout.
        ctl.number_ = static_cast<int>(controls_.size());
        ctl.parent_ = parent;
        ctl.kind_ = d.kind;
        ctl.use_ = d.use.empty() || d.use.front() == '?' ? d.use : "?" + d.use;
        // The normalised label is stored once for lookups; use_ keeps the declared spelling for
        // messages and the published state.
        ctl.match_ = ctl.use_.empty() ? std::string() : use_key(ctl.use_);
        ctl.text_ = d.text;
        if (!ctl.set_picture(d.picture)) ctl.picture_ = d.picture;  // shown as given; values as plain text
        ctl.tip_ = d.tip_text;
        ctl.icon_ = d.icon_file;
        ctl.true_ = d.true_value;
        ctl.false_ = d.false_value;
        // A radio without a value of its own stores its caption in the option's field.
        ctl.radio_value_ = d.from.empty() ? d.text : d.from;
        ctl.key_ = d.key_code;
        ctl.required_ = d.is_required;
        ctl.disabled_ = d.is_disabled;
        ctl.hidden_ = d.is_hidden;
        ctl.readonly_ = d.is_readonly;
        ctl.skip_ = d.is_skip;
        ctl.low_ = d.low, ctl.high_ = d.high, ctl.step_ = d.step;
        ctl.x_ = d.x, ctl.y_ = d.y, ctl.w_ = d.w, ctl.h_ = d.h;
        if (!d.format.empty()) ctl.set_format(d.format);
        // A radio's `from` is its value, not a list, so it must not be parsed as choices.
        if (d.kind != ControlKind::Radio && !d.from.empty()) ctl.set_choices(d.from);
        // Without a given count the rows are estimated from the height: 100 units give (100 - 10)
        // / 10 = 9 rows. A control of 20 units or less gets 10.
        ctl.visible_rows_ = d.visible_rows > 0 ? d.visible_rows : (d.h > 20 ? (d.h - 10) / 10 : 10);
        ctl.binding_ = d.binding;
        // A binding from the declaration wins. The resolver is asked only for an unbound control
        // that holds a value and has a label.
        if (!ctl.binding_.bound() && holds_value(d.kind) && !ctl.use_.empty()) {
            FieldResolver fn;
            {
                Resolver& r = resolver();
                std::lock_guard lock(r.mutex);
                fn = r.fn;
            }
            if (fn) ctl.binding_ = fn(field_of_use(ctl.use_));
        }
        // Has to follow the binding, which supplies the picture, and precede the declared
        // properties, so that a picture among them still has the last word.
        ctl.take_implied_picture();
        for (const auto& [n, v] : d.props) ctl.set_prop(n, v);
        build(d.children, ctl.number_);
    }
}

void Window::set_caption(std::string c) {
    caption_ = std::move(c);
}

Control& Window::control(int number) {
    // Throws for any number outside the window, 0 included. Callers that may hold 0, meaning the
    // window or no control, have to test for it first.
    if (number < 1 || number > count())
        throw std::out_of_range("no control " + std::to_string(number) + " in window \"" + caption_ + "\"");
    return *controls_[number - 1];
}

const Control& Window::control(int number) const {
    return const_cast<Window*>(this)->control(number);
}

Control* Window::find(std::string_view use) {
    // Returns null for an unknown label, where operator[] throws; use it when the control may be
    // absent.
    int n = number_of(use);
    return n ? controls_[n - 1].get() : nullptr;
}

Control& Window::operator[](std::string_view use) {
    Control* c = find(use);
    if (!c) throw std::out_of_range("no control " + std::string(use) + " in window \"" + caption_ + "\"");
    return *c;
}

int Window::number_of(std::string_view use) const {
    std::string key = use_key(use);
    // Labels that normalise to nothing or to a bare "?" find no control, so unlabelled controls
    // cannot be matched by accident. If two controls share a label, the one with the lower number
    // is found.
    if (key.size() <= 1) return 0;
    for (const auto& c : controls_)
        if (c->match_ == key) return c->number_;
    return 0;
}

Value Window::prop(int ctl, int property) const {
    // Control 0 addresses the window's own properties; any other number is passed to that control
    // and throws if it does not exist.
    if (ctl != 0) return control(ctl).prop(property);
    switch (property) {
        case prop::Text:
            return Value::from_text(caption_);
        case prop::Height:
            return Value::from_int(height_);
        case prop::Width:
            return Value::from_int(width_);
        case prop::Icon:
            return Value::from_text(icon_);
        case prop::Font:
            return Value::from_text(font_);
        case prop::FontSize:
            return Value::from_int(font_size_);
        case prop::AcceptAll:
            return Value::from_int(accept_all_);
        default:
            break;
    }
    for (const auto& [n, v] : props_)
        if (n == property) return v;
    return Value();
}

void Window::set_prop(int ctl, int property, const Value& v) {
    if (ctl != 0) return control(ctl).set_prop(property, v);
    switch (property) {
        case prop::Text:
            caption_ = v.as_text();
            return;
        case prop::Height:
            height_ = static_cast<int>(v.as_int());
            return;
        case prop::Width:
            width_ = static_cast<int>(v.as_int());
            return;
        case prop::Icon:
            icon_ = v.as_text();
            return;
        case prop::Font:
            font_ = v.as_text();
            return;
        case prop::FontSize:
            font_size_ = static_cast<int>(v.as_int());
            return;
        case prop::AcceptAll:
            return;  // the pass sets it
        default:
            break;
    }
    for (auto& [n, old] : props_)
        if (n == property) {
            old = v;
            return;
        }
    props_.emplace_back(property, v);
}

void Window::bind(std::string_view use, Binding b) {
    (*this)[use].bind(std::move(b));
}

void Window::open() {
    // Opening an open window does nothing. A window that has ended may be opened again, since the
    // flags are reset below.
    if (open_) return;
    // A session's windows are bounded however they open; the one past the
    // bound ends before it shows.
    if (std::string refused = window_refusal(); !refused.empty()) {
        message(refused, kWindowLimitTitle, Icon::Exclamation);
        // Marks the window as ended without its ever having been on the stack, so next_event
        // returns false at once and the procedure's loop runs no event.
        ended_ = true;
        return;
    }
    auto& tu = detail::thread_ui();
    tu.stack.push_back(this);
    open_ = true;
    ended_ = false;
    closing_ = false;
    // Placed at the front, so it is handled before events the procedure posted while the window
    // was still closed.
    posted_.push_front({event::OpenWindow});
    // The first field gets the focus once OpenWindow has been handled,
    // unless the procedure has put the cursor somewhere itself or has begun
    // the accept-all pass (choosing a control would end it).
    steps_.push_front([this] {
        if (focus_ != 0 || accept_all_) return;
        int first = first_field_;
        // If the remembered first field cannot take the focus, the search from 0 going forward
        // finds the lowest-numbered control that can.
        if (first < 1 || first > count() || !focusable(control(first))) first = next_focus(0, +1);
        if (first) select(first);
    });
}

void Window::close() {
    // Makes a second call harmless, such as the destructor's after an explicit close.
    if (!open_) return;
    open_ = false;
    ended_ = true;
    auto& stack = detail::thread_ui().stack;
    // Has to be noted before the window is taken off the stack. Only closing the top window
    // uncovers another, and only then does the one below get GainFocus.
    bool was_top = !stack.empty() && stack.back() == this;
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    if (was_top && !stack.empty()) {
        // Said by this window itself, not carried up from one above it.
        if (status_set_) stack.back()->status_ = status_;
        stack.back()->post(event::GainFocus);
    }
}

void Window::set_status(std::string text) {
    status_ = std::move(text);
    // Marks the text as this window's own. close() hands the text down without setting the flag
    // there, so it reaches the next window but is not passed on further when that one closes.
    status_set_ = true;
}

void Window::post(int code, int ctl, int keycode) {
    // Only queues the event; the procedure sees it when next_event reaches it, after those already
    // waiting.
    posted_.push_back({code, ctl, keycode, 0});
}

void Window::select(int ctl) {
    if (ctl < 1 || ctl > count()) return;
    if (accept_all_) accept_all_ = false;  // a control chosen during the pass ends it
    // Bring the control's tab forward.
    for (int c = ctl; c; c = control(c).parent_) {
        // Climbs through all containers, so a control inside nested sheets brings forward a tab in
        // each of them.
        Control& x = control(c);
        if (x.kind_ == ControlKind::Tab && x.parent_ && control(x.parent_).kind_ == ControlKind::Sheet) {
            Control& sh = control(x.parent_);
            auto tabs = sh.tabs();
            auto it = std::find(tabs.begin(), tabs.end(), c);
            if (it != tabs.end()) sh.tab_ = static_cast<int>(it - tabs.begin()) + 1;
        }
    }
    focus_ = ctl;
    // Counts every selection, even of the control that already has the focus. act_type compares it
    // to see whether a handler moved the cursor on purpose.
    ++selects_;
    post(event::Selected, ctl);
}

void Window::alert(int keycode) {
    if (!alerted(keycode)) alerts_.push_back(keycode);
}

void Window::unalert(int keycode) {
    // Withdraws the key everywhere: from the window's list and from each control's own list.
    alerts_.erase(std::remove(alerts_.begin(), alerts_.end(), keycode), alerts_.end());
    for (auto& c : controls_)
        c->alerts_.erase(std::remove(c->alerts_.begin(), c->alerts_.end(), keycode), c->alerts_.end());
}

void Window::alert(int ctl, int keycode) {
    if (ctl == 0) return alert(keycode);
    auto& a = control(ctl).alerts_;
    if (std::find(a.begin(), a.end(), keycode) == a.end()) a.push_back(keycode);
}

bool Window::alerted(int keycode, int ctl) const {
    // A key alerted on the window counts for each control; otherwise only the given control's own
    // list is searched.
    if (std::find(alerts_.begin(), alerts_.end(), keycode) != alerts_.end()) return true;
    if (ctl >= 1 && ctl <= count()) {
        const auto& a = control(ctl).alerts_;
        return std::find(a.begin(), a.end(), keycode) != a.end();
    }
    return false;
}

void Window::accept_all() {
    accept_all_ = true;
    pass_done_ = false;
    // Gives the pass its own number, so steps still queued from an earlier pass find a different
    // number and stop.
    ++pass_;
    steps_.push_back([this, pass = pass_] { accept_all_step(1, pass); });
}

void Window::accept_all_step(int from, unsigned pass) {
    // Posts one Accepted per step, so a handler can hide, disable or select a control before the
    // next one is examined. With enterable controls 2 and 5 out of 6, the steps start at 1, 3 and
    // 6: the first two accept 2 and 5, and the last finds nothing and posts Completed.
    if (!accept_all_ || pass != pass_) return;
    for (int n = from; n <= count(); ++n) {
        Control& c = control(n);
        if (enterable(c.kind_) && c.shown(true) && c.enabled()) {
            post(event::Accepted, n);
            // Goes to the front so that the pass continues before steps that were queued behind
            // it.
            steps_.push_front([this, n, pass] { accept_all_step(n + 1, pass); });
            return;
        }
    }
    post(event::Completed);
    // Does not end the pass yet. next_event clears accept_all_ on the call after Completed was
    // handed out, so the handler of Completed still finds the pass running.
    pass_done_ = true;
}

int Window::incomplete() const {
    // Finds the first required control left blank, in window order, or gives 0. Controls on tabs
    // that are not in front are tested too; hidden and disabled ones are not.
    for (const auto& c : controls_)
        if (c->required_ && c->shown(true) && c->enabled() && holds_value(c->kind_) && blank(c->value()))
            return c->number_;
    return 0;
}

// Neither has work to do: state() reads every value from its binding at each publication, and
// typed text is written to the binding directly.
void Window::display(int) {}
void Window::update(int) {}

bool Window::disabled_accept() const {
    // True only while the current event is Accepted from an existing control that is disabled and
    // whose Gate property is 0. A Gate that was never set is null and reads as 0.
    if (event_.code != event::Accepted || event_.control < 1 || event_.control > count()) return false;
    const Control& c = control(event_.control);
    return c.prop(prop::Disable).as_int() == 1 && c.prop(prop::Gate).as_int() == 0;
}

bool Window::change(int ctl, const Value& v) {
    return control(ctl).binding_.set(v);
}

bool Window::focusable(const Control& c) const {
    switch (c.kind_) {
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::Spin:
        case ControlKind::Button:
        case ControlKind::Check:
        case ControlKind::Option:
        case ControlKind::DropList:
        case ControlKind::DropCombo:
        case ControlKind::Combo:
        case ControlKind::List:
            // Includes the containers and the current tab through usable(), so a control on a tab
            // in the background cannot take the focus.
            return !c.skip_ && c.usable();
        default:
            return false;
    }
}

int Window::next_focus(int from, int direction) const {
    int n = count();
    if (n == 0) return 0;
    int at = from;
    // Looks at n controls at most and wraps at both ends. From 3 of 3 going forward it tries 1, 2
    // and then 3 itself, so it can return the starting control when no other qualifies; 0 means
    // that none does.
    for (int i = 0; i < n; ++i) {
        at += direction;
        if (at > n) at = 1;
        if (at < 1) at = n;
        if (focusable(control(at))) return at;
    }
    return 0;
}

WindowState Window::state() {
    WindowState s;
    s.id = id_;
    // Taken from the calling thread, so the state has to be built on the thread that owns the
    // window.
    s.thread = detail::thread_ui().thread;
    s.label = label_;
    s.caption = caption_;
    s.status = status_;
    s.font = font_;
    s.font_size = font_size_;
    s.icon = icon_;
    s.width = width_;
    s.height = height_;
    s.focused = focus_;
    s.controls.reserve(controls_.size());
    for (auto& c : controls_) s.controls.push_back(c->state());
    return s;
}

// ---- the loop ----

bool Window::next_event() {
    // The first call opens the window. One that has ended is not reopened, and later calls keep
    // returning false.
    if (!open_ && !ended_) open();
    if (ended_) return false;
    auto& tu = detail::thread_ui();
    // Only the top window may wait for input. A procedure that loops on a covered window is a
    // programming error and gets an exception, not a hang.
    if (tu.stack.empty() || tu.stack.back() != this)
        throw std::logic_error("window \"" + caption_ + "\" waits for events while another window is on top");
    for (;;) {
        // Reached on the call after Completed was handed out, so the handler has finished and the
        // pass can end.
        if (pass_done_ && event_.code == event::Completed) {
            accept_all_ = false;
            pass_done_ = false;
        }
        // closing_ was set when CloseWindow was handed out, so the handler has had its turn; if
        // the flag still stands, the loop ends here. An ending session stops the loop at the same
        // place.
        if (closing_ || detail::stop_if_ending()) {
            closing_ = false;
            accept_all_ = false;
            ended_ = true;
            return false;
        }
        // Events go before steps, so whatever a step posts is handled by the procedure before the
        // next step runs. The order of focus, value and Accepted in the act_ methods depends on
        // this.
        if (!posted_.empty()) {
            event_ = posted_.front();
            posted_.pop_front();
            if (event_.code == event::CloseWindow) closing_ = true;
            return true;
        }
        if (!steps_.empty()) {
            Step step = std::move(steps_.front());
            // Removed before it runs, because a step may put new steps at the front of the queue.
            steps_.pop_front();
            step();
            // Starts over because the step may have posted an event or begun to close the window.
            continue;
        }
        if (!tu.channel) {
            // No UI: the window closes as if by its close box; a second
            // time (the procedure kept it open) it just ends.
            if (unattended_close_) {
                ended_ = true;
                return false;
            }
            unattended_close_ = true;
            post(event::CloseWindow);
            continue;
        }
        // Both queues are empty, so the screen is settled: the state goes out and the thread
        // blocks. The call throws ProceduresEnded when the session ends, which unwinds the
        // procedure.
        UiAction a = tu.channel->take(tu.thread, detail::publish_thread());
        std::string error;
        // This loop runs only while no message box of the thread waits, so an answer has nothing
        // to go to.
        if (a.act == UiAct::Answer) {
            error = "no message box is open";
        } else if (a.window != 0 && a.window != id_) {
            Window* other = nullptr;
            for (Window* w : tu.stack)
                if (w->id_ == a.window) other = w;
            // Module code of another thread may post to a covered window. The event stays in that
            // window's queue until it is on top and asks for events again. A driver's action on a
            // covered window is refused.
            if (other && a.internal && a.act == UiAct::Post) {
                other->post(static_cast<int>(a.number), other->number_of(a.control));
            } else {
                error = other ? "window \"" + other->caption_ + "\" does not wait for input; \"" + caption_ +
                                    "\" is on top"
                              : "no window " + std::to_string(a.window) + " on this thread";
            }
        } else {
            error = take_action(a);
        }
        // Reports the reason to the waiting driver; the loop then goes round and publishes the
        // state again.
        if (!error.empty()) tu.channel->refuse(tu.thread, std::move(error));
    }
}

Control* Window::resolve(const std::string& ref) {
    // "#3" names control 3, which also reaches controls without a label. A tail that is not a
    // number converts to 0 and so finds nothing.
    if (ref.size() > 1 && ref.front() == '#') {
        int n = static_cast<int>(text_to_int(ref.substr(1)));
        return n >= 1 && n <= count() ? &control(n) : nullptr;
    }
    return find(ref);
}

std::string Window::refuse_unusable(const Control& c) const {
    // An empty result means that the control can be used. The act_ methods follow the same
    // convention: empty is accepted, any other text is the reason for the refusal.
    std::string name = c.use_.empty() ? "control " + std::to_string(c.number_) : c.use_;
    if (!c.visible()) return name + " is hidden";
    if (!c.enabled()) return name + " is disabled";
    return {};
}

void Window::focus_step(int ctl) {
    steps_.push_back([this, ctl] {
        // Tested when the step runs, not when it is queued, since handlers may have changed the
        // window meanwhile. The Selected event it posts is handled before the next step.
        if (focus_ != ctl && focusable(control(ctl))) select(ctl);
    });
}

void Window::press_steps(int ctl, int keycode) {
    Control& c = control(ctl);
    switch (c.kind_) {
        case ControlKind::Check: {
            bool on = c.checked();
            // The field is changed before Accepted is posted, so the handler already reads the new
            // value.
            c.binding_.set(Value::from_text(on ? c.false_ : c.true_));
            post(event::Accepted, ctl, keycode);
            break;
        }
        case ControlKind::Radio:
            if (c.parent_ && control(c.parent_).kind_ == ControlKind::Option) {
                // Pressing a radio writes its value to the option's field, and Accepted comes from
                // the option, not from the radio. A radio outside an option does nothing.
                control(c.parent_).binding_.set(Value::from_text(c.radio_value_));
                post(event::Accepted, c.parent_, keycode);
            }
            break;
        default:
            post(event::Accepted, ctl, keycode);
            break;
    }
}

void Window::key_steps(int keycode, int ctl) {
    steps_.push_back([this, keycode, ctl] {
        // The key is tried in a fixed order: an alert takes it first, then a control with that key
        // code, then Tab and Shift+Tab, then Enter. Each case that applies ends the search, so one
        // press has one effect.
        int at = ctl ? ctl : focus_;
        if (alerted(keycode, at)) {
            post(event::AlertKey, at, keycode);
            return;
        }
        // If several controls share the key code, the usable one with the lowest number is
        // pressed.
        for (auto& c : controls_)
            if (c->key_ == keycode && c->usable()) {
                press_steps(c->number_, keycode);
                return;
            }
        if (keycode == key::Tab || keycode == key::Shift + key::Tab) {
            // Moves from the focused control even when the action named another one; from no
            // focus, Tab goes to the first focusable control and Shift+Tab to the last.
            int next = next_focus(focus_, keycode == key::Tab ? +1 : -1);
            if (next) select(next);
            return;
        }
        if (keycode == key::Enter && at && control(at).kind_ == ControlKind::Button && control(at).usable())
            press_steps(at, keycode);
        // Any other key does nothing here.
    });
}

std::string Window::need(const Control* c, std::initializer_list<ControlKind> kinds, const char* what) const {
    // Tests in turn that there is a control, that its kind fits and that it can be used, and
    // returns the first reason against it.
    if (!c) return std::string("the action needs a control (") + what + ")";
    if (std::find(kinds.begin(), kinds.end(), c->kind_) == kinds.end())
        return c->use_ + " is a " + kind_name(c->kind_) + ", not " + what;
    return refuse_unusable(*c);
}

std::string Window::take_action(const UiAction& a) {
    // Every check comes before the first step or event is queued, so a refused action leaves no
    // half-done work behind.
    Control* c = nullptr;
    if (!a.control.empty()) {
        c = resolve(a.control);
        if (!c) return "no control " + a.control + " in window \"" + caption_ + "\"";
    }
    switch (a.act) {
        case UiAct::Type:
            return act_type(c, a);
        case UiAct::Press:
            return act_press(c);
        case UiAct::Focus:
            return act_focus(c);
        case UiAct::Key:
            return act_key(c, a);
        case UiAct::RightClick:
            return act_right_click(c);
        case UiAct::PickRow:
        case UiAct::DoubleClick:
            return act_pick_row(c, a);
        case UiAct::Choose:
            return act_choose(c, a);
        case UiAct::Tab:
            return act_tab(c, a);
        case UiAct::HeaderClick:
            return act_header_click(c, a);
        case UiAct::MoveColumn:
            return act_column(c, a, event::ColumnMoved);
        case UiAct::SizeColumn:
            return act_column(c, a, event::ColumnSized);
        case UiAct::Scroll:
            return act_scroll(c, a);
        case UiAct::Close:
            return act_close();
        case UiAct::Post:
            return act_post(c, a);
        case UiAct::Activate:
            return act_activate();
        case UiAct::Answer:
            return "no message box is open";
    }
    return "unknown action";
}

std::string Window::act_type(Control* c, const UiAction& a) {
    std::string err = need(c,
                           {ControlKind::Entry, ControlKind::Text, ControlKind::Spin, ControlKind::DropCombo,
                            ControlKind::Combo},
                           "a control that takes typing");
    if (!err.empty()) return err;
    if (c->readonly()) return c->use_ + " is read-only";
    int n = c->number_;
    // Copied because the step runs after this call has returned and the action is gone.
    std::string typed = a.text;
    focus_step(n);
    steps_.push_back([this, n, typed] {
        Control& ctl = control(n);
        // The Selected handler ran between the focus step and this one, so the control is checked
        // again.
        if (focus_ != n || !ctl.usable()) return;  // the cursor was sent elsewhere
        std::string why;
        if (!ctl.take_text(typed, &why)) {
            message(why.empty() ? "The value does not fit this field." : why, "Invalid Input",
                    Icon::Exclamation);
            return;
        }
        post(event::Accepted, n);
        // The cursor moves on unless the handler sent it somewhere,
        // back to this field included.
        steps_.push_back([this, n, mark = selects_] {
            // `mark` was taken before the Accepted handler ran. Any selection since then changes
            // selects_, even one of this same field, and the cursor then stays where the handler
            // put it.
            if (focus_ != n || selects_ != mark) return;
            int next = next_focus(n, +1);
            if (next && next != n) select(next);
        });
    });
    return {};
}

std::string Window::act_press(Control* c) {
    std::string err = need(c,
                           {ControlKind::Button, ControlKind::Check, ControlKind::Radio, ControlKind::Region,
                            ControlKind::Image},
                           "a control that can be pressed");
    if (!err.empty()) return err;
    if (c->readonly() && (c->kind_ == ControlKind::Check || c->kind_ == ControlKind::Radio))
        return c->use_ + " is read-only";
    int n = c->number_;
    // focusable() does not admit regions and images, so pressing one leaves the cursor where it
    // was.
    if (c->kind_ != ControlKind::Region && c->kind_ != ControlKind::Image) focus_step(n);
    steps_.push_back([this, n] {
        // The Selected handler may have hidden or disabled the control; the press is then dropped.
        if (control(n).usable()) press_steps(n, 0);
    });
    return {};
}

std::string Window::act_focus(Control* c) {
    if (!c) return "the action needs a control";
    std::string err = refuse_unusable(*c);
    if (!err.empty()) return err;
    if (!focusable(*c)) return c->use_ + " cannot take the focus";
    focus_step(c->number_);
    return {};
}

std::string Window::act_key(Control* c, const UiAction& a) {
    if (c) {
        std::string err = refuse_unusable(*c);
        if (!err.empty()) return err;
    }
    // Without a named control the key goes to the one that has the focus when the step runs.
    key_steps(static_cast<int>(a.number), c ? c->number_ : 0);
    return {};
}

std::string Window::act_right_click(Control* c) {
    if (!c) return "the action needs a control";
    std::string err = refuse_unusable(*c);
    if (!err.empty()) return err;
    // Handled as a key, so it reaches the procedure as AlertKey only if the right mouse key was
    // alerted.
    key_steps(key::MouseRight, c->number_);
    return {};
}

std::string Window::act_pick_row(Control* c, const UiAction& a) {
    std::string err = need(
        c, {ControlKind::List, ControlKind::Combo, ControlKind::DropList, ControlKind::DropCombo}, "a list");
    if (!err.empty()) return err;
    long row = a.number;
    ListSource& src = c->source();
    long total = src.total();
    // When the source does not know its total, fetching the single row tells whether it exists.
    if (row < 1 || (total >= 0 && row > total) || (total < 0 && src.fetch(row, 1).empty()))
        return c->use_ + " has no row " + std::to_string(row);
    int n = c->number_;
    focus_step(n);
    steps_.push_back([this, n, row] {
        control(n).select_row(row);
        post(event::NewSelection, n);
    });
    if (a.act == UiAct::DoubleClick) {
        // A step of its own, so the NewSelection handler has finished with the row before the
        // double-click arrives. If the double-click is alerted it comes as AlertKey, otherwise as
        // Accepted.
        steps_.push_back([this, n] {
            if (alerted(key::MouseLeft2, n))
                post(event::AlertKey, n, key::MouseLeft2);
            else
                post(event::Accepted, n, key::MouseLeft2);
        });
    }
    return {};
}

std::string Window::act_choose(Control* c, const UiAction& a) {
    std::string err =
        need(c, {ControlKind::DropList, ControlKind::DropCombo, ControlKind::Combo, ControlKind::Option},
             "a drop list or option");
    if (!err.empty()) return err;
    if (c->readonly()) return c->use_ + " is read-only";
    // An option chooses among its radios, a control with fixed choices among those, and any other
    // control searches its rows.
    if (c->kind_ == ControlKind::Option) return choose_radio(*c, a.text);
    if (!c->choices_.empty()) return choose_listed(*c, a.text);
    return choose_row(*c, a.text);
}

std::string Window::choose_radio(Control& c, const std::string& text) {
    int n = c.number_;
    for (int r = n + 1; r <= count(); ++r) {
        Control& radio = control(r);
        if (radio.parent_ == n && radio.kind_ == ControlKind::Radio && same_caption(radio.text_, text)) {
            // A radio can be disabled while its option is not, so it is checked by itself.
            std::string err = refuse_unusable(radio);
            if (!err.empty()) return err;
            focus_step(n);
            steps_.push_back([this, r] { press_steps(r, 0); });
            return {};
        }
    }
    return c.use_ + " has no choice \"" + text + "\"";
}

std::string Window::choose_listed(Control& c, const std::string& text) {
    int n = c.number_;
    for (size_t i = 0; i < c.choices_.size(); ++i) {
        if (!same_caption(c.choices_[i].text, text)) continue;
        std::string value = c.choices_[i].value;
        focus_step(n);
        steps_.push_back([this, n, value] {
            // Writes the choice's value, not its text. Both events follow the change, NewSelection
            // before Accepted.
            control(n).binding_.set(Value::from_text(value));
            post(event::NewSelection, n);
            post(event::Accepted, n);
        });
        return {};
    }
    return c.use_ + " has no choice \"" + text + "\"";
}

std::string Window::choose_row(Control& c, const std::string& text) {
    int n = c.number_;
    ListSource& src = c.source();
    long total = src.total();
    // Rows are read in blocks of 100, with a total of 250 as 1 to 100, 101 to 200 and 201 to 250.
    // If the total is unknown the search stops at the first empty block or after row 10000.
    long limit = total >= 0 ? total : 10000;
    for (long first = 1; first <= limit; first += 100) {
        auto rows = src.fetch(first, std::min<long>(100, limit - first + 1));
        if (rows.empty()) break;
        for (size_t i = 0; i < rows.size(); ++i) {
            std::string cell = rows[i].cells.empty() ? std::string() : rows[i].cells.front();
            if (!same_caption(cell, text)) continue;
            long pos = first + static_cast<long>(i);
            focus_step(n);
            steps_.push_back([this, n, pos, cell] {
                Control& ctl = control(n);
                ctl.select_row(pos);
                // A list may show rows without a field behind it, so the text is stored only when
                // the binding can be written.
                if (ctl.binding_.writable()) ctl.binding_.set(Value::from_text(std::string(clip(cell))));
                post(event::NewSelection, n);
                post(event::Accepted, n);
            });
            return {};
        }
    }
    return c.use_ + " has no choice \"" + text + "\"";
}

std::string Window::act_tab(Control* c, const UiAction& a) {
    if (!c) return "the action needs a sheet";
    Control* sh = c;
    long index = a.number;
    // A tab named directly gives the sheet and the index, and the action's own number is then
    // ignored.
    if (c->kind_ == ControlKind::Tab && c->parent_ && control(c->parent_).kind_ == ControlKind::Sheet) {
        sh = &control(c->parent_);
        auto tabs = sh->tabs();
        index = static_cast<long>(std::find(tabs.begin(), tabs.end(), c->number_) - tabs.begin()) + 1;
    }
    if (sh->kind_ != ControlKind::Sheet) return c->use_ + " is a " + kind_name(c->kind_) + ", not a sheet";
    std::string err = refuse_unusable(*sh);
    if (!err.empty()) return err;
    auto tabs = sh->tabs();
    if (index < 1 || index > static_cast<long>(tabs.size()))
        return sh->use_ + " has no tab " + std::to_string(index);
    Control& t = control(tabs[index - 1]);
    // Asks for the tab's own flags; the sheet and its containers were checked above.
    if (t.hidden()) return "tab \"" + t.text_ + "\" is hidden";
    if (t.disabled()) return "tab \"" + t.text_ + "\" is disabled";
    if (index == sh->tab_) return {};  // the tab already shown: nothing happens
    int n = sh->number_;
    int to = static_cast<int>(index);
    steps_.push_back([this, n, to] {
        // Only the tab changes. The focus stays where it was, even on a control that is now in the
        // background.
        control(n).tab_ = to;
        post(event::NewSelection, n);
    });
    return {};
}

std::string Window::act_header_click(Control* c, const UiAction& a) {
    std::string err = need(c, {ControlKind::List, ControlKind::Combo}, "a list");
    if (!err.empty()) return err;
    if (a.number < 1 || a.number > c->column_count())
        return c->use_ + " has no column " + std::to_string(a.number);
    // Posted at once, without a focus step, so a click on a header does not move the cursor into
    // the list.
    posted_.push_back({event::HeaderPressed, c->number_, 0, static_cast<int>(a.number)});
    return {};
}

// The list decides whether the column moves or takes the width.
std::string Window::act_column(Control* c, const UiAction& a, int ev) {
    std::string err = need(c, {ControlKind::List}, "a list");
    if (!err.empty()) return err;
    if (a.number < 1 || a.number > c->column_count())
        return c->use_ + " has no column " + std::to_string(a.number);
    if (ev == event::ColumnMoved && (a.to < 1 || a.to > c->column_count()))
        return c->use_ + " has no place " + std::to_string(a.to);
    // Dragging cannot reach width 0, which would hide the column; only set_column_width can set
    // that.
    if (ev == event::ColumnSized && (a.to < 1 || a.to > 4000)) return "a column's width is 1 to 4000";
    posted_.push_back({ev, c->number_, 0, static_cast<int>(a.number), static_cast<int>(a.to)});
    return {};
}

std::string Window::act_scroll(Control* c, const UiAction& a) {
    std::string err = need(c, {ControlKind::List, ControlKind::Combo, ControlKind::DropList}, "a list");
    if (!err.empty()) return err;
    int ev = static_cast<int>(a.number);
    // Relies on the scroll events being numbered without gaps from ScrollUp to ScrollBottom.
    if (ev < event::ScrollUp || ev > event::ScrollBottom)
        return "event " + std::to_string(ev) + " is no scroll event";
    int n = c->number_;
    if (c->kind_ == ControlKind::DropList) {
        // A closed drop list scrolled by wheel or arrow keys steps through its entries.
        if (c->choices_.empty()) return c->use_ + " has no entries to scroll";
        if (c->readonly()) return c->use_ + " is read-only";
        focus_step(n);
        steps_.push_back([this, n, ev] {
            Control& ctl = control(n);
            const long size = static_cast<long>(ctl.choices_.size());
            const long sel = static_cast<long>(ctl.prop(prop::Selected).as_int());
            long want = sel;
            if (ev == event::ScrollUp) want = sel - 1;
            if (ev == event::ScrollDown) want = sel + 1;
            if (ev == event::PageUp || ev == event::ScrollTop) want = 1;
            if (ev == event::PageDown || ev == event::ScrollBottom) want = size;
            // With 3 entries and the last one selected, ScrollDown wants 4 and is held at 3, so
            // neither the field nor the selection changes. If the value matches no entry, sel is 0
            // and ScrollUp lands on entry 1.
            want = std::clamp(want, 1L, size);
            if (want != sel) {
                ctl.binding_.set(Value::from_text(ctl.choices_[static_cast<size_t>(want - 1)].value));
                post(event::NewSelection, n);
            }
            // Posted even when the selection did not move, so the procedure sees every scroll.
            post(ev, n);
        });
        return {};
    }
    focus_step(n);
    steps_.push_back([this, n, ev] {
        Control& ctl = control(n);
        // The rows in view are the page length for PageUp and PageDown.
        ctl.source().scroll(ev, ctl.visible_rows_);
        post(ev, n);
    });
    return {};
}

std::string Window::act_close() {
    // Only asks for the close: the window ends on the next_event call after the handler has seen
    // CloseWindow, if closing_ still stands then.
    post(event::CloseWindow);
    return {};
}

std::string Window::act_post(Control* c, const UiAction& a) {
    // The number is passed on unchecked as the event code; without a control the event belongs to
    // the window.
    post(static_cast<int>(a.number), c ? c->number_ : 0);
    return {};
}

std::string Window::act_activate() {
    // next_event sends an action here only if it names this window or none, and this window is
    // then already on top of its thread. Telling it about the focus is all that is left to do.
    post(event::GainFocus);
    return {};
}

// ---- per thread ----

Window* current_window() {
    auto& stack = detail::thread_ui().stack;
    // Null when the calling thread has no window open.
    return stack.empty() ? nullptr : stack.back();
}

NameTable& thread_names() {
    return detail::thread_ui().names;
}

ScopeChain current_names() {
    ScopeChain chain;
    auto& tu = detail::thread_ui();
    // Adds the names from the top window down to the bottom one, and the thread's own names last.
    for (auto it = tu.stack.rbegin(); it != tu.stack.rend(); ++it) chain.add(&(*it)->names());
    chain.add(&tu.names);
    return chain;
}

namespace detail {

ThreadState publish_thread() {
    auto& tu = thread_ui();
    ThreadState s;
    s.thread = tu.thread;
    // Copies the windows into plain data on the thread that owns them, so a driver on another
    // thread does not touch live controls.
    for (Window* w : tu.stack) s.windows.push_back(w->state());
    // While a message box is open the top window does not wait either, since the box takes the
    // next action. The windows below keep the default, false.
    if (!s.windows.empty()) s.windows.back().waiting = !tu.message.has_value();
    s.message = tu.message;
    return s;
}

}  // namespace detail

}  // namespace rt
