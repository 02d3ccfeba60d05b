// customer_pickers.cpp: the six customer pickers as one table.
#include "debko/customer/customer.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"
#include "suite/request.h"

namespace debko {

void SelectARCustomer() {
    suite::GLOBALRESPONSE() = suite::RequestCancelled;
}
void SelectARCustomerNoBlocked(std::string_view, rt::SHORT, rt::SHORT) {
    suite::GLOBALRESPONSE() = suite::RequestCancelled;
}
void SelectARCustomerForARColl() {
    suite::GLOBALRESPONSE() = suite::RequestCancelled;
}
void SelectARCustomer2_UnblockAR() {
    suite::GLOBALRESPONSE() = suite::RequestCancelled;
}
void SelectTaxToCustomer() {
    suite::GLOBALRESPONSE() = suite::RequestCancelled;
}
void SelectTaxToCustomer_Process() {
    suite::GLOBALRESPONSE() = suite::RequestCancelled;
}

}  // namespace debko
