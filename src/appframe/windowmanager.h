// windowmanager.h: the window manager every window procedure stands on. A
// procedure builds its window, derives a class from WindowManager (or uses a
// shell of the suite) and answers with RUN():
//
//   struct Manager : af::WindowManager {
//       using WindowManager::WindowManager;
//       int INIT() override { ...; return WindowManager::INIT(); }
//       int TAKEACCEPTED() override { ... }
//   };
//   rt::Window w(kWindow);
//   Manager wm(w, "fRPTRType");
//   GLOBALRESPONSE() = wm.RUN();
//
// The frame does the shared work once: INIT in its order, the event loop with
// dispatch to the overrides and to the window's components (lists, drop lists,
// resizer, toolbar), forms (history, OK/Cancel, captions by request, delete
// without a window, the auto-numbered insert, the accept-all pass and the
// write on completion), pickers by number and the request/response protocol.
// Used by every window of the module, by the suite's list class and shells.
//
// Order of an event (TAKEEVENT): the rights hook; an accepted event of a
// disabled control (31839 = 1, 31257 = 0) is dropped; then
//   accepted:      components' take_accepted (not in the accept-all pass),
//                  rules Phase::Before, TAKEACCEPTED, rules Phase::After, and
//                  in the pass the required check of the control;
//   new selection: components' take_new_selection, TAKENEWSELECTION;
//   selected:      TAKESELECTED;  history key: RESTOREFIELD;
// then, unless one of them returned non-zero, components' take_field_event
// and TAKEFIELDEVENT. Window events go to TAKEWINDOWEVENT, which runs OPEN
// (515), TAKECOMPLETED in one transaction (553), TAKECLOSEEVENT (513), the
// rights re-read (518), and calls reset(true) on every component for 1023 and
// for the one 561 after OPEN found 31749 changed (components need not reload
// for those themselves); then each component's take_window_event. The first
// non-zero result is the event's; ResultEndWindow closes the window (513 is
// posted, so components still see it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "runtime/message.h"
#include "runtime/types.h"
#include "runtime/window.h"

