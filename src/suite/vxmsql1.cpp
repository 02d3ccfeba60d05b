// vxmsql1.cpp: the list class: its queue, paging, sorting, locating, buttons
// and the calls of the update form.
#include "suite/vxmsql1.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "appframe/toolbar.h"
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "runtime/date.h"
#include "runtime/ini.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/picture.h"
#include "suite/globals.h"
#include "suite/request.h"

namespace suite {

// ---- the rows the list control shows ----------------------------------------------------------

class VXMSQL1::Rows : public rt::ListSource {
  public:
    // Rows holds a plain reference to its list. init() hands the control a pointer to this object
    // and kill() takes it back, so the control must not ask for rows once the list is gone.
    explicit Rows(VXMSQL1& list) : list_(list) {}

    long total() override { return list_.records(); }

    // Rows are numbered from 1, and a request past the end is cut short: with 4 records, first = 3
    // and count = 5 gives rows 3 and 4. Cells are found by queue column number, so the list may
    // show its columns in another order than ADDQUEUEFIELD added them.
    std::vector<rt::ListRow> fetch(long first, long count) override {
        std::vector<rt::ListRow> out;
        rt::Window* w = list_.window();
        if (!w || first < 1 || count <= 0) return out;
        const rt::ListFormat& format = w->control(list_.control_).format();
        for (long p = first; p < first + count && p <= list_.records(); ++p) {
            const QueueRow& q = list_.queue_[p - 1];
            rt::ListRow r;
            for (size_t c = 0; c < format.columns.size(); ++c) {
                const rt::ListColumn& col = format.columns[c];
                // A column that names no queue column shows the one of its own place: index 2
                // without a field stands for queue column 3.
                int number = col.field > 0 ? col.field : static_cast<int>(c) + 1;
                std::string cell;
                for (size_t i = 0; i < list_.queue_fields_.size(); ++i) {
                    if (list_.queue_fields_[i].column != number) continue;
                    const rt::Value& v = q.fields[i];
                    cell = col.picture.empty() ? v.as_text() : rt::format_picture(v, col.picture);
                    break;
                }
                // A column with no matching queue field still gets an empty cell, so the cells
                // after it stay under their own headers.
                r.cells.push_back(std::move(cell));
                // Icons go by queue column, not by place on screen. The row's icon list is only as
                // long as the highest column set_icon() was given, hence the test of its size.
                r.icons.push_back(number - 1 < static_cast<int>(q.icons.size()) ? q.icons[number - 1]
                                                                                : std::string());
            }
            r.colour = q.colour;
            r.background = q.background;
            out.push_back(std::move(r));
        }
        return out;
    }

    long selected() override { return list_.selected_; }

    std::optional<rt::PagerState> pager() override { return list_.pager(); }

    // A click only moves the highlight; the NewSelection event that follows
    // makes the row current.
    void select(long position) override { list_.selected_ = std::clamp<long>(position, 0, list_.records()); }

    // Scrolling past the page reads the next rows from the database.
    void scroll(int event, long) override {
        // The paging is done here at once. The event is remembered afterwards so that
        // take_field_event(), when the same event reaches it, clears the mark and does not page a
        // second time.
        list_.scroll(event);
        list_.pending_scroll_ = event;
    }

