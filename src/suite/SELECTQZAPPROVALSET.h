// SELECTQZAPPROVALSET.h: the suite's picker of approval sets. The transaction
// type forms open it to choose the approval set of a type.
#pragma once

namespace suite {

// Opened with SelectRecord: a pick leaves the set in the QZAPPROVALSET buffer
// and answers RequestCompleted; Exit or Esc answers RequestCancelled.
void SELECTQZAPPROVALSET();

}  // namespace suite
