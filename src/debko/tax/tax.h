// tax.h: the procedures of the tax invoice numbering and the tax processes.
#pragma once

#include <string>
#include <string_view>

#include "runtime/types.h"

namespace debko {

void TQZTaxInvoiceNo();
void fQZTaxInvoiceNo();
void fTQZTaxInvoiceSet();
void TSalestoTax2();
void TRPTax2Process(rt::LONG session, rt::SHORT use_tax_rate, rt::SHORT xr_period_tax, rt::SHORT type_no,
                    rt::SHORT days, rt::SHORT use_tax_date);
void fARTaxtoprocess();
void Pre_CreateARTaxAdj();
void Pre_ReCreateARTaxAdj();
void TARTaxAdj(rt::LONG session);
void TARTaxAdjReprocess(rt::LONG session);
void Create_ARTaxAdj(rt::LONG session, rt::LONG ticked);
void Create_ARTaxAdjReprocess(rt::LONG session, rt::LONG ticked);
void TTaxReport();
void NumberOfCopy();
// TTaxReport's fixed condition for the login and period of the thread.
std::string tax_report_filter();
void fTARTaxAdjReprocess(rt::LONG session, rt::LONG date1, rt::LONG date2, std::string_view type1,
                         std::string_view type2, std::string_view cust1, std::string_view cust2);
void SelectInvoiceToReprocess(rt::LONG session, rt::LONG date1, rt::LONG date2, std::string_view type1,
                              std::string_view type2, std::string_view cust1, std::string_view cust2);

}  // namespace debko
