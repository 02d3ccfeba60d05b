// TRPApproval.cpp: the approver's inbox: the AR documents of the login's site
// and entity ranges in the current period whose approver row is his, not yet
// approved, and that the approval order lets him approve now; the highlighted
// document's header on four tabs; "Appro&ve" runs its kind's checks and
// approves his row, "Approve &All" has the database approve what it lists.
// Opened from the host's menu; opens TARPmtSch2 and TARPmtAllocation2.
// Writes the login's approver rows (through the approval model and
// DBA.RP_ARApproveAll); never unapproves.
#include <string>

#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/approval_model.h"
#include "debko/dict/arcustomer.h"
#include "debko/dict/procedures.h"
#include "debko/dict/rppayment.h"
#include "debko/dict/rptrhdrapproval.h"
#include "debko/dict/rptrtype.h"
#include "debko/posting/approval.h"
#include "runtime/date.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "runtime/strings.h"
#include "suite/dbproc/approval.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights.h"
#include "suite/rights_audit.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

// Each name given to without must match its entry in the bar-separated list, and each hide must
// match a button of kWindow; a misspelling would cut the link between right and button.
const suite::RightsList kRights{
    "TRPApproval",
    "Access|Approve|ApproveAll|Payment Schedule|Payment Allocation|||||||||||||||||||||||||||",
    {suite::without("Approve").hide("?Approve"), suite::without("ApproveAll").hide("?ApproveAll"),
     suite::without("Payment Schedule").hide("?PaymentSchedule"),
     suite::without("Payment Allocation").hide("?PaymentAllocation")}};

// The buttons follow_row disables together while no row is highlighted. Approve All is among them,
// although it does not act on the highlighted row.
constexpr const char* kActions[] = {"?PaymentSchedule", "?PaymentAllocation", "?Approve", "?ApproveAll"};

// These controls only display. The ones named after table fields show the record buffers that
// read_document fills; the LOC ones show fields of Inbox bound when the window opens. The pictures
// of the three amounts are replaced at that point too.
std::vector<rt::ControlDef> tabs() {
    using namespace rt;
    return {sheet("?Sheet",
                  {tab("General", {prompt("Date:"),
                                   string("?RPT:TrDate", "@d6-"),
                                   prompt("Type"),
                                   string("?RPT1:Description", "@s40"),
                                   prompt("No:"),
                                   string("?RPT:TrNo", "@s15"),
                                   prompt("Manual Ref:"),
                                   string("?RPT:TrManualRef", "@s25"),
                                   prompt("Manual Ref2:"),
                                   string("?RPT:TrManualRef2", "@s25"),
                                   prompt("Term :"),
                                   string("?RPT:TOP_days", "@n4"),
                                   label("days"),
                                   prompt("Customer ID:"),
                                   string("?RPT:CustID", "@s10"),
                                   string("?ARC7:CustName", "@s50"),
                                   string("?ARC7:Address", "@s100"),
                                   string("?ARC7:City", "@s25"),
                                   string("?ARC7:Phones", "@s25"),
                                   prompt("Project ID:"),
                                   string("?RPT:ProjectID", "@s10"),
                                   string("?QZP2:Description", "@s50"),
                                   string("?QZP2:GroupID", "@s10")}),
                   tab("Tax", {prompt("Tax Calculation"), string("?LOC:TaxCalc", "@s10"),
                               prompt("TransCode:"), string("?RPT:TransCode", "@n3"), prompt("Tax Rate ID:"),
                               string("?RPT:XRPeriodTax", "@n7"), prompt("TaxInvoiceNo:"),
                               string("?RPT:TaxInvoiceNo", "@s50"), prompt("TaxInvoiceDate:"),
                               string("?RPT:TaxInvoiceDate", "@d6-"), prompt("TaxSubmitDate:"),
                               string("?RPT:TaxSubmitDate", "@d6-")}),
                   tab("Currency",
                       {prompt("Curency ID:"), string("?RPT:CurrencyID", "@s3"), prompt("Exc. Rate ID:"),
                        string("?RPT:XRPeriod", "@n7"), string("?QZX3:Date1", "@d6-"), label(" to "),
                        string("?QZX3:Date2", "@d6-"), string("?QZX3:XRType", "@s5")}),
                   tab("Remarks", {prompt("Note:"), string("?RPT:Note", "@s100"), prompt("EntityID:"),
                                   string("?RPT:EntityID", "@s10"), check("?RPT:Posted", "Posted").disabled(),
                                   prompt("EntryTime_DATE:"), string("?LOC:EntryDate", "@d6-"),
                                   prompt("EntryTime_TIME:"), string("?LOC:EntryTime", "@t4"),
                                   prompt("Added_by:"), string("?RPT:Added_by", "@s12"),
                                   prompt("Changed_by:"), string("?RPT:Changed_by", "@s12")})}),
            prompt("Taxable:"),
            string("?RPT:Taxable", "@n-25.2"),
            prompt("Tax Amount:"),
            string("?RPT:Tax", "@n-25.2"),
            prompt("NetAmt"),
            string("?RPT:NetAmt", "@n-25.2")};
}

