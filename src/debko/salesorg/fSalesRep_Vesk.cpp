// fSalesRep_Vesk.cpp: the simple form of one sales representative; every
// representative it saves belongs to the supervisor "DEF".
// Opened from the host's menu with a request on the row in ARS5.
// Writes ARSALESREP (no history row).
#include "debko/dict/salesorg.h"
#include "debko/salesorg/hierarchy_form.h"
#include "debko/salesorg/salesorg.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/globals.h"
#include "suite/request.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the Sales Rep File",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("Sales Rep.",
                           {rt::prompt("Sales Rep ID:"), rt::entry("?ARS5:SalesRepID", "@s10"),
                            rt::prompt("Name:"), rt::entry("?ARS5:Name_", "@s25"), rt::prompt("Spv ID:"),
                            rt::entry("?ARS5:SpvID", "@s10").disabled(), rt::prompt("Register Date:"),
                            rt::entry("?ARS5:RegisterDate_DATE", "@d6-").readonly().skip(),
                            rt::entry("?ARS5:RegisterDate_TIME", "@t4").readonly().skip()})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help").hidden()}};

const suite::FormWindow kForm{.window = &kWindow, .table = &ARSALESREP, .tables = {&ARSALESSPV}};

constexpr const char* kDefaultSupervisor = "DEF";

}  // namespace

void fSalesRep_Vesk() {
    suite::FormProcedure form(kForm, "fSalesRep_Vesk");
    form.on_open([](suite::FormProcedure& f) {
        // Whatever is stored, the row is saved under "DEF".
        f.window()["?ARS5:SpvID"].disable();
        ARS5.SpvID = kDefaultSupervisor;
        if (f.request == suite::InsertRecord) stamp_new_rep(Glo::CurrentLogin().get().str());
        f.window().display();
    });
    // The ID is keyed by hand: a blank one is answered here when saving.
    form.on_accepted(
        "?ARS5:SalesRepID",
        [&form] {
            if (!form.in_accept_all() || !rt::clip(ARS5.SalesRepID.str()).empty()) return suite::Check::ok();
            return suite::Check::refuse("Sales Rep ID cannot be empty.", "Warning: Sales Rep ID",
                                        "?ARS5:SalesRepID");
        },
        af::Phase::Before, af::InPass::Yes);
    form.on_accepted(
        "?ARS5:SpvID",
        [] {
            if (parent_exists(ARSALESSPV, "SpvID", ARSALESREP.get("SpvID"))) return suite::Check::ok();
            return suite::Check::back_to("?ARS5:SpvID");
        },
        af::Phase::After, af::InPass::Yes);
    form.before_write([&form] {
        if (form.request == suite::ChangeRecord) ARS5.Changed_by = Glo::CurrentLogin().get().str();
        return suite::Check::ok();
    });
    form.run();
}

}  // namespace debko
