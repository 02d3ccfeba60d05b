// advance_allocation_lists.cpp: the two lists of the advance allocations of
// one deduction line, as one table: TRPAdvAllocation (the line in RPT4 of the
// invoice in RPT, opened by fARInvoice; rows FromMovt 0) and TDPtopay (the
// line given by the customer advance list, its VARADVANCE row in the buffer;
// rows FromMovt 1, journal type checked). Each side changes only lines the
// other side has not started; the button states are decided once at opening.
// Rows are added through fTDPtopay_Transc / fTDPtopay and deleted here unless
// their journal is posted (or, from the advance side, their period is closed
// in the general ledger).
#include <string>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "debko/dict/classification.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "runtime/message.h"
#include "runtime/strings.h"
#include "suite/GETDETAILAPPROVED.h"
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

// Three bars between the four names plus 28 more make 31, which gives 32 slots; the six names and
// 26 bars of the payment schedule come to the same count.
const suite::RightsList kDocumentRights{
    "TRPAdvAllocation",
    "Access|Insert|Change|Delete" + std::string(28, '|'),
    {without("Insert").disable("?INSERT"), without("Change").disable("?CHANGE"),
     without("Delete").disable("?DELETE")}};
const suite::RightsList kAdvanceRights{
    "TDPtopay",
    "Access|Insert|Change|Delete" + std::string(28, '|'),
    {without("Insert").disable("?INSERT"), without("Change").disable("?CHANGE"),
     without("Delete").disable("?DELETE")}};

// All that differs between the two lists as plain data; where behaviour differs, run_list tests
// advance_side.
struct Variant {
    const char* procedure;
    bool advance_side;  // opened from the customer advance list
    const suite::RightsList* rights;
    const char* delete_title;
    const char* posted_text;
    // The last argument is the unallocated amount with its sign, negative while the deduction is
    // open.
    void (*form)(std::string, rt::LONG, rt::LONG, rt::REAL);
};
const Variant kDocument{
    "TRPAdvAllocation",
    false,
    &kDocumentRights,
    "Delete Allocation",
    "Error : Cannot delete because advance allocation computer generated journal in G/L no. ",
    fTDPtopay_Transc};
const Variant kAdvance{
    "TDPtopay",
    true,
    &kAdvanceRights,
    "Delete Advance Allocation",
    "Error : Cannot delete because allocated advance computer generated journal in G/L no. ",
    fTDPtopay};

suite::ListWindow advance_window(const Variant& v) {
    const std::string money = payment::money_picture();
    suite::ListWindow w;
    w.procedure = v.procedure;
    w.caption = "DP to pay...";
    w.head = {rt::prompt("Allocation Amount:"), rt::string("?LOC:AllocationAmount", money)};
    w.locator = false;
    w.sort = false;
    w.select_use = "";
    w.below = {rt::prompt("Allocated:"), rt::string("?LOC:Allocated", money), rt::prompt("Unallocated:"),
               rt::string("?LOC:Unallocated", money)};
    w.rights = v.rights;
    w.insert_text = "ADD";
    w.change_text = "Edit";
    w.delete_text = "Delete";
    w.tables = {&DUMMYTOTALS, &GLTRHDR, &QZPERIOD, &ARTABLENAMES, &GLJOURNALTYPE};
    auto& l = w.first();
    l.table = &RPADVALLOCATION;
    l.format = "60L(2)|M~Advance No~@s15@" +
               std::string(v.advance_side ? "56R(2)|M~Line No~@n-14@" : "28R(2)|M~Line No~@n3@") +
               "80R(2)|M~Allocated Amount~" + money +
               "@60L(2)|M~Journal No~@s15@40R(2)|M~Date Allocated~@d6-@";
    l.columns = {"RPA1:AdvTrNo", "RPA1:AdvLineNo", "RPA1:Amount", "RPA1:JournalNo", "RPA1:DateAllocated"};
    l.carried = {"RPA1:SiteID", "RPA1:Sys", "RPA1:LineNo", "RPA1:FromMovt"};
    // The joins from allocation to deduction line to document header exist to carry RPT:PeriodID,
    // which the delete check needs. The invoice list has no period check and does without them.
    if (v.advance_side) {
        l.carried.push_back("RPT:PeriodID");
        l.joins = {
            {&RPTRANSDTL,
             {{"RPT4:SiteID", "RPA1:SiteID"}, {"RPT4:Sys", "RPA1:Sys"}, {"RPT4:LineNo", "RPA1:LineNo"}}},
            {&RPTRANSHDR, {{"RPT:SiteID", "RPT4:SiteID"}, {"RPT:Sys", "RPT4:Sys"}}}};
    }
    return w;
}

