// iniclass.h: the INI reader of the application frame (INIClass). The library
// keeps one on "debko.INI" (LibraryIni); lists keep their column formats in the
// file it names, forms and settings read and write entries through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/types.h"

namespace af {

class INIClass {
  public:
    // INIT(file, LONG, LONG): the two numbers are kept, not interpreted.
    void INIT(std::string_view file, rt::LONG a = 0, rt::LONG b = 0);
    void KILL();
    bool initialised() const { return !file_.empty(); }
    const std::string& file() const { return file_; }

    // The entry's text, `default_value` when it is missing (or the reader has no file).
    std::string FETCH(std::string_view section, std::string_view entry,
                      std::string_view default_value = "") const;
    // An empty text when the entry is missing.
    std::string TRYFETCH(std::string_view section, std::string_view entry) const;
    std::optional<std::string> find(std::string_view section, std::string_view entry) const;
    // False when the value cannot be stored (the file stays as it was).
    bool UPDATE(std::string_view section, std::string_view entry, std::string_view value);
    bool remove(std::string_view section, std::string_view entry);

  private:
    std::string file_;
    rt::LONG a_ = 0, b_ = 0;
};

}  // namespace af
