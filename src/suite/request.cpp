// request.cpp: the per-thread request and response bytes.
#include "suite/request.h"

namespace suite {

namespace {
thread_local rt::BYTE t_request = 0;
thread_local rt::BYTE t_response = 0;
}  // namespace

rt::BYTE& GLOBALREQUEST() { return t_request; }
rt::BYTE& GLOBALRESPONSE() { return t_response; }

}  // namespace suite
