// PreCopyARTypeUser.cpp: the dialog that copies the users of one AR transaction type to another.
// Opened by TRPTRType's "Copy &Users" with the highlighted type.
// Writes RPTRTYPEUSERS rows of the target type through DBA.RPCopyRPTrTypeUsers.
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/dict/tables.h"
#include "debko/frame/trtypes.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/process_procedure.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

constexpr const char* kFromID = "?FromID";
constexpr const char* kToID = "?ToID";

// The AR types of the login's site range, the source left out.
constexpr const char* kTargets =
    "(RPT1:SiteID >= Glo:SiteID1 and RPT1:SiteID <= Glo:SiteID2) and (RPT1:TrType <> FromID) and RPT1:RP_=1";

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "Copy AR Transaction type users",
    .font = "Arial",
    .controls = {rt::label("Copy from:"), rt::string(kFromID, "@s5"), rt::button("?OK", "OK"),
                 rt::prompt("To ID:", "?ToID:Prompt"), rt::drop_list(kToID, "20L(2)|M~Type~@s5@"),
                 rt::button("?Cancel", "Cancel")}};

const suite::ProcessWindow kDialog{.window = &kWindow, .tables = {&DUMMYTOTALS, &RPTRTYPE}};

}  // namespace

void PreCopyARTypeUser(std::string_view from_type) {
    rt::STRING<5> from_id(from_type);
    rt::STRING<5> to_id;
    suite::ProcessProcedure dlg(kDialog, "PreCopyARTypeUser");
    rt::Window& w = dlg.window();
    w.bind(kFromID, &from_id);
    rt::NameTable& names = w.names();
    names.bind("Glo:SiteID1", Glo::SiteID1().binding());
    names.bind("Glo:SiteID2", Glo::SiteID2().binding());
    names.bind("FromID", &from_id);

    af::FileDropClass targets;
    targets.INIT(w.number_of(kToID), RPTRTYPE);
    targets.SETORDER("PK");
    targets.ADDFIELD("RPT1:TrType");
    targets.ADDUPDATEFIELD("RPT1:TrType", &to_id);
    targets.SETFILTER(kTargets);
    dlg.ADDITEM(targets);

    dlg.work([&] {
        // Both codes go as five-character texts; the dialog reads no reply.
        suite::SqlReply q;
        if (!q.call_no_result("DBA.RPCopyRPTrTypeUsers", {rt::Value::from_text(std::string(from_id.view())),
                                                          rt::Value::from_text(std::string(to_id.view()))}))
            rt::message(af::FILEERROR());
    });
    dlg.run();
}

}  // namespace debko
