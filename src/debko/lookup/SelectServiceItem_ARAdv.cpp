// SelectServiceItem_ARAdv.cpp: picker of the service items of the advance write-off (GL group kind 6).
// Opened by the advance write-off windows from their item field.
// Writes nothing; a pick leaves the item in the INITEM buffer (and its group in INGLGROUP).
#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{.procedure = "SelectServiceItem_ARAdv",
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
                                .exit_text = "Exit",
                                .exit_icon = "Exit.gif"};
}  // namespace

void SelectServiceItem_ARAdv() {
    suite::ListProcedure p(kWindow);
    p.on_open([](suite::ListProcedure& p) {
        p.add_filter("INI26.ItemType = 3 AND COALESCE(INI26.Blocked, 0) = 0 AND " +
                     lookup::item_user_limit("ING.ID") + " AND ING.X = 6");
    });
    p.run();
}

}  // namespace debko