// The carried columns are not displayed, but follow_row reads them from the highlighted row, so
// removing one breaks the approval. The join supplies the approver row, matched on site and Sys,
// which inbox_filter narrows to the login's own. The order of the sorts must agree with the
// numbers sort_column returns.
const suite::ListWindow kWindow{
    .procedure = "TRPApproval",
    .caption = "AR Pending Approval",
    .locator_picture = "@s200",
    .sort = false,
    .sorts = {{"Date", "RPT:TrDate"}, {"No", "RPT:TrNo"}, {"Manual Ref", "RPT:TrManualRef"}},
    .above = {rt::string("?LOC:Kind", "@s20")},
    .lists = {{.table = &RPTRANSHDR,
               .format = "39L(2)|M~Date~@d6-@50L(2)|M~No~@s15@100L(2)|M~Manual Ref~@s25@",
               .columns = {"RPT:TrDate", "RPT:TrNo", "RPT:TrManualRef"},
               .carried = {"RPT:SiteID", "RPT:Sys", "RPT:TransCode", "RPA:ApproverNo", "RPA:GroupNo"},
               .joins = {{&RPTRHDRAPPROVAL, {{"RPA:SiteID", "RPT:SiteID"}, {"RPA:Sys", "RPT:Sys"}}, true}}}},
    .below = tabs(),
    .update_buttons = false,
    .buttons = {{"?PaymentSchedule", "Payment Schedule"},
                {"?PaymentAllocation", "Payment Allocation"},
                {"?Approve", "Appro&ve"},
                {"?ApproveAll", "Approve &All"}},
    .select_use = "",
    .tables = {&DUMMYTOTALS, &GLCOSTCENTER, &QZSETUP, &RPPMTALLOCATION, &RPPMTSCH, &QZPERIOD, &RPTRTYPE,
               &ARCUSTOMER, &QZPROJECTS, &QZXRPERIOD},
    .rights = &kRights};

// The kind shown above the list; payments have no name of their own there.
const char* kind_text(int code) {
    switch (code) {
        case 3:
            return "Sales Invoice";
        case 4:
            return "Sales Return";
        case 34:
            return "Credit Adjustment";
        case 13:
            return "Debit Adjustment";
        case 14:
            return "Payment";
        default:
            return "";
    }
}

// The list filter is plain SQL text without bound parameters, so every outside value put into it
// has to be quoted here.
std::string q(std::string_view s) {
    return db::quote(s);
}

// The nine terms of the fixed filter, in their order.
std::string inbox_filter() {
    // Called once, when the window opens, so site, entity, period and login keep the values they
    // had then. The brackets around the transaction codes matter: AND binds tighter than OR, and
    // without them a document of code 14 would be listed whatever its period or approver.
    return "RPT.\"SiteID\" >= " + q(Glo::SiteID1().str()) +
           " AND RPT.\"SiteID\" <= " + q(Glo::SiteID2().str()) +
           " AND RPT.\"EntityID\" >= " + q(Glo::Entity1().str()) +
           " AND RPT.\"EntityID\" <= " + q(Glo::Entity2().str()) +
           " AND RPT.\"PeriodID\" = " + q(std::to_string(Glo::CurrentPeriod())) +
           " AND RPA.\"ApproverID\" = " + q(Glo::CurrentLogin().get().view()) + " AND RPA.\"Approved\" = 0" +
           " AND (rpt.transcode=3 or  rpt.transcode=4 or   rpt.transcode=14 or   rpt.transcode=34 or "
           "rpt.transcode=13 )" +
           " AND rpt.void_=0" + " AND RPT.\"Approved\" = 0" +
           " AND DBA.QZ_AllowedToApprove(RPT.SiteID,RPT.Sys,'RP',RPA.ApproverNo, RPA.GroupNo) = 1";
}

