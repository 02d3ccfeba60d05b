// windowmanager.cpp: the window manager: INIT/KILL in their order, the event
// loop and its dispatch, forms (priming by request, delete without a window,
// the auto-numbered insert, the accept-all pass, the write on completion,
// Cancel, history), lookups and pickers.
#include "appframe/windowmanager.h"

#include <algorithm>
#include <map>
#include <utility>

#include "appframe/abandon.h"
#include "appframe/dict.h"
#include "appframe/filemanager.h"
#include "appframe/iniclass.h"
#include "appframe/provisional.h"
#include "appframe/toolbar.h"
#include "appframe/translator.h"
#include "db/connection.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "runtime/thread.h"

namespace af {

// ---- process-wide references -------------------------------------------------------------

namespace {

// Runs a window from opening to closing and, for forms, takes one record of the update file
// through insert, change, delete or view. RUN calls INIT, then ASK if INIT lets the window open,
// then KILL; request and response travel through two bytes shared with the caller. ASK hands
// events to TAKEEVENT, which spreads them over rules, lookups and components. Accepting the OK
// control starts the accept-all pass, and its Completed event leads to complete, which writes in a
// transaction. What INIT primed is undone by KILL unless completed_ is set.
struct OwnRequest {
    rt::BYTE request = 0, response = 0;
};
rt::ThreadSlot<OwnRequest> own_request;
rt::BYTE& own_request_byte() {
    return own_request->request;
}
rt::BYTE& own_response_byte() {
    return own_request->response;
}

// Per window of the thread: what its abandoned insert removes with the header.
thread_local std::map<const WindowManager*, std::function<void()>> t_abandoned;

std::mutex refs_mutex;
RequestGlobals request_globals{&own_request_byte, &own_response_byte};
LibraryReferences library_refs;

// Gives a copy taken under the lock, so the accessors run with the mutex released and come from
// one matching pair.
RequestGlobals globals() {
    std::lock_guard lock(refs_mutex);
    return request_globals;
}

// What counts as not filled in for the required check and for lookups: null, text that clips to
// nothing, or zero. A required number holding 0 therefore stops the accept-all pass.
bool blank(const rt::Value& v) {
    switch (v.kind()) {
        case rt::Value::Kind::Null:
            return true;
        case rt::Value::Kind::Text:
            return rt::clip(v.as_text()).empty();
        case rt::Value::Kind::Real:
            return v.as_real() == 0;
        case rt::Value::Kind::Decimal:
            return v.as_decimal().is_zero();
        default:
            return v.as_int() == 0;
    }
}

// Finds the first auto-numbered key, or null. prime_insert only tests for null, to decide whether
// a row is written before the form opens.
const KeyDef* autonumber_key(const TableDef& def) {
    for (const auto& k : def.keys())
        if (k.autonumber) return &k;
    return nullptr;
}

// Bounds the loop in prime_insert: after a fifth duplicate in a row the failure is reported and
// the form does not open.
constexpr int kNumberingAttempts = 5;

}  // namespace

void set_request_globals(RequestGlobals g) {
    std::lock_guard lock(refs_mutex);
    // With either accessor missing, both fall back to the bytes above, so request and response
    // come from the same source.
    if (!g.request || !g.response) g = {&own_request_byte, &own_response_byte};
    request_globals = g;
}
rt::BYTE& frame_request() {
    return globals().request();
}
rt::BYTE& frame_response() {
    return globals().response();
}

void set_library_references(LibraryReferences refs) {
    std::lock_guard lock(refs_mutex);
    library_refs = refs;
}
ErrorClass* library_errors() {
    std::lock_guard lock(refs_mutex);
    // The reference leads to a pointer that is read at each call, so an object assigned after
    // registration is still found; until then the answer is null.
    return library_refs.errors ? *library_refs.errors : nullptr;
}
INIClass* library_ini() {
    std::lock_guard lock(refs_mutex);
    return library_refs.ini ? *library_refs.ini : nullptr;
}
TranslatorClass* library_translator() {
    std::lock_guard lock(refs_mutex);
    return library_refs.translator ? *library_refs.translator : nullptr;
}
std::string library_ini_file() {
    INIClass* ini = library_ini();
    return ini ? ini->file() : std::string();
}

// ---- history copies ------------------------------------------------------------------------

HistoryCopy::HistoryCopy(const TableDef& def) : def_(def), record_(def.new_record()) {}

// Copies the contents into a record of its own, so the history survives the clearing of the buffer
// for the next insert.
void HistoryCopy::save_from(const void* buffer) {
    def_.copy_record(record_.get(), buffer);
    saved_ = true;
}

namespace {
struct HistoryStore {
    std::map<std::string, std::unique_ptr<HistoryCopy>, std::less<>> copies;
};
rt::ThreadSlot<HistoryStore> history_store;
}  // namespace

HistoryCopy& history_copy(std::string_view name, const TableDef& def) {
    auto& copies = history_store->copies;
    // One name used with two tables gives two copies, since the table's name is part of the key. A
    // copy is made at first use and held by pointer, so the reference handed out stays valid as
    // others are added.
    std::string id = std::string(name) + "\n" + def.name();
    auto it = copies.find(id);
    if (it == copies.end()) it = copies.emplace(id, std::make_unique<HistoryCopy>(def)).first;
    return *it->second;
}

// ---- construction --------------------------------------------------------------------------

WindowManager::WindowManager(rt::Window& window, std::string procedure)
    : window_(window), procedure_(std::move(procedure)) {}

WindowManager::~WindowManager() {
    // Entries are keyed by address. One left behind could be found by a later window built at the
    // same address, and would then remove the wrong side rows.
    t_abandoned.erase(this);
}

void WindowManager::ADDITEM(WindowComponent& component) {
    // A component listed twice would get its init, events and kill twice. INIT adds the toolbar
    // again and relies on this test.
    if (std::find(components_.begin(), components_.end(), &component) == components_.end())
        components_.push_back(&component);
}

void WindowManager::ADDITEM(ToolbarClass& tb) {
    toolbar = &tb;
    ADDITEM(static_cast<WindowComponent&>(tb));
}

void WindowManager::ADDITEM(TranslatorClass& tr) {
    translator = &tr;
}

void WindowManager::ADDITEM(int control, rt::BYTE with_response) {
    // One response per control, the last one given: this is how INIT's cancel_response replaces an
    // earlier response for the cancel control.
    for (auto& r : responses_)
        if (r.control == control) {
            r.response = with_response;
            return;
        }
    responses_.push_back({control, with_response});
}

void WindowManager::ADDHISTORYFILE(FileManager& file, HistoryCopy& history) {
    history_file_ = &file;
    history_ = &history;
}

void WindowManager::ADDHISTORYFIELD(int control, int field_number) {
    if (control <= 0 || field_number <= 0) return;
    // Field numbers count from 1 and the stored index from 0: field 3 is kept as 2.
    history_fields_.push_back({control, field_number - 1});
}

void WindowManager::ADDHISTORYFIELD(int control, std::string_view field) {
    // The name is looked up in the history file, so ADDHISTORYFILE has to come first; without it,
    // or for an unknown field, nothing is added.
    if (!history_file_) return;
    int index = history_file_->def().field_index(field);
    if (index >= 0) ADDHISTORYFIELD(control, index + 1);
}

void WindowManager::ADDUPDATEFILE(FileManager& file) {
    update_file = &file;
}

void WindowManager::ADDUPDATEFILE(const TableBase& table) {
    // Once primary is set, deletes go through the relation instead of the file's own try_remove.
    update_file = &table.access();
    primary = &table.relate();
}

void WindowManager::use_table(const TableBase& table) {
    use_table(table.access());
}

void WindowManager::use_table(FileManager& file) {
    // Each table is listed once, so that its open in INIT is matched by one close in KILL.
    if (std::find(tables_.begin(), tables_.end(), &file) == tables_.end()) tables_.push_back(&file);
}

void WindowManager::add_rule(int control, Phase phase, Rule rule, InPass in_pass) {
    // Rules run in the order they were added, and the first that does not answer ResultGoOn stops
    // the later ones for that control and phase.
    rules_.push_back({control, phase, in_pass, std::move(rule)});
}

void WindowManager::add_picker(int number, std::function<void()> procedure) {
    for (auto& p : pickers_)
        if (p.first == number) {
            p.second = std::move(procedure);
            return;
        }
    pickers_.emplace_back(number, std::move(procedure));
}

void WindowManager::add_lookup(Lookup lookup) {
    lookups_.push_back(std::move(lookup));
}

// ---- RUN, INIT, KILL -----------------------------------------------------------------------

rt::BYTE WindowManager::RUN() {
    // A refusal in INIT answers RequestCancelled; a delete answers what it did.
    if (INIT() == ResultGoOn) ASK();
    // Runs after a refusal and after a delete without a window too, because tables may be open by
    // then. KILL's own flags tell it how far INIT came.
    KILL();
    if (response == 0) response = request::Cancelled;
    // Written after everything else, since pickers run by this window use the same shared byte.
    frame_response() = response;
    return response;
}

int WindowManager::INIT() {
    // Procedure name to the error reporter, the request copied.
    if (!errors) errors = library_errors();
    if (errors) errors->set_procedure_name(procedure_);
    // Copied now because the shared byte is cleared further down, before anything else can be
    // called with it.
    request = frame_request();
    response = 0;
    completed_ = false;

    // Past the session's window bound nothing is opened or primed.
    if (std::string refused = rt::window_refusal(); !refused.empty()) {
        rt::message(refused, rt::kWindowLimitTitle, rt::Icon::Exclamation);
        frame_response() = request::Cancelled;
        response = request::Cancelled;
        return ResultCancelOpen;
    }
    // Asked before any table is opened, so after a refusal KILL has no files to close.
    if (rights_ && !rights_->allow_open(*this)) {
        frame_response() = request::Cancelled;
        response = request::Cancelled;
        return ResultCancelOpen;
    }

    // First field, VCR request, toolbar.
    if (first_field) window_.set_first_field(first_field);
    if (toolbar) ADDITEM(*toolbar);

    // Both request globals cleared: what this window calls starts with no request.
    frame_request() = 0;
    frame_response() = 0;

    if (!translator) translator = library_translator();

    // Forms: Cancel gives its response.
    if (cancel_control) ADDITEM(cancel_control, cancel_response);

    // Tables opened.
    for (FileManager* fm : tables_) fm->open();
    // A file that is also in use as an ordinary table is already open and listed; a second entry
    // would open and close it twice.
    if (update_file && std::find(tables_.begin(), tables_.end(), update_file) == tables_.end()) {
        update_file->open();
        tables_.push_back(update_file);
    }
    files_opened = true;

    // Priming by request.
    if (update_file) {
        if (request == request::View) {
            // In a view the OK control must not start the write. With ok_control 12 and ok_button
            // 0, the button becomes 12 and ok_control 0, so TAKEACCEPTED merely closes the window
            // on it.
            if (!ok_button) ok_button = ok_control;
            ok_control = 0;
        } else {
            // Each stands in for the other, so a form need name only one of them.
            if (!ok_control) ok_control = ok_button;
            if (!ok_button) ok_button = ok_control;
            // Priming comes before the window opens. A delete always ends here, done or not, with
            // its outcome already in response.
            if (PRIMEUPDATE() != ResultGoOn) return ResultStay;
        }
    }

    window_.open();
    if (translator) translator->TRANSLATEWINDOW(window_);
    window_opened();
    // Read after window_opened, so OPEN sees only height changes made later than that.
    saved_height = window_.prop(0, rt::prop::Height);
    for (WindowComponent* c : components_) c->init(*this);
    // Set once every init has run; KILL leaves the components alone without it.
    components_ready_ = true;
    if (rights_) rights_->apply(*this);
    SETALERTS();
    return ResultGoOn;
}

int WindowManager::KILL() {
    if (components_ready_)
        for (WindowComponent* c : components_) c->kill();
    components_ready_ = false;
    if (update_file && !completed_) {
        // Abandoned: the numbered row goes with its side rows, a change leaves
        // the buffer as the caller gave it.
        if (primed_insert_)
            remove_primed_insert();
        else if (request == request::Change && opened_record_)
            update_file->restore_buffer(opened_record_);
    }
    if (files_opened) {
        // Closing comes last, as the removal and the restored buffer above still use the update
        // file.
        for (FileManager* fm : tables_) fm->close();
        files_opened = false;
    }
    if (errors) errors->set_procedure_name();
    return ResultGoOn;
}

void WindowManager::ASK() {
    if (update_file || message_control) {
        const std::string* caption = nullptr;
        if (request == request::View)
            caption = &caption_view;
        else if (request == request::Insert)
            caption = &caption_insert;
        else if (request == request::Change)
            caption = &caption_change;
        // A request other than view, insert or change has no caption here and leaves the window's
        // text alone.
        if (caption) {
            if (message_control) {
                // A message line bound to a variable shows it through the variable.
                auto& c = window_.control(message_control);
                if (c.binding().writable())
                    window_.change(message_control, rt::Value(*caption));
                else
                    c.set_text(*caption);
            } else {
                window_.set_caption(*caption);
            }
        }
    }
    // The database went away under the event (or a list's reading of a
    // scroll before it): the window stays as it was, so that what was typed
    // can be saved and the list read again once it is back.
    auto lost = [this](const db::DbError& e) {
        // This runs inside a catch block, so the bare throw passes on the error being handled. Any
        // database error but a lost connection leaves ASK.
        if (e.kind() != db::ErrorKind::LostConnection) throw;
        // show_error and notify hold messages back while this flag is set, so one left standing
        // would silence the window.
        writing_ = false;
        pending_.clear();
        rt::message(e.driver_message(), "Database", rt::Icon::Hand);
    };
    for (;;) {
        try {
            if (!window_.next_event()) break;
        } catch (const db::DbError& e) {
            lost(e);
            continue;
        }
        int r = ResultGoOn;
        try {
            r = TAKEEVENT();
        } catch (const db::DbError& e) {
            lost(e);
            continue;
        }
        if (r == ResultEndWindow) {
            // The window ends through its own close event; ending_ lets TAKECLOSEEVENT pass it
            // without asking about unsaved changes.
            window_.post(rt::event::CloseWindow);
            ending_ = true;
        }
        // A refused close, such as a No to the abandon question, has to be turned back here or the
        // loop would end.
        if (event() == rt::event::CloseWindow && r == ResultStay) window_.keep_open();
    }
}

void WindowManager::OPEN() {
    for (WindowComponent* c : components_) c->open();
    if (!(window_.prop(0, rt::prop::Height) == saved_height)) {
        reload_after_open = true;
        // The components reload on this event rather than here. The flag beside it is cleared when
        // the event is taken, so several such events cause one reload.
        window_.post(rt::event::PostOpenReload);
    }
}

void WindowManager::SETALERTS() {
    // The key is alerted only when some field has a history, so it stays an ordinary key
    // elsewhere.
    if (!history_fields_.empty() && history_key) window_.alert(history_key);
    for (WindowComponent* c : components_) c->set_alerts();
    if (rights_) rights_->set_alerts(*this);
}

void WindowManager::SETRESPONSE(rt::BYTE r) {
    response = r;
}

void WindowManager::end_window(rt::BYTE with_response) {
    response = with_response;
    ending_ = true;
    window_.post(rt::event::CloseWindow);
}

void WindowManager::show_error(std::string_view title, std::string_view text) {
    if (writing_) {
        // A message box now would keep the transaction open until the user answers it. The text
        // waits for flush_pending.
        pending_.push_back({std::string(text), std::string(title), rt::Icon::Hand, true});
        return;
    }
    if (errors)
        errors->show(title, text);
    else
        rt::message(text, title, rt::Icon::Hand);
}

void WindowManager::notify(std::string_view text, std::string_view title, rt::Icon icon) {
    if (writing_) {
        pending_.push_back({std::string(text), std::string(title), icon, false});
        return;
    }
    rt::message(text, title, icon);
}

void WindowManager::flush_pending() {
    // The list is emptied before the first message appears, so nothing queued while one is showing
    // can disturb this loop.
    auto pending = std::exchange(pending_, {});
    for (const auto& p : pending) {
        if (p.via_errors)
            show_error(p.title, p.text);
        else
            notify(p.text, p.title, p.icon);
    }
}

// ---- priming -------------------------------------------------------------------------------

void WindowManager::PRIMEFIELDS() {}

int WindowManager::PRIMEUPDATE() {
    if (!update_file) return ResultGoOn;
    switch (request) {
        case request::Insert:
            return prime_insert();
        case request::Delete:
            delete_record();
            return ResultStay;  // no window opens for a delete
        case request::Change:
            // Serves twice: record_changed compares the buffer with it, and KILL puts it back if
            // the change is abandoned.
            opened_record_ = update_file->save_buffer();
            return ResultGoOn;
        default:
            return ResultGoOn;
    }
}

int WindowManager::prime_insert() {
    primed_insert_ = false;
    // The order matters: PRIMEFIELDS fills an empty record, and numbering comes after it so that
    // the key can build on the primed values.
    update_file->clear();
    PRIMEFIELDS();
    if (autonumber_key(update_file->def())) {
        // The numbered row is written now, so that side rows added while the
        // form is open have their parent; two users numbering at once retry.
        auto saved = update_file->save_buffer();
        Level l = Level::Notify;
        for (int attempt = 0; attempt < kNumberingAttempts; ++attempt) {
            // Every attempt starts from the primed values, so nothing of a number that failed is
            // carried into the next one.
            update_file->restore_buffer(saved);
            update_file->prime_autonumber();
            l = update_file->try_insert();
            // Only a duplicate key is worth another number; any other failure ends the loop at the
            // first attempt.
            if (l == Level::Benign || ERRORCODE() != errc::kDuplicateKey) break;
        }
        if (l != Level::Benign) {
            report_write_failure();
            response = request::Cancelled;
            return ResultStay;
        }
        // Has to be set before the row is recorded, because remove_primed_insert does nothing
        // without it.
        primed_insert_ = true;
        try {
            record_provisional(*update_file);
        } catch (const db::DbError& e) {
            // Unrecorded, the row could outlive the form: it goes at once.
            ErrorStatusClass::current().set(errc::kFileError, e.what(), e.driver_message(), e.code());
            // Reported before the removal, which can put an error of its own into the same status.
            report_write_failure();
            remove_primed_insert();
            response = request::Cancelled;
            return ResultStay;
        }
    }
    // Saved after numbering, so the new number does not count as a change by the user when the
    // form is cancelled.
    opened_record_ = update_file->save_buffer();
    return ResultGoOn;
}

bool WindowManager::delete_record() {
    // Holds for both early returns below; only a delete that went through replaces it.
    response = request::Cancelled;
    if (rt::message("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                    rt::Icon::Question, rt::Button::Yes | rt::Button::No, rt::Button::No) != rt::Button::Yes)
        return false;
    Level l = primary ? primary->remove(false) : update_file->try_remove();
    if (l != Level::Benign) {
        report_write_failure();
        return false;
    }
    response = request::Completed;
    return true;
}

// Keeps one action per window, a later one replacing the earlier. It runs in the transaction that
// removes the header, and before it, so side rows and header go together or not at all.
void remove_with_abandoned(const WindowManager& wm, std::function<void()> remove) {
    t_abandoned[&wm] = std::move(remove);
}

void WindowManager::remove_primed_insert() {
    if (!primed_insert_) return;
    // Cleared before the attempt, so KILL does not try again after a failed removal during
    // priming.
    primed_insert_ = false;
    Level l = Level::Benign;
    bool lost = false;
    {
        db::Transaction tx(connection());
        try {
            if (auto it = t_abandoned.find(this); it != t_abandoned.end() && it->second) it->second();
            // The buffer may hold the user's edits; the row is addressed as written.
            l = primary ? primary->remove(false) : update_file->try_remove();
            // Part of the same transaction as the delete: after a rollback both the row and its
            // entry are still there.
            if (l == Level::Benign) forget_provisional(*update_file);
        } catch (const db::DbError& e) {
            ErrorStatusClass::current().set(errc::kFileError, e.what(), e.driver_message(), e.code());
            lost = e.kind() == db::ErrorKind::LostConnection;
            // Any level but Benign leads to the rollback; the error is reported below instead of
            // being passed on.
            l = Level::Fatal;
        }
        if (l == Level::Benign)
            tx.commit();
        else
            tx.rollback();
    }
    // The transaction has ended with its block, so the messages from here on do not hold it open.
    if (l == Level::Benign) return;
    if (lost || !removal_refused()) return report_write_failure();  // the entry stays for the next try
    // Kept by its own rules, the row is an ordinary saved one from now on.
    std::string why = refusal_text();
    // Done after the rollback, which would have undone it. A connection lost at this point is
    // ignored, since the user is about to be told why the row stayed.
    try {
        forget_provisional(*update_file);
    } catch (const db::DbError& e) {
        if (e.kind() != db::ErrorKind::LostConnection) throw;
    }
    show_error(kDeleteRefusedTitle, why);
}

// The prompt of the control bound to a field of the update file: its own
// "<use>:Prompt" control, else the prompt just before it; "" without one.
std::string WindowManager::prompt_of(std::string_view field) const {
    const rt::Window& w = window_;
    // For field Name of a file with prefix CUS this looks for ?CUS:Name, then ?CUS:Name:Prompt.
    // Failing that, a prompt numbered just before the entry serves, so the order of controls
    // counts.
    std::string use = "?" + update_file->prefix() + ":" + std::string(field);
    int n = w.number_of(use);
    if (!n) return {};
    int p = w.number_of(use + ":Prompt");
    if (!p && n > 1 && w.control(n - 1).kind() == rt::ControlKind::Prompt) p = n - 1;
    if (!p) return {};
    // Brings the prompt to plain words: "&Last name: " loses its ampersand, then the colon and
    // space at the end, and becomes "Last name".
    std::string text;
    for (char c : w.control(p).text())
        if (c != '&') text += c;
    while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

void WindowManager::report_write_failure() {
    auto& st = ErrorStatusClass::current();
    // A refusal by the file's rules already carries its full text, so it is shown without the file
    // error wording.
    if (st.errorcode() == errc::kDeleteRefused) return show_error(kDeleteRefusedTitle, st.error());
    std::string table = update_file ? update_file->def().name() : std::string();
    std::string detail = st.errorcode() == errc::kFileError ? st.fileerror() : st.error();
    // Names the key's fields by their prompts on this form, which the user can recognise, instead
    // of the general error text.
    if (st.errorcode() == errc::kDuplicateKey && update_file && update_file->duplicate_key())
        detail = update_file->key_names(*update_file->duplicate_key(),
                                        [this](const FieldDef& f) { return prompt_of(f.name); });
    show_error("File Error", ErrorClass::message_for(st.errorcode(), table, detail));
}

bool WindowManager::record_changed() const {
    if (!update_file) return false;
    // With no saved record to compare with, the form counts as changed, so Cancel asks rather than
    // dropping input silently.
    if (!opened_record_) return true;
    return !update_file->def().records_equal(opened_record_.get(), update_file->buffer());
}

// ---- events --------------------------------------------------------------------------------

int WindowManager::TAKEEVENT() {
    if (rights_) {
        int r = rights_->take_event(*this);
        if (r != ResultGoOn) return r;
    }
    int code = event();
    int ctl = field();
    if (code == rt::event::Accepted && drop_disabled_accepts && ctl >= 1 && ctl <= window_.count()) {
        const auto& c = window_.control(ctl);
        // An accept that arrives for a disabled control is dropped before any rule sees it, unless
        // the control's Gate property is not zero.
        if (c.disabled() && c.prop(rt::prop::Gate).as_int() == 0) return ResultStay;
    }
    int r = ResultGoOn;
    // Field 0 means that no control is concerned, so even a field event goes to the window handler
    // then.
    if (ctl == 0 || !rt::event::is_field_event(code)) {
        r = TAKEWINDOWEVENT();
    } else {
        switch (code) {
            case rt::event::Accepted:
                r = dispatch_accepted();
                break;
            case rt::event::Selected:
                r = TAKESELECTED();
                break;
            case rt::event::NewSelection:
                for (WindowComponent* c : components_) {
                    r = c->take_new_selection(ctl);
                    if (r != ResultGoOn) break;
                }
                if (r == ResultGoOn) r = TAKENEWSELECTION();
                break;
            case rt::event::AlertKey:
                if (history_key && keycode() == history_key && !history_fields_.empty())
                    r = take_history_key();
                break;
            default:
                break;
        }
        // A handler that refused or ended the window also keeps the event from the components and
        // TAKEFIELDEVENT.
        if (r == ResultGoOn) {
            for (WindowComponent* c : components_) {
                r = c->take_field_event(ctl, code);
                if (r != ResultGoOn) break;
            }
            if (r == ResultGoOn) r = TAKEFIELDEVENT();
        }
    }
    // Applied again after each dispatched event, because a handler may have changed controls that
    // the rights had set.
    if (rights_) rights_->apply(*this);
    return r;
}

int WindowManager::dispatch_accepted() {
    int ctl = field();
    // Remembered from the start: a handler can end the pass by selecting a control, and the steps
    // below compare this with the state at that moment.
    bool pass = in_accept_all();
    int r = ResultGoOn;
    // Components hear only of accepts made by the user, not of those the pass generates for each
    // control.
    if (!pass)
        for (WindowComponent* c : components_) {
            r = c->take_accepted(ctl);
            if (r != ResultGoOn) return r;
        }
    r = run_rules(ctl, Phase::Before);
    if (r == ResultGoOn) r = TAKEACCEPTED();
    if (r == ResultGoOn) r = run_rules(ctl, Phase::After);
    if (r == ResultGoOn && pass) r = accept_required(ctl);
    // A refusal in the pass ends it with the cursor on the control concerned
    // (unless the handler put it elsewhere already).
    if (pass && r == ResultStay && in_accept_all()) window_.select(ctl);
    return r;
}

int WindowManager::run_rules(int control, Phase phase) {
    bool pass = in_accept_all();
    for (auto& rule : rules_) {
        if (rule.control != control || rule.phase != phase) continue;
        // Rules marked this way run when the user accepts the field and are skipped when OK goes
        // over all of them again.
        if (pass && rule.in_pass == InPass::No) continue;
        int r = rule.rule();
        if (r != ResultGoOn) return r;
        // A rule that selected a control has ended the pass.
        if (pass && !in_accept_all()) return ResultStay;
    }
    return ResultGoOn;
}

int WindowManager::accept_required(int control) {
    if (!in_accept_all()) return ResultStay;  // a handler chose a control: the pass is over
    const auto& c = window_.control(control);
    // Checked in the pass only, so the user may leave a required field empty for a while; OK then
    // stops at it.
    if (c.required() && blank(c.value())) {
        window_.select(control);
        return ResultStay;
    }
    return ResultGoOn;
}

int WindowManager::TAKEACCEPTED() {
    int ctl = field();
    bool pass = in_accept_all();
    for (const auto& l : lookups_) {
        // After a lookup that succeeds the loop goes on, so several lookups can share an entry. A
        // button ends the loop with its own answer.
        if (l.entry && l.entry == ctl && (!pass || l.in_pass)) {
            int r = run_lookup(l, false);
            if (r != ResultGoOn) return r;
        }
        if (l.button && l.button == ctl && !pass) return run_lookup(l, true);
    }
    // In the pass the controls below must not act, or reaching OK or Cancel could start the pass
    // anew or close the form halfway.
    if (pass) return ResultGoOn;
    if (ctl == ok_control && ok_control) {
        window_.accept_all();
        return ResultGoOn;
    }
    if (ctl == ok_button && ok_button && request == request::View) {
        end_window(request::Cancelled);
        return ResultGoOn;
    }
    if (ctl == cancel_control && cancel_control) return cancel_form();
    for (const auto& cr : responses_)
        if (cr.control == ctl) {
            end_window(cr.response);
            return ResultGoOn;
        }
    return ResultGoOn;
}

int WindowManager::cancel_form() {
    if (update_file && request != request::View && record_changed()) {
        // Here Cancel works like OK: the form stays open until the pass has gone through and the
        // record is written. An unchanged record skips both this and the question.
        if (cancel_action == CancelAction::Save) {
            window_.accept_all();
            return ResultGoOn;
        }
        if (cancel_action == CancelAction::Confirm &&
            rt::message("Are you sure you want to abandon your changes?", "Confirm Cancel",
                        rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                        rt::Button::No) != rt::Button::Yes)
            return ResultStay;
    }
    // A batch insert that saved records answers for them.
    end_window(batch_saved_ ? request::Completed : cancel_response);
    return ResultGoOn;
}

// An accepted entry goes one of three ways. Blank, it is left alone unless it is required or
// pick_when_blank is set; with a key found in the table, the copy step runs; with a key not found,
// the picker opens. A button goes straight to the picker.
int WindowManager::run_lookup(const Lookup& l, bool from_button) {
    auto put_back = [&] {
        if (l.entry) window_.select(l.entry);
        return ResultStay;
    };
    bool pick = from_button;
    if (!from_button && l.entry) {
        const auto& entry = window_.control(l.entry);
        if (blank(entry.value())) {
            if (!l.pick_when_blank && !entry.required()) return ResultGoOn;
            pick = true;
        } else if (l.table) {
            if (l.prime) l.prime();
            if (l.table->fetch(l.key)) {
                if (l.copy) l.copy();
                return ResultGoOn;
            }
            pick = true;
        }
    }
    // Reached without a pick when the entry is filled but the lookup has no table to check it
    // against; the value is accepted as it stands.
    if (!pick) return ResultGoOn;
    // What was typed is taken over before the picker runs, so that RESET afterwards does not show
    // older values in its place.
    UPDATE();
    if (l.prime) l.prime();
    if (RUN(l.picker, request::Select) != request::Completed) return put_back();
    if (l.copy) l.copy();
    RESET(1);
    // The entry is accepted again, outside the pass, so its own rules follow the pick.
    if (l.entry && !in_accept_all()) window_.post(rt::event::Accepted, l.entry);
    return ResultGoOn;
}

int WindowManager::take_history_key() {
    RESTOREFIELD(field());
    return ResultGoOn;
}

void WindowManager::RESTOREFIELD(int control) {
    if (!history_ || !history_file_) return;
    // A field the user may not edit is not edited by its history either.
    if (control <= 0 || control > window_.count()) return;
    if (const rt::Control& c = window_.control(control); !c.usable() || c.readonly()) return;
    for (const auto& hf : history_fields_) {
        if (hf.control != control) continue;
        const auto& def = history_file_->def();
        if (hf.field_index < 0 || hf.field_index >= static_cast<int>(def.fields().size())) return;
        const FieldDef& f = def.field_at(hf.field_index);
        // Moves a single field from the history record into the file's buffer; the rest of the
        // current record is untouched.
        f.set(history_file_->buffer(), f.get(history_->record()));
        window_.display(control);
        return;
    }
}

int WindowManager::TAKESELECTED() {
    return ResultGoOn;
}
int WindowManager::TAKENEWSELECTION() {
    return ResultGoOn;
}
int WindowManager::TAKEREJECTED() {
    return ResultGoOn;
}
int WindowManager::TAKEFIELDEVENT() {
    return ResultGoOn;
}

int WindowManager::TAKEWINDOWEVENT() {
    int code = event();
    int r = ResultGoOn;
    switch (code) {
        case rt::event::OpenWindow:
            OPEN();
            break;
        case rt::event::Completed:
            r = complete();
            break;
        case rt::event::CloseWindow:
            r = TAKECLOSEEVENT();
            break;
        case rt::event::GainFocus:
            if (rights_) rights_->reread(*this);
            break;
        case rt::event::OutsideReload:
            for (WindowComponent* c : components_) c->reset(true);
            break;
        case rt::event::PostOpenReload:
            if (reload_after_open) {
                reload_after_open = false;
                for (WindowComponent* c : components_) c->reset(true);
            }
            break;
        default:
            break;
    }
    // Every component sees the event even after a refusal. The first answer other than ResultGoOn
    // is the one kept.
    for (WindowComponent* c : components_) {
        int cr = c->take_window_event(code);
        if (cr != ResultGoOn && r == ResultGoOn) r = cr;
    }
    return r;
}

int WindowManager::TAKECLOSEEVENT() {
    // When the window is already ending or saved, its response is settled, and asking again would
    // let the user undo a finished save.
    if (ending_ || completed_ || !update_file || request == request::View) return ResultGoOn;
    // The close box of a form acts as Cancel.
    if (cancel_action == CancelAction::Confirm && request != request::Delete && record_changed() &&
        rt::message("Are you sure you want to abandon your changes?", "Confirm Cancel", rt::Icon::Question,
                    rt::Button::Yes | rt::Button::No, rt::Button::No) != rt::Button::Yes)
        return ResultStay;
    // Records saved earlier in a batch insert stay saved, so the caller is told Completed even
    // though the last one was abandoned.
    response = batch_saved_ ? request::Completed : cancel_response;
    return ResultGoOn;
}

// The accept-all pass went through: the write and what the procedure adds
// around it run in one transaction.
int WindowManager::complete() {
    if (!update_file) {
        // Without an update file there is nothing to write, so the handler runs outside a
        // transaction and its answer decides whether the window closes.
        int r = TAKECOMPLETED();
        if (r == ResultGoOn) end_window(request::Completed);
        return r;
    }
    int r = ResultStay;
    {
        db::Transaction tx(connection());
        // From here to the reset below, show_error and notify queue their messages instead of
        // showing them.
        writing_ = true;
        try {
            r = TAKECOMPLETED();
        } catch (const db::DbError& e) {
            ErrorStatusClass::current().set(errc::kFileError, e.what(), e.driver_message(), e.code());
            report_write_failure();
            r = ResultStay;
        } catch (...) {
            // The exception leaves this function, so flag and queue are put right first; messages
            // of a write that broke off are dropped.
            writing_ = false;
            pending_.clear();
            throw;
        }
        writing_ = false;
        try {
            // The entry goes in the same transaction as the write. If the commit fails, the row is
            // still on record as provisional and KILL can remove it.
            if ((r == ResultGoOn || r == ResultEndWindow) && primed_insert_) forget_provisional(*update_file);
            if (r == ResultGoOn || r == ResultEndWindow)
                tx.commit();
            else
                tx.rollback();
        } catch (const db::DbError& e) {
            // Not saved (the database went away at the commit): the form stays as typed.
            ErrorStatusClass::current().set(errc::kFileError, e.what(), e.driver_message(), e.code());
            report_write_failure();
            r = ResultStay;
        }
    }
    // Shown after the transaction's block, on failure as well: this is where the user learns why a
    // write was refused.
    flush_pending();
    if (r != ResultGoOn && r != ResultEndWindow) return r;
    // From now on KILL leaves the record alone, and the row numbered at the start is an ordinary
    // saved one.
    completed_ = true;
    primed_insert_ = false;
    response = request::Completed;
    // Only a committed record becomes history, so the history key never brings back values from a
    // refused write.
    if (history_ && history_file_) history_->save_from(history_file_->buffer());
    if (request == request::Insert && insert_action == InsertAction::Batch) {
        // Insert-and-stay: the next record is primed in the same window.
        completed_ = false;
        // completed_ is false again because the next row may still be abandoned and removed by
        // KILL; this flag remembers that something was saved.
        batch_saved_ = true;
        // next_record_primed is called only when priming worked; a failure has already been
        // reported by prime_insert.
        if (prime_insert() == ResultGoOn) next_record_primed();
        if (first_field) window_.select(first_field);
        return ResultStay;
    }
    end_window(request::Completed);
    return r;
}

int WindowManager::TAKECOMPLETED() {
    return write_record();
}

int WindowManager::write_record() {
    if (!update_file || request == request::View) return ResultGoOn;
    // A row numbered when the form opened is already in the table, so finishing that insert is an
    // update. An insert without an auto-numbered key is written here for the first time.
    Level l = (request == request::Insert && !primed_insert_) ? update_file->try_insert()
                                                              : update_file->try_update();
    if (l != Level::Benign) {
        report_write_failure();
        return ResultStay;
    }
    return ResultGoOn;
}

// ---- RESET, UPDATE, pickers ----------------------------------------------------------------

void WindowManager::RESET(rt::BYTE force) {
    forced_reset += force;
    // During the pass the components are not reset, but the controls are still shown afresh.
    if (!in_accept_all())
        for (WindowComponent* c : components_) c->reset(force != 0);
    window_.display();
}

void WindowManager::UPDATE() {
    for (WindowComponent* c : components_) c->update();
    window_.update();
}

rt::BYTE WindowManager::RUN(int number, rt::BYTE req) {
    // A view changes nothing, so it opens no picker, and its lookups get the same answer as after
    // a cancelled pick.
    if (request == request::View) return request::Cancelled;
    for (auto& p : pickers_) {
        if (p.first != number) continue;
        // Set right before the call, since the window called copies the request and clears both
        // bytes in its own INIT.
        frame_request() = req;
        frame_response() = 0;
        auto procedure = p.second;  // the call may register further pickers
        procedure();
        // Returns without using p again: pickers added during the call may have moved the list.
        return frame_response();
    }
    // An unregistered number answers as if the user had cancelled, so run_lookup puts the cursor
    // back on the entry.
    return request::Cancelled;
}

}  // namespace af
