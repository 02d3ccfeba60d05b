// The UI behind a session: a channel of user actions in and window states out.
//
// A session is one user's run of the module (one desktop run in the
// original): its procedures run on session threads started through the
// channel, each with its own window stack. When a procedure's event loop
// needs the next event it publishes the state of its thread (every open
// window, its controls, values and properties, the visible rows of each
// list, the focused control, an open message box) and blocks. A driver on
// another thread (the headless UI of the tests, the host's HTTP handler)
// sends one action and gets the new state once every thread of the session
// waits for input again or has ended, or a "busy" answer when its time limit
// passes first. Module code never sees which driver runs it.
//
// The published state is plain data (strings, numbers, vectors), so the host
// turns it into JSON without knowing the controls' C++ types.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/binding.h"
#include "runtime/thread.h"

namespace rt {

struct ColumnState {
    int number = 0;  // from 1
    std::string header;
    int width = 0;  // dialog units; 0 hides the column
    std::string align = "L";
    std::string picture;
    bool icon = false;  // shows the row's icon for this column
};

struct RowState {
    std::vector<std::string> cells;  // formatted texts, one per column
    std::vector<std::string> icons;  // per column, "" for none (may be shorter than cells)
    std::string colour;              // text colour, "" for the default
    std::string background;
};

// What a paged list knows of where its rows stand: the 1-based position of
// the first row in view (0 when not known), the rows in view, whether rows come
// before and after them, and the rows in all (-1 when not known).
struct PagerState {
    long first = 0;
    long count = 0;
    bool more_before = false;
    bool more_after = false;
    long total = -1;
};

struct ControlState {
    int number = 0;
    int parent = 0;  // the sheet, tab, group or option that holds it; 0 for the window
    std::string use;
    std::string kind;   // "entry", "button", "list" ... (docs/windows.md)
    std::string text;   // caption, prompt or button text
    std::string value;  // the bound value as shown (formatted by the picture)
    std::string picture;
    std::string tip;
    int key = 0;  // own key code, 0 for none
    bool required = false;
    bool disabled = false;  // own flag or the rights layer
    bool hidden = false;
    bool readonly = false;
    bool secret = false;  // bound to a secret: typed masked, its value never shown
    bool skip = false;
    bool usable = true;    // visible and enabled, its containers and tab included
    bool checked = false;  // check boxes and radios
    int x = 0, y = 0, width = 0, height = 0;
    // Drop lists, drop combos, options: the texts offered.
    std::vector<std::string> choices;
    // Lists and drop lists: the selected row (absolute, from 1; 0 none);
    // sheets: the current tab (from 1).
    long selected = 0;
    std::vector<ColumnState> columns;
    std::vector<RowState> rows;       // the visible rows
    long first_row = 0;               // position of rows[0]
    long total_rows = -1;             // -1 when the list does not know
    std::vector<std::string> tabs;    // sheets: the tab captions
    std::optional<PagerState> pager;  // lists whose rows are read a page at a time
};

struct WindowState {
    int id = 0;  // unique in the process; actions name windows by it
    int thread = 0;
    std::string label;
    std::string caption;
    std::string status;  // the status line's note, "" for none
    std::string font;
    int font_size = 0;
    std::string icon;
    int width = 0, height = 0;
    std::vector<ControlState> controls;  // in window order: controls[i].number == i + 1
    int focused = 0;                     // control number, 0 for none
    bool waiting = false;                // the top window of its thread, which waits for input
};

struct MessageState {
    int thread = 0;
    int window = 0;    // the window it shows over, 0 for none
    std::string text;  // as given, "|" marking line breaks
    std::vector<std::string> lines;
    std::string title;
    std::string icon;                  // "", "hand", "question", "exclamation", "information"
    std::vector<std::string> buttons;  // "Ok", "Yes", "No", "Abort", "Retry", "Ignore", "Cancel", "Help"
    std::string default_button;
    bool stop = false;  // the stop dialog: "Abort" ends the session's procedures, "Ignore" goes on
};

// A document a procedure produced for the user (a report's preview or a
// direct print): a PDF on the host's disk that the UI shows in the browser.
// The host serves it only to the session that produced it, by id.
struct DocumentState {
    uint64_t id = 0;  // unique in the process, from 1
    int thread = 0;
    int window = 0;                                               // the window it was shown over, 0 for none
    std::string path;                                             // the PDF file
    std::string title;                                            // the preview's title
    std::string report;                                           // what was loaded: the template's name
    std::vector<std::pair<std::string, std::string>> parameters;  // as given, in order
    long permission = 0;                                          // the print permission the caller passed
    bool printable = false;                                       // the preview offers print
    bool downloadable = false;                                    // the preview offers download
    bool direct = false;  // printed without a preview: the UI prints at once
    int copies = 1;
};

struct ThreadState {
    int thread = 0;
    std::vector<WindowState> windows;  // bottom to top
    std::optional<MessageState> message;
};

struct UiState {
    uint64_t version = 0;                  // grows with every publication
    std::vector<WindowState> windows;      // every open window: threads in start order, each bottom to top
    std::vector<MessageState> messages;    // open message boxes, at most one per thread
    int active = 0;                        // the window the user is on, 0 for none
    bool busy = false;                     // a thread is still working
    bool finished = false;                 // no thread runs any more
    std::vector<std::string> failures;     // what ended a thread abnormally (an exception's text)
    std::vector<DocumentState> documents;  // every document shown in the session, oldest first

