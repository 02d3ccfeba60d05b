// Scalar field types of the runtime and its assignment rules.
// Used by record declarations, bindings and every procedure that moves
// numbers between fields of different widths.
//
// An assignment to a narrower integer keeps the low bits (wraps modulo
// 2^width); a REAL assigned to an integer is truncated toward zero first.
// NaN assigns as 0, infinities wrap like any other value out of range (0).
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>

namespace rt {

using BYTE = uint8_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using LONG = int32_t;
using ULONG = uint32_t;
using REAL = double;

// A day number and a time of day (see runtime/date.h).
using DATE = LONG;
using TIME = LONG;

namespace detail {
// Truncates toward zero and keeps the low 64 bits, the way the runtime
// stores a REAL in an integer.
inline uint64_t real_to_bits(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    if (t >= -9223372036854775808.0 && t < 9223372036854775808.0)
        return static_cast<uint64_t>(static_cast<int64_t>(t));
    double m = std::fmod(t, 18446744073709551616.0);  // exact for doubles
    if (m < 0) m += 18446744073709551616.0;
    if (m >= 18446744073709551616.0) return 0;
    return static_cast<uint64_t>(m);
}
}  // namespace detail

template <std::integral T>
constexpr LONG to_long(T v) {
    return static_cast<LONG>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
inline LONG to_long(double v) {
    return static_cast<LONG>(static_cast<uint32_t>(detail::real_to_bits(v)));
}

template <std::integral T>
constexpr ULONG to_ulong(T v) {
    return static_cast<ULONG>(static_cast<uint64_t>(v));
}
inline ULONG to_ulong(double v) {
    return static_cast<ULONG>(detail::real_to_bits(v));
}

template <std::integral T>
constexpr SHORT to_short(T v) {
    return static_cast<SHORT>(static_cast<uint16_t>(static_cast<uint64_t>(v)));
}
inline SHORT to_short(double v) {
    return static_cast<SHORT>(static_cast<uint16_t>(detail::real_to_bits(v)));
}

template <std::integral T>
constexpr USHORT to_ushort(T v) {
    return static_cast<USHORT>(static_cast<uint64_t>(v));
}
inline USHORT to_ushort(double v) {
    return static_cast<USHORT>(detail::real_to_bits(v));
}

template <std::integral T>
constexpr BYTE to_byte(T v) {
    return static_cast<BYTE>(static_cast<uint64_t>(v));
}
inline BYTE to_byte(double v) {
    return static_cast<BYTE>(detail::real_to_bits(v));
}

}  // namespace rt
