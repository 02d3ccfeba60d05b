// SelectARCABAnks.cpp: picker of the cash module's banks ("Browse CA Banks").
// Opened by the customer bank-account form from the lookup beside the bank.
// Writes nothing; a pick leaves the bank in the CABANKS buffer.
#include "debko/lookup/lookup.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {
const suite::ListWindow kWindow{.procedure = "SelectARCABAnks",
                                .caption = "Browse CA Banks",
                                .width = 213,
                                .height = 179,
                                .locator = false,
                                .sort = false,
                                .lists = {{.table = &CABANKS,
                                           .format = "40L(2)|M~Bank ID~@s10@160L(2)|M~Description~@s40@",
                                           .columns = {"CAB:BankID", "CAB:Description"},
                                           .x = 4,
                                           .y = 5,
                                           .w = 205,
                                           .h = 154}},
                                .update_buttons = false,
                                .select_hidden = true};
}  // namespace

void SelectARCABAnks() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
