// TINSERVICEHISTORY.h: the inventory module's service history: a read-only
// list of the service items shipped to one customer. For the module code "AR"
// the customer is the one in the ARCUSTOMER buffer (ARC7) of the calling
// thread; other module codes list nothing here. Opened by the customer list.
#pragma once

#include <string_view>

namespace suite {

void TINSERVICEHISTORY(std::string_view module);

}  // namespace suite
