// TCustStatement.cpp: the statement of the customer in ARC7 for one period and
// one entity, in the customer's currency and the two home currencies (one tab
// each), with the opening balance, the movement, the exchange differences and
// the ending balance. Opened by the customer lists and pickers; opens
// TAR_Allocated and WithPay on the highlighted movement. Writes nothing.
#include <string>
#include <vector>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "db/connection.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "debko/inquiry/inquiry.h"
#include "runtime/message.h"
#include "runtime/picture.h"
#include "suite/config.h"
#include "suite/globals.h"
#include "suite/list_procedure.h"
#include "suite/print_scheme.h"
#include "suite/rights.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

constexpr const char* kPeriod = "?Loc:PeriodID";
constexpr const char* kEntity = "?Loc:EntityID";
constexpr const char* kSheet = "?Sheet";
constexpr const char* kRateWarning = "?RateWarning";
constexpr const char* kRatePrompt = "?RatePrompt";
constexpr const char* kRate = "?LOC:CURRENCTXRPERIOD";
constexpr const char* kToPay = "?InvoicesToPay";
constexpr const char* kPaidWith = "?PaidWith";
constexpr const char* kPrint = "?Print";

// Each right removes one button: a user without Invoice to Pay or Paid With loses that way into
// the highlighted movement, and one without Print loses the report. The figures and the list stay
// as they are.
const suite::RightsList kRights{"TCustStatement", "Access|Print|Invoice to Pay|Paid With||||||||||||||||||||||||||||",
                                {suite::without("Print").hide(kPrint),
                                 suite::without("Invoice to Pay").hide(kToPay),
                                 suite::without("Paid With").hide(kPaidWith)}};

// The ten figures in the order the window shows them.
const char* const kFigures[] = {"Begin_",         "TotalDB",        "TotalCR",       "TOTALDB_FXGL",
                                "TOTALCR_FXGL",   "TOTALUFX_REVDB", "TOTALUFX_REVCR", "UNREALIZED_DB",
                                "UNREALIZED_CR",  "Ending"};

// The three groups hold the same seven amounts in the same order, one group per tab: this one for
// the customer's currency, kGroup1 for tab 2, kGroup2 for tab 3. make_window gives them their
// headings by position and compute shows or hides them by position, so a change in one group must
// be made in all three and in the headings.
const char* const kGroup[] = {"debet", "Credit", "amt_paid", "Debet_FXGL", "Credit_FXGL", "Debit_UFXGL",
                              "Credit_UFXGL"};
const char* const kGroup1[] = {"Debet1",       "Credit1",       "Amt_paid1",    "Debet_FXGL1",
                               "Credit_FXGL1", "Debit_UFXGL1", "Credit_UFXGL1"};
const char* const kGroup2[] = {"Debet2",       "Credit2",       "Amt_Paid2",    "Debet_FXGL2",
                               "Credit_FXGL2", "Debit_UFXGL2", "Credit_UFXGL2"};

// Four decimal places only when the setting is exactly 4; every other value shows two. The list
// columns and the figures around it share this picture.
std::string amount_picture() { return Glo::ARPicturePrice().get() == 4 ? "@n-25.4" : "@n-25.2"; }

std::string field(const char* name) { return std::string("vAR5:") + name; }

