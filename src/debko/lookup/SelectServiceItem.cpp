// SelectServiceItem.cpp: picker of the unblocked service items under the item user limit.
// Opened by CHOOSEITEMSERVICE for the item lookup of an invoice line.
// Writes nothing; a pick leaves the item in the INITEM buffer (and its group in INGLGROUP).
#include "debko/dict/tables.h"
#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "debko/lookup/picker.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const lookup::PickerWindow kWindow{
    .procedure = "SelectServiceItem",
    .caption = "Select Service/Cost Item",
    .width = 317,
    .height = 210,
    .sorts = {{"Item ID", "INI26:ItemID"}, {"Description", "INI26:Description"}},
    .lists = {{.table = &INITEM,
               .format = "80L(2)|M~Item ID~@s30@100L(2)|M~Description~@s250@",
               .columns = {"INI26:ItemID", "INI26:Description"},
               .selected = {"ING:ID"},
               .joins = {{&INGLGROUP, {{"ING:ID", "INI26:GL_GroupID"}}}},
               .x = 7,
               .y = 21,
               .w = 303,
               .h = 166}},
    .select_hidden = true,
    .locator_focus = true};
}  // namespace

void SelectServiceItem() {
    lookup::Picker p(kWindow);
    p.on_open([](lookup::Picker& p) {
        p.add_filter("INI26.ItemType = 3 AND COALESCE(INI26.Blocked, 0) = 0 AND " +
                     lookup::item_user_limit("ING.ID"));
        // The line's item is where the list starts.
        if (!RPT4.ItemID.trimmed().empty()) p.start_at(std::string(RPT4.ItemID.trimmed()));
    });
    p.run();
}

}  // namespace debko
