// tables.h: every table and view of the suite and of the sibling modules that
// the receivables module reads, in one include. declare_suite_tables() makes
// sure they are all in the dictionary before the schema is built (a static
// library drops object files that nothing refers to).
#pragma once

#include "suite/tables/ca_cash.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/in_balance.h"
#include "suite/tables/in_inventory.h"
#include "suite/tables/in_tax.h"
#include "suite/tables/ps_sales.h"
#include "suite/tables/qz_cctemplate.h"
#include "suite/tables/qz_codes.h"
#include "suite/tables/qz_exception_temp.h"
#include "suite/tables/qz_editdeletelog.h"
#include "suite/tables/qz_exceptionlog.h"
#include "suite/tables/qz_login_tables.h"
#include "suite/tables/period_tables.h"
#include "suite/tables/qz_rates.h"
#include "suite/tables/qz_reason.h"
#include "suite/tables/qz_reference.h"
#include "suite/tables/qz_setup.h"
#include "suite/tables/qz_year.h"
#include "suite/tables/report_tables.h"

namespace suite {

void declare_suite_tables();

}  // namespace suite
