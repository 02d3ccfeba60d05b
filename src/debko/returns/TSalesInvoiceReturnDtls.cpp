// TSalesInvoiceReturnDtls.cpp: the item lines of one sales return, read-only,
// as the inventory returns it was made from carry them (VRETURNDTL). Opened by
// the sales-return form's "Details...." on the return in RPT. Writes nothing.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/returns/returns.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

constexpr int kQtColumn = 4;
constexpr int kPriceColumn = 6;

const suite::ListWindow kWindow{
    .procedure = "TSalesInvoiceReturnDtls",
    .caption = "Browse Return Details Records...",
    .head = {rt::string("?VRE2:TrDate", "@d6-"), rt::string("?VRE2:trno", "@s15"),
             rt::string("?VRE2:TrManualRef", "@s25")},
    .locator = false,
    .sort = false,
    .lists = {{.table = &VRETURNDTL,
               .format = "80L(2)|M~Item ID~@s30@45L(2)|M~Location ID~@s10@110L(2)|M~Description~@s255@"
                         "79D(20)|M~QT~L(2)@n-21.2@29L(2)|M~Unit ID~@s5@100D(20)|M~UnitPrice~L(2)@n-25.4@"
                         "100D(20)|M~GrossAmt~L(2)@n-25.4@",
               .columns = {"VRE2:ItemID", "VRE2:LocationID", "VRE2:Description", "VRE2:QT", "VRE2:UnitCalc",
                           "VRE2:UnitPrice", "VRE2:GrossAmt"},
               .carried = {"VRE2:RETURNNO", "VRE2:trno", "VRE2:SiteID", "VRE2:Sys", "VRE2:LineNo",
                           "VRE2:TrDate", "VRE2:TrManualRef"},
               .order = "VRE2:trno"}},
    .tables = {&RPTRANSHDR},
};

}  // namespace

void TSalesInvoiceReturnDtls() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) {
        rt::Control& grid = l.window()["?LIST"];
        grid.set_column_picture(
            kQtColumn, suite::GETCONFIG("AR_QtyFormat", "G", "G", "2") == "4" ? "@n-25.4" : "@n-25.2");
        grid.set_column_picture(kPriceColumn, Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2");
        // The return's number is read once, as the list is set up; quoted, as the condition is text.
        l.add_filter("VRE2.RETURNNO = " + db::quote(RPT.TrNo.view()));
    });
    // The header fields show the highlighted line's inventory return.
    list.on_new_selection([](suite::ListProcedure& l) { l.window().display(); });
    list.run();
}

}  // namespace debko
