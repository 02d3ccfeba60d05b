// list_run.cpp: what the group lists and the level lists share when they run
// (see shapes.h): the caption, the hidden update buttons, the form call and
// the print button with its tables.
#include "debko/classification/shapes.h"
#include "suite/list_procedure.h"
#include "suite/print_scheme.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko::classification {

void run_list(const suite::ListWindow& window, NameField caption, const char* report_id,
              const char* report_title, std::function<void()> call_form,
              std::function<void(suite::ListProcedure&)> opened) {
    suite::ListProcedure list(window);
    // The rights' re-read shows what it governs again; these stay hidden.
    auto hide_update_buttons = [&list] {
        for (const char* use : {"?INSERT", "?CHANGE", "?DELETE", "?SELECT"}) list.hide(use);
    };
    if (suite::FrameRights* rights = list.rights())
        rights->on_apply([hide_update_buttons](const suite::WindowRights&) { hide_update_buttons(); });
    bool print_tables_open = false;
    list.on_init([&](suite::ListProcedure& l) {
        hide_update_buttons();
        DUMMYTOTALS.open();
        QZ_PRINTBUTTONPARAMETER.open();
        print_tables_open = true;
        read_group_structure();
        l.window().set_caption(std::string((ART.*caption).view()));
        if (opened) opened(l);
    });
    list.on_call_update([&call_form](suite::ListProcedure&, rt::BYTE request) {
        suite::GLOBALREQUEST() = request;
        call_form();
        return suite::GLOBALRESPONSE();
    });
    list.on_accepted("?PRINT", [report_id, report_title](suite::ListProcedure&) {
        suite::PrintByReportID(report_id, report_title);
    });
    list.run();
    suite::print_kill();
    if (print_tables_open) {
        DUMMYTOTALS.close();
        QZ_PRINTBUTTONPARAMETER.close();
    }
}

}  // namespace debko::classification
