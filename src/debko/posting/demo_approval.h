// demo_approval.h: the approval demo rows of the posting folder.
#pragma once

#include "db/connection.h"

namespace debko {

// The four kinds of approval set (not sequential, sequential, by groups,
// partial) with their approvers, and documents of the current period with
// approver rows in every state, some waiting for each demo login.
void demo_approval(db::Connection& conn);

}  // namespace debko
