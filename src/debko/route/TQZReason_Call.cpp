// TQZReason_Call.cpp: picker of the call management reasons of the one type
// that fits a call's status: reasons of an unvisited call (status 0) or of a
// call of any other status.
// Opened with SelectRecord by the sales call form with the call's status.
// Writes nothing; the pick stands in QZRS.
#include "debko/route/route.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

const suite::ListWindow kWindow{.procedure = "TQZReason_Call",
                                .sort = false,
                                .lists = {{.table = &QZREASON,
                                           .format = "45R|M~ReasonID~L(2)@n-14@400L(2)|M~Description~@s100@",
                                           .columns = {"QZRS:ReasonID", "QZRS:Description"},
                                           .order = "QZRS:ReasonID"}},
                                .update_buttons = false,
                                .exit_text = "Exit"};

}  // namespace

void TQZReason_Call(rt::SHORT status) {
    // Call management's reasons are Trans 3; a NULL in either column never matches.
    int type = status == 0 ? 2 : 4;
    suite::ListProcedure list(kWindow);
    list.on_open([type](suite::ListProcedure& l) {
        l.add_filter("QZRS.Trans = 3 AND QZRS.ReasonType = " + std::to_string(type));
    });
    list.run();
}

}  // namespace debko
