// TINPriorityItem.cpp: the items of one focus-item version ("Focus Items List").
// Opened by TINPriorityMaster's "&Items" with the version in the INPM buffer;
// opens fTINPriorityItem.
// Writes nothing itself.
#include <string>

#include "db/connection.h"
#include "debko/dict/route_focus.h"
#include "debko/route/route.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Access rights not granted here disable the matching button; the names in the rules must match
// the words in the string.
const suite::RightsList kRights{
    "TINPriorityItem",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

// The description is not part of the version's item row; it comes from the item table, joined by
// ItemID.
const suite::ListWindow kWindow{.procedure = "TINPriorityItem",
                                .caption = "Focus Items List",
                                .head = {rt::prompt("Entity ID:"), rt::string("?Loc:EntityID", "@s10"),
                                         rt::string("?Loc:EntityDescription", "@s50"),
                                         rt::prompt("Version No:"), rt::string("?Loc:VersionNo", "@n-14")},
                                .sort = false,
                                .lists = {{.table = &INPRIORITYITEM,
                                           .format = "100L(2)|M~Item ID~@s30@250L(2)|M~Description~@s250@",
                                           .columns = {"INPI:ItemID", "INI26:Description"},
                                           .joins = {{&INITEM, {{"INI26:ItemID", "INPI:ItemID"}}}}}},
                                .form = fTINPriorityItem,
                                .rights = &kRights};

}  // namespace

// Takes the entity and version from the INPM buffer into locals before anything else runs, so
// later changes to that buffer cannot alter the filter or the heading. The caller must have the
// wanted version loaded in INPM beforehand.
void TINPriorityItem() {
    rt::CSTRING<11> entity(INPM.EntityID.str());
    rt::LONG version = INPM.VersionNo;
    rt::CSTRING<51> description;
    suite::ListProcedure list(kWindow);
    list.on_open([&](suite::ListProcedure& l) {
        // The key is set before the fetch that uses it. An entity that is not found gives a blank
        // description, and its items are still listed.
        QZE.EntityID = entity.str();
        description = QZENTITY.fetch("KEY1") ? QZE.Description.str() : "";
        l.window().bind("?Loc:EntityID", &entity);
        l.window().bind("?Loc:EntityDescription", &description);
        l.window().bind("?Loc:VersionNo", &version);
        // Both conditions are needed, because a version number alone does not name a version:
        // version 3 of E1 and version 3 of E2 are separate sets of items.
        l.add_where("INPI.EntityID = " + db::quote(entity.str()) +
                    " AND INPI.VersionNo = " + std::to_string(version));
        // Redraws the heading now that its three fields are bound and the description is filled.
        l.window().display();
    });
    list.run();
}

}  // namespace debko