// What the callbacks of one window share: follow_row fills it from the highlighted row, approve
// acts on it, and the window displays some of its fields directly. It must therefore outlive the
// list procedure.
struct Inbox {
    std::string site;
    // -1 stands for no document remembered, so the first highlighted row counts as new and its
    // approval key is read.
    rt::LONG sys = -1;
    rt::LONG key = 0;  // the approval set read when the row was highlighted
    int approver_no = 0, group = 0, code = 0;
    bool empty = true;
    std::string kind, tax_calc;
    rt::LONG entry_date = 0, entry_time = 0;
};

// The header of the highlighted row and what the tabs show of it.
void read_document(Inbox& in) {
    RPT.SiteID = in.site;
    RPT.Sys = in.sys;
    if (!RPTRANSHDR.fetch("PK")) return;
    RPT1.TrType = RPT.TrType.view();
    // A lookup that finds nothing clears its buffer, here and in the three below; otherwise the
    // tabs would show the type, customer, project or rate of the document highlighted before.
    if (!RPTRTYPE.fetch("PK")) RPTRTYPE.clear();
    ARC7.CustID = RPT.CustID.view();
    if (!ARCUSTOMER.fetch("KEY1")) ARCUSTOMER.clear();
    QZP2.ProjectID = RPT.ProjectID.view();
    if (!QZPROJECTS.fetch("KEY1")) QZPROJECTS.clear();
    QZX3.XRPeriod = RPT.XRPeriod;
    if (!QZXRPERIOD.fetch("KEY1")) QZXRPERIOD.clear();
    std::string calc(rt::clip(RPT.TaxCalc.view()));
    in.tax_calc = calc == "E" ? "Exclude" : calc == "I" ? "Include" : calc == "N" ? "No Tax" : "";
    in.entry_date = RPT.EntryTime.date;
    in.entry_time = RPT.EntryTime.time;
}

// Runs on each new selection and after each reload. It copies the row's keys into Inbox, reads the
// document behind it and then sets which buttons and fields are visible, in that order, because
// the last step depends on the buffers just read.
void follow_row(suite::ListProcedure& l, Inbox& in) {
    auto& list = l.list();
    // Either no rows or no selected row counts as empty, and approve and open_for_document then do
    // nothing.
    in.empty = list.records() == 0 || list.selected() == 0;
    for (const char* use : kActions) l.disable(use, in.empty);
    if (in.empty) {
        in.kind.clear();
        return;
    }
    std::string site(rt::clip(list.value("RPT:SiteID").as_text()));
    auto sys = static_cast<rt::LONG>(list.value("RPT:Sys").as_int());
    in.code = static_cast<int>(list.value("RPT:TransCode").as_int());
    in.approver_no = static_cast<int>(list.value("RPA:ApproverNo").as_int());
    in.group = static_cast<int>(list.value("RPA:GroupNo").as_int());
    // The key is read only when the document changes. Selecting the same row again must not
    // refresh it, or a change made by someone else since the user first saw the document would go
    // unnoticed in approve.
    if (site != in.site || sys != in.sys) {
        in.site = site;
        in.sys = sys;
        in.key = approval::approval_key(site, sys);
    }
    read_document(in);
    // Exactly one of the two buttons is shown: the schedule for codes 3 and 13, the allocation for
    // 4, 14 and 34.
    bool schedule = in.code == 3 || in.code == 13;
    l.hide("?PaymentSchedule", !schedule);
    l.hide("?PaymentAllocation", schedule);
    in.kind = kind_text(in.code);
    // Tested on the project buffer after the lookup, so the group is hidden both when the document
    // has no project and when its project is not found.
    bool project = !rt::clip(QZP2.ProjectID.view()).empty();
    l.hide("?QZP2:GroupID", !project);
}

