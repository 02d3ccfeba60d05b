// report_tables.h: the suite's tables behind printing by report id. The
// catalogue QZ_PRINTBUTTONREPORTFILE maps a report id to its template file,
// its button caption and its print permission (read by DBA.QZ_CallReportID,
// DBA.QZ_LabelReportID and DBA.QZ_PermissionReportID); QZ_PRINTBUTTONPARAMETER
// holds the report parameters per id; QZFORM the printout forms of the form
// sets. The print scheme (suite/print_scheme.h) reads them; the module only
// reads them. fill_report_demo() gives a new database a catalogue row for
// every report id the module prints, with demo parameters and forms.
#pragma once

#include <string_view>
#include <vector>

#include "appframe/dict.h"
#include "appframe/filemanager.h"

namespace suite {

struct QZ_PRINTBUTTONREPORTFILE_Record {
    rt::CSTRING<33> ReportID;     // up to 32 characters; compared without trailing blanks
    rt::CSTRING<256> ReportFile;  // template inside the reports folder ("1510036.report")
    rt::CSTRING<101> Caption;     // button caption, or the report's title for masters
    rt::SHORT Permission = 1;     // print permission for document buttons (see docs/reports.md)
};
const af::TableDef& QZ_PRINTBUTTONREPORTFILE_def();

struct QZ_PRINTBUTTONPARAMETER_Record {
    rt::CSTRING<11> ReportID;
    rt::CSTRING<21> ParamName;
    rt::CSTRING<11> ParamType;  // "Date", anything else a text
    rt::CSTRING<2> ValueKind;   // "S", "E", "U"; other letters are ignored
    rt::CSTRING<256> ParamValue;
};
const af::TableDef& QZ_PRINTBUTTONPARAMETER_def();

struct QZFORM_Record {
    rt::CSTRING<11> FormSetID;
    rt::CSTRING<11> EntityID;
    rt::STRING<5> TrType;
    rt::SHORT PrintNo = 0;  // 41..45 invoices, 46..50 returns, 66..70 payments ...
    rt::CSTRING<256> ReportFile;
    rt::CSTRING<41> Description;
};
const af::TableDef& QZFORM_def();

// One document of a batch-print run: the run's number and the report file it
// prints with ("-" when its form set names no form).
struct QZBATCHPRINT_Record {
    rt::LONG SessionID = 0;
    rt::CSTRING<16> TrNo;
    rt::CSTRING<256> ReportFile;
};
const af::TableDef& QZBATCHPRINT_def();

// One catalogue row as the product ships it.
struct ReportCatalogueEntry {
    std::string_view id, file, caption;
};
// Every report id the module prints, with its template file and caption.
const std::vector<ReportCatalogueEntry>& report_catalogue();

// Catalogue rows for every id, parameter rows and a printout form for the
// demo; rows already there are kept. Runs on the caller's transaction.
void fill_report_demo(db::Connection& conn);

// Makes sure the declarations are in the dictionary before the schema is built.
void declare_report_tables();

}  // namespace suite

DEBKO_TABLE(QZ_PRINTBUTTONREPORTFILE, suite::QZ_PRINTBUTTONREPORTFILE_Record, QZPBR,
            suite::QZ_PRINTBUTTONREPORTFILE_def);
DEBKO_TABLE(QZ_PRINTBUTTONPARAMETER, suite::QZ_PRINTBUTTONPARAMETER_Record, QZPBP,
            suite::QZ_PRINTBUTTONPARAMETER_def);
DEBKO_TABLE(QZFORM, suite::QZFORM_Record, QZF2, suite::QZFORM_def);
DEBKO_TABLE(QZBATCHPRINT, suite::QZBATCHPRINT_Record, QZB, suite::QZBATCHPRINT_def);
