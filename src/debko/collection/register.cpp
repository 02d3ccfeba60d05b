// register.cpp: what the collections add to the module: their menu entries
// (collectors, collection runs, the sheet form and adding a line to a run),
// their exported procedures and their demo rows.
#include <string>

#include "debko/collection/collection.h"
#include "debko/collection/demo.h"
#include "debko/dict/procedures.h"
#include "runtime/strings.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"
#include "suite/request.h"

namespace debko {

namespace {

using suite::kGroupCollections;

// Nothing refers to this object by name: constructing it at program start is what registers the
// entries. The same holds for the exports and the demo rows below.
const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {kGroupCollections, "Collectors", "TCollector", [] { TCollector(); }, "TCollector", false, 10},
        {kGroupCollections, "Collection", "TCollection", [] { TCollection(); }, "TCollection", false, 20},
        {kGroupCollections, "Update the ARCollection File", "UpdateCollectionSheet",
         [] {
             // The form works from the global request, so it is set to insert before the call;
             // otherwise the form would start with whatever request was left there. The export of
             // the same procedure further down does not set it, so there the caller's own request
             // stands.
             suite::GLOBALREQUEST() = suite::InsertRecord;
             UpdateCollectionSheet();
         },
         "Collection Sheet", false, 30},
        suite::host_guarded({kGroupCollections,
                             "Add Collection",
                             "AddCollectionLine",
                             [] { AddCollectionLine(); },
                             {},
                             false,
                             40}),
    };
});

// The collection windows, for the other modules.
const suite::ExportRegistration exports({
    {"TCollector", [] { TCollector(); }},
    {"fCollector", [] { fCollector(); }},
    {"SelectCollector", [] { SelectCollector(); }},
    {"fResetCollection", [] { fResetCollection(); }},
    {"TCollection", [] { TCollection(); }},
    {"fCollection", [] { fCollection(); }},
    {"fARSalesRepCall", [] { fARSalesRepCall(); }},
    {"UpdateCollectionSheet", [] { UpdateCollectionSheet(); }},
    {"fCollectionDtl", [] { fCollectionDtl(); }},
    {"CollectHistory", [] { CollectHistory(); }},
    {"SelectInvoiceCollection", [] { SelectInvoiceCollection(); }},
    {"Select_CAL_ar", [] { Select_CAL_ar(); }},
    {"fPaidColResult", [] { fPaidColResult(); }},
    {.name = "fARCollectionAdd",
     .codes = "sbl",
     .invoke =
         [](std::span<const rt::Value> a) {
             // Arguments are read by position and may be left out: no arguments give an empty site
             // and 0, one argument gives the site and 0. The site is clipped, so trailing blanks
             // from a padded value do not reach the procedure.
             const std::string site = a.size() > 0 ? std::string(rt::clip(a[0].as_text())) : std::string();
             fARCollectionAdd(site, a.size() > 1 ? static_cast<rt::LONG>(a[1].as_int()) : 0);
             // The procedure's outcome is not passed on; the caller gets an empty value.
             return rt::Value();
         }},
    {.name = "SelectARCustomerForARCollCheck",
     .codes = "sbl",
     .invoke =
         [](std::span<const rt::Value> a) {
             // Unpacks its arguments just as fARCollectionAdd does, with the same defaults, so
             // keep the two alike.
             const std::string site = a.size() > 0 ? std::string(rt::clip(a[0].as_text())) : std::string();
             SelectARCustomerForARCollCheck(site, a.size() > 1 ? static_cast<rt::LONG>(a[1].as_int()) : 0);
             return rt::Value();
         }},
});

// After the payment schedules, whose held line names the first run.
const suite::DemoRows demo(60, demo_collection);

}  // namespace

}  // namespace debko
