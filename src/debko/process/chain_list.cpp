// chain_list.cpp: the rows of a shipment or sales-return run: ticks, their
// count (and for shipments their net total), and "&Create Invoice" opening
// the kind's creation window; the list closes when that window returns.
// Writes only the rows' Selected.
#include <string>

#include "appframe/component.h"
#include "db/connection.h"
#include "db/error.h"
#include "debko/dict/tables.h"
#include "debko/process/invoicing_chain.h"
#include "runtime/event.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/list_double_click.h"
#include "suite/list_procedure.h"
#include "suite/tables/tables.h"
#include "suite/work_run.h"

namespace debko::chain {

namespace {

constexpr const char* kSelectAll = "?SelectAll";
constexpr const char* kDeselectAll = "?DeselectAll";
constexpr const char* kCreate = "?CreateInvoice";

const suite::WorkTable kRunTable{"DBA.RPInvoiceToProcess", "NetAmt", ""};

suite::ListWindow window_def(const ListKind& kind) {
    // Return runs follow the price picture; shipment runs keep two places.
    const std::string money = !kind.returns ? "@n-21.2" : Glo::ARPicturePrice() == 4 ? "@n-25.4" : "@n-25.2";
    // A return run with a four-place price picture formats Net Amount as 80R(2)|M~Net
    // Amount~R@n-25.4@, while a shipment run gets 80R(2)|M~Net Amount~L@n-21.2@. The same money
    // picture also serves the total field under the list.
    const std::string align = kind.returns ? "R" : "L";
    const std::string date = kind.date_title, no = kind.no_title;
    suite::ListWindow w{.procedure = kind.procedure,
                        .caption = kind.caption,
                        .sorts = {{date, "INT4:TRDate"},
                                  {no, "RPI:TrNo"},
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
                        .tables = {&RPINVOICETOPROCESS, &INTRANSHDR},
                        .rights = kind.rights};
    auto& l = w.first();
    l.table = &RPINVOICETOPROCESS;
    l.format = "12L(2)|MI~S~@n-7@50R(2)|M~" + date + "~L@d6-@65L(2)|M~" + no +
               "~@s15@100L(2)|M~Manual Ref~@s25@"
               "45L(2)|M~Customer Bill~@s10@45L(2)|M~Customer Tax~@s10@45L(2)|M~TOP ID~@s10@20L(2)|M~Ccy~@s3@"
               "80R(2)|M~Net Amount~" +
               align + money + "@80R(2)|M~Tax Amount~" + align + money + "@80R(2)|M~Taxable~" + align +
               money + "@";
    l.columns = {"RPI:Selected", "INT4:TRDate",   "RPI:TrNo",   "INT4:TrManualRef",
                 "RPI:CustID",   "RPI:CustTaxTo", "RPI:TOP_ID", "RPI:CurrentyID",
                 "RPI:NetAmt",   "RPI:Tax",       "RPI:Taxable"};
    // TRDate and TrManualRef come from INTRANSHDR, matched on the transaction number; this join is
    // what lets the columns and sorts name INT4 fields.
    l.joins = {{&INTRANSHDR, {{"INT4:TRNo", "RPI:TrNo"}}}};
    w.below = {rt::label("Double click to select or deselect each transaction."),
               rt::prompt(kind.total_prompt),
               rt::string("?LOC:TOT_INV", "@n-7"),
               rt::string("?LOC:CURRENCYID", "@s3"),
               rt::string("?LOC:NETAMT", money),
               rt::button(kSelectAll, "&Select All"),
               rt::button(kDeselectAll, "&Deselect All"),
               rt::button(kCreate, "&Create Invoice")};
    return w;
}

// State behind one open list. The run is kept as a copy, while the list and the kind are
// references that must outlive the session. The window shows count_, shown_currency_ and net_
// through bound pointers, so counts() sets its values first and redraws afterwards.
class Session {
  public:
    Session(suite::ListProcedure& l, const ListKind& kind, Run run)
        : l_(l), kind_(kind), run_(std::move(run)) {}

    void open() {
        auto& w = l_.window();
        w.bind("?LOC:TOT_INV", &count_);
        w.bind("?LOC:CURRENCYID", &shown_currency_);
        w.bind("?LOC:NETAMT", &net_);
        // Shipments show their total in the home currency; a return run
        // keeps the two for their place only.
        shown_currency_ = kind_.returns ? run_.currency : Glo::CCY1().str();
        l_.add_filter(suite::run_filter("RPI", run_.session));
        if (kind_.returns) {
            l_.hide("?LOC:CURRENCYID");
            l_.hide("?LOC:NETAMT");
        }
        counts();
    }

    void toggle() {
        // With no rows, or none highlighted, there is no transaction number to read, so the double
        // click does nothing.
        if (l_.list().records() == 0 || l_.list().selected() < 1) return;
        const std::string no(rt::clip(l_.list().value("RPI:TrNo").as_text()));
        change([&] { suite::tick(af::connection(), kRunTable, run_.session, no); });
    }

    void all(bool on) {
        change([&] { suite::tick_all(af::connection(), kRunTable, run_.session, on); });
    }

    void create() {
        // Only shipment runs with returns included are tested: a net total of -0.01 is refused and
        // the window stays open, while 0 goes through. A return run never sets net_, so the test
        // on the kind comes first.
        if (!kind_.returns && run_.include_return == 1 && net_.value() < rt::Decimal(0)) {
            rt::message("Cannot create invoice from negative amount", "Warning", rt::Icon::Hand);
            return;
        }
        kind_.creation(run_);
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
        // Reset and recount follow a failed change too, so the window shows what the table holds
        // and not what the user asked for.
        l_.list().RESET(1);
        counts();
    }

    void counts() {
        suite::RunTotals t;
        try {
            t = suite::ticked(af::connection(), kRunTable, run_.session);
        } catch (const db::DbError& e) {
            rt::stop(e.driver_message());
        }
        count_ = static_cast<rt::SHORT>(t.count);
        if (!kind_.returns) net_ = t.total;
        // With nothing ticked the button is off, which is why create() does not test the count
        // itself.
        l_.disable(kCreate, t.count == 0);
        l_.window().display();
    }

    suite::ListProcedure& l_;
    const ListKind& kind_;
    Run run_;
    rt::SHORT count_ = 0;
    rt::STRING<3> shown_currency_;
    rt::DECIMAL<19, 2> net_;
};

}  // namespace

void session_list(const ListKind& kind, const Run& run) {
    // window, list and s are made in this order because each needs the one before it. The handlers
    // hold s by reference, so it has to stay alive until run() returns.
    const suite::ListWindow window = window_def(kind);
    suite::ListProcedure list(window);
    Session s(list, kind, run);
    list.on_open([&s](suite::ListProcedure&) { s.open(); });
    // Selected is read from the RPI buffer and not from the row passed in, so the handler relies
    // on the buffer holding the record being queued.
    list.on_update_queue(
        [](suite::VXMSQL1& rows) { rows.set_icon(1, RPI.Selected == 1 ? "~yes3.ico" : ""); });
    suite::ListDoubleClick toggles(list, [&s] { s.toggle(); });
    list.add(toggles);
    list.on_accepted(kSelectAll, [&s](suite::ListProcedure&) { s.all(true); });
    list.on_accepted(kDeselectAll, [&s](suite::ListProcedure&) { s.all(false); });
    list.on_accepted(kCreate, [&s](suite::ListProcedure&) { s.create(); });
    list.run();
}

}  // namespace debko::chain
