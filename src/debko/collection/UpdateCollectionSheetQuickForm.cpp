// UpdateCollectionSheetQuickForm.cpp: the collection sheet window ("Collection
// Detail") of the run in ARC1: its lines by selection state with their counts,
// putting lines on the sheet or off it, the control total against what is
// recorded as paid, the refill of a confirmed run, and the payment step.
// Opened by TCollection; "Access" of "Collection Sheet" opens it; opens
// fPaidColResult. Writes ARCOLLECTIONDTL (Selected) and ARCOLLECTION (the
// control total after a payment).
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/collection/collection.h"
#include "debko/collection/line_rules.h"
#include "debko/collection/sheet.h"
#include "debko/collection/sheet_rights.h"
#include "debko/dict/classification.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_double_click.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Runs the working window of one collection run, where the user records a result for each line and
// puts lines on or off the sheet. window_def() lays the window out, and a Sheet object holds the
// state of one opening, its members bound to the window's fields. Selecting a row leads to load(),
// which copies the line into q_. save() checks q_, writes it, steps to the next row and posts a
// new selection, so load() runs again with some values carried over. Changes to selection or
// amounts are followed by count() or total() to renew the figures.
constexpr const char* kLines = "?LIST";
constexpr const char* kFilter = "?LOC:Filter";
constexpr const char* kCurrency = "?LOC:ControlTotalCcy";
constexpr const char* kControl = "?LOC:ControlTotalAmt";
constexpr const char* kControlGroup = "?ControlTotals";
constexpr const char* kSelectAll = "?SelectAll";
constexpr const char* kUnselectAll = "?UnselectAll";
constexpr const char* kPayment = "?CreatePayment";
constexpr const char* kRefresh = "?RefreshUnselected";
constexpr const char* kQuick = "?QuickUpdate";
constexpr const char* kCollStatus = "?LOC:CollStatus";
constexpr const char* kCollector = "?LOC:CollectorID";
constexpr const char* kCollectorLookup = "?LookupCollector";
constexpr const char* kResult = "?LOC:ResultStatus";
constexpr const char* kReceipt = "?LOC:ReceiptNo";
constexpr const char* kReceivedBy = "?LOC:ReceivedBy";
constexpr const char* kRemarks = "?LOC:Remarks";
constexpr const char* kReturnDate = "?LOC:ReturnDate";
constexpr const char* kPayGroup = "?PaymentGroup";
constexpr const char* kType = "?LOC:Type";
constexpr const char* kList = "?LOC:ListID";
constexpr const char* kListLookup = "?LookupList";
constexpr const char* kAmount = "?LOC:Amount";
constexpr const char* kPaidWith = "?LOC:PaidWith";
constexpr const char* kSave = "?SaveNext";
constexpr const char* kMinusUnallocated =
    "Cannot save collection detail that causes minus unallocated amount";
constexpr const char* kOtherCcy =
    "Cannot save collection detail whose currency other than control total currency";

// Four decimals when the setting is 4, two for any other value. window_def() puts the picture into
// a static definition, so it is settled the first time the window opens in a process.
const char* amount_picture() {
    return Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2";
}

// The setting is read at each call, so open(), save(), total() and payment() each ask for
// themselves instead of sharing a stored flag.
bool control_totals_on() {
    return suite::GETCONFIG("AR_CollRunUseControlTotalAmt", "G", "G", "1") == "1";
}

