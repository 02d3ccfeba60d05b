// line_rules.h: the record rules of a collection line that both line forms
// keep: the open amount of its instalment, the paid / partly paid result that
// follows the amount, and which instalments a run may take.
#pragma once

#include <string>
#include <string_view>

#include "runtime/decimal.h"
#include "runtime/types.h"

namespace debko::line_rules {

inline constexpr const char* kAboveOpen = "Paid amount cannot greater than outstanding amount";
inline constexpr const char* kPaymentCreated = "Payment has been created!";

// The open amount of the instalment (the open-invoice view's Discrepancy); 0
// when the view has no row for it (paid in full, void, unknown).
rt::Decimal open_amount(std::string_view invoice, rt::LONG schedule_no);
// Both rounded to 0.01.
bool above_open(const rt::Decimal& amount, const rt::Decimal& open);
// Paid (3) and partly paid (4) follow the amount; other results stay.
rt::LONG result_for(rt::LONG result, const rt::Decimal& amount, const rt::Decimal& open);

// Why the instalment cannot go on the run ("" when it can): it must be an
// open instalment of the run's entity, of the customer when one is named,
// and not on the run yet (nor on another open run).
std::string refusal(std::string_view site, rt::LONG sys, std::string_view invoice, rt::LONG schedule_no,
                    std::string_view customer = {});
// The fields of a new line as DBA.ARCollectionSheet fills them (collection
// status, result 0, the customer's collector, on the sheet or, on a confirmed
// run, off it with its entry time), in the ARC14 buffer, whose run, invoice and
// schedule line are set. `chosen`: what the user gave (collection status,
// result, collector) stands, only what is empty is filled.
void fill_new_line(bool chosen = false);

}  // namespace debko::line_rules
