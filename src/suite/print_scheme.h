// print_scheme.h: printing by report id, the steps every print button runs.
// A report id resolves to a template file through DBA.QZ_CallReportID; the
// report object of the login context (CRYSTALREPORT) is reset, loads it, is
// connected with the login's connection values and gets one parameter per
// row of QZ_PRINTBUTTONPARAMETER for the id; QZ_CRPREVIEWPRINT shows it and
// the object is reset again. Document lists add the printout form of the
// customer's form set, a print permission from the database and the button
// captions. Used by every list that prints.
//
//   // a master list's "&Print", in TAKEACCEPTED before the inherited handling:
//   suite::PrintByReportID("1510036", "Master AR Transaction Type");
//
//   // a document button:
//   suite::PrintRequest p{.report_id = "1500001", .title = "AR Sales Invoice", .module = "AR",
//                         .site = RPT.SiteID.str(), .sys = RPT.Sys};
//   p.permission = suite::report_permission("1500001", RPT.TrNo.str(), 2);
//   if (Glo::ARUseFormSet() == 1) p.file = suite::form_set_file(ARC7.FormSetID.str(), ...);
//   suite::print_report(p);
//
// Lists that print open DUMMYTOTALS and QZ_PRINTBUTTONPARAMETER in INIT
// (print_tables(wm)) and reset the report object right after the inherited
// KILL (print_kill()).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "appframe/windowmanager.h"
#include "runtime/strings.h"
#include "runtime/types.h"
#include "suite/crystalrpt.h"
#include "suite/tables/report_tables.h"

namespace suite {

// A report id as it travels: 32 characters, filled up with blanks.
using ReportID = rt::STRING<32>;

inline constexpr std::string_view kFormNotFound = "Specified Printout Form not found, using default form";

// Step 1: the template file of a report id, "" when the statement failed
// (the driver's message was shown, "File Error" with the hand icon) or the
// id has none.
std::string resolve_report_file(std::string_view report_id);

// One parameter row as the report receives it: a text or a date parameter,
// or nothing (nullopt) for a row that gives none.
struct ReportParameter {
    std::string name;
    bool is_date = false;
    std::string text;   // text parameters
    rt::DATE date = 0;  // date parameters
};
std::optional<ReportParameter> parameter_from_row(const QZ_PRINTBUTTONPARAMETER_Record& row);

// Step 3: connects the loaded report with Glo:DSN, "", Glo:UID, Glo:PWD and
// gives it the parameters of the id's rows, in key order.
void connect_report(CRYSTALRPT& report);
void set_report_parameters(CRYSTALRPT& report, std::string_view report_id);

// Step 5: the report file of a printout form (QZFORM by form set, entity,
// transaction type and print number); nullopt when there is none. With
// `announce` the user is told that the default form is used.
std::optional<std::string> form_set_file(std::string_view form_set, std::string_view entity,
                                         std::string_view tr_type, rt::SHORT print_no, bool announce = false);

// Step 6: the print permission of a document's button (kind 2 for the main
// and tax print, 3 for the further print buttons); 0 when the statement
// failed (its message was shown) or gave nothing.
rt::LONG report_permission(std::string_view report_id, std::string_view tr_no, int kind);

// Step 7: a button caption by report id or caption id ("1500001R"); "" when
// the statement failed (its message was shown).
std::string report_caption(std::string_view caption_id);
// The caption as a print button shows it: at most max bytes, cut at a whole character.
inline constexpr size_t kPrintCaptionMax = 12;
std::string report_caption(std::string_view caption_id, size_t max);

// Steps 1 to 4 with the caller's choices.
struct PrintRequest {
    std::string report_id;
    std::string title;
    std::string module = "None";  // "AR" counts the print on the document
    std::string site = "0";       // the document's SiteID
    rt::LONG sys = 0;             // the document's Sys
    rt::LONG permission = 1;
    // The printout form's file, loaded instead of the id's file (step 5).
    std::optional<std::string> file;
    // Print without a preview, this many copies.
    bool direct = false;
    int copies = 1;
    // Reset the report object afterwards (all but "Pre&view" and "Print Copy").
    bool reset_after = true;
};
// True when a report was shown or printed.
bool print_report(const PrintRequest& request);

// A master list's print button: steps 1 to 4 with "None", "0", 0 and 1.
void PrintByReportID(std::string_view report_id, std::string_view title);

// INIT of a list that prints: DUMMYTOTALS and QZ_PRINTBUTTONPARAMETER among
// the tables the window opens and closes (one already open is no error).
void print_tables(af::WindowManager& wm);
// KILL of a list that prints, right after the inherited KILL.
void print_kill();

}  // namespace suite
