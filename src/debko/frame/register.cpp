// register.cpp: what the frame adds to the module: its menu entries, its
// exported procedures and its demo rows (transaction types, then the AR
// settings of the demo logins).
#include "debko/frame/demo.h"
#include "debko/frame/settings.h"
#include "debko/frame/trtypes.h"
#include "suite/exports.h"
#include "suite/menu.h"
#include "suite/registry.h"

namespace debko {

namespace {

using suite::kGroupFrame;

const suite::MenuRegistration menu([] {
    return std::vector<suite::MenuEntry>{
        // Transaction types with their users and counters.
        {kGroupFrame, "AR Transaction Type", "TRPTRType", [] { TRPTRType(); }, {}, false, 10},
        // AR settings and GL integration groups.
        {kGroupFrame, "AR Set Default", "ARSetDefault", [] { ARSetDefault(); }, {}, false, 20},
        {kGroupFrame, "AR Configuration", "ARSetDefault_Old", [] { ARSetDefault_Old(); }, {}, false, 30},
        {kGroupFrame, "AR G/L Integration Group", "TARGLGroup", [] { TARGLGroup(); }, {}, false, 40},
    };
});

// A numbering function: (type, period) to the new number.
suite::ExportedProcedure numbering(std::string name, std::string (*fn)(std::string_view, rt::LONG)) {
    return {.name = std::move(name), .codes = "sbl", .invoke = [fn](std::span<const rt::Value> a) {
                return rt::Value::from_text(fn(suite::export_text(a, 0), suite::export_long(a, 1)));
            }};
}

const suite::ExportRegistration exports({
    {"TRPTRType", [] { TRPTRType(); }},
    {"fRPTRType", [] { fRPTRType(); }},
    {"fRPTRTypeUsers", [] { fRPTRTypeUsers(); }},
    {.name = "PreCopyARTypeUser",
     .codes = "sb",
     .invoke =
         [](std::span<const rt::Value> a) {
             PreCopyARTypeUser(suite::export_text(a, 0));
             return rt::Value();
         }},
    {"TRPNumbering", [] { TRPNumbering(); }},
    {"fRPNumbering", [] { fRPNumbering(); }},
    numbering("ARTRTYPEGETNEWTRNO", ARTRTYPEGETNEWTRNO),
    numbering("RPGETNEWTRNO1", RPGETNEWTRNO1),
    numbering("OLD_RPTRTYPEGETNEWTRNO", OLD_RPTRTYPEGETNEWTRNO),
    numbering("ARGLGETNEWTRNO", ARGLGETNEWTRNO),
    {"TARGLGroup", [] { TARGLGroup(); }},
    {"fARGLGroup", [] { fARGLGroup(); }},
    {"SelectARGLGroup", [] { SelectARGLGroup(); }},
    {"TARGLGroupDtl", [] { TARGLGroupDtl(); }},
    {"fARGLGroupDtl2", [] { fARGLGroupDtl2(); }},
});

const suite::DemoRows demo(10, [](db::Connection& conn) {
    demo_frame(conn);
    demo_settings_rows(conn);
});

}  // namespace

}  // namespace debko
