// UpdateCollectionSheetQuickForm.cpp: the collection sheet window ("Collection
// Detail") of the run in ARC1: its lines by selection state with their counts,
// putting lines on the sheet or off it, the control total against what is
// recorded as paid, the refill of a confirmed run, and the payment step.
// Opened by TCollection; "Access" of "Collection Sheet" opens it; opens
// fPaidColResult. Writes ARCOLLECTIONDTL (Selected) and ARCOLLECTION (the
// control total after a payment).
#include <functional>
#include <string>

#include "appframe/component.h"
#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/collection/collection.h"
#include "debko/collection/sheet.h"
#include "debko/collection/sheet_rights.h"
#include "debko/dict/tables.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

constexpr const char* kLines = "?LIST";
constexpr const char* kFilter = "?LOC:Filter";
constexpr const char* kCurrency = "?LOC:ControlTotalCcy";
constexpr const char* kControl = "?LOC:ControlTotalAmt";
constexpr const char* kControlGroup = "?ControlTotals";
constexpr const char* kSelectAll = "?SelectAll";
constexpr const char* kUnselectAll = "?UnselectAll";
constexpr const char* kPayment = "?CreatePayment";
constexpr const char* kRefresh = "?RefreshUnselected";

const char* amount_picture() {
    return Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2";
}

bool control_totals_on() {
    return suite::GETCONFIG("AR_CollRunUseControlTotalAmt", "G", "G", "1") == "1";
}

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
    l.columns = {"ARC14:Selected",        "ARCL:Name_",          "RPT:TrDate",       "ARC14:InvoiceNo",
                 "RPT:TrManualRef",       "RPP:DueDate",         "ARC7:CustID",      "ARC7:CustName",
                 "RPT:CurrencyID",        "RPP:Amount",          "vIn3:Discrepancy", "vIn3:UnapprovePayment",
                 "vAR6:ResultStatusDesc", "vAR6:CollStatusDesc", "ARC14:ReceiptNo",  "ARC14:ReceivedBy",
                 "ARC14:Remarks",         "ARC14:ReturnDate"};
    l.carried = {"ARC14:SiteID", "ARC14:Sys", "ARC14:SchNo", "ARC14:CollStatus", "ARC14:ResultStatus"};
    l.joins = {
        {&VINVOICETOPAY, {{"vIn3:TRNo", "ARC14:InvoiceNo"}, {"vIn3:No_", "ARC14:SchNo"}}},
        {&RPTRANSHDR, {{"RPT:TrNo", "ARC14:InvoiceNo"}}},
        {&ARCUSTOMER, {{"ARC7:CustID", "RPT:CustID"}}},
        {&RPPMTSCH, {{"RPP:SiteID", "RPT:SiteID"}, {"RPP:Sys", "RPT:Sys"}, {"RPP:No_", "ARC14:SchNo"}}},
        {&ARCOLLECTOR, {{"ARCL:CollectorID", "ARC14:CollectorID"}}},
        {&VARCOLLECTIONDTL,
         {{"vAR6:siteId", "ARC14:SiteID"},
          {"vAR6:sys", "ARC14:Sys"},
          {"vAR6:InvoiceNo", "ARC14:InvoiceNo"},
          {"vAR6:SchNo", "ARC14:SchNo"}}}};
    w.below = {rt::group(kControlGroup, "",
                         {rt::prompt("Control Total Amount:"), rt::drop_list(kCurrency, "", ""),
                          rt::entry(kControl, money), rt::prompt("Total Allocated:"),
                          rt::string("?LOC:ControlTotalCcy:Allocated", "@s3"),
                          rt::string("?LOC:TotalAllocated", money), rt::prompt("Unallocated:"),
                          rt::string("?LOC:ControlTotalCcy:Unallocated", "@s3"),
                          rt::string("?LOC:Unallocated", money)}),
               rt::group("?SelectAllGroup", "", {rt::button(kSelectAll, "&Select All")}),
               rt::group("?UnselectAllGroup", "", {rt::button(kUnselectAll, "&Unselect All")})};
    w.buttons = {{kPayment, "Create &Payment Receipt"}, {kRefresh, "Refresh Unselected"}};
    return w;
}