// The allocation's realised-exchange journal type: a system type that is not a budget one.
bool journal_type_usable() {
    // The settings are read from the row with ID 1. A missing row, an empty journal type or a type
    // that is not on file all count as not usable.
    ART.ID = 1;
    if (!ARTABLENAMES.fetch("KEY1") || ART.RealizedJournalType.str().empty()) return false;
    GLJ.JournalType = ART.RealizedJournalType;
    return GLJOURNALTYPE.fetch("KEY1") && GLJ.System_ == 1 && GLJ.Budget_ == 0;
}

// A blank number means no journal and is answered without a read. A number whose header is not
// found counts as not posted, so it does not stop a delete.
bool journal_posted(std::string_view journal_no) {
    if (rt::clip(journal_no).empty()) return false;
    GLT6.JournalNo = std::string(rt::clip(journal_no));
    return GLTRHDR.fetch("INDEX_1") && GLT6.Posted == 1;
}

// The totals follow every event of the list.
class TotalsAtEveryEvent : public af::WindowComponent {
  public:
    // Wraps a callback as a window component, so the totals are read again on each field event and
    // each new selection, not only after an update.
    explicit TotalsAtEveryEvent(std::function<void()> fn) : fn_(std::move(fn)) {}
    void init(af::WindowManager&) override {}
    int take_field_event(int, int) override { return again(); }
    int take_new_selection(int) override { return again(); }
    void reset(bool) override {}

  private:
    // Returns go-on so that the event continues to the other handlers.
    int again() {
        fn_();
        return af::ResultGoOn;
    }
    std::function<void()> fn_;
};

// The key is copied out of the record buffers, because the forms opened from the list move those
// buffers.
struct Line {
    std::string site;
    rt::LONG sys = 0, line = 0;
};

