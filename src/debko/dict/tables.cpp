// tables.cpp: pulls every module table declaration into the program (see tables.h).
#include "debko/dict/tables.h"

namespace debko {

void declare_module_tables() {
    // One definition per file is enough: its registrations come with it.
    (void)ARCOLLECTION_def();
    (void)ARCUSTOMER_def();
    (void)ARGLGROUP_def();
    (void)RPTRANSDTL_def();
    (void)RPTRANSHDR_def();
    (void)RPTRTYPE_def();
}

}  // namespace debko
