// list_procedure.h: the one shell of list and picker windows. A procedure
// declares its window as data (caption, the controls above the lists, the
// locator and sort controls, its lists with their tables, joins, columns,
// carried fields, fixed conditions and links, the sort choices,
// its buttons, the print button, the tables it opens, rights, the update form)
// and adds hooks named after moments; the shell builds the window, the window
// manager, the lists, the locator, the toolbar and the resizer, sets the
// request globals, runs the window and leaves the answer in GLOBALRESPONSE.
//
//   static const suite::ListWindow kWindow{
//       .procedure = "TRPTRType", .caption = "AR Transaction Type",
//       .lists = {{.table = &RPTRTYPE,
//                  .format = "25L(2)|M~Type~@s5@99L(2)|M~Description~@s40@",
//                  .columns = {"RPT1:TrType", "RPT1:Description"},
//                  .carried = {"RPT1:Numbering"},
//                  .filter = "RPT1.\"RP_\" = 1"}},
//       .sorts = {{"Type", "RPT1:TrType"}, {"Description", "RPT1:Description"}},
//       .buttons = {{"?Numbering", "Numbering"}},
//       .print = {"1510036", "Master AR Transaction Type"},
//       .form = fRPTRType,
//       .rights = &kRights};
//
//   void TRPTRType() {
//       suite::ListProcedure list(kWindow);
//       list.on_new_selection([](suite::ListProcedure& l) {
//           l.disable("?Numbering", l.list().value("RPT1:Numbering") == rt::Value("1"));
//       });
//       list.on_accepted("?Numbering", [](suite::ListProcedure& l) { l.call(TRPNumbering); });
//       list.run();
//   }
//
// Opened with SelectRecord a double-click or "&Select" (where it is shown)
// leaves the highlighted row of the first list in the buffers of its tables
// and answers RequestCompleted; Exit, Esc and the close box answer RequestCancelled.
// Opened with any other request (a menu) the window is a plain list: it picks
// nothing and, without an update form, opens nothing. Further lists only show:
// a detail list follows the highlighted row of its master (its filter is the
// link, "1 = 2" while the master has no row).
//
// A window of linked tabs declares `tabs` instead of `lists`: a sheet whose
// tab i holds list i and the tab's buttons; each list after the first follows
// the highlighted row of its master on a tab before, and inserts, changes and
// deletes through its own buttons and form. Such lists behave as the levels of
// a tree: without a current row a list clears its table's record (a form
// opened on the level below never takes a parent of another branch), it
// re-reads its rows before it deletes, and after its form returns it puts the
// master's highlighted row back into the master's record. No locator or sort
// controls; below the sheet come `buttons`, the select button and Exit.
//
// Hooks, the same moments as in the other shells:
//   on_open           the window is open, the lists have not read yet
//   on_new_selection  the highlighted row of the first list may have changed
//                     (the locator, a click, a reload), the first at opening
//   on_accepted(use)  a control accepted, after the frame's and the lists' handling
//   on_close          the window closes, whatever the answer
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appframe/windowmanager.h"
#include "runtime/window.h"
#include "suite/frame_rights.h"
#include "suite/vxmsql1.h"

