// SelectARSalesRep.cpp: the module's picker of a sales representative; only
// representatives with a detail row that is not blocked are offered.
// Opened with SelectRecord by the customer, return, opening-invoice and route forms.
// Writes nothing; the pick stands in ARS5 (and its Blocked in ARS6).
#include "debko/salesorg/rep_picker.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const suite::ListWindow kWindow = rep_picker_window(
    "SelectARSalesRep", "Sales Rep", "61L(2)|M~Sales Rep ID~@s10@116L(2)|M~Name~@s25@40L(2)|M~Spv ID~@s10@",
    "ARS6:Blocked", {"Sales Rep ID", "Nama", "Spv ID"});

}  // namespace

void SelectARSalesRep() {
    suite::ListProcedure list(kWindow);
    list.run();
}

}  // namespace debko
