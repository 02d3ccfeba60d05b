// iniclass.cpp: the INI reader over the runtime's INI files.
#include "appframe/iniclass.h"

#include "runtime/ini.h"

namespace af {

// Passes entry reads and writes to the runtime's INI functions, for the file name INIT stores. An
// empty name means there is no file: reads then give the default or nothing, and writes and
// removals return false without calling the runtime. KILL brings that state back.
void INIClass::INIT(std::string_view file, rt::LONG a, rt::LONG b) {
    file_ = file;
    a_ = a;
    b_ = b;
}

void INIClass::KILL() {
    file_.clear();
}

std::string INIClass::FETCH(std::string_view section, std::string_view entry,
                            std::string_view default_value) const {
    if (file_.empty()) return std::string(default_value);
    return rt::ini_get(file_, section, entry, default_value);
}

std::string INIClass::TRYFETCH(std::string_view section, std::string_view entry) const {
    return FETCH(section, entry, "");
}

// Without a file this gives nullopt, where TRYFETCH gives an empty text.
std::optional<std::string> INIClass::find(std::string_view section, std::string_view entry) const {
    if (file_.empty()) return std::nullopt;
    return rt::ini_find(file_, section, entry);
}

bool INIClass::UPDATE(std::string_view section, std::string_view entry, std::string_view value) {
    if (file_.empty()) return false;
    return rt::ini_put(file_, section, entry, value);
}

bool INIClass::remove(std::string_view section, std::string_view entry) {
    if (file_.empty()) return false;
    return rt::ini_remove(file_, section, entry);
}

}  // namespace af