namespace suite {

struct ListColumnSpec {
    ListColumnSpec(const char* field) : field(field) {}
    ListColumnSpec(std::string field, std::string picture = {}, std::string header = {})
        : field(std::move(field)), picture(std::move(picture)), header(std::move(header)) {}
    std::string field;    // "RPT1:TrType"
    std::string picture;  // used when the list derives its FORMAT
    std::string header;   // the field's name when empty
};

struct ListJoin {
    const af::TableBase* table = nullptr;
    std::vector<std::pair<std::string, std::string>> on;  // {joined field, linking label}
    bool inner = false;
};

struct ListSort {
    std::string text;   // "Description"
    std::string field;  // "RPT1:Description"
};

struct ListButton {
    std::string use;  // "?Numbering"
    std::string text;
    std::string tip;
    std::string icon;
};

// The print button: "&Print" prints the report by id. The shell opens the
// print tables with the window and resets the report object when it closes.
struct ListPrint {
    std::string report_id;  // "1510036"; no print button when empty
    std::string title;
    std::string use = "?Print";
    std::string text = "&Print";
};

// One list of the window.
struct ListSpec {
    std::string id = "SQL1";  // under which the column layout is kept
    std::string use;          // the list control; "?LIST", "?LIST2" ... when empty
    const af::TableBase* table = nullptr;
    // The list's FORMAT; derived from the columns' pictures when empty.
    std::string format;
    std::vector<ListColumnSpec> columns;  // the field of each FORMAT column, in order
    std::vector<std::string> carried;     // kept in the row, not shown
    std::vector<std::string> selected;    // only read into the buffers on a pick
    std::vector<ListJoin> joins;          // joined tables, in order
    std::string filter;                   // fixed condition, SQL on prefix-qualified columns
    std::string where;                    // a further condition
    std::string order;                    // the first sort field; the first sort choice when empty
    std::string reset_order;              // where RESETSORTCOLUMN goes back to
    // A detail list: it follows the highlighted row of list `master` on the
    // pairs {detail field, master field}.
    int master = -1;
    std::vector<std::pair<std::string, std::string>> link;
    bool save_format = false;  // the user's column layout is kept
    std::string tip = "Browsing Records";
    int x = 0, y = 0, w = 0, h = 0;
    int rows = 10;
};

// The buttons that insert, change and delete in a tab's list.
struct ListUpdate {
    std::string insert, change, remove;
};

// One tab of a window of linked tabs.
struct ListTab {
    std::string text;                 // the tab's caption
    std::string use;                  // the tab's use label; none when empty
    ListSpec list;                    // list.master and list.link: the list it follows
    std::vector<ListButton> buttons;  // on the tab after the list
    ListUpdate update;                // its insert, change and delete buttons, anywhere in the window
    std::function<void()> form;       // what the update buttons open
};

struct ListWindow {
    std::string procedure;  // for the error reporter, the lists and the saved column layout
    std::string caption = "Browse Records...";
    std::string icon = "qmt-gear.ico";
    int width = 0, height = 0;
    // Controls above the locator: prompts and values shown only.
    std::vector<rt::ControlDef> head;
    // "&Search:", "Clear Locator" and the locator entry.
    bool locator = true;
    std::string locator_picture = "@s25";
    std::string clear_icon = "CLEAR.GIF";
    // The locator searches every list, not only the first: given to the
    // later lists first, then to the first.
    bool locator_every_list = false;
    // "Sort By:", the sort list and the sort button (with the locator or alone).
    bool sort = true;
    bool sort_first = false;  // the sort controls before the locator controls
    std::vector<ListSort> sorts;
    // Controls between the locator and sort controls and the lists.
    std::vector<rt::ControlDef> above;
    std::vector<ListSpec> lists;
    // When not empty, the lists sit on the one tab of this caption, in the sheet `sheet`.
    std::string lists_tab;
    // Controls after the lists, before the buttons: the highlighted row's details.
    std::vector<rt::ControlDef> below;
    // The hidden "&Insert", "&Change" and "&Delete" of the design (none in some windows).
    bool update_buttons = true;
    // Their texts, where a window names them otherwise.
    std::string insert_text = "&Insert", change_text = "&Change", delete_text = "&Delete";
    // "&Select" created hidden: a row is picked by a double-click only.
    bool select_hidden = false;
    std::vector<ListButton> buttons;     // between "&Select" and "E&xit" (linked tabs: before "&Select")
    std::string select_use = "?SELECT";  // no select button when empty
    std::string exit_use = "?EXIT";
    std::string exit_text = "E&xit";
    std::string exit_icon;
    // Exit ends the window with this answer, RequestCancelled when picking;
    // 0: Exit and Esc cancel as the close box does.
    rt::BYTE exit_answer = 0;
    // The sheet of linked tabs, instead of `lists`.
    std::string sheet = "?CurrentTab";
    std::vector<ListTab> tabs;
    // The locator entry, not the list, has the focus when opened to pick.
    bool locator_focus = false;
    ListPrint print;
    // Tables the window opens and closes besides its lists' (scratch tables its hooks read).
    std::vector<const af::TableBase*> tables;
    // The update form: wires Insert, Change and Delete of the first list.
    std::function<void()> form;
    // The procedure's rights (a namespace-scope declaration); none when null.
    const RightsList* rights = nullptr;

