// Windows as data, and the runtime's event loop.
//
// A window is declared once, in the shape of the control tables it comes
// from, and opened per call of its procedure:
//
//   static const rt::WindowDef kWindow{
//       .label = "P1$BROWSEWINDOW", .caption = "Transaction Types", .width = 320, .height = 200,
//       .controls = {rt::prompt("&Search:"), rt::entry("?Loc:Search", "@s20"),
//                    rt::list("?List", "25L(2)|M~Type~@s5@99L(2)|M~Description~@s40@"),
//                    rt::button("?Insert", "&Insert").key(rt::key::Insert),
//                    rt::button("?Close", "E&xit")}};
//
//   rt::Window w(kWindow);
//   w.bind("?Loc:Search", &loc.search);
//   w.open();
//   while (w.next_event()) {
//       if (w.event().code == rt::event::Accepted && w.field() == w.number_of("?Close"))
//           w.post(rt::event::CloseWindow);
//   }
//
// Controls are numbered from 1 in window order; containers (sheet, tab,
// group, option) come before what they hold. A control shows and takes the
// value of its binding (a variable, a record field, or a getter/setter);
// without an explicit binding, a control whose use label names a field is
// bound through the resolver the dictionary installs (set_field_resolver).
//
// The loop (next_event) hands out, in this order: events posted to the
// window (FIFO), then the pending steps of the user's last action, then it
// publishes the thread's state to the session UI and waits for the next
// action. A window's first events are OpenWindow and then Selected for the
// control that gets the focus. After a CloseWindow event the loop ends
// unless the handler called keep_open(). When a window closes, the window
// below it on the thread gets GainFocus.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/binding.h"
#include "runtime/event.h"
#include "runtime/listformat.h"
#include "runtime/picture.h"
#include "runtime/ui.h"
#include "runtime/value.h"

namespace rt {

enum class ControlKind {
    Prompt,  // fixed text before an entry
    String,  // a shown value or fixed text ("text @s40" in the control tables)
    Entry,   // one-line entry with a picture
    Text,    // multi-line text box
    Spin,    // entry with up/down buttons and a range
    Button,
    Check,      // check box: its variable takes the true or the false value
    Option,     // option group: its variable takes the chosen radio's value
    Radio,      // a choice of the option that holds it
    DropList,   // choices from a choice text or from rows (FORMAT)
    DropCombo,  // a drop list that also takes typing
    Combo,      // a list with an entry above it
    List,       // rows and columns (FORMAT), from a plain vector or a row source
    Sheet,      // tabs; its value is the current tab
    Tab,
    Group,  // a frame around controls; disabling or hiding it does the same to them
    Panel,
    Box,
    Line,
    Image,
    Region,  // a clickable area
    Progress,
};

// "entry", "droplist" ... as the published state names kinds.
const char* kind_name(ControlKind k);

struct ListRow {
    std::vector<std::string> cells;  // formatted texts, one per column
    std::vector<std::string> icons;  // per column, "" for none
    std::string colour;
    std::string background;
};

// Rows of a list, drop list or combo. The list classes implement it over
// their paged queue; RowList holds a plain vector.
class ListSource {
  public:
    virtual ~ListSource() = default;
    // Rows held, or -1 when not known.
    virtual long total() = 0;
    // Rows at positions first.. (from 1), at most count; fewer at the end.
    virtual std::vector<ListRow> fetch(long first, long count) = 0;
    virtual long selected() = 0;  // 0 for none
    virtual void select(long position) = 0;
    // Moves the selection for a scroll event (event::ScrollUp .. ScrollBottom).
    virtual void scroll(int event, long page);
    // A source that holds only a page of its rows tells where that page stands
    // (first: the page's first row; count: the rows it holds).
    virtual std::optional<PagerState> pager() { return std::nullopt; }
};

class RowList : public ListSource {
  public:
    long total() override { return static_cast<long>(rows.size()); }
    std::vector<ListRow> fetch(long first, long count) override;
    long selected() override { return selected_; }
    void select(long position) override;

    std::vector<ListRow> rows;