  private:
    VXMSQL1& list_;
};

// ---- helpers ------------------------------------------------------------------------------------

std::string sql_literal(const rt::Value& v) {
    // Gives the text that FETCHQUEUE() sets after "=" in a detail's filter. NULL after "=" is true
    // of no row in SQL, so a master row with an empty key or a zero date leaves its detail empty.
    switch (v.kind()) {
        case rt::Value::Kind::Null:
            return "NULL";
        case rt::Value::Kind::Text:
            return db::quote(v.as_text());
        case rt::Value::Kind::Date:
            if (v.as_date() == 0) return "NULL";
            return db::quote(rt::format_picture(v, "@D10-"));
        case rt::Value::Kind::DateTime:
            if (v.datetime().date == 0) return "NULL";
            return db::quote(rt::format_picture(rt::Value::from_date(v.datetime().date), "@D10-"));
        case rt::Value::Kind::Time:
            return db::quote(rt::format_picture(v, "@T4"));
        default:
            // Numbers go in unquoted, as their plain text.
            return v.as_text();
    }
}

namespace {

// How a date picture asks for a date: "dd-mm-yyyy" for "@d6-".
std::string date_pattern(const std::string& picture) {
    // Formats a sample date whose day, month and year all differ, then swaps the digits for
    // letters: "@d6-" gives "25-12-2031" and from that "dd-mm-yyyy".
    std::string shown = rt::format_picture(rt::Value::from_date(rt::make_date(2031, 12, 25)), picture);
    auto swap = [&](const std::string& from, const std::string& to) {
        if (auto at = shown.find(from); at != std::string::npos) shown.replace(at, from.size(), to);
    };
    // The long year has to go first. Were "31" replaced before "2031", the pattern would read
    // "20yy"; the "31" swap is for pictures that show a two-digit year.
    swap("2031", "yyyy");
    swap("31", "yy");
    swap("25", "dd");
    swap("12", "mm");
    return shown;
}

}  // namespace

// Returns 0 for text that cannot be read as a date, which value_for() takes as failure.
rt::LONG locator_date(std::string_view typed, const std::string& shown_picture,
                      const std::string& date_picture) {
    // The locator's own picture (year first) or the one the list shows: a
    // four-digit year first tells them apart.
    bool shown_too = !shown_picture.empty() && shown_picture != date_picture;
    // With the list showing "@d6-", "25-12-2031" starts with "25-1" and is read by the list's
    // picture, while "2031-12-25" starts with four digits and is read by the locator's own.
    bool year_first = typed.size() >= 4 && std::all_of(typed.begin(), typed.begin() + 4, [](char ch) {
                          return std::isdigit(static_cast<unsigned char>(ch));
                      });
    auto r = rt::deformat_picture(typed, shown_too && !year_first ? shown_picture : date_picture);
    return r.ok() ? r.value->as_date() : 0;
}

// Turns the typed text into a value of the located column's kind, so that the search compares like
// with like. Text that does not fit gives no value and a sentence for the user in error, which may
// be null. Text columns take whatever was typed.
std::optional<rt::Value> VXMLOCMANAGER::value_for(const af::FieldDef& field, std::string* error,
                                                  const std::string& shown_picture) const {
    std::string typed(text.trimmed());
    while (!typed.empty() && typed.front() == ' ') typed.erase(typed.begin());
    auto fail = [&](std::string why) -> std::optional<rt::Value> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    switch (field.kind) {
        case af::FieldKind::CString:
        case af::FieldKind::String:
            return rt::Value::from_text(typed);
        case af::FieldKind::Date:
        case af::FieldKind::DateTime: {
            // A zero date means "no date" here, so it can't be searched for. An empty entry does
            // not get this far, since locate() answers it with the first page.
            if (rt::LONG d = locator_date(typed, shown_picture, date_picture)) return rt::Value::from_date(d);
            bool shown_too = !shown_picture.empty() && shown_picture != date_picture;
            return fail("\"" + typed + "\" is not a date. Type the date as " + date_pattern(date_picture) +
                        (shown_too ? " or " + date_pattern(shown_picture) : std::string()) + ".");
        }
        case af::FieldKind::Time: {
            auto r = rt::deformat_picture(typed, "@T4");
            if (!r.ok()) return fail("\"" + typed + "\" is not a time. Type the time as hh:mm.");
            return rt::Value::from_time(r.value->as_time());
        }
        case af::FieldKind::Real:
            if (!rt::is_numeric(typed)) return fail("\"" + typed + "\" is not a number.");
            return rt::Value::from_real(rt::text_to_real(typed));
        case af::FieldKind::Decimal:
            if (!rt::is_numeric(typed)) return fail("\"" + typed + "\" is not a number.");
            return rt::Value::from_decimal(rt::text_to_decimal(typed));
        default: {
            if (!rt::is_numeric(typed)) return fail("\"" + typed + "\" is not a number.");
            // Whole numbers are bound as integers, so the column's index still serves.
            rt::Decimal d = rt::text_to_decimal(typed);
            // The number is turned to an integer and back: 12 survives that and is bound as an
            // integer, 12.5 comes back as another number and stays a decimal.
            if (d == rt::Decimal(d.to_int64())) return rt::Value::from_int(d.to_int64());
            return rt::Value::from_decimal(d);
        }
    }
}

// ---- construction and set-up --------------------------------------------------------------------

VXMSQL1::VXMSQL1() : source_(std::make_unique<Rows>(*this)) {}

// Set-up calls that need the view come through here, so SETVIEW() has to run before them;
// otherwise they throw with the list and procedure names given to INIT(). init() and kill() test
// view_ themselves and accept a list without a table.
af::ListView& VXMSQL1::v() {
    if (!view_) throw std::logic_error("list " + list_id_ + " of " + procedure_ + " has no table (SETVIEW)");
    return *view_;
}
const af::ListView& VXMSQL1::v() const {
    return const_cast<VXMSQL1*>(this)->v();
}

VXMSQL1::~VXMSQL1() = default;

void VXMSQL1::INIT(std::string list_id, std::string procedure_name) {
    list_id_ = std::move(list_id);
    procedure_ = std::move(procedure_name);
}

// Starts the list afresh on a table. The filter and where clause already set are carried into the
// new view, but sorting, relations and fields have to be given to it again.
void VXMSQL1::SETVIEW(const af::TableBase& primary) {
    view_.emplace(primary);
    // A header click on a column without an index pages through a snapshot.
    view_->set_snapshots(true);
    view_->set_filter(filter_);
    view_->set_where(where_);
    // Queue fields hold indexes into the old view's fields, which mean nothing in the new one, so
    // ADDQUEUEFIELD() has to follow SETVIEW().
    queue_fields_.clear();
    queue_.clear();
    selected_ = 0;
    loaded_ = false;
}

void VXMSQL1::SETLIST(int control) {
    control_ = control;
}

void VXMSQL1::SETROWS(int rows) {
    // Zero, which a negative count also becomes, leaves the page size to the list control (see
    // page_rows()).
    rows_ = std::max(0, rows);
}

// Returns the field's index in the view. An unknown label throws, so a misspelt one shows during
// set-up and not as an empty column later.
int VXMSQL1::ADDSELECTFIELD(std::string_view label) {
    int i = v().add_field(label);
    if (i < 0)
        throw std::invalid_argument("list " + list_id_ + " of " + procedure_ + ": no field " +
                                    std::string(label));
    return i;
}

// The column is the number that the list format's columns refer to. List columns count from 1, so
// a field added with column 0 is kept in the queue, where queue_value() finds it, but is not
// shown.
void VXMSQL1::ADDQUEUEFIELD(int column, std::string_view label) {
    QueueField f;
    f.column = column;
    f.view_field = ADDSELECTFIELD(label);
    f.label = v().fields()[f.view_field].label;
    queue_fields_.push_back(std::move(f));
}

void VXMSQL1::ADDRELATION(const af::TableBase& table, std::vector<std::pair<std::string, std::string>> on,
                          bool inner) {
    v().join(table, on, inner);
}

// Nothing is read here. The changed filter is only marked, and the next RESET() or RESETQUEUE()
// then starts at the first page, because the highlighted record may not pass the new filter.
void VXMSQL1::SETGLOBALFILTER(std::string filter) {
    filter_ = std::move(filter);
    v().set_filter(filter_);
    filter_changed_ = true;
}

void VXMSQL1::CLEARGLOBALFILTER() {
    SETGLOBALFILTER({});
}

// FETCHQUEUE() calls this on a detail list for the master's row. Before init() the RESET() inside
// does nothing, but the filter is already in the view and so holds for the first load.
void VXMSQL1::FORCEGLOBALFILTER(std::string filter, rt::BYTE force) {
    filter_ = std::move(filter);
    // A forced filter follows another list's row: its texts are many.
    v().set_filter(filter_, true);
    filter_changed_ = true;
    if (force) RESET(1);
}

void VXMSQL1::SETWHERECLAUSE(std::string where) {
    where_ = std::move(where);
    v().set_where(where_);
    filter_changed_ = true;
}

// A zero insert or delete key keeps the key already set. A zero change key is stored as it is,
// since it has a meaning of its own: press_key() and set_alerts() then choose Enter in a list
// opened for picking and a double click otherwise.
void VXMSQL1::INITUPDATE(int insert_button, int insert_key, int change_button, int change_key,
                         int delete_button, int delete_key) {
    buttons_.insert = insert_button;
    buttons_.change = change_button;
    buttons_.remove = delete_button;
    if (insert_key) buttons_.insert_key = insert_key;
    buttons_.change_key = change_key;
    if (delete_key) buttons_.delete_key = delete_key;
    // Until this is set, the insert, change and delete buttons and keys do nothing, even if the
    // list has a form.
    update_wired_ = true;
}

void VXMSQL1::INITSELECT(int select_button, int select_key) {
    buttons_.select = select_button;
    if (select_key) buttons_.select_key = select_key;
}

void VXMSQL1::INITCLOSE(int close_button, int close_key) {
    buttons_.close = close_button;
    if (close_key) buttons_.close_key = close_key;
}

// The locator is kept by pointer and its text is bound to the entry, so it must live as long as
// the list uses it. Several lists may share one: the first to register becomes its speaker, and
// only the speaker shows the message for unreadable input.
void VXMSQL1::INITLOCATOR(VXMLOCMANAGER& locator, int entry, int clear_button, int prompt,
                          std::string date_picture) {
    locator_ = &locator;
    locator.entry = entry;
    locator.clear_button = clear_button;
    locator.prompt = prompt;
    if (!locator.speaker) locator.speaker = this;
    if (!date_picture.empty()) locator.date_picture = std::move(date_picture);
    // With a window already running the entry is bound here; without one, init() does it.
    if (rt::Window* w = window(); w && entry) w->control(entry).bind(rt::Binding(&locator.text));
}

void VXMSQL1::ADDTOOLBARTARGET(af::ToolbarClass& toolbar) {
    if (control_) toolbar.ADDTARGET(control_);
}

// The first choice added is also the order the list starts in when no sort column was set, and the
// one RESETSORTCOLUMN() returns to when it has no label of its own.
void VXMSQL1::add_sort_choice(std::string text, std::string label) {
    sort_choices_.push_back({std::move(text), std::move(label)});
}

// The detail's filter at this moment becomes the fixed part of its filter. From then on each fetch
// replaces the detail's whole filter, so one set on the detail later lasts only until the master's
// row is fetched again. Set the detail's own filter before linking. The detail is held by pointer
// and must outlive the link.
void VXMSQL1::link_detail(VXMSQL1& detail, std::vector<std::pair<std::string, std::string>> keys) {
    links_.push_back({&detail, std::move(keys), detail.GETGLOBALFILTER()});
}

// ---- sorting ------------------------------------------------------------------------------------

void VXMSQL1::SETSORTCOLUMN(std::string_view label, bool descending) {
    // add_field() is used rather than find_field(), so a list can be sorted by a field that none
    // of its columns show. An unknown label leaves the order as it was.
    int f = v().add_field(label);
    if (f < 0) return;
    sort_label_ = v().fields()[f].label;
    sort_desc_ = descending;
    APPLYORDER(1);
}

// Falls back in steps: the reset label, then the first sort choice, then no sort column at all,
// which leaves the rows in the order of the primary key. The rows themselves are read by the next
// RESET().
void VXMSQL1::RESETSORTCOLUMN() {
    if (!reset_sort_label_.empty())
        SETSORTCOLUMN(reset_sort_label_);
    else if (!sort_choices_.empty())
        SETSORTCOLUMN(sort_choices_.front().label);
    else {
        sort_label_.clear();
        sort_desc_ = false;
        APPLYORDER(1);
    }
}

// Hands the sort to the view without reading rows. With force 0 the change isn't marked, so a
// later RESET(0) sees no reason to load.
void VXMSQL1::APPLYORDER(rt::BYTE force) {
    std::vector<af::ViewSort> sort;
    if (!sort_label_.empty()) {
        int f = v().find_field(sort_label_);
        if (f >= 0) sort.push_back({f, sort_desc_});
    }
    v().set_sort(std::move(sort));
    if (force) order_changed_ = true;
}

// A column already sorted by is turned round, and another one starts ascending: clicking A, A, B
// gives A ascending, A descending, B ascending.
void VXMSQL1::FORCEHEADERCLICK(std::string_view label) {
    int f = v().add_field(label);
    if (f < 0) return;
    const std::string& l = v().fields()[f].label;
    if (rt::equal_nocase(l, sort_label_))
        SETSORTCOLUMN(l, !sort_desc_);
    else
        SETSORTCOLUMN(l, false);
}

void VXMSQL1::sort_by_choice(int n) {
    if (n < 1 || n > static_cast<int>(sort_choices_.size())) return;
    FORCEHEADERCLICK(sort_choices_[n - 1].label);
}

void VXMSQL1::SETSORTCOLOR(int column, int on) {
    // The sorted column is the one the list draws marked; the browser takes it
    // from the sort label, so only the column is remembered here.
    if (!on) {
        sort_color_column_ = 0;
        return;
    }
    if (column > 0) {
        sort_color_column_ = column;
        return;
    }
    sort_color_column_ = 0;
    // With no column given, the marked one is looked up from the sort field. It stays 0 when the
    // list sorts by a field that no queue column holds.
    int f = v().find_field(sort_label_);
    for (auto& q : queue_fields_)
        if (q.view_field == f && q.column > 0) sort_color_column_ = q.column;
}

void VXMSQL1::UPDATEHEADERS() {
    SETSORTCOLOR();
}

// Reads the first page in any case. A row beyond that page is ignored, and the highlight stays on
// row 1, where load_first() put it.
void VXMSQL1::SELECTBROWSE(long row) {
    load_first();
    if (row > 1 && row <= records()) {
        selected_ = row;
        moved();
    }
}

// ---- column layout ------------------------------------------------------------------------------

std::string VXMSQL1::ini_file() const {
    return ini_file_.empty() ? af::library_ini_file() : ini_file_;
}

// Each login keeps its own layout of a list: the entry is the list id and the
// login (letters, digits, "_" and "-" as they stand, others as %xx).
std::string VXMSQL1::layout_entry() const {
    // Without a login the plain list id is the entry, the same one restore_format() falls back to
    // for a login that has no layout yet.
    std::string login(rt::clip(Glo::CurrentLogin().str()));
    if (login.empty()) return list_id_;
    std::string entry = list_id_ + ".";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char ch : login) {
        if (std::isalnum(ch) || ch == '_' || ch == '-')
            entry += static_cast<char>(ch);
        else
            entry += {'%', hex[ch >> 4], hex[ch & 15]};
    }
    return entry;
}