// Builds the whole layout as data. The list has no update buttons, because lines are changed
// through the quick-update area, the double click and the select buttons.
suite::ListWindow window_def() {
    suite::ListWindow w{.procedure = "UpdateCollectionSheetQuickForm",
                        .caption = "Collection Detail",
                        .sorts = {{"Invoice No", "ARC14:InvoiceNo"}},
                        .update_buttons = false,
                        .select_use = "",
                        .tables = {&ARCOLLECTION, &ARGLGROUPDTL, &CACONTRAACCLIST, &DUMMYTOTALS, &QZCURRENCY},
                        .rights = &kCollectionSheetRights};
    w.above = {rt::prompt("Day To Collect:"),
               rt::string("?ARC1:CollectionDate", "@d6-"),
               rt::prompt("Total Selected Invoice :"),
               rt::string("?LOC:TotalSelected", "@n-14"),
               rt::prompt("Total Downloaded Invoice :"),
               rt::string("?LOC:TotalDownloaded", "@n-14"),
               rt::prompt("Total Unselected Invoice :"),
               rt::string("?LOC:TotalUnselected", "@n-14"),
               rt::drop_list(kFilter, "", "Selected|#1|Unselected|#3|Downloaded|#4|All|#2")};
    const std::string money = amount_picture();
    auto& l = w.first();
    l.table = &ARCOLLECTIONDTL;
    l.format =
        "12L(2)|MI~S~@s1@100L(2)|M~Collector~@s25@50R(2)|M~TrDate~L@d6-@65L(2)|M~Invoice No~@s15@"
        "100L(2)|M~Manual Ref.~@s25@50R(2)|M~Due Date~L@d6-@45L(2)|M~Cust ID~@s10@"
        "200L(2)|M~Customer Name~@s50@20L(2)|M~Ccy~@s3@80R(2)|M~Amount~L" +
        money + "@80R(2)|M~Outstanding~L" + money + "@80R(2)|M~Unapprove Payment~L" + money +
        "@80L(2)|M~Result Status~@s19@80L(2)|M~Status~@s19@65L(2)|M~Receipt No~@s15@"
        "50L(2)|M~Received By~@s12@200L(2)|M~Remarks~@s50@50R(2)|M~Return Date~L@d6-@";
    // These eighteen names follow the format's columns one for one. The first has to stay the
    // Selected column, since the icon for the selection state is set on column 1.
    l.columns = {"ARC14:Selected",        "ARCL:Name_",          "RPT:TrDate",       "ARC14:InvoiceNo",
                 "RPT:TrManualRef",       "RPP:DueDate",         "ARC7:CustID",      "ARC7:CustName",
                 "RPT:CurrencyID",        "RPP:Amount",          "vAR6:Discrepancy", "vAR6:UnapprovePayment",
                 "vAR6:ResultStatusDesc", "vAR6:CollStatusDesc", "ARC14:ReceiptNo",  "ARC14:ReceivedBy",
                 "ARC14:Remarks",         "ARC14:ReturnDate"};
    // Fields a row holds without showing them. load() and toggle() read ARC14:SchNo from the
    // selected row to find the line, so it cannot be dropped here.
    l.carried = {"ARC14:SiteID", "ARC14:Sys", "ARC14:SchNo", "ARC14:CollStatus", "ARC14:ResultStatus"};
    // The open figures come through the lines' view: an outer-joined open
    // invoice view would be built whole before the first page.
    l.joins = {
        {&RPTRANSHDR, {{"RPT:TrNo", "ARC14:InvoiceNo"}}},
        {&ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}}},
        {&RPPMTSCH, {{"RPP:SiteID", "RPT:SiteID"}, {"RPP:Sys", "RPT:Sys"}, {"RPP:No_", "ARC14:SchNo"}}},
        {&ARCOLLECTOR, {{"ARCL:CollectorID", "ARC14:CollectorID"}}},
        {&VARCOLLECTIONDTL,
         {{"vAR6:siteId", "ARC14:SiteID"},
          {"vAR6:sys", "ARC14:Sys"},
          {"vAR6:InvoiceNo", "ARC14:InvoiceNo"},
          {"vAR6:SchNo", "ARC14:SchNo"}}}};
    // The number after # in a drop list is the value stored and tested in the code. The result
    // list is not in number order: Partial Paid is 4 and Paid is 3, and both open the payment
    // group.
    w.below = {
        rt::group(
            kControlGroup, "",
            {rt::prompt("Control Total Amount:"), rt::drop_list(kCurrency, "", ""),
             rt::entry(kControl, money), rt::prompt("Total Allocated:"),
             rt::string("?LOC:ControlTotalCcy:Allocated", "@s3"), rt::string("?LOC:TotalAllocated", money),
             rt::prompt("Unallocated:"), rt::string("?LOC:ControlTotalCcy:Unallocated", "@s3"),
             rt::string("?LOC:Unallocated", money)}),
        rt::group(kQuick, "Quick Update",
                  {rt::prompt(" Invoice:"),
                   rt::string("?LOC:InvoiceNo", "@s15"),
                   rt::prompt(" Sch No:"),
                   rt::string("?LOC:SchNo", "@n-14"),
                   rt::prompt("Collect Status"),
                   rt::drop_list(kCollStatus, "", "To Submit|#1|To Collect|#2"),
                   rt::prompt("Collector"),
                   rt::entry(kCollector, "@s20"),
                   rt::button(kCollectorLookup, "..."),
                   rt::string("?LOC:CollectorName", "@s25"),
                   rt::prompt("Result Status"),
                   rt::drop_list(kResult, "",
                                 "Open|#0|Rejected Submission|#1|Collection Receipt|#2|Unpaid|#5|Partial "
                                 "Paid|#4|Paid|#3"),
                   rt::prompt("Receipt No:"),
                   rt::entry(kReceipt, "@s15"),
                   rt::prompt("Received By:"),
                   rt::entry(kReceivedBy, "@s11"),
                   rt::prompt("Remarks"),
                   rt::entry(kRemarks, "@s50"),
                   rt::prompt("Returned Date"),
                   rt::entry(kReturnDate, "@d6-"),
                   rt::group(kPayGroup, "",
                             {rt::prompt("Type:"), rt::drop_list(kType, "", "Cash|#1|Bank|#2|AR Checks|#3"),
                              rt::prompt("Contra List ID:"), rt::entry(kList, "@s10"),
                              rt::button(kListLookup, "..."), rt::prompt("Amount:"),
                              rt::entry(kAmount, money), rt::string("?LOC:InvoiceCcy", "@s3")}),
                   rt::prompt("Paid with:", "?PaidWith:Prompt"),
                   rt::string(kPaidWith, "@s255"),
                   rt::button(kSave, "Save changes and go to the next row (F11)")
                       .tip("Press F11 Key")
                       .key(rt::key::F11)}),
        rt::group("?SelectAllGroup", "", {rt::button(kSelectAll, "&Select All")}),
        rt::group("?UnselectAllGroup", "", {rt::button(kUnselectAll, "&Unselect All")})};
    w.buttons = {{kPayment, "Create &Payment Receipt"}, {kRefresh, "Refresh Unselected"}};
    return w;
}

// Shows FILEERROR() when it has text and ERROR_TEXT() otherwise, with the caller's prefix in front
// to tell which step failed.
void file_error(const std::string& prefix = {}, const char* title = "File Error") {
    rt::message(prefix + (af::FILEERROR().empty() ? af::ERROR_TEXT() : af::FILEERROR()), title,
                rt::Icon::Hand);
}

// State and actions of one opening of the window. The window is bound to the addresses of its
// members, so an object must stay where it is, and the ListProcedure it refers to must outlive it.
class Sheet {
  public:
    explicit Sheet(suite::ListProcedure& l) : l_(l) {}

