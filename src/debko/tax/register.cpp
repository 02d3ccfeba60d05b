// register.cpp: what the tax folder adds to the module: the numbering rows
// and the tax process on the menu (batch numbering opens from the invoice
// list), and its procedures exported.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "debko/dict/procedures.h"
#include "debko/tax/tax.h"
#include "runtime/strings.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::kGroupTax;

// Defining this object is what hooks the rows in. Its constructor takes the function that builds
// them, and nothing else here refers to it by name.
const suite::MenuRegistration menu([] {
    // The recreate row carries Pre_CreateARTaxAdj in its fifth field, not its own procedure's
    // name. This agrees with kRights in tax_adjust_windows.cpp, so one grant covers creating and
    // recreating; change both places together.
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

// Adapts a procedure without parameters or result to the export signature. The caller's arguments
// are dropped by the lambdas below and an empty Value is handed back.
rt::Value none(void (*fn)()) {
    fn();
    return rt::Value();
}

// A missing argument reads as 0 instead of running past the span, so the callee cannot tell an
// omitted number from a 0 that was passed.
rt::LONG long_arg(std::span<const rt::Value> a, size_t i) {
    return i < a.size() ? static_cast<rt::LONG>(a[i].as_int()) : 0;
}
// Goes through long_arg, so a missing argument is 0 here too. The value is narrowed twice, and a
// number outside SHORT's range does not survive the cast.
rt::SHORT short_arg(std::span<const rt::Value> a, size_t i) {
    return static_cast<rt::SHORT>(long_arg(a, i));
}
// Returns an owned string, clipped of its padding; a missing argument becomes an empty string.
std::string text_arg(std::span<const rt::Value> a, size_t i) {
    return i < a.size() ? std::string(rt::clip(a[i].as_text())) : std::string();
}
// Reads the value as a date, not as a plain integer; a missing one gives 0, which the adjustment
// windows treat as no date entered.
rt::LONG date_arg(std::span<const rt::Value> a, size_t i) {
    return i < a.size() ? a[i].as_date() : 0;
}

// The session and the ranges of the reprocess's own additions.
template <void (*Fn)(rt::LONG, rt::LONG, rt::LONG, std::string_view, std::string_view, std::string_view,
                     std::string_view)>
rt::Value reprocess_call(std::span<const rt::Value> a) {
    // The text arguments are temporaries that live until this call returns. Fn receives views of
    // them, so it must copy any text it wants to keep longer.
    Fn(long_arg(a, 0), date_arg(a, 1), date_arg(a, 2), text_arg(a, 3), text_arg(a, 4), text_arg(a, 5),
       text_arg(a, 6));
    return rt::Value();
}

// Entries without codes take no arguments and go through none(). In "l", "ll" and "lsssss" the
// letters follow the order of the long_arg and short_arg reads, so codes and lambda must change
// together.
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
    {.name = "TSalestoTax2", .invoke = [](std::span<const rt::Value>) { return none(TSalestoTax2); }},
    {.name = "Pre_TaxtoProcess", .invoke = [](std::span<const rt::Value>) { return none(Pre_TaxtoProcess); }},
    {.name = "fARTaxtoprocess", .invoke = [](std::span<const rt::Value>) { return none(fARTaxtoprocess); }},
    {.name = "TRPTax2Process",
     .codes = "lsssss",
     .invoke =
         [](std::span<const rt::Value> a) {
             // The last five parameters are all SHORT, so swapping two positions would still
             // compile; keep them in the order declared in tax.h.
             TRPTax2Process(long_arg(a, 0), short_arg(a, 1), short_arg(a, 2), short_arg(a, 3),
                            short_arg(a, 4), short_arg(a, 5));
             return rt::Value();
         }},
    {.name = "TARTaxAdj",
     .codes = "l",
     .invoke =
         [](std::span<const rt::Value> a) {
             TARTaxAdj(long_arg(a, 0));
             return rt::Value();
         }},
    {.name = "TARTaxAdjReprocess",
     .codes = "l",
     .invoke =
         [](std::span<const rt::Value> a) {
             TARTaxAdjReprocess(long_arg(a, 0));
             return rt::Value();
         }},
    {.name = "Create_ARTaxAdj",
     .codes = "ll",
     .invoke =
         [](std::span<const rt::Value> a) {
             // Session first, ticked count second. Both are LONG, so the compiler would not notice
             // an exchange.
             Create_ARTaxAdj(long_arg(a, 0), long_arg(a, 1));
             return rt::Value();
         }},
    {.name = "Create_ARTaxAdjReprocess",
     .codes = "ll",
     .invoke =
         [](std::span<const rt::Value> a) {
             Create_ARTaxAdjReprocess(long_arg(a, 0), long_arg(a, 1));
             return rt::Value();
         }},
    {.name = "fTARTaxAdjReprocess", .codes = "lbdbdsbsbsbsb", .invoke = reprocess_call<fTARTaxAdjReprocess>},
    {.name = "SelectInvoiceToReprocess",
     .codes = "lbdbdsbsbsbsb",
     .invoke = reprocess_call<SelectInvoiceToReprocess>},
});

}  // namespace

}  // namespace debko
