// fTARAreaD.cpp: update form of one area of level D.
// Opened with a request by the D-level list of TARAreaA.
// Writes ARAREAD.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/area_form.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const rt::WindowDef kWindow = area_window("Area D", "ARA4", "Description", "Description:");

const AreaLevel kLevel{.procedure = "fTARAreaD",
                       .form = {.window = &kWindow, .table = &ARAREAD},
                       .parent = &ARAREAC,
                       .parent_on_open = true,
                       .cancel_completes = true};

}  // namespace

void fTARAreaD() {
    AreaForm form(kLevel);
    form.run();
}

}  // namespace debko