    void bind() {
        auto& w = l_.window();
        w.bind(kFilter, &filter_);
        w.bind("?LOC:TotalSelected", &counts_.selected);
        w.bind("?LOC:TotalUnselected", &counts_.unselected);
        w.bind("?LOC:TotalDownloaded", &counts_.downloaded);
        w.bind(kCurrency, &currency_);
        // The drop list and both currency labels share one variable, so the labels follow the
        // chosen currency without any copying.
        w.bind("?LOC:ControlTotalCcy:Allocated", &currency_);
        w.bind("?LOC:ControlTotalCcy:Unallocated", &currency_);
        w.bind(kControl, &control_);
        w.bind("?LOC:TotalAllocated", &allocated_);
        w.bind("?LOC:Unallocated", &unallocated_);
        w.names().bind("ARC1:CollectionDate", &ARC1.CollectionDate);
        w.bind("?LOC:InvoiceNo", &q_.invoice);
        w.bind("?LOC:SchNo", &q_.sch);
        w.bind(kCollStatus, &q_.coll_status);
        w.bind(kCollector, &q_.collector);
        w.bind("?LOC:CollectorName", &q_.collector_name);
        w.bind(kResult, &q_.result);
        w.bind(kReceipt, &q_.receipt);
        w.bind(kReceivedBy, &q_.received_by);
        w.bind(kRemarks, &q_.remarks);
        w.bind(kReturnDate, &q_.return_date);
        w.bind(kType, &q_.type);
        w.bind(kList, &q_.list);
        w.bind(kAmount, &q_.amount);
        w.bind("?LOC:InvoiceCcy", &q_.currency);
        w.bind(kPaidWith, &q_.paid_with);
    }

    // Sets the window up for one run. The run is taken from ARC14, so the caller must have SiteID
    // and Sys in that buffer. ARC1 is then read again from the database, because the confirm and
    // void states below depend on it.
    void open() {
        site_ = ARC14.SiteID.str();
        sys_ = ARC14.Sys;
        ARC1.SiteID = site_;
        ARC1.Sys = sys_;
        ARCOLLECTION.fetch("PK");
        if (control_totals_on()) {
            currency_ = ARC1.ControlTotalCcy.str();
            // The saved pair remembers what the row holds, and save() writes the control total
            // only when the screen differs from it. A run with a blank currency shows CCY1 while
            // the saved currency stays blank, so the first save stores the currency even if nobody
            // touched the field.
            saved_currency_ = ARC1.ControlTotalCcy.str();
            control_ = ARC1.ControlTotalAmt;
            saved_amount_ = ARC1.ControlTotalAmt.value();
            if (rt::clip(currency_.str()).empty()) {
                currency_ = Glo::CCY1().str();
                control_ = 0;
            }
            total();
        } else {
            l_.hide(kControlGroup);
        }
        l_.add_filter("ARC14.SiteID = " + db::quote(site_) + " AND ARC14.Sys = " + std::to_string(sys_));
        // The list starts on all lines. It is still being opened here, so no reload is asked for.
        set_filter(2, false);
        count();
        // Confirming a run closes the two select buttons and brings up the refresh button, which
        // an unconfirmed run does not show.
        const bool confirmed = ARC1.Confirm == 1;
        l_.disable(kSelectAll, confirmed);
        l_.disable(kUnselectAll, confirmed);
        l_.hide(kRefresh, !confirmed);
        // On a void run the whole quick-update group is closed at once, whatever load() later does
        // with the single fields.
        if (ARC1.Void_ == 1) l_.disable(kQuick);
        // Settings are read from the row with ID 1. AR Checks is offered when NoARChecks is 0 and
        // both configuration values match. If the row cannot be read, the three choices from
        // window_def() stand.
        ART.ID = 1;
        if (ARTABLENAMES.fetch("KEY1")) {
            const bool cheques = ART.NoARChecks == 0 && suite::GETCONFIG("CA_DefAcc", "G", "G", "1") == "1" &&
                                 suite::GETCONFIG("CA:OneCheck", "G", "G", "1") == "2";
            l_.window()[kType].set_choices(cheques ? "Cash|#1|Bank|#2|AR Checks|#3" : "Cash|#1|Bank|#2");
        }
    }

    // ---- the quick-update area ----

    // The area's fields in the order Enter walks them.
    static constexpr const char* kEnterOrder[] = {kCollStatus, kCollector,  kResult, kReceipt, kReceivedBy,
                                                  kRemarks,    kReturnDate, kType,   kList,    kAmount};

    // An alerted key arrives as an AlertKey event, which the field handlers pass to enter_from().
    // A field added to kEnterOrder is covered here and there without further work.
    void alert_enter() {
        auto& w = l_.window();
        for (const char* use : kEnterOrder) w.alert(w.number_of(use), rt::key::Enter);
    }

    // Enter in a field of the area: the next field, an open result going
    // straight to the save button; a field closed for the line passes on.
    void enter_from(const char* use) {
        auto& w = l_.window();
        const auto* end = std::end(kEnterOrder);
        const std::string_view from = use;
        // The names are compared as text, not as pointers, so any equal string finds its place. A
        // name outside the list does nothing.
        const auto* at = std::find_if(std::begin(kEnterOrder), end, [&](const char* u) { return from == u; });
        if (at == end) return;
        ++at;
        if (from == kResult && q_.result == 0) at = end;
        // With the result Unpaid (5), Enter in the result field passes over Receipt No and
        // Received By, which result_rule() has closed, and lands on Remarks.
        for (; at != end; ++at)
            if (w[*at].usable()) return w.select(*at);
        if (w[kSave].usable()) w.select(kSave);
    }

    // The locator accepted over no lines: nothing is loaded in the area.
    void located() {
        if (l_.list().records() == 0) clear_area();
    }

