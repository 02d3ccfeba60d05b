// siblings.h: the suite's other module libraries as the receivables library
// starts and stops them. Each is a small stand-in that records each call with
// the two objects it was given, in call order, so the host and tests can see
// what was started and stopped (MONKO is declared but the library never calls it).
#pragma once

#include <string>
#include <vector>

namespace af {
class ErrorClass;
class INIClass;
}  // namespace af

namespace suite {

struct SiblingCall {
    std::string name;  // "KORBA:INIT", "STOKO:KILL" ...
    af::ErrorClass* errors = nullptr;
    af::INIClass* ini = nullptr;
};

void KORBA_INIT(af::ErrorClass* errors, af::INIClass* ini);
void LEDKO_INIT(af::ErrorClass* errors, af::INIClass* ini);
void STOKOBOOK_INIT(af::ErrorClass* errors, af::INIClass* ini);
void STOKOSELL_INIT(af::ErrorClass* errors, af::INIClass* ini);
void STOKO_INIT(af::ErrorClass* errors, af::INIClass* ini);
void MONKO_INIT(af::ErrorClass* errors, af::INIClass* ini);

void KORBA_KILL();
void LEDKO_KILL();
void STOKOBOOK_KILL();
void STOKOSELL_KILL();
void STOKO_KILL();
void MONKO_KILL();

// Every call so far, process-wide, oldest first; clear_sibling_calls() starts afresh.
std::vector<SiblingCall> sibling_calls();
void clear_sibling_calls();
// Whether a sibling is started now (INIT seen after its last KILL).
bool sibling_started(std::string_view name);

}  // namespace suite
