// filedrop.cpp: drop lists and drop combos over a table, or over fixed choices.
#include "appframe/filedrop.h"

#include <algorithm>
#include <memory>

#include "appframe/windowmanager.h"
#include "runtime/picture.h"
#include "runtime/strings.h"

namespace af {

namespace {

// Fills a drop list control with rows of a view, or with fixed choices, and copies the chosen
// row's fields into bound targets. Setup starts at INIT(), which creates the view the other setup
// calls extend; init() then connects the control and RESETQUEUE() loads the rows into rows_. The
// control pulls its cells through Rows and moves selected_, while TAKENEWSELECTION() carries a
// choice to the table buffers and targets. In the other direction, matching_row() finds the row
// that the targets already describe. The combo holds typed text until acceptance and then looks it
// up among the shown texts.
bool same(const rt::Value& a, const rt::Value& b) {
    if (a == b) return true;
    if (a.is_null() || b.is_null()) return rt::clip(a.as_text()).empty() && rt::clip(b.as_text()).empty();
    return rt::clip(a.as_text()) == rt::clip(b.as_text());
}

std::string trimmed(std::string_view s) {
    s = rt::clip(s);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

}  // namespace

// Adapter through which the control reads the drop list. It keeps no rows of its own, so a reload
// of rows_ shows at the next fetch. Positions count from 1, and 0 means no selection.
class FileDropClass::Rows : public rt::ListSource {
  public:
    explicit Rows(FileDropClass& drop) : drop_(drop) {}

    long total() override { return drop_.records(); }

    // Gives one page of formatted cells, cut off at the end of the rows: with 50 records, first 41
    // and count 20 yield rows 41 to 50. Without a window there is no FORMAT to read, so the page
    // is empty.
    std::vector<rt::ListRow> fetch(long first, long count) override {
        std::vector<rt::ListRow> out;
        rt::Window* w = drop_.window();
        if (!w || first < 1) return out;
        const rt::ListFormat& format = w->control(drop_.control_).format();
        for (long p = first; p < first + count && p <= drop_.records(); ++p) {
            const ViewRow& row = drop_.rows_[p - 1];
            rt::ListRow r;
            for (size_t c = 0; c < drop_.shown_.size(); ++c) {
                const rt::Value& v = row.values[drop_.shown_[c]];
                // A shown field beyond the FORMAT's columns has no picture and appears as plain
                // text.
                std::string pic = c < format.columns.size() ? format.columns[c].picture : std::string();
                r.cells.push_back(pic.empty() ? v.as_text() : rt::format_picture(v, pic));
            }
            out.push_back(std::move(r));
        }
        return out;
    }

    long selected() override { return drop_.selected_; }
    // Moves the selection without copying anything; the targets change when TAKENEWSELECTION()
    // runs.
    void select(long position) override { drop_.selected_ = std::clamp<long>(position, 0, drop_.records()); }

