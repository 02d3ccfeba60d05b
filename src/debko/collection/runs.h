// runs.h: what the run list does to one collection run, each step a test and
// its write in one transaction, so two users acting on one run at once cannot
// both succeed (a void and a confirm: one of them wins, the other is refused).
#pragma once

#include <string>
#include <string_view>

#include "runtime/types.h"

namespace debko::runs {

enum class Outcome {
    Done,
    NotOpen,      // void: a line has left the result 0
    PaymentMade,  // unconfirm: a payment was made from the run
    Changed,      // the run is no longer in the state the action needs
    Failed,       // a statement failed: af::FILEERROR() says why
};

inline constexpr const char* kNotOpen =
    "Can not void because some invoice in this collection sheet not in open status ";
inline constexpr const char* kPaymentMade =
    "Can not unconfirm this collection because some payments have been created.";
inline constexpr const char* kChanged = "This collection run has been changed by another user.";
inline constexpr const char* kNoInvoice = "No invoice to process! ";

// Whether a line of the run has left result 0 (before asking to void).
Outcome void_check(std::string_view site, rt::LONG sys);
Outcome void_run(std::string_view site, rt::LONG sys);
Outcome confirm_run(std::string_view site, rt::LONG sys);
Outcome unconfirm_run(std::string_view site, rt::LONG sys);
// DBA.ARCollectionSheet on the run; Done when the run then has a line.
Outcome fill_run(rt::LONG date, std::string_view site, rt::LONG sys, std::string_view entity);

}  // namespace debko::runs
