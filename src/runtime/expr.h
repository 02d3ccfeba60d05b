// The runtime's expression evaluator, over bound names only. Used by drop
// list filters ("RPT1:TransCode=3 and RPU:LoginID=Glo:CurrentLogin") and by
// report parameters evaluated while the calling window is open.
//
// Language (names and keywords in any case):
//   literals     12  1.50  'text' ('' is a quote inside a text)
//   names        Loc:Entity  RPT1:TransCode  Glo:CurrentLogin  FromID
//   arithmetic   + - * / % ^   (exact decimals; / keeps 31 digits; a real
//                operand makes the result a real)
//   concatenate  &
//   compare      = <> ~= != < > <= =< >= => ~< ~>   (1 or 0)
//   logic        NOT ~  AND  OR  XOR   (AND and OR stop early)
//   functions    CLIP LEFT RIGHT CENTER SUB LEN UPPER LOWER INSTRING ALL
//                CHR VAL NUMERIC FORMAT DEFORMAT INT ABS ROUND INRANGE
//                CHOOSE INLIST TODAY CLOCK DATE YEAR MONTH DAY BAND BOR
//                BXOR BSHIFT
// Texts compare ignoring trailing blanks and respecting case; a text that
// reads as a number compares with a number by value, any other text as
// text. A text is true when it is a non-zero number or, not being a number,
// holds anything but blanks.
//
// The evaluator reads the names bound for it and nothing else: it runs no
// SQL, command or file access. An unbound name, a secret, a text that is no
// expression, a division by zero or a number out of range is an error in
// the result, never a crash.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/binding.h"
#include "runtime/value.h"

namespace rt {

struct ExprResult {
    Value value;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

class Expression {
  public:
    // nullopt, and the reason in error, for text that is no expression.
    static std::optional<Expression> parse(std::string_view text, std::string* error = nullptr);

    ExprResult evaluate(const NameScope& names) const;
    // Over the calling thread's names (its windows', then its own).
    ExprResult evaluate() const;
    // The truth of the value (a filter's test); nullopt and the reason when
    // it cannot be evaluated.
    std::optional<bool> test(const NameScope& names, std::string* error = nullptr) const;

    const std::string& text() const;
    // The names it reads, normalized (upper case), each once.
    const std::vector<std::string>& names() const;

    struct Impl;

  private:
    explicit Expression(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<const Impl> impl_;
};

ExprResult evaluate(std::string_view text, const NameScope& names);
// Over the calling thread's names.
ExprResult evaluate(std::string_view text);

// The runtime's truth of a value in a condition.
bool truth(const Value& v);

}  // namespace rt
