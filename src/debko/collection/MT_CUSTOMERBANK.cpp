// MT_CUSTOMERBANK.cpp: the bank accounts of one customer, for picking the
// account a received cheque is drawn on. Opened by fPaidColResult with
// SelectRecord; writes nothing; a pick leaves the account in ARCUSTOMERBANK.
#include <string>

#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"

namespace debko {

void MT_CUSTOMERBANK(std::string_view customer) {
    suite::ListWindow w;
    w.procedure = "MT_CUSTOMERBANK";
    w.caption = "Customer Bank Accounts";
    auto& l = w.first();
    l.table = &ARCUSTOMERBANK;
    l.format = "30R(2)|M~No~L@n-7@60L(2)|M~Bank ID~@s10@120L(2)|M~Account No~@s50@"
               "120L(2)|M~Account Holder~@s50@";
    l.columns = {{"ARCB:No"}, {"ARCB:BankName"}, {"ARCB:AccountNo"}, {"ARCB:AccountHolder"}};
    l.filter = "ARCB.CustID = " + db::quote(customer);
    w.width = 360;
    w.height = 180;
    suite::ListProcedure(w).run();
}

}  // namespace debko
