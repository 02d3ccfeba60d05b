// TARPmtSch2.cpp: the payment schedule of the document in the RPTRANSHDR
// buffer, shown only: its Insert, Change and Delete open nothing, their state
// shows what the schedule allows (nothing once the document is approved;
// Insert while the rows do not add up to the net amount; Change while the
// highlighted row is unpaid). Opened by "Payment Schedule" of TRPApproval;
// opens CollectHistory. Writes nothing. Rights under "TRPPmtSch".
#include <string>

#include "db/connection.h"
#include "debko/allocation/allocation.h"
#include "debko/dict/procedures.h"
#include "debko/dict/tables.h"
#include "suite/list_procedure.h"
#include "suite/rights_list.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::without;

// Registered under the schedule list's name; the full list registers a longer one.
const suite::RightsList kRights{"TRPPmtSch",
                                "Access|Insert|Edit|Delete" + std::string(28, '|'),
                                {without("Insert").disable("?INSERT"), without("Edit").disable("?CHANGE"),
                                 without("Delete").disable("?DELETE")}};

const suite::ListWindow kWindow{
    .procedure = "TARPmtSch2",
    .caption = "Payment Schedule",
    .head = {rt::string("?RPT:TrNo", "@s15")},
    .locator = false,
    .sort = false,
    .sorts = {{"No.", "RPP:No_"}},
    .lists = {{.table = &RPPMTSCH,
               .format = "56R(2)|M~No.~C(0)@n-14@50L(2)|M~DueDate~@d6-@80R(2)|M~Amount~C(0)@n-19.2@",
               .columns = {"RPP:No_", "RPP:DueDate", "RPP:Amount"},
               .carried = {"RPP:SiteID", "RPP:Sys"}}},
    .update_buttons = false,
    .buttons = {{"?INSERT", "&Insert"},
                {"?CHANGE", "&Change"},
                {"?DELETE", "&Delete"},
                {"?CollectHistory", "Collection Sheet History"}},
    .select_use = "",
    .tables = {&RPPMTALLOCATION, &DUMMYTOTALS},
    .rights = &kRights};

}  // namespace

void TARPmtSch2() {
    suite::ListProcedure list(kWindow);
    bool row_paid = false;
    // At every event, before the rights take their part away.
    list.rights()->on_apply([&](const suite::WindowRights& rights) {
        const rt::Decimal total = allocation::schedule_total(RPT.SiteID.view(), RPT.Sys);
        const bool approved = RPT.Approved != 0;
        list.disable("?INSERT", approved || total == RPT.NetAmt.value() || rights.takes("?INSERT"));
        list.disable("?CHANGE", approved || row_paid || rights.takes("?CHANGE"));
        list.disable("?DELETE", approved || rights.takes("?DELETE"));
    });
    list.on_open([](suite::ListProcedure& l) {
        l.add_filter("RPP.SiteID = " + db::quote(RPT.SiteID.view()) +
                     " AND RPP.Sys = " + std::to_string(RPT.Sys));
    });
    list.on_new_selection([&row_paid](suite::ListProcedure& l) {
        row_paid = false;
        if (RPT.Approved != 0 || l.list().records() == 0) return;
        row_paid = allocation::schedule_row_paid(l.list().value("RPP:SiteID").as_text(),
                                                 static_cast<rt::LONG>(l.list().value("RPP:Sys").as_int()),
                                                 static_cast<rt::LONG>(l.list().value("RPP:No_").as_int()));
    });
    list.on_accepted("?CollectHistory", [](suite::ListProcedure& l) { l.call(CollectHistory, true); });
    list.run();
}

}  // namespace debko
