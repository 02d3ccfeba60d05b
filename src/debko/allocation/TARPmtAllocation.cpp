// TARPmtAllocation.cpp: the allocations of the paying document in RPTRANSHDR
// before its approval (a payment, sales return or credit adjustment): the
// list with its totals, an entry area that makes or changes one allocation
// through DBA.RP_QuickAllocation ("Save"), and Insert/Change/Delete through
// fARPmtAllocation. Keeps GLO:DISCREPANCYALLOCATION and, for a document whose
// amount follows its allocations, the header amounts in the buffer (the
// caller writes them). Opened by the payment, sales-return and
// credit-adjustment forms. Rights under "TARPmtAllocation".
#include <string>

#include "appframe/errors.h"
#include "db/connection.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "runtime/date.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"
#include "suite/tables/qz_login_tables.h"

namespace debko {

namespace {

using suite::without;

constexpr const char* kLookup = "?LookupSchedule";
constexpr const char* kSchNo = "?PMA:SchNo_";
constexpr const char* kAmount = "?LOC:TAmount3";
constexpr const char* kSave = "?Save";
constexpr const char* kClear = "?Clear";

const suite::RightsList kRights{"TARPmtAllocation",
                                "Access|Insert|Delete" + std::string(29, '|'),
                                {without("Insert").hide("?INSERT"), without("Delete").hide("?DELETE")}};

suite::ListWindow allocation_window() {
    const std::string money = allocation::money_picture();
    suite::ListWindow w;
    w.procedure = "TARPmtAllocation";
    w.caption = "Invoice to Pay";
    w.head = {rt::prompt("Payment No:"),
              rt::string("?RPT:TrNo", "@s15"),
              rt::prompt("Payment Date:"),
              rt::string("?LOC:PmaTrDate", "@d6-"),
              rt::prompt("Date Allocated:"),
              rt::string("?LOC:DateAllocated", "@d6-"),
              rt::prompt("Schedule No to pay:"),
              rt::entry(kSchNo, "@n-14"),
              rt::button(kLookup, "..."),
              rt::prompt("Schedule Amount:"),
              rt::string("?LOC:CCY", "@s3"),
              rt::string("?LOC:SchAmt", money),
              rt::prompt("Invoice No:"),
              rt::string("?LOC:TrNo", "@s15"),
              rt::prompt("Date:"),
              rt::string("?LOC:TrDate", "@d6-"),
              rt::prompt("Full Amount:"),
              rt::string("?LOC:CCY:Full", "@s3"),
              rt::string("?LOC:InvAmt", money),
              rt::prompt("Amount to pay:"),
              rt::string("?RPT:CurrencyID:Pay", "@s3"),
              rt::entry(kAmount, money),
              rt::button(kSave, "Save"),
              rt::button(kClear, "Clear"),
              rt::prompt("Payment Amount:"),
              rt::string("?RPT:CurrencyID", "@s3"),
              rt::string("?RPT:NetAmt", money)};
    w.locator = false;
    w.sort = false;
    w.select_use = "";
    w.below = {rt::prompt("Total Allocated:"), rt::string("?LOC:TOTAL_ALOKASI", money),
               rt::prompt("Unallocated:", "?LOC:Disc:Prompt"), rt::string("?LOC:Disc", money)};
    w.rights = &kRights;
    w.tables = {&DUMMYTOTALS, &VINVOICETOPAY, &RPTRANSHDR, &QZPERIOD, &RPPMTSCH, &RPTRANSHDRALIAS};
    auto& l = w.first();
    l.table = &RPPMTALLOCATION;
    l.format =
        "60L(2)|M~Invoice No~@s15@28R(2)|M~Sch. No~C(0)@n7@80L(2)|M~Manual Ref.~@s25@"
        "40L(2)|M~Duedate~@d6-@20L(2)|M~Ccy~@s3@80R(2)|M~Amount Paid~C(0)" +
        money + "@";
    l.columns = {"RPTA:TrNo", "RPP:No_", "RPTA:TrManualRef", "RPP:DueDate", "RPTA:CurrencyID", "PMA:Amount"};
    l.carried = {"PMA:SiteID", "PMA:CATRSys", "PMA:CA_DetSys", "PMA:No_"};
    l.joins = allocation::invoice_joins();
    l.order = allocation::kDocumentOrder;
    return w;
}

// The entry area's values.
struct Entry {
    rt::DECIMAL<19, 4> total, disc, tax_share;
    rt::LONG pma_tr_date = 0, date_allocated = 0;
    rt::CSTRING<16> trno;
    rt::LONG trdate = 0;
    rt::STRING<3> ccy;
    rt::DECIMAL<19, 4> sch_amt, inv_amt;  // four places, as every amount
    rt::DECIMAL<19, 4> amount, max_amount;
    std::string pick_site;
    rt::LONG pick_sys = 0, pick_no = 0, pick_period = 0;
    bool changing = false;
    rt::LONG change_no = 0;
};

class AllocationList {
  public:
    explicit AllocationList(suite::ListProcedure& l) : l_(l) {}

