// register.cpp: what the adjustments add to the module: the debit-adjustment
// list on the menu and its demo rows.
#include "debko/adjustments/adjustments.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::kGroupAdjustments;

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {kGroupAdjustments, "AR Debit Adjusment", "TARDebitNote", [] { TARDebitNote(); }, "TARDebitNote",
         false, 20},
    };
});

}  // namespace

}  // namespace debko
