// TPointHistory.cpp: the loyalty-point movements of one customer in one period,
// with the period's opening and closing balance; another period can be chosen.
// Opened by "History" of TBalancePoint. Writes nothing.
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "db/connection.h"
#include "debko/customer/codes.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"
#include "suite/vxmsql1.h"

namespace debko {

namespace {

constexpr const char* kPeriod = "?Loc:PeriodID";
constexpr const char* kList = "?SQL1";

const rt::WindowDef kWindow{
    .label = "P1$WINDOW",
    .caption = "Point History",
    .controls = {rt::prompt("Customer:"), rt::string("?Loc:CustName", "@s50"), rt::prompt("Period:"),
                 rt::drop_list(kPeriod, "100L(2)|M~Description~@s25@"), rt::prompt("Point Begin:"),
                 rt::string("?Loc:PointBegin", "@n-14.2"),
                 rt::list(kList,
                          "70L(2)|M~TrNo~@s15@50R(2)|M~Date~@d6@40R(2)|M~Transcode~@n-7@"
                          "50R(2)|M~Points~@n-25.2@")
                     .rows(10),
                 rt::prompt("Point End:"), rt::string("?Loc:PointEnd", "@n-14.2"),
                 rt::button("?Exit", "E&xit")}};

// The two POS tables supply the balances and the movements, and QZPERIOD fills the period list.
const suite::FormWindow kForm{.window = &kWindow,
                              .tables = {&DUMMYTOTALS, &POS_CUSTPOIN, &POS_POINTHISTORY, &QZPERIOD},
                              .ok = "",
                              .first_field = kList};

// The customer's name, "" when there is none; a failed statement stops.
std::string name_of(std::string_view customer) {
    // The reply's single column arrives in DUM.TextResult, so that field is read only after next()
    // has returned true.
    suite::SqlReply q({"TextResult"});
    if (!q.send("SELECT CustName FROM DBA.ARCustomer WHERE CustID = ?",
                {rt::Value(std::string(rt::clip(customer)))}))
        rt::stop(af::FILEERROR());
    return q.next() ? DUM.TextResult.str() : std::string();
}

struct Balances {
    // Wide enough for any sum of the stored points; shown with 2 places.
    rt::DECIMAL<19, 2> begin, end;
};

// The period's balances, rounded half away from zero to 2 places; 0 without a row.
Balances balances_of(std::string_view customer, rt::LONG period) {
    // These two assignments are the key the fetch looks up, so both must come before it. They
    // overwrite whatever row the caller had in the POSCP buffer.
    POSCP.CustID = customer;
    POSCP.PeriodID = period;
    if (!POS_CUSTPOIN.fetch("POS_CustPoin")) return {};
    Balances b;
    b.begin = POSCP.PointBegin.value();
    // Closing is opening plus accumulated minus used: 100.00 + 50.25 - 30.00 shows 120.25. The sum
    // uses the stored values, not the rounded b.begin, so rounding happens once, on assignment.
    b.end = POSCP.PointBegin.value() + POSCP.PointAccm.value() - POSCP.PointUsed.value();
    return b;
}

// Builds the list's filter for the opening and for each change of period, so both select rows by
// the same two terms.
std::string movements_of(std::string_view customer, rt::LONG period) {
    return "POSPH.PeriodID = " + std::to_string(period) + " AND POSPH.CustID = " + db::quote(customer);
}

}  // namespace

// Runs the window for one fixed customer. The list and the balances follow `period`, which starts
// at the argument and changes when another period is picked.
void TPointHistory(std::string_view customer_arg, rt::LONG period_arg) {
    // A copy is needed: TBalancePoint passes a view into POSCP.CustID, and balances_of writes to
    // that same buffer.
    rt::CSTRING<11> customer(customer_arg);
    rt::LONG period = period_arg;
    rt::CSTRING<51> name(name_of(customer.view()));
    Balances shown;

    suite::FormProcedure form(kForm, "TPointHistory");
    rt::Window& w = form.window();
    // The window shows these variables themselves, so they are declared before the form and are
    // later assigned in place, not replaced.
    w.bind("?Loc:CustName", &name);
    w.bind("?Loc:PointBegin", &shown.begin);
    w.bind("?Loc:PointEnd", &shown.end);

    suite::VXMSQL1 list;
    list.INIT("SQL1", "TPointHistory");
    list.SETVIEW(POS_POINTHISTORY);
    list.SETLIST(form.number_of(kList));
    int column = 0;
    // Numbering starts at 1 and must follow the column order of kList's format: TrNo, Date,
    // Transcode, Points.
    for (const char* f : {"POSPH:TrNo", "POSPH:TrDate", "POSPH:Transcode", "POSPH:Points"})
        list.ADDQUEUEFIELD(++column, f);
    // Column 0 marks a field that is kept with the row but has no column in the format.
    list.ADDQUEUEFIELD(0, "POSPH:PeriodID");
    list.ADDQUEUEFIELD(0, "POSPH:CustID");
    list.ADDSELECTFIELD("POSPH:No_");
    list.SETSORTCOLUMN("POSPH:PeriodID");
    list.SETGLOBALFILTER(movements_of(customer.view(), period));
    list.INITCLOSE(form.number_of("?Exit"));

    af::FileDropClass periods;
    periods.INIT(form.number_of(kPeriod), QZPERIOD);
    periods.SETORDER("QZP:KEY1");
    periods.ADDFIELD("QZP:Description");
    // The pick writes its PeriodID into `period`; the handler below relies on this and sets
    // nothing itself.
    periods.ADDUPDATEFIELD("QZP:PeriodID", &period);

    form.on_open([&](suite::FormProcedure&) { shown = balances_of(customer.view(), period); });
    // Another period: its balances and its movements, the customer kept.
    form.on_accepted(kPeriod, [&] {
        shown = balances_of(customer.view(), period);
        // The filter holds the period as text, so a changed `period` has no effect on the list
        // until the filter is built again.
        list.FORCEGLOBALFILTER(movements_of(customer.view(), period), 1);
        w.display();
        return suite::Check::ok();
    });
    form.ADDITEM(list);
    form.ADDITEM(periods);
    form.run();
}

}  // namespace debko