// Runs on the CloseWindow event, while the control still has its format. Without an ini file the
// layout is simply not kept.
void VXMSQL1::UPDATEFORMAT() {
    rt::Window* w = window();
    if (!save_format_ || !w || !control_) return;
    std::string file = ini_file();
    if (file.empty()) return;
    VXMSIZES::save(file, procedure_, layout_entry(), w->control(control_).format());
}

void VXMSQL1::restore_format() {
    rt::Window* w = window();
    if (!w || !control_) return;
    rt::Control& c = w->control(control_);
    // Each column names the queue column it shows, so a moved column keeps its field.
    rt::ListFormat design = c.format();
    // The numbering has to happen before a saved layout is applied or a column moved: fetch()
    // would otherwise number an unnamed column by its new place and show another field in it.
    // VXMSIZES::fit() relies on these numbers too.
    for (size_t i = 0; i < design.columns.size(); ++i)
        if (design.columns[i].field <= 0) design.columns[i].field = static_cast<int>(i) + 1;
    c.set_format(design.to_string());
    c.keep_design_order();
    if (!save_format_) return;
    std::string file = ini_file();
    if (file.empty()) return;
    // A layout kept before layouts were kept per login still serves a login without its own.
    auto saved = VXMSIZES::load(file, procedure_, layout_entry());
    // The second lookup is left out when the entry already is the plain list id.
    if (!saved && layout_entry() != list_id_) saved = VXMSIZES::load(file, procedure_, list_id_);
    // If the saved layout no longer fits the window's design, nothing is set and the design
    // stands.
    if (saved)
        if (auto fitted = VXMSIZES::fit(*saved, design)) c.set_format(fitted->to_string());
}