  private:
    long selected_ = 0;
};

// One entry of a choice text "Manual|#1|Continuous|#2": the text shown and
// the value stored (the text itself when no "#value" follows it).
struct Choice {
    std::string text;
    std::string value;
};
std::vector<Choice> parse_choices(std::string_view from);

// A control as declared. Built by the functions below and refined with the
// chained modifiers: rt::entry("?RPT1:CL", "@n2").req().tip("Counter length").
struct ControlDef {
    ControlKind kind = ControlKind::Prompt;
    std::string use;  // "?RPT1:TRTYPE"; empty for controls the procedure never names
    std::string text;
    std::string picture;
    std::string format;  // lists, drop lists, combos
    std::string from;    // choice text of a drop list; value of a radio
    std::string tip_text;
    std::string true_value = "1";  // check boxes
    std::string false_value = "0";
    std::string icon_file;  // buttons and images
    int key_code = 0;
    bool is_required = false, is_disabled = false, is_hidden = false, is_readonly = false, is_skip = false;
    double low = 0, high = 0, step = 1;  // spins
    int x = 0, y = 0, w = 0, h = 0;
    int visible_rows = 0;  // lists: rows shown; 0 from the height
    std::vector<std::pair<int, Value>> props;
    Binding binding;
    std::vector<ControlDef> children;  // what a sheet, tab, group or option holds

    ControlDef tip(std::string t) && { return tip_text = std::move(t), std::move(*this); }
    ControlDef key(int k) && { return key_code = k, std::move(*this); }
    ControlDef req(bool on = true) && { return is_required = on, std::move(*this); }
    ControlDef disabled(bool on = true) && { return is_disabled = on, std::move(*this); }
    ControlDef hidden(bool on = true) && { return is_hidden = on, std::move(*this); }
    ControlDef readonly(bool on = true) && { return is_readonly = on, std::move(*this); }
    ControlDef skip(bool on = true) && { return is_skip = on, std::move(*this); }
    ControlDef at(int x_, int y_, int w_ = 0, int h_ = 0) && {
        x = x_, y = y_, w = w_, h = h_;
        return std::move(*this);
    }
    ControlDef bind(Binding b) && { return binding = std::move(b), std::move(*this); }
    ControlDef values(std::string on, std::string off) && {
        true_value = std::move(on), false_value = std::move(off);
        return std::move(*this);
    }
    ControlDef range(double lo, double hi, double st = 1) && {
        low = lo, high = hi, step = st;
        return std::move(*this);
    }
    ControlDef rows(int n) && { return visible_rows = n, std::move(*this); }
    ControlDef icon(std::string file) && { return icon_file = std::move(file), std::move(*this); }
    ControlDef choices(std::string f) && { return from = std::move(f), std::move(*this); }
    ControlDef prop(int number, Value v) && {
        return props.emplace_back(number, std::move(v)), std::move(*this);
    }
};

ControlDef prompt(std::string text, std::string use = "");
ControlDef string(std::string use, std::string picture);   // a shown value
ControlDef label(std::string text, std::string use = "");  // a fixed text that is not a prompt
// Without a picture an entry takes the one its bound field's size implies.
ControlDef entry(std::string use, std::string picture = {});
ControlDef text(std::string use, std::string picture = "@s255");
ControlDef spin(std::string use, std::string picture, double low, double high, double step = 1);
ControlDef button(std::string use, std::string text);
ControlDef check(std::string use, std::string text);
ControlDef option(std::string use, std::string text, std::vector<ControlDef> radios);
ControlDef radio(std::string text, std::string value = "", std::string use = "");
ControlDef drop_list(std::string use, std::string format, std::string from = "");
ControlDef drop_combo(std::string use, std::string format, std::string from = "");
ControlDef combo(std::string use, std::string format);
ControlDef list(std::string use, std::string format);
ControlDef sheet(std::string use, std::vector<ControlDef> tabs);
ControlDef tab(std::string text, std::vector<ControlDef> controls, std::string use = "");
ControlDef group(std::string use, std::string text, std::vector<ControlDef> controls);
ControlDef panel(std::string use = "");
ControlDef box(std::string use = "");
ControlDef line(std::string use = "");
ControlDef image(std::string use, std::string file);
ControlDef region(std::string use);
ControlDef progress(std::string use);

struct WindowDef {
    std::string label;  // "P1$BROWSEWINDOW", "P1$FORMWINDOW" ...
    std::string caption;
    std::string font = "MS Sans Serif";
    int font_size = 8;
    std::string icon = "qmt-gear.ico";
    int width = 0, height = 0;  // design size in dialog units
    std::vector<ControlDef> controls;
};

// Gives the binding for a field named by a use label ("RPT1:TrType", the
// "?" and a ":2" style suffix removed), or an unbound Binding. Process-wide;
// the dictionary installs it. Looked up on the calling thread, so per-thread
// record buffers bind to that thread's buffer.
using FieldResolver = std::function<Binding(std::string_view field)>;
void set_field_resolver(FieldResolver resolver);

struct Event {
    int code = 0;
    int control = 0;  // 0 for window events
    int keycode = 0;
    int column = 0;  // HeaderPressed: the column clicked, from 1
    int value = 0;   // ColumnMoved: the place the column goes to; ColumnSized: its width
};

class Window;

class Control {
  public:
    int number() const { return number_; }
    ControlKind kind() const { return kind_; }
    const std::string& use() const { return use_; }
    int parent() const { return parent_; }
    Window& window() const { return *window_; }

