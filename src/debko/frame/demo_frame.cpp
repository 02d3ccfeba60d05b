// demo_frame.cpp: demo rows of the frame tables.
#include "debko/demo.h"

namespace debko {

void demo_frame(db::Connection&) {}

}  // namespace debko
