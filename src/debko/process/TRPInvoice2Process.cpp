// TRPInvoice2Process.cpp: "Invoice To Process", the shipments of a run of
// Pre_InvoicetoProcess_Lama: ticks, their count and net total, and
// "&Create Invoice" opening CreateInvoice for the run.
#include "debko/process/invoicing_chain.h"
#include "debko/process/process.h"

namespace debko {

namespace {

const suite::RightsList kRights{"TROInvoice2Process", "Access|||||||||||||||||||||||||||||||", {}};

void open_creation(const chain::Run& r) {
    CreateInvoice(r.session, r.to_date, r.use_project, r.currency, r.include_return, r.tax_calc);
}

const chain::ListKind kKind{.procedure = "TRPInvoice2Process",
                            .caption = "Invoice To Process",
                            .rights = &kRights,
                            .date_title = "Ship Date",
                            .no_title = "Shipment No",
                            .total_prompt = "Total Shipment :",
                            .returns = false,
                            .creation = open_creation};

}  // namespace

void TRPInvoice2Process(rt::LONG session, rt::LONG to_date, rt::SHORT use_project, std::string_view currency,
                        rt::SHORT include_return, std::string_view tax_calc) {
    chain::session_list(kKind, {.session = session,
                                .to_date = to_date,
                                .use_project = use_project,
                                .currency = std::string(currency),
                                .include_return = include_return,
                                .tax_calc = std::string(tax_calc)});
}

}  // namespace debko
