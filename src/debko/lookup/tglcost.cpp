// tglcost.cpp: list of every GL cost centre, captioned with the name of customer-group level A1.
// Opened from the host's menu; picks a cost centre when opened with SelectRecord.
// Writes nothing; a pick leaves the cost centre in the GLCOSTCENTER buffer.
#include "debko/dict/classification.h"
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
// The one item only decides whether the window opens.
const suite::RightsList kRights{"TARGroup1", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow{
    .procedure = "tglcost",
    .width = 417,
    .height = 210,
    .locator = false,
    .sort = false,
    .lists = {{.table = &GLCOSTCENTER,
               .format = "68L(2)|M~CC No~@n-14@63L(2)|M~CC ID~@s10@160L(2)|M~Description~@s40@",
               .columns = {"GLC8:CC_No", "GLC8:CC_ID", "GLC8:Description"},
               .save_format = true,
               .x = 8,
               .y = 20,
               .w = 405,
               .h = 167}},
    .select_hidden = true,
    .rights = &kRights};
}  // namespace

void tglcost() {
    suite::ListProcedure p(kWindow);
    p.on_open([](suite::ListProcedure& p) {
        // Without a row the caption is what the buffer holds.
        classification::read_group_structure();
        p.window().set_caption(std::string(ART.A1.trimmed()));
    });
    p.run();
}

}  // namespace debko
