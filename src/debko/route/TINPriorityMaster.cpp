// TINPriorityMaster.cpp: the focus-item versions of the login's entities
// ("Focus Item Master for Call Management").
// Opened by the host's menu; opens fTINPriorityMaster, TINPriorityItem and
// PreCopyFocusItem.
// Writes nothing itself.
#include <string>

#include "db/connection.h"
#include "debko/dict/route_focus.h"
#include "debko/route/route.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Every command but Access is tied to one control, which is disabled when the login lacks that
// right. The names given to without() must match the names between the bars.
const suite::RightsList kRights{
    "TINPriorityMaster",
    "Access|Insert|Change|Delete|Items|Copy Items||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE"), suite::without("Items").disable("?Items"),
     suite::without("Copy Items").disable("?CopyItems")}};

// The columns stand in the order of the format's five fields. The description is not a column of
// INPRIORITYMASTER; it comes from the join on the entity ID, which the second sort also relies on.
const suite::ListWindow kWindow{
    .procedure = "TINPriorityMaster",
    .caption = "Focus Item Master for Call Management",
    .sorts = {{"Entity ID", "INPM:EntityID"},
              {"Entity Description", "QZE:Description"},
              {"Version No", "INPM:VersionNo"},
              {"From Date", "INPM:FromDate"},
              {"To Date", "INPM:ToDate"}},
    .lists = {{.table = &INPRIORITYMASTER,
               .format =
                   "45L(2)|M~Entity ID~@s10@160L(2)|M~Entity Description~@s50@50R(2)|M~Version No~L@n-14@"
                   "45L(2)|M~From Date~@d6-@45L(2)|M~To Date~@d6-@",
               .columns = {"INPM:EntityID", "QZE:Description", "INPM:VersionNo", "INPM:FromDate",
                           "INPM:ToDate"},
               .joins = {{&QZENTITY, {{"QZE:EntityID", "INPM:EntityID"}}}}}},
    .buttons = {{"?Items", "&Items"}, {"?CopyItems", "&Copy Items"}},
    .form = fTINPriorityMaster,
    .rights = &kRights};

}  // namespace

void TINPriorityMaster() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) {
        // The range compares entity IDs as text with both ends included, so a lower end above the
        // upper one lists nothing. EXISTS keeps one row per version however many LoginEntities
        // rows match, where a join could repeat it. The values become part of the SQL text, hence
        // db::quote.
        l.add_filter(
            "INPM.EntityID >= " + db::quote(Glo::Entity1().str()) +
            " AND INPM.EntityID <= " + db::quote(Glo::Entity2().str()) +
            " AND EXISTS (SELECT 1 FROM DBA.LoginEntities WHERE EntityID = INPM.EntityID AND LoginID = " +
            db::quote(Glo::CurrentLogin().str()) + ")");
    });
    list.on_accepted("?Items", [](suite::ListProcedure& l) {
        if (l.list().selected() < 1) return;  // no version to list
        l.call(TINPriorityItem);
    });
    list.on_accepted("?CopyItems", [](suite::ListProcedure& l) {
        if (l.list().selected() < 1) return;
        // PreCopyFocusItem takes arguments, so the lambda supplies the entity and version that
        // stand in the INPM record.
        l.call([] { PreCopyFocusItem(INPM.EntityID.str(), INPM.VersionNo); });
    });
    list.run();
}

}  // namespace debko
