// fPaidColResult.cpp: the payment step of a collection run ("Create Payment").
// Until its own work lands it is a read-only list of the run's paid lines with
// "E&xit" that answers RequestCancelled; "Access" of "fPaidColResult" opens it.
// Opened by UpdateCollectionSheetQuickForm on the run in ARC1; writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/dict/tables.h"
#include "suite/rights_list.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"fPaidColResult",
                                "Access|Restrict Date|Restrict Amount|||||||||||||||||||||||||||||"};

}  // namespace

void fPaidColResult() {
    suite::ListWindow w =
        suite::stand_in_window("fPaidColResult", "Create Payment", ARCOLLECTION,
                               {rt::prompt("Order No:"), rt::string("?ARC1:OrderNo", "@s15")}, kRights);
    auto& l = w.first();
    l.table = &ARCOLLECTIONDTL;
    l.format = "65L(2)|M~Invoice No~@s15@30R(2)|M~SchNo~L@n_4@";
    l.columns = {"ARC14:InvoiceNo", "ARC14:SchNo"};
    l.filter = "ARC14.SiteID = " + db::quote(ARC1.SiteID.view()) +
               " AND ARC14.Sys = " + std::to_string(ARC1.Sys) +
               " AND ARC14.Selected = 1 AND ARC14.ResultStatus IN (3, 4) AND ARC14.Amount > 0";
    suite::ListProcedure(w).run();
}

}  // namespace debko