// Both places count from 1, and the column ends up at place "to" of the finished order. Of A B C
// D, moving 1 to 3 leaves B C D after the erase and B C A D after the insert. Lists with column
// groups refuse, as does a list whose swapping is switched off.
bool VXMSQL1::move_column(int from, int to) {
    rt::Window* w = window();
    if (!allow_swapping_ || !w || !control_) return false;
    rt::Control& c = w->control(control_);
    rt::ListFormat f = c.format();
    int n = static_cast<int>(f.columns.size());
    if (from < 1 || from > n || to < 1 || to > n || !f.groups.empty()) return false;
    auto col = f.columns[from - 1];
    f.columns.erase(f.columns.begin() + (from - 1));
    f.columns.insert(f.columns.begin() + (to - 1), col);
    return c.set_format(f.to_string());
}

// Width 0 is accepted here and hides the column. The lower limit for a user's drag is kept by
// take_field_event(), not by this method.
bool VXMSQL1::set_column_width(int column, int width) {
    rt::Window* w = window();
    if (!w || !control_ || column < 1 || column > w->control(control_).column_count() || width < 0)
        return false;
    // The column where it stands now, as the user sees it.
    rt::Control& c = w->control(control_);
    rt::ListFormat f = c.format();
    f.columns[column - 1].width = width;
    return c.set_format(f.to_string());
}

// Accepts a saved layout only if it names each of the design's columns exactly once. With three
// columns, 3,1,2 fits, while 1,1,2 and 1,2,4 are refused whole, as is a layout with another number
// of columns. The design must already be numbered, which restore_format() sees to.
std::optional<rt::ListFormat> VXMSIZES::fit(std::string_view saved, const rt::ListFormat& design) {
    auto f = rt::ListFormat::parse(saved);
    if (!f || f->columns.size() != design.columns.size()) return std::nullopt;
    size_t n = design.columns.size();
    std::vector<bool> seen(n, false);
    rt::ListFormat out = design;
    for (size_t i = 0; i < n; ++i) {
        int field = f->columns[i].field;
        if (field < 1 || field > static_cast<int>(n) || seen[field - 1]) return std::nullopt;
        seen[field - 1] = true;
        // Only the place and the width are the user's; texts and pictures stay the design's.
        int at = -1;
        for (size_t d = 0; d < n; ++d)
            if (design.columns[d].field == field) at = static_cast<int>(d);
        if (at < 0) return std::nullopt;
        // The design's column is copied whole and only its width may then be replaced, by at most
        // 4000.
        out.columns[i] = design.columns[at];
        // A column the window hides stays hidden, and one it shows is not kept hidden.
        if (design.columns[at].width > 0 && f->columns[i].width > 0)
            out.columns[i].width = std::min(f->columns[i].width, 4000);
    }
    // In a list with groups only widths can be restored. One column out of its designed place
    // refuses the whole layout.
    if (!design.groups.empty()) {
        for (size_t i = 0; i < n; ++i)
            if (out.columns[i].field != design.columns[i].field) return std::nullopt;
    }
    return out;
}

// The procedure is the section of the ini file and the list entry the key within it, so lists of
// different windows may use the same id.
std::optional<std::string> VXMSIZES::load(std::string_view ini_file, std::string_view procedure,
                                          std::string_view list_id) {
    if (ini_file.empty() || procedure.empty()) return std::nullopt;
    return rt::ini_find(ini_file, procedure, list_id);
}

bool VXMSIZES::save(std::string_view ini_file, std::string_view procedure, std::string_view list_id,
                    const rt::ListFormat& format) {
    if (ini_file.empty() || procedure.empty()) return false;
    return rt::ini_put(ini_file, procedure, list_id, format.to_string());
}

// ---- loading ------------------------------------------------------------------------------------

rt::Window* VXMSQL1::window() const {
    // Null before init() and after kill(), which is why the methods here test it before they touch
    // a control.
    return wm_ ? &wm_->window() : nullptr;
}

// A count from SETROWS() wins, then what the control can show, but at least 1, so that a very
// small list still reads a row. Without a window it is 10.
int VXMSQL1::page_rows() const {
    if (rows_ > 0) return rows_;
    if (rt::Window* w = window(); w && control_) return std::max(1, w->control(control_).visible_rows());
    return 10;
}

// Queue values are taken from the table buffers, so the view row is put there first. The buffers
// keep this row afterwards: whoever calls make_row() must end with moved() to bring the
// highlighted record back, as load() and scroll() do.
VXMSQL1::QueueRow VXMSQL1::make_row(af::ViewRow&& row) {
    QueueRow q;
    q.row = std::move(row);
    q.fields.resize(queue_fields_.size());
    v().put(q.row);
    // The row can be filled only between these two assignments. FILLQUEUEFIELD(), set_icon() and
    // set_colours() do nothing when called at another time.
    filling_ = &q;
    UPDATEQUEUE();
    filling_ = nullptr;
    return q;
}

void VXMSQL1::UPDATEQUEUE() {
    for (size_t i = 0; i < queue_fields_.size(); ++i) FILLQUEUEFIELD(static_cast<int>(i) + 1);
}

// Reads the buffer and not the view row, so a field that was altered in the buffer before this
// call is queued as altered.
void VXMSQL1::FILLQUEUEFIELD(int queue_field) {
    if (!filling_ || queue_field < 1 || queue_field > static_cast<int>(queue_fields_.size())) return;
    const QueueField& qf = queue_fields_[queue_field - 1];
    const af::ViewField& vf = v().fields()[qf.view_field];
    auto& fm = v().tables()[vf.table].handle->access();
    filling_->fields[queue_field - 1] = fm.def().field_at(vf.field).get(fm.buffer());
}

void VXMSQL1::set_icon(int column, std::string icon) {
    if (!filling_ || column < 1) return;
    // The list grows to the highest column used, and the columns in between get empty icons.
    if (static_cast<int>(filling_->icons.size()) < column) filling_->icons.resize(column);
    filling_->icons[column - 1] = std::move(icon);
}

