// procedures.h: the procedures one folder of the module opens from another
// (a settings window or form picking a row of a lookup). A folder includes,
// of the module, only the dictionary and itself; another folder's procedure
// is declared here, and defined in its own folder.
#pragma once

#include <string_view>

#include "runtime/types.h"

namespace debko {

// lookup: GL accounts, AR contra-account lists, the login's AR entities.
void SelectGLCOA3(rt::SHORT unused);
void Select_ContraAccList_AR(std::string_view entity);
void SelectAREntity();

// posting: one document in the RPTRANSHDR buffer to or from the ledger.
void PostBatch();
void POST_OR_UNPOST();
// The document lists' "&Post" / "&Unpost" button on the document in the
// RPTRANSHDR buffer; the list re-reads its row afterwards.
enum class PostList {
    SalesInvoices,
    OpeningInvoices,
    Payments,
    OutstandingPayments,
    SalesReturns,
    CreditAdjustments,
    DebitAdjustments
};
void post_from_list(PostList list);

}  // namespace debko
