// call_args.h: argument readers of the call-management procedures.
#pragma once

#include <span>
#include <string>

#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc::calls {

// Reads procedure arguments by position, turning NULL into an empty text or 0 so that the
// procedures need no NULL tests of their own.
inline std::string text_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? std::string() : std::string(rt::clip(v.as_text()));
}

// Callers may pass a number as text, which is parsed; other kinds are read as integers directly.
inline int64_t number_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    if (v.is_null()) return 0;
    return v.kind() == rt::Value::Kind::Text ? rt::text_to_int(v.as_text()) : v.as_int();
}

// Day number 0 stands for no date.
inline rt::LONG date_arg(std::span<const rt::Value> args, size_t i) {
    const rt::Value& v = arg(args, i);
    return v.is_null() ? 0 : v.as_date();
}

inline rt::Value text(std::string s) {
    return rt::Value::from_text(std::move(s));
}

}  // namespace suite::dbproc::calls
