// register.cpp: what the sales returns add to the module: their list on the
// menu, and the list, the form, its lines and its invoice pickers exported
// under their decorated names.
#include <span>
#include <vector>

#include "debko/dict/procedures.h"
#include "debko/returns/returns.h"
#include "suite/exports.h"
#include "suite/menu.h"

namespace debko {

namespace {

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {suite::kGroupReturns, "AR Sales Return", "TSalesInvoiceReturn", [] { TSalesInvoiceReturn(); },
         "TSalesInvoiceReturn", false, 10},
    };
});

const suite::ExportRegistration exports({
    {"TSalesInvoiceReturn", [] { TSalesInvoiceReturn(); }},
    {.name = "fSalesInvoiceReturn",
     .codes = "s",
     .invoke =
         [](std::span<const rt::Value> a) {
             fSalesInvoiceReturn(static_cast<rt::SHORT>(suite::export_long(a, 0)));
             return rt::Value();
         }},
    {"TSalesInvoiceReturnDtls", [] { TSalesInvoiceReturnDtls(); }},
    {"Select_ARInvoiceNo", [] { Select_ARInvoiceNo(); }},
    {"CHOOSE_SELECTARINVOICENO", [] { CHOOSE_SELECTARINVOICENO(); }},
});

}  // namespace

}  // namespace debko
