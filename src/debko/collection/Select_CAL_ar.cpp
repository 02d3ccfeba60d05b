// Select_CAL_ar.cpp: picker of the cash module's contra-account lists a
// collection line may be paid into ("Browse Records..."): lists of receipts
// that allocate, on an AR account of the run's entity in the invoice's
// currency (or none fixed); for cash and bank the customer group's receivable
// account that is no cash-module cash or bank account, for an AR cheque the
// group's deferred-payment account.
// Opened with SelectRecord by the collection line forms, with the invoice in
// RPT, the run in ARC1 and the line's payment type set. Writes nothing; the
// pick stands in CAC5 (its account in GLC7).
#include <string>

#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/dict/tables.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{
    .procedure = "Select_CAL_ar",
    .sorts = {{"List ID", "CAC5:ListID"}, {"Description", "CAC5:Description"}, {"Code COA", "GLC7:Code"}},
    .lists = {{.table = &CACONTRAACCLIST,
               .format = "60L(2)|M~List ID~@s10@150L(2)|M~Description~@s50@100L(2)|M~Code~@s100@",
               .columns = {"CAC5:ListID", "CAC5:Description", "GLC7:Code"},
               .selected = {"CAC5:COAID", "GLC7:COAID"},
               .joins = {{&GLCOA, {{"GLC7:COAID", "CAC5:COAID"}}, true}}}},
    .tables = {&RPTRANSHDR, &ARCUSTOMER, &ARGLGROUPDTL, &CACASHACCOUNTS, &LOGINENTITIES}};

std::string login_entities(const char* column) {
    const std::string setting = "DBA.GetConfig('RVQ_CounterAcc_UserLimited', 'G', 'G', '0')";
    return "(" + setting + " = '0' OR (" + setting +
           " = '1' AND EXISTS (SELECT 1 FROM DBA.LoginEntities LGEX "
           "WHERE LGEX.EntityID = " +
           column + " AND LGEX.LoginID = " + db::quote(Glo::CurrentLogin().str()) + ")))";
}

// The lists the line may use; its customer's GL group in the run's entity
// names the account (no row: no account, so no list).
std::string condition() {
    rt::LONG receivable = 0, deferred = 0;
    ARC7.CustID = RPT.CustID;
    if (ARCUSTOMER.fetch("KEY1")) {
        ARG22.ID = ARC7.GL_GroupID;
        ARG22.EntityID = ARC1.EntityID;
        if (ARGLGROUPDTL.fetch("KEY1")) {
            receivable = ARG22.AR_Acc;
            deferred = ARG22.AR_DEFERREDPMT;
        }
    }
    std::string by_type = current_payment_type() == 3
                              ? "GLC7.COAID = " + std::to_string(deferred)
                              : "GLC7.COAID = " + std::to_string(receivable) +
                                    " AND NOT EXISTS (SELECT 1 FROM DBA.CACashAccounts CAC3X WHERE "
                                    "CAC3X.COAID = CAC5.COAID AND "
                                    "CAC3X.CB_ <> 4)";
    return "CAC5.ConnType = 2 AND CAC5.PmtAlloc_ = 1 AND CAC5.Blocked_ = 0 AND ((GLC7.FixedCcy = 1 AND "
           "GLC7.CurrencyID = " +
           db::quote(RPT.CurrencyID.view()) +
           ") OR GLC7.FixedCcy = 0) AND GLC7.Blocked = 0 AND GLC7.SystemAcc_ = 2 AND GLC7.EntityID = " +
           db::quote(ARC1.EntityID.view()) + " AND " + by_type + " AND " + login_entities("GLC7.EntityID");
}

}  // namespace

rt::SHORT& current_payment_type() {
    thread_local rt::SHORT type = 0;
    return type;
}

void Select_CAL_ar() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) { l.add_filter(condition()); });
    list.run();
}

}  // namespace debko
