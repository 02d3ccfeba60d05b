// sheet.h: what the collection sheet window does to the lines of one run:
// counts them by selection state, puts them on the sheet or takes them off
// (never a downloaded line), totals what is recorded as paid in the control
// total's currency, refills a confirmed run and logs what that added, and the
// checks before the payment step. Each step is one statement (or one call)
// with every value bound; a failure answers false with af::FILEERROR().
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/decimal.h"
#include "runtime/types.h"

namespace debko::sheet {

inline constexpr const char* kEntryTime = "Can not select invoices from refresh unselected.";
inline constexpr const char* kBelowAllocated =
    "Control total amount must be greater than or equal with total allocated amount";
inline constexpr const char* kNotConfirmed = "Please confirm, before create payment";
inline constexpr const char* kNothingToPay = "Cannot create payment! No transactions can be processed.";
inline constexpr const char* kAboveOpen = "Paid amount cannot greater than outstanding amount";
inline constexpr const char* kOtherCurrency =
    "Currency paid amount must be same with currency control total amount";
inline constexpr const char* kAboveControl =
    "Total allocated amount cannot greater than control total amount";

struct Counts {
    rt::LONG selected = 0, unselected = 0, downloaded = 0;
};

// The run's lines with Selected 1, 0 and 2; nullopt on a failed statement.
std::optional<Counts> count(std::string_view site, rt::LONG sys);

// Whether a refill added the line (it carries its entry time); nullopt on a
// failed statement.
std::optional<bool> has_entry_time(std::string_view site, rt::LONG sys, std::string_view invoice,
                                   rt::LONG sch);

// Puts an unselected line on the sheet or takes a selected one off; a
// downloaded line stays as it is.
bool toggle(std::string_view site, rt::LONG sys, std::string_view invoice, rt::LONG sch);
// Every line that is not downloaded on the sheet, but those a refill added.
bool select_all(std::string_view site, rt::LONG sys);
// Every line that is not downloaded off the sheet.
bool unselect_all(std::string_view site, rt::LONG sys);

// The paid amounts of the lines on the sheet or downloaded, with result paid
// or partly paid, of invoices in the currency, not yet turned into a payment;
// 0 for an empty currency; nullopt on a failed statement.
std::optional<rt::Decimal> total_allocated(std::string_view site, rt::LONG sys, std::string_view currency);

// The control total after the payment step: the old one less what the step
// took out of the total allocated, 0 when nothing is allocated any more.
rt::Decimal control_after_payment(const rt::Decimal& control, const rt::Decimal& before,
                                  const rt::Decimal& after);

// Refills the confirmed run in ARC1 (DBA.ARCollectionSheet) and, when lines
// were added, logs who did it. Answers the number of lines added, or nullopt
// on a failure.
std::optional<rt::LONG> refresh_unselected();

// Why the run in ARC1 cannot go to the payment step ("" when it can), with
// the control total when control totals are used (currency empty: not used).
// A failed statement answers its prefixed driver's message.
std::string payment_refusal(bool control_totals, std::string_view currency, const rt::Decimal& control,
                            const rt::Decimal& allocated);

}  // namespace debko::sheet
