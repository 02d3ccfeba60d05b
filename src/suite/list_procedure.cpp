// list_procedure.cpp: the list window built from its declaration, and its run.
#include "suite/list_procedure.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "appframe/resizer.h"
#include "appframe/toolbar.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/print_scheme.h"
#include "suite/request.h"

namespace suite {

namespace {

// Window_def gives the controls these names and INIT, TAKEACCEPTED and run() look them up by the
// same constants, so a rename here reaches both sides.
constexpr const char* kSortList = "?SORTLIST";
constexpr const char* kSortButton = "?SORTBUTTON";
constexpr const char* kLocator = "?LOCATOR";

// Builds a list format for a spec that gives none. A column with field "CUS:Name", no header and
// no picture takes "@s20": 20 * 4 + 8 = 88, giving "88L(2)|M~Name~@s20@".
std::string derived_format(const std::vector<ListColumnSpec>& columns) {
    std::string f;
    for (const auto& c : columns) {
        std::string pic = c.picture.empty() ? "@s20" : c.picture;
        auto parsed = rt::Picture::parse(pic);
        // A picture that does not parse, or has no width, counts as 20 characters, so a column
        // never gets a zero or negative width from it.
        int chars = parsed && parsed->width() > 0 ? parsed->width() : 20;
        std::string header = c.header;
        if (header.empty()) {
            auto colon = c.field.find(':');
            header = colon == std::string::npos ? c.field : c.field.substr(colon + 1);
        }
        f += std::to_string(chars * 4 + 8) + "L(2)|M~" + header + "~" + pic + "@";
    }
    return f;
}

// A blank side gives back the other side unchanged. Otherwise both are bracketed, so an OR inside
// a term keeps its meaning: "A=1 OR B=2" with "C=3" gives "(A=1 OR B=2) AND (C=3)".
std::string joined(const std::string& a, const std::string& b) {
    if (rt::clip(a).empty()) return b;
    if (rt::clip(b).empty()) return a;
    return "(" + a + ") AND (" + b + ")";
}

// The report id alone decides whether a window prints. The print button, the print tables in run()
// and print_kill in KILL all depend on this one test, so they stay in step.
bool prints(const ListWindow& d) {
    return !d.print.report_id.empty();
}

// The declarations of the procedures run so far, at most one for each procedure name. Hold the
// mutex for any access to the vector.
struct Declarations {
    std::mutex mutex;
    std::vector<ListWindow> run;
};
Declarations& declared() {
    static Declarations d;
    return d;
}

// The first declaration under a name is kept and a later run adds nothing. The conditions of that
// entry are still renewed by note_opened_conditions each time a window opens.
void note_declaration(const ListWindow& w) {
    Declarations& d = declared();
    std::lock_guard lock(d.mutex);
    bool known = std::any_of(d.run.begin(), d.run.end(),
                             [&](const ListWindow& k) { return k.procedure == w.procedure; });
    if (!known) d.run.push_back(w);
}

// The conditions the procedure's lists hold once its window opened: those its
// hooks set then (the user's period, sites and entities) in place of the
// declared ones.
void note_opened_conditions(const std::string& procedure, const std::vector<std::string>& filters,
                            const std::vector<std::string>& wheres) {
    Declarations& d = declared();
    std::lock_guard lock(d.mutex);
    for (ListWindow& k : d.run) {
        if (k.procedure != procedure) continue;
        // Collected in the same order as specs(), tabs if there are some and plain lists
        // otherwise, so that position i here is list i of the running procedure.
        std::vector<ListSpec*> lists;
        for (auto& t : k.tabs) lists.push_back(&t.list);
        if (k.tabs.empty())
            for (auto& l : k.lists) lists.push_back(&l);
        // A detail list's condition is the master row's, whichever is highlighted.
        for (size_t i = 0; i < lists.size() && i < filters.size() && i < wheres.size(); ++i) {
            if (lists[i]->master >= 0) continue;
            // An empty condition is copied too, so one that a hook cleared does not leave the
            // declared one behind.
            lists[i]->filter = filters[i];
            lists[i]->where = wheres[i];
        }
    }
}

}  // namespace

// ---- the window manager and the lists of the shell -------------------------------------------

class ListProcedure::List : public VXMSQL1 {
  public:
    // Run() passes picks as true for list 0 only, and level as true for every list of a tabbed
    // window. Together they decide which hooks and keys the list obeys.
    List(ListProcedure& p, size_t index, bool picks, bool level)
        : p_(p), index_(index), picks_(picks), level_(level) {}

