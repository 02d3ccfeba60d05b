// TARSalesRep.cpp: the invoice form's picker of a sales representative: the
// general picker behind a rights check.
// Opened with SelectRecord by the AR sales invoice form.
// Writes nothing; the pick stands in ARS5 (and its ID in ARS6).
#include "debko/salesorg/rep_picker.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const suite::RightsList kRights{
    "TARSalesRep",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE")}};

const suite::ListWindow kWindow =
    rep_picker_window("TARSalesRep", "Sales Representative",
                      "49L(2)|M~Sales Rep ID~@s10@105L(2)|M~Name~@s25@40L(2)|M~Supervisor ID~@s10@",
                      "ARS6:SalesRepID", {"SalesRepID", "Name", "SpvID"}, &kRights);

}  // namespace

void TARSalesRep() {
    suite::ListProcedure list(kWindow);
    list.run();
}

}  // namespace debko
