// CreateInvoice_Ret.cpp: "Create Sales Return Invoice" for the ticked returns
// of a run of TRPInvoice2Process_Ret: one return invoice per return
// (DBA.RPCreateInvoiceToProcess_Ret) or grouped (_Ret2).
#include "debko/process/invoicing_chain.h"
#include "debko/process/process.h"

namespace debko {

namespace {

const suite::RightsList kRights{"CreateInvoice_Ret",
                                "Access|Date||||||||||||||||||||||||||||||",
                                {suite::without("Date").readonly("?GLO:DATE")}};

const chain::CreationKind kKind{.procedure = "CreateInvoice_Ret",
                                .caption = "Create Sales Return Invoice",
                                .rights = &kRights,
                                .returns = true};

}  // namespace

void CreateInvoice_Ret(rt::LONG session, rt::LONG to_date, rt::SHORT use_project, std::string_view currency) {
    chain::creation(kKind, {.session = session,
                            .to_date = to_date,
                            .use_project = use_project,
                            .currency = std::string(currency)});
}

}  // namespace debko
