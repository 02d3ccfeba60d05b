// register.cpp: what the tax folder adds to the module: the numbering rows
// and the tax process on the menu (batch numbering opens from the invoice
// list), and its procedures exported.
#include <span>
#include <vector>

#include "debko/dict/procedures.h"
#include "debko/tax/tax.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::kGroupTax;

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {kGroupTax, "Browse Tax Invoice No", "TQZTaxInvoiceNo", [] { TQZTaxInvoiceNo(); }, "TQZTaxInvoiceNo",
         false, 10},
        // No rights of its own: the host guards the entry.
        suite::host_guarded(
            {kGroupTax, "Tax Process", "Pre_TaxtoProcess", [] { Pre_TaxtoProcess(); }, {}, false, 20}),
        {kGroupTax, "Create Sales Tax Adjustment", "Pre_CreateARTaxAdj", [] { Pre_CreateARTaxAdj(); },
         "Pre_CreateARTaxAdj", false, 30},
        {kGroupTax, "Recreate Sales Tax Adjustment", "Pre_ReCreateARTaxAdj", [] { Pre_ReCreateARTaxAdj(); },
         "Pre_CreateARTaxAdj", false, 40},
        // Neither checks rights of its own: the host guards them.
        suite::host_guarded(
            {kGroupTax, "Print Tax Invoice", "TTaxReport", [] { TTaxReport(); }, {}, false, 50}),
        suite::host_guarded(
            {kGroupTax, "Number Of Copy", "NumberOfCopy", [] { NumberOfCopy(); }, {}, false, 60}),
    };
});

rt::Value none(void (*fn)()) {
    fn();
    return rt::Value();
}

const suite::ExportRegistration exports({
    {.name = "TQZTaxInvoiceNo", .invoke = [](std::span<const rt::Value>) { return none(TQZTaxInvoiceNo); }},
    {.name = "fQZTaxInvoiceNo", .invoke = [](std::span<const rt::Value>) { return none(fQZTaxInvoiceNo); }},
    {.name = "fTQZTaxInvoiceSet",
     .invoke = [](std::span<const rt::Value>) { return none(fTQZTaxInvoiceSet); }},
    {.name = "Pre_BatchTaxInv", .invoke = [](std::span<const rt::Value>) { return none(Pre_BatchTaxInv); }},
    {.name = "Pre_CreateARTaxAdj",
     .invoke = [](std::span<const rt::Value>) { return none(Pre_CreateARTaxAdj); }},
    {.name = "TTaxReport", .invoke = [](std::span<const rt::Value>) { return none(TTaxReport); }},
    {.name = "NumberOfCopy", .invoke = [](std::span<const rt::Value>) { return none(NumberOfCopy); }},
    {.name = "Pre_ReCreateARTaxAdj",
     .invoke = [](std::span<const rt::Value>) { return none(Pre_ReCreateARTaxAdj); }},
});

}  // namespace

}  // namespace debko
