// payment.h: the payment folder's procedures: the payment schedule of an
// invoice or debit adjustment (TARPmtSch, its row form fARPmtSch and the
// principal/interest form fRPPmtSch_LS), the open-invoice pickers and the
// choosers that open them, the unpaid-instalment picker, and what they share.
// Other folders reach the exported ones through debko/dict/procedures.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "runtime/decimal.h"
#include "runtime/types.h"

namespace debko {

// The schedule row form and the principal/interest form; only TARPmtSch opens them.
void fARPmtSch();
void fRPPmtSch_LS();

// Demo schedules and allocations over the demo documents (demo_payment.cpp).
void demo_payment(db::Connection& conn);
// Demo payments of the payment lists (demo_payment_lists.cpp).
void demo_payment_lists(db::Connection& conn);

namespace payment {

// ---- the schedule of the document in RPT (schedule_rules.cpp) ----

// GETDETAILAPPROVED of the document in RPT ("RP").
rt::SHORT detail_approved();
// The schedule may be changed: RPT:Approved is 0 and the approval details are not approved.
bool schedule_editable();
// An allocation pays the schedule row (site, sys, no); looked up by PMA:FK_Inv.
bool schedule_row_paid(std::string_view site, rt::LONG sys, rt::LONG no);
// The sum of the document's schedule rows: 0 for none, and 0 after a failed
// statement, whose driver message is shown under "File Error".
rt::Decimal schedule_total(std::string_view site, rt::LONG sys);
// "@n-25.4" when Glo:ARPicturePrice is 4, else "@n-25.2".
std::string money_picture();

// ---- a payment's allocations by its number (payment_rules.cpp) ----
// nullopt after a failed statement (ERRORCODE 90, FILEERROR the driver's message).

std::optional<bool> has_allocations(std::string_view trno);
std::optional<bool> has_allocations_from(std::string_view trno, int from_movt);
std::optional<rt::Decimal> total_allocated(std::string_view trno);
// The tax part of the allocations: each amount times its invoice's tax over its net amount.
std::optional<rt::Decimal> tax_share(std::string_view trno);
// The amount and the allocations agree at two decimals.
bool fully_allocated(const rt::Decimal& net, const rt::Decimal& allocated);
// The current period is the opening-balance period (the QZPERIOD row stays in QZP).
bool opening_period();

}  // namespace payment

}  // namespace debko