// Every approval reloads the list; the row then highlighted is followed anew.
void reload(suite::ListProcedure& l, Inbox& in) {
    // Forgetting the document makes follow_row read the approval key again even if the same row
    // stays highlighted. Otherwise, after a refusal for a changed list, the next try would compare
    // with the old key and be refused again.
    in.sys = -1;
    l.list().RESET(1);
    follow_row(l, in);
}

// The values are positional and must keep the order of the context's members. The same period and
// the three settings also go to DBA.RP_ARApproveAll, so both ways of approving receive the same
// values.
suite::dbproc::ApprovalContext context() {
    return {Glo::CurrentPeriod(), Glo::ARMustAllocatePmt(), Glo::ARMustAllocateAdj(),
            Glo::ARMustAllocateRet()};
}

// The checks come first and the first refusal ends the attempt; the approver row is written only
// when none of them objects. The check passed in as a callback compares the approval set with the
// one seen when the row was highlighted.
void approve(suite::ListProcedure& l, Inbox& in) {
    if (in.empty) return;
    bool changed = false;
    approval::MaybeRefusal refused;
    try {
        refused = suite::dbproc::first_refusal(af::connection(), {in.site, in.sys, in.code}, context(),
                                               [&]() -> approval::MaybeRefusal {
                                                   rt::LONG now = approval::approval_key(in.site, in.sys);
                                                   // Tested before the comparison, or a negative key
                                                   // that differs from the remembered one would be
                                                   // reported as a changed list. The refusal returned
                                                   // carries no text of its own.
                                                   if (now < 0)
                                                       return approval::Refusal{"", "", rt::Icon::None};
                                                   // For instance, a key of 5 when the row was
                                                   // highlighted and 6 now means the approval set has
                                                   // moved on, so the user has to look at the reloaded
                                                   // list before approving.
                                                   if (now != in.key) {
                                                       // Carries the reason out of the callback: only this
                                                       // refusal reloads the list, while others leave the
                                                       // rows and the selection as they are.
                                                       changed = true;
                                                       return approval::list_changed();
                                                   }
                                                   return std::nullopt;
                                               });
    } catch (const db::DbError& e) {
        // The driver's text is preferred, with the exception's own as a fallback when it is empty.
        // The approver row has not been written at this point.
        rt::stop(e.driver_message().empty() ? std::string(e.what()) : e.driver_message());
        return;
    }
    if (refused) {
        approval::show(*refused);
        if (changed) {
            reload(l, in);
        }
        return;
    }
    // Taken before the write and the reload, because afterwards the highlighted row may be another
    // document and the status line would name the wrong one.
    std::string number(rt::clip(l.list().value("RPT:TrNo").as_text()));
    auto written = approval::approve_row(in.site, in.sys, in.approver_no, true);
    approval::show_failure(written);
    // Done whether or not the write succeeded, so the list and the remembered key match the
    // database again.
    reload(l, in);
    // The approved row has left the list: the status line says which it was.
    if (written.written == approval::Written::Yes) l.window().set_status(number + " approved");
}

// The numbers follow the order of the sorts in kWindow and are passed to the database as the last
// argument of Approve All. Any label other than the two tested counts as 1, the date.
int sort_column(suite::ListProcedure& l) {
    const std::string& label = l.list().sort_label();
    if (rt::equal_nocase(label, "RPT:TrNo")) return 2;
    if (rt::equal_nocase(label, "RPT:TrManualRef")) return 3;
    return 1;
}

