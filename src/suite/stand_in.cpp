// stand_in.cpp: the stand-in window (see stand_in.h).
#include "suite/stand_in.h"

#include "suite/request.h"

namespace suite {

ListWindow stand_in_window(std::string procedure, std::string caption, const af::TableBase& table,
                           std::vector<rt::ControlDef> head, const RightsList& rights) {
    ListWindow w;
    w.procedure = std::move(procedure);
    w.caption = std::move(caption);
    w.head = std::move(head);
    w.locator = false;
    w.sort = false;
    w.update_buttons = false;
    w.select_use = "";
    w.exit_answer = RequestCancelled;
    w.first().table = &table;
    w.first().columns = {{table.prefix() + ":" + table.def().field_at(0).name}};
    // Nothing to list until the procedure is built.
    w.first().filter = "1 = 0";
    w.rights = &rights;
    return w;
}

}  // namespace suite
