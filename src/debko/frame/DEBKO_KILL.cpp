// DEBKO_KILL.cpp: DEBKO:KILL, the host's stop call: stops the sibling
// libraries in the order they were started.
#include "debko/frame/library.h"
#include "suite/siblings.h"

namespace debko {

void DEBKO_KILL() {
    if (KillDone) return;
    KillDone = 1;
    suite::KORBA_KILL();
    suite::LEDKO_KILL();
    suite::STOKOBOOK_KILL();
    suite::STOKOSELL_KILL();
    suite::STOKO_KILL();
}

}  // namespace debko