// Describes the window without opening it. The format string and l.columns are two parallel lists:
// 5 fixed columns, 3 groups of 7 amounts, the manual reference, 3 advances and 3 closing columns,
// 33 in all. Adding or moving a column means changing both, and also the column numbers that
// compute uses to switch groups.
suite::ListWindow make_window() {
    const std::string money = amount_picture();
    suite::ListWindow w;
    w.procedure = "TCustStatement";
    w.caption = "Customer statement";
    w.locator = false;
    w.sort = false;
    w.select_use.clear();
    w.head = {rt::prompt("Period :"),
              rt::drop_list(kPeriod, "100L(2)|M~Description~@s25@"),
              rt::prompt("Entity ID:"),
              rt::drop_list(kEntity, "200L(2)|M~Description~@s50@"),
              rt::string("?ARC7:CustID", "@s10"),
              rt::string("?ARC7:CustName", "@s50"),
              rt::prompt("Closing RateID", kRatePrompt),
              rt::string(kRate, "@n-14"),
              rt::prompt("Warning : Closing Rate ID is not available !", kRateWarning),
              rt::prompt("Beginning :"),
              rt::string("?Loc:ShownCurrency", "@s3"),
              rt::string("?Begin_", money)};
    // The tabs start without text because their captions are currency codes known only at run
    // time; open fills them in and hides the third when it would repeat the second.
    w.above = {rt::sheet(kSheet, {rt::tab("", {}, "?Tab1"), rt::tab("", {}, "?Tab2"), rt::tab("", {}, "?Tab3")})};
    suite::ListSpec& l = w.first();
    l.table = &VARMOV;
    std::string format = "45L(2)|M~Date~@d6-@65L(2)|M~Invoice No~@s15@40L(2)|M~Type~@s25@17L(2)|M@s3@54R(2)|M~Net "
                         "Amount~" +
                         money + "@";
    const char* heads[] = {"Debit", "Credit", "Paid", "Debit", "Credit", "Debit", "Credit"};
    for (int g = 0; g < 3; ++g)
        for (const char* h : heads) format += "80R(2)|M~" + std::string(h) + "~" + money + "@";
    format += "80L(2)|M~Manual Ref~@s25@";
    for (int g = 0; g < 3; ++g) format += "104R(2)|M~Advance~" + money + "@";
    format += "50L(2)|M~Payment status~@s5@60L(2)|M~CA Trno~@s15@20L(2)|M~Payment Type~@s5@";
    l.format = format;
    l.columns = {field("trdate"), field("trno"), field("desc_eng"), field("TransCcy"), field("NetAmt")};
    for (const auto* g : {kGroup, kGroup1, kGroup2})
        for (int i = 0; i < 7; ++i) l.columns.push_back(field(g[i]));
    // The manual reference takes position 27, between the amount groups (6 to 26) and the advances
    // (28 to 30). It belongs to no tab, so compute leaves its width alone.
    l.columns.push_back(field("trmanualref"));
    for (const char* a : {"Advance", "Advance1", "Advance2"}) l.columns.push_back(field(a));
    for (const char* a : {"allocated", "CaTrno", "PmtType"}) l.columns.push_back(field(a));
    // Values that travel with a row without being shown. follow_rows reads vAR5:transcode from
    // here to decide which buttons apply, so dropping it would break that choice.
    l.carried = {"ARC7:CurrencyID", field("transcode"), field("custid"), "ARC7:CustID", field("entityid"),
                 field("PeriodID"), field("siteid"), field("sys")};
    l.joins = {{&ARCUSTOMER, {{"ARC7:CustID", "vAR5:custid"}}}};
    l.order = field("trdate");
    l.rows = 12;
    w.below = {rt::prompt("Total Movement"),
               rt::string("?TotalDB", money),
               rt::string("?TotalCR", money),
               rt::prompt("Total Realized Forex Gain/Loss"),
               rt::string("?TOTALDB_FXGL", money),
               rt::string("?TOTALCR_FXGL", money),
               rt::prompt("Total UFX Reversal"),
               rt::string("?TOTALUFX_REVDB", money),
               rt::string("?TOTALUFX_REVCR", money),
               rt::prompt("Total UFX"),
               rt::string("?UNREALIZED_DB", money),
               rt::string("?UNREALIZED_CR", money),
               rt::prompt("Ending"),
               rt::string("?Ending", money)};
    w.buttons = {{kPrint, "Print"}, {kToPay, "&Invoices to pay..."}, {kPaidWith, "&Paid with..."}};
    w.tables = {&DUMMYTOTALS, &QZPERIOD, &QZENTITY, &LOGINENTITIES, &QZ_PRINTBUTTONPARAMETER, &ARCUSTOMER};
    w.rights = &kRights;
    return w;
}

}  // namespace

