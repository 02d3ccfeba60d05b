// request.cpp: the per-thread request and response bytes, and the one place
// that hands them to the frame.
#include "suite/request.h"

#include "appframe/windowmanager.h"

namespace suite {

namespace {
thread_local rt::BYTE t_request = 0;
thread_local rt::BYTE t_response = 0;
}  // namespace

rt::BYTE& GLOBALREQUEST() {
    return t_request;
}
rt::BYTE& GLOBALRESPONSE() {
    return t_response;
}

void use_suite_request_globals() {
    af::set_request_globals({&GLOBALREQUEST, &GLOBALRESPONSE});
}

}  // namespace suite
