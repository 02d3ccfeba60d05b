// TARAreaE_Vesk.cpp: every area E in one flat list, without the levels above.
// Opened from the host's menu.
// Writes nothing itself; fTARAreaE inserts and changes the rows, the list deletes them.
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
    .caption = "Customer Area Structure",
    .controls = {rt::sheet("?CurrentTab",
                           {rt::tab("E-level",
                                    {rt::list("?ListE",
                                              "68L(2)|M~Area ID~@s15@100L(2)|M~Description~@s25@48L(2)|M~"
                                              "Parent ID~@s10@")
                                         .rows(10),
                                     rt::button("?ADD", "ADD"), rt::button("?Edit", "Edit"),
                                     rt::button("?Delete", "Delete")},
                                    "?AreaTab")}),
                 rt::button("?Exit", "E&xit")}};

const suite::RightsList kRights{
    "TARArea_Vesk",
    "Access|Insert|Change|Delete||||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?ADD"), suite::without("Change").disable("?Edit"),
     suite::without("Delete").disable("?Delete")}};

class Manager : public af::WindowManager {
  public:
    using WindowManager::WindowManager;

  protected:
    void window_opened() override { window()["?AreaTab"].set_text("Area"); }
};

}  // namespace

void TARAreaE_Vesk() {
    af::set_request_globals({&suite::GLOBALREQUEST, &suite::GLOBALRESPONSE});
    rt::Window w(kWindow);
    Manager wm(w, "TARAreaE_Vesk");
    auto rights = suite::use_rights(wm, kRights);
    af::ToolbarClass toolbar;
    LevelList areas;
    areas.INIT("SQL1", "TARAreaE_Vesk");
    areas.SETVIEW(ARAREAE);
    areas.SETLIST(w.number_of("?ListE"));
    areas.ADDRELATION(ARAREAD, {{"ARA4:ID", "ARA5:ParentID"}});
    areas.ADDQUEUEFIELD(1, "ARA5:AreaID");
    areas.ADDQUEUEFIELD(2, "ARA5:Description");
    areas.ADDQUEUEFIELD(3, "ARA5:ParentID");
    areas.ADDQUEUEFIELD(0, "ARA4:ID");
    areas.ALLOWSWAPPING(1);
    areas.set_form(fTARAreaE);
    areas.INITUPDATE(w.number_of("?ADD"), 0, w.number_of("?Edit"), 0, w.number_of("?Delete"), 0);
    // The E form takes its parent from ARAREAD: the highlighted area's own
    // parent, so a new area joins the highlighted one's area D and a changed
    // area keeps its parent.
    areas.before_call([&areas](rt::BYTE) {
        ARAREAD.clear();
        if (areas.records() == 0) return;
        ARA4.ID = areas.value("ARA5:ParentID").as_text();
        ARAREAD.fetch("KEY1");
    });
    wm.use_table(ARAREAE);
    wm.use_table(ARAREAD);
    wm.first_field = w.number_of("?ListE");
    wm.ADDITEM(toolbar);
    areas.ADDTOOLBARTARGET(toolbar);
    wm.ADDITEM(areas);
    wm.ADDITEM(w.number_of("?Exit"), suite::RequestCompleted);
    suite::GLOBALRESPONSE() = wm.RUN();
}

}  // namespace debko