    bool copy_allocation() const { return Glo::ARCACopyAllocation().get() == 1 && RPT.TransCode != 4; }
    bool locked() const { return RPT.Approved == 1 || RPT.Void_ == 1 || allocation::detail_approved() == 1; }

    void bind() {
        auto& w = l_.window();
        w.bind("?LOC:PmaTrDate", &e_.pma_tr_date);
        w.bind("?LOC:DateAllocated", &e_.date_allocated);
        w.bind("?LOC:CCY", &e_.ccy);
        w.bind("?LOC:CCY:Full", &e_.ccy);
        w.bind("?LOC:SchAmt", &e_.sch_amt);
        w.bind("?LOC:TrNo", &e_.trno);
        w.bind("?LOC:TrDate", &e_.trdate);
        w.bind("?LOC:InvAmt", &e_.inv_amt);
        w.bind("?LOC:TAmount3", &e_.amount);
        w.bind("?LOC:TOTAL_ALOKASI", &e_.total);
        w.bind("?LOC:Disc", &e_.disc);
        w.bind("?RPT:CurrencyID:Pay", &RPT.CurrencyID);
    }

    void open() {
        PMA.SiteID = "";
        PMA.CATRSys = 0;
        PMA.CA_DetSys = 0;
        PMA.No_ = 0;
        e_.pma_tr_date = RPT.TrDate;
        e_.date_allocated = rt::today();
        l_.add_filter("PMA.TrNo = " + db::quote(RPT.TrNo.view()) + " AND PMA.TrNo <> ''");
        if (!RPT.TrNo.str().empty()) {
            read_total();
            Glo::DISCREPANCYALLOCATION() = RPT.NetAmt.value() - e_.total.value();
        } else {
            e_.total = 0;
            Glo::DISCREPANCYALLOCATION() = 0;
        }
        e_.disc = Glo::DISCREPANCYALLOCATION();
        l_.hide("?LOC:Disc", copy_allocation());
        l_.hide("?LOC:Disc:Prompt", copy_allocation());
        if (locked()) {
            for (const char* use : {kClear, kSave, "?DELETE"}) l_.disable(use);
            readonly_amount(true);
        }
        if (Glo::DISCREPANCYALLOCATION().value() <= rt::Decimal() && !copy_allocation()) {
            l_.disable(kLookup);
            l_.disable(kClear);
        }
        make_ready(false);
    }

    void readonly_amount(bool on) {
        if (int n = l_.window().number_of(kAmount)) l_.window().control(n).set_readonly(on);
    }

    void read_total() {
        auto t = allocation::allocated_total(RPT.TrNo.view());
        if (!t) allocation::show_driver_message("File Error");
        e_.total = t.value_or(rt::Decimal());
    }

    // After every form call and every save.
    void totals(bool reopen_picker) {
        read_total();
        Glo::DISCREPANCYALLOCATION() = RPT.NetAmt.value() - e_.total.value();
        if (Glo::DISCREPANCYALLOCATION().value() <= rt::Decimal()) {
            l_.disable(kLookup);
            l_.disable(kSave);
        } else if (reopen_picker) {
            l_.window().post(rt::event::Accepted, l_.window().number_of(kLookup));
        }
        l_.list().view().refresh();
        e_.disc = Glo::DISCREPANCYALLOCATION();
        suite::SqlReply q({"DecimalResult"});
        // Rows whose invoice has no amount add nothing to the tax share.
        if (q.send("SELECT SUM(CASE WHEN v.NetAmt = 0 THEN 0 ELSE a.Amount * v.Tax / v.NetAmt END) FROM "
                   "DBA.RPPmtAllocation a JOIN DBA.vInvoiceToPay v ON a.SchSiteID = v.SiteID AND a.SchSys = "
                   "v.Sys "
                   "AND a.SchNo_ = v.No_ WHERE a.TRNo = ?",
                   {rt::Value::from_text(RPT.TrNo.str())})) {
            q.next();
            e_.tax_share = DUM.DecimalResult.value();
        }
        if (RPT.TaxPmt == 1) {
            RPT.Tax = e_.tax_share;
            RPT.Taxable = e_.total.value() - e_.tax_share.value();
            RPT.NetAmt = e_.total;
        } else if (copy_allocation()) {
            RPT.Taxable = e_.total;
            RPT.NetAmt = e_.total;
        }
        Glo::DISCREPANCYALLOCATION() = RPT.NetAmt.value() - e_.total.value();
    }

