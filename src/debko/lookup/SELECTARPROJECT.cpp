// SELECTARPROJECT.cpp: the chooser of the invoice's order lookup, by whether its type uses projects.
// Called by the invoice form with SelectRecord; opens no window of its own.
// Writes nothing; the picker it opens leaves the order and the answer.
#include "debko/dict/tables.h"
#include "debko/lookup/lookup.h"

namespace debko {

void SELECTARPROJECT() {
    // The type as the invoice form keeps it; a missing type counts as one without projects.
    RPTRTYPE.fetch("PK");
    if (RPT1.UseProject == 1)
        Select_SOBatchShipProject();
    else
        Select_SOBatchShip();
}

}  // namespace debko
