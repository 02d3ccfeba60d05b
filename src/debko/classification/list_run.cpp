// list_run.cpp: what the group lists and the level lists share when they run
// (see shapes.h): the caption, the hidden update buttons, the form call and
// the print button.
#include "debko/classification/shapes.h"
#include "suite/list_procedure.h"
#include "suite/request.h"

namespace debko::classification {

void run_list(const suite::ListWindow& declared, NameField caption, const char* report_id,
              const char* report_title, std::function<void()> call_form,
              std::function<void(suite::ListProcedure&)> opened) {
    suite::ListWindow window = declared;
    window.print = {report_id, report_title, "?PRINT"};
    suite::ListProcedure list(window);
    // The rights' re-read shows what it governs again; these stay hidden.
    auto hide_update_buttons = [&list] {
        for (const char* use : {"?INSERT", "?CHANGE", "?DELETE", "?SELECT"}) list.hide(use);
    };
    if (suite::FrameRights* rights = list.rights())
        rights->on_apply([hide_update_buttons](const suite::WindowRights&) { hide_update_buttons(); });
    list.on_open([&](suite::ListProcedure& l) {
        hide_update_buttons();
        read_group_structure();
        l.window().set_caption(std::string((ART.*caption).view()));
        if (opened) opened(l);
    });
    list.on_call_update([&call_form](suite::ListProcedure&, rt::BYTE request) {
        suite::GLOBALREQUEST() = request;
        call_form();
        return suite::GLOBALRESPONSE();
    });
    list.run();
}

}  // namespace debko::classification
