// area_form.cpp: the shared design of the area forms (see area_form.h).
#include "debko/salesorg/area_form.h"

#include "debko/salesorg/hierarchy_form.h"
#include "runtime/strings.h"
#include "suite/request.h"

namespace debko {

rt::WindowDef area_window(std::string tab, std::string prefix, std::string description_field,
                          std::string description_prompt) {
    return rt::WindowDef{
        .label = "P1$FORMWINDOW",
        .caption = "Update the ARTableNames File",
        .controls = {
            rt::sheet("?CurrentTab",
                      {rt::tab(std::move(tab),
                               {rt::prompt("ID:"), rt::entry("?" + prefix + ":ID", "@s10"),
                                rt::prompt(std::move(description_prompt)),
                                rt::entry("?" + prefix + ":" + description_field, "@s25"),
                                rt::prompt("Parent ID:"), rt::entry("?" + prefix + ":ParentID", "@s10")})}),
            rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};
}

AreaForm::AreaForm(const AreaLevel& level)
    : suite::FormProcedure(level.form, level.procedure), level_(level) {
    if (level.cancel_completes) cancel_completes();
    // A blank ID is answered when the record is saved, never by the database.
    std::string id_use = "?" + level.form.table->prefix() + ":" + level.id_field;
    on_accepted(
        id_use,
        [this, id_use] {
            if (!in_accept_all() || !rt::clip(level_.form.table->get(level_.id_field).as_text()).empty())
                return suite::Check::ok();
            return suite::Check::refuse("ID cannot be empty.", "Warning", id_use);
        },
        af::Phase::Before, af::InPass::Yes);
    if (!level.parent) return;
    const af::TableBase& own = *level.form.table;
    const af::TableBase& parent = *level.parent;
    on_prime([&own, &parent] { own.access().set_field("ParentID", parent.get("ID")); });
    // A change shows and saves the parent current in the caller.
    if (level.parent_on_open)
        on_open([&own, &parent](suite::FormProcedure& f) {
            own.access().set_field("ParentID", parent.get("ID"));
            f.window().display();
        });
    add_rule(
        number_of("?" + own.prefix() + ":ParentID"), af::Phase::After, [this] { return parent_rule(); },
        af::InPass::Yes);
}

// The dictionary's rule for ParentID: it names an area of the level above.
int AreaForm::parent_rule() {
    const af::TableBase& own = *level_.form.table;
    rt::Value id = own.get("ParentID");
    if (parent_exists(*level_.parent, "ID", id)) return af::ResultGoOn;
    window().select(number_of("?" + own.prefix() + ":ParentID"));
    return af::ResultStay;
}

void AreaForm::RESET(rt::BYTE force) {
    if (level_.parent) {
        // The parent row stands in the level above's record (nothing of it is shown).
        level_.parent->access().set_field("ID", level_.form.table->get("ParentID"));
        level_.parent->fetch("KEY1");
    }
    suite::FormProcedure::RESET(force);
}

}  // namespace debko