    const std::string& text() const { return text_; }
    void set_text(std::string t);
    // Disabled, hidden or read-only while the control's own flag or the
    // rights layer says so. The setters write the own flag only: what the
    // window's own rules take stays apart from what the rights take.
    bool disabled() const { return disabled_ || rights_.disabled; }
    void disable(bool on = true);
    void enable() { disable(false); }
    bool hidden() const { return hidden_ || rights_.hidden; }
    void hide(bool on = true);
    void unhide() { hide(false); }
    bool readonly() const { return readonly_ || rights_.readonly; }
    void set_readonly(bool on);
    // The rights layer: taken adds to it, clearing it gives back only what
    // the rights took.
    struct Taken {
        bool disabled = false, hidden = false, readonly = false;
    };
    bool own_disabled() const { return disabled_; }
    void take_for_rights(const Taken& t);
    void clear_rights() { rights_ = {}; }
    bool required() const { return required_; }
    void set_required(bool on);
    bool skip() const { return skip_; }
    void set_skip(bool on);
    const std::string& tip() const { return tip_; }
    void set_tip(std::string t);
    int key() const { return key_; }
    void set_key(int k);
    const std::string& icon() const { return icon_; }
    void set_icon(std::string file);
    const std::string& picture() const { return picture_; }
    // False (and unchanged) for a picture that does not parse.
    bool set_picture(std::string pic);

    // Visible and enabled, with its containers, on the current tab.
    bool usable() const;
    bool visible() const;
    // Shown but for the tab in front (the accept-all pass reaches every tab).
    bool shown(bool any_tab) const;
    bool enabled() const;

    // Any property by its number (event.h); others are kept as given.
    Value prop(int number) const;
    void set_prop(int number, const Value& v);

    // The bound variable.
    void bind(Binding b) {
        binding_ = std::move(b);
        take_implied_picture();
    }
    const Binding& binding() const { return binding_; }
    Value value() const { return binding_.get(); }
    // The value as the window shows it (formatted by the picture).
    std::string shown() const;
    // Deformats typed text by the picture and stores it; false and the
    // reason when it does not fit (the variable keeps its value).
    bool take_text(std::string_view typed, std::string* error);

    // Check boxes and radios.
    const std::string& true_value() const { return true_; }
    const std::string& false_value() const { return false_; }
    bool checked() const;

    // Drop lists with a choice text, drop combos and options.
    const std::vector<Choice>& choices() const { return choices_; }
    void set_choices(std::string_view from);
    void set_choices(std::vector<Choice> choices);

    // Lists, drop lists, combos: columns from FORMAT, numbered from 1.
    const ListFormat& format() const { return format_; }
    bool set_format(std::string_view format, std::string* error = nullptr);
    int column_count() const { return static_cast<int>(format_.columns.size()); }
    // These name a column by its number in the window's design: once the
    // design order is kept, the column is found wherever the user moved it.
    void set_column_header(int column, std::string header);
    void set_column_width(int column, int width);  // 0 hides the column
    bool set_column_picture(int column, std::string picture);
    // Keeps the columns' field numbers (#n#) in their present order as the design's.
    void keep_design_order();
    // Where design column `column` stands now (from 1); 0 for none.
    int position_of(int column) const;
    // The rows shown: the built-in vector unless a source is set.
    void set_source(ListSource* source) { source_ = source; }
    ListSource& source() { return source_ ? *source_ : rows_; }
    RowList& rows() { return rows_; }
    // Adds a row to the built-in vector, each value formatted by its column's picture.
    void add_row(const std::vector<Value>& values);
    long selected_row() { return source().selected(); }
    void select_row(long position) { source().select(position); }
    int visible_rows() const { return visible_rows_; }
    void set_visible_rows(int n) { visible_rows_ = n > 0 ? n : 1; }

