// register.cpp: what invoicing from shipments adds to the module: the
// invoicing process window on the menu (until the sales invoice list opens it
// from its own button), and the exported form over a run row.
#include <span>
#include <string>
#include <vector>

#include "debko/process/process.h"
#include "suite/exports.h"
#include "suite/menu.h"

namespace debko {

namespace {

// An exported call may bring fewer values than the procedure has parameters; a missing one reads
// as 0 instead of running past the span. With four values, arg_long(a, 4) gives 0.
rt::LONG arg_long(std::span<const rt::Value> a, size_t i) {
    return i < a.size() ? static_cast<rt::LONG>(a[i].as_int()) : 0;
}
// Goes through arg_long, so a missing flag is 0 as well; the narrowing checks no range, and 0 and
// 1 pass unchanged.
rt::SHORT arg_short(std::span<const rt::Value> a, size_t i) {
    return static_cast<rt::SHORT>(arg_long(a, i));
}
// Returns its own string, which lives until the called procedure has returned. The string_view
// parameters therefore stay valid for the whole call, but must not be kept after it.
std::string arg_text(std::span<const rt::Value> a, size_t i) {
    return i < a.size() ? std::string(a[i].as_text()) : std::string();
}

// Constructing this object is what registers the entries; nothing else in the file refers to it.
const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {suite::kGroupShipments, "Invoicing Process", "Pre_InvoicetoProcess", [] { Pre_InvoicetoProcess(); },
         "Pre_InvoicetoProcess", false, 10},
        // These two parameter windows check no rights of their own.
        suite::host_guarded({suite::kGroupShipments,
                             "Invoicing Process (by shipment type)",
                             "Pre_InvoicetoProcess_Lama",
                             [] { Pre_InvoicetoProcess_Lama(); },
                             {},
                             false,
                             11}),
        suite::host_guarded({suite::kGroupShipments,
                             "Sales Return Invoicing Process",
                             "Pre_InvoicetoProcess_Ret",
                             [] { Pre_InvoicetoProcess_Ret(); },
                             {},
                             false,
                             12}),
    };
});

// The procedures return void, so each wrapper hands back an empty Value.
const suite::ExportRegistration exports({
    {"Pre_InvoicetoProcess", [] { Pre_InvoicetoProcess(); }},
    {.name = "fARInvoicetoprocess",
     .codes = "",
     .invoke =
         [](std::span<const rt::Value>) {
             fARInvoicetoprocess();
             return rt::Value();
         }},
    {.name = "Pre_InvoicetoProcess_Lama",
     .codes = "",
     .invoke =
         [](std::span<const rt::Value>) {
             Pre_InvoicetoProcess_Lama();
             return rt::Value();
         }},
    {.name = "TRPInvoice2Process",
     .codes = "lbdssbssb",
     .invoke =
         [](std::span<const rt::Value> a) {
             // Positions follow the declaration: session, to_date, use_project, currency,
             // include_return, tax_calc. A call with only four values still runs, with
             // include_return 0 and an empty tax_calc.
             TRPInvoice2Process(arg_long(a, 0), arg_long(a, 1), arg_short(a, 2), arg_text(a, 3),
                                arg_short(a, 4), arg_text(a, 5));
             return rt::Value();
         }},
    {.name = "CreateInvoice",
     .codes = "lbdssbssb",
     .invoke =
         [](std::span<const rt::Value> a) {
             // Takes the same six values in the same order as TRPInvoice2Process. The session is
             // the caller's, so this entry starts the creation without the parameter window or the
             // list.
             CreateInvoice(arg_long(a, 0), arg_long(a, 1), arg_short(a, 2), arg_text(a, 3), arg_short(a, 4),
                           arg_text(a, 5));
             return rt::Value();
         }},
    {.name = "Pre_InvoicetoProcess_Ret",
     .codes = "",
     .invoke =
         [](std::span<const rt::Value>) {
             Pre_InvoicetoProcess_Ret();
             return rt::Value();
         }},
    {.name = "TRPInvoice2Process_Ret",
     .codes = "lbdssb",
     .invoke =
         [](std::span<const rt::Value> a) {
             // The return twins read four values; include_return and tax_calc belong to shipments
             // only. Values after the fourth are ignored.
             TRPInvoice2Process_Ret(arg_long(a, 0), arg_long(a, 1), arg_short(a, 2), arg_text(a, 3));
             return rt::Value();
         }},
    {.name = "CreateInvoice_Ret",
     .codes = "lbdssb",
     .invoke =
         [](std::span<const rt::Value> a) {
             CreateInvoice_Ret(arg_long(a, 0), arg_long(a, 1), arg_short(a, 2), arg_text(a, 3));
             return rt::Value();
         }},
});

}  // namespace

}  // namespace debko