// Works on the whole list, not on the highlighted document: the ranges, the period, the login and
// the locator text go to the database, which chooses the rows. The checks of approve are not run
// here; the allocation settings are passed along instead.
void approve_all(suite::ListProcedure& l, Inbox& in) {
    int column = sort_column(l);
    QZP.PeriodID = Glo::CurrentPeriod();
    // A missing period row is treated like a status other than 0: nothing is approved and no
    // message appears.
    if (!QZPERIOD.fetch("KEY1") || QZP.ARStatus != 0) return;
    std::string locator(rt::clip(l.window()["?LOCATOR"].value().as_text()));
    // Today stays in place when the locator is empty, when the list is not sorted by date, or when
    // the typed text gives no date.
    rt::LONG date = rt::today();
    std::string pattern;
    if (!locator.empty()) {
        // Turns the locator into a LIKE-style prefix: "INV" becomes "INV%", while "%12" already
        // starts with a wildcard and is sent unchanged. An empty locator sends an empty pattern.
        pattern = locator.front() == '%' ? locator : locator + "%";
        if (column == 1) {
            // The date as the locator took it: year first, or as the list shows it.
            if (rt::LONG typed = suite::locator_date(locator, "@d6-")) date = typed;
        }
    }
    suite::SqlReply reply;
    if (!reply.call_no_result(
            "DBA.RP_ARApproveAll",
            {rt::Value::from_text(Glo::SiteID1().str()), rt::Value::from_text(Glo::SiteID2().str()),
             rt::Value::from_text(Glo::Entity1().str()), rt::Value::from_text(Glo::Entity2().str()),
             rt::Value::from_int(Glo::CurrentPeriod()), rt::Value::from_text(Glo::CurrentLogin().str()),
             rt::Value::from_int(Glo::ARMustAllocatePmt()), rt::Value::from_int(Glo::ARMustAllocateAdj()),
             rt::Value::from_int(Glo::ARMustAllocateRet()), rt::Value::from_date(date),
             rt::Value::from_text(pattern), rt::Value::from_int(column)}))
        rt::stop(af::FILEERROR());
    reload(l, in);
}

// The procedure takes no arguments and finds its document in the shared buffers, so the
// highlighted one is read again immediately before the call. The reload afterwards picks up
// whatever was changed there and reads the approval key anew.
void open_for_document(suite::ListProcedure& l, Inbox& in, void (*procedure)()) {
    if (in.empty) return;
    read_document(in);
    procedure();
    reload(l, in);
}

}  // namespace

// Inbox is declared before the list because the callbacks and the window's bindings refer to it
// until run() returns. Opening sets up the bindings and the filter; after that each selection goes
// through follow_row, and the buttons act on what it stored.
void TRPApproval() {
    Inbox in;
    suite::ListProcedure list(kWindow);
    list.on_open([&](suite::ListProcedure& l) {
        rt::Window& w = l.window();
        w.set_caption("AR Pending Approval for User : " + Glo::CurrentLogin().str() + " / " +
                      suite::ds_CurrentName(0));
        // Only a setting of 4 shows four decimals; any other value, such as 3, shows two. All
        // three amounts get the same picture.
        std::string picture = Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2";
        for (const char* use : {"?RPT:Taxable", "?RPT:Tax", "?RPT:NetAmt"}) w[use].set_picture(picture);
        w.bind("?LOC:Kind", &in.kind);
        w.bind("?LOC:TaxCalc", &in.tax_calc);
        w.bind("?LOC:EntryDate", &in.entry_date);
        w.bind("?LOC:EntryTime", &in.entry_time);
        l.add_filter(inbox_filter());
        // Both counters set here are put back to 0 in on_close, so the two callbacks must be
        // changed together.
        suite::SETCOUNTWINDOW(1);
        suite::SETCOUNTPENDAPPROVAL(1);
    });
    list.on_new_selection([&](suite::ListProcedure& l) { follow_row(l, in); });
    list.on_accepted("?Approve", [&](suite::ListProcedure& l) { approve(l, in); });
    list.on_accepted("?ApproveAll", [&](suite::ListProcedure& l) { approve_all(l, in); });
    list.on_accepted("?PaymentSchedule",
                     [&](suite::ListProcedure& l) { open_for_document(l, in, TARPmtSch2); });
    list.on_accepted("?PaymentAllocation",
                     [&](suite::ListProcedure& l) { open_for_document(l, in, TARPmtAllocation2); });
    list.on_close([](suite::ListProcedure&) {
        suite::SETCOUNTWINDOW(0);
        suite::SETCOUNTPENDAPPROVAL(0);
    });
    list.run();
}

}  // namespace debko
