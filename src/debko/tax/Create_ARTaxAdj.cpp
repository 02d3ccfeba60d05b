// Create_ARTaxAdj.cpp: the adjustment types and the creation of a session's ticked rows.
#include "debko/tax/tax.h"
#include "debko/tax/tax_adjust_windows.h"

namespace debko {

void Create_ARTaxAdj(rt::LONG session, rt::LONG ticked) {
    taxadj::creation(taxadj::Run::Process, session, ticked);
}

}  // namespace debko
