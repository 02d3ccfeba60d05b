// fWAPUser_StandIn.cpp: stands in for the mobile-user form of the routes
// until that exists; it opens no window and records the call.
// Opened by "Create WAP User" of TARSalesDirector for the representative in ARS5.
// Writes nothing.
#include <atomic>

#include "debko/salesorg/salesorg.h"
#include "suite/request.h"

namespace debko {

namespace {
std::atomic<int> calls{0};
}

void fWAPUser_StandIn() {
    suite::GLOBALREQUEST() = 0;
    ++calls;
    suite::GLOBALRESPONSE() = suite::RequestCancelled;
}

int wap_user_calls() {
    return calls.load();
}

}  // namespace debko
