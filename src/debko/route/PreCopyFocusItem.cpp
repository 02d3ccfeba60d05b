// PreCopyFocusItem.cpp: the dialog that copies the items of one focus-item
// version into another existing version ("Copy Focus Items").
// Opened by TINPriorityMaster's "&Copy Items" with the highlighted version;
// opens SelectAREntity.
// Writes INPRIORITYITEM through DBA.INCopy_PriorityItem.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/route_focus.h"
#include "debko/route/focus_entity.h"
#include "debko/route/route.h"
#include "runtime/message.h"
#include "suite/process_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

constexpr const char* kEntity = "?Loc:TargetEntity";
constexpr const char* kVersion = "?Loc:TargetVersion";
constexpr const char* kEntityLookup = "?LookupEntity";
// Ties the picker registered with add_picker to the RUN call behind the lookup button; both must
// use the same number.
constexpr int kEntityPicker = 1;

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "Copy Focus Items",
    .controls = {rt::label("Entity ID"), rt::label("Version No"), rt::prompt("From:"),
                 rt::string("?Loc:SourceEntity", "@s10"), rt::string("?Loc:SourceVersion", "@n-14"),
                 rt::prompt("To:"), rt::entry(kEntity, "@s10"), rt::button(kEntityLookup, "..."),
                 rt::entry(kVersion, "@n-14"), rt::button("?OK", "&OK"), rt::button("?Cancel", "&Cancel")}};

const suite::ProcessWindow kDialog{.window = &kWindow,
                                   .tables = {&DUMMYTOTALS, &INPRIORITYMASTER, &QZENTITY}};

// Wraps a fixed-length string as a text parameter, so entity IDs reach the query and the procedure
// as bound values and are not spliced into the SQL.
rt::Value text(const rt::CSTRING<11>& s) {
    return rt::Value::from_text(s.str());
}

}  // namespace

// Source and target both start as the version passed in, so pressing OK without changing anything
// is refused as a copy onto itself. The window is bound to the addresses of these locals and the
// handlers capture them by reference, so they must stay alive until dlg.run() returns.
void PreCopyFocusItem(std::string_view entity, rt::LONG version) {
    rt::CSTRING<11> source_entity(entity), target_entity(entity);
    rt::LONG source_version = version, target_version = version;
    suite::ProcessProcedure dlg(kDialog, "PreCopyFocusItem");
    rt::Window& w = dlg.window();
    w.bind("?Loc:SourceEntity", &source_entity);
    w.bind("?Loc:SourceVersion", &source_version);
    w.bind(kEntity, &target_entity);
    w.bind(kVersion, &target_version);
    dlg.add_picker(kEntityPicker, SelectAREntity);
    // An unusable entity is blanked and redisplayed before focus goes back to the field, so the
    // rejected ID does not stay on screen.
    dlg.on_accepted(kEntity, [&] {
        if (route::focus_entity_usable(target_entity.str())) return Check::ok();
        target_entity = "";
        dlg.window().display();
        return Check::back_to(kEntity);
    });
    dlg.on_accepted(kEntityLookup, [&] {
        dlg.UPDATE();
        // The QZE buffer carries the value both ways: the typed entity goes in before the picker
        // opens, and the pick is read back only on RequestCompleted. A cancelled pick leaves the
        // typed entity as it was.
        QZE.EntityID = target_entity.str();
        if (dlg.RUN(kEntityPicker, suite::SelectRecord) == suite::RequestCompleted)
            target_entity = QZE.EntityID.str();
        dlg.RESET(1);
        dlg.window().display();
        return Check::ok();
    });
    // The checks that need no database come first. With source E1 version 3, a target of E1
    // version 3 is refused at once, while E1 version 4 or E2 version 3 goes on to the lookup.
    dlg.on_ok([&] {
        if (target_entity.trimmed().empty()) return Check::back_to(kEntity);
        if (target_version == 0) return Check::back_to(kVersion);
        if (target_entity.str() == source_entity.str() && target_version == source_version)
            return Check::refuse("Cannot copy focus items onto itself");
        suite::SqlReply q;
        // A failed test copies nothing.
        if (!q.send("SELECT 1 FROM DBA.INPriorityMaster WHERE EntityID = ? AND VersionNo = ?",
                    {text(target_entity), rt::Value::from_int(target_version)}))
            return Check::refuse(af::FILEERROR(), "File Error", kVersion, rt::Icon::Hand);
        // The query selects the constant 1, so a found version gives one row with LongResult 1 and
        // a missing one gives no row. Zeroing the target version then makes a further OK stop at
        // the zero check until another number is entered.
        if (!q.next() || DUM.LongResult != 1) {
            target_version = 0;
            dlg.window().display();
            return Check::refuse("Cannot copy focus items because destination is not found.", "Warning",
                                 kVersion);
        }
        return Check::ok();
    });
    dlg.work([&] {
        suite::SqlReply q;
        // The parameters go by position, source pair first and target pair second; swapping the
        // pairs would reverse the direction of the copy.
        if (!q.call_no_result("DBA.INCopy_PriorityItem",
                              {text(source_entity), rt::Value::from_int(source_version), text(target_entity),
                               rt::Value::from_int(target_version)}))
            rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
    });
    dlg.run();
}

}  // namespace debko