    // Brings the selected line into the quick-update area. It reads the line again from the table
    // instead of trusting the list's copy, then fills q_ in one of three ways: left alone for the
    // same line, carried over from the last save, or taken from the line itself. With no row, or a
    // line that is no longer there, the area is cleared.
    void load() {
        if (l_.list().records() == 0 || l_.list().selected() < 1) return clear_area();
        const std::string invoice = l_.list().value("ARC14:InvoiceNo").as_text();
        const auto sch = static_cast<rt::LONG>(l_.list().value("ARC14:SchNo").as_int());
        const long row = l_.list().selected();
        // A reload of the list can select the same line again. Without this test, values typed but
        // not yet saved would be overwritten.
        const bool same = q_.loaded && rt::clip(q_.invoice.view()) == rt::clip(invoice) && q_.sch == sch;
        ARC14.SiteID = site_;
        ARC14.Sys = sys_;
        ARC14.InvoiceNo = invoice;
        ARC14.SchNo = sch;
        if (!ARCOLLECTIONDTL.fetch("PK")) return clear_area();
        open_ = line_rules::open_amount(invoice, sch);
        // read_invoice() looks the invoice up by RPT.TrNo, so this is set first. It must also run
        // before propose_list(), which relies on the customer and currency it finds.
        RPT.TrNo = invoice;
        read_invoice();
        if (same && !carry_) return enable_area();
        q_.loaded = true;
        q_.invoice = invoice;
        q_.sch = sch;
        // After a save, the next line starts with the status, result and type just saved, but with
        // its own collector and its whole open amount. The type is set before propose_list() is
        // called, because the account it checks depends on the type.
        if (carry_ && !same) {
            q_.coll_status = kept_.coll_status;
            q_.result = kept_.result;
            q_.type = kept_.type;
            q_.collector = ARC14.CollectorID.str();
            q_.list = propose_list();
            q_.amount = open_;
        } else if (!carry_) {
            // Reached when nothing is carried. When a save on the last row leaves the selection
            // where it was, neither branch runs, and the values just saved stay on screen.
            q_.coll_status = ARC14.CollStatus;
            q_.collector = ARC14.CollectorID.str();
            q_.result = ARC14.ResultStatus;
            q_.type = ARC14.Type_;
            q_.list = ARC14.ListID.str();
            q_.amount = ARC14.Amount;
        }
        // The carry serves one load, so a row the user then clicks shows its own values.
        carry_ = false;
        q_.collector_name = collector_name(q_.collector.str());
        current_payment_type() = q_.type;
        q_.receipt = ARC14.ReceiptNo.str();
        q_.received_by = ARC14.ReceivedBy.str();
        q_.remarks = ARC14.Remarks.str();
        q_.return_date = ARC14.ReturnDate;
        q_.currency = invoice_currency_;
        // Runs after both branches, so a type, list and amount carried or read for a line that is
        // neither Paid nor Partial Paid are emptied here.
        result_rule();
        paid_with(invoice, sch);
        (void)row;
        enable_area();
    }

    // Resetting q_ also drops its loaded flag, so the next load() fills the area even if it lands
    // on the same line. The payment fields close with their group.
    void clear_area() {
        q_ = Quick{};
        current_payment_type() = 0;
        l_.hide("?PaidWith:Prompt");
        l_.hide(kPaidWith);
        for (const char* c : {kCollStatus, kCollector, kCollectorLookup, kResult, kReceipt, kReceivedBy,
                              kRemarks, kReturnDate, kPayGroup, kSave})
            l_.disable(c);
        l_.window().display();
    }

    // Opens the area by what is still owed on the line. With an open amount of zero its fields
    // stay closed, and the control total is closed with them.
    void enable_area() {
        const bool open = !open_.is_zero();
        for (const char* c : {kCollStatus, kCollector, kCollectorLookup, kResult, kReceipt, kReceivedBy,
                              kRemarks, kReturnDate})
            l_.disable(c, !open);
        l_.disable(kControl, !open);
        // A downloaded line, or one already paid out, is only looked at.
        l_.disable(kSave, !open || ARC14.Selected == 2 || !rt::clip(ARC14.PaymentNo.view()).empty());
        // The loop above has just opened Receipt No and Received By, so the rule is applied again
        // to close them for Unpaid. Passing false keeps the type, list and amount as typed.
        if (open) result_rule(false);
        l_.window().display();
    }

    // Finds the currency and customer of the invoice in RPT.TrNo and puts them into both the
    // members and the RPT buffer. A missing row or a null gives an empty text, so values of the
    // previous line do not linger.
    void read_invoice() {
        auto v = af::connection().query_value("SELECT CurrencyID FROM DBA.RPTRANSHDR WHERE TrNo = ?",
                                              {rt::Value::from_text(RPT.TrNo.str())});
        invoice_currency_ = v && !v->is_null() ? std::string(rt::clip(v->as_text())) : "";
        auto c = af::connection().query_value("SELECT CustID FROM DBA.RPTRANSHDR WHERE TrNo = ?",
                                              {rt::Value::from_text(RPT.TrNo.str())});
        customer_ = c && !c->is_null() ? std::string(rt::clip(c->as_text())) : "";
        RPT.CurrencyID = invoice_currency_;
        RPT.CustID = customer_;
    }

    // An unknown code and a collector without a name both give an empty text. save() needs to tell
    // them apart and asks a second question for that.
    static std::string collector_name(const std::string& id) {
        auto v = af::connection().query_value("SELECT Name_ FROM DBA.ARCOLLECTOR WHERE CollectorID = ?",
                                              {rt::Value::from_text(id)});
        return v && !v->is_null() ? v->as_text() : "";
    }

    // The GL account a payment type books against for the line's customer in the run's entity; 0 without one.
    rt::LONG account_for(rt::SHORT type) const {
        // Type 3, AR Checks, reads the deferred payment column, and other types read AR_Acc. The
        // column comes from these two literals, while customer and entity are passed as
        // parameters.
        auto v = af::connection().query_value(
            std::string("SELECT ") + (type == 3 ? "g.AR_DEFERREDPMT" : "g.AR_Acc") +
                " FROM DBA.ARGLGROUPDTL g JOIN DBA.ARCUSTOMER c ON c.GL_GroupID = g.ID WHERE c.CustID = ? "
                "AND "
                "g.EntityID = ?",
            {rt::Value::from_text(customer_), rt::Value::from_text(ARC1.EntityID.str())});
        return v && !v->is_null() ? static_cast<rt::LONG>(v->as_int()) : 0;
    }

