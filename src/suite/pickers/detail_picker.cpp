// detail_picker.cpp: the shared list of the line extra-field pickers 2 to 4.
#include "suite/pickers/detail_picker.h"

#include "suite/tables/qz_setup.h"

namespace suite {

// Describes one list over a given code table and runs it with a caption taken from the setup row.
// Rows whose Blocked is NULL count as unblocked, because COALESCE turns NULL into 0.
ListWindow detail_code_window(std::string procedure, const af::TableBase& table, const std::string& prefix) {
    ListWindow w;
    w.procedure = std::move(procedure);
    w.first().table = &table;
    w.first().format = "90L(2)|M~ID~@s80@160L(2)|M~Description~@s40@";
    w.first().columns = {{prefix + ":ID"}, {prefix + ":Description"}};
    w.first().filter = "COALESCE(" + prefix + ".Blocked, 0) = 0";
    w.sorts = {{"ID", prefix + ":ID"}, {"Description", prefix + ":Description"}};
    w.width = 297;
    w.height = 186;
    return w;
}

void run_detail_code_picker(const ListWindow& window, std::string (*caption)()) {
    ListProcedure list(window);
    list.on_open([caption](ListProcedure& l) {
        // The key value goes into the buffer first, since the fetch by KEY1 looks it up there;
        // caption() runs after the fetch.
        QZS.ID = 1;
        QZSETUP.fetch("KEY1");
        l.window().set_caption(caption());
    });
    list.run();
}

}  // namespace suite
