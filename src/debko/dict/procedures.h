// procedures.h: the procedures one folder of the module opens from another
// (a settings window or form picking a row of a lookup). A folder includes,
// of the module, only the dictionary and itself; another folder's procedure
// is declared here, and defined in its own folder.
#pragma once

#include <string>
#include <string_view>

#include "runtime/types.h"

namespace debko {

// lookup: GL accounts, AR contra-account lists, the login's AR entities.
void SelectGLCOA3(rt::SHORT unused);
void Select_ContraAccList_AR(std::string_view entity);
void SelectAREntity();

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

// frame: the next number of an automatically numbered type in a period.
std::string ARTRTYPEGETNEWTRNO(std::string_view type, rt::LONG period);

// lookup: the order chooser of an invoice, open projects, tax rate periods,
// the values of the extra header fields 1 to 4.
void SELECTARPROJECT();
void SelectQZProjects_AR();
void SelectARRPXRPeriodTax();
void TQZHeader1_AR();
void TQZHeader2_AR();
void TQZHeader3_AR();
void TQZHeader4_AR();

// salesorg: the picker of sales representatives whose details are not blocked.
void TARSalesRep();

// invoice: the sales invoice form (read_only 1 from the outstanding history);
// the exported conversions and the detail-existence check of AR documents.
void fARInvoice(rt::SHORT read_only);
rt::REAL INGETCONVUNIT2(std::string_view unit_set, std::string_view from_unit, std::string_view to_unit,
                        rt::REAL quantity);
rt::REAL INGETCONVCURR2(rt::LONG period, std::string_view from_currency, std::string_view to_currency,
                        rt::REAL amount);
rt::SHORT ARDETAILSEXIST(std::string_view site, rt::LONG sys);

}  // namespace debko
