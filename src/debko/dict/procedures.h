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

// allocation: the inbox's read-only schedule and allocation lists of the
// document in the RPTRANSHDR buffer.
void TARPmtSch2();
void TARPmtAllocation2();

// customer: the customer pickers. The pick stands in ARC7 (SelectARCustomer,
// SelectARCustomerNoBlocked, SelectARCustomerForARColl) or in ARC (the other
// three; the tax-to pickers also leave the last highlighted customer in ARC7).
void SelectARCustomer();
// rep: the caller's sales representative; multi: AR_UseMultiSalesRepCust;
// by_term: AR_UseSalesRepCustTOP (0 when multi is not 1).
void SelectARCustomerNoBlocked(std::string_view rep, rt::SHORT multi, rt::SHORT by_term);
void SelectARCustomerForARColl();
void SelectARCustomer2_UnblockAR();
void SelectTaxToCustomer();
void SelectTaxToCustomer_Process();

// payment and inquiry: what the customer pickers' inquiry buttons open, each
// on the customer in ARC7.
void TARAdvance();
void TCustStatement();
void TAR_OutStanding();
void Tm_SOOutstanding();
void Tm_SOHistory();

// collection: the collector picker (the pick stands in ARCL).
void SelectCollector();

// salesorg: the representative picker (the pick in ARS5) and the area picker
// (the pick in ARA5), opened by the customer form.
void SelectARSalesRep();
void TARArea_A();

}  // namespace debko