    void clear_shown() {
        e_.ccy = "";
        e_.trno = "";
        e_.trdate = 0;
        e_.sch_amt = 0;
        e_.inv_amt = 0;
        e_.amount = 0;
        e_.max_amount = 0;
    }

    void make_ready(bool to_list) {
        if (Glo::DISCREPANCYALLOCATION().value() > rt::Decimal() || copy_allocation()) {
            e_.pma_tr_date = RPT.TrDate;
            e_.date_allocated = rt::today();
            PMA.SchSiteID = "";
            PMA.SchSys = 0;
            PMA.SchNo_ = 0;
            clear_shown();
            e_.changing = false;
            if (int n = l_.window().number_of(kSave)) l_.window().control(n).set_text("Save");
            if (!locked()) {
                l_.disable(kLookup, false);
                l_.disable(kSave, false);
                l_.disable(kClear, false);
            }
            l_.disable("?DELETE");
        } else {
            l_.disable(kLookup);
            l_.disable(kClear);
            if (to_list) l_.window().select(l_.window().number_of("?LIST"));
        }
        l_.window().display();
    }

    void lookup() {
        vIn3.No_ = PMA.SchNo_;
        suite::GLOBALREQUEST() = suite::SelectRecord;
        IC_OR_NO();
        if (suite::GLOBALRESPONSE() != suite::RequestCompleted) return;
        PMA.SchNo_ = vIn3.No_;
        e_.pick_site = vIn3.SiteID.str();
        e_.pick_sys = vIn3.Sys;
        e_.pick_no = vIn3.No_;
        e_.pick_period = vIn3.PeriodID;
        l_.window().display();
        l_.window().post(rt::event::Accepted, l_.window().number_of(kSchNo));
    }

    void forget_pick() {
        e_.pick_site.clear();
        e_.pick_sys = e_.pick_no = e_.pick_period = 0;
        clear_shown();
        PMA.SchSiteID = "";
        PMA.SchSys = 0;
        PMA.SchNo_ = 0;
    }

    // A number typed over the pick names a row of the picked invoice; one
    // not found there opens the picker. False when the pick was cancelled.
    bool typed_number() {
        if (PMA.SchNo_ == 0 || PMA.SchNo_ == e_.pick_no) return true;
        vIn3.SiteID = e_.pick_site;
        vIn3.Sys = e_.pick_sys;
        vIn3.No_ = PMA.SchNo_;
        if (!VINVOICETOPAY.fetch("PK")) {
            suite::GLOBALREQUEST() = suite::SelectRecord;
            IC_OR_NO();
            if (suite::GLOBALRESPONSE() != suite::RequestCompleted) {
                forget_pick();
                l_.window().select(l_.window().number_of(kSchNo));
                l_.window().display();
                return false;
            }
        }
        PMA.SchNo_ = vIn3.No_;
        e_.pick_site = vIn3.SiteID.str();
        e_.pick_sys = vIn3.Sys;
        e_.pick_no = vIn3.No_;
        e_.pick_period = vIn3.PeriodID;
        return true;
    }

    void schedule_accepted() {
        if (!typed_number()) return;
        if (e_.pick_no == 0 || e_.pick_period == 0) {
            clear_shown();
            PMA.SchNo_ = 0;
            l_.window().display();
            return;
        }
        if (!allocation::pick_periods_ok(RPT.PeriodID, e_.pick_period, RPT.CurrencyID.view())) {
            forget_pick();
            l_.window().select(l_.window().number_of(kSchNo));
            l_.window().display();
            return;
        }
        PMA.SchSiteID = e_.pick_site;
        PMA.SchSys = e_.pick_sys;
        PMA.SchNo_ = e_.pick_no;
        vIn3.SiteID = e_.pick_site;
        vIn3.Sys = e_.pick_sys;
        vIn3.No_ = e_.pick_no;
        if (!VINVOICETOPAY.fetch("PK")) return;
        if (copy_allocation()) Glo::DISCREPANCYALLOCATION() = vIn3.Discrepancy;
        e_.amount = std::min(Glo::DISCREPANCYALLOCATION().value(), vIn3.Discrepancy.value());
        e_.max_amount = e_.amount;
        e_.inv_amt = vIn3.NetAmt;
        e_.sch_amt = vIn3.Amount;
        e_.ccy = vIn3.CurrencyID;
        e_.trno = vIn3.TRNo;
        e_.trdate = vIn3.TRDate;
        l_.window().display();
    }

    void amount_accepted() {
        if (e_.amount.value() > e_.max_amount.value()) {
            e_.amount = e_.max_amount;
            l_.window().select(l_.window().number_of(kAmount));
            l_.window().display();
        }
    }

