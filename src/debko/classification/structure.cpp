// structure.cpp: the first-row read of the group structure that every
// classification window makes when it opens, and what the group and level
// forms share (see shapes.h).
#include <limits>
#include <string>

#include "debko/classification/shapes.h"
#include "runtime/strings.h"

namespace debko::classification {

bool read_group_structure() {
    ARTABLENAMES.open();
    // From the start of the table: the scan starts at the lowest possible key, and
    // the buffer keeps what it held when there is no row.
    rt::LONG held = ART.ID;
    ART.ID = std::numeric_limits<rt::LONG>::min();
    ARTABLENAMES.set("KEY1");
    ART.ID = held;
    bool found = ARTABLENAMES.next();
    // Positioning again ends the reading, so no statement of it stays open on the
    // connection (on SQLite an open one would keep the connection's old snapshot).
    ARTABLENAMES.set("KEY1");
    ARTABLENAMES.close();
    return found;
}

bool is_blank(std::string_view name) {
    return rt::clip(name).empty();
}

std::string use_of(const af::TableBase& table, std::string_view field) {
    return "?" + table.prefix() + ":" + std::string(field);
}

rt::WindowDef one_tab_window(std::vector<rt::ControlDef> on_tab) {
    return suite::form_window("Update the ARTableNames File", {rt::tab("Tab 1", std::move(on_tab), "?TAB1")});
}

void name_tab_on_open(suite::FormProcedure& form, NameField name) {
    form.on_open([name](suite::FormProcedure& f) {
        read_group_structure();
        f.window()["?TAB1"].set_text(std::string((ART.*name).view()));
    });
}

}  // namespace debko::classification
