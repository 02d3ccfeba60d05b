// TRPTax2Process.cpp: the invoices of one tax process session ("Tax To
// Process"). The user may drop invoices; "Create Tax" checks that every tax
// entity of the session has a numbering row and has DBA.RPCreateTaxToProcess
// number the session, its refusals logged under a new exception-log session
// kept in Glo:TaxLogSession. Opened by Pre_TaxtoProcess, which removes the
// session afterwards; opens fARTaxtoprocess.
#include <string>

#include "appframe/errors.h"
#include "debko/dict/tables.h"
#include "debko/tax/tax.h"
#include "debko/tax/tax_number_scheme.h"
#include "debko/tax/tax_runs.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/numtext.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Shows the rows that Pre_TaxtoProcess had filled for a session and turns them into numbered tax
// invoices. Session does the work behind the buttons: recount keeps the total and the buttons in
// step with the table, delete_row drops a row, and create_tax checks the entities, draws a log
// session, calls the numbering and closes the window on success. The choices made in
// Pre_TaxtoProcess arrive as Params, but the date comes from Glo::DATE, and the log session goes
// back through Glo::TaxLogSession.
constexpr const char* kCreateTax = "?CreateTax";
constexpr const char* kDeleteRow = "?DeleteRow";

// Create Tax is hidden without its right, while recount merely disables and enables the button, so
// counting rows does not bring it back.
const suite::RightsList kRights{
    "TRPTax2Process",
    "Access|Insert|Change|Delete|Create Tax|||||||||||||||||||||||||||",
    {suite::without("Insert").disable("?INSERT"), suite::without("Change").disable("?CHANGE"),
     suite::without("Delete").disable("?DELETE"), suite::without("Create Tax").hide(kCreateTax)}};

const suite::ListWindow kWindow{
    .procedure = "TRPTax2Process",
    .caption = "Tax To Process",
    .locator_picture = "@s200",
    .sorts = {{"Invoice No", "RPT2:TrNo"},
              {"Cust Tax To", "RPT2:CustTaxTo"},
              {"Curr", "RPT2:CurrencyID"},
              {"Taxable", "RPT2:Taxable"},
              {"Tax Amount", "RPT2:Tax"},
              {"Tax Calc", "RPT2:TaxCalc"},
              {"Rate Tax ID", "RPT2:XRPeriodTax"}},
    .lists = {{.table = &RPTAXTOPROCESS,
               .format = "60L(2)|M~Invoice No~@s15@40L(2)|M~CustTaxTo~@s10@16L(2)|M~Curr~@s3@"
                         "80R(2)|M~Taxable~L@n-21.2@80R(2)|M~Tax Amount~L@n-21.2@20L(2)|M~Tax Calc~@s1@"
                         "56R(2)|M~Rate Tax ID~L@n-14@",
               .columns = {{"RPT2:TrNo"},
                           {"RPT2:CustTaxTo"},
                           {"RPT2:CurrencyID"},
                           {"RPT2:Taxable"},
                           {"RPT2:Tax"},
                           {"RPT2:TaxCalc"},
                           {"RPT2:XRPeriodTax"}},
               .carried = {"RPT2:SessionID"}}},
    .below = {rt::prompt("Total Invoice(s)"), rt::string("?LOC:Tot_TaxInv", "@n-7"),
              rt::button(kCreateTax, "Create Tax"), rt::button(kDeleteRow, "Delete")},
    .select_use = "",
    .tables = {&DUMMYTOTALS, &RPTRANSHDR, &QZTAXINVOICESET, &QZTAXINVOICENO},
    .form = fARTaxtoprocess,
    .rights = &kRights};

// Filled by position in TRPTax2Process, where five neighbours are all SHORT: a change of order
// here still compiles but swaps the choices passed to the numbering.
struct Params {
    rt::LONG session;
    rt::SHORT use_tax_rate, xr_period_tax, type_no, days, use_tax_date;
};

class Session {
  public:
    Session(suite::ListProcedure& l, Params p) : l_(l), p_(p) {}

