// fARAddRemarks.cpp: the form of one remark of a document (QZADDITIONALREMARKS);
// until it is built, a read-only window with its caption and the document it
// would write for, no rows. Opened by the document forms' remark buttons.
// Writes nothing; answers RequestCancelled.
#include "debko/dict/tables.h"
#include "debko/invoice/invoice.h"
#include "suite/globals.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"fARAddRemarks", "Access|||||||||||||||||||||||||||||||"};

const suite::ListWindow kWindow =
    suite::stand_in_window("fARAddRemarks", "Additional Remarks", QZADDITIONALREMARKS,
                           {rt::prompt("Site:"), rt::string("?GLO:SITEID", "@s10"), rt::prompt("Sys:"),
                            rt::string("?GLO:SYS", "@n-14")},
                           kRights);

}  // namespace

void fARAddRemarks() {
    suite::ListProcedure list(kWindow);
    list.on_open([](suite::ListProcedure& l) {
        l.window().bind("?GLO:SITEID", Glo::SITEID().binding());
        l.window().bind("?GLO:SYS", Glo::SYS().binding());
    });
    list.run();
}

}  // namespace debko
