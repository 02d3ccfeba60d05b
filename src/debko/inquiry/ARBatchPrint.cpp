// ARBatchPrint.cpp: prints the documents of one kind in a range of numbers
// and dates of the current period straight to the printer, each with its
// customer's form-set form or the button's file, and counts each print.
// Opened by a right-click on a document list's print button.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/crystalrpt.h"
#include "suite/globals.h"
#include "suite/print_scheme.h"
#include "suite/process_procedure.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// A dialog collects a range of numbers and dates, and its work step turns that range into one
// print job. The open step sets the period bounds that the date checks use, and the OK checks
// refuse empty or reversed ranges. The work step draws a session number, has DBA.RP_BatchPrint
// write rows under it, reads them back in number order and gathers their forms in one report
// object. Printing comes next, then the print counters, then the removal of the session's rows.
// The handlers share the procedure's local variables by reference, so those locals must live until
// the dialog returns.
const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "AR Batch Print",
    .width = 240,
    .height = 70,
    .controls = {rt::prompt("From Transaction No:"), rt::entry("?FROMNO", "@s15"), rt::prompt("to:"),
                 rt::entry("?TONO", "@s15"), rt::prompt("From Transaction Date:"),
                 rt::entry("?FROMDATE", "@d6-"), rt::prompt("to:"), rt::entry("?TODATE", "@d6-"),
                 rt::button("?OKBUTTON", "OK"), rt::button("?CANCELBUTTON", "Cancel")}};

const suite::ProcessWindow kDialog{
    .window = &kWindow,
    .tables = {&DUMMYTOTALS, &QZBATCHPRINT, &QZPERIOD, &QZ_PRINTBUTTONPARAMETER},
    .ok = "?OKBUTTON",
    .cancel = "?CANCELBUTTON"};

// The codes are the Transcode values of the documents. An unlisted code gives an empty name, so
// the title then ends after the place number and a space.
std::string kind_name(rt::LONG kind) {
    switch (kind) {
        case 3:
            return "Sales Invoice";
        case 4:
            return "Sales Return Invoice";
        case 13:
            return "Debit Note";
        case 14:
            return "Payment";
        case 34:
            return "Credit Note";
        default:
            return "";
    }
}

// Same picture as the date entries, so a date in a warning reads exactly as the user types it.
std::string date_text(rt::LONG d) {
    return rt::format_picture(rt::Value::from_date(d), "@d6-");
}

// Reads the error text at the moment of the call, so call it right after the failed statement,
// before another one can replace the text. The stop prompt can also return, so a caller that must
// not go on needs its own return.
void stop_on_failure() {
    rt::stop(af::FILEERROR());
}

}  // namespace

// Folds the print number into places 1 to 5: 7 gives 2, while 5 and 10 give 5 instead of the
// remainder 0. Kind 3 with print number 7 makes "AR Batch Print2 Sales Invoice".
std::string batch_print_title(rt::LONG kind, rt::LONG print_no) {
    const rt::LONG place = print_no % 5 == 0 ? 5 : print_no % 5;
    return "AR Batch Print" + std::to_string(place) + " " + kind_name(kind);
}

