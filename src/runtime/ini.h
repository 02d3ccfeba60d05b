// INI files of the runtime: entries by section and name, read and written
// the way the procedures use them (".\ar.ini", ".\AR.INI", "debko.INI" ...).
// Used by the INI reader class of appframe and by every procedure that keeps
// local settings.
//
// - A file name is only a name inside the working directory that the host
//   sets once (IniFiles::set_directory; process-wide). Case and a leading
//   ".\" or "./" do not matter: ".\ar.ini" and "AR.INI" are one file, stored
//   under its lower-case name. A name that would leave the directory is
//   refused: reads give the default, writes return false.
// - Section and entry names match whatever their case; blanks around a name
//   are not part of it. A value reads back exactly as written (blanks at its
//   ends are kept by quoting it in the file).
// - Nothing is cached: each call reads the file as it is now. A missing or
//   damaged file reads as empty (or as what of it can be read); the next
//   write keeps every readable entry and comment and drops the rest.
// - Only the first kIniMaxFile bytes (16 MiB) of a file are read: a larger
//   file reads as the whole lines within them, and every write to it is
//   refused with an error, so that what lies beyond is never cut off.
// - A write replaces the file atomically and is locked against writers in
//   other threads and processes, so concurrent writers lose no entries.
// - Values are text; the callers convert. A value that cannot be kept on
//   one line (a line break, a NUL) is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// The most of a file that is read (see above).
inline constexpr size_t kIniMaxFile = 16 * 1024 * 1024;

class IniFiles {
  public:
    // The directory the INI files live in; the current directory until set.
    static void set_directory(std::string path);
    static std::string directory();
    // The path on disk for a name as the procedures write it, or nullopt
    // when the name is refused.
    static std::optional<std::string> path_of(std::string_view file);
};

// The entry's text; default_value when the file, the section or the entry
// is missing. An entry that is present but empty reads as "".
std::string ini_get(std::string_view file, std::string_view section, std::string_view entry,
                    std::string_view default_value = "");
// As ini_get, but says whether the entry exists.
std::optional<std::string> ini_find(std::string_view file, std::string_view section, std::string_view entry);

// Writes one entry, creating the file and the section when needed. False
// when the name is refused, a name or the value cannot be stored, the file
// is too large or cannot be written (the file then stays as it was); error,
// when given, then says why.
bool ini_put(std::string_view file, std::string_view section, std::string_view entry, std::string_view value,
             std::string* error = nullptr);

// Removes one entry / a whole section. True when the file is as asked
// afterwards (also when there was nothing to remove); false and error as
// for ini_put.
bool ini_remove(std::string_view file, std::string_view section, std::string_view entry,
                std::string* error = nullptr);
bool ini_remove_section(std::string_view file, std::string_view section, std::string* error = nullptr);

// The sections in file order (each name once, as first written).
std::vector<std::string> ini_sections(std::string_view file);
// The entries of a section in file order, each name once with its value.
std::vector<std::pair<std::string, std::string>> ini_entries(std::string_view file, std::string_view section);

}  // namespace rt
