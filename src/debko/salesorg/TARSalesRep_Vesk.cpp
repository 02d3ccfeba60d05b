// TARSalesRep_Vesk.cpp: every sales representative in one flat list, without
// the levels above.
// Opened from the host's menu.
// Writes nothing itself; fSalesRep inserts, changes and deletes the rows.
#include "appframe/toolbar.h"
#include "appframe/windowmanager.h"
#include "debko/salesorg/level_list.h"
#include "debko/salesorg/salesorg.h"
#include "debko/dict/salesorg.h"
#include "suite/frame_rights.h"
#include "suite/request.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$BROWSEWINDOW",
    .caption = "Salesperson Structure",
    .icon = "brimdalex1a.ico",
    .controls = {rt::sheet("?CurrentTab",
                           {rt::tab("Sales Rep", {rt::list("?SQL10",
                                                           "48L(2)|M~Sales Rep ID~@s10@106L(2)|M~Name~@s25@"
                                                           "40L(2)|M~Spv ID~@s10@")
                                                      .rows(10)})}),
                 rt::button("?ADD", "ADD").icon("Insert.gif"), rt::button("?Edit", "Edit").icon("Edit.gif"),
                 rt::button("?Delete", "Delete").icon("Delete.gif"), rt::button("?Exit", "E&xit")}};

const suite::RightsList kRights{
    "TARSalesRep_Vesk",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?ADD"), suite::without("Change").disable("?Edit"),
     suite::without("Delete").disable("?Delete")}};

}  // namespace

void TARSalesRep_Vesk() {
    af::set_request_globals({&suite::GLOBALREQUEST, &suite::GLOBALRESPONSE});
    rt::BYTE request = suite::GLOBALREQUEST();
    rt::Window w(kWindow);
    af::WindowManager wm(w, "TARSalesRep_Vesk");
    auto rights = suite::use_rights(wm, kRights);
    af::ToolbarClass toolbar;
    LevelList reps;
    reps.INIT("SQL10", "TARSalesRep_Vesk");
    reps.SETVIEW(ARSALESREP);
    reps.SETLIST(w.number_of("?SQL10"));
    reps.ADDRELATION(ARSALESSPV, {{"ARS4:SpvID", "ARS5:SpvID"}});
    reps.ADDQUEUEFIELD(1, "ARS5:SalesRepID");
    reps.ADDQUEUEFIELD(2, "ARS5:Name_");
    reps.ADDQUEUEFIELD(3, "ARS5:SpvID");
    // The supervisor row, for the form's supervisor field.
    reps.ADDQUEUEFIELD(0, "ARS4:SpvID");
    reps.ALLOWSWAPPING(1);
    reps.set_form(fSalesRep);
    reps.INITUPDATE(w.number_of("?ADD"), 0, w.number_of("?Edit"), 0, w.number_of("?Delete"), 0);
    wm.use_table(ARSALESREP);
    wm.use_table(ARSALESSPV);
    wm.first_field = w.number_of("?SQL10");
    wm.ADDITEM(toolbar);
    reps.ADDTOOLBARTARGET(toolbar);
    wm.ADDITEM(reps);
    wm.ADDITEM(w.number_of("?Exit"),
               request == suite::SelectRecord ? suite::RequestCancelled : suite::RequestCompleted);
    suite::GLOBALRESPONSE() = wm.RUN();
}

}  // namespace debko
