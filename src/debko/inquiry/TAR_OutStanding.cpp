// TAR_OutStanding.cpp: the outstanding schedule rows and documents of the
// customer in ARC7 in one entity up to one period, in the customer's currency
// or a home currency (one tab each), with the open invoices, the open
// payments and their sum. Opened by the customer lists and pickers; opens
// TAR_OutstandingHistory on the highlighted line. Writes nothing.
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "runtime/message.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

// Lists the open lines of one customer and keeps three totals beneath them in step with the chosen
// tab, period and entity. Outstanding holds that choice: the drop lists write into its period and
// entity, the list filter and the total queries read them. A tab change swaps the visible amount
// columns and asks for the totals again. A new period or entity first replaces the list filter,
// then posts an event to the sheet, so both kinds of change end in choose(). The highlighted row
// stays in the vAR8 buffer, where the history window picks it up.
constexpr const char* kPeriod = "?DESC:PERIODID";
constexpr const char* kEntity = "?DESC:ENTITYID";
constexpr const char* kSheet = "?SHEET1";

const suite::RightsList kRights{"TAR_OutStanding", "Access|Print||||||||||||||||||||||||||||||",
                                {suite::without("Print").hide("?PRINT")}};

// Built on each call, not as a constant, because the amount picture depends on a setting read at
// run time.
suite::ListWindow make_window() {
    // The choice between 4 and 2 decimals must match outstanding_filter, which tests amounts at
    // the same precision. Otherwise rows could be listed whose amounts all show as zero.
    const std::string money = Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2";
    suite::ListWindow w;
    w.procedure = "TAR_OutStanding";
    w.caption = "Outstanding Invoices & Payments";
    w.width = 475;
    w.height = 245;
    w.locator = false;
    w.sort = false;
    w.select_use.clear();
    w.update_buttons = false;
    w.head = {rt::prompt("Customer:"), rt::string("?ARC7:CUSTNAME", "@s50"), rt::prompt("Period:"),
              rt::drop_list(kPeriod, "100L(2)|M~Description~@s25@"), rt::prompt("Entity:"),
              rt::drop_list(kEntity, "200L(2)|M~Description~@s50@")};
    w.above = {rt::sheet(kSheet, {rt::tab("Tab 1", {}, "?TAB1"), rt::tab("Tab 2", {}, "?TAB2"),
                                  rt::tab("Tab 3", {}, "?TAB3")})};
    suite::ListSpec& l = w.first();
    l.table = &VAR_OUTSTANDINGBYSCHEDULE;
    l.format = "45L(2)|M~Date~@d6-@65L(2)|M~No~@s15@65L(2)|M~Manual Ref~@s25@50R(2)|M~Schedule No~@n-14@"
               "45L(2)|M~Due Date~@d6-@";
    // The column order matters to choose(): 1 to 5 are the document's fields, 6 to 8 the
    // outstanding amount in three currencies, 9 to 11 the unapproved allocation in the same three,
    // and 12 the payment numbers. A column added before these shifts the numbers used there.
    for (int i = 0; i < 3; ++i) l.format += "80R(2)|M~Outstanding Amount~" + money + "@";
    for (int i = 0; i < 3; ++i) l.format += "80R(2)|M~Unapproved Pymt Alloc~" + money + "@";
    l.format += "200L(2)|M~Unapproved Payment No~@s255@";
    l.columns = {"vAR8:TrDate",          "vAR8:TrNo",          "vAR8:TrManualRef",    "vAR8:No_",
                 "vAR8:DueDate",         "vAR8:Discrepancy_",  "vAR8:Discrepancy1_",  "vAR8:Discrepancy2_",
                 "vAR8:UnapprovedPymtAlc_", "vAR8:UnapprovedPymtAlc1_", "vAR8:UnapprovedPymtAlc2_", "vAR8:PaymentNo"};
    // Not shown, but needed in the buffer: TAR_OutstandingHistory reads the site, the system
    // number and the entity of the highlighted line from vAR8.
    l.carried = {"vAR8:SiteID", "vAR8:Sys", "vAR8:EntityID"};
    l.order = "vAR8:DueDate";
    w.below = {rt::prompt("Total Outstanding:"), rt::prompt("Total Payment:"), rt::string("?PAYMENT_", money),
               rt::prompt("Total Invoice:"), rt::string("?INVOICE_", money), rt::string("?TOTAL_", money)};
    w.buttons = {{"?HISTORY", "&History"}};
    w.print = {"1510029", "AR Outstanding", "?PRINT", "Print"};
    w.tables = {&ARCUSTOMER, &DUMMYTOTALS, &LOGINENTITIES, &QZPERIOD, &QZENTITY, &QZ_PRINTBUTTONPARAMETER};
    w.rights = &kRights;
    return w;
}

