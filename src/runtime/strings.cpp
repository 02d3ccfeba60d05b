// Text helpers of the runtime (case mapping, case-blind comparison, UTF-8
// checks) and the stream output of CSTRING/STRING. See strings.h.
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
// The UTF-8 sequence at s[i]: true with its length in `used`, or false with
// the length of the ill-formed part to replace (at least one byte).
bool utf8_sequence(std::string_view s, size_t i, size_t& used) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    used = 1;
    if (c < 0x80) return true;
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;  // overlong
        if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
        return false;
    }
    for (size_t k = 1; k < len; ++k) {
        if (i + k >= s.size()) return false;
        unsigned char b = static_cast<unsigned char>(s[i + k]);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return false;
        used = k + 1;
    }
    return true;
}

}  // namespace

bool is_valid_utf8(std::string_view s) {
    size_t used = 0;
    for (size_t i = 0; i < s.size(); i += used)
        if (!utf8_sequence(s, i, used)) return false;
    return true;
}

std::string to_valid_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t used = 0;
    for (size_t i = 0; i < s.size(); i += used) {
        if (utf8_sequence(s, i, used))
            out.append(s.substr(i, used));
        else
            out += "\xEF\xBF\xBD";
    }
    return out;
}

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
