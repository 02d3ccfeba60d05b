// allocation.h: the procedures of the allocation folder and what they share:
// the allocation lists and forms of a paying document before and after its
// approval, and the read-only views of a document's schedule and allocations.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "db/connection.h"
#include "runtime/decimal.h"
#include "runtime/types.h"
#include "suite/list_procedure.h"

namespace debko {

// Read-only lists of the document in the RPTRANSHDR buffer, opened from the
// approval inbox: its payment schedule and the allocations it pays with; and
// the allocations with their total from the database's totals view.
void TARPmtSch2();
void TARPmtAllocation2();
void TRPPmtAllocation();

// The forms of one allocation row after approval: of a statement movement
// (entity and period of the statement) and of a document in RPTRANSHDR; the
// _LS twins split principal and interest. The choosers open one of each pair
// by the setup's instalment mode.
void fAR_Allocated(std::string entity, rt::LONG period);
void fAR_Allocated_LS(std::string entity, rt::LONG period);
void fAR_Allocated2();
void fAR_Allocated2_LS();
void CHOOSE_FAR_ALLOCATED(std::string entity, rt::LONG period);
void CHOOSE_FAR_ALLOCATED2();

// The allocations of the paying document in RPTRANSHDR before approval.
void TARPmtAllocation();
// The form of one allocation row before approval (FromMovt 0), opened by
// the document's allocation list.
void fARPmtAllocation();

// The after-approval lists of a statement movement and of a document.
void TAR_Allocated(std::string entity, rt::LONG period);
void TAR_Allocated2();

// Demo allocations after approval (demo_allocation.cpp).
void demo_allocation(db::Connection& conn);

namespace allocation {

// The sum of the paying document's allocations (0 for none); nullopt when the
// statement failed (ERRORCODE 90, FILEERROR the driver's message).
std::optional<rt::Decimal> allocated_total(std::string_view trno);
// Whether the document has rows entered in its own form (FromMovt 0).
std::optional<bool> has_form_rows(std::string_view trno);
// The document's total from DBA.vRP_.
std::optional<rt::Decimal> view_total(std::string_view trno);
// Rule of every pick of a schedule row after approval and in the entry area:
// the later of the two periods must be open for AR, and every period from the
// earlier one up to the one before the later must have a closing rate unless
// the currency is both home currencies. Shows the refusals; false when any.
bool pick_periods_ok(rt::LONG document_period, rt::LONG invoice_period, std::string_view currency);

// An instalment's share of what is available, principal first.
struct Split {
    rt::Decimal principal, interest;
};
Split split_principal_first(const rt::Decimal& available, const rt::Decimal& open,
                            const rt::Decimal& principal_open, const rt::Decimal& interest_open);

// The allocation's journal is in the ledger and posted.
bool journal_posted(std::string_view journal_no);
// DBA.RP_CheckPeriod("AR", paying, invoice); a failed call is fatal (stop prompt).
int check_period(std::string_view paying_no, std::string_view invoice_no);

// What the allocation lists show of each row's invoice: its schedule row
// (RPP) and the invoice's header (RPTA), joined by key, so a page reads only
// the rows it shows (the open-invoice view would be summed whole).
std::vector<suite::ListJoin> invoice_joins();
// The order of the lists of one document's rows: its number (one value
// there) and then the key, so each page reads through the document's index.
inline constexpr const char* kDocumentOrder = "PMA:TrNo";

// "@n-25.4" when Glo:ARPicturePrice is 4, else "@n-25.2".
std::string money_picture();
// GETDETAILAPPROVED of the document in RPT ("RP").
rt::SHORT detail_approved();
// The sum of a document's schedule rows; 0 after a failed statement, whose
// driver message is shown under "File Error".
rt::Decimal schedule_total(std::string_view site, rt::LONG sys);
// An allocation pays the schedule row; looked up by PMA:FK_Inv.
bool schedule_row_paid(std::string_view site, rt::LONG sys, rt::LONG no);

// The driver's message of the last failed statement under `title` (stop icon).
void show_driver_message(const char* title);

}  // namespace allocation

}  // namespace debko
