// level_picker.cpp: the upper-level pickers' shared run (see level_picker.h).
#include "debko/salesorg/level_picker.h"

namespace debko {

void run_level_picker(const suite::ListWindow& window) {
    suite::ListProcedure list(window);
    list.on_init([](suite::ListProcedure& l) {
        rt::Control& exit = l.window()["?EXIT"];
        exit.set_text("Exit");
        exit.set_icon("Exit.gif");
        l.window()["?BUTTONLOCATORCLEAR"].set_icon("Clear.gif");
    });
    list.run();
}

}  // namespace debko
