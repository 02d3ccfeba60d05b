// fTARAreaB1.cpp: update form of one area of level B, the second form of that level.
// Opened with a request by the host only (no procedure of the module opens it).
// Writes ARAREAB.
#include "debko/dict/salesorg.h"
#include "debko/salesorg/area_form.h"
#include "debko/salesorg/salesorg.h"

namespace debko {

namespace {

const rt::WindowDef kWindow = area_window("Tab 1", "ARA2", "Decription", "Decription:");

const AreaLevel kLevel{.procedure = "fTARAreaB1",
                       .form = {.window = &kWindow, .table = &ARAREAB},
                       .parent = &ARAREAA,
                       .parent_on_open = false,
                       .cancel_completes = false};

}  // namespace

void fTARAreaB1() {
    AreaForm form(kLevel);
    form.run();
}

}  // namespace debko
