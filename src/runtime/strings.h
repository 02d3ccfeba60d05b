// Text field types of the runtime, CSTRING(n) and STRING(n), and the few
// text helpers everything uses. Used by record declarations, bindings,
// pictures, lists and every procedure.
//
// - CSTRING<N> holds at most N-1 characters (a C string of N bytes);
//   a longer text is cut on assignment, and a NUL ends the text.
// - STRING<N> always holds N characters: a shorter text is padded with
//   blanks, a longer one cut.
// - Every comparison (==, <, <=> ... between these types, std::string_view,
//   std::string and const char*) ignores trailing blanks and respects case:
//   "ab" == "ab   ", "a" != "A". Order is by bytes.
// Sizes are counted in bytes, as the fields count them, but a cut never
// splits a UTF-8 character: it ends after the last whole character that fits
// (a STRING pads the bytes left over with blanks).
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

// s without trailing blanks.
inline std::string_view clip(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}
// How many bytes of s to keep so that at most max bytes remain and no UTF-8
// character is split. A byte that starts no character (text that is not
// UTF-8) counts as a character of its own.
inline size_t utf8_cut(std::string_view s, size_t max) {
    if (s.size() <= max) return s.size();
    size_t lead = max;
    while (lead > 0 && max - lead < 3 && (static_cast<unsigned char>(s[lead]) & 0xC0) == 0x80) --lead;
    unsigned char c = static_cast<unsigned char>(s[lead]);
    size_t len = (c & 0xF8) == 0xF0 ? 4 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xE0) == 0xC0 ? 2 : 1;
    return lead + len > max ? lead : max;
}
// s cut to at most max bytes at a character boundary.
inline std::string_view cut_text(std::string_view s, size_t max) {
    return s.substr(0, utf8_cut(s, max));
}
// Whether s is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// beyond U+10FFFF).
bool is_valid_utf8(std::string_view s);
// s with every ill-formed sequence replaced by U+FFFD, one per maximal
// invalid subpart; valid text comes back unchanged.
std::string to_valid_utf8(std::string_view s);

// ASCII case mapping; other bytes stay as they are.
std::string upper(std::string_view s);
std::string lower(std::string_view s);
// Equal ignoring ASCII case (trailing blanks count).
bool equal_nocase(std::string_view a, std::string_view b);

template <size_t N>
class CSTRING;
template <size_t N>
class STRING;

template <class T>
struct is_rt_text : std::false_type {};
template <size_t N>
struct is_rt_text<CSTRING<N>> : std::true_type {};
template <size_t N>
struct is_rt_text<STRING<N>> : std::true_type {};
template <class T>
inline constexpr bool is_rt_text_v = is_rt_text<std::remove_cvref_t<T>>::value;

template <size_t N>
class CSTRING {
    static_assert(N >= 1, "CSTRING needs room for its terminator");

  public:
    static constexpr size_t capacity = N;

    CSTRING() = default;
    CSTRING(std::string_view s) { assign(s); }
    CSTRING(const std::string& s) { assign(s); }
    CSTRING(const char* s) { assign(s ? std::string_view(s) : std::string_view()); }
    template <class T>
    requires is_rt_text_v<T> CSTRING(const T& other) { assign(other.view()); }

    CSTRING& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    CSTRING& operator=(const std::string& s) {
        assign(s);
        return *this;
    }
    CSTRING& operator=(const char* s) {
        assign(s ? std::string_view(s) : std::string_view());
        return *this;
    }
    template <class T>
    requires is_rt_text_v<T> CSTRING& operator=(const T& other) {
        assign(other.view());
        return *this;
    }

    std::string_view view() const { return std::string_view(data_, size_); }
    std::string_view trimmed() const { return clip(view()); }
    std::string str() const { return std::string(trimmed()); }
    const char* c_str() const { return data_; }
    size_t size() const { return size_; }
    void clear() {
        data_[0] = '\0';
        size_ = 0;
    }

  private:
    void assign(std::string_view s) {
        size_t n = utf8_cut(s, N - 1);
        const void* nul = n ? std::memchr(s.data(), '\0', n) : nullptr;
        if (nul) n = static_cast<size_t>(static_cast<const char*>(nul) - s.data());
        if (n) std::memmove(data_, s.data(), n);
        data_[n] = '\0';
        size_ = static_cast<uint32_t>(n);
    }

    char data_[N] = {};
    uint32_t size_ = 0;
};

template <size_t N>
class STRING {
    static_assert(N >= 1, "STRING needs at least one character");

  public:
    static constexpr size_t capacity = N;

    STRING() { std::memset(data_, ' ', N); }
    STRING(std::string_view s) { assign(s); }
    STRING(const std::string& s) { assign(s); }
    STRING(const char* s) { assign(s ? std::string_view(s) : std::string_view()); }
    template <class T>
    requires is_rt_text_v<T> STRING(const T& other) { assign(other.view()); }

    STRING& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    STRING& operator=(const std::string& s) {
        assign(s);
        return *this;
    }
    STRING& operator=(const char* s) {
        assign(s ? std::string_view(s) : std::string_view());
        return *this;
    }
    template <class T>
    requires is_rt_text_v<T> STRING& operator=(const T& other) {
        assign(other.view());
        return *this;
    }

    // All N characters, padding included.
    std::string_view view() const { return std::string_view(data_, N); }
    std::string_view trimmed() const { return clip(view()); }
    std::string str() const { return std::string(trimmed()); }
    size_t size() const { return N; }
    void clear() { std::memset(data_, ' ', N); }

  private:
    void assign(std::string_view s) {
        size_t n = utf8_cut(s, N);
        if (n) std::memmove(data_, s.data(), n);
        if (n < N) std::memset(data_ + n, ' ', N - n);
    }

    char data_[N];
};

namespace detail {
template <class T>
concept TextArg =
    is_rt_text_v<T> || std::is_convertible_v<const T&, std::string_view> || std::is_same_v < std::decay_t<T>,
const char* > || std::is_same_v<std::decay_t<T>, char*>;

template <class T>
std::string_view text_arg(const T& v) {
    if constexpr (is_rt_text_v<T>) {
        return v.trimmed();
    } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> ||
                         std::is_same_v<std::decay_t<T>, char*>) {
        const char* p = v;
        return clip(p ? std::string_view(p) : std::string_view());
    } else {
        return clip(std::string_view(v));
    }
}
}  // namespace detail

template <class A, class B>
requires(is_rt_text_v<A> || is_rt_text_v<B>) && detail::TextArg<A>&& detail::TextArg<B> bool operator==(
                                                    const A& a, const B& b) {
    return detail::text_arg(a) == detail::text_arg(b);
}

template <class A, class B>
requires(is_rt_text_v<A> || is_rt_text_v<B>) &&
    detail::TextArg<A>&& detail::TextArg<B> std::strong_ordering operator<=>(const A& a, const B& b) {
    int c = detail::text_arg(a).compare(detail::text_arg(b));
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

// Prints the text without its trailing blanks (test messages, logs).
std::ostream& write_text(std::ostream& os, std::string_view s);
template <class T>
requires is_rt_text_v<T> std::ostream& operator<<(std::ostream& os, const T& v) {
    return write_text(os, v.trimmed());
}

}  // namespace rt
