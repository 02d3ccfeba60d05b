// list_procedure.h: the ready shell of list and picker procedures. A procedure
// declares its window as data (table, columns, filter, sort choices, buttons,
// the form it opens) and adds hooks named after moments; the shell builds the
// standard list window ("&Search:", "Clear Locator", the locator, "Sort By:",
// the sort list and button, the list, "&Insert", "&Change", "&Delete",
// "&Select", its own buttons, "E&xit"), the window manager, the list with its
// locator, the toolbar and the resizer, and answers in GLOBALRESPONSE.
//
//   static const suite::ListWindow kWindow{
//       .procedure = "TRPTRType", .caption = "AR Transaction Type", .table = &RPTRTYPE,
//       .format = "25L(2)|M~Type~@s5@99L(2)|M~Description~@s40@",
//       .columns = {{"RPT1:TrType"}, {"RPT1:Description"}},
//       .carried = {"RPT1:Numbering"},
//       .filter = "RPT1.\"RP_\" = 1",
//       .sorts = {{"Type", "RPT1:TrType"}, {"Description", "RPT1:Description"}},
//       .buttons = {{"?Numbering", "Numbering"}},
//       .form = fRPTRType,
//       .rights = &kRights};
//
//   void TRPTRType() {
//       suite::ListProcedure list(kWindow);
//       list.on_list_event([](suite::ListProcedure& l) {
//           l.disable("?Numbering", l.list().value("RPT1:Numbering") == rt::Value("1"));
//       });
//       list.on_accepted("?Numbering", [](suite::ListProcedure& l) { l.call(TRPNumbering); });
//       list.run();
//   }
//
// Procedures with more than the shell offers derive from af::WindowManager and
// VXMSQL1 themselves; the shell is that same code written once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appframe/windowmanager.h"
#include "suite/frame_rights.h"
#include "suite/vxmsql1.h"

namespace suite {

struct ListColumnSpec {
    std::string field;    // "RPT1:TrType"
    std::string picture;  // used when the window derives its FORMAT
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
};

struct ListWindow {
    std::string procedure;  // for the error reporter and the saved column format
    std::string caption;
    const af::TableBase* table = nullptr;
    // The list's FORMAT; derived from the columns' pictures when empty.
    std::string format;
    std::vector<ListColumnSpec> columns;  // one per FORMAT column, in order
    std::vector<std::string> carried;     // fields the rows carry without showing them
    std::vector<ListJoin> joins;
    std::string filter;  // fixed condition (SQL on prefix-qualified columns)
    std::string where;   // a further condition
    std::vector<ListSort> sorts;
    std::string order;    // the first sort field; the first sort choice when empty
    bool locator = true;  // the locator and sort controls
    std::string locator_picture = "@s25";
    std::vector<ListButton> buttons;  // between "&Select" and "E&xit"
    // The update form: wires Insert, Change and Delete (hidden without it).
    std::function<void()> form;
    bool save_format = false;
    std::string list_id = "SQL1";
    int rows = 10;  // rows the list shows
    int width = 0, height = 0;
    // The procedure's rights (a namespace-scope declaration); none when null.
    const RightsList* rights = nullptr;
};

class ListProcedure {
  public:
    using Hook = std::function<void(ListProcedure&)>;

    // `rights` stands in for the declared rights (a procedure's own hooks).
    explicit ListProcedure(const ListWindow& window, af::WindowRights* rights = nullptr);
    ~ListProcedure();
    ListProcedure(const ListProcedure&) = delete;
    ListProcedure& operator=(const ListProcedure&) = delete;

    // After the window opened and the list loaded (the procedure's own start-up).
    ListProcedure& on_init(Hook hook);
    // Every field event of the list (the highlighted row may have changed),
    // the first when the list takes the focus at opening.
    ListProcedure& on_list_event(Hook hook);
    // A control accepted, after the frame's and the list's handling.
    ListProcedure& on_accepted(std::string use, Hook hook);
    // Per row while it is read (the row is in the buffers): icons and colours.
    ListProcedure& on_update_queue(std::function<void(VXMSQL1&)> hook);
    // Replaces the call of the form (CALLUPDATE); the list reloads as usual.
    ListProcedure& on_call_update(std::function<rt::BYTE(ListProcedure&, rt::BYTE request)> hook);
    // A further component of the window (a drop list), set up with it.
    ListProcedure& add(af::WindowComponent& component);

    // Runs the window; GLOBALRESPONSE holds the answer afterwards.
    rt::BYTE run();

    // While it runs.
    rt::Window& window();
    VXMSQL1& list();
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

    // The window the shell builds for a declaration (tests and procedures that
    // add controls of their own start from it).
    static rt::WindowDef window_def(const ListWindow& window);

  private:
    class Manager;
    class List;
    struct Running;

    const ListWindow& def_;
    std::unique_ptr<FrameRights> declared_rights_;
    af::WindowRights* rights_;
    std::vector<Hook> init_hooks_, list_hooks_;
    std::vector<std::pair<std::string, Hook>> accepted_;
    std::function<void(VXMSQL1&)> update_queue_;
    std::function<rt::BYTE(ListProcedure&, rt::BYTE)> call_update_;
    std::vector<af::WindowComponent*> extra_;
    Running* running_ = nullptr;
};

}  // namespace suite