// Window state and event handling of the procedure. Its fields are bound by address to controls,
// names and drop lists, so the object must stay in place while the window is open.
class Outstanding : public af::WindowComponent {
  public:
    explicit Outstanding(suite::ListProcedure& l) : l_(l) {}

    rt::LONG period = 0;
    rt::CSTRING<11> entity;
    // Runs from 1 to 3, while ccy holds the same choice as 0 to 2. Both are bound to names, so
    // choose() has to set them together.
    rt::SHORT tab = 1;
    rt::BYTE ccy = 0;
    rt::DECIMAL<31, 4> payment, invoice, total;

    void open() {
        rt::Window& w = l_.window();
        auto& names = w.names();
        names.bind("Loc:EntityID", &entity);
        names.bind("Loc:Ccy", &ccy);
        names.bind("Loc:PeriodID", &period);
        // The print button's parameter rows read the customer shown.
        names.bind("ARC7:CustID", &ARC7.CustID);
        names.bind("Tab_", &tab);
        names.bind("vAR8:SiteID", &vAR8.SiteID);
        names.bind("vAR8:Sys", &vAR8.Sys);
        w.bind("?PAYMENT_", &payment);
        w.bind("?INVOICE_", &invoice);
        w.bind("?TOTAL_", &total);
        w.bind("?ARC7:CUSTNAME", &ARC7.CustName);
        period = Glo::CurrentPeriod();
        entity = Glo::CurrentEntityID().get();
        // The caller leaves the customer's key in ARC7. The fetch comes before the tab titles and
        // choose(), which need the currency and the customer from that row.
        ARCUSTOMER.fetch("KEY1");
        w["?TAB1"].set_text(std::string(ARC7.CurrencyID.trimmed()));
        w["?TAB2"].set_text(std::string(Glo::CCY1().get().trimmed()));
        w["?TAB3"].set_text(std::string(Glo::CCY2().get().trimmed()));
        choose(1);
        l_.add_filter(condition());
    }

    std::string condition() const {
        return outstanding_filter(ARC7.CustID.trimmed(), entity.trimmed(), period, Glo::ARPicturePrice().get());
    }

    // A failed query shows its message and counts as zero, so the window stays usable and the
    // other totals are still asked for.
    rt::Decimal ask(const std::string& sql, const std::vector<rt::Value>& params) {
        suite::SqlReply q({"DecimalResult"});
        if (!q.send(sql, params)) {
            rt::message(af::FILEERROR());
            return {};
        }
        // A sum without GROUP BY answers exactly one row, even when nothing matches, so a single
        // step is enough.
        q.next();
        return DUM.DecimalResult.value();
    }

    void choose(int n) {
        rt::Window& w = l_.window();
        tab = static_cast<rt::SHORT>(n);
        if (auto* list = w.find(suite::ListProcedure::list_use(0)))
            for (int i = 1; i <= 3; ++i) {
                // A width of 0 hides a column. For tab 2, columns 7 and 10 get 80 while 6, 8, 9
                // and 11 get 0, so one currency shows at a time without the list being rebuilt.
                list->set_column_width(5 + i, i == n ? 80 : 0);
                list->set_column_width(8 + i, i == n ? 80 : 0);
            }
        // The queries go through a callback, which keeps outstanding_totals free of the window and
        // lets another caller supply its own answers.
        const OutstandingTotals t = outstanding_totals(
            [this](const std::string& sql, const std::vector<rt::Value>& params) { return ask(sql, params); },
            ARC7.CustID.trimmed(), entity.trimmed(), period, n);
        payment = t.payment;
        invoice = t.invoice;
        total = t.total;
        ccy = static_cast<rt::BYTE>(n - 1);
        w.display();
    }

    // The filter covers the rows only. The posted event brings the totals up to date through
    // take_field_event, which keeps the tab the user is on.
    void change_scope() {
        l_.list().FORCEGLOBALFILTER(condition(), 1);
        l_.window().post(rt::event::Accepted, l_.window().number_of(kSheet));
    }

    int take_field_event(int control, int) override {
        rt::Window& w = l_.window();
        if (control == w.number_of(kSheet)) {
            int t = w[kSheet].current_tab();
            // A tab number outside 1 to 3 only redraws, so choose() never gets a value it has no
            // columns for.
            if (t >= 1 && t <= 3) choose(t);
            else w.display();
        }
        return af::ResultGoOn;
    }

  private:
    suite::ListProcedure& l_;
};

}  // namespace

