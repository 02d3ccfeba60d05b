// TEST.cpp: TEST, the library's placeholder procedure: shows the reporter's
// message 27 with "test" and answers RequestCancelled.
#include "appframe/errors.h"
#include "debko/frame/library.h"
#include "runtime/window.h"
#include "suite/request.h"

namespace debko {

void(TEST)() {
    if (LibraryErrors) LibraryErrors->show("Test Message", "test");
    if (rt::Window* w = rt::current_window()) w->set_keycode(0);
    suite::GLOBALRESPONSE() = suite::RequestCancelled;
}

}  // namespace debko
