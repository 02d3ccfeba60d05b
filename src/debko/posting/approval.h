// approval.h: the approval inbox of the posting folder.
#pragma once

namespace debko {

// The login's inbox: every AR document of his sites, entities and the current
// period that waits for his approval now.
void TRPApproval();

}  // namespace debko
