// TARTaxAdjReprocess.cpp: the adjusted documents of a reprocess session, ticked for recreation.
#include "debko/tax/tax.h"
#include "debko/tax/tax_adjust_windows.h"

namespace debko {

void TARTaxAdjReprocess(rt::LONG session) {
    taxadj::candidates(taxadj::Run::Reprocess, session, taxadj::whole_period());
}

}  // namespace debko
