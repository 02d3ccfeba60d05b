// TRPInvoice2Process_Ret.cpp: "Sales Return Invoice To Process", the rows of
// a run of sales returns: ticks, their count, and "&Create Invoice" opening
// CreateInvoice_Ret for the run; the list closes when that window returns.
// Writes only the rows' Selected.
#include <string>

#include "appframe/component.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/tables.h"
#include "debko/process/process.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"
#include "suite/work_run.h"

namespace debko {

namespace {

constexpr const char* kSelectAll = "?SelectAll";
constexpr const char* kDeselectAll = "?DeselectAll";
constexpr const char* kCreate = "?CreateInvoice";

const suite::WorkTable kRunTable{"DBA.RPInvoiceToProcess", "NetAmt", ""};

suite::ListWindow window_def() {
    const std::string money = Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2";
    suite::ListWindow w{.procedure = "TRPInvoice2Process_Ret",
                        .caption = "Sales Return Invoice To Process",
                        .sorts = {{"Return Date", "INT4:TRDate"},
                                  {"Return No", "RPI:TrNo"},
                                  {"Manual Ref", "INT4:TrManualRef"},
                                  {"Customer Bill", "RPI:CustID"},
                                  {"Customer Tax", "RPI:CustTaxTo"},
                                  {"TOP ID", "RPI:TOP_ID"},
                                  {"Ccy", "RPI:CurrentyID"},
                                  {"Net Amount", "RPI:NetAmt"},
                                  {"Tax Amount", "RPI:Tax"},
                                  {"Taxable", "RPI:Taxable"}},
                        .update_buttons = false,
                        .select_use = "",
                        .tables = {&RPINVOICETOPROCESS, &INTRANSHDR}};
    auto& l = w.first();
    l.table = &RPINVOICETOPROCESS;
    l.format =
        "12L(2)|MI~S~@n-7@50R(2)|M~Return Date~L@d6-@65L(2)|M~Return No~@s15@100L(2)|M~Manual Ref~@s25@"
        "45L(2)|M~Customer Bill~@s10@45L(2)|M~Customer Tax~@s10@45L(2)|M~TOP ID~@s10@20L(2)|M~Ccy~@s3@"
        "80R(2)|M~Net Amount~R" +
        money + "@80R(2)|M~Tax Amount~R" + money + "@80R(2)|M~Taxable~R" + money + "@";
    l.columns = {"RPI:Selected", "INT4:TRDate",   "RPI:TrNo",   "INT4:TrManualRef",
                 "RPI:CustID",   "RPI:CustTaxTo", "RPI:TOP_ID", "RPI:CurrentyID",
                 "RPI:NetAmt",   "RPI:Tax",       "RPI:Taxable"};
    l.joins = {{&INTRANSHDR, {{"INT4:TRNo", "RPI:TrNo"}}}};
    w.below = {rt::label("Double click to select or deselect each transaction."),
               rt::prompt("Total Sales Return :"),
               rt::string("?LOC:TOT_INV", "@n-7"),
               rt::string("?LOC:CURRENCYID", "@s3"),
               rt::string("?LOC:NETAMT", money),
               rt::button(kSelectAll, "&Select All"),
               rt::button(kDeselectAll, "&Deselect All"),
               rt::button(kCreate, "&Create Invoice")};
    return w;
}

class Session {
  public:
    Session(suite::ListProcedure& l, rt::LONG run, rt::LONG to_date, rt::SHORT use_project,
            std::string currency)
        : l_(l), run_(run), to_date_(to_date), use_project_(use_project), currency_(std::move(currency)) {}

    void open() {
        auto& w = l_.window();
        w.bind("?LOC:TOT_INV", &count_);
        w.bind("?LOC:CURRENCYID", &shown_currency_);
        w.bind("?LOC:NETAMT", &net_);
        shown_currency_ = currency_;
        l_.add_filter(suite::run_filter("RPI", run_));
        // Kept for its place only: a return run shows no net total.
        l_.hide("?LOC:CURRENCYID");
        l_.hide("?LOC:NETAMT");
        counts();
    }

    void toggle() {
        if (l_.list().records() == 0 || l_.list().selected() < 1) return;
        const std::string no(rt::clip(l_.list().value("RPI:TrNo").as_text()));
        change([&] { suite::tick(af::connection(), kRunTable, run_, no); });
    }

    void all(bool on) {
        change([&] { suite::tick_all(af::connection(), kRunTable, run_, on); });
    }

    void create() {
        CreateInvoice_Ret(run_, to_date_, use_project_, currency_);
        l_.window().post(rt::event::CloseWindow);
    }

  private:
    template <class F>
    void change(F f) {
        try {
            f();
        } catch (const db::DbError& e) {
            rt::message(e.driver_message(), "File Error", rt::Icon::Hand);
        }
        l_.list().RESET(1);
        counts();
    }

    void counts() {
        int64_t n = 0;
        try {
            n = suite::ticked(af::connection(), kRunTable, run_).count;
        } catch (const db::DbError& e) {
            rt::stop(e.driver_message());
        }
        count_ = static_cast<rt::SHORT>(n);
        l_.disable(kCreate, n == 0);
        l_.window().display();
    }

    suite::ListProcedure& l_;
    rt::LONG run_, to_date_;
    rt::SHORT use_project_;
    std::string currency_;
    rt::SHORT count_ = 0;
    rt::STRING<3> shown_currency_;
    rt::DECIMAL<19, 2> net_;
};

class DoubleClick : public af::WindowComponent {
  public:
    DoubleClick(suite::ListProcedure& l, Session& s) : l_(l), s_(s) {}
    int take_field_event(int control, int event) override {
        if (event == rt::event::AlertKey && control == l_.list().list_control() &&
            l_.manager().keycode() == rt::key::MouseLeft2)
            s_.toggle();
        return af::ResultGoOn;
    }
    int take_window_event(int) override { return af::ResultGoOn; }

  private:
    suite::ListProcedure& l_;
    Session& s_;
};

}  // namespace

void TRPInvoice2Process_Ret(rt::LONG session, rt::LONG to_date, rt::SHORT use_project,
                            std::string_view currency) {
    const suite::ListWindow window = window_def();
    suite::ListProcedure list(window);
    Session s(list, session, to_date, use_project, std::string(currency));
    list.on_open([&s](suite::ListProcedure&) { s.open(); });
    list.on_update_queue(
        [](suite::VXMSQL1& rows) { rows.set_icon(1, RPI.Selected == 1 ? "~yes3.ico" : ""); });
    DoubleClick toggles(list, s);
    list.add(toggles);
    list.on_accepted(kSelectAll, [&s](suite::ListProcedure&) { s.all(true); });
    list.on_accepted(kDeselectAll, [&s](suite::ListProcedure&) { s.all(false); });
    list.on_accepted(kCreate, [&s](suite::ListProcedure&) { s.create(); });
    list.run();
}

}  // namespace debko
