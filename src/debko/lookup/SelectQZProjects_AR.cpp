// SelectQZProjects_AR.cpp: picker of the open projects, within the user's project-group range for
// invoice types that use projects without orders. Opened by the invoice form's project lookup.
// Writes nothing; a pick leaves the project in the QZPROJECTS buffer.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/lookup/conditions.h"
#include "debko/lookup/lookup.h"
#include "debko/lookup/projects.h"
#include "runtime/ini.h"
#include "runtime/message.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace debko {

namespace {
const lookup::PickerWindow kWindow = lookup::project_window("SelectQZProjects_AR");

struct GroupRange {
    std::string low, high;
};

// The user's remembered bounds: per login, or in the inventory module's local file.
GroupRange remembered_range() {
    if (suite::user_limited())
        return {suite::GETPRESERVED("IN", Glo::CurrentLogin(), "IN:Project1", "0", "Preserved"),
                suite::GETPRESERVED("IN", Glo::CurrentLogin(), "IN:Project2", "zzzz", "Preserved")};
    return {rt::ini_get(".\\IN.INI", "Preserved", "IN:Project1", "0"),
            rt::ini_get(".\\IN.INI", "Preserved", "IN:Project2", "zzzz")};
}

// 1 when the type in the RPTRTYPE buffer uses projects without orders.
rt::LONG type_uses_projects_only() {
    suite::SqlReply q;
    if (!q.send("SELECT 1 FROM DBA.RPTrType WHERE TrType = ? AND UseProject = 1 AND UseOrder = 0",
                {rt::Value(RPT1.TrType.str())})) {
        rt::stop(af::FILEERROR());
        return 0;
    }
    return q.next() ? DUM.LongResult : 0;
}
}  // namespace

void SelectQZProjects_AR() {
    lookup::Picker p(kWindow);
    p.on_open([](lookup::Picker& p) {
        GroupRange range = remembered_range();
        if (type_uses_projects_only() != 1) return;
        p.add_filter("QZP2.GroupID >= " + lookup::text(range.low) +
                     " AND QZP2.GroupID <= " + lookup::text(range.high));
    });
    p.run();
}

}  // namespace debko
