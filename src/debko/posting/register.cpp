// register.cpp: what approval adds to the module: the inbox's menu entry and
// its export, and the demo approval sets and approvals.
#include "debko/posting/approval.h"
#include "debko/posting/demo_approval.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {suite::kGroupPosting, "AR Pending Approval", "TRPApproval", [] { TRPApproval(); }, "TRPApproval",
         false, 10},
    };
});

const suite::ExportRegistration exports({{"TRPApproval", [] { TRPApproval(); }}});

// After the demo documents and transaction types.
const suite::DemoRows demo(70, demo_approval);

}  // namespace

}  // namespace debko
