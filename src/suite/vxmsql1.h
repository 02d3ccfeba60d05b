// vxmsql1.h: the suite's list class VXMSQL1 with its buttons (VXMBUTTONS), its
// saved column layout (VXMSIZES) and its locator (VXMLOCMANAGER). Every list and
// picker window of the module shows its rows through one of these; procedures
// derive from it where they override an operation (CALLUPDATE, UPDATEQUEUE,
// FETCHQUEUE, INSERT ...) and call the inherited one from the override.
//
// A list reads only the rows it shows: one page of its view (af::ListView) in
// the order of the sort column and then the primary key, fetched by key values,
// so a list over a million rows opens, pages, sorts and locates with one indexed
// query each. An order no index gives (a header click on another column) is
// taken once into a snapshot of the keys, and paged by row number from there. The set-up follows the list
// set-up routine of the windows:
//
//   suite::VXMSQL1 list;
//   list.INIT("SQL1", "TRPTRType");
//   list.SETVIEW(RPTRTYPE);
//   list.SETLIST(w.number_of("?List"));
//   list.ADDQUEUEFIELD(1, "RPT1:TrType");          // column 1 of the FORMAT
//   list.ADDQUEUEFIELD(0, "RPT1:Numbering");       // carried, not shown
//   list.SETGLOBALFILTER("RPT1.\"RP_\" = 1");
//   list.INITUPDATE(insert, 0, change, 0, del, 0); // 0: the standard keys
//   list.INITSELECT(select);
//   list.INITCLOSE(exit);
//   list.set_form(fRPTRType);                      // what CALLUPDATE opens
//   wm.ADDITEM(list);                              // a component of the window
//
// The window manager passes its operations to the list (init, accepted
// controls, field and window events, RESET, UPDATE). Rows are kept in the list's
// queue; the list control shows the queue through an rt::ListSource.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appframe/component.h"
#include "appframe/listpaging.h"
#include "runtime/listformat.h"
#include "runtime/strings.h"
#include "runtime/types.h"
#include "runtime/window.h"

namespace af {
class WindowManager;
class ToolbarClass;
}  // namespace af

namespace suite {

// The locator: a text the user types to move the list to the first row whose
// sort column begins with it, in either direction, else to where it would
// stand (locate_page). The text never becomes SQL; it is bound.
class VXMLOCMANAGER {
  public:
    rt::CSTRING<201> text;  // the locator text, 200 characters
    int entry = 0;          // the locator entry control
    int clear_button = 0;   // "Clear Locator"
    int prompt = 0;         // "&Search:"
    std::string date_picture = "@D10-";
    // Lists of one window may share the locator; the first given it tells
    // the user of a text that reads as no value, once for all of them.
    const void* speaker = nullptr;

    bool empty() const { return text.trimmed().empty(); }
    void clear() { text = ""; }
    // The typed text as a value of the field's kind: texts as typed, numbers
    // read as numbers, dates by the date picture. nullopt and a message when it
    // does not read as one.
    // A date is taken in date_picture (year first) or, when it does not begin
    // with a four-digit year, in `shown_picture` where given (the list column's).
    std::optional<rt::Value> value_for(const af::FieldDef& field, std::string* error,
                                       const std::string& shown_picture = "") const;
};

// A date typed in a locator as value_for reads it; 0 when it reads as none.
rt::LONG locator_date(std::string_view typed, const std::string& shown_picture,
                      const std::string& date_picture = "@D10-");

// The update, select and close buttons of a list with their keys.
struct VXMBUTTONS {
    int insert = 0, change = 0, remove = 0, select = 0, close = 0;
    int insert_key = rt::key::Insert;
    int change_key = 0;  // 0: Enter when the window picks, a double-click otherwise
    int delete_key = rt::key::Delete;
    int select_key = rt::key::MouseLeft2;
    int close_key = rt::key::Esc;
};

// The column layout a user leaves (order and widths), kept per procedure, list
// id and login in the library's INI file.
class VXMSIZES {
  public:
    // The design's columns in the saved order and widths; nullopt when the saved
    // text does not describe the design's columns (an older or damaged entry),
    // which then is ignored.
    static std::optional<rt::ListFormat> fit(std::string_view saved, const rt::ListFormat& design);
    static std::optional<std::string> load(std::string_view ini_file, std::string_view procedure,
                                           std::string_view list_id);
    static bool save(std::string_view ini_file, std::string_view procedure, std::string_view list_id,
                     const rt::ListFormat& format);
};

class VXMSQL1 : public af::WindowComponent {
  public:
    // A row of the queue: the view's row, the queue fields, and per row what the
    // list draws (an icon per column, text and background colours).
    struct QueueRow {
        af::ViewRow row;
        std::vector<rt::Value> fields;   // one per queue field
        std::vector<std::string> icons;  // by column number - 1
        std::string colour, background;
    };
    struct QueueField {
        int column = 0;  // column of the FORMAT (from 1); 0 for a carried field
        std::string label;
        int view_field = -1;
    };
    struct SortChoice {
        std::string text;   // shown in the sort list
        std::string label;  // the field it sorts by
    };

