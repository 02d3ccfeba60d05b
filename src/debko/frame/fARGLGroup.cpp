// fARGLGroup.cpp: the form that adds, changes and deletes one AR GL integration group and checks its ID.
// Opened by the Insert, Change and Delete actions of TARGLGroup.
// Writes ARGLGROUP; a group whose accounts name it is neither deleted nor renamed (the database refuses).
#include <string>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/frame/settings.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "AR GL Group",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("GL Group", {rt::prompt("ID:"), rt::entry("?ARG:ID", "@s10"),
                                        rt::prompt("Description:"), rt::entry("?ARG:Description", "@s40")})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel"), rt::button("?Help", "Help").hidden()}};

const suite::FormWindow kForm{.window = &kWindow, .table = &ARGLGROUP, .tables = {&DUMMYTOTALS}};

suite::Check id_check() {
    if (ARG.ID.trimmed().empty()) return suite::Check::ok();  // answered when saving
    if (gl_group_id_acceptable(ARG.ID.view())) return suite::Check::ok();
    ARG.ID = "";
    return suite::Check::refuse(std::string(kGlGroupIdRefused), "Warning: AR GL Group", "?ARG:ID");
}

}  // namespace

bool gl_group_id_acceptable(std::string_view id) {
    if (id.find('\'') != std::string_view::npos) return false;
    suite::SqlReply q({"DecimalResult"});
    if (!q.call("DBA.QZ_CheckPunctuation", {rt::Value(std::string(id))})) {
        // The check could not be made: the ID stands.
        rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
        return true;
    }
    q.next();
    return !(DUM.DecimalResult.value() == rt::Decimal(1));
}

void fARGLGroup() {
    suite::FormProcedure form(kForm, "fARGLGroup");
    form.on_accepted("?ARG:ID", id_check, af::Phase::After, af::InPass::Yes);
    // A blank ID is answered here, never by the database.
    form.on_accepted(
        "?ARG:ID",
        [&form] {
            if (!form.in_accept_all() || !ARG.ID.trimmed().empty()) return suite::Check::ok();
            return suite::Check::refuse("ID cannot be empty.", "Warning: AR GL Group", "?ARG:ID");
        },
        af::Phase::Before, af::InPass::Yes);
    form.run();
}

}  // namespace debko
