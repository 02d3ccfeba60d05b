// report_tables.cpp: declarations of the print tables and the catalogue of
// report ids the product ships (see report_tables.h).
#include "suite/tables/report_tables.h"

#include <string>

#include "db/connection.h"

namespace suite {

// The print tables are declared here, together with the list of reports the product ships and the
// code that loads that list into a database. The catalogue drives the loading: each entry becomes
// a report row, and its id and layout file decide which parameter rows go with it. Rows already
// present are left alone, so the loading can be repeated. The table definitions are built on first
// use and registered during static initialisation.
const af::TableDef& QZ_PRINTBUTTONREPORTFILE_def() {
    using R = QZ_PRINTBUTTONREPORTFILE_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZ_PRINTBUTTONREPORTFILE", "QZPBR");
        d.AF_FIELD(ReportID)
            .AF_FIELD(ReportFile)
            .AF_FIELD(Caption)
            .AF_FIELD(Permission)
            .key("PK", {"ReportID"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}
// The definition sits in a function-local static, so this call finds it complete whatever order
// the program's source files are initialised in.
static const af::Register kRegisterReportFile(QZ_PRINTBUTTONREPORTFILE_def());

// A parameter is identified by its report and its name, so a name occurs once per report but can
// recur in others, as SiteID does. The second key, on ReportID alone, is not unique and gathers
// the parameters of one report.
const af::TableDef& QZ_PRINTBUTTONPARAMETER_def() {
    using R = QZ_PRINTBUTTONPARAMETER_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZ_PRINTBUTTONPARAMETER", "QZPBP");
        d.AF_FIELD(ReportID)
            .AF_FIELD(ParamName)
            .AF_FIELD(ParamType)
            .AF_FIELD(ValueKind)
            .AF_FIELD(ParamValue)
            .key("PK", {"ReportID", "ParamName"}, af::kUnique | af::kPrimary)
            .key("FK_QZ_PRINTBUTTONREPORTFILE", {"ReportID"});
        return d;
    }();
    return def;
}
static const af::Register kRegisterParameter(QZ_PRINTBUTTONPARAMETER_def());

// A layout is chosen by form set, entity, transaction type and print number together. PrintNo
// comes last in the key, so the printouts of one type within a set and entity lie side by side,
// and each can name a different ReportFile.
const af::TableDef& QZFORM_def() {
    using R = QZFORM_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZFORM", "QZF2");
        d.AF_FIELD(FormSetID)
            .AF_FIELD(EntityID)
            .AF_FIELD(TrType)
            .AF_FIELD(PrintNo)
            .AF_FIELD(ReportFile)
            .AF_FIELD(Description)
            .key("KEY1", {"FormSetID", "EntityID", "TrType", "PrintNo"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}
static const af::Register kRegisterForm(QZFORM_def());

// SessionID leads the key and keeps batch runs apart: two sessions may list the same TrNo, while
// one session can hold it only once.
const af::TableDef& QZBATCHPRINT_def() {
    using R = QZBATCHPRINT_Record;
    static const af::TableDef def = [] {
        auto d = af::TableDef::of<R>("QZBATCHPRINT", "QZB");
        d.AF_FIELD(SessionID)
            .AF_FIELD(TrNo)
            .AF_FIELD(ReportFile)
            .key("QZBATCHPRINT", {"SessionID", "TrNo"}, af::kUnique | af::kPrimary);
        return d;
    }();
    return def;
}
static const af::Register kRegisterBatchPrint(QZBATCHPRINT_def());

// The empty body is intended. A call from elsewhere makes the linker take this file out of a
// static library, and the registration objects above come with it; without such a reference the
// tables could be missing from the dictionary.
void declare_report_tables() {}

namespace {
// These names are both data and switches: the catalogue stores them as layout files, and
// demo_parameters compares against them to choose a report's parameters. Use the constants rather
// than repeating the text, or an entry may miss its branch.
constexpr std::string_view kDocument = "ar_document.report";
constexpr std::string_view kReceipt = "ar_receipt.report";
constexpr std::string_view kTaxInvoice = "ar_taxinvoice.report";
constexpr std::string_view kBatch = "ar_batch.report";
}  // namespace

// The list is built on the first call and lives until the program ends, so references to it and
// views into it stay valid. The id must be unique, since the loading skips an id it finds in the
// table and a second entry with it would be lost. Captions may repeat: "Print" belongs to several
// document kinds.
const std::vector<ReportCatalogueEntry>& report_catalogue() {
    static const std::vector<ReportCatalogueEntry> entries = {
        // Sales invoices: print, reprint caption, Print2..Print5, the two tax prints.
        {"1500001", kDocument, "Print"},
        {"1500001R", kDocument, "Reprint"},
        {"1500002", kDocument, "Print2"},
        {"1500003", kDocument, "Print Delivery Note"},
        {"1500004", kDocument, "Print4"},
        {"1500005", kDocument, "Print5"},
        {"1500006", kTaxInvoice, "Print Tax"},
        {"1500007", kTaxInvoice, "Print Tax FP"},
        // Payments.
        {"1500008", kReceipt, "Print"},
        {"1500008R", kReceipt, "Reprint"},
        {"1500009", kReceipt, "Print2"},
        {"1500010", kReceipt, "Print3"},
        {"1500011", kReceipt, "Print4"},
        {"1500012", kReceipt, "Print5"},
        // Sales returns.
        {"1500013", kDocument, "Print"},
        {"1500013R", kDocument, "Reprint"},
        {"1500014", kDocument, "Print2"},
        {"1500015", kDocument, "Print3"},
        {"1500016", kDocument, "Print4"},
        {"1500017", kDocument, "Print5"},
        // Debit adjustments.
        {"1500018", kDocument, "Print"},
        {"1500018R", kDocument, "Reprint"},
        {"1500019", kDocument, "Print2"},
        {"1500020", kDocument, "Print3"},
        {"1500021", kDocument, "Print4"},
        {"1500022", kDocument, "Print5"},
        // Credit adjustments.
        {"1500023", kDocument, "Print"},
        {"1500023R", kDocument, "Reprint"},
        {"1500024", kDocument, "Print2"},
        {"1500025", kDocument, "Print3"},
        {"1500026", kDocument, "Print4"},
        {"1500027", kDocument, "Print5"},
        // Masters and reports.
        {"1510028", "1510028.report", "AR Collection Run"},
        {"1510029", "1510029.report", "AR Outstanding"},
        {"1510030", "1510030.report", "Master AR Customer Statement"},
        {"1510031", "1510031.report", "Master AR Customer"},
        {"1510032", "1510032.report", "Master AR Customer Group A"},
        {"1510033", "1510033.report", "Master AR Customer Group B"},
        {"1510034", "1510034.report", "Master AR Customer Group C"},
        {"1510035", "1510035.report", "Master AR Customer Group D"},
        {"1510036", "1510036.report", "Master AR Transaction Type"},
        {"1510037", "1510037.report", "Master AR Collector"},
        {"1510038", "1510038.report", "Master Customer Area Structure"},
        {"1510039", "1510039.report", "Master Sales Person"},
        {"1510040", "1510040.report", "Master AR GL Grouping"},
        {"1510041", "1510041.report", "Master AR Group A1"},
        {"1510042", "1510042.report", "Master AR Group A2"},
        {"1510043", "1510043.report", "Master AR Group A3"},
        {"1510044", "1510044.report", "Master AR Group A4"},
        {"1510045", "1510045.report", "Master AR Group A5"},
        {"1510046", "1510046.report", "Master AR Group B1"},
        {"1510047", "1510047.report", "Master AR Group B2"},
        {"1510048", "1510048.report", "Master AR Group B3"},
        {"1510049", "1510049.report", "Master AR Group B4"},
        {"1510050", "1510050.report", "Master AR Group B5"},
        {"1510051", "1510051.report", "Master AR Group C1"},
        {"1510052", "1510052.report", "Master AR Group C2"},
        {"1510053", "1510053.report", "Master AR Group C3"},
        {"1510054", "1510054.report", "Master AR Group C4"},
        {"1510055", "1510055.report", "Master AR Group C5"},
        {"1510056", "1510056.report", "Master AR Group D1"},
        {"1510057", "1510057.report", "Master AR Group D2"},
        {"1510058", "1510058.report", "Master AR Group D3"},
        {"1510059", "1510059.report", "Master AR Group D4"},
        {"1510060", "1510060.report", "Master AR Group D5"},
        {"1510061", "1510061.report", "Report AR Exception Log"},
        // Batch printouts: invoices, payments, returns, debit and credit adjustments.
        {"1510062", kBatch, "AR Sales Invoice Batch"},
        {"1510063", kBatch, "AR Sales Invoice Batch 2"},
        {"1510064", kBatch, "AR Sales Invoice Batch 3"},
        {"1510065", kBatch, "AR Sales Invoice Batch 4"},
        {"1510066", kBatch, "AR Sales Invoice Batch 5"},
        {"1510067", kBatch, "AR Payment Batch"},
        {"1510068", kBatch, "AR Payment Batch 2"},
        {"1510069", kBatch, "AR Payment Batch 3"},
        {"1510070", kBatch, "AR Payment Batch 4"},
        {"1510071", kBatch, "AR Payment Batch 5"},
        {"1510072", kBatch, "AR Sales Invoice Return Batch"},
        {"1510073", kBatch, "AR Sales Invoice Return Batch 2"},
        {"1510074", kBatch, "AR Sales Invoice Return Batch 3"},
        {"1510075", kBatch, "AR Sales Invoice Return Batch 4"},
        {"1510076", kBatch, "AR Sales Invoice Return Batch 5"},
        {"1510077", kBatch, "AR Debit Note Batch"},
        {"1510078", kBatch, "AR Debit Note Batch 2"},
        {"1510079", kBatch, "AR Debit Note Batch 3"},
        {"1510080", kBatch, "AR Debit Note Batch 4"},
        {"1510081", kBatch, "AR Debit Note Batch 5"},
        {"1510082", kBatch, "AR Credit Note Batch"},
        {"1510083", kBatch, "AR Credit Note Batch 2"},
        {"1510084", kBatch, "AR Credit Note Batch 3"},
        {"1510085", kBatch, "AR Credit Note Batch 4"},
        {"1510086", kBatch, "AR Credit Note Batch 5"},
        {"1510087", "1510087.report", "AR Call Management"},
        {"1510088", "1510088.report", "Master AR Sales Rep Route"},
        {"1510089", "1510089.report", "AR Customer Sales History"},
        {"1510090", "1510090.report", "Master AR Customer Statement"},
        {"1510092", "1510092.report", "Master AR Customer Statement"},
        {"1510095", "1510095.report", "AR Collection Run Draft"},
        {"1510096", "1510096.report", "AR Collection Run Result"},
    };
    return entries;
}

namespace {

// The members are views and own no text. They may point at string literals or at the static
// catalogue, but not at a string built on the spot, which would be gone before the row is
// inserted.
struct DemoParameter {
    std::string_view id, name, type, kind, value;
};

// Document printouts read the highlighted document from the names their list
// binds; masters show who printed them and when.
std::vector<DemoParameter> demo_parameters() {
    // The branches are tested from special to general, and the first match decides. In the rows
    // below, kind "E" goes with the name of a bound field or variable, such as RPT:SiteID, and
    // kind "S" with CurrentLogin, Today or CurrentPeriod.
    std::vector<DemoParameter> rows;
    for (const auto& e : report_catalogue()) {
        // The length test leaves out the reprint entries: "1500001" has 7 characters and gets two
        // rows, while "1500001R" has 8, matches no later branch either and gets none. Those
        // entries supply only a file and a caption.
        if ((e.file == kDocument || e.file == kReceipt) && e.id.size() == 7) {
            rows.push_back({e.id, "SiteID", "Text", "E", "RPT:SiteID"});
            rows.push_back({e.id, "Sys", "Text", "E", "RPT:Sys"});
        } else if (e.file == kTaxInvoice) {
            // Tax prints need the entity and the OldNew choice on top of the document's key. No
            // length test is needed, as neither tax print has a reprint entry.
            rows.push_back({e.id, "SiteID", "Text", "E", "RPT:SiteID"});
            rows.push_back({e.id, "Sys", "Text", "E", "RPT:Sys"});
            rows.push_back({e.id, "Entity", "Text", "E", "Loc:Entity"});
            rows.push_back({e.id, "OldNew", "Text", "E", "Loc:OldNew"});
        } else if (e.id == "1510030" || e.id == "1510029") {
            // The inquiries bind what they show.
            rows.push_back({e.id, "PrintedBy", "Text", "S", "CurrentLogin"});
            // The customer comes from the ARC7 record, while entity and period come from the Loc
            // names, so the printout follows the selection in the inquiry and not the login's own
            // period.
            rows.push_back({e.id, "CustID", "Text", "E", "ARC7:CustID"});
            rows.push_back({e.id, "EntityID", "Text", "E", "Loc:EntityID"});
            rows.push_back({e.id, "PeriodID", "Text", "E", "Loc:PeriodID"});
            // The statement, 1510030, also takes its opening and closing balances and ends up with
            // seven parameters; 1510029 takes only the currency, under another bound name, and has
            // five.
            if (e.id == "1510030") {
                rows.push_back({e.id, "Ccy", "Text", "E", "CCY_"});
                rows.push_back({e.id, "Beginning", "Text", "E", "Begin_"});
                rows.push_back({e.id, "Ending", "Text", "E", "Ending"});
            } else {
                rows.push_back({e.id, "Ccy", "Text", "E", "Loc:Ccy"});
            }
        } else if (e.id == "1510089") {
            // This id begins with 1510 too, so its branch has to come before the general one,
            // which would give it the first two rows but not the customer.
            rows.push_back({e.id, "PrintedBy", "Text", "S", "CurrentLogin"});
            rows.push_back({e.id, "PrintDate", "Date", "S", "Today"});
            rows.push_back({e.id, "CustID", "Text", "E", "ARC7:CustID"});
        } else if (e.id == "1510092") {
            rows.push_back({e.id, "PrintedBy", "Text", "S", "CurrentLogin"});
            // This statement is bound to one document through vAR5, unlike 1510030, which is bound
            // to a customer and period.
            rows.push_back({e.id, "SiteID", "Text", "E", "vAR5:siteid"});
            rows.push_back({e.id, "Sys", "Text", "E", "vAR5:sys"});
        } else if (e.id == "1510028" || e.id == "1510095" || e.id == "1510096") {
            // The collection list binds the highlighted run.
            rows.push_back({e.id, "PrintedBy", "Text", "S", "CurrentLogin"});
            rows.push_back({e.id, "SiteID", "Text", "E", "ARC1:SiteID"});
            rows.push_back({e.id, "Sys", "Text", "E", "ARC1:Sys"});
        } else if (e.id == "1510087") {
            // The call days of the login's current period, as the list shows them.
            rows.push_back({e.id, "PrintedBy", "Text", "S", "CurrentLogin"});
            rows.push_back({e.id, "PrintDate", "Date", "S", "Today"});
            // The period is of kind "S" here, so it is not read from a bound name as in the
            // inquiries above.
            rows.push_back({e.id, "PeriodID", "Text", "S", "CurrentPeriod"});
        } else if (e.file == kBatch) {
            // The batch print binds its run and the document it prints.
            rows.push_back({e.id, "SessionID", "Text", "E", "QZB:SessionID"});
            rows.push_back({e.id, "TrNo", "Text", "E", "QZB:TrNo"});
        } else if (e.id.starts_with("1510")) {
            // What remains of the 1510 range, for example the master lists, gets just the login
            // and the date. A new report with an id in this range lands here unless it is given a
            // branch of its own above.
            rows.push_back({e.id, "PrintedBy", "Text", "S", "CurrentLogin"});
            rows.push_back({e.id, "PrintDate", "Date", "S", "Today"});
        }
    }
    return rows;
}

// The statement must return a count as its value, and the key values fill its question marks in
// order. A query that yields no value counts as "not there", which leads the callers to insert.
bool exists(db::Connection& conn, std::string_view sql, std::initializer_list<rt::Value> key) {
    auto n = conn.query_value(sql, key);
    return n && n->as_int() > 0;
}

}  // namespace

// Reports are inserted before their parameters, because a parameter row refers to a report by its
// id. Nothing here updates or deletes, and no transaction is opened, so grouping the inserts is up
// to the caller.
void fill_report_demo(db::Connection& conn) {
    for (const auto& e : report_catalogue()) {
        // Only the id is compared. A caption or file changed in the table survives another run,
        // and equally a changed catalogue entry does not reach a database that already has the id.
        if (exists(conn, "SELECT COUNT(*) FROM DBA.QZ_PRINTBUTTONREPORTFILE WHERE ReportID = ?", {e.id}))
            continue;
        // Permission is the same for all shipped reports, 1, and is therefore written into the
        // statement instead of the catalogue.
        conn.execute(
            "INSERT INTO DBA.QZ_PRINTBUTTONREPORTFILE (ReportID, ReportFile, Caption, Permission) VALUES (?, "
            "?, ?, 1)",
            {e.id, e.file, e.caption});
    }
    // The check is made per parameter, not per report, so a parameter added to the list later is
    // also filled in for reports loaded earlier. One taken off the list stays in the table. The
    // returned vector lives as long as the loop.
    for (const auto& p : demo_parameters()) {
        if (exists(conn,
                   "SELECT COUNT(*) FROM DBA.QZ_PRINTBUTTONPARAMETER WHERE ReportID = ? AND ParamName = ?",
                   {p.id, p.name}))
            continue;
        conn.execute(
            "INSERT INTO DBA.QZ_PRINTBUTTONPARAMETER (ReportID, ParamName, ParamType, ValueKind, ParamValue) "
            "VALUES (?, ?, ?, ?, ?)",
            {p.id, p.name, p.type, p.kind, p.value});
    }
    // The standard form set prints Trading's invoices of type "SI" with the
    // tax-invoice layout from the main print button.
    if (!exists(conn,
                "SELECT COUNT(*) FROM DBA.QZFORM WHERE FormSetID = ? AND EntityID = ? AND TrType = ? AND "
                "PrintNo = ?",
                {"STD", "TRADING", "SI", 41}))
        conn.execute(
            "INSERT INTO DBA.QZFORM (FormSetID, EntityID, TrType, PrintNo, ReportFile, Description) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {"STD", "TRADING", "SI", 41, kTaxInvoice, "Standard invoice form"});
}

}  // namespace suite