// The handlers below capture these locals by reference, so the state they share lasts exactly as
// long as list.run().
void run_list(const Variant& v, Line key) {
    const suite::ListWindow window = advance_window(v);
    suite::ListProcedure list(window);
    rt::DECIMAL<19, 4> amount, allocated, unallocated;
    // False until opening has finished; read_totals uses it to tell a failure at opening from a
    // later one.
    bool opened = false;
    bool journal_type = false;
    // What the data forbids, kept apart from the rights so that on_apply can combine the two each
    // time rights are read.
    bool off_insert = false, off_change = false, off_delete = false;
    const std::vector<rt::Value> key_params{rt::Value::from_text(key.site), rt::Value::from_int(key.sys),
                                            rt::Value::from_int(key.line)};

    // Adds up the rows of both sides, since the query has no FromMovt condition. A deduction of
    // -500 with 200 allocated gives -300 unallocated, and the form then takes at most 300 more.
    auto read_totals = [&] {
        suite::SqlReply q({"DecimalResult"});
        if (!q.send("SELECT SUM(Amount) FROM DBA.RPADVALLOCATION WHERE SiteID = ? AND Sys = ? AND LineNo = ?",
                    key_params)) {
            // At opening the stop prompt; later the advance side goes on after the message.
            if (!opened || !v.advance_side) rt::stop(af::FILEERROR());
            rt::message(af::FILEERROR(), "", rt::Icon::None);
        } else {
            // Reached only when the query was sent; after a failure that goes on, the previous sum
            // stays and is used below.
            q.next();
            allocated = DUM.DecimalResult.value();
        }
        // The advance side works with two decimal places, both for the sum and for the result
        // below; the invoice side keeps what the fields hold.
        if (v.advance_side) allocated = allocated.value().rescale(2);
        unallocated = amount.value() + allocated.value();
        if (v.advance_side) unallocated = unallocated.value().rescale(2);
        list.window().display();
    };
    // own_only means rows entered from the invoice (FromMovt 0), whichever list is open. For the
    // advance side a true answer therefore means that the other side has started the line.
    auto exists = [&](bool own_only) {
        suite::SqlReply q;
        std::string sql = "SELECT 1 FROM DBA.RPADVALLOCATION WHERE SiteID = ? AND Sys = ? AND LineNo = ?";
        if (own_only) sql += " AND FromMovt = 0";
        if (!q.send(sql, key_params)) rt::stop(af::FILEERROR());
        return q.next() && DUM.LongResult == 1;
    };
    list.rights()->on_apply([&](const suite::WindowRights& rights) {
        // A button is off if either the data or the rights say so; a change of rights cannot
        // switch on what the data has switched off.
        list.disable("?INSERT", off_insert || rights.takes("?INSERT"));
        list.disable("?CHANGE", off_change || rights.takes("?CHANGE"));
        list.disable("?DELETE", off_delete || rights.takes("?DELETE"));
    });
    TotalsAtEveryEvent totals([&] { read_totals(); });
    list.add(totals);
    // The advance side's deduction row; a pick in the form leaves the advance in the buffer.
    const VARADVANCE_Record deduction = VARADV;
    list.on_open([&](suite::ListProcedure& l) {
        l.window().bind("?LOC:AllocationAmount", &amount);
        l.window().bind("?LOC:Allocated", &allocated);
        l.window().bind("?LOC:Unallocated", &unallocated);
        // Not limited by FromMovt, so rows entered from the other side are shown as well.
        l.add_filter("RPA1.SiteID = " + db::quote(key.site) + " AND RPA1.Sys = " + std::to_string(key.sys) +
                     " AND RPA1.LineNo = " + std::to_string(key.line));
        // Taken once, before the first read_totals, which adds the allocated sum to it.
        amount = v.advance_side ? VARADV.NetAmt.value() : RPT4.Taxable.value();
        read_totals();
        const bool any = exists(false);
        // The second query is needed only if the line has rows at all.
        const bool own = any && exists(true);
        if (v.advance_side) {
            journal_type = journal_type_usable();
            // Invoice rows on the line block adding and deleting here. An unusable journal type
            // does not grey the button; it is reported when the user tries to add.
            off_insert = off_delete = own;
            off_change = true;
        } else {
            // An approved or void invoice, or one with approved details, is locked.
            const bool locked = RPT.Approved == 1 || RPT.Void_ == 1 ||
                                suite::GETDETAILAPPROVED(RPT.SiteID.view(), RPT.Sys, "RP") == 1;
            // Three cases on the invoice side. Without rows, only the lock counts. With rows
            // solely from the advance side, all three buttons are off. With invoice rows, adding
            // and deleting follow the lock but changing is off, so one allocation on an open
            // invoice can be deleted and entered again, not edited.
            if (!any) {
                off_insert = off_change = off_delete = locked;
            } else if (!own) {
                off_insert = off_change = off_delete = true;
            } else {
                off_insert = off_delete = locked;
                off_change = true;
            }
        }
        // Set last, so that a failed query during opening still stops the list.
        opened = true;
    });
    list.on_call_update([&](suite::ListProcedure& l, rt::BYTE request) {
        if (request == suite::InsertRecord && v.advance_side && !journal_type) {
            rt::message("Cannot allocate invoice because AR Realized Journal Type is not valid", "Error",
                        rt::Icon::Hand);
            return suite::RequestCancelled;
        }
        if (request == suite::DeleteRecord) {
            // The journal number comes from the highlighted row, not from the RPA1 buffer.
            std::string journal(rt::clip(l.list().value("RPA1:JournalNo").as_text()));
            if (journal_posted(journal)) {
                // Padded to 15 characters for the message only, after the lookup has used the
                // clipped number.
                journal.resize(15, ' ');
                rt::message(std::string(v.posted_text) + journal + "|has been posted.", v.delete_title,
                            rt::Icon::Hand);
                return suite::RequestCancelled;
            }
            if (v.advance_side) {
                // The period is that of the document holding the deduction line. A period not on
                // file does not block the delete.
                QZP.PeriodID = static_cast<rt::LONG>(l.list().value("RPT:PeriodID").as_int());
                if (QZPERIOD.fetch("KEY1") && QZP.GLClosed != 0) {
                    rt::message("Error : Cannot delete because this period is closed.", v.delete_title,
                                rt::Icon::Hand);
                    return suite::RequestCancelled;
                }
            }
        }
        suite::GLOBALREQUEST() = request;
        // The form finds its document through VARADV and may leave a picked advance there, so the
        // deduction row is put back both before and after the call.
        if (v.advance_side) VARADV = deduction;
        v.form(key.site, key.sys, key.line, unallocated.value().to_double());
        if (v.advance_side) VARADV = deduction;
        const rt::BYTE response = suite::GLOBALRESPONSE();
        if (response == suite::RequestCompleted) l.list().view().refresh();
        // Read again even after a cancel, while the rows are refreshed only after a completed
        // request. The next form call depends on a current unallocated amount.
        read_totals();
        return response;
    });
    list.run();
}

}  // namespace

// Expects RPT4 on the deduction line and RPT on its invoice; the lock test in run_list reads RPT.
void TRPAdvAllocation() {
    run_list(kDocument, {RPT4.SiteID.str(), RPT4.Sys, RPT4.LineNo});
}

// Expects the VARADV buffer to hold the row that these arguments identify, since the allocation
// amount is taken from there.
void TDPtopay(std::string site, rt::LONG sys, rt::LONG line_no) {
    run_list(kAdvance, {std::move(site), sys, line_no});
}

}  // namespace debko
