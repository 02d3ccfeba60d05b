// INI files: parsing that survives damaged files, atomic and locked writes.
#include "runtime/ini.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace rt {

namespace {

// Anything longer is not a line a program wrote; it is skipped, not kept.
constexpr size_t kMaxLine = 64 * 1024;
// Only this much of a file is read; a settings file is a few kilobytes.
constexpr size_t kMaxFile = kIniMaxFile;
// Applied after trimming to section names, entry names and INI file names alike.
constexpr size_t kMaxName = 255;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text, so it must not outlive it. A text of nothing but
// blanks comes back empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Only A to Z are folded, whatever the locale; bytes above 0x7F pass through, so accented letters
// in names must match exactly.
char lower_ascii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Blanks at the ends and ASCII case are ignored, so " Main " and "MAIN" are the same name.
// Trimming has to come before the length test.
bool same_name(std::string_view a, std::string_view b) {
    a = trim(a);
    b = trim(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    return true;
}

// Control characters other than a tab never appear in a sound line.
bool has_control(std::string_view s) {
    // The unsigned type matters: with a signed char, UTF-8 bytes above 0x7F would be negative and
    // count as control characters.
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\t') || c == 0x7f) return true;
    return false;
}

// Strips one pair of quotes at most, so ""a"" gives "a" with its quotes kept. The length test
// stops a lone quote from being taken as both ends of a pair.
std::string unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Quotes keep blanks at either end, and a value that is itself quoted.
std::string quote_if_needed(std::string_view v) {
    // The reader trims a value and then removes one pair of quotes. A value with a blank at either
    // end, or one already in quotes, would therefore come back changed unless another pair is put
    // around it. An empty value needs none.
    bool edge_blank = !v.empty() && (is_blank(v.front()) || is_blank(v.back()));
    bool quoted = v.size() >= 2 && v.front() == '"' && v.back() == '"';
    if (edge_blank || quoted) return "\"" + std::string(v) + "\"";
    return std::string(v);
}

enum class LineKind { Blank, Comment, Section, Entry };

// Writing a document out uses raw alone, while lookups use name and value. Code that changes an
// entry must update raw and value together, or the file and the answers will differ.
struct Line {
    LineKind kind;
    std::string raw;    // as written, for blank and comment lines and unchanged entries
    std::string name;   // section or entry name
    std::string value;  // entry value, unquoted
};

// An INI file held as an ordered list of lines, so comments, blank lines and untouched entries
// keep their places through a rewrite. Section membership is not stored: an entry belongs to the
// nearest header above it, which is why the methods scan from the top with an "inside" flag. Names
// may repeat, and the first match wins when reading.
class IniDocument {
  public:
    // Pass complete as false when the text was cut at the size limit; its unfinished last line is
    // then dropped rather than taken as a shortened value.
    static IniDocument parse(std::string_view text, bool complete) {
        IniDocument doc;
        doc.complete_ = complete;
        // The byte order mark has to go before lines are split, or a header on the first line
        // would not begin with '['. It is remembered so that text() can put it back.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            doc.bom_ = true;
            text.remove_prefix(3);
        }
        // The first line break decides the ending for the whole file, so a file with mixed endings
        // is rewritten with one kind. Without any break, "\n" is used.
        size_t first_break = text.find('\n');
        doc.crlf_ = first_break != std::string_view::npos && first_break > 0 && text[first_break - 1] == '\r';
        while (!text.empty()) {
            size_t end = text.find('\n');
            if (end == std::string_view::npos && !complete) break;  // cut off by the size limit
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            // The carriage return must be removed before add_line sees the line, since it counts
            // as a control character there and the line would be skipped.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            doc.add_line(line);
        }
        return doc;
    }

    // The last line gets a line ending too, even if the parsed text had none there.
    std::string text() const {
        std::string out;
        if (bom_) out += "\xEF\xBB\xBF";
        const char* eol = crlf_ ? "\r\n" : "\n";
        for (const Line& line : lines_) {
            out += line.raw;
            out += eol;
        }
        return out;
    }

    // Searches through later sections of the same name as well, and returns the first matching
    // entry. The pointer refers into lines_, so it is good only while the document lives and its
    // lines are not changed.
    const Line* find(std::string_view section, std::string_view entry) const {
        bool inside = false;
        for (const Line& line : lines_) {
            if (line.kind == LineKind::Section)
                inside = same_name(line.name, section);
            else if (inside && line.kind == LineKind::Entry && same_name(line.name, entry))
                return &line;
        }
        return nullptr;
    }

    std::vector<std::string> sections() const {
        std::vector<std::string> out;
        for (const Line& line : lines_) {
            if (line.kind != LineKind::Section) continue;
            bool seen = false;
            // Repeated headers are reported once, in the spelling of the first.
            for (const auto& s : out) seen = seen || same_name(s, line.name);
            if (!seen) out.push_back(line.name);
        }
        return out;
    }

    std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const {
        std::vector<std::pair<std::string, std::string>> out;
        bool inside = false;
        for (const Line& line : lines_) {
            if (line.kind == LineKind::Section) {
                inside = same_name(line.name, section);
            } else if (inside && line.kind == LineKind::Entry) {
                // The first of several equal names is kept, so that the list agrees with what
                // find() returns for the same entry.
                bool seen = false;
                for (const auto& e : out) seen = seen || same_name(e.first, line.name);
                if (!seen) out.emplace_back(line.name, line.value);
            }
        }
        return out;
    }

    // Returns false when the document already held the value.
    bool put(std::string_view section, std::string_view entry, std::string_view value) {
        section = trim(section);
        entry = trim(entry);
        // A new entry goes after the last entry of the first such section.
        std::optional<size_t> insert_at;
        bool inside = false;
        bool in_first = false;
        for (size_t i = 0; i < lines_.size(); ++i) {
            Line& line = lines_[i];
            if (line.kind == LineKind::Section) {
                inside = same_name(line.name, section);
                // Only the first matching section sets the insertion point; once insert_at has a
                // value, a repeated header leaves it alone. An existing entry in a repeated
                // section is still updated where it stands.
                in_first = inside && !insert_at;
                if (in_first) insert_at = i + 1;
            } else if (inside && line.kind == LineKind::Entry) {
                if (same_name(line.name, entry)) {
                    // Returning false here lets modify() leave an undamaged file unwritten.
                    if (line.value == value) return false;
                    line.value = std::string(value);
                    // The entry keeps its existing spelling, but the line is rebuilt, so blanks
                    // around the name and the '=' are lost.
                    line.raw = line.name + "=" + quote_if_needed(value);
                    return true;
                }
                // Following the last entry rather than the end of the section keeps new entries
                // above trailing blank lines. With the lines "[A]", "x=1", "", "[B]", the header
                // sets 1 and the entry sets 2, so the new line lands before the blank one.
                if (in_first) insert_at = i + 1;
            }
        }
        Line added{LineKind::Entry, std::string(entry) + "=" + quote_if_needed(value), std::string(entry),
                   std::string(value)};
        if (insert_at) {
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insert_at), std::move(added));
            return true;
        }
        // A new section at the end of the file is set off by one blank line, unless the file is
        // empty or already ends with one.
        if (!lines_.empty() && lines_.back().kind != LineKind::Blank)
            lines_.push_back({LineKind::Blank, "", "", ""});
        lines_.push_back({LineKind::Section, "[" + std::string(section) + "]", std::string(section), ""});
        lines_.push_back(std::move(added));
        return true;
    }

    // Removes all matching entries, in repeated sections too. If only the first went, a later
    // duplicate that find() had passed over would become the value.
    bool remove(std::string_view section, std::string_view entry) {
        bool changed = false;
        bool inside = false;
        for (size_t i = 0; i < lines_.size();) {
            const Line& line = lines_[i];
            if (line.kind == LineKind::Section) inside = same_name(line.name, section);
            if (inside && line.kind == LineKind::Entry && same_name(line.name, entry)) {
                // The next line slides into position i, so i must not advance after an erase.
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
        return changed;
    }

    bool remove_section(std::string_view section) {
        bool changed = false;
        bool inside = false;
        for (size_t i = 0; i < lines_.size();) {
            const Line& line = lines_[i];
            // The flag is updated before it is tested, so the header itself is removed with its
            // section. Comments and blank lines go as well, up to the next header with another
            // name, and repeated sections of the same name are removed too.
            if (line.kind == LineKind::Section) inside = same_name(line.name, section);
            if (inside) {
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
        return changed;
    }

    // True when parsing skipped something; such a file is rewritten clean.
    bool damaged() const { return damaged_; }
    // False when the file was larger than what is read; it is never rewritten.
    bool complete() const { return complete_; }

  private:
    // Sorts one line, already without its line ending, into a kind, or skips it and marks the
    // document damaged. The header test comes before the lost_ test because only a sound header
    // can end a lost stretch.
    void add_line(std::string_view line) {
        if (line.size() > kMaxLine || has_control(line)) return skip();
        std::string_view t = trim(line);
        if (!t.empty() && t.front() == '[') {
            size_t close = t.find(']');
            // The name runs to the first ']': in "[Main]" close is 5, so four characters are taken
            // from position 1. "[]" and a header without ']' both give an empty name. Text after
            // the ']' is ignored for the name but stays in raw.
            std::string_view name = close == std::string_view::npos ? "" : trim(t.substr(1, close - 1));
            // What follows a broken header belongs to no known section; kept
            // under the previous one it would change its meaning.
            lost_ = name.empty();
            if (lost_) return skip();
            return lines_.push_back({LineKind::Section, std::string(line), std::string(name), ""});
        }
        if (lost_) return skip();
        if (t.empty()) return lines_.push_back({LineKind::Blank, "", "", ""});
        if (t.front() == ';') return lines_.push_back({LineKind::Comment, std::string(line), "", ""});
        // The first '=' ends the name, so "a=b=c" is entry "a" with the value "b=c".
        size_t eq = t.find('=');
        if (eq == std::string_view::npos) return skip();
        std::string_view name = trim(t.substr(0, eq));
        if (name.empty()) return skip();
        lines_.push_back(
            {LineKind::Entry, std::string(line), std::string(name), unquote(trim(t.substr(eq + 1)))});
    }
    void skip() { damaged_ = true; }

    // Holds only lines that parsed; skipped ones are gone from here and so from text().
    std::vector<Line> lines_;
    bool bom_ = false;
    bool crlf_ = false;
    bool damaged_ = false;
    bool lost_ = false;
    bool complete_ = true;
};

// A ']' is refused because add_line() would end the name there when the file is read back.
bool valid_section_name(std::string_view s) {
    s = trim(s);
    return !s.empty() && s.size() <= kMaxName && !has_control(s) && s.find(']') == std::string_view::npos;
}

// An '=' would split the name on reading, and a leading ';' or '[' would turn the entry into a
// comment or a header.
bool valid_entry_name(std::string_view s) {
    s = trim(s);
    return !s.empty() && s.size() <= kMaxName && !has_control(s) && s.find('=') == std::string_view::npos &&
           s.front() != ';' && s.front() != '[';
}

bool valid_value(std::string_view v) {
    // A line break inside a value would split the entry in two. Half the line limit leaves room
    // for the name, the '=' and the quotes: 32768 + 255 + 3 is well under 65536, so the written
    // line is not skipped when read back.
    return v.size() <= kMaxLine / 2 && !has_control(v);
}

std::mutex g_dir_mutex;
std::string g_directory;

std::string current_directory() {
    // The directory is copied while the lock is held, so a caller's string is unaffected by a
    // later set_directory().
    std::lock_guard lock(g_dir_mutex);
    return g_directory.empty() ? std::string(".") : g_directory;
}

// The file as it is now; empty when it is missing or not a plain file.
IniDocument read_document(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // For a missing file this is an empty document that counts as complete, which lets a first put
    // create the file.
    if (fd < 0) return {};
    struct stat st {};
    std::string data;
    bool complete = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buf[65536];
        while (true) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            // A file of exactly kMaxFile bytes is still complete, since the next read returns 0.
            // One byte more exceeds the remaining room and marks the document incomplete.
            size_t room = kMaxFile - data.size();
            if (static_cast<size_t>(n) > room) {
                data.append(buf, room);
                complete = false;
                break;
            }
            data.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return IniDocument::parse(data, complete);
}

// write() may accept only part of the data, so the loop goes on from what was done and retries
// after a signal.
bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Write a temporary file beside the target, flush it, then rename it over
// the target, so that a reader or a crash sees the old file or the new one.
bool replace_file(const std::string& dir, const std::string& path, const std::string& data) {
    // The temporary file sits in the target's own directory because rename() cannot cross file
    // systems. The ".tmp" in its name is one that path_of() refuses as a settings file.
    std::string tmp = path + ".tmpXXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // mkostemp() creates a file only its owner can use, so the target's permissions are carried
    // over; a new file gets 0644.
    mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    // The data is flushed before the rename; otherwise a crash could leave the new name on a file
    // whose contents never reached the disk.
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, data) && ::fsync(fd) == 0;
    // close() stands first so that it runs even after an earlier failure, when ok is already
    // false.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Flushing the directory makes the rename itself last through a crash. The new file is already
    // in place, so the outcome of this step does not alter the result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// flock is per open file description, so threads of this process are kept
// apart by a mutex per file and processes by the lock file.
class WriteLock {
  public:
    // The mutex is taken first, then the lock file, so only one thread of this process at a time
    // waits on the flock for a path. Callers must check locked(), as the constructor reports
    // failure only through it.
    explicit WriteLock(const std::string& path) : guard_(mutex_for(path)) {
        // A separate file is locked because replace_file() puts a new file under the target's
        // name; a lock on the old one would not hold back a process that opens the new one. The
        // lock file is left behind after use.
        fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~WriteLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the flock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool locked() const { return fd_ >= 0; }

  private:
    // Entries are never erased, so the returned reference stays valid after map_mutex is released.
    // The key is the path text, so callers must spell a file's path the same way, as path_of()
    // does by lowering the name.
    static std::mutex& mutex_for(const std::string& path) {
        static std::mutex map_mutex;
        static std::map<std::string, std::unique_ptr<std::mutex>> mutexes;
        std::lock_guard lock(map_mutex);
        auto& m = mutexes[path];
        if (!m) m = std::make_unique<std::mutex>();
        return *m;
    }

    // Members are destroyed after the destructor's body, so the flock is released before the mutex
    // lets the next thread in.
    std::lock_guard<std::mutex> guard_;
    int fd_ = -1;
};

// Gives callers a one-line failure return; error may be null when the reason is not wanted.
bool refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The shared path of all writes: resolve the name, lock, read, change, replace. The change is
// handed the document and returns whether it altered it.
template <class Change>
bool modify(std::string_view file, std::string* error, Change change) {
    std::optional<std::string> path = IniFiles::path_of(file);
    if (!path) return refuse(error, "\"" + std::string(file) + "\" is not a settings file name.");
    std::string name = std::filesystem::path(*path).filename().string();
    // The lock is held from before the read until after the rename. Reading earlier would let two
    // writers start from the same contents, and the later one would undo the other's change.
    WriteLock lock(*path);
    if (!lock.locked()) return refuse(error, "The settings file " + name + " cannot be locked for writing.");
    IniDocument doc = read_document(*path);
    // A rewrite from a partial read would drop everything past the limit.
    if (!doc.complete())
        return refuse(error, "The settings file " + name + " is larger than " +
                                 std::to_string(kMaxFile / (1024 * 1024)) + " MiB; it is left unchanged.");
    bool changed = change(doc);
    // Nothing to change counts as success, so removing an absent entry returns true. A damaged
    // document is written even then, which drops the skipped lines from the file.
    if (!changed && !doc.damaged()) return true;
    std::string dir = std::filesystem::path(*path).parent_path().string();
    if (!replace_file(dir.empty() ? "." : dir, *path, doc.text()))
        return refuse(error, "The settings file " + name + " cannot be written.");
    return true;
}

}  // namespace

void IniFiles::set_directory(std::string path) {
    std::error_code ec;
    // The path is made absolute now, so a later change of the working directory does not move the
    // settings files. An empty path is kept empty, which current_directory() reads as ".".
    std::filesystem::path abs = path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, ec);
    std::lock_guard lock(g_dir_mutex);
    g_directory = (ec || abs.empty()) ? path : abs.string();
}

std::string IniFiles::directory() {
    return current_directory();
}

// Turns a program's file name into a path directly inside the settings directory, or nullopt if
// the name is unsuitable. For example, ".\SETUP.INI " becomes "setup.ini" in that directory.
std::optional<std::string> IniFiles::path_of(std::string_view file) {
    if (file.find('\0') != std::string_view::npos) return std::nullopt;
    file = trim(file);  // names may come from blank-padded strings
    while (file.size() >= 2 && file[0] == '.' && (file[1] == '\\' || file[1] == '/')) file.remove_prefix(2);
    if (file.empty() || file.size() > kMaxName || file == "." || file == ".." || has_control(file))
        return std::nullopt;
    // Checked after leading ".\" and "./" are stripped, so any separator or colon still present
    // would name another place and is refused.
    if (file.find_first_of("/\\:") != std::string_view::npos) return std::nullopt;
    // Lower case gives one file, and one lock, however a program spells the name on a
    // case-sensitive file system.
    std::string name;
    for (char c : file) name += lower_ascii(c);
    // The lock and temporary files beside an INI file are not INI files.
    if (name.ends_with(".lock") || name.find(".tmp") != std::string::npos) return std::nullopt;
    std::string dir = current_directory();
    if (!dir.ends_with('/')) dir += '/';
    return dir + name;
}

// Reads without taking the lock, relying on the rename in replace_file() to show either the old
// file or the new one. A refused name, a missing file and a missing entry all give nullopt.
std::optional<std::string> ini_find(std::string_view file, std::string_view section, std::string_view entry) {
    std::optional<std::string> path = IniFiles::path_of(file);
    if (!path) return std::nullopt;
    IniDocument doc = read_document(*path);
    if (const Line* line = doc.find(section, entry)) return line->value;
    return std::nullopt;
}

std::string ini_get(std::string_view file, std::string_view section, std::string_view entry,
                    std::string_view default_value) {
    std::optional<std::string> value = ini_find(file, section, entry);
    // The default stands in only when nothing was found; an entry present with an empty value
    // returns the empty text.
    return value ? *value : std::string(default_value);
}

bool ini_put(std::string_view file, std::string_view section, std::string_view entry, std::string_view value,
             std::string* error) {
    // All three parts are checked before the file is touched, so that what is written can be read
    // back as the same single entry.
    if (!valid_section_name(section)) return refuse(error, "The section name cannot be stored.");
    if (!valid_entry_name(entry)) return refuse(error, "The entry name cannot be stored.");
    if (!valid_value(value)) return refuse(error, "The value cannot be stored on one line.");
    return modify(file, error, [&](IniDocument& doc) { return doc.put(section, entry, value); });
}

bool ini_remove(std::string_view file, std::string_view section, std::string_view entry, std::string* error) {
    // Names are not validated here: one that could not be stored simply matches nothing.
    return modify(file, error, [&](IniDocument& doc) { return doc.remove(section, entry); });
}

bool ini_remove_section(std::string_view file, std::string_view section, std::string* error) {
    return modify(file, error, [&](IniDocument& doc) { return doc.remove_section(section); });
}

std::vector<std::string> ini_sections(std::string_view file) {
    std::optional<std::string> path = IniFiles::path_of(file);
    if (!path) return {};
    // The returned names are copies, so they outlive the temporary document.
    return read_document(*path).sections();
}

std::vector<std::pair<std::string, std::string>> ini_entries(std::string_view file,
                                                             std::string_view section) {
    // A refused file name gives an empty list, the same as a missing file or section.
    std::optional<std::string> path = IniFiles::path_of(file);
    if (!path) return {};
    return read_document(*path).entries(section);
}

}  // namespace rt
