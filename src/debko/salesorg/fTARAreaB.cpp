// fTARAreaB.cpp: update form of one area of level B.
// Opened with a request by the B-level list of TARAreaA.
// Writes ARAREAB.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/area_form.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const rt::WindowDef kWindow = area_window("Area B", "ARA2", "Decription", "Description:");

const AreaLevel kLevel{.procedure = "fTARAreaB",
                       .form = {.window = &kWindow, .table = &ARAREAB},
                       .parent = &ARAREAA,
                       .parent_on_open = true,
                       .cancel_completes = true};

}  // namespace

void fTARAreaB() {
    AreaForm form(kLevel);
    form.run();
}

}  // namespace debko
