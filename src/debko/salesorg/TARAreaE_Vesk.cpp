// TARAreaE_Vesk.cpp: every area E in one flat list, without the levels above.
// Opened from the host's menu.
// Writes nothing itself; fTARAreaE inserts and changes the rows, the list deletes them.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/level_list.h"
#include "debko/salesorg/salesorg.h"
#include "suite/frame_rights.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::RightsList kRights = level_rights("TARArea_Vesk");

const suite::ListWindow kWindow = flat_level(
    {.procedure = "TARAreaE_Vesk",
     .caption = "Customer Area Structure",
     .tab = "E-level",
     .tab_use = "?AreaTab",
     .list = {.use = "?ListE",
              .table = &ARAREAE,
              .format = "68L(2)|M~Area ID~@s15@100L(2)|M~Description~@s25@48L(2)|M~Parent ID~@s10@",
              .columns = {"ARA5:AreaID", "ARA5:Description", "ARA5:ParentID"},
              .carried = {"ARA4:ID"},
              .joins = {{&ARAREAD, {{"ARA4:ID", "ARA5:ParentID"}}}}},
     .form = fTARAreaE,
     .rights = &kRights});

}  // namespace

void TARAreaE_Vesk() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) { l.window()["?AreaTab"].set_text("Area"); });
    // The E form takes its parent from ARAREAD: the highlighted area's own
    // parent, so a new area joins the highlighted one's area D and a changed
    // area keeps its parent.
    list.before_update(0, [](suite::ListProcedure& l, rt::BYTE) {
        ARAREAD.clear();
        if (l.list().records() == 0) return;
        ARA4.ID = l.list().value("ARA5:ParentID").as_text();
        ARAREAD.fetch("KEY1");
    });
    list.run();
}

}  // namespace debko