namespace af {

class FileManager;
class RelationManager;
class TableDef;
class TableBase;
class INIClass;
class TranslatorClass;
class ToolbarClass;

// ---- process-wide objects the frame reads ------------------------------------------------

// The request/response pair of the calling thread (the suite's GLOBALREQUEST and
// GLOBALRESPONSE). The suite installs its own; until then the frame keeps a
// per-thread pair of its own.
struct RequestGlobals {
    rt::BYTE& (*request)() = nullptr;
    rt::BYTE& (*response)() = nullptr;
};
void set_request_globals(RequestGlobals globals);
rt::BYTE& frame_request();
rt::BYTE& frame_response();

// The loaded library's process-wide references (LibraryErrors, LibraryIni,
// LibraryTranslator), read by every window when it starts. The library's load
// steps point these at its own references; null pointers read as "none".
struct LibraryReferences {
    ErrorClass* const* errors = nullptr;
    INIClass* const* ini = nullptr;
    TranslatorClass* const* translator = nullptr;
};
void set_library_references(LibraryReferences refs);
ErrorClass* library_errors();
INIClass* library_ini();
TranslatorClass* library_translator();
// The INI file name of LibraryIni ("debko.INI"), "" when there is none.
std::string library_ini_file();

// Request and response numbers the frame uses (the suite names them
// InsertRecord ... RequestCancelled; the values are the protocol's).
namespace request {
inline constexpr rt::BYTE None = 0;
inline constexpr rt::BYTE Insert = 1;
inline constexpr rt::BYTE Change = 2;
inline constexpr rt::BYTE Delete = 3;
inline constexpr rt::BYTE Select = 4;
inline constexpr rt::BYTE View = 6;
inline constexpr rt::BYTE Completed = 1;
inline constexpr rt::BYTE Cancelled = 2;
}  // namespace request

// ---- hook points of the rights integration -------------------------------------------------

// The moments at which a window asks about access rights. The suite's rights
// store implements it; a window without rights has none and every hook is a no-op.
class WindowRights {
  public:
    virtual ~WindowRights() = default;
    // INIT step 3: false refuses the window (the implementation has shown its
    // message); the window answers RequestCancelled and does not open.
    virtual bool allow_open(WindowManager&) { return true; }
    // INIT step 15 and after every event: disable/hide what the mask forbids.
    virtual void apply(WindowManager&) {}
    // TAKEEVENT step 1 (the rights key, Ctrl+F8); non-zero ends the event.
    virtual int take_event(WindowManager&) { return ResultGoOn; }
    // Event 518: read the mask again and make governed controls usable again.
    virtual void reread(WindowManager&) {}
    // SETALERTS: the rights key.
    virtual void set_alerts(WindowManager&) {}
    // Lists' INSERT/CHANGE/DELETE and forms' requests: false refuses.
    virtual bool allow_request(WindowManager&, rt::BYTE /*request*/) { return true; }
};

// ---- form settings -------------------------------------------------------------------------

// What Cancel does with a changed record (the "cancel action").
enum class CancelAction : int {
    Abandon = 0,  // close at once
    Save = 1,     // save as OK would
    Confirm = 2,  // ask before a changed record is abandoned
};

// What a completed insert does.
enum class InsertAction : int {
    Caller = 0,  // the window closes and answers RequestCompleted
    Batch = 1,   // insert-and-stay: the form is primed again and stays open
};

// Where a per-control rule runs relative to the frame's own handling of the
// accepted control, and whether it runs in the accept-all pass.
enum class Phase { Before, After };
enum class InPass { No, Yes };

// A rule returns a result level; ResultStay ends the event (after a refusal).
using Rule = std::function<int()>;

// The "..." lookup and an entry tied to a table, as one pattern. Accepting the
// entry looks its value up in the table; a missing value opens the picker
// (RUN(picker, SelectRecord)); pressing the button opens it at once. A
// completed pick copies the key back (and the shown fields), refreshes and
// re-accepts the entry outside the pass; a cancelled pick puts the cursor back
// on the entry and stays.
struct Lookup {
    int entry = 0;   // the entry holding the key; 0 for a button without entry
    int button = 0;  // the "..." button; 0 for none
    int picker = 0;  // number registered with add_picker
    // The table looked up and the key fetched by (from the buffer the prime fills).
    const TableBase* table = nullptr;
    std::string key;
    // Puts the entry's value into the table's key before fetching/picking.
    std::function<void()> prime;
    // Copies the key and shown fields from the table's buffer into the form.
    std::function<void()> copy;
    // Runs when the entry is blank: true opens the picker (default: a blank
    // entry is accepted as it is unless the control is required).
    bool pick_when_blank = false;
    // The entry is checked in the accept-all pass too (default yes).
    bool in_pass = true;
};

// A record's per-thread history copy. One per form per thread, cleared once per
// thread; a completed save leaves the saved record in it, and the history key
// restores fields from it.
class HistoryCopy {
  public:
    explicit HistoryCopy(const TableDef& def);
    void* record() const { return record_.get(); }
    const TableDef& def() const { return def_; }
    bool saved() const { return saved_; }
    void save_from(const void* buffer);

  private:
    const TableDef& def_;
    std::unique_ptr<void, void (*)(void*)> record_;
    bool saved_ = false;
};
// The calling thread's history copy of `def` for the procedure `name`.
HistoryCopy& history_copy(std::string_view name, const TableDef& def);

// ---- the window manager --------------------------------------------------------------------

class WindowManager {
  public:
    // `procedure` is the name given to the error reporter and to the lists.
    WindowManager(rt::Window& window, std::string procedure);
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // -- virtual operations, in slot order --

