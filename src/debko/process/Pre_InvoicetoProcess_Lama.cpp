// Pre_InvoicetoProcess_Lama.cpp: "Invoicing Process", the older way to
// invoice shipments: the parameters of a run (shipment dates and types,
// customers, tax calculation, currency, project, returns), filled through
// DBA.RPInvoiceToProcess and shown in TRPInvoice2Process. Opened by the host.
#include "debko/process/invoicing_chain.h"
#include "debko/process/process.h"

namespace debko {

namespace {

void open_list(const chain::Run& r) {
    TRPInvoice2Process(r.session, r.to_date, r.use_project, r.currency, r.include_return, r.tax_calc);
}

const chain::ParametersKind kKind{.procedure = "Pre_InvoicetoProcess_Lama",
                                  .caption = "Invoicing Process",
                                  .returns = false,
                                  .list = open_list};

}  // namespace

void Pre_InvoicetoProcess_Lama() {
    chain::parameters(kKind);
}

}  // namespace debko
