// fDirector.cpp: the plain form of one sales director; it checks only that
// a code is given and stores it as typed.
// Opened with a request by TSalesH.
// Writes ARSALESDIRECTOR.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/salesorg.h"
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
    // Whatever is typed is kept, but a blank code is answered here, never by the database.
    form.on_accepted(
        "?ARS:SalesDirID",
        [&form] {
            if (!form.in_accept_all() || !ARS.SalesDirID.trimmed().empty()) return suite::Check::ok();
            return suite::Check::refuse("Sales Dir ID cannot be empty.", "Warning", "?ARS:SalesDirID");
        },
        af::Phase::Before, af::InPass::Yes);
    form.run();
}

}  // namespace debko