namespace statement {

// Pure arithmetic on what read_inputs fetched. With begin 100, debit 50, credit 30 and an
// unrealised result of -7, the 7 lands on the credit side and the ending is 100 + 50 - 30 - 7 =
// 113. Without exchange the same input ends at 120, the exchange figures keeping their initial
// values.
Figures figures(const Inputs& in) {
    Figures f;
    f.begin = in.begin;
    f.total_db = in.total_db;
    f.total_cr = in.total_cr;
    if (in.exchange) {
        f.fx_db = in.fx_db;
        f.fx_cr = in.fx_cr;
        f.rev_db = in.rev_db;
        f.rev_cr = in.rev_cr;
        // The database gives one signed amount but the window has a debit and a credit box. A
        // negative amount goes to credit as a positive number, and zero or more goes to debit, so
        // one of the two boxes is filled and the ending still moves by the signed amount.
        if (in.unrealised.sign() < 0)
            f.unrealised_cr = in.unrealised.abs();
        else
            f.unrealised_db = in.unrealised;
    }
    f.ending = f.begin + f.total_db - f.total_cr + f.fx_db - f.fx_cr + f.rev_db - f.rev_cr + f.unrealised_db -
               f.unrealised_cr;
    return f;
}

// Tells whether exchange differences enter the figures. The two home-currency tabs take them in
// every case. On the customer's own tab a customer billed in ccy1 gets them whatever the rate, one
// billed in ccy2 gets them only if the previous period has a closing rate, and one billed in a
// third currency gets none.
bool exchange_on_tab(int tab, std::string_view customer_ccy, std::string_view ccy1, std::string_view ccy2,
                     rt::LONG rate_before) {
    if (tab != 1) return true;
    return customer_ccy == ccy1 || (customer_ccy == ccy2 && rate_before != 0);
}

// The SQL condition for the list rows. With hide_zero 0 the first half of the OR holds and all
// movements of the scope stay; with 1 only those with a NetAmt other than zero do. The text values
// go through db::quote, and the prefix has a dot here because this is SQL, not a field name as in
// field().
std::string filter(std::string_view customer, rt::LONG period, std::string_view entity, long hide_zero) {
    return "vAR5.custid = " + db::quote(customer) + " AND vAR5.PeriodID = " + std::to_string(period) +
           " AND vAR5.entityid = " + db::quote(entity) + " AND ((" + std::to_string(hide_zero) + " = 0) OR (" +
           std::to_string(hide_zero) + " = 1 AND vAR5.NetAmt <> 0))";
}

// Gathers the raw amounts for one tab through the two functions passed in, so it touches neither
// the window nor a connection itself. The tab picks both the column suffix and the currency kind:
// tab 1 reads Debet with kind 3, tab 2 Debet1 with kind 1, tab 3 Debet2 with kind 2.
Inputs read_inputs(const AskAmount& call, const AskAmounts& ask, const Scope& s, int tab) {
    const std::string sx = tab == 2 ? "1" : tab == 3 ? "2" : "";
    const int kind = tab == 2 ? 1 : tab == 3 ? 2 : 3;
    const rt::Value cust = rt::Value::from_text(s.customer);
    const rt::Value ent = rt::Value::from_text(s.entity);
    const rt::Value per = rt::Value::from_int(s.period);
    Inputs in;
    in.begin = call("DBA.ARBeginning", {per, ent, rt::Value::from_int(kind), cust});
    in.exchange = exchange_on_tab(tab, s.customer_currency, s.ccy1, s.ccy2, s.rate_before);
    // The period's sums in one pass over its movements, one row each.
    std::vector<std::string> sums = {"Debet" + sx, "Credit" + sx};
    // The position in sums is the position in the answer, read back below as at(0) to at(5). New
    // sums belong at the end, or those indexes must move with them.
    if (in.exchange)
        for (const char* c : {"Debet_FXGL", "Credit_FXGL", "Debit_UFXGL", "Credit_UFXGL"}) sums.push_back(c + sx);
    // The reply has a single result column, so the one row of sums is turned into rows. Joining it
    // to the numbers 1 to n repeats it n times, and the CASE picks s1 from the first copy, s2 from
    // the second and so on. Six sums come back as six rows, two when exchange is off.
    std::string columns, pick, rows;
    for (size_t i = 0; i < sums.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        columns += (i ? ", SUM(" : "SUM(") + sums[i] + ") AS s" + k;
        pick += " WHEN " + k + " THEN t.s" + k;
        rows += (i ? " UNION ALL SELECT " : "SELECT ") + k + " AS k";
    }
    const std::vector<rt::Decimal> v =
        ask("SELECT CASE n.k" + pick + " END FROM (SELECT " + columns +
                " FROM DBA.vARMov WHERE CustID = ? AND PeriodID = ? AND EntityID = ?) t CROSS JOIN (" + rows +
                ") n ORDER BY n.k",
            {cust, per, ent});
    // After a failed query the answer is empty, so a missing position reads as a default Decimal
    // instead of running past the end of the vector.
    auto at = [&](size_t i) { return i < v.size() ? v[i] : rt::Decimal(); };
    in.total_db = at(0);
    in.total_cr = at(1);
    if (in.exchange) {
        in.fx_db = at(2);
        in.fx_cr = at(3);
        in.rev_db = at(4);
        in.rev_cr = at(5);
        // The unrealised result is computed at the period's end date, which goes over as formatted
        // text, and in the currency of the tab. Its sign matters: figures splits it into debit and
        // credit.
        in.unrealised = call("DBA.AR_CalcUnrealized",
                             {rt::Value::from_text(rt::format_picture(rt::Value::from_date(s.end_date), "@D10-")),
                              ent, cust, rt::Value::from_text(s.tab_currency)});
    }
    return in;
}

}  // namespace statement

