// register.cpp: what the inquiry folder adds to the module: the customer
// picker of the inquiries in the host's menu, and the statements, inquiries
// and batch printing exported under their decorated names.
#include <span>

#include "debko/dict/procedures.h"
#include "debko/inquiry/inquiry.h"
#include "suite/exports.h"
#include "suite/menu.h"

namespace debko {

namespace {

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        // The picker checks no rights of its own.
        suite::host_guarded({suite::kGroupInquiries, "Customer Inquiries", "SelectCustomerTSales",
                             [] { SelectCustomerTSales(); }, {}, false, 100}),
    };
});

const suite::ExportRegistration exports({
    {"TCustStatement", [] { TCustStatement(); }},
    {"WithPay", [] { WithPay(); }},
    {"SelectCustomerTSales", [] { SelectCustomerTSales(); }},
    {"TAR_OutStanding", [] { TAR_OutStanding(); }},
    {"TAR_OutstandingHistory", [] { TAR_OutstandingHistory(); }},
    {.name = "ARBatchPrint",
     .codes = "llsbsbbdsb",
     .invoke =
         [](std::span<const rt::Value> a) {
             ARBatchPrint(suite::export_long(a, 0), suite::export_long(a, 1), suite::export_text(a, 2),
                          suite::export_text(a, 3), suite::export_date(a, 4), suite::export_text(a, 5));
             return rt::Value();
         }},
    {"Tm_SOOutstanding", [] { Tm_SOOutstanding(); }},
    {"Tm_SOHistory", [] { Tm_SOHistory(); }},
});

}  // namespace

}  // namespace debko
