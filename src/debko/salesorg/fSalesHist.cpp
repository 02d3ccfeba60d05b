// fSalesHist.cpp: the history of one sales representative's name and
// supervisor, one row per period.
// Opened by "History" of TARSalesDirector for the representative in ARS5.
// Writes nothing.
#include "db/connection.h"
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
#include "suite/form_procedure.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$BROWSEWINDOW",
    .caption = "Sales Rep Histories",
    .controls = {rt::list("?SQL1",
                          "56L(2)|M~No_~@n-14@48L(2)|M~SalesRepID~@s10@120L(2)|M~SalesName~@s50@48L(2)|M~"
                          "Spv ID~@s10@44L(2)|M~StartDate~@D6-@44L(2)|M~EndDate~@D6-@")
                     .rows(10),
                 rt::button("?OK", "&OK")}};

// Writes nothing: OK only closes (the list's own close button).
const suite::FormWindow kForm{
    .window = &kWindow, .tables = {&ARSALESREP, &ARSALESREPHIST}, .ok = "", .first_field = "?SQL1"};

}  // namespace

void fSalesHist() {
    suite::FormProcedure form(kForm, "fSalesHist");
    suite::VXMSQL1 list;
    list.INIT("SQL1", "fSalesHist");
    list.SETVIEW(ARSALESREPHIST);
    list.SETLIST(form.number_of("?SQL1"));
    int column = 0;
    for (const char* f :
         {"ARRH:No_", "ARRH:SalesRepID", "ARRH:SalesName", "ARRH:SpvID", "ARRH:StartDate", "ARRH:EndDate"})
        list.ADDQUEUEFIELD(++column, f);
    list.SETSORTCOLUMN("ARRH:No_");
    // Only the representative's own rows.
    list.SETGLOBALFILTER(list.GETFIELDSQLNAME("ARRH:SalesRepID") + " = " + db::quote(ARS5.SalesRepID.str()));
    list.INITCLOSE(form.number_of("?OK"));
    form.ADDITEM(list);
    form.run();
}

}  // namespace debko
