// process.h: the procedures of invoicing from shipments.
#pragma once

#include <string_view>

#include "db/connection.h"
#include "debko/dict/procedures.h"

namespace debko {

// The invoicing process window: a run of shipments, ticked and invoiced.
void Pre_InvoicetoProcess();
// The plain form over the work-table row in the RPINVOICETOPROCESS buffer.
void fARInvoicetoprocess();

// The older shipment invoicing: parameters, the run's list, the creation.
void Pre_InvoicetoProcess_Lama();
void TRPInvoice2Process(rt::LONG session, rt::LONG to_date, rt::SHORT use_project, std::string_view currency,
                        rt::SHORT include_return, std::string_view tax_calc);
void CreateInvoice(rt::LONG session, rt::LONG to_date, rt::SHORT use_project, std::string_view currency,
                   rt::SHORT include_return, std::string_view tax_calc);

// Sales-return invoicing: the run's list and the creation (the parameters,
// Pre_InvoicetoProcess_Ret, are declared with the procedures other folders call).
void TRPInvoice2Process_Ret(rt::LONG session, rt::LONG to_date, rt::SHORT use_project,
                            std::string_view currency);
void CreateInvoice_Ret(rt::LONG session, rt::LONG to_date, rt::SHORT use_project, std::string_view currency);

// The demo shipments to invoice (demo_process.cpp).
void demo_process(db::Connection& conn);

}  // namespace debko
