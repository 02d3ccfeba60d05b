// gl_accounts.cpp: the GL-group account pickers' window and run.
#include "debko/lookup/gl_accounts.h"

#include "debko/dict/tables.h"
#include "debko/lookup/conditions.h"
#include "suite/tables/tables.h"

namespace debko::lookup {

PickerWindow group_account_window(std::string procedure, int system_class) {
    return PickerWindow{
        .procedure = std::move(procedure),
        .caption = "Browse Account Records...",
        .width = 371,
        .height = 193,
        .sorts = {{"Code", "GLC7:Code"}, {"Entity", "GLC7:EntityID"}, {"Description", "GLC7:LongDesc"}},
        // The entity as its buffer holds it when the window opens.
        .above = {rt::string("?QZE:Description", "@s50").at(8, 24)},
        .lists = {
            {.table = &GLCOA,
             .format = "139L(2)|M~Code~@s100@400L(2)|M~Description~@s100@",
             .columns = {"GLC7:Code", "GLC7:LongDesc"},
             .carried = {"GLC7:Blocked", "GLC7:SystemAcc_"},
             .selected = {"QZE:EntityID"},
             .joins = {{&QZENTITY, {{"QZE:EntityID", "GLC7:EntityID"}}}},
             // A null Blocked counts as unblocked here.
             .filter = "COALESCE(GLC7.Blocked, 0) <> 1 AND GLC7.SystemAcc_ = " + std::to_string(system_class),
             .x = 8,
             .y = 40,
             .w = 355,
             .h = 126}}};
}

void run_group_accounts(const PickerWindow& window) {
    Picker p(window);
    p.on_open([](Picker& p) { p.add_where("GLC7.EntityID = " + text(ARG22.EntityID.trimmed())); });
    p.run();
}

}  // namespace debko::lookup