    void open() {
        l_.window().bind("?LOC:Tot_TaxInv", &total_);
        // The placeholder row of the run is no invoice.
        l_.add_filter("RPT2.\"SESSIONID\" = " + std::to_string(p_.session) + " AND RPT2.\"TRNO\" <> '0'");
        recount();
    }

    // Counts in the table under the same conditions as the filter of open, so the placeholder with
    // TrNo 0 is left out. With no invoice left both buttons are disabled, so create_tax is not
    // started on an empty session.
    void recount() {
        suite::SqlReply q;
        if (!q.send("SELECT COUNT(*) FROM DBA.RPTaxtoProcess WHERE SessionID = ? AND TrNo <> '0'",
                    {rt::Value::from_int(p_.session)}))
            return rt::stop(af::FILEERROR());
        q.next();
        total_ = static_cast<rt::SHORT>(DUM.LongResult);
        l_.disable(kDeleteRow, total_ == 0);
        l_.disable(kCreateTax, total_ == 0);
        l_.window().display();
    }

    // Does nothing without a selected row. The session is part of the delete condition because the
    // same invoice number can also stand in another run, whose row must stay.
    void delete_row() {
        if (l_.list().selected() < 1) return;
        suite::SqlReply q;
        if (!q.send("NoResultCall DELETE FROM DBA.RPTaxToProcess WHERE TrNo = ? AND SessionID = ?",
                    {rt::Value::from_text(std::string(rt::clip(l_.list().value("RPT2:TrNo").as_text()))),
                     rt::Value::from_int(p_.session)})) {
            rt::message(std::to_string(af::ERRORCODE()));
            return rt::stop(af::FILEERROR());
        }
        l_.list().RESET(1);
        recount();
    }

    void create_tax() {
        rt::LONG multi =
            static_cast<rt::LONG>(rt::text_to_int(suite::GETCONFIG("AR_MultiEntityTax", "G", "G", "0")));
        std::string default_entity = suite::GETCONFIG("AR_DefaultEntityTax", "G", "G", "");
        auto start =
            rt::parse_iso_date(rt::clip(suite::GETCONFIG("AR_MultiEntTaxStartDate", "G", "G", "2013-04-01")));
        // Text that does not parse as a date falls back to 1 April 2013, the same day as for a
        // missing setting.
        rt::LONG multi_start = start ? *start : rt::make_date(2013, 4, 1);
        rt::LONG date = Glo::DATE();

        // Invoices whose type stands in no set have no entity and are left to
        // the numbering to refuse; they must not hide an entity without its row.
        suite::SqlReply check({"DUM:TextResult"});
        // Looks for an entity without a numbering row before any number is given. With multi 1 and
        // a start of 1 April 2013, an invoice whose tax date is 10 May 2013 takes default_entity,
        // and one of 20 March 2013 takes the lowest EntityID set for its type. Rows with
        // BranchCode 0 do not count as numbering rows. MIN names one entity, so a second one
        // without a row is reported on the next try.
        if (!check.send(
                "SELECT MIN(e.ent) FROM (SELECT CASE WHEN ? = 1 AND DBA.RP_GetTaxInvDate(h.TrNo, ?, "
                "h.TrDate, ?, ?) >= ? "
                "THEN ? ELSE (SELECT MIN(s.EntityID) FROM DBA.QZTaxInvoiceSet s WHERE s.TrType = h.TrType) "
                "END AS ent "
                "FROM DBA.RPTaxToProcess r JOIN DBA.RPTransHdr h ON h.TrNo = r.TrNo WHERE r.SessionID = ? "
                "AND "
                "r.TrNo <> '0') e WHERE e.ent IS NOT NULL AND e.ent <> '' AND NOT EXISTS (SELECT 1 FROM "
                "DBA.QZTaxInvoiceNo n WHERE n.EntityID = e.ent AND n.BranchCode <> '0')",
                {rt::Value::from_int(multi), rt::Value::from_int(p_.use_tax_date),
                 date ? rt::Value::from_date(date) : rt::Value(), rt::Value::from_int(p_.days),
                 rt::Value::from_date(multi_start), rt::Value::from_text(default_entity),
                 rt::Value::from_int(p_.session)}))
            return rt::stop(af::FILEERROR());
        // MIN without GROUP BY returns a row even when nothing matches; its null then reads as
        // empty text, and the numbering goes on.
        check.next();
        if (!DUM.TextResult.trimmed().empty()) {
            rt::message("Tax Invoice No for EntityID= " + DUM.TextResult.str() + " had not been set",
                        "Warning", rt::Icon::Information);
            return;
        }
        // The log session comes from the counter every reader of the log draws on.
        auto log = taxrun::draw_log_session();
        if (!log) {
            rt::message("Max Session QZExceptionLog =" + af::FILEERROR());
            return;
        }
        // Set before the call, so Pre_TaxtoProcess filters its log on this session even when the
        // call fails.
        Glo::TaxLogSession() = *log;
        suite::SqlReply q;
        if (!q.call("DBA.RPCreateTaxToProcess",
                    {rt::Value::from_int(p_.session),
                     rt::Value::from_text(date ? rt::iso_date(date) : std::string("null")),
                     rt::Value::from_text(Glo::CurrentSiteID().str()), rt::Value::from_int(p_.use_tax_rate),
                     rt::Value::from_int(p_.use_tax_date), rt::Value::from_int(p_.xr_period_tax),
                     rt::Value::from_int(p_.type_no), rt::Value::from_int(multi),
                     rt::Value::from_text(default_entity), rt::Value::from_int(p_.days),
                     rt::Value::from_int(*log), rt::Value::from_text(Glo::CurrentLogin().str())})) {
            // A failed run is no success.
            rt::message("RPCreateTaxToProcess =" + af::FILEERROR());
            return;
        }
        q.next();
        rt::message(std::to_string(DUM.LongResult) + " Tax invoice(s) created successfully", "Information",
                    rt::Icon::Information);
        remaining_numbers_warning();
        // Reached after success alone; the earlier returns leave the window open, so the user can
        // change the rows or try again.
        l_.window().post(rt::event::CloseWindow);
    }

