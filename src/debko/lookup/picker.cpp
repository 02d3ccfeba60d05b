// picker.cpp: the list and picker frame: its window, window manager and lists.
#include "debko/lookup/picker.h"

#include <stdexcept>

#include "appframe/resizer.h"
#include "appframe/toolbar.h"
#include "runtime/strings.h"
#include "suite/request.h"

namespace debko::lookup {

namespace {

// window_def creates the controls under these names and run finds them again by name, so both must
// use the same constants.
constexpr const char* kSortList = "?SORTLIST";
constexpr const char* kSortButton = "?SORTBUTTON";
constexpr const char* kLocator = "?LOCATOR";

// The first list has no number and the rest count from 2: index 0 gives "?LIST", index 1 gives
// "?LIST2".
std::string list_use(size_t i) {
    return i == 0 ? std::string("?LIST") : "?LIST" + std::to_string(i + 1);
}

// A blank side is left out, so no empty brackets reach the SQL. Otherwise both sides are bracketed
// to keep an OR inside its own term: "a = 1 OR b = 2" with "c = 3" gives "(a = 1 OR b = 2) AND (c
// = 3)".
std::string joined(const std::string& a, const std::string& b) {
    if (rt::clip(a).empty()) return b;
    if (rt::clip(b).empty()) return a;
    return "(" + a + ") AND (" + b + ")";
}

}  // namespace

// ---- the window manager and the lists of the frame ----------------------------------------------

class Picker::List : public suite::VXMSQL1 {
  public:
    // run sets picks for list 0 alone; the other lists only show rows.
    List(Picker& p, bool picks) : p_(p), picks_(picks) {}

    void UPDATEQUEUE() override {
        suite::VXMSQL1::UPDATEQUEUE();
        // The hook runs after the base class has done its own update, and only for the picking
        // list, so it may rely on the first list's columns.
        if (picks_ && p_.update_queue_) p_.update_queue_(*this);
    }

    // A list that only shows picks nothing, whatever the request.
    int take_accepted(int control) override {
        // Returning here keeps the double click from the base class, which would otherwise handle
        // it; other accepted events still pass on.
        if (!picks_ && control == list_control() && manager() && manager()->keycode() == rt::key::MouseLeft2)
            return af::ResultGoOn;
        return suite::VXMSQL1::take_accepted(control);
    }
    int take_field_event(int control, int event) override {
        if (!picks_ && control == list_control() && event == rt::event::AlertKey && manager()) {
            int k = manager()->keycode();
            // Enter is stopped as well as the double click, since either can arrive as an alert
            // key. Other alert keys go to the base class.
            if (k == rt::key::MouseLeft2 || k == rt::key::Enter) return af::ResultGoOn;
        }
        return suite::VXMSQL1::take_field_event(control, event);
    }

  private:
    Picker& p_;
    bool picks_;
};

class Picker::Manager : public af::WindowManager {
  public:
    Manager(rt::Window& w, const std::string& name, Picker& p) : WindowManager(w, name), p_(p) {}

    int INIT() override;
    int TAKEACCEPTED() override;

  protected:
    void window_opened() override {
        // Hooks run in the order they were registered. The window and lists are already set up, so
        // a hook may call window(), list() and add_filter().
        for (auto& h : p_.open_hooks_) h(p_);
    }

