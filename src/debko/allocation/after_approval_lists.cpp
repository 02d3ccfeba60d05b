// after_approval_lists.cpp: the two lists of the allocations of an approved
// paying document, as one table: TAR_Allocated (a movement of the customer
// statement in VARMOV, with the statement's entity and period; opened by
// TCustStatement) and TAR_Allocated2 (the document in RPTRANSHDR; opened by
// the payment, sales-return and credit-adjustment lists). Rows come and go
// through CHOOSE_FAR_ALLOCATED / CHOOSE_FAR_ALLOCATED2; none while the
// document has rows of its own form, none deleted whose journal is posted or
// whose period is closed. Keeps GLO:DISCREPANCYALLOCATION for its forms.
#include <string>

#include "db/connection.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/classification.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/gl_ledger.h"
#include "suite/tables/qz_login_tables.h"

namespace debko {

namespace {

using suite::without;

// Both lists run through run_list, and what differs between them is read from a Variant: the
// window's name, its rights, and whether the paying document sits in the vAR5 or the RPT buffer.
// Opening the list filters the rows by the paying number, reads the total and finds out whether
// rows of the document's own form block changes. A request for an update first passes the
// refusals, then goes through the global request to a chooser, and the total is read again
// afterwards. The caller must have filled the buffer before opening the list, because number and
// net amount are taken from there.
const suite::RightsList kStatementRights{
    "TAR_Allocated",
    "Access|Insert|Delete||Print" + std::string(27, '|'),
    {without("Insert").disable("?INSERT"), without("Delete").disable("?DELETE").hide("?Print"),
     without("Print").hide("?Print")}};
// The names fill fixed places: three separators in the text and 28 appended make 31, so 32 places.
// The statement's string reaches the same count with 4 and 27. A name added here must take one
// separator off the tail.
const suite::RightsList kDocumentRights{
    "TAR_Allocated2",
    "Access|Insert|Change|Delete" + std::string(28, '|'),
    {without("Insert").disable("?INSERT"), without("Change").disable("?CHANGE"),
     without("Delete").disable("?DELETE")}};

struct Variant {
    const char* procedure;
    bool statement;
    const suite::RightsList* rights;
};
const Variant kStatement{"TAR_Allocated", true, &kStatementRights};
const Variant kDocument{"TAR_Allocated2", false, &kDocumentRights};

suite::ListWindow allocated_window(const Variant& v) {
    const std::string money = allocation::money_picture();
    suite::ListWindow w;
    w.procedure = v.procedure;
    w.caption = "Invoice to pay";
    w.head = {rt::prompt("Payment Amount:"),
              rt::string(v.statement ? "?vAR5:TransCcy" : "?RPT:CurrencyID", "@s3"),
              rt::string(v.statement ? "?vAR5:NetAmt" : "?RPT:NetAmt", money)};
    w.locator = false;
    w.sort = false;
    w.select_use = "";
    w.below = {rt::prompt("Total Allocated:"), rt::string("?LOC:TOTAL_ALOKASI", money),
               rt::prompt("Unallocated:"), rt::string("?GLO:DISCREPANCYALLOCATION", money)};
    if (v.statement) w.print = {"1510090", "Master AR Customer Statement"};
    w.rights = v.rights;
    w.tables = {&DUMMYTOTALS, &GLTRHDR,      &QZPERIOD,      &VINVOICETOPAY, &RPTRANSHDR,
                &VARMOV,      &ARTABLENAMES, &GLJOURNALTYPE, &RPPMTSCH,      &RPTRANSHDRALIAS};
    auto& l = w.first();
    l.table = &RPPMTALLOCATION;
    l.format =
        "60L(2)|M~Invoice No~@s15@28R(2)|M~Sch. No~C(0)@n7@40L(2)|M~Duedate~@d6-@"
        "80L(2)|M~Manual Ref.~@s25@20L(2)|M~Ccy~@s3@80R(2)|M~Amount Paid~C(0)" +
        money + "@60L(2)|M~Journal No~@s15@";
    // The delete checks read PMA:GLJournalNo and RPTA:TrNo from the selected row by these names,
    // so neither column can be dropped as mere display.
    l.columns = {"RPTA:TrNo",       "RPP:No_",    "RPP:DueDate",    "RPTA:TrManualRef",
                 "RPTA:CurrencyID", "PMA:Amount", "PMA:GLJournalNo"};
    l.carried = {"PMA:SiteID", "PMA:CATRSys", "PMA:CA_DetSys", "PMA:No_", "PMA:TrNo", "PMA:FromMovt"};
    l.joins = allocation::invoice_joins();
    l.order = allocation::kDocumentOrder;
    return w;
}

// The realised-exchange journal type the statement's inserts need: a system
// type that is not a budget one; empty when there is none.
std::string realized_journal_type() {
    // The lookup goes by what the buffer holds, so the key field is set before each fetch; the
    // journal type found in ART then becomes the key for GLJ.
    ART.ID = 1;
    if (!ARTABLENAMES.fetch("KEY1")) return {};
    GLJ.JournalType = ART.RealizedJournalType;
    if (ART.RealizedJournalType.str().empty() || !GLJOURNALTYPE.fetch("KEY1")) return {};
    if (GLJ.System_ != 1 || GLJ.Budget_ != 0) return {};
    return ART.RealizedJournalType.str();
}

void run_list(const Variant& v, std::string entity, rt::LONG period) {
    const suite::ListWindow window = allocated_window(v);
    suite::ListProcedure list(window);
    // The handlers below capture these locals by reference and the window is bound to the address
    // of total, so they must stay in this scope until run() returns.
    rt::DECIMAL<19, 4> total;
    bool form_rows = false;
    std::string journal_type;
    // Number and net amount are read from the buffer at each call, not copied once, so they follow
    // whatever record the buffer holds at that moment.
    auto paying_no = [&v] { return v.statement ? vAR5.trno.str() : RPT.TrNo.str(); };
    auto net = [&v] { return v.statement ? vAR5.NetAmt.value() : RPT.NetAmt.value(); };
    // Fatal when the database cannot tell: the stop prompt.
    auto read_total = [&] {
        auto t = allocation::allocated_total(paying_no());
        if (!t) rt::stop(af::FILEERROR());
        total = t.value_or(rt::Decimal());
        // With a net amount of 1000 and 600 allocated, 400 is left. The value is global because
        // the insert form before approval also takes its limit from it.
        Glo::DISCREPANCYALLOCATION() = net() - total.value();
    };
    // The form-row block is joined with the user's rights here, so applying the rights again
    // cannot switch Insert or Delete back on while such rows exist.
    list.rights()->on_apply([&](const suite::WindowRights& rights) {
        list.disable("?INSERT", form_rows || rights.takes("?INSERT"));
        list.disable("?DELETE", form_rows || rights.takes("?DELETE"));
        list.disable("?CHANGE", true);
        Glo::DISCREPANCYALLOCATION() = net() - total.value();
    });
    list.on_open([&](suite::ListProcedure& l) {
        l.window().bind("?LOC:TOTAL_ALOKASI", &total);
        l.window().bind("?GLO:DISCREPANCYALLOCATION", &Glo::DISCREPANCYALLOCATION());
        l.add_filter("PMA.TrNo = " + db::quote(paying_no()));
        // Looked up once per opening; an empty result does not stop the list, it only makes each
        // later insert refuse.
        if (v.statement) journal_type = realized_journal_type();
        read_total();
        auto rows = allocation::has_form_rows(paying_no());
        if (!rows) rt::stop(af::FILEERROR());
        // An unknown answer counts as having form rows, which keeps Insert and Delete disabled.
        form_rows = rows.value_or(true);
    });
    list.on_call_update([&](suite::ListProcedure& l, rt::BYTE request) {
        if (request == suite::InsertRecord && v.statement && journal_type.empty()) {
            rt::message("Cannot allocate invoice because AR Realized Journal Type is not valid", "Error",
                        rt::Icon::Hand);
            return suite::RequestCancelled;
        }
        if (request == suite::DeleteRecord) {
            // The journal is tested first, as it needs only a ledger lookup; a row without a
            // journal number passes this test and goes on to the period check.
            const std::string journal(rt::clip(l.list().value("PMA:GLJournalNo").as_text()));
            if (allocation::journal_posted(journal)) {
                rt::message(
                    "Error : Cannot delete because paid invoice computer generated journal in G/L no. " +
                        journal + "|has been posted.",
                    "Delete Allocation", rt::Icon::Hand);
                return suite::RequestCancelled;
            }
            if (allocation::check_period(paying_no(), rt::clip(l.list().value("RPTA:TrNo").as_text())) == 1) {
                rt::message("Error : Cannot delete because this period is closed.", "Delete Allocation",
                            rt::Icon::Hand);
                return suite::RequestCancelled;
            }
        }
        // The chooser gets its request through this global and not as an argument, so it must be
        // set directly before the call.
        suite::GLOBALREQUEST() = request;
        if (v.statement)
            CHOOSE_FAR_ALLOCATED(entity, period);
        else
            CHOOSE_FAR_ALLOCATED2();
        // The response is copied before the refresh and the new total, so nothing those steps run
        // can change what is returned. The total is read again even when the form was cancelled.
        rt::BYTE response = suite::GLOBALRESPONSE();
        if (response == suite::RequestCompleted) l.list().view().refresh();
        read_total();
        return response;
    });
    list.run();
}

}  // namespace

void TAR_Allocated(std::string entity, rt::LONG period) {
    run_list(kStatement, std::move(entity), period);
}

void TAR_Allocated2() {
    // Entity and period are used only in the statement branch of run_list, so blanks are enough
    // here.
    run_list(kDocument, {}, 0);
}

}  // namespace debko
