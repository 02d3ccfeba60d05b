// TQZYEAR.cpp: the suite's picker of a year of QZYEAR.
// Opened with SelectRecord by the route calendar form from its year lookup.
// Writes nothing; a pick leaves the year in the QZYEAR buffer.
#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/qz_year.h"

namespace suite {

namespace {
const ListWindow kWindow{.procedure = "TQZYEAR",
                         .caption = "Select Year",
                         .width = 200,
                         .height = 180,
                         .sorts = {{"Year ID", "QZY:YearID"}},
                         .lists = {{.table = &QZYEAR,
                                    .format = "40R(2)|M~Year ID~L@n_4@120L(2)|M~Description~@s30@",
                                    .columns = {"QZY:YearID", "QZY:Description"}}}};
}  // namespace

void TQZYEAR() {
    ListProcedure(kWindow).run();
}

}  // namespace suite
