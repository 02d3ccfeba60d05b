// SELECTQZAPPROVALSET.cpp: picker of the approval sets that may be given to a type.
// Opened by the transaction type forms with SelectRecord (their "..." and a code they do not know).
// Writes nothing; a pick leaves the set in the QZAPPROVALSET buffer.
#include "suite/SELECTQZAPPROVALSET.h"

#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace suite {

namespace {

// Only active sets: a type form refuses any other.
const ListWindow kWindow{.procedure = "SELECTQZAPPROVALSET",
                         .caption = "Select Approval Set",
                         .sorts = {{"Approval Set", "QZA:AppSetID"}, {"Description", "QZA:Description"}},
                         .lists = {{.table = &QZAPPROVALSET,
                                    .format = "48L(2)|M~Approval Set~@s10@160L(2)|M~Description~@s40@",
                                    .columns = {{"QZA:AppSetID"}, {"QZA:Description"}},
                                    .filter = "QZA.Active_ = 1"}}};

}  // namespace

void SELECTQZAPPROVALSET() {
    ListProcedure(kWindow).run();
}

}  // namespace suite
