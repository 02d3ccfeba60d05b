// rt::Value, the runtime's dynamic value: what bindings, the database layer
// (parameters and result columns), list queues and the expression
// evaluator pass around when the field type is known only at run time.
//
// Conversions follow the runtime's assignment rules:
// - as_int / as_real / as_decimal: a text converts as runtime/numtext.h
//   says (not a number is 0); a real to an integer truncates toward zero;
//   a date or time gives its day or time number; null is 0.
// - as_text: integers plain, decimals with exactly their scale's decimals
//   ("12.50"), reals as the shortest text that reads back the same
//   ("0.1", "1e+20" -> "100000000000000000000"); a date, time or
//   date-time gives its (date's) number; null is "".
// - as_date / as_time: a number is taken as the day or time number, a text
//   as "YYYY-MM-DD" / "HH:MM:SS" or else as a number; a date-time gives its
//   part; a date has no time and a time no date (0).
// - as_decimal of a real outside 31 digits throws DecimalError.
// == compares numbers (Int, Real, Decimal, Date, Time) by value, texts
// ignoring trailing blanks and respecting case; a date-time with a
// date-time; null only with null; a text never equals a number.
#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/types.h"

namespace rt {

class Value {
  public:
    enum class Kind { Null, Int, Real, Decimal, Text, Date, Time, DateTime };

    Value() = default;
    template <std::integral T>
    Value(T v) : kind_(Kind::Int), data_(static_cast<int64_t>(v)) {}
    Value(double v) : kind_(Kind::Real), data_(v) {}
    Value(const rt::Decimal& v) : kind_(Kind::Decimal), data_(v) {}
    Value(std::string v) : kind_(Kind::Text), data_(std::move(v)) {}
    Value(std::string_view v) : kind_(Kind::Text), data_(std::string(v)) {}
    Value(const char* v) : kind_(Kind::Text), data_(std::string(v ? v : "")) {}

    static Value from_int(int64_t v) { return Value(v); }
    static Value from_real(double v) { return Value(v); }
    static Value from_decimal(rt::Decimal v) { return Value(v); }
    static Value from_text(std::string v) { return Value(std::move(v)); }
    static Value from_date(LONG day);
    static Value from_time(LONG time);
    static Value from_datetime(LONG day, LONG time);

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }

    int64_t as_int() const;
    double as_real() const;
    rt::Decimal as_decimal() const;
    std::string as_text() const;
    LONG as_date() const;
    LONG as_time() const;
    DateTimePair datetime() const;

    friend bool operator==(const Value& a, const Value& b);

  private:
    Kind kind_ = Kind::Null;
    std::variant<std::monostate, int64_t, double, rt::Decimal, std::string, DateTimePair> data_;
};

const char* kind_name(Value::Kind kind);
std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace rt
