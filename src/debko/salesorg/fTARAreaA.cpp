// fTARAreaA.cpp: update form of one area of level A (its parent ID is free text).
// Opened with a request by the top-level list of TARAreaA.
// Writes ARAREAA.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/area_form.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const rt::WindowDef kWindow = area_window("Area A", "ARA", "Decription", "Description:");

const AreaLevel kLevel{.procedure = "fTARAreaA",
                       .form = {.window = &kWindow, .table = &ARAREAA},
                       .parent = nullptr,
                       .parent_on_open = false,
                       .cancel_completes = false};

}  // namespace

void fTARAreaA() {
    AreaForm form(kLevel);
    form.run();
}

}  // namespace debko