void VXMSQL1::set_colours(std::string text, std::string background) {
    if (!filling_) return;
    filling_->colour = std::move(text);
    filling_->background = std::move(background);
}

// Replaces the page; the reloads and full-page scrolls come through here. A highlight outside the
// new page is drawn to its nearest row, and an empty page has highlight 0.
void VXMSQL1::load(std::vector<af::ViewRow> rows, long select_row) {
    queue_.clear();
    queue_.reserve(rows.size());
    for (auto& r : rows) queue_.push_back(make_row(std::move(r)));
    // The caller may announce in next_first_ which row of the whole list the page starts with. It
    // is used up here, so a caller that says nothing leaves the place at 0, which means unknown.
    page_first_ = next_first_;
    next_first_ = 0;
    selected_ = queue_.empty() ? 0 : std::clamp<long>(select_row, 1, records());
    // A new generation makes pager() work out its answer again.
    ++generation_;
    loaded_ = true;
    // The marks are cleared only now that the new rows stand, and before moved(), which sets off
    // the loading of the detail lists.
    filter_changed_ = order_changed_ = false;
    if (queue_.empty())
        BROWSENORECORDSFOUND();
    else
        BROWSERECORDSFOUND();
    moved();
}

void VXMSQL1::moved() {
    // The highlighted row's fields stand in the buffers, as the view read them.
    if (selected_ > 0) v().put(queue_[selected_ - 1].row);
    // This also runs for highlight 0, so the details of an empty list are emptied and don't keep
    // the rows of an earlier master.
    FETCHQUEUE(selected_);
}

// The first page is known to start at row 1, which spares pager() the question whether rows come
// before it.
void VXMSQL1::load_first() {
    auto rows = v().first(page_rows());
    next_first_ = 1;
    load(std::move(rows), 1);
}

// next_first_ stays 0, because the number of rows before the last page isn't known without
// counting them. The highlight goes to the last row.
void VXMSQL1::load_last() {
    auto rows = v().last(page_rows());
    long n = static_cast<long>(rows.size());
    load(std::move(rows), n);
}

rt::PagerState VXMSQL1::pager() {
    // The control may ask often, and looking for rows before and after the page goes through the
    // view, so one answer serves until the queue changes.
    if (pager_generation_ == generation_) return pager_;
    rt::PagerState p;
    p.count = records();
    if (!queue_.empty() && view_) {
        p.more_before = page_first_ != 1 && v().any_before(queue_.front().row.position);
        p.more_after = v().any_after(queue_.back().row.position);
    }
    // Nothing before the page means it starts at row 1, even if its place was unknown until now.
    if (!p.more_before) page_first_ = 1;
    p.first = queue_.empty() ? 0 : page_first_;
    // The total is derived, not counted, and only once the end is in sight: a page that starts at
    // row 41 with 7 rows and nothing after it gives 47. While the start is unknown, or more rows
    // follow, no total is given.
    if (p.first > 0 && !p.more_after) p.total = p.first + p.count - 1;
    if (queue_.empty() && loaded_) p.total = 0;
    pager_ = p;
    pager_generation_ = generation_;
    return p;
}

// Keeps the highlighted record, at the same height on the page where the rows allow. RESETQUEUE()
// differs: it keeps the page and the highlight's place, whatever record then stands there.
void VXMSQL1::reload_keeping_record() {
    if (queue_.empty() || selected_ == 0) return load_first();
    const QueueRow& q = queue_[selected_ - 1];
    std::vector<rt::Value> pos = q.row.position;
    if (order_changed_) {
        // Positions read in the old order mean nothing in the new one.
        auto p = v().position_of(v().primary_key_of(q.row));
        if (!p) return load_first();
        pos = std::move(*p);
    }
    int anchor = -1;
    auto rows = v().around(pos, static_cast<int>(selected_) - 1, page_rows(), &anchor);
    // An anchor below 0 means there is no row at or after the old position, so the last row read
    // takes the highlight.
    long sel = anchor >= 0 ? anchor + 1 : static_cast<long>(rows.size());
    load(std::move(rows), sel);
}

// Starts the new page at the old top row and highlights the same row number. After a delete at row
// 4 the next record moves up to row 4; if the page got shorter, load() draws the highlight back to
// the last row.
void VXMSQL1::RESETQUEUE() {
    if (!wm_) return;
    if (filter_changed_ || queue_.empty()) return load_first();
    long keep = selected_;
    std::vector<rt::Value> top = queue_.front().row.position;
    auto rows = v().around(top, 0, page_rows());
    load(std::move(rows), keep);
}

// After an insert the new record still stands in the buffers. Its position is taken from there,
// and it is shown at the height the highlight had. If no position can be found, the page is just
// read again.
void VXMSQL1::reload_around_buffer() {
    auto pos = v().position_of_buffer();
    if (!pos) return RESETQUEUE();
    int anchor = -1;
    // In a list that was empty selected_ is 0, so the height is kept from falling below 0.
    auto rows = v().around(*pos, std::max<int>(0, static_cast<int>(selected_) - 1), page_rows(), &anchor);
    load(std::move(rows), anchor >= 0 ? anchor + 1 : 1);
}

void VXMSQL1::RESET(rt::BYTE force) {
    if (!wm_) return;  // set up but not running: the window's start loads
    // A forced reload follows a call that may have changed the rows.
    if (force) v().refresh();
    // The filter is tested before the order: with a new filter there is no record worth keeping.
    // If nothing changed and nothing is forced, a loaded list is left alone.
    if (filter_changed_) return load_first();
    if (order_changed_ || force || !loaded_) reload_keeping_record();
}

void VXMSQL1::select(long row) {
    if (row < 1 || row > records()) return;
    selected_ = row;
    moved();
}

const VXMSQL1::QueueRow* VXMSQL1::queue_row(long row) const {
    if (row < 1 || row > records()) return nullptr;
    return &queue_[row - 1];
}

// The queue's own copy is preferred to the view's value, since it is taken from the buffer and is
// what the list shows. An unknown label or a row outside the page gives an empty value.
rt::Value VXMSQL1::queue_value(long row, std::string_view label) const {
    const QueueRow* q = queue_row(row);
    if (!q) return {};
    int vf = v().find_field(label);
    if (vf < 0) return {};
    for (size_t i = 0; i < queue_fields_.size(); ++i)
        if (queue_fields_[i].view_field == vf) return q->fields[i];
    return vf < static_cast<int>(q->row.values.size()) ? q->row.values[vf] : rt::Value();
}

