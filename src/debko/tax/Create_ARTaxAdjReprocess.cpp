// Create_ARTaxAdjReprocess.cpp: the adjustment types and the recreation; refused while another user
// reprocesses.
#include "debko/tax/tax.h"
#include "debko/tax/tax_adjust_windows.h"

namespace debko {

void Create_ARTaxAdjReprocess(rt::LONG session, rt::LONG ticked) {
    taxadj::creation(taxadj::Run::Reprocess, session, ticked);
}

}  // namespace debko
