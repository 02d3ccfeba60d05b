// fDirector.cpp: the plain form of one sales director; it checks nothing and
// stores the code as typed.
// Opened with a request by TSalesH.
// Writes ARSALESDIRECTOR.
#include "debko/salesorg/salesorg.h"
#include "debko/salesorg/tables.h"
#include "suite/form_procedure.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the ARSalesDirector File",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("General", {rt::prompt("Sales Dir ID:"), rt::entry("?ARS:SalesDirID", "@s10"),
                                       rt::prompt("Name :"), rt::entry("?ARS:Name_", "@s25")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help").hidden()}};

const suite::FormWindow kForm{.window = &kWindow, .table = &ARSALESDIRECTOR};

}  // namespace

void fDirector() {
    suite::FormProcedure form(kForm, "fDirector");
    form.run();
}

}  // namespace debko
