// structure.cpp: what the classification windows share about the group
// structure's names, and what the group and level forms share (see shapes.h);
// the structure's read is beside its table.
#include <string>

#include "debko/classification/shapes.h"
#include "runtime/strings.h"

namespace debko::classification {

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
