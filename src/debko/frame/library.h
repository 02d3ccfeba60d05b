// library.h: the receivables library's own start-up and shut-down: its
// process-wide objects (translator, fuzzy matcher, error reporter, INI reader),
// the two references every window reads (LibraryErrors, LibraryIni), the
// exported calls DEBKO:INIT, DEBKO:KILL, DEBKOTRANSLATOR and TEST, and the load
// and unload steps the host runs around them.
#pragma once

#include "runtime/types.h"

namespace af {
class ErrorClass;
class FuzzyClass;
class INIClass;
class TranslatorClass;
}  // namespace af

namespace debko {

// The two process-wide references (null before load and after unload).
extern af::ErrorClass* LibraryErrors;
extern af::INIClass* LibraryIni;
// The library's own objects (null before load and after unload).
af::TranslatorClass* LibraryTranslator();
af::FuzzyClass* LibraryFuzzy();
af::ErrorClass* library_own_errors();
af::INIClass* library_own_ini();

// Once-only flags of DEBKO:INIT and DEBKO:KILL; never reset while loaded.
extern rt::BYTE InitDone;
extern rt::BYTE KillDone;

// Exported calls (DEBKO:INIT ...). Either argument of DEBKO:INIT may be null.
void DEBKO_INIT(af::ErrorClass* errors, af::INIClass* ini);
void DEBKO_KILL();
void DEBKOTRANSLATOR();
// Parenthesised so that a test framework's TEST macro leaves the name alone.
void(TEST)();

// The library entry point's steps, as the host calls them: process attach and
// detach, thread attach and detach (the thread's error status).
void library_load();
void library_unload();
void thread_attach();
void thread_detach();
bool library_loaded();

}  // namespace debko
