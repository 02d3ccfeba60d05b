// siblings.cpp: the recording stand-ins of the sibling module libraries.
#include "suite/siblings.h"

#include <mutex>
#include <string_view>

namespace suite {

namespace {

// Keeps one process-wide list of INIT and KILL calls, which the start and stop functions append to
// through record() and the query functions read. The list is a function-local static, built on
// first use, and its mutex is held for each access. Whether a module is started is not stored but
// worked out by replaying the list.
struct Log {
    std::mutex mutex;
    std::vector<SiblingCall> calls;
};

Log& log() {
    static Log l;
    return l;
}

void record(std::string name, af::ErrorClass* errors = nullptr, af::INIClass* ini = nullptr) {
    auto& l = log();
    std::lock_guard lock(l.mutex);
    l.calls.push_back({std::move(name), errors, ini});
}

}  // namespace

void KORBA_INIT(af::ErrorClass* e, af::INIClass* i) {
    record("KORBA:INIT", e, i);
}
void LEDKO_INIT(af::ErrorClass* e, af::INIClass* i) {
    record("LEDKO:INIT", e, i);
}
void STOKOBOOK_INIT(af::ErrorClass* e, af::INIClass* i) {
    record("STOKOBOOK:INIT", e, i);
}
void STOKOSELL_INIT(af::ErrorClass* e, af::INIClass* i) {
    record("STOKOSELL:INIT", e, i);
}
void STOKO_INIT(af::ErrorClass* e, af::INIClass* i) {
    record("STOKO:INIT", e, i);
}
void MONKO_INIT(af::ErrorClass* e, af::INIClass* i) {
    record("MONKO:INIT", e, i);
}

void KORBA_KILL() {
    record("KORBA:KILL");
}
void LEDKO_KILL() {
    record("LEDKO:KILL");
}
void STOKOBOOK_KILL() {
    record("STOKOBOOK:KILL");
}
void STOKOSELL_KILL() {
    record("STOKOSELL:KILL");
}
void STOKO_KILL() {
    record("STOKO:KILL");
}
void MONKO_KILL() {
    record("MONKO:KILL");
}

std::vector<SiblingCall> sibling_calls() {
    auto& l = log();
    std::lock_guard lock(l.mutex);
    return l.calls;
}

void clear_sibling_calls() {
    auto& l = log();
    std::lock_guard lock(l.mutex);
    l.calls.clear();
}

bool sibling_started(std::string_view name) {
    auto& l = log();
    std::lock_guard lock(l.mutex);
    bool started = false;
    // Names are compared whole and with case, so STOKO does not match STOKOBOOK:INIT. The last
    // match decides: INIT, KILL, INIT gives true, and a list without the name gives false.
    std::string init = std::string(name) + ":INIT", kill = std::string(name) + ":KILL";
    for (const auto& c : l.calls) {
        if (c.name == init)
            started = true;
        else if (c.name == kill)
            started = false;
    }
    return started;
}

}  // namespace suite