    // A list row chosen: into the entry area for a change.
    void row_chosen() {
        if (l_.list().records() == 0) return;
        PMA.No_ = static_cast<rt::LONG>(l_.list().value("PMA:No_").as_int());
        PMA.SiteID = "";
        if (!RPPMTALLOCATION.fetch("KEY_No_")) return;
        vIn3.SiteID = PMA.SchSiteID;
        vIn3.Sys = PMA.SchSys;
        vIn3.No_ = PMA.SchNo_;
        if (!VINVOICETOPAY.fetch("PK")) return;
        e_.pma_tr_date = PMA.TRDate;
        e_.date_allocated = PMA.DateAllocated;
        e_.ccy = vIn3.CurrencyID;
        e_.sch_amt = vIn3.Amount;
        e_.trno = vIn3.TRNo;
        e_.trdate = vIn3.TRDate;
        e_.inv_amt = vIn3.NetAmt;
        e_.amount = PMA.Amount;
        e_.max_amount = vIn3.Discrepancy;
        if (!copy_allocation()) {
            if (Glo::DISCREPANCYALLOCATION().value() < e_.max_amount.value())
                e_.max_amount = Glo::DISCREPANCYALLOCATION();
        } else {
            Glo::DISCREPANCYALLOCATION() = e_.max_amount.value() + PMA.Amount.value();
        }
        e_.max_amount = e_.max_amount.value() + PMA.Amount.value();
        e_.changing = true;
        e_.change_no = PMA.No_;
        if (int n = l_.window().number_of(kSave)) l_.window().control(n).set_text("Change");
        const bool lock = locked();
        l_.disable(kSave, lock);
        l_.disable(kLookup);
        readonly_amount(lock);
        l_.disable("?DELETE", lock);
        l_.window().display();
    }

    void save() {
        if (RPT.Approved == 1 || allocation::detail_approved() == 1) {
            rt::message("Cannot insert/update detail to approved transaction.");
            return;
        }
        if (e_.amount.value() <= rt::Decimal()) {
            l_.window().select(l_.window().number_of(kAmount));
            return;
        }
        const int mode = e_.changing ? 1 : 0;
        PMA.DateAllocated = rt::today();
        suite::SqlReply q;
        if (!q.call_no_result(
                "DBA.RP_QuickAllocation",
                {rt::Value::from_int(e_.changing ? e_.change_no : 0), rt::Value::from_int(mode),
                 rt::Value::from_text(RPT.TrNo.str()), rt::Value::from_text(PMA.SchSiteID.str()),
                 rt::Value::from_int(PMA.SchSys), rt::Value::from_int(PMA.SchNo_),
                 rt::Value::from_date(RPT.TrDate), rt::Value::from_date(PMA.DateAllocated),
                 rt::Value::from_real(e_.amount.value().to_double()),
                 rt::Value::from_int(copy_allocation() ? 1 : 0)})) {
            rt::message(af::FILEERROR(), "Warning", rt::Icon::Hand);
            l_.window().select(l_.window().number_of(kAmount));
            return;
        }
        totals(true);
        make_ready(true);
    }

    rt::BYTE call_update(rt::BYTE request) {
        if (request == suite::DeleteRecord && (RPT.Approved == 1 || allocation::detail_approved() == 1)) {
            rt::message("Cannot delete detail from approved transaction.");
            return suite::RequestCancelled;
        }
        suite::GLOBALREQUEST() = request;
        fARPmtAllocation();
        rt::BYTE response = suite::GLOBALRESPONSE();
        totals(true);
        make_ready(true);
        return response;
    }

  private:
    suite::ListProcedure& l_;
    Entry e_;
};

}  // namespace

void TARPmtAllocation() {
    const suite::ListWindow window = allocation_window();
    suite::ListProcedure list(window);
    AllocationList a(list);
    list.on_open([&a](suite::ListProcedure&) {
        a.bind();
        a.open();
    });
    list.on_accepted(kLookup, [&a](suite::ListProcedure&) { a.lookup(); });
    list.on_accepted(kSchNo, [&a](suite::ListProcedure&) { a.schedule_accepted(); });
    list.on_accepted(kAmount, [&a](suite::ListProcedure&) { a.amount_accepted(); });
    list.on_accepted(kSave, [&a](suite::ListProcedure&) { a.save(); });
    list.on_accepted(kClear, [&a](suite::ListProcedure&) { a.make_ready(false); });
    list.on_accepted("?LIST", [&a](suite::ListProcedure&) { a.row_chosen(); });
    list.on_call_update([&a](suite::ListProcedure&, rt::BYTE request) { return a.call_update(request); });
    list.run();
}

}  // namespace debko