    VXMSQL1();
    ~VXMSQL1() override;
    VXMSQL1(const VXMSQL1&) = delete;
    VXMSQL1& operator=(const VXMSQL1&) = delete;

    // ---- set-up, in the order of the list set-up routine ----

    // The list id ("SQL1", "SQL10" ...) under which the column format is kept,
    // and the procedure's name.
    void INIT(std::string list_id, std::string procedure_name);
    void SETVIEW(const af::TableBase& primary);
    void SETLIST(int control);
    // Rows a page holds; 0 (the default) takes the list control's visible rows.
    void SETROWS(int rows);
    // A field the list reads (shown or not); returns its view index.
    int ADDSELECTFIELD(std::string_view label);
    // A queue field: the FORMAT column that shows it (from 1), or 0 when the row
    // only carries it. The field is read by the view as well.
    void ADDQUEUEFIELD(int column, std::string_view label);
    // A joined table and its link: {{"ARC7:CustID", "RPT:CustID"}}.
    void ADDRELATION(const af::TableBase& table, std::vector<std::pair<std::string, std::string>> on,
                     bool inner = false);
    // The fixed condition, SQL text on prefix-qualified columns.
    void SETGLOBALFILTER(std::string filter);
    const std::string& GETGLOBALFILTER() const { return filter_; }
    void CLEARGLOBALFILTER();
    // Replaces the filter at run time (a linked list following its master) and,
    // with force, reloads at once.
    void FORCEGLOBALFILTER(std::string filter, rt::BYTE force = 1);
    std::string GETFIELDSQLNAME(std::string_view label) const {
        return view_ ? view_->sql_name(label) : std::string();
    }
    // A further condition (detail lists: the master's key).
    void SETWHERECLAUSE(std::string where);
    void SAVEBROWSEFORMAT(rt::BYTE on) { save_format_ = on != 0; }
    void ALLOWSWAPPING(rt::BYTE on) { allow_swapping_ = on != 0; }
    // The INI file the format is kept in; LibraryIni's file unless set.
    void set_ini_file(std::string file) { ini_file_ = std::move(file); }

    void INITUPDATE(int insert_button, int insert_key, int change_button, int change_key, int delete_button,
                    int delete_key);
    void INITSELECT(int select_button, int select_key = rt::key::MouseLeft2);
    void INITCLOSE(int close_button, int close_key = rt::key::Esc);
    void INITLOCATOR(VXMLOCMANAGER& locator, int entry, int clear_button, int prompt,
                     std::string date_picture = "@D10-");
    void ADDTOOLBARTARGET(af::ToolbarClass& toolbar);

    // Sort choices of the window's sort list, in their order; the sort list
    // control is filled when the window opens.
    void add_sort_choice(std::string text, std::string label);
    void set_sort_list(int control) { sort_list_ = control; }
    const std::vector<SortChoice>& sort_choices() const { return sort_choices_; }
    // The sort button with choice n (from 1): sorts by that choice's field as a
    // header click would; a choice outside the list changes nothing.
    void sort_by_choice(int n);