  private:
    FileDropClass& drop_;
};

FileDropClass::FileDropClass() : source_(std::make_unique<Rows>(*this)) {}

// Defined here because destroying source_ needs the complete Rows type, which the header only
// declares.
FileDropClass::~FileDropClass() = default;

// The setup methods reach the view through here, so calling one of them before INIT() throws
// instead of dereferencing an empty optional.
ListView& FileDropClass::view() {
    if (!view_)
        throw std::logic_error("drop list of control " + std::to_string(control_) + " has no table (INIT)");
    return *view_;
}

// Null before init() and after kill(); callers test it before touching the control.
rt::Window* FileDropClass::window() const {
    return wm_ ? &wm_->window() : nullptr;
}

void FileDropClass::INIT(int control, const TableBase& table) {
    control_ = control;
    view_.emplace(table);
    names_.clear();
    shown_.clear();
    updates_.clear();
    rows_.clear();
    // Indexes in shown_ and updates_ refer to fields of the replaced view, so they are dropped
    // together with the rows and the selection.
    selected_ = 0;
    loaded_ = false;
    fixed_ = false;
}

void FileDropClass::ADDRELATION(const TableBase& table,
                                const std::vector<std::pair<std::string, std::string>>& on) {
    view().join(table, on);
}

void FileDropClass::SETORDER(std::string_view key) {
    const TableDef& def = view().primary().def();
    const KeyDef* k = def.find_key(key);
    if (!k) throw std::invalid_argument("table " + def.name() + " has no key " + std::string(key));
    std::vector<ViewSort> sort;
    for (const auto& c : k->components) {
        // Key fields join the view so that it can sort by them, but they do not enter shown_ and
        // so take no column.
        int f = view().add_field(view().primary().prefix() + ":" + def.field_at(c.field).name);
        sort.push_back({f, c.descending});
    }
    view().set_sort(std::move(sort));
}

void FileDropClass::ADDFIELD(std::string_view label) {
    int f = view().add_field(label);
    if (f < 0) throw std::invalid_argument("drop list: no field " + std::string(label));
    // Cells follow the order of these calls: the first field added is also the text that text_of()
    // shows for the row.
    shown_.push_back(f);
}

void FileDropClass::ADDUPDATEFIELD(std::string_view label, rt::Binding target) {
    int f = view().add_field(label);
    if (f < 0) throw std::invalid_argument("drop list: no field " + std::string(label));
    updates_.push_back({f, std::move(target)});
}

bool FileDropClass::SETFILTER(std::string_view expression, std::string* error) {
    filter_broken_ = false;
    filter_.reset();
    if (rt::clip(expression).empty()) return true;
    filter_ = rt::Expression::parse(expression, error);
    // Remembered apart from the empty filter_, because no filter admits every row while a broken
    // one must admit none; passes() tells them apart by this flag.
    if (!filter_) filter_broken_ = true;
    loaded_ = false;
    return !filter_broken_;
}

void FileDropClass::SETSQLFILTER(std::string sql) {
    view().set_filter(std::move(sql));
    loaded_ = false;
}

void FileDropClass::SETCHOICES(std::string_view choices, rt::Binding target) {
    fixed_ = true;
    fixed_target_ = std::move(target);
    rows_.clear();
    selected_ = 0;
    if (rt::Window* w = window()) {
        rt::Control& c = w->control(control_);
        c.set_source(nullptr);
        c.set_choices(choices);
        c.bind(fixed_target_);
    } else {
        // No control exists yet, so the text waits here until init() hands it over.
        pending_choices_ = std::string(choices);
    }
}

// ---- loading ------------------------------------------------------------------------------------

namespace {
// The listed tables' fields by label, read from their buffers.
void bind_fields(rt::NameTable& names, const ListView& view) {
    for (const ViewTable& t : view.tables()) {
        const TableBase* handle = t.handle;
        const TableDef& def = handle->def();
        for (size_t i = 0; i < def.fields().size(); ++i) {
            int index = static_cast<int>(i);
            // Each binding reads the table's buffer when it is asked, not when it is made. One set
            // of bindings therefore serves every row that RESETQUEUE() puts into the buffers.
            names.bind(t.alias + ":" + def.fields()[i].name, rt::Binding::read_only([handle, index] {
                           auto& fm = handle->access();
                           return fm.def().field_at(index).get(fm.buffer());
                       }));
        }
    }
}
}  // namespace

// Text of the outside names the filter reads, with their present values, such as "Kind=3" and a
// line break. RESETQUEUE() compares it with the text of the last load to see whether the filter
// could now choose other rows.
std::string FileDropClass::signature() const {
    if (!filter_) return {};
    auto scope = rt::current_names();
    std::string sig;
    for (const std::string& name : filter_->names()) {
        if (names_.contains(name)) continue;  // a field of the rows themselves
        const rt::Binding* b = scope.find(name);
        sig += name + "=" + (b ? b->get().as_text() : std::string("?")) + "\n";
    }
    return sig;
}

bool FileDropClass::passes(std::string* error) const {
    if (filter_broken_) return false;
    if (!filter_) return true;
    auto current = rt::current_names();
    // The filter sees both the listed tables' fields and the names current on this thread, so an
    // expression can compare a row with a value of the form.
    rt::ScopeChain chain;
    chain.add(&names_);
    chain.add(&current);
    auto r = filter_->test(chain, error);
    // A test that yields no result counts as a row that does not pass.
    return r.value_or(false);
}

void FileDropClass::RESETQUEUE(rt::BYTE force) {
    if (fixed_ || !view_) return;
    std::string sig = signature();
    if (force || !loaded_ || sig != filter_signature_) {
        // Rows pass through the buffers while the filter tests them; the buffers
        // are as they were afterwards.
        std::vector<std::shared_ptr<void>> saved;
        for (const ViewTable& t : view_->tables()) saved.push_back(t.handle->access().save_buffer());
        if (names_.size() == 0) bind_fields(names_, *view_);
        // The fields the filter reads are read with the row.
        if (filter_)
            for (const std::string& name : filter_->names()) view_->add_field(name);
        rows_.clear();
        // The limit counts rows read from the view, before the filter: of 5000 read, perhaps 40
        // stay.
        for (ViewRow& r : view_->first(kMaxRows)) {
            // The row must be in the buffers before passes() runs, since the bound field names
            // read from there.
            view_->put(r);
            if (passes(nullptr)) rows_.push_back(std::move(r));
        }
        // Goes through the tables in the order they were saved, so each index pairs a buffer with
        // its own table.
        for (size_t i = 0; i < saved.size(); ++i)
            view_->tables()[i].handle->access().restore_buffer(saved[i]);
        filter_signature_ = sig;
        loaded_ = true;
    }
    // Runs even without a reload, because the targets may have changed while the rows stayed the
    // same.
    show_current();
}

// Position of the first row whose update fields all equal their targets under same(), which treats
// null and blank text as equal. Without update fields there is nothing to compare, so the answer
// is 0.
long FileDropClass::matching_row() const {
    if (updates_.empty()) return 0;
    for (size_t r = 0; r < rows_.size(); ++r) {
        bool all = true;
        for (const auto& u : updates_)
            if (!same(rows_[r].values[u.view_field], u.target.get())) {
                all = false;
                break;
            }
        if (all) return static_cast<long>(r) + 1;
    }
    return 0;
}

void FileDropClass::show_current() {
    selected_ = matching_row();
}

std::string FileDropClass::text_of(long row) const {
    if (row < 1 || row > records() || shown_.empty()) return {};
    const rt::Value& v = rows_[row - 1].values[shown_.front()];
    rt::Window* w = window();
    std::string pic;
    if (w) {
        const auto& cols = w->control(control_).format().columns;
        if (!cols.empty()) pic = cols.front().picture;
    }
    return pic.empty() ? v.as_text() : rt::format_picture(v, pic);
}

rt::Value FileDropClass::value(long row, std::string_view label) const {
    if (!view_ || row < 1 || row > records()) return {};
    int f = view_->find_field(label);
    // A field added to the view after the load has an index past the end of the rows already held;
    // it reads as null until they are loaded again.
    if (f < 0 || f >= static_cast<int>(rows_[row - 1].values.size())) return {};
    return rows_[row - 1].values[f];
}

void FileDropClass::TAKENEWSELECTION() {
    if (selected_ < 1 || selected_ > records()) return;
    const ViewRow& row = rows_[selected_ - 1];
    // The buffers take the whole view row, then the targets take their fields, and last the
    // control is displayed with the new state.
    view_->put(row);
    for (auto& u : updates_) u.target.set(row.values[u.view_field]);
    if (rt::Window* w = window()) w->display(control_);
}

bool FileDropClass::choose(long row) {
    if (row < 1 || row > records()) return false;
    selected_ = row;
    TAKENEWSELECTION();
    return true;
}

// ---- the window -----------------------------------------------------------------------------------

void FileDropClass::init(WindowManager& wm) {
    wm_ = &wm;
    rt::Control& c = wm.window().control(control_);
    if (fixed_) {
        c.set_source(nullptr);
        if (pending_choices_) c.set_choices(*pending_choices_);
        pending_choices_.reset();
        c.bind(fixed_target_);
        return;
    }
    c.set_source(source_.get());
    // The control's text is computed from selected_ at each read. What the user types goes to
    // take_typed(), which the plain drop list ignores and the combo overrides.
    c.bind(rt::Binding([this] { return rt::Value::from_text(text_of(selected_)); },
                       [this](const rt::Value& v, std::string*) {
                           take_typed(v);
                           return true;
                       }));
    RESETQUEUE(1);
}

void FileDropClass::kill() {
    // The source and the binding both point into this object, so the control must let go of them
    // first. wm_ is cleared afterwards because window() needs it.
    if (rt::Window* w = window()) {
        rt::Control& c = w->control(control_);
        c.set_source(nullptr);
        c.bind(rt::Binding());
    }
    wm_ = nullptr;
}

int FileDropClass::take_accepted(int control) {
    if (control == control_ && !fixed_ && wm_) TAKENEWSELECTION();
    return ResultGoOn;
}

int FileDropClass::take_new_selection(int control) {
    // Moving through the list copies a row only when set_scroll_chooses() was turned on; otherwise
    // the copy waits for acceptance.
    if (control == control_ && !fixed_ && scroll_chooses_ && wm_) TAKENEWSELECTION();
    return ResultGoOn;
}

// ---- the combo ------------------------------------------------------------------------------------

void FileDropComboClass::take_typed(const rt::Value& typed) {
    // Only held here; take_accepted() decides whether it names a row.
    typed_ = typed.as_text();
}

int FileDropComboClass::take_accepted(int control) {
    // With nothing typed, the row picked in the list is accepted as in a plain drop list.
    if (control != control_ || fixed_ || !wm_ || !typed_) return FileDropClass::take_accepted(control);
    std::string text = trimmed(*typed_);
    // Used up before the search, so a later acceptance without typing does not repeat this text.
    typed_.reset();
    for (long r = 1; r <= records(); ++r)
        if (rt::equal_nocase(trimmed(text_of(r)), text)) {
            choose(r);
            return ResultGoOn;
        }
    // Not in the list: the text stands as typed.
    selected_ = 0;
    if (!updates_.empty()) updates_.front().target.set(rt::Value::from_text(text));
    return ResultGoOn;
}

}  // namespace af
