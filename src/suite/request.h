// request.h: the request/response protocol between procedures. A caller puts its
// request into GLOBALREQUEST and calls; the called procedure copies it, clears both,
// and answers in GLOBALRESPONSE. Both are per thread.
#pragma once

#include "runtime/types.h"

namespace suite {

// Requests.
inline constexpr rt::BYTE InsertRecord = 1;
inline constexpr rt::BYTE ChangeRecord = 2;
inline constexpr rt::BYTE DeleteRecord = 3;
inline constexpr rt::BYTE SelectRecord = 4;
inline constexpr rt::BYTE ViewRecord = 6;
// Responses.
inline constexpr rt::BYTE RequestCompleted = 1;
inline constexpr rt::BYTE RequestCancelled = 2;

// This thread's request and response.
rt::BYTE& GLOBALREQUEST();
rt::BYTE& GLOBALRESPONSE();

// Points the frame's request globals at GLOBALREQUEST/GLOBALRESPONSE, so that
// windows of every layer copy and answer through the suite's pair. The shells
// and the library's load steps call it; calling it again changes nothing.
void use_suite_request_globals();

}  // namespace suite
