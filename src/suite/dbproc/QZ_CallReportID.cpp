// QZ_CallReportID.cpp: DBA.QZ_CallReportID(report id) answers the template file
// of a report id from the catalogue QZ_PRINTBUTTONREPORTFILE, "" for an id it
// does not know. Ids arrive padded with blanks to 32 characters; trailing
// blanks never count. The print scheme sends it as SQL text through DUMMYTOTALS.
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

rt::Value report_file(db::Connection& conn, std::span<const rt::Value> args) {
    std::string id(rt::clip(arg(args, 0).as_text()));
    db::Statement& st = conn.cached("SELECT ReportFile FROM DBA.QZ_PRINTBUTTONREPORTFILE WHERE ReportID = ?");
    st.bind(1, rt::Value::from_text(id));
    rt::Value out = rt::Value::from_text("");
    if (st.step()) out = st.column_as(0, rt::Value::Kind::Text);
    st.reset();
    return out;
}

constexpr const char* kPgCallReportID =
    "CREATE OR REPLACE FUNCTION dba.qz_callreportid(id text) RETURNS text "
    "LANGUAGE plpgsql STABLE AS $$ DECLARE v text; BEGIN "
    "SELECT coalesce(reportfile, '') INTO v FROM dba.qz_printbuttonreportfile WHERE reportid = rtrim(id); "
    "IF NOT FOUND THEN RETURN ''; END IF; RETURN v; END $$";

}  // namespace

void register_QZ_CallReportID() {
    define("QZ_CallReportID", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{report_file(conn, args)}};
    });
    define_sql_function({"QZ_CallReportID", 1, report_file, kPgCallReportID});
}

}  // namespace suite::dbproc