    // Sheets: the current tab (from 1) among the sheet's tabs.
    int current_tab() const { return tab_; }
    void set_current_tab(int tab);
    std::vector<int> tabs() const;  // control numbers of the sheet's tabs

    double low() const { return low_; }
    double high() const { return high_; }

  private:
    void take_implied_picture();
    friend class Window;
    Control() = default;
    ControlState state();

    Window* window_ = nullptr;
    int number_ = 0;
    int parent_ = 0;
    ControlKind kind_ = ControlKind::Prompt;
    std::string use_;
    std::string match_;  // the use label as number_of compares it
    std::string text_;
    std::string picture_;
    std::optional<Picture> parsed_;
    std::string tip_;
    std::string icon_;
    std::string true_ = "1", false_ = "0";
    std::string radio_value_;
    int key_ = 0;
    bool disabled_ = false, hidden_ = false, readonly_ = false, required_ = false, skip_ = false;
    Taken rights_;
    double low_ = 0, high_ = 0, step_ = 1;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    std::vector<Choice> choices_;
    ListFormat format_;
    std::vector<int> design_fields_;  // the field of each design column, where kept
    RowList rows_;
    ListSource* source_ = nullptr;
    long top_ = 1;  // first visible row
    int visible_rows_ = 10;
    int tab_ = 1;
    std::vector<int> alerts_;
    std::vector<std::pair<int, Value>> props_;
    Binding binding_;
};

class Window {
  public:
    explicit Window(const WindowDef& def);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int id() const { return id_; }
    const std::string& label() const { return label_; }
    const std::string& caption() const { return caption_; }
    void set_caption(std::string c);
    // The window's status line: a note for the user, not a message box. Set
    // in a window that closes (a form saved), it goes to the window beneath,
    // the one the user is back in, replacing what that one said.
    const std::string& status() const { return status_; }
    void set_status(std::string text);

    int count() const { return static_cast<int>(controls_.size()); }
    // Control by number (from 1); throws std::out_of_range for a bad number.
    Control& control(int number);
    const Control& control(int number) const;
    // Control by use label ("?RPT1:TRTYPE", case and the "?" optional); null if none.
    Control* find(std::string_view use);
    // Control by use label; throws std::out_of_range when there is none.
    Control& operator[](std::string_view use);
    // The control's number, 0 when there is none (the runtime's ?Label equate).
    int number_of(std::string_view use) const;

    // Properties by number; control 0 is the window (Text is its caption).
    Value prop(int control, int property) const;
    void set_prop(int control, int property, const Value& v);

    void bind(std::string_view use, Binding b);
    template <class T>
    void bind(std::string_view use, T* field) {
        bind(use, Binding(field));
    }
    // Names this window makes known to the expression evaluator.
    NameTable& names() { return names_; }

    // Puts the window on top of the thread's stack; its loop starts with
    // OpenWindow. Opened implicitly by the first next_event().
    void open();
    bool is_open() const { return open_; }
    // Takes the window off the stack; the window below gets GainFocus.
    void close();

    // The runtime's ACCEPT: the next event, false once the window has
    // closed. Only the top window of the thread may wait.
    bool next_event();
    const Event& event() const { return event_; }
    int field() const { return event_.control; }
    int keycode() const { return event_.keycode; }
    void set_keycode(int k) { event_.keycode = k; }
    int column() const { return event_.column; }
    int value() const { return event_.value; }
    // The current event is Accepted for a control whose Disable property is
    // 1 while its Gate property (31257) reads 0: the frame's TAKEEVENT drops
    // it, so a key or a posted event does not press a disabled button.
    bool disabled_accept() const;
    // Cancels the close of the current CloseWindow event.
    void keep_open() { closing_ = false; }
    // Ends the loop after the current event without a CloseWindow event.
    void end_loop() { closing_ = true; }

