// UpdateCollectionSheetQuickForm.cpp: the collection sheet window of the run in
// ARC1. Until its own work lands it is a read-only list of the run's lines with
// "E&xit" that answers RequestCancelled; "Access" of "Collection Sheet" opens it.
// Opened by TCollection; writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/collection/sheet_rights.h"
#include "debko/dict/tables.h"
#include "suite/stand_in.h"

namespace debko {

void UpdateCollectionSheetQuickForm() {
    suite::ListWindow w = suite::stand_in_window(
        "UpdateCollectionSheetQuickForm", "Collection Sheet", ARCOLLECTION,
        {rt::prompt("Order No:"), rt::string("?ARC1:OrderNo", "@s15")}, kCollectionSheetRights);
    auto& l = w.first();
    l.table = &ARCOLLECTIONDTL;
    l.format = "65L(2)|M~Invoice No~@s15@30R(2)|M~SchNo~L@n_4@";
    l.columns = {"ARC14:InvoiceNo", "ARC14:SchNo"};
    l.filter =
        "ARC14.SiteID = " + db::quote(ARC1.SiteID.view()) + " AND ARC14.Sys = " + std::to_string(ARC1.Sys);
    suite::ListProcedure(w).run();
}

}  // namespace debko
