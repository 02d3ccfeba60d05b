// Select_CCID.cpp: picker of one open cost-centre id of the cost-centre
// number of the RPTRCCDTL buffer ("Cost Center ID"). The cost-centre line
// form of an adjustment opens it from its lookup; a pick leaves the row in
// GLCOSTCENTER. Writes nothing.
#include <string>

#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"
#include "suite/tables/gl_ledger.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{.procedure = "Select_CCID",
                                .caption = "Cost Center ID",
                                .locator_picture = "@s40",
                                .clear_icon = "CLEAR.ICO",
                                .sort = false,
                                .lists = {{.table = &GLCOSTCENTER,
                                           .format = "47L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@",
                                           .columns = {"GLC8:CC_ID", "GLC8:Description"},
                                           .carried = {"GLC8:CC_No"},
                                           .filter = "GLC8.Closed = 0",
                                           .order = "GLC8:CC_ID"}},
                                .tables = {&RPTRCCDTL}};

}  // namespace

void Select_CCID() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) { l.add_filter("GLC8.CC_No = " + std::to_string(RPT3.CC_No)); });
    list.run();
}

}  // namespace debko
