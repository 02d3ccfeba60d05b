// module.cpp: the module's start-up (see module.h).
#include "debko/module.h"

#include "appframe/filemanager.h"
#include "appframe/schema.h"
#include "suite/dbproc/registry.h"
#include "suite/request.h"
#include "suite/tables/report_tables.h"
#include "suite/tables/tables.h"

namespace debko {

void start_module(const std::string& database) {
    // The module's tables register themselves (the library is linked whole);
    // the suite's are pulled in here.
    suite::declare_suite_tables();
    suite::declare_report_tables();
    // Controls with a use label of a table's field ("?RPT1:TrType") show and
    // take that field of the thread's record buffer.
    af::TableBase::install_field_resolver();
    af::set_database(database);
    suite::dbproc::register_all();
    af::upgrade_schema(af::connection());
    suite::use_suite_request_globals();
}

}  // namespace debko
