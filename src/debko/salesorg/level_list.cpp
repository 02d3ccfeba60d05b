// level_list.cpp: the shared pieces of the level windows (see level_list.h).
#include "debko/salesorg/level_list.h"

#include "suite/request.h"

namespace debko {

// The control names made here must match those in level_update, which builds them separately from
// the same suffix: "B" gives "?ADDB", "?EditB" and "?DeleteB" in both.
std::vector<suite::ListButton> level_buttons(const std::string& level, bool icons) {
    return {{.use = "?ADD" + level, .text = "ADD", .icon = icons ? "Insert.gif" : ""},
            {.use = "?Edit" + level, .text = "Edit", .icon = icons ? "Edit.gif" : ""},
            {.use = "?Delete" + level, .text = "Delete", .icon = icons ? "Delete.gif" : ""}};
}

suite::ListUpdate level_update(const std::string& level) {
    return {"?ADD" + level, "?Edit" + level, "?Delete" + level};
}

// The rules name the buttons without a level suffix, so they fit the names level_buttons makes for
// an empty level, as flat_level does, and not "?ADDB" on a linked tab.
suite::RightsList level_rights(std::string name) {
    return {std::move(name),
            "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
            {suite::without("Insert").disable("?ADD"), suite::without("Change").disable("?Edit"),
             suite::without("Delete").disable("?Delete")}};
}

// Needs at least one column, since the last one is read as the field naming the parent; that field
// and parent_id form both the join and the link to the master tab.
suite::ListTab level_tab(std::string text, const std::string& level, const std::string& id,
                         const af::TableBase& table, std::string format,
                         std::vector<suite::ListColumnSpec> columns, const af::TableBase& parent,
                         const std::string& parent_id, int master, std::function<void()> form) {
    // Copied before columns is moved into the list below, because the joins and link after that
    // move still need the name.
    std::string parent_field = columns.back().field;
    return {.text = std::move(text),
            .list = {.id = id,
                     .use = "?" + id,
                     .table = &table,
                     .format = std::move(format),
                     .columns = std::move(columns),
                     .joins = {{&parent, {{parent_id, parent_field}}}},
                     .master = master,
                     .link = {{parent_field, parent_id}},
                     .tip = ""},
            .buttons = level_buttons(level),
            .update = level_update(level),
            .form = std::move(form)};
}

// The rights are kept as a pointer, so the list behind it must outlive the returned window.
suite::ListWindow flat_level(FlatLevel l) {
    suite::ListWindow w{.procedure = std::move(l.procedure),
                        .caption = std::move(l.caption),
                        .icon = std::move(l.icon),
                        .select_use = "",
                        .exit_use = "?Exit",
                        .exit_answer = suite::RequestCompleted,
                        .rights = l.rights};
    // Any tip the caller set is dropped, and this has to happen before the list is moved into the
    // tab.
    l.list.tip = "";
    suite::ListTab tab{.text = std::move(l.tab),
                       .use = std::move(l.tab_use),
                       .list = std::move(l.list),
                       .update = level_update(""),
                       .form = std::move(l.form)};
    (l.buttons_below ? w.buttons : tab.buttons) = level_buttons("", l.buttons_below);
    // The tab is moved in only after the buttons are placed, as they may belong to it.
    w.tabs.push_back(std::move(tab));
    return w;
}

}  // namespace debko
