// level_list.h: what the sales-organisation level windows share on the list
// shell. A level's list carries its "ADD", "Edit" and "Delete" buttons, named
// after the level ("?ADDB", "?EditB", "?DeleteB"); the structure windows show
// the levels below the top on linked tabs, each following the tab before; a
// flat window shows one level alone and grants Insert, Change and Delete to
// its buttons.
#pragma once

#include <string>
#include <vector>

#include "suite/frame_rights.h"
#include "suite/list_procedure.h"

namespace debko {

// The buttons of a level, with the images of the flat lists when `icons`.
std::vector<suite::ListButton> level_buttons(const std::string& level, bool icons = false);
// The same buttons wired to insert, change and delete in the level's list.
suite::ListUpdate level_update(const std::string& level);
// The rights of a window of one level: Access, Insert, Change, Delete.
suite::RightsList level_rights(std::string name);

// A level below the top of a structure window: its rows (the last column the
// parent's id) with the level above joined, following the highlighted row of
// tab `master`. The list is kept and named as `id`, its control "?" + id.
suite::ListTab level_tab(std::string text, const std::string& level, const std::string& id,
                         const af::TableBase& table, std::string format,
                         std::vector<suite::ListColumnSpec> columns, const af::TableBase& parent,
                         const std::string& parent_id, int master, std::function<void()> form);

// A window of one level alone, from the menu: the list on a single tab, its
// buttons on the tab or, with `buttons_below`, under the sheet with images;
// no select button, and Exit answers RequestCompleted.
struct FlatLevel {
    std::string procedure;
    std::string caption;
    std::string icon = "qmt-gear.ico";
    std::string tab;
    std::string tab_use;
    suite::ListSpec list;
    bool buttons_below = false;
    std::function<void()> form;
    const suite::RightsList* rights = nullptr;
};
suite::ListWindow flat_level(FlatLevel level);

}  // namespace debko