    // ---- sorting ----

    void SETSORTCOLUMN(std::string_view label, bool descending = false);
    // Back to the list's reset sort column, else to its first sort choice.
    void RESETSORTCOLUMN();
    void set_reset_sort_column(std::string label) { reset_sort_label_ = std::move(label); }
    // Gives the sort to the view; the next RESET reloads.
    void APPLYORDER(rt::BYTE force = 1);
    // Loads the first page and highlights `row`.
    void SELECTBROWSE(long row = 1);
    // A header click on the column showing `label`: sorts by it, or reverses
    // the order when it already sorts by it.
    void FORCEHEADERCLICK(std::string_view label);
    void SETSORTCOLOR(int column = 0, int on = 1);
    void UPDATEHEADERS();
    // Saves the column format (event 513) where SAVEBROWSEFORMAT(1).
    void UPDATEFORMAT();
    const std::string& sort_label() const { return sort_label_; }
    bool sort_descending() const { return sort_desc_; }

    // The user's column layout (ALLOWSWAPPING): a column dragged to another place.
    bool move_column(int from, int to);
    bool set_column_width(int column, int width);

    // ---- what procedures override ----

    // Opens the update form with the request; after a completed change the
    // list reloads and highlights the same row position. Returns the response.
    virtual rt::BYTE CALLUPDATE(rt::BYTE request);
    // The Insert, Change and Delete buttons and keys. Each asks the window's
    // rights first (af::WindowRights::allow_request) and does nothing when
    // refused; Change and Delete make the highlighted row current before the
    // form opens. A completed insert lists the new row highlighted, a completed
    // delete reloads at the same row position; a cancelled request reads nothing.
    virtual void INSERT();
    virtual void CHANGE();
    virtual void DELETE();
    // Fills the queue row from the record buffers (the row being read is in
    // them): each queue field through FILLQUEUEFIELD; overrides set icons and
    // colours from the current record before or after.
    virtual void UPDATEQUEUE();
    virtual void FILLQUEUEFIELD(int queue_field);
    // The highlighted row changed (0 when the list has none); linked lists set
    // their detail's filter here. Non-zero when a detail was set.
    virtual int FETCHQUEUE(long row);
    virtual void BROWSERECORDSFOUND();
    virtual void BROWSENORECORDSFOUND();

    // The update form CALLUPDATE opens (the procedure works on the current record).
    void set_form(std::function<void()> form) { form_ = std::move(form); }
    // A detail list that follows this list's highlighted row: its filter
    // becomes the link ("1 = 2" when this list has no row) joined by AND to
    // the detail's own filter. Pairs are {detail label, master label}.
    void link_detail(VXMSQL1& detail, std::vector<std::pair<std::string, std::string>> keys);

    // ---- reloads ----

    // force: reload even when nothing changed (event 1023, after a call that
    // may have changed the rows); a changed filter or sort reloads always.
    void RESET(rt::BYTE force);
    // Reloads the page from its first row, keeping the highlighted row position.
    void RESETQUEUE();
    // The highlighted row becomes the current record of the list's tables.
    void UPDATE();
    // The highlighted row picked: in the buffers, the window ends with RequestCompleted.
    void pick();

    // ---- the queue ----

    long records() const { return static_cast<long>(queue_.size()); }
    long selected() const { return selected_; }
    // Counts the loads: a new count means the rows and the highlight were set anew.
    long generation() const { return generation_; }
    void select(long row);
    const QueueRow* queue_row(long row) const;
    // A value of a queue row by label (queue fields first, then the view's
    // fields); null for no row or no such field.
    rt::Value queue_value(long row, std::string_view label) const;
    // The highlighted row's value.
    rt::Value value(std::string_view label) const { return queue_value(selected_, label); }
    // While UPDATEQUEUE runs: what the row being filled draws.
    void set_icon(int column, std::string icon);
    void set_colours(std::string text, std::string background = {});
    QueueRow* filling() { return filling_; }