namespace {

// Holds the state of the open window: the chosen scope, the rates looked up for it and the ten
// figures. The window and its names are bound to the addresses of these members, so the object
// must stay in place while the list runs, and a new value reaches the screen at the next display.
class Statement : public af::WindowComponent {
  public:
    explicit Statement(suite::ListProcedure& l) : l_(l) {}

    rt::LONG period = 0;
    rt::CSTRING<11> entity;
    rt::SHORT ccy = 3;
    rt::STRING<3> shown_ccy;
    rt::LONG rate_now = 0, rate_before = 0, end_date = 0;
    long hide_zero = 0;
    // Same order as kFigures, which supplies the control name for each element. compute fills the
    // array by position, so the two lists and the array v in compute must agree.
    rt::DECIMAL<31, 4> fig[10];

    // Prepares everything before the first rows are read. The order counts: the customer record
    // supplies the currency, lookup_period supplies the rate and end date, and only then can
    // compute work out the figures for tab 1. It relies on ARC7 already naming the customer.
    void open() {
        // A setting that is empty or not a number becomes 0 through atol, which keeps movements
        // with a zero amount in the list.
        hide_zero = std::atol(suite::GETCONFIG("AR_HideValue", "G", "G", 0).c_str());
        auto& names = l_.window().names();
        names.bind("CCY_", &ccy);
        names.bind("Loc:EntityID", &entity);
        names.bind("Loc:PeriodID", &period);
        for (int i : {0, 1, 2, 9}) names.bind(kFigures[i], &fig[i]);
        names.bind("ARC7:CurrencyID", &ARC7.CurrencyID);
        names.bind("ARC7:CustID", &ARC7.CustID);
        names.bind("vAR5:transcode", &vAR5.transcode);
        names.bind("vAR5:custid", &vAR5.custid);
        names.bind("vAR5:entityid", &vAR5.entityid);
        names.bind("vAR5:PeriodID", &vAR5.PeriodID);
        rt::Window& w = l_.window();
        for (int i = 0; i < 10; ++i) w.bind(std::string("?") + kFigures[i], &fig[i]);
        w.bind(kRate, &rate_now);
        w.bind("?Loc:ShownCurrency", &shown_ccy);
        period = Glo::CurrentPeriod();
        entity = Glo::CurrentEntityID().get();
        ARCUSTOMER.fetch("KEY1");
        lookup_period();
        shown_ccy = ARC7.CurrencyID;
        ccy = 3;
        int tab1 = w.number_of("?Tab1"), tab2 = w.number_of("?Tab2"), tab3 = w.number_of("?Tab3");
        w.control(tab1).set_text(std::string(ARC7.CurrencyID.trimmed()));
        w.control(tab2).set_text(std::string(Glo::CCY1().get().trimmed()));
        w.control(tab3).set_text(std::string(Glo::CCY2().get().trimmed()));
        w.control(tab3).hide(Glo::CCY1().get() == Glo::CCY2().get());
        compute(1);
        l_.add_filter(statement::filter(ARC7.CustID.view(), period, entity.view(), hide_zero));
    }

