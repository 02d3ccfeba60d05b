// Pre_InvoicetoProcess_Ret.cpp: "Sales Return Invoicing Process", the
// parameters of a run of sales returns, filled through
// DBA.RPInvoiceToProcess_Ret and shown in TRPInvoice2Process_Ret. Opened by
// the host and the sales return list.
#include "debko/process/invoicing_chain.h"
#include "debko/process/process.h"

namespace debko {

namespace {

void open_list(const chain::Run& r) {
    TRPInvoice2Process_Ret(r.session, r.to_date, r.use_project, r.currency);
}

const chain::ParametersKind kKind{.procedure = "Pre_InvoicetoProcess_Ret",
                                  .caption = "Sales Return Invoicing Process",
                                  .returns = true,
                                  .list = open_list};

}  // namespace

void Pre_InvoicetoProcess_Ret() {
    chain::parameters(kKind);
}

}  // namespace debko
