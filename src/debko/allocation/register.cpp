// register.cpp: what the allocation folder adds to the module: no menu
// entries (its windows open from the document lists, forms and the approval
// inbox), its demo allocations after approval and its exported procedures under their names.
#include "debko/allocation/allocation.h"
#include "suite/exports.h"
#include "suite/registry.h"

namespace debko {

namespace {

// After the payment folder's schedules and allocations.
const suite::DemoRows demo(55, demo_allocation);

const suite::ExportRegistration exports({
    {"TARPmtSch2", [] { TARPmtSch2(); }},
    {"TARPmtAllocation2", [] { TARPmtAllocation2(); }},
    {"TRPPmtAllocation", [] { TRPPmtAllocation(); }},
    {"TAR_Allocated2", [] { TAR_Allocated2(); }},
    {"TARPmtAllocation", [] { TARPmtAllocation(); }},
});

}  // namespace

}  // namespace debko