    // The period's closing rate and end date, and the closing rate of the period before.
    void lookup_period() {
        // The previous period is taken as the number just below, so for period 24 this reads 23.
        // It comes first because both lookups use the same QZP record: its rate has to be saved
        // before the second fetch, and afterwards QZP holds the chosen period.
        QZP.PeriodID = period - 1;
        // A period that does not exist has no closing rate.
        rate_before = QZPERIOD.fetch("KEY1") ? QZP.ClosingRateID : 0;
        QZP.PeriodID = period;
        if (QZPERIOD.fetch("KEY1")) {
            rate_now = QZP.ClosingRateID;
            end_date = QZP.EndDate;
        }
        rt::Window& w = l_.window();
        // A closing rate ID of 0 means there is none. The warning and the rate with its prompt
        // exclude each other, so exactly one of the two is visible.
        w[kRateWarning].hide(rate_now != 0);
        w[kRatePrompt].hide(rate_now == 0);
        w[kRate].hide(rate_now == 0);
    }

    // Fetches a single number: the reply row lands in the shared DUM record and is read from
    // there. A failed statement stops with the database error shown and then yields an empty
    // Decimal.
    static rt::Decimal ask(const std::string& sql, const std::vector<rt::Value>& params) {
        suite::SqlReply q({"DecimalResult"});
        if (!q.send(sql, params)) {
            rt::stop(af::FILEERROR());
            return {};
        }
        q.next();
        return DUM.DecimalResult.value();
    }
    static std::vector<rt::Decimal> ask_rows(const std::string& sql, const std::vector<rt::Value>& params) {
        suite::SqlReply q({"DecimalResult"});
        std::vector<rt::Decimal> out;
        if (!q.send(sql, params)) {
            rt::stop(af::FILEERROR());
            return out;
        }
        while (q.next()) out.push_back(DUM.DecimalResult.value());
        return out;
    }
    static rt::Decimal call(const std::string& name, const std::vector<rt::Value>& args) {
        suite::SqlReply q({"DecimalResult"});
        if (!q.call(name, args)) {
            rt::stop(af::FILEERROR());
            return {};
        }
        q.next();
        return DUM.DecimalResult.value();
    }

    // Switches the window to one tab: column widths first, then the currency shown, then fresh
    // figures from the database. The list rows are not read again, since each row already carries
    // the amounts of all three currencies. Callers must have run lookup_period for the current
    // period, because the rate and end date are taken from the members.
    void compute(int tab) {
        rt::Window& w = l_.window();
        const std::string sx = tab == 2 ? "1" : tab == 3 ? "2" : "";
        // The tab's columns shown, the other groups' hidden.
        if (auto* list = w.find(suite::ListProcedure::list_use(0))) {
            // Column numbers start at 1 and the first group at 6. For tab 2, g is 1, so columns 13
            // to 19 and advance column 29 get width 80 while the other groups and advances get 0,
            // which hides them.
            for (int g = 0; g < 3; ++g) {
                for (int i = 0; i < 7; ++i) list->set_column_width(6 + 7 * g + i, g == tab - 1 ? 80 : 0);
                list->set_column_width(28 + g, g == tab - 1 ? 80 : 0);
            }
        }
        std::string tab_ccy = tab == 2 ? Glo::CCY1().get().str() : tab == 3 ? Glo::CCY2().get().str()
                                                                            : ARC7.CurrencyID.str();
        shown_ccy = tab_ccy;
        ccy = static_cast<rt::SHORT>(tab == 2 ? 1 : tab == 3 ? 2 : 3);
        statement::Scope scope;
        scope.customer = std::string(ARC7.CustID.trimmed());
        scope.entity = std::string(entity.trimmed());
        scope.customer_currency = std::string(ARC7.CurrencyID.trimmed());
        scope.ccy1 = std::string(Glo::CCY1().get().trimmed());
        scope.ccy2 = std::string(Glo::CCY2().get().trimmed());
        scope.tab_currency = tab_ccy;
        scope.period = period;
        scope.rate_before = rate_before;
        scope.end_date = end_date;
        const statement::Inputs in = statement::read_inputs(call, ask_rows, scope, tab);
        const statement::Figures f = statement::figures(in);
        const rt::Decimal* v[] = {&f.begin,  &f.total_db, &f.total_cr,      &f.fx_db,         &f.fx_cr,
                                  &f.rev_db, &f.rev_cr,   &f.unrealised_db, &f.unrealised_cr, &f.ending};
        for (int i = 0; i < 10; ++i) fig[i] = *v[i];
        w.display();
    }

    int current_tab() {
        rt::Window& w = l_.window();
        int t = w[kSheet].current_tab();
        // Without a selected tab the sheet counts as being on the first, so compute never gets a
        // number below 1.
        return t < 1 ? 1 : t;
    }

