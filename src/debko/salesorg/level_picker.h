// level_picker.h: the one design of the four upper-level pickers (SelectSPV,
// SelectManager, SelectCountrMgr, SelectDirector): a plain list over one
// table, no filter, no join, no rights, the close button "Exit".
#pragma once

#include "suite/list_procedure.h"

namespace debko {

// Runs the picker; GLOBALRESPONSE holds the outcome, the record buffer the pick.
void run_level_picker(const suite::ListWindow& window);

}  // namespace debko
