// tax_number_scheme.h: the parts of a tax invoice number as the batch
// numbering window shows them, their composition and the split of a number
// the database suggests, the scheme of a tax date, the pool serial a user
// types (its check and its reservation) and the checks of a finished number.
// Shared by the tax windows of this folder.
#pragma once

#include <optional>
#include <string>

#include "runtime/strings.h"
#include "runtime/types.h"

namespace debko::taxno {

struct TaxNumberParts {
    rt::CSTRING<3> TaxTrCode_;
    rt::CSTRING<2> TaxNumber_;
    rt::CSTRING<4> BranchCode_;
    rt::CSTRING<3> TaxYear_;
    rt::CSTRING<9> TaxSequence_;
    rt::CSTRING<16> Tax2Sequence_;
    rt::CSTRING<51> TaxInvoiceNo;  // the full number
    rt::CSTRING<41> TaxID;         // of the numbering row, read at the split
};

struct SchemeSettings {
    rt::LONG use_new = 1;    // AR_UseNewTaxNumbering
    rt::LONG new_start = 0;  // AR_StartDateNewTax
};
SchemeSettings read_scheme_settings();
// 0 the old scheme only; 1 the new one from the start date; anything else the new one always.
bool new_scheme(const SchemeSettings& s, rt::LONG tax_date);

void ComposeTaxInvoiceNo(TaxNumberParts& p, bool new_scheme);
// Reads TaxID of the entity's numbering row of the branch split off.
void SplitTaxInvoiceNo(TaxNumberParts& p, bool new_scheme, const std::string& entity);

// Last day of the month after the month of the date.
rt::LONG LatestTaxDate(rt::LONG earliest);

// The old-scheme sequence typed: formatted to eight digits; the refusal text
// when it is not below the numbering row's LastNo.
std::optional<std::string> sequence_refusal(TaxNumberParts& p, const std::string& entity);

// Whether the pool holds the serial free for the entity, branch and year;
// nullopt when the question failed (FILEERROR holds why).
std::optional<bool> serial_available(const std::string& entity, const std::string& branch, int year,
                                     const std::string& serial);
// Takes the free serial for the user in one statement; false when it is not
// free (another user holds it). Nothing is taken when it fails.
bool ReserveTaxInvoiceNo(const std::string& entity, const std::string& branch, const std::string& serial);
// Gives a serial reserved for a save that was then refused back to the pool.
void release_serial(const std::string& entity, const std::string& branch, const std::string& serial);

// Free serials times 100 over all of the entity, branch and year, compared
// with 20: true when the share is below; an empty pool is not low. nullopt on a failure.
std::optional<bool> pool_low(const std::string& entity, const std::string& branch, int year);

inline constexpr const char* kSerialTaken =
    "Cannot use tax sequence: Tax sequence is already used by other invoice or is not available";
inline constexpr const char* kPoolLow = "Less than 20% of remaining tax invoice numbers are available.";

}  // namespace debko::taxno
