// tables.cpp: pulls every suite table declaration into the program (see tables.h).
#include "suite/tables/tables.h"

namespace suite {

void declare_suite_tables() {
    // One definition per file is enough: its registrations come with it.
    (void)CABANKS_def();
    (void)GLCOA_def();
    (void)INITEM_def();
    (void)PSTRANSHDR_def();
    (void)QZCCTPL_def();
    (void)QZHEADER1_def();
    (void)QZXRPERIOD_def();
    (void)QZCOUNTRY_def();
    (void)QZSETUP_def();
    (void)QZTEMPEXCEPTIONLOG_def();
    (void)QZEXCEPTIONLOG_def();
    (void)QZYEAR_def();
    (void)QZREASON_def();
    (void)suite_tables::QZCALCULATEUFXLOG_def();
    (void)suite_tables::ARPERIODBALANCE_def();
    suite_tables::declare();
    declare_report_tables();
}

}  // namespace suite