    // Offers the contra list of the last save if it fits this line too. The GL account must be the
    // same, and if that account is bound to one currency the invoice currency must be the same as
    // well. After a USD line, a EUR line on such an account gets a blank list, and save() will ask
    // for one.
    std::string propose_list() const {
        const rt::LONG account = account_for(q_.type);
        // Zero means no account was found. It is turned away by itself, since two lines without an
        // account would otherwise count as a match.
        if (account == 0 || account != kept_.account) return "";
        auto one = af::connection().query_value("SELECT OneCurrency_ FROM DBA.GLCOA WHERE COAID = ?",
                                                {rt::Value::from_int(account)});
        if (!one) return "";
        // A null counts as 0, not bound to a currency. A value other than 0 or 1 gives no
        // proposal.
        const auto bound = one->is_null() ? 0 : one->as_int();
        if (bound == 0 || (bound == 1 && invoice_currency_ == kept_.currency)) return kept_.list;
        return "";
    }

    // Lists the documents allocated to this schedule, joined with commas, such as "R1, R2". The
    // Void_ tests stand in the join conditions, so a void document comes back as an empty number
    // and is skipped below. When nothing is found or the query fails, the label and the text are
    // hidden.
    void paid_with(const std::string& invoice, rt::LONG sch) {
        suite::SqlReply q({"DUM:TextResult"});
        std::string text;
        if (!q.send(
                "SELECT COALESCE(d.TRNo, e.TRNo) FROM DBA.RPPmtAllocation a JOIN DBA.RPPmtSch b ON "
                "a.SchSiteID = b.SiteID AND a.SchSys = b.Sys AND a.SchNo_ = b.No_ JOIN DBA.RPTransHdr c ON "
                "c.SiteID = b.SiteID AND c.Sys = b.Sys LEFT JOIN DBA.CATRHdr d ON d.SiteID = a.SiteID AND "
                "d.CATRSys = a.CATRSys AND d.Void_ = 0 LEFT JOIN DBA.RPTransHdr e ON e.TRNo = a.TRNo AND "
                "e.Void_ = 0 WHERE c.TRNo = ? AND a.SchNo_ = ? ORDER BY 1",
                {rt::Value::from_text(invoice), rt::Value::from_int(sch)})) {
            rt::message("File Error = " + af::FILEERROR(), "File Error", rt::Icon::Hand);
        } else {
            while (q.next())
                if (!rt::clip(DUM.TextResult.view()).empty())
                    text += (text.empty() ? "" : ", ") + std::string(rt::clip(DUM.TextResult.view()));
        }
        q_.paid_with = text;
        l_.hide("?PaidWith:Prompt", text.empty());
        l_.hide(kPaidWith, text.empty());
    }

    // Fits the area to the chosen result: Unpaid closes the receipt fields, and only Paid and
    // Partial Paid open the payment group. With clear false it leaves type, list, amount and the
    // cursor alone, which enable_area() needs so as not to disturb a line being edited.
    void result_rule(bool clear = true) {
        const bool unpaid = q_.result == 5;
        l_.disable(kReceipt, unpaid);
        l_.disable(kReceivedBy, unpaid);
        const bool paid = q_.result == 3 || q_.result == 4;
        l_.disable(kPayGroup, !paid);
        if (!paid && clear) {
            q_.type = 0;
            q_.list = "";
            q_.amount = 0;
        }
        // The collect status follows the result: 0 and 1 give To Submit (1), and 2 to 5 give To
        // Collect (2).
        q_.coll_status = q_.result > 1 ? 2 : 1;
        current_payment_type() = q_.type;
        if (unpaid && clear) l_.window().select(l_.window().number_of(kRemarks));
    }

    // The rule runs first to open or empty the payment group, then a paid result proposes Cash and
    // the whole open amount. type_chosen() comes last, so that a list picked for AR Checks is
    // dropped when the type turns to Cash.
    void result_chosen() {
        result_rule();
        if (q_.result == 3 || q_.result == 4) {
            q_.type = 1;
            q_.amount = open_;
            type_chosen();
        }
        l_.window().display();
    }

