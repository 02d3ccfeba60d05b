// menu_lookup.cpp: menu entries of the module's lookup procedures: the lists
// the host opens itself. Pickers that read their caller's document are opened
// by the forms, not from a menu.
#include "debko/lookup/lookup.h"
#include "host/menu.h"

namespace host {

void register_menu_lookup() {
    // Lists with rights of their own.
    Menu::add({kGroupReference, "Sales Price Lists", "ARPriceMaster", [] { debko::ARPriceMaster(); }});
    Menu::add({kGroupReference, "GL Journal Types", "ARTGLType", [] { debko::ARTGLType(); }});
    Menu::add({kGroupReference, "GL Cost Centres", "tglcost", [] { debko::tglcost(); }, "TARGroup1"});
    // Pickers without rights, guarded by the host.
    Menu::add(host_guarded({kGroupReference, "Price-List Masters", "SelectINPriceMaster",
                            [] { debko::SelectINPriceMaster(); }}));
    Menu::add(
        host_guarded({kGroupReference, "Dispatch Codes", "SelectDispatch", [] { debko::SelectDispatch(); }}));
    Menu::add(host_guarded(
        {kGroupReference, "Forwarders", "SelectQZForwarder", [] { debko::SelectQZForwarder(); }}));
    Menu::add(host_guarded({kGroupReference, "Banks", "SelectARCABAnks", [] { debko::SelectARCABAnks(); }}));
    Menu::add(
        host_guarded({kGroupReference, "Projects", "SelectQZProjects", [] { debko::SelectQZProjects(); }}));
    Menu::add(host_guarded({kGroupReference, "Outstanding Sales Orders", "Select_SOBatchOutStanding",
                            [] { debko::Select_SOBatchOutStanding(); }}));
    Menu::add(
        host_guarded({kGroupReference, "My Sites", "SelectLoginSites", [] { debko::SelectLoginSites(); }}));
    Menu::add(host_guarded(
        {kGroupReference, "My Entities", "SelectLoginEntities", [] { debko::SelectLoginEntities(); }}));
    Menu::add(
        host_guarded({kGroupReference, "AR Entities", "SelectAREntity", [] { debko::SelectAREntity(); }}));
}

}  // namespace host
