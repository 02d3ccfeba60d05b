// picker.h: the frame of the module's lists and pickers. A procedure declares
// its window once as data (caption, the controls above the lists, locator and
// sort controls, its lists with their tables, joins, columns, carried fields,
// fixed conditions and links, the sort choices, rights, the update form) and
// adds hooks for what it reads when it opens; the frame builds the window, the
// window manager, the lists, the locator, the toolbar and the resizer, runs the
// window and leaves the answer in GLOBALRESPONSE:
//
//   static const lookup::PickerWindow kWindow{
//       .procedure = "SelectDispatch", .caption = "Browse Records...", .width = 245, .height = 155,
//       .locator = false,
//       .lists = {{.table = &QZDISPATCH,
//                  .format = "40L(2)|M~DispatchID~@s10@100L(2)|M~Description~@s25@",
//                  .columns = {"QZD2:DispatchID", "QZD2:Description"}}}};
//
//   void SelectDispatch() { lookup::Picker(kWindow).run(); }
//
// Opened with SelectRecord a double-click (or "&Select" where it is shown)
// leaves the highlighted row of the first list in the buffers of its tables
// and answers RequestCompleted; Exit, Esc and the close box answer
// RequestCancelled. Opened with any other request (a menu) the window is a
// plain list: it picks nothing and, without an update form, opens nothing.
// Further lists only show: a detail list follows the highlighted row of its
// master (its filter is the link, "1 = 2" while the master has no row).
// Used by every list and picker of the lookups and the inquiries.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appframe/windowmanager.h"
#include "runtime/window.h"
#include "suite/frame_rights.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/vxmsql1.h"

namespace debko::lookup {

struct PickerList {
    std::string id = "SQL1";
    const af::TableBase* table = nullptr;
    std::string format;                  // the list's FORMAT
    std::vector<std::string> columns;    // the field of each FORMAT column, in order
    std::vector<std::string> carried;    // kept in the row, not shown
    std::vector<std::string> selected;   // only read into the buffers on a pick
    std::vector<suite::ListJoin> joins;  // joined tables, in order
    std::string filter;                  // fixed condition, SQL on prefix-qualified columns
    std::string where;                   // a further condition
    // A detail list: it follows the highlighted row of list `master` on the
    // pairs {detail field, master field}.
    int master = -1;
    std::vector<std::pair<std::string, std::string>> link;
    bool save_format = false;  // the user's column layout is kept
    std::string tip = "Browsing Records";
    int x = 0, y = 0, w = 0, h = 0;
    int rows = 10;
};

struct PickerWindow {
    std::string procedure;  // for the error reporter and the lists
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
    std::vector<suite::ListSort> sorts;
    // Controls between the locator and sort controls and the lists.
    std::vector<rt::ControlDef> above;
    std::vector<PickerList> lists;
    // The hidden "&Insert", "&Change" and "&Delete" of the design (none in some windows).
    bool update_buttons = true;
    // "&Select" created hidden: a row is picked by a double-click only.
    bool select_hidden = false;
    std::string exit_text = "E&xit";
    std::string exit_icon;
    // The locator entry, not the list, has the focus when opened to pick.
    bool locator_focus = false;
    const suite::RightsList* rights = nullptr;
    // The update form: wires Insert, Change and Delete of the first list.
    std::function<void()> form;
};

class Picker {
  public:
    using Hook = std::function<void(Picker&)>;

    explicit Picker(const PickerWindow& def);
    ~Picker();
    Picker(const Picker&) = delete;
    Picker& operator=(const Picker&) = delete;

    // The window has opened, the lists have not read yet: what the procedure
    // reads when it opens (conditions from the caller's buffers, the caption,
    // a start position, bindings of the controls above the lists).
    Picker& on_open(Hook hook);
    // A control accepted, after the lists' and the frame's handling.
    Picker& on_accepted(std::string use, Hook hook);
    // Per row while the first list fills it (icons).
    Picker& on_update_queue(std::function<void(suite::VXMSQL1&)> hook);

    // Runs the window; GLOBALRESPONSE holds the answer afterwards.
    rt::BYTE run();

    // ---- while it runs ----
    rt::Window& window();
    suite::VXMSQL1& list(size_t i = 0);
    af::WindowManager& manager();
    rt::BYTE request();
    suite::FrameRights* rights() { return rights_.get(); }
    // One more term of list i's fixed condition, joined by AND.
    void add_filter(const std::string& term, size_t i = 0);
    // One more term of list i's further condition, joined by AND.
    void add_where(const std::string& term, size_t i = 0);
    // The locator starts with this text; the list is positioned on it once loaded.
    void start_at(const std::string& text);
    // The first list starts sorted on this field.
    void sort_by(const std::string& label);

    // The window the frame builds for a declaration.
    static rt::WindowDef window_def(const PickerWindow& def);

  private:
    class Manager;
    class List;
    struct Running;

    const PickerWindow& def_;
    std::unique_ptr<suite::FrameRights> rights_;
    std::vector<Hook> open_hooks_;
    std::vector<std::pair<std::string, Hook>> accepted_;
    std::function<void(suite::VXMSQL1&)> update_queue_;
    std::string start_text_;
    Running* running_ = nullptr;
};

}  // namespace debko::lookup
