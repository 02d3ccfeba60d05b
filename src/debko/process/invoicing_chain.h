// invoicing_chain.h: the two three-window chains that invoice a run of
// RPINVOICETOPROCESS under a random run number: shipments (parameters
// Pre_InvoicetoProcess_Lama, list TRPInvoice2Process, creation
// CreateInvoice) and sales returns (the _Ret twins). The twins differ only
// in what each Chain row says; the procedures' own files hold their rows.
#pragma once

#include <string>

#include "runtime/types.h"
#include "suite/rights_list.h"

namespace debko::chain {

// What the run hands from the parameters to the list and on to the creation.
struct Run {
    rt::LONG session = 0;
    rt::LONG to_date = 0;
    rt::SHORT use_project = 0;
    std::string currency;
    rt::SHORT include_return = 0;  // shipments only
    std::string tax_calc;          // shipments only: E, I or N
};

struct ParametersKind {
    const char* procedure;  // "Pre_InvoicetoProcess_Lama"
    const char* caption;
    bool returns;
    void (*list)(const Run&);
};

struct ListKind {
    const char* procedure;
    const char* caption;
    const suite::RightsList* rights;  // null: no rights of its own
    const char* date_title;           // "Ship Date"
    const char* no_title;             // "Shipment No"
    const char* total_prompt;
    bool returns;
    void (*creation)(const Run&);
};

struct CreationKind {
    const char* procedure;
    const char* caption;
    const suite::RightsList* rights;
    bool returns;
};

void parameters(const ParametersKind& kind);
void session_list(const ListKind& kind, const Run& run);
void creation(const CreationKind& kind, const Run& run);

}  // namespace debko::chain
