// rt::Value conversions and comparison. See value.h.
#include "runtime/value.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "runtime/numtext.h"
#include "runtime/strings.h"

namespace rt {

// Stores, converts, compares and prints dynamic values. A value is a kind tag plus a variant, and
// Int, Date and Time share the int64_t alternative, so the tag alone tells a day number from a
// plain count and the factories here must set both. Each conversion switches on the tag, treats
// the kinds that need their own handling, and sends the rest through as_int. Equality first rules
// out kinds that do not compare, then converts both sides to one common type.
Value Value::from_date(LONG day) {
    Value v;
    v.kind_ = Kind::Date;
    v.data_ = static_cast<int64_t>(day);
    return v;
}

Value Value::from_time(LONG time) {
    Value v;
    v.kind_ = Kind::Time;
    v.data_ = static_cast<int64_t>(time);
    return v;
}

Value Value::from_datetime(LONG day, LONG time) {
    Value v;
    v.kind_ = Kind::DateTime;
    v.data_ = DateTimePair{day, time};
    return v;
}

namespace {
// C++ leaves a direct cast undefined when the double lies outside the int64_t range, so do not
// replace the helper call with a plain static_cast of r.
int64_t real_to_int(double r) {
    return static_cast<int64_t>(detail::real_to_bits(r));
}

std::string real_text(double r) {
    // Room for the fixed form of any finite double: the largest has 309 digits before the point,
    // and the tiniest stay under 330 characters.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed);
    if (res.ec != std::errc()) res = std::to_chars(buf, buf + sizeof buf, r);
    return std::string(buf, res.ptr);
}
}  // namespace

int64_t Value::as_int() const {
    switch (kind_) {
        case Kind::Null:
            return 0;
        case Kind::Int:
        case Kind::Date:
        case Kind::Time:
            return std::get<int64_t>(data_);
        case Kind::Real:
            return real_to_int(std::get<double>(data_));
        case Kind::Decimal:
            return std::get<rt::Decimal>(data_).to_int64();
        case Kind::Text:
            return text_to_int(std::get<std::string>(data_));
        case Kind::DateTime:
            return std::get<DateTimePair>(data_).date;
    }
    return 0;
}

double Value::as_real() const {
    switch (kind_) {
        case Kind::Real:
            return std::get<double>(data_);
        case Kind::Decimal:
            return std::get<rt::Decimal>(data_).to_double();
        case Kind::Text:
            return text_to_real(std::get<std::string>(data_));
        // Integers above 2^53 have no exact double in general, so a large Int may come out
        // rounded.
        default:
            return static_cast<double>(as_int());
    }
}

rt::Decimal Value::as_decimal() const {
    switch (kind_) {
        case Kind::Real:
            return rt::Decimal::from_double(std::get<double>(data_));
        case Kind::Decimal:
            return std::get<rt::Decimal>(data_);
        case Kind::Text:
            return text_to_decimal(std::get<std::string>(data_));
        default:
            return rt::Decimal(as_int());
    }
}

std::string Value::as_text() const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Real:
            return real_text(std::get<double>(data_));
        case Kind::Decimal:
            return std::get<rt::Decimal>(data_).to_string();
        case Kind::Text:
            return std::get<std::string>(data_);
        default:
            return std::to_string(as_int());
    }
}

LONG Value::as_date() const {
    switch (kind_) {
        case Kind::Time:
            return 0;
        case Kind::DateTime:
            return std::get<DateTimePair>(data_).date;
        case Kind::Text: {
            const auto& s = std::get<std::string>(data_);
            // The ISO form is tried first; a text such as "45000" is not one and is then read as
            // day number 45000.
            if (auto d = parse_iso_date(s)) return *d;
            return to_long(text_to_int(s));
        }
        default:
            return to_long(as_int());
    }
}

LONG Value::as_time() const {
    switch (kind_) {
        case Kind::Date:
            return 0;
        case Kind::DateTime:
            return std::get<DateTimePair>(data_).time;
        case Kind::Text: {
            const auto& s = std::get<std::string>(data_);
            if (auto t = parse_iso_time(s)) return *t;
            return to_long(text_to_int(s));
        }
        default:
            return to_long(as_int());
    }
}

DateTimePair Value::datetime() const {
    switch (kind_) {
        case Kind::DateTime:
            return std::get<DateTimePair>(data_);
        case Kind::Time:
            return {0, as_time()};
        default:
            return {as_date(), 0};
    }
}

namespace {
bool is_number(Value::Kind k) {
    using K = Value::Kind;
    // Date and Time count as numbers, so Int 5 equals the Date with day number 5.
    return k == K::Int || k == K::Real || k == K::Decimal || k == K::Date || k == K::Time;
}
}  // namespace

bool operator==(const Value& a, const Value& b) {
    using K = Value::Kind;
    K ka = a.kind_, kb = b.kind_;
    // Has to come before the tests below: two nulls would otherwise reach the is_number check and
    // compare unequal.
    if (ka == K::Null || kb == K::Null) return ka == kb;
    if (ka == K::Text || kb == K::Text) {
        if (ka != kb) return false;
        return clip(std::get<std::string>(a.data_)) == clip(std::get<std::string>(b.data_));
    }
    if (ka == K::DateTime || kb == K::DateTime) {
        return ka == kb && std::get<DateTimePair>(a.data_) == std::get<DateTimePair>(b.data_);
    }
    if (!is_number(ka) || !is_number(kb)) return false;
    // Both hold an int64_t, so without this line day 100 would equal time 100.
    if ((ka == K::Date && kb == K::Time) || (ka == K::Time && kb == K::Date)) return false;
    // A Decimal is brought to double here and not the other way round, because as_decimal throws
    // for a real that does not fit 31 digits.
    if (ka == K::Real || kb == K::Real) return a.as_real() == b.as_real();
    if (ka == K::Decimal || kb == K::Decimal) return a.as_decimal() == b.as_decimal();
    return a.as_int() == b.as_int();
}

const char* kind_name(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Int:
            return "int";
        case Value::Kind::Real:
            return "real";
        case Value::Kind::Decimal:
            return "decimal";
        case Value::Kind::Text:
            return "text";
        case Value::Kind::Date:
            return "date";
        case Value::Kind::Time:
            return "time";
        case Value::Kind::DateTime:
            return "datetime";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& os, const Value& v) {
    os << kind_name(v.kind()) << '(';
    if (v.kind() == Value::Kind::DateTime) {
        // as_text would give the day alone, so both parts are printed here.
        auto p = v.datetime();
        os << p.date << ',' << p.time;
    } else if (v.kind() == Value::Kind::Text) {
        // The quotes show blanks at the ends of a text.
        os << '"' << v.as_text() << '"';
    } else {
        os << v.as_text();
    }
    return os << ')';
}

}  // namespace rt
