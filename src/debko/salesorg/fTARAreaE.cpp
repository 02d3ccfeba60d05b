// fTARAreaE.cpp: update form of one area of level E (the area customers
// carry), with the entities the area is limited to on a second tab.
// Opened with a request by the E-level list of TARAreaA and by TARAreaE_Vesk.
// Writes ARAREAE; its entity list opens FEntityAreaE for ARAREAEENTITY.
#include "db/connection.h"
#include "debko/dict/salesorg.h"
#include "debko/salesorg/area_form.h"
#include "debko/salesorg/salesorg.h"
#include "suite/config.h"
#include "suite/request.h"
#include "suite/tables/qz_login_tables.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the ARTableNames File",
    .controls = {
        rt::sheet(
            "?CurrentTab",
            {rt::tab("Area E", {rt::prompt("Area ID:"), rt::entry("?ARA5:AreaID", "@s15"),
                                rt::prompt("Description:"), rt::entry("?ARA5:Description", "@s25"),
                                rt::prompt("Parent ID:"), rt::entry("?ARA5:ParentID", "@s10"),
                                rt::prompt("Outlet Universe:"), rt::entry("?ARA5:OutletUniverse", "@n10.2"),
                                rt::prompt("Population:"), rt::entry("?ARA5:Population", "@n10.2"),
                                rt::prompt("Household:"), rt::entry("?ARA5:Household", "@n10.2")}),
             rt::tab("Entity Area E",
                     {rt::list("?EntityList",
                               "48L(2)|M~Entity ID~@s10@200L(2)|M~Entity "
                               "Description~@s50@")
                          .rows(8),
                      rt::button("?AddEntity", "Add"), rt::button("?EditEntity", "Edit"),
                      rt::button("?DeleteEntity", "Delete")},
                     "?EntityTab")}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help")}};

const AreaLevel kLevel{.procedure = "fTARAreaE",
                       .form = {.window = &kWindow, .table = &ARAREAE, .tables = {&ARAREAEENTITY, &QZENTITY}},
                       .id_field = "AreaID",
                       .parent = &ARAREAD};

}  // namespace

void fTARAreaE() {
    AreaForm form(kLevel);
    suite::VXMSQL1 entities;
    entities.INIT("SQL1", "fTARAreaE");
    entities.SETVIEW(ARAREAEENTITY);
    entities.SETLIST(form.number_of("?EntityList"));
    entities.ADDRELATION(QZENTITY, {{"QZE:EntityID", "ARA5E:EntityID"}});
    entities.ADDQUEUEFIELD(1, "ARA5E:EntityID");
    entities.ADDQUEUEFIELD(2, "QZE:Description");
    entities.set_form([] { FEntityAreaE(ARA5.AreaID.str()); });
    entities.INITUPDATE(form.number_of("?AddEntity"), 0, form.number_of("?EditEntity"), 0,
                        form.number_of("?DeleteEntity"), 0);
    form.ADDITEM(entities);
    form.on_open([&entities](suite::FormProcedure& f) {
        // The entities of the area as the form found it.
        entities.SETGLOBALFILTER(entities.GETFIELDSQLNAME("ARA5E:AreaID") + " = " +
                                 db::quote(ARA5.AreaID.str()));
        rt::Control& tab = f.window()["?EntityTab"];
        if (!suite::switch_on(suite::GETCONFIG("UseEntityinARAreaE", "G", "G", 0)))
            tab.hide();
        else
            tab.disable(f.request == suite::InsertRecord);
    });
    form.run();
}

}  // namespace debko
