// doc_numbers.h: the one numbering of AR documents by type, period and
// counter, shared by the module's new-number functions and the database's
// procedures that make documents (coupled debits, invoicing runs, tax
// adjustments, sales orders from calls). A number is the type's code, the
// sequence set of its numbering kind in the period and the counter's next
// value, cut to 15 characters; the counter row (RPNUMBERING) advances in one
// statement, so no two takers ever receive one value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "db/connection.h"
#include "runtime/types.h"

namespace suite {

inline constexpr int kNumberLength = 15;

// The sequence set of a numbering kind in a period, as Continuous ("2"),
// Periodic ("3"), YYMM ("4") and YYYY ("5") make it; the last two from the
// period's year and month.
struct SequenceSet {
    enum class Outcome { Made, NotNumbered, PeriodMissing, OutOfRange } outcome = Outcome::NotNumbered;
    std::string text;
};
struct PeriodMonth {
    int year = 0;
    int month = 0;
};
// `month` is the period's; nullopt when the period is missing (kinds 4 and 5 need it).
SequenceSet sequence_set(std::string_view numbering, rt::LONG period, std::optional<PeriodMonth> month);
bool needs_period_month(std::string_view numbering);
// The year and month of a period (QZPERIOD); nullopt when there is none.
std::optional<PeriodMonth> period_month(db::Connection& conn, rt::LONG period);

// The counter written with at least `length` digits, leading zeros filling
// up; a longer counter keeps all its digits. Length 0 or less: no zeros.
std::string counter_text(rt::LONG counter, int length);
// The digits after "@N0" of a counter picture ("@N06" gives 6).
int counter_length_of(std::string_view picture);
// A number at most 15 characters long: the first 15 of the composition.
std::string cut_number(std::string composed);

// One statement each: a missing row starts at 2 (the value 1 is taken), an
// existing one advances; the value after the take comes back.
extern const char* const kRpCounterTake;
extern const char* const kGlCounterTake;
// The value taken (one less than the row's value after the take), in the
// connection's transaction. Throws db::DbError.
rt::LONG take_counter(db::Connection& conn, const char* take_sql, std::string_view key,
                      std::string_view seq_set);

// Whether a row of `documents` (a table of owner DBA) holds `no` in `column`.
bool number_held(db::Connection& conn, std::string_view documents, std::string_view no,
                 std::string_view column = "TrNo");

// The next number of a type of the given numbering kind and counter length
// in a period, taken on `conn` in its transaction: what ARTRTYPEGETNEWTRNO
// gives for an AR type. A number a document of `documents` (a table of
// owner DBA with a TrNo column) already carries is passed over. nullopt with
// `refusal` set for a type numbered by hand, an unknown kind or a missing period.
std::optional<std::string> next_number(db::Connection& conn, std::string_view type,
                                       std::string_view numbering, int length, rt::LONG period,
                                       std::string_view documents, std::string& refusal);
// The same for a type of RPTRTYPE, its kind and counter length read there.
std::optional<std::string> next_ar_number(db::Connection& conn, std::string_view type, rt::LONG period,
                                          std::string& refusal);

}  // namespace suite