    // The collector's code, typed or by its button: the picker opens on it and
    // what it picks stands, with its name; a cancelled pick clears both.
    void collector_entered() {
        ARCL.CollectorID = q_.collector.str();
        // The picker takes its request from this global, so it is set right before the call, and
        // the response is read right after it. The fetch then reads the picked collector for its
        // name.
        suite::GLOBALREQUEST() = suite::SelectRecord;
        SelectCollector();
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted && ARCOLLECTOR.fetch("ARCollector")) {
            q_.collector = ARCL.CollectorID.str();
            q_.collector_name = ARCL.Name_.str();
        } else {
            q_.collector = "";
            q_.collector_name = "";
        }
        l_.window().display();
    }

    // A typed contra list that exists stands; one that does not opens the
    // picker, and without a pick the cursor goes back. The button always picks.
    void list_entered(bool button) {
        auto& w = l_.window();
        if (!button) {
            // An emptied field is accepted without opening the picker. save() still asks for a
            // list when the result is a paid one.
            if (rt::clip(q_.list.view()).empty()) return;
            auto v = af::connection().query_value("SELECT COUNT(*) FROM DBA.CACONTRAACCLIST WHERE ListID = ?",
                                                  {rt::Value::from_text(q_.list.str())});
            if (v && v->as_int() > 0) return;
        }
        CAC5.ListID = q_.list.str();
        suite::GLOBALREQUEST() = suite::SelectRecord;
        Select_CAL_ar();
        // Cancelling after the button leaves the list as it was, while cancelling after an unknown
        // code sends the cursor back to the field.
        if (suite::GLOBALRESPONSE() == suite::RequestCompleted) {
            q_.list = CAC5.ListID.str();
            w.display();
        } else if (!button) {
            w.select(w.number_of(kList));
        }
    }

    // Empties the contra list when the type crosses between AR Checks and the others, because
    // account_for() uses a different account on each side. Cash to Bank keeps the list, and Bank
    // to AR Checks clears it.
    void type_chosen() {
        // The former type has to be read before the shared value is overwritten below. load() and
        // result_rule() keep that value in step with q_.
        const rt::SHORT before = current_payment_type();
        if (!rt::clip(q_.list.view()).empty() && q_.type != before &&
            ((before != 3 && q_.type == 3) || (before == 3 && q_.type != 3)))
            q_.list = "";
        current_payment_type() = q_.type;
        l_.window().display();
    }

    // An amount above what is open is replaced by the open amount after a warning, and the cursor
    // returns to the field. With 500 open, typing 600 leaves 500.
    void amount_entered() {
        if (line_rules::above_open(q_.amount.value(), open_)) {
            rt::message(line_rules::kAboveOpen, "Warning", rt::Icon::Exclamation);
            q_.amount = open_;
            l_.window().select(l_.window().number_of(kAmount));
        }
        l_.window().display();
    }

    // Checks the area, writes the line and moves on to the next row. A check that fails puts the
    // cursor in the field concerned and leaves before anything is written. ARC14 must still hold
    // the line as load() read it, since its stored result and amount are used below.
    void save() {
        auto& w = l_.window();
        const bool on = control_totals_on();
        if (on && rt::clip(currency_.str()).empty()) return w.select(w.number_of(kCurrency));
        // An empty name may belong to a collector that exists, so the code is refused only when
        // the second query finds no row.
        if (collector_name(q_.collector.str()).empty() &&
            !af::connection().query_value("SELECT 1 FROM DBA.ARCOLLECTOR WHERE CollectorID = ?",
                                          {rt::Value::from_text(q_.collector.str())}))
            return w.select(w.number_of(kCollector));
        // A collection receipt must name both the receipt and the person who received it.
        if (q_.result == 2) {
            if (rt::clip(q_.receipt.view()).empty()) return w.select(w.number_of(kReceipt));
            if (rt::clip(q_.received_by.view()).empty()) return w.select(w.number_of(kReceivedBy));
        }
        if (q_.result == 3 || q_.result == 4) {
            if (on && rt::clip(currency_.str()) != rt::clip(invoice_currency_)) {
                rt::message(kOtherCcy, "Warning", rt::Icon::Exclamation);
                // The result falls back to the stored one, unless that is itself a paid result, in
                // which case it becomes Open. A stored 5 returns to 5, and a stored 3 gives 0.
                q_.result = ARC14.ResultStatus == 3 || ARC14.ResultStatus == 4 ? 0 : ARC14.ResultStatus;
                result_rule();
                w.display();
                return;
            }
            if (q_.type == 0) return w.select(w.number_of(kType));
            if (rt::clip(q_.list.view()).empty()) return w.select(w.number_of(kList));
            if (q_.amount.value().is_zero()) return w.select(w.number_of(kAmount));
            // The line's stored amount is taken out before the new one is added, or a second save
            // of a line would count it twice. With a control total of 1000, 800 allocated and 100
            // stored, entering 300 gives exactly 1000 and passes, while 350 gives 1050 and is
            // refused.
            if (on && allocated_.value() - ARC14.Amount.value() + q_.amount.value() > control_.value()) {
                rt::message(kMinusUnallocated, "Warning", rt::Icon::Exclamation);
                return w.select(w.number_of(kAmount));
            }
        }
        // The final result is worked out from the amount against the open figure, so it may differ
        // from the one picked. It is this outcome that is stored and carried to the next line.
        q_.result = line_rules::result_for(q_.result, q_.amount.value(), open_);
        auto& conn = af::connection();
        try {
            // The control total and the line are written in one transaction, so they are committed
            // together.
            db::Transaction tx(conn);
            if (on && (currency_.str() != saved_currency_ || control_.value() != saved_amount_)) {
                conn.execute(
                    "UPDATE DBA.ARCollection SET ControlTotalCcy = ?, ControlTotalAmt = ? WHERE SiteID = ? "
                    "AND Sys = ?",
                    {rt::Value::from_text(currency_.str()), rt::Value::from_decimal(control_.value()),
                     rt::Value::from_text(site_), rt::Value::from_int(sys_)});
                saved_currency_ = currency_.str();
                saved_amount_ = control_.value();
            }
            // The PaymentNo condition leaves a line that already has a payment untouched, with
            // null counted as empty. A return date of 0 is stored as the run's collection date.
            conn.execute(
                "UPDATE DBA.ARCollectionDtl SET CollStatus = ?, CollectorID = ?, ResultStatus = ?, ReceiptNo "
                "= ?, "
                "ReceivedBy = ?, Remarks = ?, ReturnDate = ?, Type_ = ?, ListID = ?, Amount = ? WHERE SiteID "
                "= ? "
                "AND Sys = ? AND InvoiceNo = ? AND SchNo = ? AND COALESCE(PaymentNo, '') = ''",
                {rt::Value::from_int(q_.coll_status), rt::Value::from_text(q_.collector.str()),
                 rt::Value::from_int(q_.result), rt::Value::from_text(q_.receipt.str()),
                 rt::Value::from_text(q_.received_by.str()), rt::Value::from_text(q_.remarks.str()),
                 rt::Value::from_date(q_.return_date != 0 ? q_.return_date : ARC1.CollectionDate),
                 rt::Value::from_int(q_.type), rt::Value::from_text(q_.list.str()),
                 rt::Value::from_decimal(q_.amount.value()), rt::Value::from_text(site_),
                 rt::Value::from_int(sys_), rt::Value::from_text(q_.invoice.str()),
                 rt::Value::from_int(q_.sch)});
            tx.commit();
        } catch (const db::DbError& e) {
            rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
            return;
        }
        // Comes after the commit so that the sum is taken from the amounts now stored.
        total();
        // Taken while customer_ and invoice_currency_ still belong to the saved line, because the
        // next load() replaces them and the account would then be another customer's.
        kept_ =
            Kept{q_.coll_status, q_.result, q_.type, q_.list.str(), account_for(q_.type), invoice_currency_};
        carry_ = true;
        // The row number is noted before the reload and used after it. Saving row 4 of 10 selects
        // row 5, and saving row 10 stays there.
        const long row = l_.list().selected();
        l_.list().RESET(1);
        if (row < l_.list().records()) l_.list().select(row + 1);
        // Posting the selection is what brings load() in for the new row, with carry_ already set.
        l_.window().post(rt::event::NewSelection, l_.list().list_control());
        w.select(w.number_of(kResult));
    }

    // Chooses the lines by their Selected value: choice 1 asks for 1, choice 3 for 0, choice 4 for
    // 2 and 3, and choice 2, like other numbers, for 0, 1 and 2. A repeated value, as in "1, 1,
    // 1", just fills the three places and selects the same lines as one.
    void set_filter(rt::BYTE choice, bool reload = true) {
        filter_ = choice;
        const char* values = choice == 1   ? "1, 1, 1"
                             : choice == 3 ? "0, 0, 0"
                             : choice == 4 ? "2, 3, 2"
                                           : "0, 1, 2";
        l_.list().SETWHERECLAUSE(std::string("ARC14.Selected IN (") + values + ")");
        if (reload) {
            l_.list().RESET(1);
            l_.window().post(rt::event::Accepted, l_.list().list_control());
        }
    }

    // An empty reply means the count failed. The message is shown and the former figures stay on
    // screen.
    void count() {
        auto c = sheet::count(site_, sys_);
        if (!c) return file_error("CalculateTotal ROUTINE  = ", "");
        counts_ = *c;
        l_.window().display();
    }

    // Renews the allocated sum in the chosen currency and the remainder from it. It does nothing
    // while control totals are switched off.
    void total() {
        if (!control_totals_on()) return;
        auto t = sheet::total_allocated(site_, sys_, currency_.view());
        if (!t) return file_error();
        allocated_ = *t;
        // Once something is allocated the currency is locked, since the allocated sum is counted
        // in that currency. It opens again when the sum returns to zero.
        l_.disable(kCurrency, !t->is_zero());
        unallocated_ = control_.value() - allocated_.value();
        l_.window().display();
    }

    // Accepts a new control total that covers what is allocated, and otherwise puts the former one
    // back.
    void control_changed() {
        if (control_.value() >= allocated_.value()) return total();
        rt::message(sheet::kBelowAllocated, "Warning", rt::Icon::Exclamation);
        // unallocated_ changes nowhere but in total(), so it still reflects the former control
        // total. With 600 allocated and 400 unallocated, typing 500 is refused and 600 + 400
        // restores 1000.
        control_ = allocated_.value() + unallocated_.value();
        l_.window().select(l_.window().number_of(kControl));
        l_.window().display();
    }

    // Puts the selected line on the sheet or takes it off, by double click. It tests Confirm
    // itself, because a confirmed run closes the select buttons but not the list.
    void toggle() {
        if (ARC1.Confirm != 0 || l_.list().records() == 0 || l_.list().selected() < 1) return;
        const std::string invoice = l_.list().value("ARC14:InvoiceNo").as_text();
        const auto sch = static_cast<rt::LONG>(l_.list().value("ARC14:SchNo").as_int());
        // The reply has three outcomes: empty for a failed query, true for a line that may not be
        // toggled, and false to go on. Testing it without the star asks just whether the query
        // worked.
        auto refilled = sheet::has_entry_time(site_, sys_, invoice, sch);
        if (!refilled) return file_error();
        if (*refilled) {
            rt::message(sheet::kEntryTime, "Warning", rt::Icon::Hand);
            return;
        }
        if (!sheet::toggle(site_, sys_, invoice, sch)) file_error("Update DBA.ARCollectionDtl ");
        // The list is reloaded even after a failed update, so it shows what is really stored.
        l_.list().RESET(1);
        l_.window().post(rt::event::NewSelection, l_.list().list_control());
        count();
        total();
    }

    // Selects or unselects all lines of the run in one step. After a failure the figures and the
    // list are still renewed from the database.
    void all(bool on) {
        if (!(on ? sheet::select_all(site_, sys_) : sheet::unselect_all(site_, sys_)))
            file_error(on ? "Update DBA.ARCollectionDtl=1 " : "Update DBA.ARCollectionDtl=0 ");
        count();
        total();
        l_.list().RESET(1);
    }

    // The list is reloaded when lines were added and is otherwise left where the user is, while
    // the counts are renewed in both cases.
    void refresh() {
        auto added = sheet::refresh_unselected();
        if (!added) return file_error("", "");
        if (*added > 0) l_.list().RESET(1);
        count();
    }

    // Opens the payment step and afterwards brings the control total in line with what was paid.
    // The run is read again first, so that Confirm is current.
    void payment() {
        ARC1.SiteID = site_;
        ARC1.Sys = sys_;
        ARCOLLECTION.fetch("PK");
        const bool on = control_totals_on();
        // A confirmed run under control totals needs both a currency and an amount before it can
        // go on; the cursor goes to whichever is missing.
        if (on && ARC1.Confirm == 1) {
            if (rt::clip(currency_.str()).empty())
                return l_.window().select(l_.window().number_of(kCurrency));
            if (control_.value().is_zero()) return l_.window().select(l_.window().number_of(kControl));
        }
        // The refusal comes back as the text to show, and an empty text means the payment may
        // proceed.
        std::string why = sheet::payment_refusal(on, currency_.view(), control_.value(), allocated_.value());
        if (!why.empty()) {
            rt::message(why, "Warning", rt::Icon::Exclamation);
            return;
        }
        // Kept before the call, since total() overwrites allocated_ and the difference is what
        // shows that something was paid.
        const rt::Decimal before = allocated_.value();
        l_.call(fPaidColResult, true);
        total();
        if (on && allocated_.value() != before) {
            ARC1.SiteID = site_;
            ARC1.Sys = sys_;
            // The run is fetched afresh so that the update starts from the row as the payment step
            // left it. Without this, ARC1 could write older values over it.
            if (ARCOLLECTION.fetch("PK")) {
                control_ = sheet::control_after_payment(control_.value(), before, allocated_.value());
                ARC1.ControlTotalCcy = currency_.str();
                ARC1.ControlTotalAmt = control_;
                if (ARCOLLECTION.try_update() != af::Level::Benign) file_error();
                saved_amount_ = control_.value();
                saved_currency_ = currency_.str();
            }
            // A second total() is needed because the control total has changed since the first,
            // and the unallocated figure is derived from it.
            total();
        }
        count();
        l_.window().post(rt::event::Accepted, l_.list().list_control());
    }

  private:
    suite::ListProcedure& l_;
    std::string site_;
    // The run's key, copied in open() so that every query keeps to the same run while the ARC14
    // and ARC1 buffers are refilled.
    rt::LONG sys_ = 0;
    rt::BYTE filter_ = 2;
    sheet::Counts counts_;
    rt::STRING<3> currency_;
    // After a successful total(), unallocated_ equals control_ less allocated_. control_changed()
    // relies on this to restore a refused entry.
    rt::DECIMAL<19, 4> control_, allocated_, unallocated_;
    std::string saved_currency_;
    rt::Decimal saved_amount_;

    // Working copy of the selected line. What is typed here reaches the table through save() and
    // is otherwise lost when another line is loaded.
    struct Quick {
        bool loaded = false;
        rt::CSTRING<16> invoice;
        rt::LONG sch = 0;
        rt::LONG coll_status = 0;
        rt::STRING<10> collector;
        rt::STRING<25> collector_name;
        rt::LONG result = 0;
        rt::CSTRING<16> receipt;
        rt::CSTRING<12> received_by;
        rt::CSTRING<51> remarks;
        rt::LONG return_date = 0;
        rt::SHORT type = 0;
        rt::CSTRING<11> list;
        rt::DECIMAL<19, 4> amount;
        rt::STRING<3> currency;
        rt::CSTRING<256> paid_with;
    } q_;
    // What the last save leaves for the next row.
    struct Kept {
        rt::LONG coll_status = 0, result = 0;
        rt::SHORT type = 0;
        std::string list;
        // The account is kept beside the list because a list is offered again only to a line that
        // books against the same account.
        rt::LONG account = 0;
        std::string currency;
    } kept_;
    // Set by save() and used up by the next load() that finds its line.
    bool carry_ = false;
    // What is still open on the loaded line: the ceiling for the amount, the proposal for a paid
    // result, and, at zero, the reason the area is closed.
    rt::Decimal open_;
    std::string invoice_currency_, customer_;
};

}  // namespace

