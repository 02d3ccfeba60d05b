// list_procedure.cpp: the list window built from its declaration, and its run.
#include "suite/list_procedure.h"

#include <memory>
#include <stdexcept>

#include "appframe/resizer.h"
#include "appframe/toolbar.h"
#include "runtime/picture.h"
#include "suite/request.h"

namespace suite {

namespace {

constexpr const char* kList = "?LIST";
constexpr const char* kSortList = "?SORTLIST";
constexpr const char* kSortButton = "?SORTBUTTON";

std::string derived_format(const std::vector<ListColumnSpec>& columns) {
    std::string f;
    for (const auto& c : columns) {
        std::string pic = c.picture.empty() ? "@s20" : c.picture;
        auto parsed = rt::Picture::parse(pic);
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

}  // namespace

// ---- the window manager and the list of the shell ----------------------------------------------

class ListProcedure::Manager : public af::WindowManager {
  public:
    Manager(rt::Window& w, const std::string& name, ListProcedure& p) : WindowManager(w, name), p_(p) {}

    int INIT() override {
        int r = WindowManager::INIT();
        if (r != af::ResultGoOn) return r;
        for (auto& h : p_.init_hooks_) h(p_);
        return af::ResultGoOn;
    }

    int TAKEACCEPTED() override;

    // "Sort By" shows the sort in force once it changes (opening, a header
    // click, the sort button); a choice not yet applied stays as chosen.
    int TAKEEVENT() override;

    int TAKEFIELDEVENT() override {
        int r = WindowManager::TAKEFIELDEVENT();
        if (field() == window().number_of(kList))
            for (auto& h : p_.list_hooks_) h(p_);
        return r;
    }

  private:
    ListProcedure& p_;
    std::string shown_sort_;
};

class ListProcedure::List : public VXMSQL1 {
  public:
    explicit List(ListProcedure& p) : p_(p) {}

    void UPDATEQUEUE() override {
        VXMSQL1::UPDATEQUEUE();
        if (p_.update_queue_) p_.update_queue_(*this);
    }

    rt::BYTE CALLUPDATE(rt::BYTE request) override {
        if (!p_.call_update_) return VXMSQL1::CALLUPDATE(request);
        rt::BYTE response = p_.call_update_(p_, request);
        if (request == ChangeRecord && response == RequestCompleted) RESETQUEUE();
        return response;
    }

  private:
    ListProcedure& p_;
};

struct ListProcedure::Running {
    Running(const rt::WindowDef& def, const std::string& name, ListProcedure& p)
        : window(def), manager(window, name, p), list(p) {}
    rt::Window window;
    Manager manager;
    List list;
    VXMLOCMANAGER locator;
    af::ToolbarClass toolbar;
    af::WindowResizeClass resizer;
    std::string sort_text;
};

int ListProcedure::Manager::TAKEEVENT() {
    int r = WindowManager::TAKEEVENT();
    const std::string& label = p_.list().sort_label();
    if (p_.running_ && !rt::equal_nocase(label, shown_sort_)) {
        shown_sort_ = label;
        for (const auto& c : p_.list().sort_choices())
            if (rt::equal_nocase(c.label, label)) p_.running_->sort_text = c.text;
    }
    return r;
}

int ListProcedure::Manager::TAKEACCEPTED() {
    int r = WindowManager::TAKEACCEPTED();
    int ctl = field();
    rt::Window& w = window();
    if (ctl && ctl == w.number_of(kSortButton)) {
        // The chosen sort is applied as a header click would; again reverses it.
        UPDATE();
        const auto& choices = p_.list().sort_choices();
        for (size_t i = 0; i < choices.size(); ++i)
            if (rt::clip(choices[i].text) == rt::clip(p_.running_->sort_text))
                p_.list().sort_by_choice(static_cast<int>(i) + 1);
        UPDATE();
        RESET(1);
        w.display();
    }
    for (auto& [use, hook] : p_.accepted_)
        if (ctl && ctl == w.number_of(use)) hook(p_);
    return r;
}

// ---- the shell ------------------------------------------------------------------------------------

ListProcedure::ListProcedure(const ListWindow& window, af::WindowRights* rights)
    : def_(window),
      declared_rights_(window.rights && !rights ? std::make_unique<FrameRights>(*window.rights) : nullptr),
      rights_(rights ? rights : declared_rights_.get()) {}

ListProcedure::~ListProcedure() = default;

ListProcedure& ListProcedure::on_init(Hook hook) {
    init_hooks_.push_back(std::move(hook));
    return *this;
}
ListProcedure& ListProcedure::on_list_event(Hook hook) {
    list_hooks_.push_back(std::move(hook));
    return *this;
}
ListProcedure& ListProcedure::on_accepted(std::string use, Hook hook) {
    accepted_.emplace_back(std::move(use), std::move(hook));
    return *this;
}
ListProcedure& ListProcedure::on_update_queue(std::function<void(VXMSQL1&)> hook) {
    update_queue_ = std::move(hook);
    return *this;
}
ListProcedure& ListProcedure::on_call_update(std::function<rt::BYTE(ListProcedure&, rt::BYTE)> hook) {
    call_update_ = std::move(hook);
    return *this;
}
ListProcedure& ListProcedure::add(af::WindowComponent& component) {
    extra_.push_back(&component);
    return *this;
}

rt::WindowDef ListProcedure::window_def(const ListWindow& d) {
    rt::WindowDef w;
    w.label = "P1$BROWSEWINDOW";
    w.caption = d.caption;
    w.width = d.width;
    w.height = d.height;
    if (d.locator) {
        w.controls.push_back(rt::prompt("&Search:", "?SEARCHPROMPT"));
        w.controls.push_back(rt::button("?BUTTONLOCATORCLEAR", "").icon("CLEAR.GIF").tip("Clear Locator"));
        w.controls.push_back(
            rt::entry("?LOCATOR", d.locator_picture).tip("Enter search data and press tab..."));
        w.controls.push_back(rt::prompt("Sort By:", "?VXMSORTPROMPT"));
        w.controls.push_back(rt::drop_list(kSortList, "160L(2)|M~Sort Text~@s40@"));
        w.controls.push_back(rt::button(kSortButton, "")
                                 .icon("Refresh.gif")
                                 .tip("Click again for reverse sorting,\nwithout changing the sort by."));
    }
    std::string format = d.format.empty() ? derived_format(d.columns) : d.format;
    w.controls.push_back(rt::list(kList, format).tip("Browsing Records").rows(d.rows));
    bool updates = static_cast<bool>(d.form);
    w.controls.push_back(rt::button("?INSERT", "&Insert").tip("Insert new record.").hidden(!updates));
    w.controls.push_back(rt::button("?CHANGE", "&Change").tip("Change current record.").hidden(!updates));
    w.controls.push_back(rt::button("?DELETE", "&Delete").tip("Delete current record.").hidden(!updates));
    w.controls.push_back(rt::button("?SELECT", "&Select"));
    for (const auto& b : d.buttons) w.controls.push_back(rt::button(b.use, b.text).tip(b.tip));
    w.controls.push_back(rt::button("?EXIT", "E&xit"));
    return w;
}

rt::BYTE ListProcedure::run() {
    if (!def_.table) throw std::logic_error("list procedure " + def_.procedure + " names no table");
    use_suite_request_globals();
    rt::WindowDef wdef = window_def(def_);
    if (call_update_)
        for (auto& c : wdef.controls)
            if (c.use == "?INSERT" || c.use == "?CHANGE" || c.use == "?DELETE") c.is_hidden = false;
    Running run(wdef, def_.procedure, *this);
    running_ = &run;
    struct Clear {
        Running*& r;
        ~Clear() { r = nullptr; }
    } clear{running_};

    rt::Window& w = run.window;
    Manager& wm = run.manager;
    List& list = run.list;
    int list_control = w.number_of(kList);

    // The list set-up routine.
    list.INIT(def_.list_id, def_.procedure);
    list.SETVIEW(*def_.table);
    list.SETLIST(list_control);
    list.SETROWS(def_.rows);
    for (const auto& j : def_.joins) list.ADDRELATION(*j.table, j.on, j.inner);
    for (size_t i = 0; i < def_.columns.size(); ++i)
        list.ADDQUEUEFIELD(static_cast<int>(i) + 1, def_.columns[i].field);
    for (const auto& f : def_.carried) list.ADDQUEUEFIELD(0, f);
    if (!def_.filter.empty()) list.SETGLOBALFILTER(def_.filter);
    if (!def_.where.empty()) list.SETWHERECLAUSE(def_.where);
    list.ALLOWSWAPPING(1);
    list.SAVEBROWSEFORMAT(def_.save_format ? 1 : 0);
    for (const auto& s : def_.sorts) list.add_sort_choice(s.text, s.field);
    if (!def_.order.empty()) list.SETSORTCOLUMN(def_.order);
    if (def_.form || call_update_) {
        if (def_.form) list.set_form(def_.form);
        list.INITUPDATE(w.number_of("?INSERT"), rt::key::Insert, w.number_of("?CHANGE"), 0,
                        w.number_of("?DELETE"), rt::key::Delete);
    }
    list.INITSELECT(w.number_of("?SELECT"));
    list.INITCLOSE(w.number_of("?EXIT"));
    if (def_.locator) {
        list.set_sort_list(w.number_of(kSortList));
        w.bind(kSortList, &run.sort_text);
        list.INITLOCATOR(run.locator, w.number_of("?LOCATOR"), w.number_of("?BUTTONLOCATORCLEAR"),
                         w.number_of("?SEARCHPROMPT"));
    }

    // The window: its tables, first field, toolbar, resizer, rights and components.
    wm.use_table(*def_.table);
    for (const auto& j : def_.joins) wm.use_table(*j.table);
    wm.first_field = list_control;
    wm.ADDITEM(run.toolbar);
    list.ADDTOOLBARTARGET(run.toolbar);
    run.resizer.INIT(2, 1, 0);
    run.resizer.SETPARENTDEFAULTS();
    wm.ADDITEM(run.resizer);
    wm.ADDITEM(list);
    for (auto* c : extra_) wm.ADDITEM(*c);
    if (rights_) wm.set_rights(rights_);

    return wm.RUN();
}

rt::Window& ListProcedure::window() {
    if (!running_) throw std::logic_error("list procedure " + def_.procedure + " is not running");
    return running_->window;
}

VXMSQL1& ListProcedure::list() {
    if (!running_) throw std::logic_error("list procedure " + def_.procedure + " is not running");
    return running_->list;
}

af::WindowManager& ListProcedure::manager() {
    if (!running_) throw std::logic_error("list procedure " + def_.procedure + " is not running");
    return running_->manager;
}

rt::BYTE ListProcedure::request() {
    return manager().request;
}

void ListProcedure::disable(std::string_view use, bool on) {
    if (rt::Control* c = window().find(use)) c->disable(on);
}

void ListProcedure::hide(std::string_view use, bool on) {
    if (rt::Control* c = window().find(use)) c->hide(on);
}

void ListProcedure::call(const std::function<void()>& procedure, bool reload) {
    manager().UPDATE();
    procedure();
    manager().RESET(reload ? 1 : 0);
}

}  // namespace suite
