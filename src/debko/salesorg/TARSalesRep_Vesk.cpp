// TARSalesRep_Vesk.cpp: every sales representative in one flat list, without
// the levels above.
// Opened from the host's menu.
// Writes nothing itself; fSalesRep inserts, changes and deletes the rows.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/level_list.h"
#include "debko/salesorg/salesorg.h"
#include "suite/frame_rights.h"
#include "suite/list_procedure.h"

namespace debko {

namespace {

const suite::RightsList kRights = level_rights("TARSalesRep_Vesk");

const suite::ListWindow kWindow =
    flat_level({.procedure = "TARSalesRep_Vesk",
                .caption = "Salesperson Structure",
                .icon = "brimdalex1a.ico",
                .tab = "Sales Rep",
                .list = {.id = "SQL10",
                         .use = "?SQL10",
                         .table = &ARSALESREP,
                         .format = "48L(2)|M~Sales Rep ID~@s10@106L(2)|M~Name~@s25@40L(2)|M~Spv ID~@s10@",
                         .columns = {"ARS5:SalesRepID", "ARS5:Name_", "ARS5:SpvID"},
                         // The supervisor row, for the form's supervisor field.
                         .carried = {"ARS4:SpvID"},
                         .joins = {{&ARSALESSPV, {{"ARS4:SpvID", "ARS5:SpvID"}}}}},
                .buttons_below = true,
                .form = fSalesRep,
                .rights = &kRights});

}  // namespace

void TARSalesRep_Vesk() {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
