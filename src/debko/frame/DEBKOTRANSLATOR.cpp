// DEBKOTRANSLATOR.cpp: the library's translator hook; the host may call it,
// the library has nothing to translate there.
#include "debko/frame/library.h"

namespace debko {

void DEBKOTRANSLATOR() {}

}  // namespace debko
