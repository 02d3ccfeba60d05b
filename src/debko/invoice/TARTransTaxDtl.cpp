// TARTransTaxDtl.cpp: the tax rows of one invoice line, one per tax type, as
// the line computation stored them. Opened by the line form's "Tax &Details"
// on the line in RPT4; writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"

namespace debko {

void TARTransTaxDtl() {
    suite::ListWindow w{.procedure = "TARTransTaxDtl",
                        .caption = "Invoice Tax Details",
                        .locator = false,
                        .sort = false,
                        .update_buttons = false,
                        .tables = {&RPTRANSDTL}};
    suite::ListSpec& l = w.first();
    l.table = &RPTRANSTAXDTL;
    l.format = "45L(2)|M~Type ID~@s10@100R(2)|M~Tax Amount~@n-25.4@";
    l.columns = {"RPT6:TypeID", "RPT6:TaxAmt"};
    l.carried = {"RPT6:SiteID", "RPT6:Sys", "RPT6:LineNo"};
    l.order = "RPT6:TypeID";
    // The line is read once, as the list is set up.
    l.filter = "RPT6.SiteID = " + db::quote(RPT4.SiteID.view()) +
               " AND RPT6.Sys = " + std::to_string(RPT4.Sys) +
               " AND RPT6.LineNo = " + std::to_string(RPT4.LineNo);
    suite::ListProcedure list(w);
    list.run();
}

}  // namespace debko