  private:
    suite::ListProcedure& l_;
    Params p_;
    rt::SHORT total_ = 0;

    // Takes the most recently changed used number as the one just given and asks pool_low about
    // its entity, branch and year. Without a used number there is nothing to report, and a failed
    // query costs the warning but not the invoices, which are already created.
    void remaining_numbers_warning() {
        suite::SqlReply last({"DUM:TextResult", "DUM:ShortResult", "DUM:LongResult"});
        if (!last.send(
                "SELECT a.EntityID, a.BranchCode, b.Year FROM DBA.QZNewTaxInvoiceNo a JOIN "
                "DBA.QZTaxInvoiceCode "
                "b ON b.No_ = a.No_ WHERE a.Used_ = 1 ORDER BY a.Last_Modified DESC, a.No_ DESC LIMIT 1")) {
            rt::message(af::FILEERROR());
            return;
        }
        if (!last.next()) return;
        auto low = taxno::pool_low(DUM.TextResult.str(), DUM.ShortResult.str(), DUM.LongResult);
        // No value means the check itself failed; a value of false means no warning is due.
        if (!low)
            rt::message(af::FILEERROR());
        else if (*low)
            rt::message(taxno::kPoolLow, "Warning", rt::Icon::Exclamation);
    }
};

}  // namespace

void TRPTax2Process(rt::LONG session, rt::SHORT use_tax_rate, rt::SHORT xr_period_tax, rt::SHORT type_no,
                    rt::SHORT days, rt::SHORT use_tax_date) {
    suite::ListProcedure list(kWindow);
    Session s(list, {session, use_tax_rate, xr_period_tax, type_no, days, use_tax_date});
    list.on_open([&](suite::ListProcedure&) { s.open(); });
    list.on_new_selection([&](suite::ListProcedure&) { s.recount(); });
    list.on_accepted(kDeleteRow, [&](suite::ListProcedure&) { s.delete_row(); });
    list.on_accepted(kCreateTax, [&](suite::ListProcedure&) { s.create_tax(); });
    list.run();
}

}  // namespace debko
