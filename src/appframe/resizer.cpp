// resizer.cpp: the resizer keeps its settings; the browser does the layout.
#include "appframe/resizer.h"

namespace af {

void WindowResizeClass::INIT(rt::BYTE strategy, rt::BYTE min_size, rt::BYTE max_size) {
    strategy_ = strategy;
    min_size_ = min_size;
    max_size_ = max_size;
    initialised_ = true;
}

}  // namespace af
