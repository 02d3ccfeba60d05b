// Pre_CreateARTaxAdj.cpp: the sales-tax adjustment process ("Process Create AR Sales Tax Adjustment").
#include "debko/tax/tax.h"
#include "debko/tax/tax_adjust_windows.h"

namespace debko {

void Pre_CreateARTaxAdj() {
    taxadj::parameters(taxadj::Run::Process);
}

}  // namespace debko
