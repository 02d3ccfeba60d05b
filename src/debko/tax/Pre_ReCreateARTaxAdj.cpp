// Pre_ReCreateARTaxAdj.cpp: the recreation of sales-tax adjustments; its rights are the process's.
#include "debko/tax/tax.h"
#include "debko/tax/tax_adjust_windows.h"

namespace debko {

void Pre_ReCreateARTaxAdj() {
    taxadj::parameters(taxadj::Run::Reprocess);
}

}  // namespace debko
