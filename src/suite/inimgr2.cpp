// inimgr2.cpp: the shared INI reader of a login context (see inimgr2.h).
#include "suite/inimgr2.h"

#include "runtime/ini.h"

namespace suite {

// Keeps the path of the current INI file behind a mutex and passes reads and writes of entries to
// the runtime's INI functions.
void IniManager::INIT(std::string_view file, long, long) {
    std::lock_guard lock(mutex_);
    file_ = std::string(file);
}

std::string IniManager::file() const {
    std::lock_guard lock(mutex_);
    return file_;
}

std::string IniManager::TRYFETCH(std::string_view section, std::string_view entry) const {
    return FETCH(section, entry, "");
}

std::string IniManager::FETCH(std::string_view section, std::string_view entry,
                              std::string_view default_value) const {
    // A copy of the path, so the lock is free during the file work and an INIT on another thread
    // affects only later calls.
    std::string f = file();
    if (f.empty()) return std::string(default_value);
    return rt::ini_get(f, section, entry, default_value);
}

bool IniManager::UPDATE(std::string_view section, std::string_view entry, std::string_view value) {
    std::string f = file();
    if (f.empty()) return false;
    return rt::ini_put(f, section, entry, value);
}

}  // namespace suite
