// MM_BANK.cpp: the cash module's list of banks, for picking the bank a cheque
// is drawn on. Opened with SelectRecord; writes nothing; a pick leaves the bank
// in the CABANKS buffer.
#include "suite/list_procedure.h"
#include "suite/pickers/pickers.h"
#include "suite/tables/ca_cash.h"

namespace suite {

namespace {
const ListWindow kWindow = [] {
    ListWindow w;
    w.procedure = "MM_BANK";
    w.caption = "Banks";
    w.first().table = &CABANKS;
    w.first().format = "60L(2)|M~Bank ID~@s10@160L(2)|M~Description~@s40@";
    w.first().columns = {{"CAB:BankID"}, {"CAB:Description"}};
    w.sorts = {{"Bank ID", "CAB:BankID"}, {"Description", "CAB:Description"}};
    w.width = 260;
    w.height = 180;
    return w;
}();
}  // namespace

void MM_BANK() {
    ListProcedure list(kWindow);
    list.run();
}

}  // namespace suite
