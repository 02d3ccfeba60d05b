// register.cpp: what the collections add to the module: their menu entries
// (collectors, collection runs, the sheet form and adding a line to a run) and
// their demo rows.
#include "debko/collection/collection.h"
#include "debko/collection/demo.h"
#include "suite/menu.h"
#include "suite/registry.h"
#include "suite/request.h"

namespace debko {

namespace {

using suite::kGroupCollections;

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        {kGroupCollections, "Collectors", "TCollector", [] { TCollector(); }, "TCollector", false, 10},
        {kGroupCollections, "Collection", "TCollection", [] { TCollection(); }, "TCollection", false, 20},
        {kGroupCollections, "Update the ARCollection File", "UpdateCollectionSheet",
         [] {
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

// After the payment schedules, whose held line names the first run.
const suite::DemoRows demo(60, demo_collection);

}  // namespace

}  // namespace debko
