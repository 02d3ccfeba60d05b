// CreateInvoice_Ret.cpp: "Create Sales Return Invoice" for a run of ticked
// sales returns; until its window is built, a read-only window with its
// caption and no rows. Opened by TRPInvoice2Process_Ret. Writes nothing;
// answers RequestCancelled.
#include "debko/dict/tables.h"
#include "debko/process/process.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"CreateInvoice_Ret", "Access|Date||||||||||||||||||||||||||||||"};

}  // namespace

void CreateInvoice_Ret(rt::LONG, rt::LONG, rt::SHORT, std::string_view) {
    static const suite::ListWindow kWindow =
        suite::stand_in_window("CreateInvoice_Ret", "Create Sales Return Invoice", RPINVOICETOPROCESS,
                               {rt::prompt("Session:"), rt::string("?RPI:SessionID", "@n-14")}, kRights);
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
