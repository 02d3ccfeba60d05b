// print_scheme.cpp: printing by report id (see print_scheme.h).
#include "suite/print_scheme.h"

#include "appframe/errors.h"
#include "appframe/filemanager.h"
#include "db/connection.h"
#include "db/error.h"
#include "runtime/date.h"
#include "runtime/expr.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "runtime/strings.h"
#include "suite/globals.h"
#include "suite/sqltext.h"

namespace suite {

namespace {

// The scratch table is opened once more for each statement; a failure to
// open it stops the program with the driver's message.
class ScratchTable {
  public:
    ScratchTable() {
        if (DUMMYTOTALS.open() != af::Level::Benign) rt::stop(af::FILEERROR());
    }
    // Closes the table on each way out of the scope, so the early returns of the functions below
    // need no close of their own.
    ~ScratchTable() { DUMMYTOTALS.close(); }
    // A copy would close the shared table a second time, under the first holder.
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;
};

void show_file_error() {
    // Other error codes show nothing; the callers return their empty result or 0 either way.
    if (af::ERRORCODE() == af::errc::kFileError) rt::message(af::FILEERROR(), "File Error", rt::Icon::Hand);
}

rt::Value id_value(std::string_view report_id) {
    // The assignment fills a short id up with blanks: "1510036" is sent as seven characters and 25
    // blanks.
    ReportID id = report_id;
    return rt::Value::from_text(std::string(id.view()));
}

// Start and end of the login's current period; nullopt when its row cannot be read.
std::optional<std::pair<rt::DATE, rt::DATE>> current_period_dates() {
    // A failed statement and a missing row end alike in nullopt, so the report merely goes without
    // that parameter.
    try {
        auto st = af::connection().prepare("SELECT StartDate, EndDate FROM DBA.QZPERIOD WHERE PeriodID = ?");
        st->bind(1, rt::Value::from_int(Glo::CurrentPeriod().get()));
        if (!st->step()) return std::nullopt;
        return std::pair{st->column_as(0, rt::Value::Kind::Date).as_date(),
                         st->column_as(1, rt::Value::Kind::Date).as_date()};
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

// Takes the parameter with its name already set and adds the value. The keyword alone decides
// between text and date, whatever the row's ParamType says: "Today" gives a date, "CurrentPeriod"
// the number as text. The comparison is exact, case included, and an unknown keyword gives
// nullopt.
std::optional<ReportParameter> system_value(ReportParameter p, std::string_view keyword) {
    if (keyword == "CurrentSite") {
        p.text = Glo::CurrentSiteID().str();
    } else if (keyword == "CurrentLogin") {
        p.text = std::string(Glo::CurrentLogin().get().view());  // twelve characters, as stored
    } else if (keyword == "CurrentPeriod") {
        p.text = std::to_string(Glo::CurrentPeriod().get());
    } else if (keyword == "CurrentEntity") {
        p.text = Glo::CurrentEntityID().str();
    } else if (keyword == "StartDate" || keyword == "EndDate") {
        // Read anew for each keyword, so a report with both StartDate and EndDate runs the query
        // twice.
        auto dates = current_period_dates();
        if (!dates) return std::nullopt;
        p.is_date = true;
        p.date = keyword == "StartDate" ? dates->first : dates->second;
    } else if (keyword == "Today") {
        p.is_date = true;
        p.date = rt::today();
    } else {
        return std::nullopt;
    }
    return p;
}

}  // namespace

std::string resolve_report_file(std::string_view report_id) {
    // Declared before the SqlReply, so it is destroyed after it and the table stays open as long
    // as the reply exists.
    ScratchTable scratch;
    SqlReply q({"TextResult"});
    if (!q.send("SELECT DBA.QZ_CallReportID(?)", {id_value(report_id)})) {
        show_file_error();
        return {};
    }
    if (!q.next()) return {};
    return DUM.TextResult.str();
}

// ValueKind chooses the source of the value: S a system keyword, E an expression to evaluate, U
// the stored text itself. Another kind, or an expression that fails, gives nullopt and the caller
// skips the row.
std::optional<ReportParameter> parameter_from_row(const QZ_PRINTBUTTONPARAMETER_Record& row) {
    ReportParameter p;
    p.name = row.ParamName.str();
    std::string_view kind = row.ValueKind.trimmed();
    bool date = row.ParamType.trimmed() == "Date";
    std::string_view value = row.ParamValue.view();
    // Clipped because trailing blanks would defeat the exact keyword comparison.
    if (kind == "S") return system_value(std::move(p), rt::clip(value));
    if (kind == "E") {
        rt::ExprResult r = rt::evaluate(value);
        if (!r.ok()) return std::nullopt;
        p.is_date = date;
        // A date parameter accepts a date result as it is and takes a result of another kind as a
        // day number.
        if (date)
            p.date =
                r.value.kind() == rt::Value::Kind::Date ? r.value.as_date() : rt::to_long(r.value.as_int());
        else
            p.text = r.value.as_text();
        return p;
    }
    if (kind == "U") {
        p.is_date = date;
        if (date)
            p.date = rt::to_long(rt::text_to_int(value));  // a day number, not a formatted date
        else
            p.text = std::string(value);
        return p;
    }
    return std::nullopt;
}

void connect_report(CRYSTALRPT& report) {
    report.connect(Glo::DSN().str(), "", Glo::UID().str(), Glo::PWD().get().str());
}

void set_report_parameters(CRYSTALRPT& report, std::string_view report_id) {
    // Without its trailing blanks the id can be used both as the key and in the comparison that
    // ends the loop.
    std::string key(rt::clip(report_id));
    // The table's ids hold ten characters: a longer id has no rows.
    if (key.empty() || key.size() >= QZ_PRINTBUTTONPARAMETER_Record().ReportID.capacity) return;
    QZ_PRINTBUTTONPARAMETER.open();
    auto& fm = QZ_PRINTBUTTONPARAMETER.access();
    fm.clear();
    // The key must be in the buffer before set(), which starts the reading there; next() then
    // walks on in index order.
    QZPBP.ReportID = key;
    fm.set("FK_QZ_PRINTBUTTONREPORTFILE");
    try {
        while (fm.next()) {
            // Rows of one id lie together in the index, so the first different id ends the set.
            if (QZPBP.ReportID != key) break;
            auto p = parameter_from_row(QZPBP);
            // A row without a usable value is passed over and the rows after it still reach the
            // report.
            if (!p) continue;
            if (p->is_date)
                report.set_date_parameter(p->name, p->date);
            else
                report.set_text_parameter(p->name, p->text);
        }
    } catch (const db::DbError&) {
        // An unreadable table gives no parameters; the report shows with its defaults.
    }
    // Reached after a normal end and after a database error alike.
    QZ_PRINTBUTTONPARAMETER.close();
}

std::optional<std::string> form_set_file(std::string_view form_set, std::string_view entity,
                                         std::string_view tr_type, rt::SHORT print_no, bool announce) {
    QZFORM.open();
    auto& fm = QZFORM.access();
    fm.clear();
    QZF2.FormSetID = rt::clip(form_set);
    QZF2.EntityID = rt::clip(entity);
    QZF2.TrType = tr_type;
    QZF2.PrintNo = print_no;
    std::optional<std::string> file;
    // A blank form set is not looked up at all, and a row found with a blank ReportFile counts as
    // no form. The name is copied out of the buffer before the table closes.
    if (!rt::clip(form_set).empty() && fm.fetch("KEY1") && !QZF2.ReportFile.trimmed().empty())
        file = QZF2.ReportFile.str();
    QZFORM.close();
    // Told only after the table is closed, so it is not held open while the message waits for the
    // user.
    if (!file && announce) rt::message(kFormNotFound, "Information", rt::Icon::Information);
    return file;
}

rt::LONG report_permission(std::string_view report_id, std::string_view tr_no, int kind) {
    ScratchTable scratch;
    SqlReply q({"LongResult"});
    // The report id travels filled up with blanks, the document number clipped; the third argument
    // is the constant "AR".
    if (!q.send("SELECT DBA.QZ_PermissionReportID(?, ?, ?, ?)",
                {id_value(report_id), rt::Value::from_text(std::string(rt::clip(tr_no))), "AR", kind})) {
        show_file_error();
        return 0;
    }
    q.next();
    return DUM.LongResult;
}

std::string report_caption(std::string_view caption_id) {
    ScratchTable scratch;
    SqlReply q({"TextResult"});
    if (!q.send("SELECT DBA.QZ_LabelReportID(?)", {id_value(caption_id)})) {
        show_file_error();
        return {};
    }
    q.next();
    return DUM.TextResult.str();
}

std::string report_caption(std::string_view caption_id, size_t max) {
    // The copy is made within this one expression, while the temporary caption still lives.
    return std::string(rt::cut_text(report_caption(caption_id), max));
}

// The steps share one report object, so their order matters: reset, load, connect, parameters,
// output. A failed load resets the object again and returns false without connecting.
bool print_report(const PrintRequest& request) {
    std::string file = resolve_report_file(request.report_id);
    // A nullopt keeps the id's own file, so the result of form_set_file() can be assigned to
    // request.file unchecked. The id has been resolved by then, and its error message may have
    // been shown, even when the file is replaced.
    if (request.file) file = *request.file;
    CRYSTALRPT& report = CRYSTALREPORT();
    report.reset();
    if (!report.load(file)) {
        report.reset();
        return false;
    }
    connect_report(report);
    // Looked up by the report id even when a form's file was loaded, so such a form receives the
    // parameters of the id it replaces.
    set_report_parameters(report, request.report_id);
    // Direct printing uses only the number of copies; title, module, site, sys and permission
    // matter to the preview alone.
    bool shown = request.direct ? report.print_directly(request.copies)
                                : report.QZ_CRPREVIEWPRINT(0, request.title, request.module, request.site,
                                                           request.sys, request.permission);
    // Without this reset the report stays loaded until the next print_report() or print_kill().
    if (request.reset_after) report.reset();
    return shown;
}

void PrintByReportID(std::string_view report_id, std::string_view title) {
    PrintRequest r;
    r.report_id = std::string(report_id);
    r.title = std::string(title);
    print_report(r);
}

void print_tables(af::WindowManager& wm) {
    wm.use_table(DUMMYTOTALS);
    wm.use_table(QZ_PRINTBUTTONPARAMETER);
}

void print_kill() {
    CRYSTALREPORT().reset();
}

}  // namespace suite
