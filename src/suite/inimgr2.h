// inimgr2.h: the suite's shared INI reader INIMGR2. A procedure points it at a
// file (INIT(".\AR.INI")) and reads entries by section and name; the file it
// reads is the last one set. There is one per login context (suite/globals.h),
// since the threads of a session share it and other sessions must not move it.
// Reads and writes go through the runtime's INI files (runtime/ini.h).
#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace suite {

class IniManager {
  public:
    IniManager() = default;
    IniManager(const IniManager&) = delete;
    IniManager& operator=(const IniManager&) = delete;

    // Points the reader at a file; the two numbers of the frame's INIT are not used.
    void INIT(std::string_view file, long = 0, long = 0);
    // The file last set ("" before the first INIT).
    std::string file() const;

    // The entry's text, "" when the file, the section or the entry is missing.
    std::string TRYFETCH(std::string_view section, std::string_view entry) const;
    // As TRYFETCH with a default for a missing entry.
    std::string FETCH(std::string_view section, std::string_view entry, std::string_view default_value) const;
    // Writes an entry into the current file; false when it cannot be written
    // (no file set, a refused name or value, a file that cannot be replaced).
    bool UPDATE(std::string_view section, std::string_view entry, std::string_view value);

  private:
    mutable std::mutex mutex_;
    std::string file_;
};

}  // namespace suite
