// QZ_LabelReportID.cpp: DBA.QZ_LabelReportID(report id) answers the button
// caption of a report id (or of a caption id such as "1500001R") from the
// catalogue QZ_PRINTBUTTONREPORTFILE, "" for an id it does not know. Trailing
// blanks of the id never count. Document lists ask it when they open.
#include "runtime/strings.h"
#include "suite/dbproc/objects.h"
#include "suite/dbproc/registry.h"

namespace suite::dbproc {

namespace {

rt::Value report_caption(db::Connection& conn, std::span<const rt::Value> args) {
    std::string id(rt::clip(arg(args, 0).as_text()));
    db::Statement& st = conn.cached("SELECT Caption FROM DBA.QZ_PRINTBUTTONREPORTFILE WHERE ReportID = ?");
    st.bind(1, rt::Value::from_text(id));
    rt::Value out = rt::Value::from_text("");
    if (st.step()) out = st.column_as(0, rt::Value::Kind::Text);
    st.reset();
    return out;
}

constexpr const char* kPgLabelReportID =
    "CREATE OR REPLACE FUNCTION dba.qz_labelreportid(id text) RETURNS text "
    "LANGUAGE plpgsql STABLE AS $$ DECLARE v text; BEGIN "
    "SELECT coalesce(caption, '') INTO v FROM dba.qz_printbuttonreportfile WHERE reportid = rtrim(id); "
    "IF NOT FOUND THEN RETURN ''; END IF; RETURN v; END $$";

}  // namespace

void register_QZ_LabelReportID() {
    define("QZ_LabelReportID", [](db::Connection& conn, std::span<const rt::Value> args) {
        return Reply{{report_caption(conn, args)}};
    });
    define_sql_function({"QZ_LabelReportID", 1, report_caption, kPgLabelReportID});
}

}  // namespace suite::dbproc
