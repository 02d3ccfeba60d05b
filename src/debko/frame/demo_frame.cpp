// demo_frame.cpp: demo rows of the frame tables.
#include "debko/frame/demo.h"
#include "debko/frame/trtypes.h"

namespace debko {

void demo_frame(db::Connection& conn) {
    demo_trtypes(conn);
}

}  // namespace debko
