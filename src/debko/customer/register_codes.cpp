// register_codes.cpp: what the customer master's code lists add to the module:
// their menu entries (the four extra-field lists under the one rights name
// "ItemSize", the legal-document status and type lists; each checks its own
// rights, the forms and the point windows open only from their callers), the
// lists, forms and point windows exported, and their demo rows.
#include "debko/customer/codes.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::kGroupCustomer;

const suite::MenuRegistration menu([] {
    std::vector<suite::MenuEntry> out;
    int order = 200;
    for (const auto& m : codes::extra_field_lists())
        out.push_back({kGroupCustomer, m.menu, m.procedure, m.open, "ItemSize", false, order += 10});
    out.push_back({kGroupCustomer, "Document Status", "TDocStatus", [] { TDocStatus(); }, "TDocStatus", false,
                   order += 10});
    out.push_back({kGroupCustomer, "Legal Document Type", "TLegalDocType", [] { TLegalDocType(); },
                   "TLegalDocType", false, order += 10});
    return out;
});

const suite::ExportRegistration exports({
    {"TDocStatus", [] { TDocStatus(); }},
    {"TLegalDocType", [] { TLegalDocType(); }},
    {"TBalancePoint", [] { TBalancePoint(); }},
    {.name = "TPointHistory",
     .codes = "sbl",
     .invoke =
         [](std::span<const rt::Value> a) {
             TPointHistory(suite::export_text(a, 0), suite::export_long(a, 1));
             return rt::Value();
         }},
    {"CustExtra1Fields", [] { CustExtra1Fields(); }},
    {"CustExtra2Fields", [] { CustExtra2Fields(); }},
    {"CustExtra3Fields", [] { CustExtra3Fields(); }},
    {"CustExtra4Fields", [] { CustExtra4Fields(); }},
    {.name = "fARCustExtraFields",
     .codes = "s",
     .invoke =
         [](std::span<const rt::Value> a) {
             fARCustExtraFields(static_cast<rt::SHORT>(suite::export_long(a, 0)));
             return rt::Value();
         }},
});

const suite::DemoRows demo(55, codes::demo_codes);

}  // namespace

}  // namespace debko
