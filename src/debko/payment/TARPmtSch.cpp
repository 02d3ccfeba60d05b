// TARPmtSch.cpp: the payment schedule of the document in RPT (an invoice or a
// debit adjustment): its rows with due date and amount, updated through
// fARPmtSch while the document is not approved, split into principal and
// interest through fRPPmtSch_LS, with the document's collection history.
// Opened by the invoice, opening-balance invoice and debit-adjustment forms
// after they stored their fields into RPT. Rights under "TRPPmtSch".
#include <string>

#include "db/connection.h"
#include "debko/dict/tables.h"
#include "debko/payment/payment.h"
#include "suite/list_procedure.h"
#include "suite/request.h"
#include "suite/rights_audit.h"

namespace debko {

namespace {

using suite::without;

const suite::RightsList kRights{
    "TRPPmtSch",
    "Access|Insert|Edit|Delete|Coll. Sheet History|Edit Princp Interest" + std::string(26, '|'),
    {without("Insert").disable("?INSERT"), without("Edit").disable("?CHANGE"),
     without("Delete").disable("?DELETE"), without("Coll. Sheet History").hide("?CollectHistory"),
     without("Edit Princp Interest").hide("?EditPrincipal")}};

suite::ListWindow schedule_window() {
    suite::ListWindow w;
    w.procedure = "TARPmtSch";
    w.caption = "Payment Schedule";
    w.head = {rt::string("?RPT:TrNo", "@s15")};
    w.locator = false;
    w.sort = false;
    w.select_use = "";
    w.buttons = {{"?CollectHistory", "Collection Sheet History"},
                 {"?EditPrincipal", "Edit Principal/Interest"}};
    w.rights = &kRights;
    auto& l = w.first();
    l.table = &RPPMTSCH;
    l.format = "56R(2)|M~No.~C(0)@n-14@50L(2)|M~DueDate~@d6-@80R(2)|M~Amount~C(0)" +
               payment::money_picture() + "@200L(2)|M~Remarks~@s200@";
    l.columns = {"RPP:No_", "RPP:DueDate", "RPP:Amount", "RPP:Remarks"};
    l.carried = {"RPP:PrincipalAmt", "RPP:InterestAmt"};  // in RPP:PK order
    return w;
}

// What the document and the highlighted row allow, as last found.
struct State {
    bool editable = false;
    rt::SHORT detail_approved = 0;
    bool change_blocked = false;  // the highlighted row is paid
};

}  // namespace

void TARPmtSch() {
    const suite::ListWindow window = schedule_window();
    suite::ListProcedure list(window);
    State state;
    auto read_document = [&state] {
        state.detail_approved = payment::detail_approved();
        state.editable = RPT.Approved == 0 && state.detail_approved != 1;
    };
    // The buttons follow the document and the row; the rights only ever take
    // away, so a rights re-read never gives back what the data forbids.
    auto sync = [&state, &list](const suite::WindowRights& rights) {
        bool rows = list.list().records() > 0;
        list.disable("?INSERT", !state.editable || rights.takes("?INSERT"));
        list.disable("?DELETE", !state.editable || !rows || rights.takes("?DELETE"));
        list.disable("?CHANGE", state.change_blocked || !rows || rights.takes("?CHANGE"));
    };
    list.rights()->guard(suite::ChangeRecord, "Edit").on_apply(sync);

    list.on_open([&](suite::ListProcedure& l) {
        suite::SETCOUNTWINDOW(1);
        l.add_filter("RPP.SiteID = " + db::quote(RPT.SiteID.view()) +
                     " AND RPP.Sys = " + std::to_string(RPT.Sys));
        read_document();
    });
    list.on_close([](suite::ListProcedure&) { suite::SETCOUNTWINDOW(0); });
    list.on_new_selection([&state](suite::ListProcedure& l) {
        state.change_blocked = false;
        if (!state.editable || state.detail_approved != 0 || l.list().records() == 0) return;
        state.change_blocked = payment::schedule_row_paid(
            l.list().value("RPP:SiteID").as_text(), static_cast<rt::LONG>(l.list().value("RPP:Sys").as_int()),
            static_cast<rt::LONG>(l.list().value("RPP:No_").as_int()));
    });
    list.on_call_update([&read_document](suite::ListProcedure& l, rt::BYTE request) {
        suite::GLOBALREQUEST() = request;
        fARPmtSch();
        rt::BYTE response = suite::GLOBALRESPONSE();
        if (response == suite::RequestCompleted) l.list().view().refresh();
        read_document();
        return response;
    });
    list.on_accepted("?CollectHistory", [](suite::ListProcedure& l) { l.call(CollectHistory); });
    list.on_accepted("?EditPrincipal", [](suite::ListProcedure& l) {
        if (l.list().records() == 0) return;
        l.call(
            [] {
                suite::GLOBALREQUEST() = suite::ChangeRecord;
                fRPPmtSch_LS();
            },
            true);
    });
    list.run();
}

}  // namespace debko
