// form_procedure.cpp: the update-form shell over the window manager.
#include "suite/form_procedure.h"

#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "runtime/strings.h"
#include "suite/request.h"

namespace suite {

namespace {

// Controls whose value the user edits and the history key can restore; drop
// lists over tables are left out, fixed-choice ones are in.
bool keeps_history(const rt::Control& c) {
    // Decides by kind which controls the constructor offers for history and for the first focus; a
    // kind not listed here gets neither unless the form names it.
    switch (c.kind()) {
        case rt::ControlKind::Entry:
        case rt::ControlKind::Text:
        case rt::ControlKind::Spin:
        case rt::ControlKind::Check:
        case rt::ControlKind::Option:
            return true;
        case rt::ControlKind::DropList:
        case rt::ControlKind::DropCombo:
            return !c.choices().empty();
        default:
            return false;
    }
}

// "?RPT1:TrType" -> field "TrType" when the prefix is the table's.
std::string field_of(std::string_view use, std::string_view prefix) {
    // The prefix is compared without case, and a second colon ends the field name:
    // "?RPT1:TrType:2" with prefix "RPT1" gives "TrType". A label without a colon, such as "?OK",
    // or with another prefix gives an empty text, which callers take as "not a field of this
    // table".
    if (!use.empty() && use.front() == '?') use.remove_prefix(1);
    auto colon = use.find(':');
    if (colon == std::string_view::npos) return {};
    if (!rt::equal_nocase(use.substr(0, colon), prefix)) return {};
    std::string_view field = use.substr(colon + 1);
    auto suffix = field.find(':');
    if (suffix != std::string_view::npos) field = field.substr(0, suffix);
    return std::string(field);
}

}  // namespace

// The window is built first, as the first base, because the window manager takes a reference to
// it. The form description is kept by reference as well and read again in INIT(), on_ok() and
// TAKECOMPLETED(), so it must outlive this object; a static FormWindow does.
FormProcedure::FormProcedure(const FormWindow& form, std::string procedure)
    : WindowHolder(*form.window), af::WindowManager(own_window_, std::move(procedure)), form_(form) {
    use_suite_request_globals();
    // The rights object installs itself on this window manager as it is built and detaches when
    // the member is destroyed, which happens before the window manager base goes.
    if (form.rights) declared_rights_ = std::make_unique<FrameRights>(*this, *form.rights);
    ADDITEM(toolbar_);
    resizer_.INIT(2, 1, 0);
    resizer_.SETPARENTDEFAULTS();
    ADDITEM(resizer_);
    if (form.table) ADDUPDATEFILE(*form.table);
    for (const af::TableBase* t : form.tables) use_table(*t);
    // Without a table OK is the form's own (no accept-all pass, no view mode).
    if (form.table)
        ok_button = number_of(form.ok);
    else if (int ok = number_of(form.ok))
        add_rule(ok, af::Phase::After, [this] { return store(); });
    cancel_control = number_of(form.cancel);
    cancel_action = form.cancel_action;
    cancel_response = form.cancel_response;
    insert_action = form.insert_action;
    history_key = form.history_key;
    if (!form.message_control.empty()) message_control = number_of(form.message_control);
    if (form.lower_case_will_be) {
        caption_insert = "Record will be Added";
        caption_change = "Record will be Changed";
    }
    if (!form.first_field.empty()) first_field = number_of(form.first_field);

    if (form.table) {
        const af::TableDef& def = form.table->def();
        ADDHISTORYFILE(form.table->access(), af::history_copy(procedure_name(), def));
        std::string prefix = form.table->prefix();
        auto add_history = [&](int n) {
            const rt::Control& c = own_window_.control(n);
            // Only a label with the table's own prefix names a history field; other controls are
            // passed over without an error.
            std::string field = field_of(c.use(), prefix);
            if (!field.empty()) ADDHISTORYFIELD(n, field);
        };
        // An empty list takes the controls keeps_history() accepts. A list given by the form is
        // taken as it stands, without the test of the kind, though each label must still name a
        // field of the table.
        if (form.history.empty()) {
            for (int n = 1; n <= own_window_.count(); ++n)
                if (keeps_history(own_window_.control(n))) add_history(n);
        } else {
            for (const auto& use : form.history)
                if (int n = number_of(use)) add_history(n);
        }
        // The first data field gets the focus first.
        if (!first_field)
            for (int n = 1; n <= own_window_.count(); ++n)
                if (keeps_history(own_window_.control(n)) &&
                    !field_of(own_window_.control(n).use(), prefix).empty()) {
                    first_field = n;
                    break;
                }
    }
}

// Hooks are kept and run later, in the order they were added, so whatever a function captures by
// reference must live until the form has finished running.
FormProcedure& FormProcedure::on_prime(std::function<void()> fn) {
    primes_.push_back(std::move(fn));
    return *this;
}

FormProcedure& FormProcedure::on_request(std::function<Check()> fn) {
    request_checks_.push_back(std::move(fn));
    return *this;
}

FormProcedure& FormProcedure::on_open(std::function<void(FormProcedure&)> fn) {
    on_open_.push_back(std::move(fn));
    return *this;
}

FormProcedure& FormProcedure::on_accepted(std::string_view use, std::function<Check()> fn, af::Phase phase,
                                          af::InPass in_pass) {
    // The check's outcome is turned into the frame's result: passed goes on, refused shows the
    // message, moves the cursor and stays.
    add_rule(
        number_of(use), phase,
        [this, fn = std::move(fn)] {
            Check c = fn();
            return c.passed ? af::ResultGoOn : refuse(c);
        },
        in_pass);
    return *this;
}

FormProcedure& FormProcedure::on_ok(std::function<Check()> fn) {
    // Without a table the check joins the list store() walks through; with one it becomes a rule
    // of its own on the OK button.
    if (!form_.table) {
        ok_checks_.push_back(std::move(fn));
        return *this;
    }
    add_rule(ok_button, af::Phase::Before, [this, fn = std::move(fn)] {
        // A form opened to view skips the check. The int casts give both returns of the lambda one
        // type, which its deduced return type requires.
        if (request == af::request::View) return int(af::ResultGoOn);
        Check c = fn();
        return c.passed ? int(af::ResultGoOn) : refuse(c);
    });
    return *this;
}

FormProcedure& FormProcedure::before_write(std::function<Check()> fn) {
    before_write_.push_back(std::move(fn));
    return *this;
}

FormProcedure& FormProcedure::after_write(std::function<Check()> fn) {
    after_write_.push_back(std::move(fn));
    return *this;
}

FormProcedure& FormProcedure::on_close(std::function<void(FormProcedure&)> fn) {
    on_close_.push_back(std::move(fn));
    return *this;
}

FormProcedure& FormProcedure::picker(int number, std::function<void()> procedure) {
    add_picker(number, std::move(procedure));
    return *this;
}

FormProcedure& FormProcedure::lookup(std::string_view entry, std::string_view button, int picker_number,
                                     const af::TableBase& table, std::string key, std::function<void()> prime,
                                     std::function<void()> copy) {
    af::Lookup l;
    // 0 stands for no control, so a lookup may come with only an entry or only a button.
    l.entry = entry.empty() ? 0 : number_of(entry);
    l.button = button.empty() ? 0 : number_of(button);
    l.picker = picker_number;
    l.table = &table;
    l.key = std::move(key);
    l.prime = std::move(prime);
    l.copy = std::move(copy);
    add_lookup(std::move(l));
    return *this;
}

rt::BYTE FormProcedure::run() {
    rt::BYTE r = RUN();
    // Set after RUN has returned, so an answer left there by a procedure opened in the meantime is
    // replaced by this form's own.
    GLOBALRESPONSE() = r;
    return r;
}

void FormProcedure::cancel_completes() {
    // The request is looked at when this is called, not when Cancel is pressed, and the result
    // replaces the cancel_response taken from the form description.
    cancel_response = GLOBALREQUEST() == SelectRecord ? RequestCancelled : RequestCompleted;
}

// Each part is optional: an empty text shows nothing, and an empty or unknown control label leaves
// the cursor alone. The message comes before the cursor moves.
int FormProcedure::refuse(const Check& check) {
    if (!check.text.empty()) notify(check.text, check.title, check.icon);
    if (!check.control.empty())
        if (int n = number_of(check.control)) own_window_.select(n);
    return af::ResultStay;
}

int FormProcedure::run_checks(const std::vector<std::function<Check()>>& checks) {
    for (auto& fn : checks) {
        Check c = fn();
        if (!c.passed) return refuse(c);
    }
    return af::ResultGoOn;
}

int FormProcedure::store() {
    // OK accepted as part of an accept-all pass must not store; only the user's own OK goes
    // further.
    if (in_accept_all()) return af::ResultGoOn;
    // The shown values are taken over first, because the checks and steps below work on them.
    UPDATE();
    // A refusal in one list keeps the later lists from running: if a before_write step refuses, no
    // after_write step runs and end_window() is not reached.
    for (const auto* steps : {&ok_checks_, &before_write_, &after_write_})
        if (int r = run_checks(*steps); r != af::ResultGoOn) return r;
    end_window(af::request::Completed);
    return af::ResultGoOn;
}

void FormProcedure::bind_fields(const af::TableBase& table, std::string_view prefix) {
    const af::TableDef& def = table.def();
    for (int n = 1; n <= own_window_.count(); ++n) {
        std::string field = field_of(own_window_.control(n).use(), prefix);
        // A label of another prefix, or a field the table does not define, gives -1 and the
        // control keeps the binding it has.
        int index = field.empty() ? -1 : def.field_index(field);
        if (index < 0) continue;
        own_window_.bind(own_window_.control(n).use(), table.field_binding(index));
    }
}

int FormProcedure::INIT() {
    // Forms with a table wait for PRIMEUPDATE() instead. The window is not open yet, so the
    // refusal goes through rt::message rather than refuse(), which would select a control.
    if (!form_.table)
        for (auto& fn : request_checks_) {
            Check c = fn();
            if (!c.passed) {
                if (!c.text.empty()) rt::message(c.text, c.title, c.icon);
                response = af::request::Cancelled;
                return af::ResultCancelOpen;
            }
        }
    return WindowManager::INIT();
}

void FormProcedure::PRIMEFIELDS() {
    for (auto& fn : primes_) fn();
}

int FormProcedure::PRIMEUPDATE() {
    // Run before the frame's own priming, so a refused request primes nothing. The response is set
    // here because the caller will read it as the form's answer.
    for (auto& fn : request_checks_) {
        Check c = fn();
        if (!c.passed) {
            if (!c.text.empty()) rt::message(c.text, c.title, c.icon);
            response = af::request::Cancelled;
            return af::ResultStay;
        }
    }
    return WindowManager::PRIMEUPDATE();
}

void FormProcedure::window_opened() {
    for (auto& fn : on_open_) fn(*this);
}

int FormProcedure::TAKECOMPLETED() {
    // store() has already run the before_write and after_write steps of a form without a table;
    // going on would run them a second time.
    if (!form_.table) return af::ResultGoOn;
    for (auto& fn : before_write_) {
        Check c = fn();
        if (!c.passed) return refuse(c);
    }
    int r = WindowManager::TAKECOMPLETED();
    // The after_write steps run only when the frame's own handling succeeded; any other result
    // goes back unchanged.
    if (r != af::ResultGoOn) return r;
    for (auto& fn : after_write_) {
        Check c = fn();
        if (!c.passed) return refuse(c);
    }
    return r;
}

int FormProcedure::TAKECLOSEEVENT() {
    int r = WindowManager::TAKECLOSEEVENT();
    // The frame may refuse to close; the hooks then wait for a later close that goes through.
    if (r == af::ResultGoOn)
        for (auto& fn : on_close_) fn(*this);
    return r;
}

}  // namespace suite