    const WindowState* window(int id) const;
    const WindowState* active_window() const;
    // The message box the user sees first (the newest).
    const MessageState* message() const;
};

enum class UiAct {
    Type,         // text typed into control, then the cursor leaves it
    Press,        // a button, check box, radio or region clicked
    Focus,        // the cursor put into a control
    Key,          // key `number` pressed (on `control`, or the focused control)
    RightClick,   // the right mouse key on a control
    DoubleClick,  // a double-click on row `number` of a list
    Choose,       // the entry `text` chosen in a drop list, drop combo or option
    Tab,          // tab `number` of a sheet
    PickRow,      // row `number` of a list clicked
    HeaderClick,  // column header `number` of a list clicked
    MoveColumn,   // column `number` of a list dragged to place `to`
    SizeColumn,   // column `number` of a list given width `to` (dialog units)
    Scroll,       // scroll event `number` (event::ScrollUp ...) on a list
    Close,        // the close box
    Post,         // event `number` sent from outside (1023), to `control` or the window
    Answer,       // button `number` (an rt::Button) of the open message box
    Activate,     // switch to window `window` (another thread's window)
};

struct UiAction {
    UiAct act = UiAct::Post;
    int window = 0;       // 0: the active window (Answer: the newest message box)
    std::string control;  // use label ("?OK"), or "#n" for control number n
    std::string text;
    long number = 0;
    long to = 0;  // MoveColumn: the place; SizeColumn: the width
    // Posted by module code of another thread: delivered to its window even
    // when that window does not wait (it is handled once it is on top).
    bool internal = false;
};

struct UiReply {
    bool ok = true;     // false: the action was refused (error says why) and nothing changed
    bool busy = false;  // the session did not wait again within the time limit
    std::string error;
    UiState state;
};

// One per session. Destroying it ends what still runs and waits for it.
class UiChannel {
  public:
    UiChannel();
    ~UiChannel();
    UiChannel(const UiChannel&) = delete;
    UiChannel& operator=(const UiChannel&) = delete;

    // Starts a procedure on a new session thread; its start hooks run first.
    // Returns the thread's number.
    LONG start(std::function<void()> procedure);

    // Driver side. One action at a time; callers on several threads are
    // served in turn.
    UiReply send(const UiAction& action, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Waits until every thread waits for input or has ended.
    UiReply wait(std::chrono::milliseconds limit = std::chrono::seconds(10));
    UiState state() const;

    // Ends every thread's procedures (as the stop dialog's end does: abort
    // hooks, no further module code, windows closed) and waits for them.
    void end_session(std::chrono::milliseconds limit = std::chrono::seconds(10));

    // How many windows the session may have open at once, counting every
    // window of every thread however it opened; 0: no limit.
    void set_window_limit(int limit);
    int window_limit() const;
    // The windows open in the session's other threads than `thread`.
    int windows_beside(int thread) const;

    // Thread side (used by the runtime's window loop and message boxes).
    // Publishes the thread's state and blocks for its next action. Throws
    // ProceduresEnded when the session ends.
    UiAction take(int thread, ThreadState published);
    // The current action of that thread was refused.
    void refuse(int thread, std::string error);
    // An event for a window of another thread (module code posting across threads).
    bool inject(int window, UiAction action);
    // Ends every thread but the caller's (the stop dialog's end).
    void end_others(int thread);
    bool ending(int thread) const;
    // A document shown by one of the session's threads (runtime/document.h).
    void publish_document(DocumentState document);

  private:
    struct ThreadRec;
    bool idle_locked() const;
    UiState compose_locked() const;
    int active_window_locked() const;
    ThreadRec* thread_of_window_locked(int window);

    mutable std::mutex mutex_;
    std::condition_variable changed_;  // a thread published, took an action or ended
    std::mutex send_mutex_;            // one driver action at a time
    std::map<int, std::unique_ptr<ThreadRec>> threads_;
    std::vector<int> recent_;  // threads by last activation, newest last
    std::vector<ThreadHandle> handles_;
    std::vector<std::string> failures_;
    std::vector<DocumentState> documents_;
    int starting_ = 0;
    int window_limit_ = 0;
    uint64_t version_ = 0;
    uint64_t action_ = 0;  // number of the driver's current action
    std::string refusal_;
};

class Window;

namespace detail {
// The calling thread's UI state: its session, its window stack (bottom to
// top), the names it binds for the evaluator, an open message box.
struct ThreadUi {
    UiChannel* channel = nullptr;
    int thread = 0;
    std::vector<Window*> stack;
    NameTable names;
    std::optional<MessageState> message;
    bool ending = false;
};
ThreadUi& thread_ui();
// Builds the published state of the calling thread (window.cpp).
ThreadState publish_thread();
}  // namespace detail

// The session of the calling thread, or null when it runs without a UI (a
// unit test calling a procedure directly: windows close when they need
// input, message boxes answer with their default, the stop dialog ends).
UiChannel* current_channel();

// Whether the calling thread's session has as many windows open as it may:
// then the text that refuses one more, else empty.
std::string window_refusal();
inline constexpr const char* kWindowLimitTitle = "Too Many Windows";

// The runtime's START: the procedure runs on a new thread of the caller's
// session with its own request globals, buffers, connection and window
// stack. Without a session the thread runs detached. Returns its number.
LONG start_procedure(std::function<void()> procedure);

// Sends an event to a window of any thread of the caller's session (a form
// on its own thread telling a list to reload). False when there is no such
// window.
bool post_to_window(int window, int event, int control = 0);

}  // namespace rt
