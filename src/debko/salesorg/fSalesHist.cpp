// fSalesHist.cpp: the history of one sales representative's name and
// supervisor, one row per period.
// Opened by "History" of TARSalesDirector for the representative in ARS5.
// Writes nothing.
#include "appframe/windowmanager.h"
#include "db/connection.h"
#include "debko/salesorg/salesorg.h"
#include "debko/dict/salesorg.h"
#include "suite/request.h"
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

}  // namespace

void fSalesHist() {
    af::set_request_globals({&suite::GLOBALREQUEST, &suite::GLOBALRESPONSE});
    rt::Window w(kWindow);
    af::WindowManager wm(w, "fSalesHist");
    suite::VXMSQL1 list;
    list.INIT("SQL1", "fSalesHist");
    list.SETVIEW(ARSALESREPHIST);
    list.SETLIST(w.number_of("?SQL1"));
    int column = 0;
    for (const char* f :
         {"ARRH:No_", "ARRH:SalesRepID", "ARRH:SalesName", "ARRH:SpvID", "ARRH:StartDate", "ARRH:EndDate"})
        list.ADDQUEUEFIELD(++column, f);
    list.SETSORTCOLUMN("ARRH:No_");
    // Only the representative's own rows.
    list.SETGLOBALFILTER(list.GETFIELDSQLNAME("ARRH:SalesRepID") + " = " + db::quote(ARS5.SalesRepID.str()));
    list.INITCLOSE(w.number_of("?OK"));
    wm.use_table(ARSALESREP);
    wm.use_table(ARSALESREPHIST);
    wm.first_field = w.number_of("?SQL1");
    wm.ADDITEM(list);
    suite::GLOBALRESPONSE() = wm.RUN();
}

}  // namespace debko