    // Sets the two buttons for the highlighted movement. The count covers the whole scope,
    // including zero amounts the list may be hiding, so it can be positive while the list has no
    // record; the code is then taken as 0 rather than read from a missing row. As an example, code
    // 14 turns off Paid With and leaves Invoices to Pay on.
    void follow_rows() {
        rt::Window& w = l_.window();
        rt::Decimal n = ask("SELECT COUNT(*) FROM DBA.vARMov WHERE CustID = ? AND PeriodID = ? AND EntityID = ?",
                            {rt::Value::from_text(std::string(ARC7.CustID.trimmed())), rt::Value::from_int(period),
                             rt::Value::from_text(std::string(entity.trimmed()))});
        (void)w;
        if (n.is_zero()) {
            l_.disable(kToPay, true);
            l_.disable(kPaidWith, true);
            return;
        }
        auto code = l_.list().records() > 0 ? l_.list().value("vAR5:transcode").as_int() : 0;
        l_.disable(kPaidWith, code == 4 || code == 14 || code == 34);
        l_.disable(kToPay, code == 3 || code == 13);
    }

    // Runs after a drop list has stored a new period or entity. The list gets a filter for the new
    // scope, and the rates are looked up before compute, which would otherwise use those of the
    // old period.
    void change_scope() {
        l_.list().FORCEGLOBALFILTER(statement::filter(ARC7.CustID.view(), period, entity.view(), hide_zero), 1);
        lookup_period();
        compute(current_tab());
    }

    int take_field_event(int control, int event) override {
        rt::Window& w = l_.window();
        if (control == w.number_of(kSheet) && (event == rt::event::NewSelection || event == rt::event::Accepted)) {
            lookup_period();
            compute(current_tab());
        }
        return af::ResultGoOn;
    }
    int take_window_event(int event) override {
        // A reload from outside may follow a change of the movements: the figures too.
        if (event == rt::event::OutsideReload) compute(current_tab());
        return af::ResultGoOn;
    }

  private:
    suite::ListProcedure& l_;
};

}  // namespace

// Ties the parts together. The drop lists write the picked key straight into st.period or
// st.entity, so when the accepted handler runs, change_scope already sees the new value.
void TCustStatement() {
    const suite::ListWindow window = make_window();
    suite::ListProcedure list(window);
    Statement st(list);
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
        periods.ADDUPDATEFIELD("QZP:PeriodID", &st.period);
        entities.INIT(w.number_of(kEntity), LOGINENTITIES);
        entities.ADDRELATION(QZENTITY, {{"QZE:EntityID", "LGE:EntityID"}});
        entities.SETORDER("LoginEntities");
        entities.ADDFIELD("QZE:Description");
        entities.ADDUPDATEFIELD("LGE:EntityID", &st.entity);
        // The entity list offers only the entities registered for the current login; the join to
        // QZENTITY is there for the description.
        entities.SETSQLFILTER("LGE.LoginID = " + db::quote(std::string(Glo::CurrentLogin().get().trimmed())));
    });
    list.on_new_selection([&](suite::ListProcedure&) { st.follow_rows(); });
    for (const char* drop : {kPeriod, kEntity})
        list.on_accepted(drop, [&](suite::ListProcedure& l) {
            // While the window accepts all its controls in one pass, the scope is not recomputed
            // for each drop list.
            if (l.window().in_accept_all()) return;
            st.change_scope();
        });
    list.on_accepted(kPaidWith, [](suite::ListProcedure& l) {
        l.window().update();
        l.list().UPDATE();
        // The whole movement, its site and number included.
        VARMOV.fetch("No_");
        WithPay();
    });
    list.on_accepted(kToPay, [&](suite::ListProcedure& l) {
        // The window and the highlighted row are written to their records first, so that the fetch
        // by No_ finds the movement under the highlight.
        l.window().update();
        l.list().UPDATE();
        VARMOV.fetch("No_");
        TAR_Allocated(st.entity.str(), st.period);
    });
    list.on_accepted(kPrint, [](suite::ListProcedure& l) {
        l.window().update();
        l.list().UPDATE();
        suite::PrintByReportID("1510030", "Master AR Customer Statement");
    });
    list.run();
}

}  // namespace debko