// Single steps move the highlight within the page and slide the page by one row at its edge. Full
// pages go through load(), which calls moved() itself; those cases return at once, the others
// reach the moved() at the end.
void VXMSQL1::scroll(int event) {
    int page = page_rows();
    if (queue_.empty()) return load_first();
    long n = records();
    switch (event) {
        case rt::event::ScrollDown:
            if (selected_ < n) {
                ++selected_;
                break;
            }
            if (auto more = v().after(queue_.back().row.position, 1); !more.empty()) {
                // One row leaves at the top for the one that comes in below, so the page keeps its
                // size and the highlight stays on the bottom row.
                queue_.erase(queue_.begin());
                queue_.push_back(make_row(std::move(more.front())));
                // An unknown start, 0, must not be counted on, or it would turn into a wrong row
                // number.
                if (page_first_ > 0) ++page_first_;
                ++generation_;
            }
            break;
        case rt::event::ScrollUp:
            if (selected_ > 1) {
                --selected_;
                break;
            }
            if (auto more = v().before(queue_.front().row.position, 1); !more.empty()) {
                queue_.pop_back();
                queue_.insert(queue_.begin(), make_row(std::move(more.front())));
                // If a row turns up before what was thought to be row 1, the numbering no longer
                // holds and the start becomes unknown.
                page_first_ = page_first_ > 1 ? page_first_ - 1 : 0;
                ++generation_;
            }
            break;
        case rt::event::PageDown: {
            auto more = v().after(queue_.back().row.position, page);
            if (more.empty()) {
                // On the last page there is nothing more to read, so the highlight jumps to its
                // last row.
                selected_ = n;
                break;
            }
            // The page moves down by what there is; the highlight keeps its place.
            long keep = selected_;
            std::vector<af::ViewRow> rows;
            long k = static_cast<long>(more.size());
            // Fills a short last page with rows already shown. With 10 rows on a page of 10 and 3
            // new ones, kept_from is 3: rows 4 to 10 stay, the 3 new ones follow, and the page is
            // full again. With 10 new rows it is 10 and none stay.
            long kept_from = std::max<long>(0, n - (page - k));
            for (long i = kept_from; i < n && k < page; ++i) rows.push_back(queue_[i].row);
            for (auto& r : more) rows.push_back(std::move(r));
            // In that example a page that started at row 11 now starts at 14. A full page of new
            // rows moves the start by n.
            if (page_first_ > 0) next_first_ = page_first_ + (k < page ? kept_from : n);
            load(std::move(rows), keep);
            return;
        }
        case rt::event::PageUp: {
            auto more = v().before(queue_.front().row.position, page);
            if (more.empty()) {
                selected_ = 1;
                break;
            }
            long keep = selected_;
            long k = static_cast<long>(more.size());
            std::vector<af::ViewRow> rows = std::move(more);
            // The mirror of PageDown: with 4 rows before a page of 10, those 4 are followed by the
            // first 6 rows already shown.
            for (long i = 0; i < n && static_cast<long>(rows.size()) < page && k < page; ++i)
                rows.push_back(queue_[i].row);
            // From row 5, going up by 4 gives row 1. A start that is unknown, or too small for the
            // rows found, is left unknown.
            if (page_first_ > k) next_first_ = page_first_ - k;
            load(std::move(rows), keep);
            return;
        }
        case rt::event::ScrollTop:
            return load_first();
        case rt::event::ScrollBottom:
            return load_last();
        default:
            return;
    }
    // Sliding the page has left the new row in the buffers, so the highlighted record has to be
    // put back and the details follow.
    moved();
}

// ---- the current record, the form, picking ------------------------------------------------------

void VXMSQL1::UPDATE() {
    if (selected_ > 0) v().make_current(queue_[selected_ - 1].row);
}

void VXMSQL1::pick() {
    if (!wm_ || selected_ == 0) return;
    // The record has to be made current before the window ends, so that the caller finds the
    // picked row and not whatever was read last.
    UPDATE();
    wm_->end_window(RequestCompleted);
}

void VXMSQL1::close_window() {
    if (wm_) wm_->end_window(RequestCancelled);
}

// The request and the answer travel through the frame's shared request and response, not through
// parameters. A list without a form answers as if the user had cancelled.
rt::BYTE VXMSQL1::CALLUPDATE(rt::BYTE request) {
    if (!form_) return RequestCancelled;
    af::frame_request() = request;
    // Cleared before the form runs, so that an answer left by an earlier one can't be taken for
    // this form's.
    af::frame_response() = 0;
    form_();
    rt::BYTE response = af::frame_response();
    // A row written, changed or deleted shows in the order taken afresh.
    if (response == RequestCompleted) v().refresh();
    // Only a change reloads here. INSERT() and DELETE() load for themselves, as an insert has to
    // go to the new record.
    if (request == ChangeRecord && response == RequestCompleted) {
        // The same row position is highlighted again, whatever the change did to the order.
        RESETQUEUE();
    }
    return response;
}

namespace {
// A list without a window manager, or a window without rights, allows the request.
bool allowed(af::WindowManager* wm, rt::BYTE request) {
    return !wm || !wm->rights() || wm->rights()->allow_request(*wm, request);
}
}  // namespace

void VXMSQL1::INSERT() {
    if (!allowed(wm_, InsertRecord)) return;
    // A completed insert moves to the new record. After a cancelled one the form may have left
    // other values in the buffers, so the highlighted row is put back.
    if (CALLUPDATE(InsertRecord) == RequestCompleted)
        reload_around_buffer();
    else if (selected_ > 0)
        v().put(queue_[selected_ - 1].row);
}

void VXMSQL1::CHANGE() {
    if (selected_ == 0 || !allowed(wm_, ChangeRecord)) return;
    UPDATE();
    // A completed change has already been reloaded by CALLUPDATE(), so only the other answers need
    // the row restored.
    if (CALLUPDATE(ChangeRecord) != RequestCompleted && selected_ > 0) v().put(queue_[selected_ - 1].row);
}

void VXMSQL1::DELETE() {
    if (selected_ == 0 || !allowed(wm_, DeleteRecord)) return;
    UPDATE();
    if (CALLUPDATE(DeleteRecord) == RequestCompleted) RESETQUEUE();
}

// Gives each detail list the filter for one master row. A text key "A7" on a detail column ID with
// the base filter "Active = 1" gives (Active = 1) AND ID = 'A7'. Returns 1 if the list has
// details, else 0.
int VXMSQL1::FETCHQUEUE(long row) {
    for (Link& link : links_) {
        std::string filter;
        if (row < 1 || row > records()) {
            // True of no row, so without a master row the detail shows nothing instead of its
            // whole table.
            filter = "1 = 2";
        } else {
            for (auto& [detail_label, master_label] : link.keys) {
                std::string lhs = link.detail->GETFIELDSQLNAME(detail_label);
                if (lhs.empty()) continue;
                if (!filter.empty()) filter += " AND ";
                filter += lhs + " = " + sql_literal(queue_value(row, master_label));
            }
            if (!rt::clip(link.base_filter).empty()) filter = "(" + link.base_filter + ") AND " + filter;
        }
        // The force makes the detail load at once. Its own moved() then fetches its details in
        // turn, so a chain of lists follows the top one.
        link.detail->FORCEGLOBALFILTER(filter, 1);
    }
    return links_.empty() ? 0 : 1;
}