    // Only the address of the master is kept. It stays good while further lists are added, because
    // Running holds each list by its own unique_ptr.
    void follow(List& master, std::vector<std::pair<std::string, std::string>> keys) {
        master_ = &master;
        master.link_detail(*this, std::move(keys));
    }

    // The base class fills the queue first, so the hooks run after its work. The general hook
    // serves the first list only; hooks given with an index follow, in the order they were added.
    void UPDATEQUEUE() override {
        VXMSQL1::UPDATEQUEUE();
        if (picks_ && p_.update_queue_) p_.update_queue_(*this);
        for (auto& [i, hook] : p_.list_update_queue_)
            if (i == index_) hook(*this);
    }

    // Runs the before_update hooks of this list, then the update itself. The hooks get the request
    // by value and return nothing, so they can neither change nor stop it.
    rt::BYTE CALLUPDATE(rt::BYTE request) override {
        for (auto& [i, hook] : p_.before_update_)
            if (i == index_) hook(p_, request);
        rt::BYTE response;
        // The call_update hook stands in for the base class's form call on the first list only.
        // Other lists go to the base class even when a hook is set.
        if (!picks_ || !p_.call_update_) {
            response = VXMSQL1::CALLUPDATE(request);
        } else {
            response = p_.call_update_(p_, request);
            // As the shell's own form call does: a sorted snapshot is taken afresh.
            if (response == RequestCompleted) view().refresh();
            if (request == ChangeRecord && response == RequestCompleted) RESETQUEUE();
        }
        // A form's parent picker reads other rows into the master's record.
        if (level_ && master_) master_->put_highlighted();
        return response;
    }

    int FETCHQUEUE(long row) override {
        // On linked tabs a row outside 1 to records() clears the primary record first, so that an
        // empty level does not keep the fields of a row shown earlier. With no records, every row
        // number is outside.
        if (level_ && (row < 1 || row > records())) view().primary().clear();
        return VXMSQL1::FETCHQUEUE(row);
    }

    // The delete acts on the row as now stored.
    void DELETE() override {
        if (level_) RESETQUEUE();
        VXMSQL1::DELETE();
    }

    // A list that only shows picks nothing, whatever the request (a tab's
    // list keeps the list class's keys: it updates its own level).
    int take_accepted(int control) override {
        if (!picks_ && !level_ && control == list_control() && manager() &&
            manager()->keycode() == rt::key::MouseLeft2)
            return af::ResultGoOn;
        return VXMSQL1::take_accepted(control);
    }
    int take_field_event(int control, int event) override {
        // Alert keys get the same treatment as take_accepted, with Enter swallowed besides the
        // double-click. Other keys still reach the base class, so the list can be moved through as
        // usual.
        if (!picks_ && !level_ && control == list_control() && event == rt::event::AlertKey && manager()) {
            int k = manager()->keycode();
            if (k == rt::key::MouseLeft2 || k == rt::key::Enter) return af::ResultGoOn;
        }
        return VXMSQL1::take_field_event(control, event);
    }

  private:
    // Brings the record back in line with the highlighted row from the queue's own copy. With no
    // such row the record is cleared, so a detail level is not tied to a stale master.
    void put_highlighted() {
        if (const QueueRow* q = queue_row(selected()))
            view().put(q->row);
        else
            view().primary().clear();
    }

    ListProcedure& p_;
    // Zero-based position in specs(), the number that hooks registered with an index are compared
    // with.
    size_t index_;
    bool picks_;
    bool level_;
    // Not owned, and null for a list that follows no other.
    List* master_ = nullptr;
};

class ListProcedure::Manager : public af::WindowManager {
  public:
    Manager(rt::Window& w, const std::string& name, ListProcedure& p) : WindowManager(w, name), p_(p) {}

    int INIT() override;
    int TAKEACCEPTED() override;
    int KILL() override;

