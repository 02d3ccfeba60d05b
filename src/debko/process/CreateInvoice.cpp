// CreateInvoice.cpp: "Create Invoice" for the ticked shipments of a run of
// TRPInvoice2Process: one invoice per shipment (DBA.RPCreateInvoiceToProcess_One,
// with the order's advance when asked) or grouped (DBA.RPCreateInvoiceToProcess).
#include "debko/process/invoicing_chain.h"
#include "debko/process/process.h"

namespace debko {

namespace {

const suite::RightsList kRights{"CreateInvoice",
                                "Access|Date||||||||||||||||||||||||||||||",
                                {suite::without("Date").readonly("?GLO:DATE")}};

const chain::CreationKind kKind{
    .procedure = "CreateInvoice", .caption = "Create Invoice", .rights = &kRights, .returns = false};

}  // namespace

void CreateInvoice(rt::LONG session, rt::LONG to_date, rt::SHORT use_project, std::string_view currency,
                   rt::SHORT include_return, std::string_view tax_calc) {
    chain::creation(kKind, {.session = session,
                            .to_date = to_date,
                            .use_project = use_project,
                            .currency = std::string(currency),
                            .include_return = include_return,
                            .tax_calc = std::string(tax_calc)});
}

}  // namespace debko