  private:
    Picker& p_;
};

// What lives for one call of run, on its stack. The window is declared before the manager because
// the manager is built on it. Entry i of wheres belongs to entry i of lists.
struct Picker::Running {
    Running(const rt::WindowDef& def, const std::string& name, Picker& p)
        : window(def), manager(window, name, p) {}
    rt::Window window;
    Manager manager;
    std::vector<std::unique_ptr<List>> lists;
    std::vector<std::string> wheres;
    suite::VXMLOCMANAGER locator;
    af::ToolbarClass toolbar;
    af::WindowResizeClass resizer;
    std::string sort_text;
};

int Picker::Manager::INIT() {
    int r = WindowManager::INIT();
    if (r != af::ResultGoOn) return r;
    rt::Window& w = window();
    if (p_.def_.select_hidden)
        if (rt::Control* c = w.find("?SELECT")) c->hide();
    // The start text is read only after the base INIT has returned, and it is ignored when the
    // window has no locator entry.
    if (!p_.start_text_.empty())
        if (int entry = w.number_of(kLocator)) {
            // Located once the list has loaded, as if the user had typed it.
            p_.running_->locator.text = p_.start_text_;
            w.post(rt::event::Accepted, entry);
        }
    return af::ResultGoOn;
}

int Picker::Manager::TAKEACCEPTED() {
    // The base class handles the event first; its result is kept and returned at the end, whatever
    // the sort button or the hooks do.
    int r = WindowManager::TAKEACCEPTED();
    int ctl = field();
    rt::Window& w = window();
    // The test of ctl matters because 0 stands for no control: without it, an event without a
    // field could match a button this window lacks.
    if (ctl && ctl == w.number_of(kSortButton)) {
        // The chosen sort is applied as a header click would; again reverses it.
        UPDATE();
        suite::VXMSQL1& list = p_.list(0);
        const auto& choices = list.sort_choices();
        // Choices are numbered from 1, hence the i + 1. The loop does not stop at a match, so the
        // labels in sorts must differ or more than one sort is applied.
        for (size_t i = 0; i < choices.size(); ++i)
            if (rt::clip(choices[i].text) == rt::clip(p_.running_->sort_text))
                list.sort_by_choice(static_cast<int>(i) + 1);
        UPDATE();
        RESET(1);
        w.display();
    }
    // Names are resolved at each event, and several hooks on one control all run, in order of
    // registration.
    for (auto& [use, hook] : p_.accepted_)
        if (ctl && ctl == w.number_of(use)) hook(p_);
    return r;
}

// ---- the frame ----------------------------------------------------------------------------------

Picker::Picker(const PickerWindow& def) : def_(def) {}

Picker::~Picker() = default;

Picker& Picker::on_open(Hook hook) {
    open_hooks_.push_back(std::move(hook));
    return *this;
}
Picker& Picker::on_accepted(std::string use, Hook hook) {
    accepted_.emplace_back(std::move(use), std::move(hook));
    return *this;
}
// Unlike the open and accepted hooks, which add up, a second call here replaces the first hook.
Picker& Picker::on_update_queue(std::function<void(suite::VXMSQL1&)> hook) {
    update_queue_ = std::move(hook);
    return *this;
}

// Builds the controls in a fixed order: head, locator and sort (sort_first swaps them), above,
// lists, update buttons, select and exit. run later looks them up by name.
rt::WindowDef Picker::window_def(const PickerWindow& d) {
    rt::WindowDef w;
    w.label = "P1$BROWSEWINDOW";
    w.caption = d.caption;
    w.icon = d.icon;
    w.width = d.width;
    w.height = d.height;
    w.controls = d.head;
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
    auto& first = d.sort_first ? sort : locator;
    auto& second = d.sort_first ? locator : sort;
    for (auto& c : first) w.controls.push_back(std::move(c));
    for (auto& c : second) w.controls.push_back(std::move(c));
    for (const auto& c : d.above) w.controls.push_back(c);
    for (size_t i = 0; i < d.lists.size(); ++i) {
        const PickerList& l = d.lists[i];
        w.controls.push_back(rt::list(list_use(i), l.format).tip(l.tip).rows(l.rows).at(l.x, l.y, l.w, l.h));
    }
    bool updates = static_cast<bool>(d.form);
    // A form shows the three buttons. With update_buttons set but no form they exist hidden; with
    // neither they are not created.
    if (d.update_buttons || updates) {
        w.controls.push_back(rt::button("?INSERT", "&Insert").tip("Insert new record.").hidden(!updates));
        w.controls.push_back(rt::button("?CHANGE", "&Change").tip("Change current record.").hidden(!updates));
        w.controls.push_back(rt::button("?DELETE", "&Delete").tip("Delete current record.").hidden(!updates));
    }
    w.controls.push_back(rt::button("?SELECT", "&Select").hidden(d.select_hidden));
    auto exit = rt::button("?EXIT", d.exit_text);
    if (!d.exit_icon.empty()) exit = std::move(exit).icon(d.exit_icon);
    w.controls.push_back(std::move(exit));
    return w;
}

rt::BYTE Picker::run() {
    if (def_.lists.empty() || !def_.lists.front().table)
        throw std::logic_error("picker " + def_.procedure + " names no table");
    suite::use_suite_request_globals();
    rt::WindowDef wdef = window_def(def_);
    Running run(wdef, def_.procedure, *this);
    running_ = &run;
    // Resets running_ on every way out, exceptions included. It is declared after run, so it acts
    // before run is destroyed, and from then on window(), list() and manager() throw instead of
    // reaching a dead object.
    struct Clear {
        Running*& r;
        ~Clear() { r = nullptr; }
    } clear{running_};

    rt::Window& w = run.window;
    Manager& wm = run.manager;

    // The list set-up routine, per list.
    for (size_t i = 0; i < def_.lists.size(); ++i) {
        const PickerList& d = def_.lists[i];
        if (!d.table) throw std::logic_error("picker " + def_.procedure + ": a list names no table");
        run.lists.push_back(std::make_unique<List>(*this, i == 0));
        List& list = *run.lists.back();
        list.INIT(d.id, def_.procedure);
        list.SETVIEW(*d.table);
        // The index must give the same name here as in window_def, or the list is tied to the
        // wrong control.
        list.SETLIST(w.number_of(list_use(i)));
        list.SETROWS(d.rows);
        for (const auto& j : d.joins) list.ADDRELATION(*j.table, j.on, j.inner);
        // Shown columns are numbered from 1 in the order of the format string; carried fields go
        // in as column 0, which has no place on screen.
        for (size_t c = 0; c < d.columns.size(); ++c)
            list.ADDQUEUEFIELD(static_cast<int>(c) + 1, d.columns[c]);
        for (const auto& f : d.carried) list.ADDQUEUEFIELD(0, f);
        for (const auto& f : d.selected) list.ADDSELECTFIELD(f);
        if (!d.filter.empty()) list.SETGLOBALFILTER(d.filter);
        // Pushed even when empty, so that wheres stays in step with lists. add_where extends this
        // copy.
        run.wheres.push_back(d.where);
        if (!d.where.empty()) list.SETWHERECLAUSE(d.where);
        list.ALLOWSWAPPING(1);
        list.SAVEBROWSEFORMAT(d.save_format ? 1 : 0);
        // A negative master means the list stands alone. A master must come earlier because it is
        // taken from run.lists: list 1 may name master 0, but naming itself throws.
        if (d.master >= 0) {
            if (static_cast<size_t>(d.master) >= i)
                throw std::logic_error("picker " + def_.procedure +
                                       ": a detail list comes before its master");
            run.lists[d.master]->link_detail(list, d.link);
        }
    }

    List& first = *run.lists.front();
    for (const auto& s : def_.sorts) first.add_sort_choice(s.text, s.field);
    // Only the first list is wired to the update buttons, and only with a form; without one they
    // stay hidden and unconnected.
    if (def_.form) {
        first.set_form(def_.form);
        first.INITUPDATE(w.number_of("?INSERT"), rt::key::Insert, w.number_of("?CHANGE"), 0,
                         w.number_of("?DELETE"), rt::key::Delete);
    }
    first.INITSELECT(w.number_of("?SELECT"));
    first.INITCLOSE(w.number_of("?EXIT"));
    if (def_.sort) {
        first.set_sort_list(w.number_of(kSortList));
        w.bind(kSortList, &run.sort_text);
    }
    if (def_.locator) {
        auto give = [&](List& l) {
            l.INITLOCATOR(run.locator, w.number_of(kLocator), w.number_of("?BUTTONLOCATORCLEAR"),
                          w.number_of("?SEARCHPROMPT"));
        };
        // The lists share one locator. The loop goes from the last list down to index 1, and the
        // first list follows: with three lists the order is 2, 1, 0.
        if (def_.locator_every_list)
            for (size_t i = run.lists.size(); i-- > 1;) give(*run.lists[i]);
        give(first);
    }

    // The window: its tables, first field, toolbar, resizer, rights and lists.
    for (const auto& d : def_.lists) {
        wm.use_table(*d.table);
        for (const auto& j : d.joins) wm.use_table(*j.table);
    }
    // The cursor starts in the locator only when the window asks for it, has one and was opened to
    // select; otherwise it starts in the first list.
    bool picking = suite::GLOBALREQUEST() == suite::SelectRecord;
    wm.first_field =
        def_.locator_focus && picking && def_.locator ? w.number_of(kLocator) : first.list_control();
    wm.ADDITEM(run.toolbar);
    for (auto& l : run.lists) l->ADDTOOLBARTARGET(run.toolbar);
    run.resizer.INIT(2, 1, 0);
    run.resizer.SETPARENTDEFAULTS();
    wm.ADDITEM(run.resizer);
    for (auto& l : run.lists) wm.ADDITEM(*l);
    if (def_.rights) {
        // The rights are held by the Picker, not by this call, so the pointer given to the manager
        // outlives the manager.
        rights_ = std::make_unique<suite::FrameRights>(*def_.rights);
        wm.set_rights(rights_.get());
    }
    return wm.RUN();
}

// Works only while run is active, in practice from the hooks; before or after it throws.
rt::Window& Picker::window() {
    if (!running_) throw std::logic_error("picker " + def_.procedure + " is not running");
    return running_->window;
}

suite::VXMSQL1& Picker::list(size_t i) {
    if (!running_ || i >= running_->lists.size())
        throw std::logic_error("picker " + def_.procedure + " has no such list running");
    return *running_->lists[i];
}

af::WindowManager& Picker::manager() {
    if (!running_) throw std::logic_error("picker " + def_.procedure + " is not running");
    return running_->manager;
}

rt::BYTE Picker::request() {
    return manager().request;
}

// Narrows the filter the list already has, including the one from its definition. Calls add up, so
// adding the same term in two hooks repeats it.
void Picker::add_filter(const std::string& term, size_t i) {
    suite::VXMSQL1& l = list(i);
    l.SETGLOBALFILTER(joined(l.GETGLOBALFILTER(), term));
}

// The stored clause is joined and set again as a whole, so a clause set directly on the list would
// be lost here.
void Picker::add_where(const std::string& term, size_t i) {
    suite::VXMSQL1& l = list(i);
    std::string& w = running_->wheres.at(i);
    w = joined(w, term);
    l.SETWHERECLAUSE(w);
}

// Only stores the text, so it may be called before run; the manager's INIT uses it.
void Picker::start_at(const std::string& text) {
    start_text_ = text;
}

// Needs a running picker, as it acts on the first list at once; call it from an open hook, not
// before run.
void Picker::sort_by(const std::string& label) {
    list(0).SETSORTCOLUMN(label);
}

}  // namespace debko::lookup