    // "Sort By" shows the sort in force once it changes (opening, a header
    // click, the sort button); a choice not yet applied stays as chosen.
    int TAKEEVENT() override;

    int TAKEFIELDEVENT() override;

  protected:
    void window_opened() override;

  private:
    // The window's rules for the highlighted row; they run whenever the row is
    // set anew (a click or key, a load after a form, a reload, a locate, the
    // opening) and after the rights were applied anew on regaining the focus.
    void run_row_rules();

    ListProcedure& p_;
    // The sort label last seen by TAKEEVENT. Comparing against it is what leaves a choice in the
    // drop list alone until the sort in force really changes.
    std::string shown_sort_;
    // The first list's generation and row when the row rules last ran.
    long rules_generation_ = -1, rules_row_ = -1;
};

// Everything that lives for one run. The window is declared before the manager because the manager
// is constructed on it, and members are destroyed in reverse, so the manager goes before its
// window.
struct ListProcedure::Running {
    Running(const rt::WindowDef& def, const std::string& name, ListProcedure& p)
        : window(def), manager(window, name, p) {}
    rt::Window window;
    Manager manager;
    std::vector<std::unique_ptr<List>> lists;
    // The where clause of each list, at the same index as in lists and empty if there is none.
    // Add_where extends the text here, and window_opened reads it from here.
    std::vector<std::string> wheres;
    VXMLOCMANAGER locator;
    af::ToolbarClass toolbar;
    af::WindowResizeClass resizer;
    std::string sort_text;
};

// The open hooks run before the conditions are read, so a term added by a hook with add_filter or
// add_where is part of what is noted.
void ListProcedure::Manager::window_opened() {
    for (auto& h : p_.open_hooks_) h(p_);
    std::vector<std::string> filters;
    for (size_t i = 0; i < p_.lists(); ++i) filters.push_back(p_.list(i).GETGLOBALFILTER());
    note_opened_conditions(p_.def_.procedure, filters, p_.running_->wheres);
}

int ListProcedure::Manager::INIT() {
    int r = WindowManager::INIT();
    if (r != af::ResultGoOn) return r;
    rt::Window& w = window();
    // The definition already makes the button hidden. Hiding it again after the base INIT keeps it
    // hidden even if the set-up showed it.
    if (p_.def_.select_hidden)
        if (rt::Control* c = w.find(p_.def_.select_use)) c->hide();
    // Without a locator entry in the window, number_of gives 0 and the start text has no effect.
    if (!p_.start_text_.empty())
        if (int entry = w.number_of(kLocator)) {
            // Located once the list has loaded, as if the user had typed it.
            p_.running_->locator.text = p_.start_text_;
            w.post(rt::event::Accepted, entry);
        }
    return af::ResultGoOn;
}

// The generation and row are read after the hooks have run, so a hook that itself reloads the list
// or moves the row does not set the rules off again at the next event.
void ListProcedure::Manager::run_row_rules() {
    for (auto& h : p_.selection_hooks_) h(p_);
    const VXMSQL1& first = *p_.running_->lists.front();
    rules_generation_ = first.generation();
    rules_row_ = first.selected();
}

int ListProcedure::Manager::TAKEFIELDEVENT() {
    int r = WindowManager::TAKEFIELDEVENT();
    // Any field event on the first list runs the rules, even if the row stayed the same. Events on
    // other lists do not.
    if (field() && p_.running_ && !p_.running_->lists.empty() &&
        field() == p_.running_->lists.front()->list_control())
        run_row_rules();
    // The hook runs for every event of its control, not for one kind, so a hook that cares which
    // event it was must ask the manager.
    if (field() && p_.running_)
        for (auto& [use, h] : p_.field_events_)
            if (field() == window().number_of(use)) h(p_);
    return r;
}

int ListProcedure::Manager::TAKEEVENT() {
    int r = WindowManager::TAKEEVENT();
    if (!p_.running_ || p_.running_->lists.empty()) return r;
    VXMSQL1& first = *p_.running_->lists.front();
    // Catches changes that came without a field event on the list, such as a reload. Rules already
    // run for the present generation and row are not repeated, except on regaining the focus.
    if (!p_.selection_hooks_.empty() &&
        (event() == rt::event::GainFocus || first.generation() != rules_generation_ ||
         first.selected() != rules_row_))
        run_row_rules();
    const std::string& label = first.sort_label();
    if (!rt::equal_nocase(label, shown_sort_)) {
        shown_sort_ = label;
        // If no choice carries the label, sort_text stays as it was, though the label still counts
        // as shown.
        for (const auto& c : first.sort_choices())
            if (rt::equal_nocase(c.label, label)) p_.running_->sort_text = c.text;
    }
    return r;
}

int ListProcedure::Manager::TAKEACCEPTED() {
    int r = WindowManager::TAKEACCEPTED();
    int ctl = field();
    rt::Window& w = window();
    // Number_of gives 0 for a control the window does not have. The test of ctl keeps an event
    // without a field from matching such a control; the print and hook tests below need it for the
    // same reason.
    if (ctl && ctl == w.number_of(kSortButton)) {
        // The chosen sort is applied as a header click would; again reverses it.
        UPDATE();
        VXMSQL1& list = p_.list(0);
        const auto& choices = list.sort_choices();
        // Texts are compared without trailing blanks, and sort_by_choice counts from 1: the third
        // choice, i = 2, is passed as 3.
        for (size_t i = 0; i < choices.size(); ++i)
            if (rt::clip(choices[i].text) == rt::clip(p_.running_->sort_text))
                list.sort_by_choice(static_cast<int>(i) + 1);
        UPDATE();
        RESET(1);
        w.display();
    }
    const ListPrint& print = p_.def_.print;
    if (ctl && prints(p_.def_) && ctl == w.number_of(print.use))
        PrintByReportID(print.report_id, print.title);
    // The hooks run after the base class has handled the control, and they cannot change the
    // result, which was fixed at the top.
    for (auto& [use, hook] : p_.accepted_)
        if (ctl && ctl == w.number_of(use)) hook(p_);
    return r;
}

// The close hooks come after the base KILL. The lists still exist then, because running_ is
// cleared only when run() ends.
int ListProcedure::Manager::KILL() {
    int r = WindowManager::KILL();
    // Counterpart of print_tables in run(), under the same test.
    if (prints(p_.def_)) print_kill();
    for (auto& h : p_.close_hooks_) h(p_);
    return r;
}

// ---- the shell ------------------------------------------------------------------------------------

ListProcedure::ListProcedure(const ListWindow& window, af::WindowRights* rights)
    : def_(window),
      declared_rights_(window.rights && !rights ? std::make_unique<FrameRights>(*window.rights) : nullptr),
      rights_(rights ? rights : declared_rights_.get()) {}

ListProcedure::~ListProcedure() = default;

ListProcedure& ListProcedure::on_open(Hook hook) {
    open_hooks_.push_back(std::move(hook));
    return *this;
}
ListProcedure& ListProcedure::on_new_selection(Hook hook) {
    selection_hooks_.push_back(std::move(hook));
    return *this;
}
ListProcedure& ListProcedure::on_field_event(std::string use, Hook hook) {
    field_events_.emplace_back(std::move(use), std::move(hook));
    return *this;
}
// Several hooks may be given for one control; they run in the order they were added. The name is
// looked up at each event, so one the window lacks is simply never matched.
ListProcedure& ListProcedure::on_accepted(std::string use, Hook hook) {
    accepted_.emplace_back(std::move(use), std::move(hook));
    return *this;
}
ListProcedure& ListProcedure::on_close(Hook hook) {
    close_hooks_.push_back(std::move(hook));
    return *this;
}
// Holds a single hook for the first list: a second call replaces the first. The form with an index
// adds to what is there.
ListProcedure& ListProcedure::on_update_queue(std::function<void(VXMSQL1&)> hook) {
    update_queue_ = std::move(hook);
    return *this;
}

ListProcedure& ListProcedure::on_update_queue(size_t i, std::function<void(VXMSQL1&)> hook) {
    list_update_queue_.emplace_back(i, std::move(hook));
    return *this;
}
// Also makes run() show the Insert, Change and Delete buttons and connect them without a form.
// They must exist already, through update_buttons or a form.
ListProcedure& ListProcedure::on_call_update(std::function<rt::BYTE(ListProcedure&, rt::BYTE)> hook) {
    call_update_ = std::move(hook);
    return *this;
}
ListProcedure& ListProcedure::before_update(size_t i, std::function<void(ListProcedure&, rt::BYTE)> hook) {
    before_update_.emplace_back(i, std::move(hook));
    return *this;
}
// Only the address is kept, so the component must live until run() has returned.
ListProcedure& ListProcedure::add(af::WindowComponent& component) {
    extra_.push_back(&component);
    return *this;
}

// Returns a copy made under the lock, so the caller can read it while other procedures start.
std::vector<ListWindow> ListProcedure::declarations() {
    Declarations& d = declared();
    std::lock_guard lock(d.mutex);
    return d.run;
}

// Index 0 gives "?LIST" and index 1 gives "?LIST2"; there is no "?LIST1".
std::string ListProcedure::list_use(size_t i) {
    return i == 0 ? std::string("?LIST") : "?LIST" + std::to_string(i + 1);
}

// The one order of lists that indexes, hooks and masters refer to. The pointers lead into d, so
// they are good only as long as d lives and its vectors do not change.
std::vector<const ListSpec*> ListProcedure::specs(const ListWindow& d) {
    std::vector<const ListSpec*> s;
    for (const auto& t : d.tabs) s.push_back(&t.list);
    if (d.tabs.empty())
        for (const auto& l : d.lists) s.push_back(&l);
    return s;
}

namespace {

std::string use_of(const ListSpec& l, size_t i) {
    return l.use.empty() ? ListProcedure::list_use(i) : l.use;
}

rt::ControlDef list_control(const ListSpec& l, size_t i) {
    std::string format = l.format.empty() ? derived_format(l.columns) : l.format;
    return rt::list(use_of(l, i), format).tip(l.tip).rows(l.rows).at(l.x, l.y, l.w, l.h);
}

rt::ControlDef button_control(const ListButton& b) {
    auto c = rt::button(b.use, b.text).tip(b.tip);
    if (!b.icon.empty()) c = std::move(c).icon(b.icon);
    return c;
}

// Looks for the print button among the window's and the tabs' own buttons, so that a button
// declared by hand is not added a second time under the same name.
bool print_declared(const ListWindow& d) {
    auto in = [&](const std::vector<ListButton>& buttons) {
        return std::any_of(buttons.begin(), buttons.end(),
                           [&](const ListButton& b) { return b.use == d.print.use; });
    };
    return in(d.buttons) ||
           std::any_of(d.tabs.begin(), d.tabs.end(), [&](const ListTab& t) { return in(t.buttons); });
}

rt::ControlDef exit_control(const ListWindow& d) {
    auto exit = rt::button(d.exit_use, d.exit_text);
    if (!d.exit_icon.empty()) exit = std::move(exit).icon(d.exit_icon);
    return exit;
}

// The sheet of linked tabs, then the window's buttons, select and Exit.
rt::WindowDef tabbed_window_def(const ListWindow& d, rt::WindowDef w) {
    std::vector<rt::ControlDef> tabs;
    for (size_t i = 0; i < d.tabs.size(); ++i) {
        const ListTab& t = d.tabs[i];
        // The index of the tab is the index of its list, which is how run() finds the same control
        // again when a list has no name of its own.
        std::vector<rt::ControlDef> on_tab{list_control(t.list, i)};
        for (const auto& b : t.buttons) on_tab.push_back(button_control(b));
        tabs.push_back(rt::tab(t.text, std::move(on_tab), t.use));
    }
    w.controls.push_back(rt::sheet(d.sheet, std::move(tabs)));
    for (const auto& b : d.buttons) w.controls.push_back(button_control(b));
    if (!d.select_use.empty())
        w.controls.push_back(rt::button(d.select_use, "&Select").hidden(d.select_hidden));
    if (prints(d) && !print_declared(d)) w.controls.push_back(rt::button(d.print.use, d.print.text));
    w.controls.push_back(exit_control(d));
    return w;
}

}  // namespace

rt::WindowDef ListProcedure::window_def(const ListWindow& d) {
    rt::WindowDef w;
    w.label = "P1$BROWSEWINDOW";
    w.caption = d.caption;
    w.icon = d.icon;
    w.width = d.width;
    w.height = d.height;
    w.controls = d.head;
    // A tabbed window leaves here, so it gets no locator, sort, above or below controls and no
    // standard update buttons. Run() tests tabbed before it uses any of them.
    if (!d.tabs.empty()) return tabbed_window_def(d, std::move(w));
    std::vector<rt::ControlDef> locator, sort;
    if (d.locator) {
        locator.push_back(rt::prompt("&Search:", "?SEARCHPROMPT"));
        locator.push_back(rt::button("?BUTTONLOCATORCLEAR", "").icon(d.clear_icon).tip("Clear Locator"));
        locator.push_back(rt::entry(kLocator, d.locator_picture).tip("Enter search data and press tab..."));
    }
    if (d.sort) {
        sort.push_back(rt::prompt("Sort By:", "?VXMSORTPROMPT"));
        sort.push_back(rt::drop_list(kSortList, "160L(2)|M~Sort Text~@s40@"));
        sort.push_back(rt::button(kSortButton, "")
                           .icon("Refresh.gif")
                           .tip("Click again for reverse sorting,\nwithout changing the sort by."));
    }
    // The order in the vector is the order of the controls in the window. A part not declared is
    // an empty vector and adds nothing.
    auto& first = d.sort_first ? sort : locator;
    auto& second = d.sort_first ? locator : sort;
    for (auto& c : first) w.controls.push_back(std::move(c));
    for (auto& c : second) w.controls.push_back(std::move(c));
    for (const auto& c : d.above) w.controls.push_back(c);
    if (d.lists_tab.empty()) {
        for (size_t i = 0; i < d.lists.size(); ++i) w.controls.push_back(list_control(d.lists[i], i));
    } else {
        std::vector<rt::ControlDef> on_tab;
        for (size_t i = 0; i < d.lists.size(); ++i) on_tab.push_back(list_control(d.lists[i], i));
        w.controls.push_back(rt::sheet(d.sheet, {rt::tab(d.lists_tab, std::move(on_tab), "?Tab1")}));
    }
    for (const auto& c : d.below) w.controls.push_back(c);
    // With update_buttons but no form the three buttons are made hidden, and run() shows them if a
    // call_update hook is set. With neither they do not exist at all.
    bool updates = static_cast<bool>(d.form);
    if (d.update_buttons || updates) {
        w.controls.push_back(rt::button("?INSERT", d.insert_text).tip("Insert new record.").hidden(!updates));
        w.controls.push_back(
            rt::button("?CHANGE", d.change_text).tip("Change current record.").hidden(!updates));
        w.controls.push_back(
            rt::button("?DELETE", d.delete_text).tip("Delete current record.").hidden(!updates));
    }
    if (!d.select_use.empty())
        w.controls.push_back(rt::button(d.select_use, "&Select").hidden(d.select_hidden));
    if (prints(d) && !print_declared(d)) w.controls.push_back(rt::button(d.print.use, d.print.text));
    for (const auto& b : d.buttons) w.controls.push_back(button_control(b));
    w.controls.push_back(exit_control(d));
    return w;
}

// Builds the window and its lists from the declaration, runs it and returns the manager's answer.
// Declaration errors end in a logic_error. Hooks, components and start text must be set before
// this call to take effect in it.
rt::BYTE ListProcedure::run() {
    const std::vector<const ListSpec*> specs = ListProcedure::specs(def_);
    if (specs.empty() || !specs.front()->table)
        throw std::logic_error("list procedure " + def_.procedure + " names no table");
    if (!def_.tabs.empty() && !def_.lists.empty())
        throw std::logic_error("list procedure " + def_.procedure + " declares both lists and tabs");
    const bool tabbed = !def_.tabs.empty();
    use_suite_request_globals();
    // Must come before the window opens, since note_opened_conditions only changes entries already
    // there.
    note_declaration(def_);
    rt::WindowDef wdef = window_def(def_);
    // The hook can do the update without a form, so the buttons that window_def hid for want of
    // one are shown.
    if (call_update_)
        for (auto& c : wdef.controls)
            if (c.use == "?INSERT" || c.use == "?CHANGE" || c.use == "?DELETE") c.is_hidden = false;
    Running run(wdef, def_.procedure, *this);
    running_ = &run;
    // Resets running_ on every way out, exceptions included. Declared after run, it is destroyed
    // first, so running_ is null before the window and lists go.
    struct Clear {
        Running*& r;
        ~Clear() { r = nullptr; }
    } clear{running_};

    rt::Window& w = run.window;
    Manager& wm = run.manager;

    // The list set-up routine, per list.
    for (size_t i = 0; i < specs.size(); ++i) {
        const ListSpec& d = *specs[i];
        if (!d.table) throw std::logic_error("list procedure " + def_.procedure + ": a list names no table");
        run.lists.push_back(std::make_unique<List>(*this, i, i == 0, tabbed));
        List& list = *run.lists.back();
        list.INIT(d.id, def_.procedure);
        list.SETVIEW(*d.table);
        list.SETLIST(w.number_of(use_of(d, i)));
        list.SETROWS(d.rows);
        for (const auto& j : d.joins) list.ADDRELATION(*j.table, j.on, j.inner);
        for (size_t c = 0; c < d.columns.size(); ++c)
            list.ADDQUEUEFIELD(static_cast<int>(c) + 1, d.columns[c].field);
        for (const auto& f : d.carried) list.ADDQUEUEFIELD(0, f);
        for (const auto& f : d.selected) list.ADDSELECTFIELD(f);
        if (!d.filter.empty()) list.SETGLOBALFILTER(d.filter);
        // Pushed even when empty, so that the index stays equal to that of the list.
        run.wheres.push_back(d.where);
        if (!d.where.empty()) list.SETWHERECLAUSE(d.where);
        list.ALLOWSWAPPING(1);
        list.SAVEBROWSEFORMAT(d.save_format ? 1 : 0);
        if (tabbed) {
            const ListTab& t = def_.tabs[i];
            if (t.form) list.set_form(t.form);
            // The zeros give the tabs' buttons no keys of their own, unlike Insert and Delete for
            // the single first list below.
            list.INITUPDATE(w.number_of(t.update.insert), 0, w.number_of(t.update.change), 0,
                            w.number_of(t.update.remove), 0);
        }
        if (d.master >= 0) {
            // The master must be built already, as its address is taken here: list 1 may follow
            // list 0, but not itself or list 2. A negative master means none.
            if (static_cast<size_t>(d.master) >= i)
                throw std::logic_error("list procedure " + def_.procedure +
                                       ": a detail list comes before its master");
            list.follow(*run.lists[d.master], d.link);
        }
    }

    List& first = *run.lists.front();
    for (const auto& s : def_.sorts) first.add_sort_choice(s.text, s.field);
    if (!specs.front()->order.empty()) first.SETSORTCOLUMN(specs.front()->order);
    if (!specs.front()->reset_order.empty()) first.set_reset_sort_column(specs.front()->reset_order);
    if (!tabbed && (def_.form || call_update_)) {
        if (def_.form) first.set_form(def_.form);
        first.INITUPDATE(w.number_of("?INSERT"), rt::key::Insert, w.number_of("?CHANGE"), 0,
                         w.number_of("?DELETE"), rt::key::Delete);
    }
    bool picking = GLOBALREQUEST() == SelectRecord;
    if (!def_.select_use.empty()) first.INITSELECT(w.number_of(def_.select_use));
    // With an exit_answer the button is instead added to the manager further down, together with
    // the answer it gives.
    if (!def_.exit_answer) first.INITCLOSE(w.number_of(def_.exit_use));
    if (def_.sort && !tabbed) {
        first.set_sort_list(w.number_of(kSortList));
        w.bind(kSortList, &run.sort_text);
    }
    if (def_.locator && !tabbed) {
        auto give = [&](List& l) {
            l.INITLOCATOR(run.locator, w.number_of(kLocator), w.number_of("?BUTTONLOCATORCLEAR"),
                          w.number_of("?SEARCHPROMPT"));
        };
        // Goes from the last list down to index 1, and the first list is served after the loop:
        // three lists take the locator in the order 2, 1, 0.
        if (def_.locator_every_list)
            for (size_t i = run.lists.size(); i-- > 1;) give(*run.lists[i]);
        give(first);
    }

    // The window: its tables, first field, toolbar, resizer, rights and components.
    for (const ListSpec* d : specs) {
        wm.use_table(*d->table);
        for (const auto& j : d->joins) wm.use_table(*j.table);
    }
    for (const auto* t : def_.tables) wm.use_table(*t);
    if (prints(def_)) print_tables(wm);
    // The locator gets the focus only if the window was called to select a record, asks for it and
    // has a locator; otherwise the first list does.
    wm.first_field = def_.locator_focus && picking && def_.locator && !tabbed ? w.number_of(kLocator)
                                                                              : first.list_control();
    wm.ADDITEM(run.toolbar);
    // The toolbar works the first list of linked tabs only.
    for (auto& l : run.lists)
        if (!tabbed || l.get() == &first) l->ADDTOOLBARTARGET(run.toolbar);
    run.resizer.INIT(2, 1, 0);
    run.resizer.SETPARENTDEFAULTS();
    wm.ADDITEM(run.resizer);
    for (auto& l : run.lists) wm.ADDITEM(*l);
    // When the caller asked for a selection, Exit answers RequestCancelled in place of the
    // declared answer, so leaving is not taken for a choice.
    if (def_.exit_answer)
        wm.ADDITEM(w.number_of(def_.exit_use), picking ? RequestCancelled : def_.exit_answer);
    for (auto* c : extra_) wm.ADDITEM(*c);
    if (rights_) wm.set_rights(rights_);
    return wm.RUN();
}

rt::Window& ListProcedure::window() {
    if (!running_) throw std::logic_error("list procedure " + def_.procedure + " is not running");
    return running_->window;
}

// Throws both when nothing is running and when the index is too high, so list-changing calls such
// as add_filter and sort_by belong in hooks, not before run().
VXMSQL1& ListProcedure::list(size_t i) {
    if (!running_ || i >= running_->lists.size())
        throw std::logic_error("list procedure " + def_.procedure + " has no such list running");
    return *running_->lists[i];
}

// Gives 0 outside a run rather than throwing, so a loop over the lists then does nothing.
size_t ListProcedure::lists() const {
    return running_ ? running_->lists.size() : 0;
}

af::WindowManager& ListProcedure::manager() {
    if (!running_) throw std::logic_error("list procedure " + def_.procedure + " is not running");
    return running_->manager;
}

rt::BYTE ListProcedure::request() {
    return manager().request;
}

// A control the window does not have is passed over silently, but calling this outside a run
// throws from window().
void ListProcedure::disable(std::string_view use, bool on) {
    if (rt::Control* c = window().find(use)) c->disable(on);
}

void ListProcedure::hide(std::string_view use, bool on) {
    if (rt::Control* c = window().find(use)) c->hide(on);
}

// The window's fields are taken over before the procedure runs and the window is reset after it.
// If the procedure throws, the reset is left out.
void ListProcedure::call(const std::function<void()>& procedure, bool reload) {
    manager().UPDATE();
    procedure();
    manager().RESET(reload ? 1 : 0);
}

// Narrows the filter in force rather than replacing it. Terms pile up: the same term added twice
// stands in the filter twice.
void ListProcedure::add_filter(const std::string& term, size_t i) {
    VXMSQL1& l = list(i);
    l.SETGLOBALFILTER(joined(l.GETGLOBALFILTER(), term));
}

// The text so far comes from wheres, not from the list, so a clause set on the list directly would
// be overwritten here.
void ListProcedure::add_where(const std::string& term, size_t i) {
    VXMSQL1& l = list(i);
    std::string& w = running_->wheres.at(i);
    w = joined(w, term);
    l.SETWHERECLAUSE(w);
}

// Only stored here; INIT puts it in the locator when the window starts. It is not cleared
// afterwards, so a second run() starts at the same text.
void ListProcedure::start_at(const std::string& text) {
    start_text_ = text;
}

void ListProcedure::sort_by(const std::string& label) {
    list(0).SETSORTCOLUMN(label);
}

}  // namespace suite