    // The event loop (only when INIT returned 0); forms set the caption by request.
    virtual void ASK();
    virtual int INIT();
    virtual int KILL();
    // OPEN: the window shows (after OPEN(WINDOW) in INIT); lists update headers,
    // and a changed 31749 posts 561 with ReloadAfterOpen set.
    virtual void OPEN();
    // Initial values of a new record (the record is clear when it runs).
    virtual void PRIMEFIELDS();
    // Prepares the record for the request before the window opens; non-zero
    // refuses (INIT then returns ResultStay). DeleteRecord is handled here: no
    // window opens.
    virtual int PRIMEUPDATE();
    virtual void RESET(rt::BYTE force = 0);
    // Restores one control's record field from the history copy.
    virtual void RESTOREFIELD(int control);
    // INIT, ASK (when INIT gave 0), KILL; gives the response.
    virtual rt::BYTE RUN();
    // The procedure's pickers by number: RequestCancelled at once when the form
    // itself was opened with ViewRecord; else GLOBALREQUEST := request, call the
    // procedure registered under `number`, return GLOBALRESPONSE.
    virtual rt::BYTE RUN(int number, rt::BYTE request);
    virtual void SETALERTS();
    virtual void SETRESPONSE(rt::BYTE response);
    virtual int TAKEACCEPTED();
    // The accept-all pass went through: write the record (forms); non-zero keeps
    // the window open with nothing written.
    virtual int TAKECOMPLETED();
    virtual int TAKECLOSEEVENT();
    virtual int TAKEEVENT();
    virtual int TAKEFIELDEVENT();
    virtual int TAKENEWSELECTION();
    virtual int TAKEREJECTED();
    virtual int TAKESELECTED();
    virtual int TAKEWINDOWEVENT();
    // The shown selections become the current records (each component's update).
    virtual void UPDATE();

    // -- non-virtual operations used in INIT --

    void ADDITEM(WindowComponent& component);
    void ADDITEM(ToolbarClass& toolbar);
    void ADDITEM(TranslatorClass& translator);
    // A control that closes the window with the given response when pressed.
    void ADDITEM(int control, rt::BYTE response);
    void ADDHISTORYFILE(FileManager& file, HistoryCopy& history);
    // The record field (number from 1, or name) the history key restores in `control`.
    void ADDHISTORYFIELD(int control, int field_number);
    void ADDHISTORYFIELD(int control, std::string_view field);
    void ADDUPDATEFILE(FileManager& file);
    // The table's file manager as the update file and its relation manager as
    // the primary relation (deletes remove side rows with the row).
    void ADDUPDATEFILE(const TableBase& table);

    // -- what the frame fills in INIT (and procedures may read or set before) --

    rt::Window& window() const { return window_; }
    const std::string& procedure_name() const { return procedure_; }
    rt::BYTE request = 0;   // copied from GLOBALREQUEST
    rt::BYTE response = 0;  // given back by RUN
    int first_field = 0;
    ErrorClass* errors = nullptr;           // LibraryErrors unless set
    TranslatorClass* translator = nullptr;  // LibraryTranslator unless set
    ToolbarClass* toolbar = nullptr;
    rt::BYTE vcr_request = 0;
    bool files_opened = false;
    // Forms.
    RelationManager* primary = nullptr;  // the primary relation
    FileManager* update_file = nullptr;  // written on completion
    int ok_control = 0;                  // 0 in view mode
    int ok_button = 0;                   // the OK button whatever the mode
    int cancel_control = 0;
    rt::BYTE cancel_response = request::Cancelled;
    CancelAction cancel_action = CancelAction::Abandon;
    InsertAction insert_action = InsertAction::Caller;
    // A form that asks before its delete itself has the frame delete without asking again.
    bool ask_before_delete = true;
    int history_key = rt::key::History;  // 734; some forms use 584
    // Forms with a message control show the request there instead of the title.
    int message_control = 0;
    // The three request captions; some forms spell them "Record will be Added" ...
    std::string caption_view = "View Record";
    std::string caption_insert = "Record Will Be Added";
    std::string caption_change = "Record Will Be Changed";
    // Window property 31749 as it was at INIT, and the reload after OPEN.
    rt::Value saved_height;
    bool reload_after_open = false;
    // Accepted events of disabled controls (31839 = 1, 31257 = 0) are dropped.
    bool drop_disabled_accepts = true;
    // Count of RESET(force) asked so far.
    int forced_reset = 0;