// A key must do no more than its button: where the button is absent or disabled, press_key()
// ignores the key as well.
bool VXMSQL1::button_usable(int control) const {
    rt::Window* w = window();
    return control && w && !w->control(control).disabled();
}

void VXMSQL1::set_buttons_for_rows(bool found) {
    rt::Window* w = window();
    if (!w) return;
    if (found) {
        // Only buttons that this method disabled are enabled again, so one disabled for another
        // reason isn't freed by rows turning up.
        for (int c : disabled_for_no_rows_) w->control(c).enable();
        disabled_for_no_rows_.clear();
        return;
    }
    // Insert is left out on purpose, since an empty list must still be able to take its first
    // record.
    for (int c : {buttons_.change, buttons_.remove, buttons_.select}) {
        // One the window itself disabled stays its own; the rights' take is apart.
        if (!c || w->control(c).own_disabled()) continue;
        w->control(c).disable();
        disabled_for_no_rows_.push_back(c);
    }
}

void VXMSQL1::BROWSERECORDSFOUND() {
    set_buttons_for_rows(true);
}
void VXMSQL1::BROWSENORECORDSFOUND() {
    set_buttons_for_rows(false);
}

// ---- the locator --------------------------------------------------------------------------------

std::vector<af::ViewRow> locate_page(af::ListView& v, const rt::Value& typed, int n, int* anchor) {
    const auto& sort = v.sort();
    // This way is needed only for text sorted descending. For "ab" the rows run "abz", "abc",
    // "ab", "aa": a plain search would stop at "ab" and leave the first two above the page.
    if (typed.kind() == rt::Value::Kind::Text && !typed.as_text().empty() && !sort.empty() &&
        sort.front().descending) {
        const af::ViewField& f = v.fields()[sort.front().field];
        if (v.tables()[f.table].handle->def().field_at(f.field).is_text()) {
            // Reversed, the rows that begin with the text stand before the text
            // itself; the first of them is the first at or after the text
            // followed by the highest character.
            int at = -1;
            auto rows = v.around({rt::Value::from_text(typed.as_text() + "\xF4\x8F\xBF\xBF")}, 0, n, &at);
            const std::string prefix = rt::lower(typed.as_text());
            // The row found counts only if it really begins with the typed text, upper and lower
            // case being equal. Otherwise the plain search below decides.
            if (at >= 0 && rt::lower(rows[at].values[sort.front().field].as_text()).rfind(prefix, 0) == 0) {
                if (anchor) *anchor = at;
                return rows;
            }
        }
    }
    // The match is put at the top of the page. anchor stays below 0 if no row stands at or after
    // the value.
    return v.around({typed}, 0, n, anchor);
}

void VXMSQL1::locate() {
    if (!locator_) return;
    // An emptied entry means back to the start, not a search for empty text.
    if (locator_->empty()) {
        load_first();
        return located();
    }
    // The located column is the first order column: the sort column, else the key.
    int vf = v().sort().empty() ? 0 : v().sort().front().field;
    // Without a sort column the rows stand in primary key order, so the first part of the key is
    // the column to search.
    if (v().sort().empty()) {
        const auto& pk = v().primary().def().primary_key();
        vf = v().find_field(v().primary().prefix() + ":" +
                            v().primary().def().field_at(pk.components.front().field).name);
    }
    const af::ViewField& f = v().fields()[vf];
    const af::FieldDef& def = v().tables()[f.table].handle->def().field_at(f.field);
    // A date may also be typed as the list shows it.
    std::string shown;
    if (rt::Window* w = window(); w && control_)
        for (const auto& q : queue_fields_)
            if (q.view_field == vf && q.column > 0) {
                // The column is matched by the same numbering that Rows::fetch() uses, so the
                // right picture is found after the user has moved columns. Only date pictures
                // count.
                const auto& cols = w->control(control_).format().columns;
                for (size_t c = 0; c < cols.size(); ++c)
                    if ((cols[c].field > 0 ? cols[c].field : static_cast<int>(c) + 1) == q.column &&
                        (cols[c].picture.rfind("@d", 0) == 0 || cols[c].picture.rfind("@D", 0) == 0))
                        shown = cols[c].picture;
            }
    std::string why;
    auto value = locator_->value_for(def, &why, shown);
    if (!value) {
        if (locator_->speaker == this) rt::message(why, "Search", rt::Icon::Exclamation);
        // The page and highlight stay as they were, and the user is taken back to the entry to
        // correct the text.
        if (rt::Window* w = window(); w && locator_->entry) w->select(locator_->entry);
        return;
    }
    int anchor = -1;
    auto rows = locate_page(v(), *value, page_rows(), &anchor);
    if (anchor < 0)
        load_last();  // nothing at or after it: the end of the list
    else
        load(std::move(rows), anchor + 1);
    located();
}

void VXMSQL1::clear_locator() {
    if (!locator_) return;
    locator_->clear();
    load_first();
    if (rt::Window* w = window(); w && locator_->entry) w->select(locator_->entry);
    located();
}

// The locator moved the highlight from outside the list: the window hears of
// it as of a row the user clicked, so its rules for the row follow.
void VXMSQL1::located() {
    if (rt::Window* w = window(); w && control_) {
        // The flag is set before the event is posted and used up by take_new_selection(), which
        // then knows that the details have been fetched.
        located_ = true;
        w->post(rt::event::NewSelection, control_);
    }
}

// ---- events -------------------------------------------------------------------------------------

void VXMSQL1::header_click(int column) {
    rt::Window* w = window();
    if (!w) return;
    const rt::ListFormat& f = w->control(control_).format();
    if (column < 1 || column > static_cast<int>(f.columns.size())) return;
    // Goes by the column's field and not its place, so a click on a moved header sorts by what
    // that column shows.
    int number = f.columns[column - 1].field > 0 ? f.columns[column - 1].field : column;
    for (auto& q : queue_fields_)
        if (q.column == number) {
            FORCEHEADERCLICK(q.label);
            // FORCEHEADERCLICK() has only marked the new order. This reads the rows in it and
            // keeps the highlighted record, and the marked column is looked up last, from the new
            // sort field.
            RESET(1);
            SETSORTCOLOR();
            return;
        }
}