    // The first list, made when there is none yet (declarations built in code).
    ListSpec& first() {
        if (lists.empty()) lists.emplace_back();
        return lists.front();
    }
};

class ListProcedure {
  public:
    using Hook = std::function<void(ListProcedure&)>;

    // `rights` stands in for the declared rights (a procedure's own hooks).
    explicit ListProcedure(const ListWindow& window, af::WindowRights* rights = nullptr);
    ~ListProcedure();
    ListProcedure(const ListProcedure&) = delete;
    ListProcedure& operator=(const ListProcedure&) = delete;

    ListProcedure& on_open(Hook hook);
    ListProcedure& on_new_selection(Hook hook);
    ListProcedure& on_accepted(std::string use, Hook hook);
    ListProcedure& on_close(Hook hook);
    // Any event of a control other than the first list (a sheet's new tab).
    ListProcedure& on_field_event(std::string use, Hook hook);
    // Per row while the first list reads it (the row is in the buffers): icons and colours.
    ListProcedure& on_update_queue(std::function<void(VXMSQL1&)> hook);
    // The same for list i while it reads its rows (a detail list's icons).
    ListProcedure& on_update_queue(size_t i, std::function<void(VXMSQL1&)> hook);
    // Replaces the call of the form (CALLUPDATE); the list reloads as usual.
    ListProcedure& on_call_update(std::function<rt::BYTE(ListProcedure&, rt::BYTE request)> hook);
    // Runs before list i's form is called with a request (linked tabs).
    ListProcedure& before_update(size_t i, std::function<void(ListProcedure&, rt::BYTE request)> hook);
    // A further component of the window (a drop list), set up with it.
    ListProcedure& add(af::WindowComponent& component);

    // Runs the window; GLOBALRESPONSE holds the answer afterwards.
    rt::BYTE run();

    // ---- while it runs ----
    rt::Window& window();
    VXMSQL1& list(size_t i = 0);
    size_t lists() const;
    af::WindowManager& manager();
    rt::BYTE request();
    // The declared rights at work (guards, flags, the mask); null without.
    // Guards and flags are set before run().
    FrameRights* rights() { return declared_rights_.get(); }
    void disable(std::string_view use, bool on = true);
    void hide(std::string_view use, bool on = true);
    // A button that opens another procedure on the highlighted row: the row
    // becomes current, the procedure runs, the list is reset (forced when the
    // call may have changed its rows).
    void call(const std::function<void()>& procedure, bool reload = false);
    // One more term of list i's fixed condition, joined by AND.
    void add_filter(const std::string& term, size_t i = 0);
    // One more term of list i's further condition, joined by AND.
    void add_where(const std::string& term, size_t i = 0);
    // The locator starts with this text; the list is positioned on it once loaded.
    void start_at(const std::string& text);
    // The first list starts sorted on this field.
    void sort_by(const std::string& label);

    // The window the shell builds for a declaration.
    static rt::WindowDef window_def(const ListWindow& window);
    // The list control of list i ("?LIST", "?LIST2" ...).
    static std::string list_use(size_t i);
    // The lists of a declaration: its tabs' or its own.
    static std::vector<const ListSpec*> specs(const ListWindow& window);
    // The declarations run in this process, the first of each procedure, with
    // each list's conditions as its window last opened them: what checks over
    // every list, such as the indexes their orders need, go through.
    static std::vector<ListWindow> declarations();

  private:
    class Manager;
    class List;
    struct Running;

    const ListWindow& def_;
    std::unique_ptr<FrameRights> declared_rights_;
    af::WindowRights* rights_;
    std::vector<Hook> open_hooks_, selection_hooks_, close_hooks_;
    std::vector<std::pair<std::string, Hook>> accepted_, field_events_;
    std::function<void(VXMSQL1&)> update_queue_;
    std::vector<std::pair<size_t, std::function<void(VXMSQL1&)>>> list_update_queue_;
    std::function<rt::BYTE(ListProcedure&, rt::BYTE)> call_update_;
    std::vector<std::pair<size_t, std::function<void(ListProcedure&, rt::BYTE)>>> before_update_;
    std::vector<af::WindowComponent*> extra_;
    std::string start_text_;
    Running* running_ = nullptr;
};

}  // namespace suite
