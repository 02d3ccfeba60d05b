// CHOOSE_FAR_ALLOCATED.cpp: CHOOSE_FAR_ALLOCATED and CHOOSE_FAR_ALLOCATED2 open
// the instalment form of an after-approval allocation when the setup row's
// InstalmentMode is "1", the plain one otherwise, and nothing without a setup
// row. The request in GLOBALREQUEST passes through. Opened by TAR_Allocated
// and TAR_Allocated2.
#include "debko/allocation/allocation.h"
#include "debko/dict/tables.h"
#include "runtime/strings.h"
#include "suite/tables/qz_setup.h"

namespace debko {

namespace {

// nullopt without a setup row.
std::optional<bool> instalment_mode() {
    QZS.ID = 1;
    if (!QZSETUP.fetch("KEY1")) return std::nullopt;
    return rt::clip(QZS.InstalmentMode.view()) == "1";
}

}  // namespace

void CHOOSE_FAR_ALLOCATED(std::string entity, rt::LONG period) {
    auto mode = instalment_mode();
    if (!mode) return;
    if (*mode)
        fAR_Allocated_LS(std::move(entity), period);
    else
        fAR_Allocated(std::move(entity), period);
}

void CHOOSE_FAR_ALLOCATED2() {
    auto mode = instalment_mode();
    if (!mode) return;
    if (*mode)
        fAR_Allocated2_LS();
    else
        fAR_Allocated2();
}

}  // namespace debko