// The picture goes into the SQL as a constant, which switches one half of the OR off. With 4, an
// open amount of 0.004 keeps the row; with another picture it rounds to 0.00 and drops out unless
// another currency is open. Testing for "not zero" keeps negative balances too.
std::string outstanding_filter(std::string_view customer, std::string_view entity, rt::LONG period, int picture) {
    const std::string p = std::to_string(picture);
    return "vAR8.CustID = " + db::quote(customer) + " AND vAR8.EntityID = " + db::quote(entity) +
           " AND vAR8.PeriodID <= " + std::to_string(period) + " AND ((" + p +
           " <> 4 AND (round(vAR8.Discrepancy_,2) <>0 OR round(vAR8.Discrepancy1_,2) <>0 OR "
           "round(vAR8.Discrepancy2_,2) <>0)) OR (" +
           p + " = 4 AND (vAR8.Discrepancy_ <>0 OR vAR8.Discrepancy1_ <>0 OR vAR8.Discrepancy2_ <>0)))";
}

OutstandingTotals outstanding_totals(const AskAmount& ask, std::string_view customer, std::string_view entity,
                                     rt::LONG period, int tab) {
    // The suffix picks the currency's columns: tab 2 reads Debet1, Credit1 and Amt_Paid1, tab 3
    // the same with 2, and tab 1 the plain names. In Discrepancy the suffix stands before the
    // final underscore, as in Discrepancy1_.
    const std::string sx = tab == 2 ? "1" : tab == 3 ? "2" : "";
    const std::vector<rt::Value> params = {rt::Value::from_text(std::string(customer)), rt::Value::from_int(period),
                                           rt::Value::from_text(std::string(entity))};
    // The order of the question marks is customer, period, entity, and params must keep it. A row
    // counts when it is open in one of the three currencies, whichever tab is asked for.
    const std::string where = " from DBA.vARMov WHERE CustID = ? AND PeriodID <= ? AND EntityID = ?"
                              " AND (round(discrepancy_,4)<>0 OR round(discrepancy1_,4)<>0 OR "
                              "round(discrepancy2_,4)<>0)";
    OutstandingTotals t;
    // Paid minus credit makes an open payment negative: a credit of 100 with 30 used gives -70.
    // Invoices below are debit minus paid, so 100 with 40 paid gives 60.
    t.payment = ask("select sum(Amt_Paid" + sx + ")-sum(Credit" + sx + ")" + where +
                        " AND (Transcode=34 or Transcode=14 or Transcode=4)",
                    params);
    t.invoice = ask("select sum(Debet" + sx + ")-sum(Amt_Paid" + sx + ")" + where + " AND (Transcode=3 or Transcode=13)",
                    params);
    // Asked for separately instead of adding the two sums above. It has no Transcode test, so it
    // covers every open row of the scope.
    t.total = ask("select sum(Discrepancy" + sx + "_)" + where, params);
    return t;
}

void TAR_OutStanding() {
    const suite::ListWindow window = make_window();
    suite::ListProcedure list(window);
    // Holds a reference to the list, so it is declared after it and destroyed before it.
    Outstanding st(list);
    af::FileDropClass periods, entities;
    list.add(st);
    list.add(periods);
    list.add(entities);
    list.on_open([&](suite::ListProcedure& l) {
        st.open();
        rt::Window& w = l.window();
        periods.INIT(w.number_of(kPeriod), QZPERIOD);
        periods.SETORDER("KEY1");
        periods.ADDFIELD("QZP:Description");
        // A pick writes the period's id straight into the field condition() reads; the entity drop
        // list does the same below.
        periods.ADDUPDATEFIELD("QZP:PeriodID", &st.period);
        entities.INIT(w.number_of(kEntity), LOGINENTITIES);
        entities.ADDRELATION(QZENTITY, {{"QZE:EntityID", "LGE:EntityID"}});
        entities.SETORDER("LoginEntities");
        entities.ADDFIELD("QZE:Description");
        entities.ADDUPDATEFIELD("LGE:EntityID", &st.entity);
        // Limits the offered entities to those the current login has a LoginEntities row for.
        entities.SETSQLFILTER("LGE.LoginID = " + db::quote(std::string(Glo::CurrentLogin().get().trimmed())));
    });
    for (const char* drop : {kPeriod, kEntity})
        list.on_accepted(drop, [&](suite::ListProcedure& l) {
            // While the window accepts all its fields in one pass nothing was picked, so the
            // filter and totals are not run again.
            if (l.window().in_accept_all()) return;
            st.change_scope();
        });
    list.on_accepted("?HISTORY", [](suite::ListProcedure& l) {
        if (l.list().records() == 0) return;
        l.call(TAR_OutstandingHistory);
    });
    list.run();
}

}  // namespace debko
