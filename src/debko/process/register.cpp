// register.cpp: what invoicing from shipments adds to the module: the
// invoicing process window on the menu (until the sales invoice list opens it
// from its own button), and the exported form over a run row.
#include <span>
#include <vector>

#include "debko/process/process.h"
#include "suite/exports.h"
#include "suite/menu.h"

namespace debko {

namespace {

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {suite::kGroupShipments, "Invoicing Process", "Pre_InvoicetoProcess", [] { Pre_InvoicetoProcess(); },
         "Pre_InvoicetoProcess", false, 10},
    };
});

const suite::ExportRegistration exports({
    {.name = "fARInvoicetoprocess",
     .codes = "",
     .invoke =
         [](std::span<const rt::Value>) {
             fARInvoicetoprocess();
             return rt::Value();
         }},
});

}  // namespace

}  // namespace debko
