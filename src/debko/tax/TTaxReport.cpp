// TTaxReport.cpp: the tax invoices of the current period ("Print Tax
// Invoice"), previewed or printed in copies in the standard or the simple
// format. Opens for every user; lists only types the login may use.
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/crystalrpt.h"
#include "suite/globals.h"
#include "suite/inimgr2.h"
#include "suite/list_procedure.h"
#include "suite/print_scheme.h"
#include "suite/rights_audit.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

constexpr const char* kStd = "?PrintStd";
constexpr const char* kStdText = "?PrintStd:Text";
constexpr const char* kStdCopy = "?PrintStdCopy";
constexpr const char* kSimple = "?PrintSimple";
constexpr const char* kSimpleText = "?PrintSimple:Text";
constexpr const char* kSimpleCopy = "?PrintSimpleCopy";

const suite::ListWindow kWindow{
    .procedure = "TTaxReport",
    .caption = "Print Tax Invoice",
    .locator_picture = "@s200",
    .sorts = {{"Date", "RPT:TrDate"},
              {"TaxInvoiceNo", "RPT:TaxInvoiceNo"},
              {"No", "RPT:TrNo"},
              {"CustomerName", "ARC7:CustName"},
              {"Net Amount", "RPT:NetAmt"}},
    .lists = {{.table = &RPTRANSHDR,
               .format = "40L(2)|M~Date~@d6-@100L(2)|M~TaxInvoiceNo~@s25@60L(2)|M~No~@s15@"
                         "200L(2)|M~Customer Name~@s50@16L(2)|M@s3@80R(2)|M~Amount~L@n-19.2@",
               .columns = {{"RPT:TrDate"},
                           {"RPT:TaxInvoiceNo"},
                           {"RPT:TrNo"},
                           {"ARC7:CustName"},
                           {"RPT:CurrencyID"},
                           {"RPT:NetAmt"}},
               .carried = {"RPT:SiteID", "RPT:Sys", "RPT:EntityID", "RPT:TaxInvoiceDate", "RPT:COAID"},
               .joins = {{&ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}}}}}},
    .below = {rt::button(kStd, "Print Standart Tax"), rt::prompt("Print Standart Tax", kStdText),
              rt::button(kStdCopy, "Print Standart Tax w/ Copy"), rt::button(kSimple, "Print Simple Tax"),
              rt::prompt("Print Simple Tax", kSimpleText),
              rt::button(kSimpleCopy, "Print Simple Tax w/ Copy")},
    .update_buttons = false,
    .select_use = "",
    .tables = {&DUMMYTOTALS}};

}  // namespace

// A number of blanks is no number: the test is on the trimmed text.
std::string tax_report_filter() {
    std::string login = db::quote(Glo::CurrentLogin().str());
    return "RPT.\"TransCode\" = 3 AND RPT.\"SiteID\" BETWEEN " + db::quote(Glo::SiteID1().str()) + " AND " +
           db::quote(Glo::SiteID2().str()) + " AND RPT.\"EntityID\" BETWEEN " +
           db::quote(Glo::Entity1().str()) + " AND " + db::quote(Glo::Entity2().str()) +
           " AND RPT.\"PeriodID\" = " + std::to_string(Glo::CurrentPeriod()) +
           " AND EXISTS (SELECT 1 FROM DBA.RPTRTYPEUSERS u JOIN DBA.RPTRTYPE t ON t.TrType = u.TrType "
           "WHERE u.TrType = RPT.\"TrType\" AND u.LoginID = " +
           login +
           " AND t.TransCode = 3) AND TRIM(COALESCE(RPT.\"TaxInvoiceNo\", '')) <> '' AND "
           "COALESCE(RPT.\"TaxCalc\", '') <> 'N'";
}

namespace {

class TaxReport {
  public:
    explicit TaxReport(suite::ListProcedure& l) : l_(l) {}