void VXMSQL1::press_key(int keycode) {
    // set_alerts() works out the same default. The two must agree, or the window would not report
    // the key that is awaited here.
    int change_key = buttons_.change_key ? buttons_.change_key
                                         : (request_ == SelectRecord ? rt::key::Enter : rt::key::MouseLeft2);
    // Picking is tested first: if one key stands for both select and change, it picks in a list
    // opened for picking.
    if (request_ == SelectRecord && keycode == buttons_.select_key) return pick();
    if (!update_wired_) return;
    if (keycode == change_key && button_usable(buttons_.change)) return CHANGE();
    if (keycode == buttons_.insert_key && button_usable(buttons_.insert)) return INSERT();
    if (keycode == buttons_.delete_key && button_usable(buttons_.remove)) return DELETE();
}

// Joins the list to its running window. wm_ and request_ come first, because the methods called
// below depend on them; the layout and order are settled before SELECTBROWSE() reads the first
// rows, so these are read only once. A list without a control or table loads nothing.
void VXMSQL1::init(af::WindowManager& wm) {
    wm_ = &wm;
    request_ = wm.request;
    rt::Window& w = wm.window();
    if (!control_ || !view_) return;
    rt::Control& c = w.control(control_);
    c.set_source(source_.get());
    restore_format();
    // Select makes sense only when a caller waits for a record, so the button is hidden in a
    // window opened for other work.
    if (buttons_.select) w.control(buttons_.select).hide(request_ != SelectRecord);
    if (locator_ && locator_->entry) w.control(locator_->entry).bind(rt::Binding(&locator_->text));
    if (sort_label_.empty() && !sort_choices_.empty()) SETSORTCOLUMN(sort_choices_.front().label);
    APPLYORDER(1);
    SELECTBROWSE(1);
}

void VXMSQL1::kill() {
    if (view_) view_->refresh();
    // The control has to let go of the rows while window() still works, so wm_ is cleared last.
    if (rt::Window* w = window(); w && control_) w->control(control_).set_source(nullptr);
    wm_ = nullptr;
}

void VXMSQL1::set_alerts() {
    rt::Window* w = window();
    if (!w || !control_) return;
    // The double click is asked for even without an update form, since it reaches the list in
    // picking windows too.
    w->alert(control_, rt::key::MouseLeft2);
    if (update_wired_) {
        w->alert(control_, buttons_.insert_key);
        w->alert(control_, buttons_.delete_key);
        w->alert(control_, buttons_.change_key
                               ? buttons_.change_key
                               : (request_ == SelectRecord ? rt::key::Enter : rt::key::MouseLeft2));
    }
    // The close key is set for the whole window and not just the list, matching
    // take_field_event(), which obeys it whichever control has the focus.
    if (buttons_.close) w->alert(buttons_.close_key);
}

// Each case answers ResultGoOn, so the window's other parts still get the event after the list has
// acted on it. Buttons the list was not given are 0 and are never matched.
int VXMSQL1::take_accepted(int control) {
    if (!wm_ || control == 0) return af::ResultGoOn;
    if (buttons_.insert && control == buttons_.insert && update_wired_)
        INSERT();
    else if (buttons_.change && control == buttons_.change && update_wired_)
        CHANGE();
    else if (buttons_.remove && control == buttons_.remove && update_wired_)
        DELETE();
    else if (buttons_.select && control == buttons_.select) {
        // Outside a picking window the select button does nothing, although the control may exist.
        if (request_ == SelectRecord) pick();
    } else if (buttons_.close && control == buttons_.close)
        close_window();
    else if (locator_ && locator_->entry && control == locator_->entry)
        locate();
    else if (locator_ && locator_->clear_button && control == locator_->clear_button)
        clear_locator();
    else if (control == control_ && wm_->keycode() == rt::key::MouseLeft2)
        press_key(rt::key::MouseLeft2);
    return af::ResultGoOn;
}

int VXMSQL1::take_field_event(int control, int event) {
    if (!wm_) return af::ResultGoOn;
    if (event == rt::event::AlertKey) {
        int k = wm_->keycode();
        // The close key is tested before the list's own keys, and those count only when the event
        // comes from the list control.
        if (buttons_.close && k == buttons_.close_key)
            close_window();
        else if (control == control_)
            press_key(k);
        return af::ResultGoOn;
    }
    if (control != control_) return af::ResultGoOn;
    if (event == rt::event::HeaderPressed) {
        header_click(wm_->window().column());
    } else if (event == rt::event::ColumnMoved) {
        // For a moved column the window gives the old place as the column and the new place as the
        // value.
        move_column(wm_->window().column(), wm_->window().value());
    } else if (event == rt::event::ColumnSized) {
        // The user sizes what is shown: a hidden column stays hidden, and none is hidden by a drag.
        rt::Control& c = wm_->window().control(control_);
        int column = wm_->window().column();
        if (column >= 1 && column <= c.column_count() && c.format().columns[column - 1].width > 0)
            set_column_width(column, std::max(wm_->window().value(), 4));
    } else if (event >= rt::event::ScrollUp && event <= rt::event::ScrollBottom) {
        // A scroll from the list control has paged already; a posted one (the toolbar) pages now.
        if (pending_scroll_ == event)
            pending_scroll_ = 0;
        else
            scroll(event);
    }
    return af::ResultGoOn;
}

int VXMSQL1::take_new_selection(int control) {
    if (wm_ && control == control_) {
        // The locator's load has fetched already; fetching again would undo
        // what a detail sharing the locator found.
        bool fetched = std::exchange(located_, false);
        // The record is made current in either case; only the fetch of the details is left out
        // after a locate.
        if (selected_ > 0) {
            UPDATE();
            if (!fetched) FETCHQUEUE(selected_);
        }
    }
    return af::ResultGoOn;
}

int VXMSQL1::take_window_event(int event) {
    if (!wm_) return af::ResultGoOn;
    // The layout has to be saved now, since kill() drops the window it is read from.
    if (event == rt::event::CloseWindow) UPDATEFORMAT();
    // The rights were applied anew and made their buttons usable: an empty list takes them again.
    if (event == rt::event::GainFocus && loaded_) set_buttons_for_rows(!queue_.empty());
    if (event == rt::event::OpenWindow && sort_list_) {
        std::vector<rt::Choice> choices;
        // The choice's text serves both as what is shown and as the value. The labels stay in
        // sort_choices_, where sort_by_choice() finds them by number, counted from 1.
        for (auto& s : sort_choices_) choices.push_back({s.text, s.text});
        wm_->window().control(sort_list_).set_choices(std::move(choices));
    }
    return af::ResultGoOn;
}

}  // namespace suite
