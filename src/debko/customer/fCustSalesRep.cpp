// fCustSalesRep.cpp: the form of one further sales representative of the customer in ARC7.
// Opened by the customer form's representative list for insert, change, view and
// delete; opens SelectARSalesRep. Writes ARCUSTSALESREP; the row of the customer's
// stored main representative is neither changed nor deleted here.
#include <string>

#include "appframe/errors.h"
#include "debko/customer/side_queries.h"
#include "debko/customer/sides.h"
#include "debko/dict/procedures.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"

namespace debko {

namespace {

using suite::Check;

constexpr int kSalesRepPicker = 1;

constexpr const char* kRep = "?ARC15:SalesRepID";
constexpr const char* kRepLookup = "?LookupSalesRep";

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the Sales Rep File",
    .controls = {rt::sheet("?CurrentTab",
                           {rt::tab("General", {rt::prompt("Sales Rep:", "?ARC15:SalesRepID:Prompt"),
                                                rt::entry(kRep, "@s10"), rt::button(kRepLookup, "...")})}),
                 rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARCUSTSALESREP,
                              .tables = {&ARSALESREP, &ARSALESREPDTL, &DUMMYTOTALS},
                              .history = {kRep}};

// Whether the customer's stored main representative is `rep`; empty when the
// statement failed.
std::optional<bool> main_rep(std::string_view rep, std::string_view customer) {
    return sides::exists(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARCustomer WHERE SalesRepID = ? AND CustID = ?) THEN 1 "
        "ELSE 0 END",
        {sides::text(rep), sides::text(customer)});
}

// A statement that failed: its text in the stop box. Going on, the form
// still refuses, so that no row is written or deleted on an unanswered test.
Check failed() {
    rt::stop(af::FILEERROR());
    return Check::back_to({});
}

class RepForm : public suite::FormProcedure {
  public:
    RepForm() : FormProcedure(kForm, "fCustSalesRep") {
        cancel_completes();
        // The row as the caller left it, taken as the current customer's.
        ARC15.CustID = ARC7.CustID;
        opening_rep_ = ARC15.SalesRepID;
        opening_cust_ = ARC15.CustID;
        picker(kSalesRepPicker, SelectARSalesRep);

        on_prime([this] {
            ARC15.CustID = ARC7.CustID;
            // A new row has no representative of its own to be compared with.
            opening_rep_ = "";
        });
        on_request([this] { return deletion_allowed(); });
        on_accepted(
            kRep, [this] { return rep_accepted(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(kRepLookup, [this] { return rep_lookup(); });
        add_rule(ok_button, af::Phase::Before, [this] {
            Check c = rep_rules();
            return c.passed ? af::ResultGoOn : refuse(c);
        });
    }

  private:
    Check deletion_allowed() {
        if (request != suite::DeleteRecord) return Check::ok();
        auto main = main_rep(ARC15.SalesRepID.view(), ARC15.CustID.view());
        if (!main) return failed();
        if (*main)
            return Check::refuse(
                ARC15.SalesRepID.str() + " Can not delete because it is used as the default salesrep",
                "Warning", {}, rt::Icon::Hand);
        return Check::ok();
    }

    Check rep_accepted() {
        auto& entry = window()[kRep];
        if (!ARC15.SalesRepID.trimmed().empty() || entry.required()) {
            ARS5.SalesRepID = ARC15.SalesRepID;
            if (!ARSALESREP.fetch("KEY1")) {
                if (RUN(kSalesRepPicker, suite::SelectRecord) != suite::RequestCompleted)
                    return Check::back_to(kRep);
                ARC15.SalesRepID = ARS5.SalesRepID;
            }
        }
        RESET(0);
        if (in_accept_all()) return Check::ok();
        ARS5.SalesRepID = ARC15.SalesRepID;
        if (!ARSALESREP.fetch("KEY1")) {
            ARC15.SalesRepID = "";
            window().display();
            return Check::back_to(kRep);
        }
        ARS6.SalesRepID = ARS5.SalesRepID;
        if (ARSALESREPDTL.fetch("KEY1") && ARS6.Blocked == 1) {
            notify("Sales Rep can not be chosen, because in blocked", "Warning", rt::Icon::Exclamation);
            ARC15.SalesRepID = "";
        }
        window().display();
        return Check::ok();
    }

    Check rep_lookup() {
        UPDATE();
        ARS5.SalesRepID = ARC15.SalesRepID;
        if (RUN(kSalesRepPicker, suite::SelectRecord) == suite::RequestCompleted)
            ARC15.SalesRepID = ARS5.SalesRepID;
        RESET(1);
        if (!in_accept_all()) window().post(rt::event::Accepted, number_of(kRep));
        return Check::ok();
    }

    // Whatever the request: a view closes only once these pass.
    Check rep_rules() {
        if (ARC15.SalesRepID.trimmed() != opening_rep_.trimmed()) {
            auto taken = sides::exists(
                "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.ARCustSalesRep WHERE SalesRepID = ? AND CustID = "
                "?) "
                "THEN 1 ELSE 0 END",
                {sides::text(ARC15.SalesRepID.view()), sides::text(ARC7.CustID.view())});
            if (!taken) return failed();
            if (*taken)
                return Check::refuse("Sales Rep ID " + ARC15.SalesRepID.str() + " already exists.", "Warning",
                                     {}, rt::Icon::Hand);
        }
        if (request == suite::ChangeRecord) {
            auto main = main_rep(opening_rep_.view(), opening_cust_.view());
            if (!main) return failed();
            if (*main)
                return Check::refuse(
                    "'" + opening_rep_.str() + "' Can not change because it is used as the default salesrep",
                    "Warning", {}, rt::Icon::Hand);
        }
        return Check::ok();
    }

    rt::CSTRING<11> opening_rep_;
    rt::CSTRING<11> opening_cust_;
};

}  // namespace

void fCustSalesRep() {
    RepForm form;
    form.run();
}

}  // namespace debko
