// register.cpp: what the invoices add to the module: the invoice list on the
// menu, their demo rows and their exported procedures (the lists and forms,
// the line form's windows, the conversion functions) under their decorated
// names.
#include "debko/dict/procedures.h"
#include "debko/invoice/demo.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

// Nothing refers to these objects by name. Constructing them during static initialization is what
// registers the rows, the menu and the exports, so this object file has to be linked in even
// though no other code calls into it.
const suite::DemoRows demo(60, demo_invoice);
const suite::DemoRows demo_list(95, demo_invoice_list);
const suite::DemoRows demo_opening_rows(96, demo_opening);

// The entries are built inside a function that the registration receives, and each carries a small
// function that opens its list. The forms are exported below but have no menu entry here.
const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {suite::kGroupInvoices, "AR Sales Invoice", "TARInvoice", [] { TARInvoice(); }, "TARInvoice", false,
         10},
        {suite::kGroupInvoices, "Outstanding AR Invoices", "TSales", [] { TSales(); }, "TSales", false, 12},
    };
});

// A missing or null argument becomes an empty text. The index is tested first, so a call with
// fewer arguments than the procedure takes never reads past the span.
std::string text(std::span<const rt::Value> args, size_t i) {
    return i < args.size() && !args[i].is_null() ? args[i].as_text() : std::string();
}
// Gives 0 for a missing or null argument. The wrappers below cast the 64-bit result to the SHORT
// or LONG that their procedure takes.
int64_t number(std::span<const rt::Value> args, size_t i) {
    return i < args.size() && !args[i].is_null() ? args[i].as_int() : 0;
}
// The same rule for decimals: missing or null counts as 0.
double real(std::span<const rt::Value> args, size_t i) {
    return i < args.size() && !args[i].is_null() ? args[i].as_real() : 0;
}

// Each wrapper unpacks its arguments by position, calls the procedure and wraps the result. In
// codes, "sb" together stands for one text, while "s" alone is a SHORT, "l" a LONG and "d" a
// decimal. So "sbsbsbd" has seven letters but four arguments, at indexes 0 to 3. Codes and indexes
// must be changed together.
const suite::ExportRegistration exports({
    {.name = "TARInvoice",
     .codes = "",
     .invoke =
         [](std::span<const rt::Value>) {
             // Procedures that return nothing hand back an empty Value.
             TARInvoice();
             return rt::Value();
         }},
    {.name = "fARInvoice",
     .codes = "s",
     .invoke =
         [](std::span<const rt::Value> a) {
             // Called without an argument, the form gets request 0.
             fARInvoice(static_cast<rt::SHORT>(number(a, 0)));
             return rt::Value();
         }},
    {.name = "TSales",
     .codes = "",
     .invoke =
         [](std::span<const rt::Value>) {
             TSales();
             return rt::Value();
         }},
    {.name = "fSales",
     .codes = "",
     .invoke =
         [](std::span<const rt::Value>) {
             fSales();
             return rt::Value();
         }},
    {.name = "fInvoiceDtl",
     .codes = "ssssb",
     .invoke =
         [](std::span<const rt::Value> a) {
             // The codes "ssssb" split into three SHORTs and a closing text, hence text(a, 3).
             fInvoiceDtl(static_cast<rt::SHORT>(number(a, 0)), static_cast<rt::SHORT>(number(a, 1)),
                         static_cast<rt::SHORT>(number(a, 2)), text(a, 3));
             return rt::Value();
         }},
    {.name = "INGETCONVUNIT2",
     .codes = "sbsbsbd",
     .invoke =
         [](std::span<const rt::Value> a) {
             return rt::Value::from_real(INGETCONVUNIT2(text(a, 0), text(a, 1), text(a, 2), real(a, 3)));
         }},
    {.name = "INGETCONVCURR2",
     .codes = "lsbsbd",
     .invoke =
         [](std::span<const rt::Value> a) {
             return rt::Value::from_real(
                 INGETCONVCURR2(static_cast<rt::LONG>(number(a, 0)), text(a, 1), text(a, 2), real(a, 3)));
         }},
    {.name = "ARDETAILSEXIST",
     .codes = "sbl",
     .invoke =
         [](std::span<const rt::Value> a) {
             // The answer goes back as an integer, unlike the conversions above, which return a
             // decimal.
             return rt::Value::from_int(ARDETAILSEXIST(text(a, 0), static_cast<rt::LONG>(number(a, 1))));
         }},
    {.name = "fARInvDisc",
     .codes = "s",
     .invoke =
         [](std::span<const rt::Value> a) {
             fARInvDisc(static_cast<rt::SHORT>(number(a, 0)));
             return rt::Value();
         }},
    {.name = "ARChangePrice",
     .codes = "dsdddddds",
     .invoke =
         [](std::span<const rt::Value> a) {
             // Nine arguments: the SHORTs sit at indexes 1 and 8, and the others are decimals.
             ARChangePrice(real(a, 0), static_cast<rt::SHORT>(number(a, 1)), real(a, 2), real(a, 3),
                           real(a, 4), real(a, 5), real(a, 6), real(a, 7),
                           static_cast<rt::SHORT>(number(a, 8)));
             return rt::Value();
         }},
    {.name = "ARChangeQT",
     .codes = "sbsbsbsb",
     .invoke =
         [](std::span<const rt::Value> a) {
             ARChangeQT(text(a, 0), text(a, 1), text(a, 2), text(a, 3));
             return rt::Value();
         }},
    {.name = "Edit_EF",
     .codes = "sb",
     .invoke =
         [](std::span<const rt::Value> a) {
             Edit_EF(text(a, 0));
             return rt::Value();
         }},
});

}  // namespace

}  // namespace debko
