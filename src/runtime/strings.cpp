// Text helpers of the runtime (case mapping, case-blind comparison) and the
// stream output of CSTRING/STRING. See strings.h.
#include "runtime/strings.h"

#include <ostream>

namespace rt {

namespace {
inline char up(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
inline char low(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = up(c);
    return r;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = low(c);
    return r;
}

bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (up(a[i]) != up(b[i])) return false;
    return true;
}

std::ostream& write_text(std::ostream& os, std::string_view s) {
    return os.write(s.data(), static_cast<std::streamsize>(s.size()));
}

}  // namespace rt
