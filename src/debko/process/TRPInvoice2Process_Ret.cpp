// TRPInvoice2Process_Ret.cpp: "Sales Return Invoice To Process", the returns
// of a run of Pre_InvoicetoProcess_Ret: ticks and their count, and
// "&Create Invoice" opening CreateInvoice_Ret for the run.
#include "debko/process/invoicing_chain.h"
#include "debko/process/process.h"

namespace debko {

namespace {

void open_creation(const chain::Run& r) {
    CreateInvoice_Ret(r.session, r.to_date, r.use_project, r.currency);
}

const chain::ListKind kKind{.procedure = "TRPInvoice2Process_Ret",
                            .caption = "Sales Return Invoice To Process",
                            .rights = nullptr,
                            .date_title = "Return Date",
                            .no_title = "Return No",
                            .total_prompt = "Total Sales Return :",
                            .returns = true,
                            .creation = open_creation};

}  // namespace

void TRPInvoice2Process_Ret(rt::LONG session, rt::LONG to_date, rt::SHORT use_project,
                            std::string_view currency) {
    chain::session_list(kKind, {.session = session,
                                .to_date = to_date,
                                .use_project = use_project,
                                .currency = std::string(currency)});
}

}  // namespace debko
