// demo_form.cpp: demo rows for the customer form and list (see custform.h).
#include "debko/customer/custform.h"

namespace debko::custform {

void demo_form(db::Connection&) {}

}  // namespace debko::custform