    // -- helpers for procedures and the shells --

    // Tables INIT opens and KILL closes.
    void use_table(const TableBase& table);
    void use_table(FileManager& file);
    // Per-control rules around the frame's handling of an accepted control.
    void add_rule(int control, Phase phase, Rule rule, InPass in_pass = InPass::No);
    // A picker (or other procedure) the form opens with RUN(number, request).
    void add_picker(int number, std::function<void()> procedure);
    void add_lookup(Lookup lookup);
    void set_rights(WindowRights* rights) { rights_ = rights; }
    WindowRights* rights() const { return rights_; }
    const std::vector<WindowComponent*>& components() const { return components_; }

    // The current event's control and code.
    int field() const { return window_.field(); }
    int event() const { return window_.event().code; }
    int keycode() const { return window_.keycode(); }
    bool in_accept_all() const { return window_.in_accept_all(); }
    // Ends the window after the current event with the given response.
    void end_window(rt::BYTE with_response);
    // The record as primed or read when the form opened differs from the buffer.
    bool record_changed() const;
    // Shows a message through the frame (the error reporter's box, title and
    // "|" line breaks), e.g. for refusals of the frame's own checks.
    void show_error(std::string_view title, std::string_view text);
    // A message box with an OK button. While the record is being written the
    // box waits until the transaction has ended, so no lock is held while the
    // user reads it.
    void notify(std::string_view text, std::string_view title, rt::Icon icon);

  protected:
    // INIT's step for the procedure's own start-up: the window is open, the
    // lists, resizer and rights come after it.
    virtual void window_opened() {}
    // Insert-and-stay: the next record has been primed (and numbered, so its
    // side rows can be listed) after the last one was saved.
    virtual void next_record_primed() {}

    // The frame's handling of each event kind; the virtuals call these and
    // procedures may call them to skip an override in between.
    int dispatch_accepted();
    int run_lookup(const Lookup& lookup, bool from_button);
    int write_record();
    int cancel_form();
    int take_history_key();
    // Completed: TAKECOMPLETED inside one transaction, then close or stay.
    int complete();
    void report_write_failure();
    std::string prompt_of(std::string_view field) const;

  private:
    struct RuleEntry {
        int control;
        Phase phase;
        InPass in_pass;
        Rule rule;
    };
    struct HistoryField {
        int control;
        int field_index;
    };
    struct ControlResponse {
        int control;
        rt::BYTE response;
    };
    struct Pending {
        std::string text, title;
        rt::Icon icon;
        bool via_errors;
    };

    int run_rules(int control, Phase phase);
    int accept_required(int control);
    bool delete_record();
    int prime_insert();
    void remove_primed_insert();

    rt::Window& window_;
    std::string procedure_;
    WindowRights* rights_ = nullptr;
    std::vector<WindowComponent*> components_;
    std::vector<FileManager*> tables_;
    std::vector<RuleEntry> rules_;
    std::vector<std::pair<int, std::function<void()>>> pickers_;
    std::vector<Lookup> lookups_;
    std::vector<ControlResponse> responses_;
    HistoryCopy* history_ = nullptr;
    FileManager* history_file_ = nullptr;
    std::vector<HistoryField> history_fields_;
    // The record as it was when the form opened (Cancel's confirmation).
    std::shared_ptr<void> opened_record_;
    bool primed_insert_ = false;  // the auto-numbered row written at the start
    bool completed_ = false;
    bool batch_saved_ = false;  // insert-and-stay has written a record
    bool ending_ = false;       // the frame itself closes the window
    bool components_ready_ = false;
    bool writing_ = false;  // inside the completion's transaction
    std::vector<Pending> pending_;
    void flush_pending();
};

}  // namespace af
