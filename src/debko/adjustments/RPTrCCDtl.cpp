// RPTrCCDtl.cpp: the cost-centre split of the adjustment in RPT (RPTRCCDTL);
// until it is built, a read-only window with its caption and the document,
// no rows. Opened by the adjustment forms' "Cost Center". Writes nothing;
// answers RequestCancelled.
#include "debko/adjustments/adjustments.h"
#include "debko/dict/tables.h"
#include "suite/stand_in.h"

namespace debko {

namespace {

const suite::RightsList kRights{"RPTrCCDtl",
                                "Access|Insert|Change|Delete|UseTemplate_|ShowAll||||||||||||||||||||||||||"};

const suite::ListWindow kWindow =
    suite::stand_in_window("RPTrCCDtl", "Cost Center Allocation", RPTRCCDTL,
                           {rt::prompt("No:"), rt::string("?RPT:TrNo", "@s15"), rt::prompt("Taxable:"),
                            rt::string("?RPT:Taxable", "@n-25.4")},
                           kRights);

}  // namespace

void RPTrCCDtl(rt::SHORT) {
    suite::ListProcedure(kWindow).run();
}

}  // namespace debko