void ARBatchPrint(rt::LONG kind, rt::LONG print_no, std::string file, std::string tr_no, rt::LONG tr_date,
                  std::string report_id) {
    rt::CSTRING<16> from_no, to_no;
    rt::LONG from_date = 0, to_date = 0;
    const std::string passed_file(file), id(report_id);
    suite::ProcessProcedure dlg(kDialog, "ARBatchPrint");
    rt::Window& w = dlg.window();
    w.bind("?FROMNO", &from_no);
    w.bind("?TONO", &to_no);
    w.bind("?FROMDATE", &from_date);
    w.bind("?TODATE", &to_date);
    rt::LONG start = 0, end = 0;
    // Start and end are read here, before the user can reach a date field. Without a period row
    // both stay 0, and then every date typed is refused.
    dlg.on_open([&](suite::ProcessProcedure&) {
        QZP.PeriodID = Glo::CurrentPeriod();
        if (QZPERIOD.fetch("KEY1")) {
            start = QZP.StartDate;
            end = QZP.EndDate;
        }
        // Clamps the document's date into the period: a date before the start becomes the start,
        // one after the end becomes the end. Both fields begin on the same day, so the first offer
        // is a single day's documents.
        from_date = tr_date < start ? start : tr_date > end ? end : tr_date;
        to_date = from_date;
        from_no = tr_no;
        // The upper number is compared as text, and "Z" sorts after digits and after the capitals
        // before it, so the default range runs on from the passed document.
        to_no = "Z";
        w.set_caption(batch_print_title(kind, print_no));
        w.display();
    });
    // One handler serves both fields. The control name is captured by value because the loop
    // variable is gone when the handler runs.
    for (const char* use : {"?FROMDATE", "?TODATE"})
        dlg.on_accepted(use, [&, use] {
            rt::LONG& d = std::string_view(use) == "?FROMDATE" ? from_date : to_date;
            // Both bounds belong to the period. A zero date passes here, so the field can be left
            // empty for the moment; the OK checks catch it.
            if (d != 0 && (d < start || d > end)) {
                rt::message("Transaction Date must be between " + date_text(start) + " and " +
                                date_text(end) + " for this period",
                            "Warning", rt::Icon::Hand);
                d = 0;
                w.display();
                return Check::back_to(use);
            }
            return Check::ok();
        });
    dlg.on_ok([&] { return from_no.trimmed().empty() ? Check::back_to("?FROMNO") : Check::ok(); });
    dlg.on_ok([&] { return to_no.trimmed().empty() ? Check::back_to("?TONO") : Check::ok(); });
    dlg.on_ok([&] {
        // Compares the clipped texts character by character, not as numbers: from "A100" to "A200"
        // passes, and equal numbers pass as a range of one.
        if (std::string(to_no.trimmed()) < std::string(from_no.trimmed()))
            return Check::refuse("To Transaction No must be greater or equal with From Transaction No",
                                 "Warning", "?TONO", rt::Icon::Hand);
        return Check::ok();
    });
    dlg.on_ok([&] { return from_date == 0 ? Check::back_to("?FROMDATE") : Check::ok(); });
    dlg.on_ok([&] { return to_date == 0 ? Check::back_to("?TODATE") : Check::ok(); });
    dlg.on_ok([&] {
        if (to_date < from_date)
            return Check::refuse("To Transaction Date must be greater or equal with From Transaction Date",
                                 "Warning", "?TODATE", rt::Icon::Hand);
        return Check::ok();
    });
    dlg.work([&] {
        // The generator is seeded once per thread and kept between runs. The draw starts at 1, so
        // 0 stays free to mean "no rows to remove" in RunRows.
        static thread_local std::mt19937 gen{std::random_device{}()};
        std::uniform_int_distribution<rt::LONG> draw(1, 900000000);
        rt::LONG run = 0;
        // The run's rows go on every way out: done, "Abort" in a stop prompt
        // (thrown through here) or any other failure.
        struct RunRows {
            rt::LONG run = 0;
            // A destructor must not let an exception out, least of all while another one is
            // unwinding, so a failed delete is swallowed here. The delete on the normal path does
            // report its failure.
            ~RunRows() {
                if (run == 0) return;
                try {
                    af::connection().execute("DELETE FROM DBA.QZBatchPrint WHERE SessionID = ?",
                                             {rt::Value::from_int(run)});
                } catch (const db::DbError&) {
                    // Already unwinding from the failure the user was shown.
                }
            }
        } run_rows;
        // The procedure refuses a number whose rows stand; only then is another drawn.
        for (int attempt = 0;; ++attempt) {
            run = draw(gen);
            suite::SqlReply q;
            if (q.call_no_result(
                    "DBA.RP_BatchPrint",
                    {rt::Value::from_int(run), Glo::SiteID1().get().str(), Glo::SiteID2().get().str(),
                     Glo::Entity1().get().str(), Glo::Entity2().get().str(),
                     rt::Value::from_int(Glo::CurrentPeriod()), std::string(Glo::CurrentLogin().get().view()),
                     rt::Value::from_int(kind), rt::iso_date(from_date), rt::iso_date(to_date),
                     from_no.trimmed(), to_no.trimmed(), rt::Value::from_int(Glo::ARUseFormSet()),
                     rt::Value::from_int(print_no), passed_file, id}))
                break;
            // Only the "is in use." refusal leads to another draw. Any other error stops at once,
            // and so does the refusal at attempt 20, which is the 21st draw.
            if (af::FILEERROR().find(" is in use.") == std::string::npos || attempt >= 20) {
                stop_on_failure();
                return;
            }
        }
        // Set only after the procedure accepted the number. Set earlier, the destructor could
        // delete the rows of another run that holds the same number.
        run_rows.run = run;
        std::vector<std::pair<std::string, std::string>> rows;
        {
            suite::SqlReply q({"ShortResult", "TextResult"});
            if (q.send("SELECT TrNo, ReportFile FROM DBA.QZBATCHPRINT WHERE SessionID = ?",
                       {rt::Value::from_int(run)}))
                while (q.next()) rows.emplace_back(DUM.ShortResult.str(), DUM.TextResult.str());
            else
                stop_on_failure();
        }
        // Run order is the numbers' byte order, the same on both engines.
        std::sort(rows.begin(), rows.end());
        // The batch id's "E" rows read the document through these names.
        rt::LONG session = run;
        // The name is bound once to this buffer and the loop rewrites the buffer, so the
        // document's number must be in it before set_report_parameters runs.
        rt::CSTRING<16> doc_no;
        w.names().bind("QZB:SessionID", &session);
        w.names().bind("QZB:TrNo", &doc_no);
        suite::CRYSTALRPT& report = suite::CRYSTALREPORT();
        report.reset();
        std::vector<std::string> kept;
        for (const auto& [no, row_file] : rows) {
            const std::string n(rt::clip(no)), f(rt::clip(row_file));
            // A "-" in place of a file name marks a document whose form was not found. The user is
            // told and the run goes on with the next one.
            if (f == "-") {
                rt::message("Specified Printout Form for Transaction No = " + n + " not found.",
                            "Information", rt::Icon::Information);
                continue;
            }
            // A form that does not load is not printed nor counted; each file is read once.
            if (!report.load(f)) continue;
            doc_no = n;
            suite::connect_report(report);
            suite::set_report_parameters(report, id);
            // Only documents the report really kept enter the list, so that position i in kept and
            // position i in the result of print_kept mean the same document.
            if (report.keep(1)) kept.push_back(n);
        }
        // One document for the whole run: one print dialog.
        std::vector<bool> printed = report.print_kept(batch_print_title(kind, print_no));
        for (size_t i = 0; i < kept.size(); ++i) {
            if (!printed[i]) continue;
            suite::SqlReply q;
            // The counter treats NULL as 0 and stays at 255 once there: NULL becomes 1, 254
            // becomes 255, 255 stays 255.
            if (!q.send(
                    "UPDATE DBA.RPTransHdr SET Printed = CASE WHEN COALESCE(Printed, 0) >= 255 THEN 255 ELSE "
                    "COALESCE(Printed, 0) + 1 END WHERE TRNo = ?",
                    {rt::Value::from_text(kept[i])}))
                stop_on_failure();
        }
        // The names belong to the window, but the two variables end with this step, so the names
        // must not outlast them.
        w.names().unbind("QZB:SessionID");
        w.names().unbind("QZB:TrNo");
        // Success sets the guard's number to 0, which spares a second delete. After a failure the
        // number stands, and the destructor tries once more.
        suite::SqlReply del;
        if (!del.send("DELETE FROM DBA.QZBatchPrint WHERE SessionID = ?", {rt::Value::from_int(run)}))
            stop_on_failure();
        else
            run_rows.run = 0;
        report.reset();
    });
    dlg.run();
}

}  // namespace debko