    void post(int code, int control = 0, int keycode = 0);
    // The cursor goes to the control (switching its sheet to its tab); it
    // gets Selected.
    void select(int control);
    void select(std::string_view use) { select(number_of(use)); }
    int focus() const { return focus_; }
    // The control that gets the focus when the window opens.
    void set_first_field(int control) { first_field_ = control; }

    // Keys that raise AlertKey on this window, or on one control.
    void alert(int keycode);
    void unalert(int keycode);
    void alert(int control, int keycode);
    bool alerted(int keycode, int control = 0) const;

    // The accept-all pass: AcceptAll is 1 while every enterable control gets
    // Accepted in window order and while the Completed event that follows is
    // handled; it reads 0 from the next event on. Selecting a control during
    // the pass ends it without Completed.
    void accept_all();
    bool in_accept_all() const { return accept_all_; }
    // The first usable required control that is blank (0 or empty), 0 for none.
    int incomplete() const;

    // Values are shown from their variables whenever the window publishes;
    // display and update only mark the request, as procedures make them.
    void display(int control = 0);
    void update(int control = 0);
    // Stores a value in a control's variable (the runtime's CHANGE).
    bool change(int control, const Value& v);

    // Published state of this window.
    WindowState state();

    // Runs one user action on this window (the thread's loop calls it);
    // an empty result means the action was taken, else why it is refused.
    std::string take_action(const UiAction& action);

  private:
    friend class Control;
    using Step = std::function<void()>;

    void build(const std::vector<ControlDef>& defs, int parent);
    int next_focus(int from, int direction) const;
    bool focusable(const Control& c) const;
    void focus_step(int control);
    void key_steps(int keycode, int control);
    void press_steps(int control, int keycode);
    void accept_all_step(int from, unsigned pass);
    std::string refuse_unusable(const Control& c) const;
    Control* resolve(const std::string& ref);
    // Why c (nullptr when the action names none) cannot take an action that
    // needs one of these kinds; empty when it can.
    std::string need(const Control* c, std::initializer_list<ControlKind> kinds, const char* what) const;
    // One per kind of user action, called by take_action with the control
    // the action names (nullptr when none).
    std::string act_type(Control* c, const UiAction& a);
    std::string act_press(Control* c);
    std::string act_focus(Control* c);
    std::string act_key(Control* c, const UiAction& a);
    std::string act_right_click(Control* c);
    std::string act_pick_row(Control* c, const UiAction& a);  // PickRow and DoubleClick
    std::string act_choose(Control* c, const UiAction& a);
    std::string choose_radio(Control& option, const std::string& text);
    std::string choose_listed(Control& c, const std::string& text);
    std::string choose_row(Control& c, const std::string& text);
    std::string act_tab(Control* c, const UiAction& a);
    std::string act_header_click(Control* c, const UiAction& a);
    std::string act_column(Control* c, const UiAction& a, int event);
    std::string act_scroll(Control* c, const UiAction& a);
    std::string act_close();
    std::string act_post(Control* c, const UiAction& a);
    std::string act_activate();

    int id_ = 0;
    std::string label_;
    std::string caption_;
    std::string status_;
    bool status_set_ = false;
    std::string font_;
    int font_size_ = 8;
    std::string icon_;
    int width_ = 0, height_ = 0;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::pair<int, Value>> props_;
    NameTable names_;
    std::deque<Event> posted_;
    std::deque<Step> steps_;
    Event event_;
    std::vector<int> alerts_;
    int focus_ = 0;
    unsigned selects_ = 0;  // counts select() calls
    int first_field_ = 0;
    bool open_ = false;
    bool closing_ = false;
    bool ended_ = false;
    bool accept_all_ = false;
    bool pass_done_ = false;
    unsigned pass_ = 0;
    bool unattended_close_ = false;
};

// The calling thread's top window, or null.
Window* current_window();
// Names the calling thread makes known to the evaluator beside its windows'.
NameTable& thread_names();
// What the evaluator reads on the calling thread: its windows' names, top
// first, then the thread's.
ScopeChain current_names();

}  // namespace rt