// Wires the window's events to one Sheet and runs it. The handlers hold the local Sheet by
// reference, which works because run() is called here, while it is still alive.
void UpdateCollectionSheetQuickForm() {
    static const suite::ListWindow kWindow = window_def();
    suite::ListProcedure list(kWindow);
    Sheet s(list);
    // Binding comes first, since open() already displays figures through the bound fields.
    list.on_open([&s](suite::ListProcedure&) {
        s.bind();
        s.open();
        s.alert_enter();
    });
    list.on_update_queue([](suite::VXMSQL1& lines) {
        // Selected 1 shows the tick and 2 the download icon; other values clear the icon.
        lines.set_icon(1, ARC14.Selected == 1 ? "~yes3.ico" : ARC14.Selected == 2 ? "~download2.ico" : "");
    });
    list.on_accepted(kFilter, [&s](suite::ListProcedure& l) {
        rt::Value v = l.window()[kFilter].value();
        // An empty choice is treated as 2, all lines.
        s.set_filter(static_cast<rt::BYTE>(v.is_null() ? 2 : v.as_int()));
    });
    // Named and kept as a local because the list goes on using it during run().
    suite::ListDoubleClick toggles(list, [&s] { s.toggle(); });
    list.add(toggles);
    list.on_accepted(kControl, [&s](suite::ListProcedure&) { s.control_changed(); });
    // This one handler serves both the user's own clicks and the selections posted by save() and
    // toggle().
    list.on_new_selection([&s](suite::ListProcedure&) { s.load(); });
    list.on_accepted(kResult, [&s](suite::ListProcedure&) { s.result_chosen(); });
    list.on_accepted(kType, [&s](suite::ListProcedure&) { s.type_chosen(); });
    list.on_accepted(kCollector, [&s](suite::ListProcedure&) { s.collector_entered(); });
    list.on_accepted(kCollectorLookup, [&s](suite::ListProcedure&) { s.collector_entered(); });
    list.on_accepted(kList, [&s](suite::ListProcedure&) { s.list_entered(false); });
    list.on_accepted(kListLookup, [&s](suite::ListProcedure&) { s.list_entered(true); });
    list.on_accepted(kAmount, [&s](suite::ListProcedure&) { s.amount_entered(); });
    list.on_accepted(kSave, [&s](suite::ListProcedure&) { s.save(); });
    // The allocated sum is counted per currency, so a new currency calls for a new total.
    list.on_accepted(kCurrency, [&s](suite::ListProcedure&) { s.total(); });
    list.on_accepted(kSelectAll, [&s](suite::ListProcedure&) { s.all(true); });
    list.on_accepted(kUnselectAll, [&s](suite::ListProcedure&) { s.all(false); });
    list.on_accepted(kRefresh, [&s](suite::ListProcedure&) { s.refresh(); });
    list.on_accepted(kPayment, [&s](suite::ListProcedure&) { s.payment(); });
    list.on_accepted("?LOCATOR", [&s](suite::ListProcedure&) { s.located(); });
    // The name is captured by value: the loop variable is gone by the time an event arrives, while
    // the literal it points to lasts.
    for (const char* use : Sheet::kEnterOrder)
        list.on_field_event(use, [&s, use](suite::ListProcedure& l) {
            // Other events and keys of the field pass by here, and just an alerted Enter moves the
            // cursor.
            if (l.window().event().code == rt::event::AlertKey && l.window().keycode() == rt::key::Enter)
                s.enter_from(use);
        });
    list.run();
}

}  // namespace debko