    // The list's view; SETVIEW first.
    af::ListView& view() { return v(); }
    const af::ListView& view() const { return v(); }
    // Rows this list has read from the database.
    long rows_read() const { return view_ ? view_->rows_read() : 0; }
    // Where the page of the queue stands: its first row's position when known,
    // whether rows come before and after it, the rows in all when known. Asked
    // of the database once per page.
    rt::PagerState pager();
    int list_control() const { return control_; }
    const std::string& list_id() const { return list_id_; }
    const std::string& procedure_name() const { return procedure_; }
    rt::BYTE request() const { return request_; }
    const VXMBUTTONS& buttons() const { return buttons_; }
    af::WindowManager* manager() const { return wm_; }
    int page_rows() const;

    // ---- af::WindowComponent ----

    void init(af::WindowManager& wm) override;
    void kill() override;
    int take_accepted(int control) override;
    int take_field_event(int control, int event) override;
    int take_window_event(int event) override;
    int take_new_selection(int control) override;
    void reset(bool force) override { RESET(force ? 1 : 0); }
    void update() override { UPDATE(); }
    void set_alerts() override;
    void open() override { UPDATEHEADERS(); }

  private:
    class Rows;
    friend class Rows;

    rt::Window* window() const;
    void load(std::vector<af::ViewRow> rows, long select_row);
    QueueRow make_row(af::ViewRow&& row);
    void moved();  // the highlighted row changed
    void load_first();
    void load_last();
    void reload_keeping_record();
    void reload_around_buffer();
    void locate();
    void clear_locator();
    void located();
    void scroll(int event);
    void header_click(int column);
    void press_key(int keycode);
    bool button_usable(int control) const;
    void set_buttons_for_rows(bool found);
    void close_window();
    void restore_format();
    std::string ini_file() const;
    std::string layout_entry() const;

    af::ListView& v();
    const af::ListView& v() const;

    std::optional<af::ListView> view_;
    std::string list_id_ = "SQL1", procedure_;
    int control_ = 0;
    int rows_ = 0;
    std::string filter_, where_;
    bool save_format_ = false, allow_swapping_ = true;
    std::string ini_file_;
    std::vector<QueueField> queue_fields_;
    VXMBUTTONS buttons_;
    bool update_wired_ = false;
    VXMLOCMANAGER* locator_ = nullptr;
    bool located_ = false;  // a NewSelection posted by the locator is pending
    std::vector<SortChoice> sort_choices_;
    int sort_list_ = 0;
    std::string sort_label_;
    bool sort_desc_ = false;
    std::string reset_sort_label_;
    int sort_color_column_ = 0;
    std::function<void()> form_;
    struct Link {
        VXMSQL1* detail;
        std::vector<std::pair<std::string, std::string>> keys;
        std::string base_filter;
    };
    std::vector<Link> links_;

    af::WindowManager* wm_ = nullptr;
    rt::BYTE request_ = 0;
    std::vector<QueueRow> queue_;
    long selected_ = 0;
    long current_for_ = -1;  // the row last made current (a generation count)
    long generation_ = 0;
    long page_first_ = 0;  // position of the queue's first row; 0 when not known
    long next_first_ = 0;  // the same for the page load() takes next
    long pager_generation_ = -1;
    rt::PagerState pager_;
    bool loaded_ = false;
    bool filter_changed_ = false, order_changed_ = false;
    int pending_scroll_ = 0;
    std::vector<int> disabled_for_no_rows_;
    QueueRow* filling_ = nullptr;
    std::unique_ptr<Rows> source_;
};

// The page the locator shows for a typed value, `anchor` the row it lands on
// (-1: none at or after it). On a text column the first row, in the list's
// order, that begins with the text (without regard to case), else where the
// text would stand; numbers and dates where the value would stand.
std::vector<af::ViewRow> locate_page(af::ListView& v, const rt::Value& typed, int n, int* anchor);

// Text of a value for an SQL condition: texts (and dates, as "@D10-") in single
// quotes with inner quotes doubled, numbers bare, NULL for no value.
std::string sql_literal(const rt::Value& v);

}  // namespace suite
