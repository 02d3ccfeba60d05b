// SelectQZCCTpl2.cpp: picker of the cost-centre templates of the account in the GLCOA buffer, with their
// lines. Opened by the cost-centre split of an adjustment from its template lookup. Writes nothing; a pick
// leaves the template in the QZCCTPL buffer.
#include <string>

#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
// The column headed "CC_No" shows the cost-centre name, not its number.
const suite::ListWindow kWindow{
    .procedure = "SelectQZCCTpl2",
    .caption = "Select Cost Center Template",
    .width = 287,
    .height = 200,
    .locator_picture = "@s40",
    .clear_icon = "CLEAR.ICO",
    .locator_every_list = true,
    .sort = false,
    .lists = {{.table = &QZCCTPL,
               .format = "50L(2)|M~Template ID~@s10@100L(2)|M~Description~@s25@",
               .columns = {"QZC5:TemplateID", "QZC5:Description"},
               .carried = {"QZC5:COAID"},
               .x = 5,
               .y = 21,
               .w = 276,
               .h = 70,
               .rows = 6},
              {.id = "SQL6",
               .table = &QZCCTPLDTL,
               .format = "100L(2)|M~CC_No~@s25@100L(2)|M~CC_Description~@s40@40R(2)|M~Percentage~L(2)@n10.2@",
               .columns = {"GLC5:Description", "GLC8:Description", "QZC6:Pct"},
               .selected = {"QZC6:CC_No", "QZC6:CC_ID", "QZC6:COAID", "GLC8:CC_No", "GLC8:CC_ID", "GLC5:No_"},
               .joins = {{&GLCOSTCENTER, {{"GLC8:CC_No", "QZC6:CC_No"}, {"GLC8:CC_ID", "QZC6:CC_ID"}}},
                         {&GLCOSTCENTERNAMES, {{"GLC5:No_", "GLC8:CC_No"}}}},
               .master = 0,
               .link = {{"QZC6:TemplateID", "QZC5:TemplateID"}, {"QZC6:COAID", "QZC5:COAID"}},
               .tip = "VXM SQL Browse in action...",
               .x = 5,
               .y = 96,
               .w = 276,
               .h = 79,
               .rows = 6}},
    .select_hidden = true};
}  // namespace

void SelectQZCCTpl2() {
    suite::ListProcedure p(kWindow);
    p.on_open([](suite::ListProcedure& p) { p.add_where("QZC5.COAID = " + std::to_string(GLC7.COAID)); });
    p.run();
}

}  // namespace debko
