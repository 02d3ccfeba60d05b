// fTARAreaC.cpp: update form of one area of level C.
// Opened with a request by the C-level list of TARAreaA.
// Writes ARAREAC.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/area_form.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const rt::WindowDef kWindow = area_window("Area C", "ARA3", "Decription", "Description:");

const AreaLevel kLevel{.procedure = "fTARAreaC",
                       .form = {.window = &kWindow, .table = &ARAREAC},
                       .parent = &ARAREAB,
                       .parent_on_open = true,
                       .cancel_completes = true};

}  // namespace

void fTARAreaC() {
    AreaForm form(kLevel);
    form.run();
}

}  // namespace debko
