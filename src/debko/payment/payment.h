// payment.h: the payment folder's procedures: the payment schedule of an
// invoice or debit adjustment (TARPmtSch, its row form fARPmtSch and the
// principal/interest form fRPPmtSch_LS), the open-invoice pickers and the
// choosers that open them, the unpaid-instalment picker, and what they share.
// Other folders reach the exported ones through debko/dict/procedures.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "runtime/decimal.h"
#include "runtime/types.h"
#include "runtime/window.h"

namespace debko {

// The schedule row form and the principal/interest form; only TARPmtSch opens them.
void fARPmtSch();
void fRPPmtSch_LS();

// The advance allocations of a deduction line, from the advance side (the
// customer advance list), and the forms of one row from either side.
void TDPtopay(std::string site, rt::LONG sys, rt::LONG line_no);
void fTDPtopay_Transc(std::string site, rt::LONG sys, rt::LONG line_no, rt::REAL unallocated);
void fTDPtopay(std::string site, rt::LONG sys, rt::LONG line_no, rt::REAL unallocated);
// The advance lines that can pay the deduction line in RPT4 (1: of RPT's entity only).
void SelectARAdvance(rt::SHORT entity_restrict);
// The allocations that consume one advance line.
void TPaidwith(std::string adv_trno, rt::LONG adv_line_no);
// The order pickers for advances and the picker of advance items.
void SelectOrderToAdvance_P(std::string cust_id, rt::LONG tr_date, std::string entity_id,
                            std::string currency_id);
void SelectAdvanceItem();

// Demo schedules and allocations over the demo documents (demo_payment.cpp).
void demo_payment(db::Connection& conn);
// Demo payments of the payment lists (demo_payment_lists.cpp).
void demo_payment_lists(db::Connection& conn);
// Demo advances, their deductions and the write-off settings (demo_advances.cpp).
void demo_advances(db::Connection& conn);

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
// What a typed amount stands for beside `full`, an amount of four places:
// `full` itself when the money picture shows both alike (30.15 typed beside
// 30.154 with two places shown), else `typed`.
rt::Decimal as_shown(const rt::Decimal& typed, const rt::Decimal& full);
// ---- the advance rounding write-off (advance_write_off.cpp) ----

struct AdvanceWriteOff {
    rt::BYTE use_amount = 1;
    rt::DECIMAL<19, 4> limit_amount;
    rt::BYTE use_percent = 1;
    rt::DECIMAL<19, 4> limit_percent;
    rt::CSTRING<6> type;
    rt::CSTRING<101> item;
    rt::SHORT clear_entity = 0;  // UseClearEntityOnTRType_: one type for every entity
    std::string entity;
};
// The stored settings, the type by UseClearEntityOnTRType_ (else per entity).
AdvanceWriteOff load_advance_write_off(const std::string& entity);
// Stores them in the order the settings window stores them.
void store_advance_write_off(const AdvanceWriteOff& s);
// A limit switched on and not 0, a type and an item.
bool advance_write_off_complete(const AdvanceWriteOff& s);
std::vector<rt::ControlDef> advance_write_off_controls();
void show_advance_limits(rt::Window& w, const AdvanceWriteOff& s);
void bind_advance_write_off(rt::Window& w, AdvanceWriteOff& s);
// The item is in INITEM (left in its buffer).
bool item_exists(std::string_view item);

// SelectARAdvance's rows for the document in RPT and the line in RPT4.
std::string advance_condition(rt::SHORT entity_restrict);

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
