// tables.h: every table of the receivables module's dictionary in one include:
// documents, lines and tax rows, customers, GL integration groups, transaction
// types with their users and counters, collectors and collection runs.
// declare_module_tables() makes sure they are all in the dictionary before the
// schema is built (a static library drops object files nothing refers to).
#pragma once

#include "debko/dict/arcollection.h"
#include "debko/dict/arcustomer.h"
#include "debko/dict/arglgroup.h"
#include "debko/dict/rptransdtl.h"
#include "debko/dict/rptranshdr.h"
#include "debko/dict/rptrtype.h"

namespace debko {

void declare_module_tables();

}  // namespace debko