    void open() {
        suite::SETCOUNTWINDOW(1);
        Glo::TRANSCODE() = 3;
        l_.add_filter(tax_report_filter());
        std::string flag =
            suite::GETCONFIG("RVQ_UserLimited", "G", "G", "0") != "0"
                ? suite::GETPRESERVED("AR", Glo::CurrentLogin().str(), "Tax Report", "0", "AR Report Setting")
                : (suite::INIMGR2().INIT(".\\PP.INI"),
                   suite::INIMGR2().TRYFETCH("AR Report Setting", "Tax Report"));
        format_ = static_cast<rt::SHORT>(rt::text_to_int(flag));
        // Ours: the entity's branch "0" row, else its lowest branch.
        suite::SqlReply q({"DUM:TextResult"});
        if (q.send(
                "SELECT PrefixStr FROM DBA.QZTAXINVOICENO WHERE EntityID = ? ORDER BY CASE WHEN BranchCode = "
                "'0' THEN 0 ELSE 1 END, BranchCode LIMIT 1",
                {rt::Value::from_text(Glo::CurrentEntityID().str())}) &&
            q.next()) {
            std::string prefix = DUM.TextResult.str();
            std::string no = RPT.TaxInvoiceNo.str();
            no.erase(0,
                     no.find_first_not_of(' ') == std::string::npos ? no.size() : no.find_first_not_of(' '));
            standard(no.substr(0, prefix.size()) == prefix);
        }
    }

    void highlighted() {
        Glo::TRANSCODE() = 3;
        if (l_.list().selected() >= 1) standard(l_.list().value("RPT:COAID").as_int() == 1);
    }

    void print(bool simple, bool copies) {
        if (l_.list().selected() < 1) return;
        std::string trno = std::string(rt::clip(l_.list().value("RPT:TrNo").as_text()));
        std::string entity = std::string(rt::clip(l_.list().value("RPT:EntityID").as_text()));
        rt::Value tax_date = l_.list().value("RPT:TaxInvoiceDate");
        if (suite::GETCONFIG("AR_MultiEntityTax", "G", "G", "0") != "0")
            entity = suite::GETCONFIG("AR_DefaultEntityTax", "G", "G", "");
        bool old =
            !tax_date.is_null() && tax_date.as_date() != 0 && tax_date.as_date() < rt::make_date(2007, 1, 1);
        rt::SHORT count = 0;
        if (copies) suite::load_remembered(count_, "NumberOfCopy_Tax", "Info_Print", ".\\AR.INI");
        count = count_;
        suite::CRYSTALRPT& report = suite::CRYSTALREPORT();
        report.reset();
        std::string file = format_ != 0 ? (simple ? "AR_FSimpleFP.rpt" : "AR_FStandardFP.rpt")
                                        : (simple ? "ARSimpleFP.rpt" : "ARStandardFP.rpt");
        // A report that does not load stops every print, not only the simple preview.
        if (report.load(file) != 1) return;
        suite::connect_report(report);
        report.set_text_parameter(format_ ? "@No" : "No_", trno);
        report.set_text_parameter(format_ ? "@EntityID" : "EntityID_", entity);
        report.set_text_parameter(format_ ? "@Old" : "Old_", old ? "1" : "0");
        if (copies)
            report.print_directly(count < 1 ? 1 : count);  // never stored: one copy
        else
            report.QZ_CRPREVIEWPRINT(0, "", "None", "0", 0, 1);
    }

    rt::SHORT format() const { return format_; }

  private:
    suite::ListProcedure& l_;
    rt::SHORT format_ = 0;
    rt::SHORT count_ = 0;

    void standard(bool on) {
        for (const char* c : {kStd, kStdText, kStdCopy}) l_.disable(c, !on);
        for (const char* c : {kSimple, kSimpleText, kSimpleCopy}) l_.disable(c, on);
    }
};

}  // namespace

void TTaxReport() {
    suite::ListProcedure list(kWindow);
    TaxReport r(list);
    list.on_open([&](suite::ListProcedure&) { r.open(); });
    list.on_new_selection([&](suite::ListProcedure&) { r.highlighted(); });
    list.on_accepted(kStd, [&](suite::ListProcedure&) { r.print(false, false); });
    list.on_accepted(kSimple, [&](suite::ListProcedure&) { r.print(true, false); });
    list.on_accepted(kStdCopy, [&](suite::ListProcedure&) { r.print(false, true); });
    list.on_accepted(kSimpleCopy, [&](suite::ListProcedure&) { r.print(true, true); });
    list.on_close([](suite::ListProcedure&) { suite::SETCOUNTWINDOW(0); });
    list.run();
}

}  // namespace debko
