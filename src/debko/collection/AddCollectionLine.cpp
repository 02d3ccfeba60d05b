// AddCollectionLine.cpp: the host's way into fARCollectionAdd: a picker of the
// current site's runs that are neither confirmed nor voided ("Add Collection");
// the picked run is the one the line goes on.
// Opened by the host's menu; opens fARCollectionAdd. Writes nothing itself.
#include <string>

#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/dict/tables.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/request.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "AddCollectionLine",
    .caption = "Add Collection",
    .sorts = {{"Collection Date", "ARC1:CollectionDate"}, {"Order No", "ARC1:OrderNo"}},
    .lists = {{.table = &ARCOLLECTION,
               .format = "45L(2)|M~Entity ID~@s10@50R(2)|M~Collection Date~L@d6-@65L(2)|M~Order No~@s15@"
                         "100L(2)|M~Manual Ref~@s25@",
               .columns = {"ARC1:EntityID", "ARC1:CollectionDate", "ARC1:OrderNo", "ARC1:TrManualRef"},
               .carried = {"ARC1:SiteID", "ARC1:Sys"}}},
    .update_buttons = false,
    .buttons = {{"?AddLine", "&Add Line"}},
    .select_use = ""};

}  // namespace

void AddCollectionLine() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) {
        l.add_filter("ARC1.SiteID = " + db::quote(Glo::CurrentSiteID().str()) +
                     " AND ARC1.Confirm = 0 AND ARC1.Void_ = 0");
    });
    list.on_accepted("?AddLine", [](suite::ListProcedure& l) {
        l.call(
            [] {
                if (!ARCOLLECTION.fetch("PK")) return;
                std::string site = ARC1.SiteID.str();
                rt::LONG sys = ARC1.Sys;
                suite::GLOBALREQUEST() = suite::InsertRecord;
                fARCollectionAdd(site, sys);
            },
            true);
    });
    list.run();
}

}  // namespace debko
