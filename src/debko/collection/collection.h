// collection.h: the procedures of the collections: collectors and their reset,
// the list of collection runs with the run form and its short twin, the sheet
// form with the line form, the history of an invoice's collections, adding a
// line by hand with its picker, the contra-account lists of a line, and the
// sheet window with its payment step (a stand-in until its own work lands). The host opens the
// lists and the add form from its menu.
#pragma once

#include <string_view>

#include "runtime/types.h"

namespace debko {

void TCollector();
void fCollector();
void fResetCollection();

void TCollection();
void fCollection();
void fARSalesRepCall();

void UpdateCollectionSheet();
void fCollectionDtl();
void UpdateCollectionSheetQuickForm();
void fPaidColResult();

void fARCollectionAdd(std::string_view site, rt::LONG sys);
void SelectInvoiceCollection();
// The host's way into fARCollectionAdd: a picker of the site's open runs.
void AddCollectionLine();

void Select_CAL_ar();

// The payment type of the collection line in hand (1 cash, 2 bank, 3 AR
// cheque), one per thread: set by the line forms before they open Select_CAL_ar.
rt::SHORT& current_payment_type();

}  // namespace debko
