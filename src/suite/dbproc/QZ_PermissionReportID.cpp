// QZ_PermissionReportID.cpp: DBA.QZ_PermissionReportID(report id, document
// number, module, kind) answers the print permission that a document's print
// button hands to the preview: 0 offers neither print nor download, any other
// value both. The rule: the catalogue row's Permission for the id; 1 when the
// id has no row or no value. The document number, module and kind (2 main and
// tax print, 3 the further print buttons) are taken for a later rule and do
// not change the answer yet.
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

rt::Value report_permission(db::Connection& conn, std::span<const rt::Value> args) {
    std::string id(rt::clip(arg(args, 0).as_text()));
    db::Statement& st = conn.cached("SELECT Permission FROM DBA.QZ_PRINTBUTTONREPORTFILE WHERE ReportID = ?");
    st.bind(1, rt::Value::from_text(id));
    int64_t permission = 1;
    if (st.step() && !st.column(0).is_null()) permission = st.column_as(0, rt::Value::Kind::Int).as_int();
    st.reset();
    return rt::Value::from_int(permission);
}

constexpr const char* kPgPermissionReportID =
    "CREATE OR REPLACE FUNCTION dba.qz_permissionreportid(id text, trno text, module text, kind integer) "
    "RETURNS integer LANGUAGE plpgsql STABLE AS $$ DECLARE v integer; BEGIN "
    "SELECT permission INTO v FROM dba.qz_printbuttonreportfile WHERE reportid = rtrim(id); "
    "RETURN coalesce(v, 1); END $$";

}  // namespace

void register_QZ_PermissionReportID() {
    define("QZ_PermissionReportID", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{report_permission(conn, args)}};
    });
    define_sql_function({"QZ_PermissionReportID", 4, report_permission, kPgPermissionReportID});
}

}  // namespace suite::dbproc
