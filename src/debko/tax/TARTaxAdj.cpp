// TARTaxAdj.cpp: the candidates of a tax adjustment session, ticked for creation.
#include "debko/tax/tax.h"
#include "debko/tax/tax_adjust_windows.h"

namespace debko {

void TARTaxAdj(rt::LONG session) {
    taxadj::candidates(taxadj::Run::Process, session, taxadj::whole_period());
}

}  // namespace debko
