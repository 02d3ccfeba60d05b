// DEBKO_INIT.cpp: DEBKO:INIT, the host's start call: adopts the host's error
// reporter and INI reader, ties the table objects to the reporter and starts
// the sibling libraries.
#include "appframe/filemanager.h"
#include "debko/frame/library.h"
#include "suite/siblings.h"

namespace debko {

void DEBKO_INIT(af::ErrorClass* errors, af::INIClass* ini) {
    if (InitDone) return;
    InitDone = 1;
    if (errors) LibraryErrors = errors;
    if (ini) LibraryIni = ini;
    // File errors of every procedure on this thread go to the host's reporter.
    af::TableBase::use_errors_on_thread(LibraryErrors);
    // The siblings get the arguments as given, absent ones stay absent.
    suite::KORBA_INIT(errors, ini);
    suite::LEDKO_INIT(errors, ini);
    suite::STOKOBOOK_INIT(errors, ini);
    suite::STOKOSELL_INIT(errors, ini);
    suite::STOKO_INIT(errors, ini);
}

}  // namespace debko