void file_error(const std::string& prefix = {}, const char* title = "File Error") {
    rt::message(prefix + (af::FILEERROR().empty() ? af::ERROR_TEXT() : af::FILEERROR()), title,
                rt::Icon::Hand);
}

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
        w.bind("?LOC:ControlTotalCcy:Allocated", &currency_);
        w.bind("?LOC:ControlTotalCcy:Unallocated", &currency_);
        w.bind(kControl, &control_);
        w.bind("?LOC:TotalAllocated", &allocated_);
        w.bind("?LOC:Unallocated", &unallocated_);
        w.names().bind("ARC1:CollectionDate", &ARC1.CollectionDate);
    }

    void open() {
        site_ = ARC14.SiteID.str();
        sys_ = ARC14.Sys;
        ARC1.SiteID = site_;
        ARC1.Sys = sys_;
        ARCOLLECTION.fetch("PK");
        if (control_totals_on()) {
            currency_ = ARC1.ControlTotalCcy.str();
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
        set_filter(2, false);
        count();
        const bool confirmed = ARC1.Confirm == 1;
        l_.disable(kSelectAll, confirmed);
        l_.disable(kUnselectAll, confirmed);
        l_.hide(kRefresh, !confirmed);
    }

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

    void count() {
        auto c = sheet::count(site_, sys_);
        if (!c) return file_error("CalculateTotal ROUTINE  = ", "");
        counts_ = *c;
        l_.window().display();
    }

    void total() {
        if (!control_totals_on()) return;
        auto t = sheet::total_allocated(site_, sys_, currency_.view());
        if (!t) return file_error();
        allocated_ = *t;
        l_.disable(kCurrency, !t->is_zero());
        unallocated_ = control_.value() - allocated_.value();
        l_.window().display();
    }

    void control_changed() {
        if (control_.value() >= allocated_.value()) return total();
        rt::message(sheet::kBelowAllocated, "Warning", rt::Icon::Exclamation);
        control_ = allocated_.value() + unallocated_.value();
        l_.window().select(l_.window().number_of(kControl));
        l_.window().display();
    }

    void toggle() {
        if (ARC1.Confirm != 0 || l_.list().records() == 0 || l_.list().selected() < 1) return;
        const std::string invoice = l_.list().value("ARC14:InvoiceNo").as_text();
        const auto sch = static_cast<rt::LONG>(l_.list().value("ARC14:SchNo").as_int());
        auto refilled = sheet::has_entry_time(site_, sys_, invoice, sch);
        if (!refilled) return file_error();
        if (*refilled) {
            rt::message(sheet::kEntryTime, "Warning", rt::Icon::Hand);
            return;
        }
        if (!sheet::toggle(site_, sys_, invoice, sch)) file_error("Update DBA.ARCollectionDtl ");
        l_.list().RESET(1);
        l_.window().post(rt::event::NewSelection, l_.list().list_control());
        count();
        total();
    }

    void all(bool on) {
        if (!(on ? sheet::select_all(site_, sys_) : sheet::unselect_all(site_, sys_)))
            file_error(on ? "Update DBA.ARCollectionDtl=1 " : "Update DBA.ARCollectionDtl=0 ");
        count();
        total();
        l_.list().RESET(1);
    }

    void refresh() {
        auto added = sheet::refresh_unselected();
        if (!added) return file_error("", "");
        if (*added > 0) l_.list().RESET(1);
        count();
    }

    void payment() {
        ARC1.SiteID = site_;
        ARC1.Sys = sys_;
        ARCOLLECTION.fetch("PK");
        const bool on = control_totals_on();
        if (on && ARC1.Confirm == 1) {
            if (rt::clip(currency_.str()).empty())
                return l_.window().select(l_.window().number_of(kCurrency));
            if (control_.value().is_zero()) return l_.window().select(l_.window().number_of(kControl));
        }
        std::string why = sheet::payment_refusal(on, currency_.view(), control_.value(), allocated_.value());
        if (!why.empty()) {
            rt::message(why, "Warning", rt::Icon::Exclamation);
            return;
        }
        const rt::Decimal before = allocated_.value();
        l_.call(fPaidColResult, true);
        total();
        if (on && allocated_.value() != before) {
            ARC1.SiteID = site_;
            ARC1.Sys = sys_;
            if (ARCOLLECTION.fetch("PK")) {
                control_ = sheet::control_after_payment(control_.value(), before, allocated_.value());
                ARC1.ControlTotalCcy = currency_.str();
                ARC1.ControlTotalAmt = control_;
                if (ARCOLLECTION.try_update() != af::Level::Benign) file_error();
                saved_amount_ = control_.value();
                saved_currency_ = currency_.str();
            }
            total();
        }
        count();
        l_.window().post(rt::event::Accepted, l_.list().list_control());
    }

  private:
    suite::ListProcedure& l_;
    std::string site_;
    rt::LONG sys_ = 0;
    rt::BYTE filter_ = 2;
    sheet::Counts counts_;
    rt::STRING<3> currency_;
    rt::DECIMAL<19, 4> control_, allocated_, unallocated_;
    std::string saved_currency_;
    rt::Decimal saved_amount_;
};

// A double-click on a line (the list alerts it) puts it on the sheet or off.
class DoubleClick : public af::WindowComponent {
  public:
    DoubleClick(suite::ListProcedure& l, std::function<void()> act) : l_(l), act_(std::move(act)) {}
    int take_field_event(int control, int event) override {
        if (event == rt::event::AlertKey && control == l_.list().list_control() &&
            l_.manager().keycode() == rt::key::MouseLeft2)
            act_();
        return af::ResultGoOn;
    }
    int take_window_event(int) override { return af::ResultGoOn; }

  private:
    suite::ListProcedure& l_;
    std::function<void()> act_;
};

}  // namespace

void UpdateCollectionSheetQuickForm() {
    static const suite::ListWindow kWindow = window_def();
    suite::ListProcedure list(kWindow);
    Sheet s(list);
    list.on_open([&s](suite::ListProcedure&) {
        s.bind();
        s.open();
    });
    list.on_update_queue([](suite::VXMSQL1& lines) {
        lines.set_icon(1, ARC14.Selected == 1 ? "~yes3.ico" : ARC14.Selected == 2 ? "~download2.ico" : "");
    });
    list.on_accepted(kFilter, [&s](suite::ListProcedure& l) {
        rt::Value v = l.window()[kFilter].value();
        s.set_filter(static_cast<rt::BYTE>(v.is_null() ? 2 : v.as_int()));
    });
    DoubleClick toggles(list, [&s] { s.toggle(); });
    list.add(toggles);
    list.on_accepted(kControl, [&s](suite::ListProcedure&) { s.control_changed(); });
    list.on_accepted(kCurrency, [&s](suite::ListProcedure&) { s.total(); });
    list.on_accepted(kSelectAll, [&s](suite::ListProcedure&) { s.all(true); });
    list.on_accepted(kUnselectAll, [&s](suite::ListProcedure&) { s.all(false); });
    list.on_accepted(kRefresh, [&s](suite::ListProcedure&) { s.refresh(); });
    list.on_accepted(kPayment, [&s](suite::ListProcedure&) { s.payment(); });
    list.run();
}

}  // namespace debko
