// register.cpp: what the lookups add to the module: the lists the host opens
// from its menu (pickers that read their caller's document are opened by the
// forms) and the lookups' demo rows.
#include "debko/lookup/demo.h"
#include "debko/lookup/lookup.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::host_guarded;
using suite::kGroupReference;

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        // Lists with rights of their own.
        {kGroupReference, "Sales Price Lists", "ARPriceMaster", [] { ARPriceMaster(); }, {}, false, 10},
        {kGroupReference, "GL Journal Types", "ARTGLType", [] { ARTGLType(); }, {}, false, 20},
        {kGroupReference, "GL Cost Centres", "tglcost", [] { tglcost(); }, "TARGroup1", false, 30},
        // Pickers without rights, guarded by the host.
        host_guarded({kGroupReference,
                      "Price-List Masters",
                      "SelectINPriceMaster",
                      [] { SelectINPriceMaster(); },
                      {},
                      false,
                      40}),
        host_guarded(
            {kGroupReference, "Dispatch Codes", "SelectDispatch", [] { SelectDispatch(); }, {}, false, 50}),
        host_guarded(
            {kGroupReference, "Forwarders", "SelectQZForwarder", [] { SelectQZForwarder(); }, {}, false, 60}),
        host_guarded({kGroupReference, "Banks", "SelectARCABAnks", [] { SelectARCABAnks(); }, {}, false, 70}),
        host_guarded(
            {kGroupReference, "Projects", "SelectQZProjects", [] { SelectQZProjects(); }, {}, false, 80}),
        host_guarded({kGroupReference,
                      "Outstanding Sales Orders",
                      "Select_SOBatchOutStanding",
                      [] { Select_SOBatchOutStanding(); },
                      {},
                      false,
                      90}),
        host_guarded(
            {kGroupReference, "My Sites", "SelectLoginSites", [] { SelectLoginSites(); }, {}, false, 100}),
        host_guarded({kGroupReference,
                      "My Entities",
                      "SelectLoginEntities",
                      [] { SelectLoginEntities(); },
                      {},
                      false,
                      110}),
        host_guarded(
            {kGroupReference, "AR Entities", "SelectAREntity", [] { SelectAREntity(); }, {}, false, 120}),
    };
});

const suite::DemoRows demo(20, demo_lookup);

}  // namespace

}  // namespace debko
