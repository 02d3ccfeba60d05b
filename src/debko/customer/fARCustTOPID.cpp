// fARCustTOPID.cpp: the form of one permitted term of payment of the customer in ARC7.
// Opened by the customer form's payment-term list and by TARTop for insert, change,
// view and delete; opens SelectARSalesRep. Writes ARCUSTTOPID; a term that sales
// orders billed to the customer use is neither replaced nor deleted.
#include <string>

#include "appframe/errors.h"
#include "appframe/filedrop.h"
#include "debko/customer/side_queries.h"
#include "debko/customer/sides.h"
#include "debko/dict/procedures.h"
#include "debko/dict/salesorg.h"
#include "debko/dict/tables.h"
#include "runtime/message.h"
#include "suite/config.h"
#include "suite/form_procedure.h"
#include "suite/request.h"
#include "suite/sqltext.h"
#include "suite/tables/tables.h"

namespace debko {

namespace {

using suite::Check;

// The constructor registers SelectARSalesRep under this number, and both the entry check and the
// lookup button open it through RUN with the same number.
constexpr int kSalesRepPicker = 1;

constexpr const char* kTerm = "?ARC17:TOP_ID";
constexpr const char* kRep = "?ARC17:SalesRepID";
constexpr const char* kRepLookup = "?LookupSalesRep";
constexpr const char* kRepName = "?LOC:SalesRepName";
constexpr const char* kCreditGroup = "?GroupCredit";

const rt::WindowDef kWindow{
    .label = "P1$FORMWINDOW",
    .caption = "Update the ARCustTopID File",
    .controls = {
        rt::sheet("?CurrentTab",
                  {rt::tab("General", {rt::prompt("TOP ID:", "?ARC17:TOP_ID:Prompt"),
                                       rt::drop_list(kTerm, "160L(2)|M~Description~@s40@"),
                                       rt::group("?GroupSalesRep", "",
                                                 {rt::prompt("Sales Rep ID:", "?ARC17:SalesRepID:Prompt"),
                                                  rt::entry(kRep, "@s10"), rt::button(kRepLookup, "..."),
                                                  rt::string(kRepName, "@s25")}),
                                       rt::group(kCreditGroup, "",
                                                 {rt::prompt("Credit Limit:", "?ARC17:CreditLimit:Prompt"),
                                                  rt::entry("?ARC17:CreditLimit", "@n-25.4")})})}),
        rt::button("?OK", "OK"), rt::button("?Cancel", "Cancel")}};

const suite::FormWindow kForm{.window = &kWindow,
                              .table = &ARCUSTTOPID,
                              .tables = {&ARSALESREP, &ARSALESREPDTL, &QZTOPID, &DUMMYTOTALS},
                              .history = {kRep, "?ARC17:CreditLimit"}};

// Whether a sales order billed to the customer uses the term; empty when the
// statement failed.
std::optional<bool> term_in_use(std::string_view term, std::string_view customer) {
    // The CASE answers 1 or 0 in either case, so "not used" stays apart from "no answer". Both
    // parameters are text and bind by position, term first and customer second; swapped, they
    // would still compile and test the wrong columns.
    return sides::exists(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM DBA.PSTransHdr WHERE TOP_ID = ? AND CustBillTo = ?) "
        "THEN 1 ELSE 0 END",
        {sides::text(term), sides::text(customer)});
}

// Ties the rules to the form's events: deletion is tested on the request, the representative when
// its entry is accepted, the term on OK. The term found at opening is kept in the object, because
// by OK the row buffer holds whatever the user chose.
class TermForm : public suite::FormProcedure {
  public:
    TermForm() : FormProcedure(kForm, "fARCustTOPID") {
        // The control is bound to the member itself, so code that sets rep_name_ calls display()
        // afterwards to show it.
        window().bind(kRepName, &rep_name_);
        term_.INIT(number_of(kTerm), QZTOPID);
        term_.SETORDER("QZTOPID");
        term_.ADDFIELD("QZTP:Description");
        // The list shows descriptions, while the TOP_ID of the chosen row is what goes into ARC17.
        term_.ADDUPDATEFIELD("QZTP:TOP_ID", &ARC17.TOP_ID);
        ADDITEM(term_);
        picker(kSalesRepPicker, SelectARSalesRep);

        on_prime([] { ARC17.CustID = ARC7.CustID; });
        on_request([this] { return deletion_allowed(); });
        on_open([this](FormProcedure&) { opened(); });
        // The check also runs in the pass over the controls on OK, which is why rep_accepted
        // separates the two cases with in_accept_all().
        on_accepted(
            kRep, [this] { return rep_accepted(); }, af::Phase::After, af::InPass::Yes);
        on_accepted(kRepLookup, [this] { return rep_lookup(); });
        on_ok([this] { return term_kept(); });
    }

  private:
    rt::Control& c(std::string_view use) { return window()[use]; }

    void opened() {
        // For changes and views too: the row is the current customer's.
        ARC17.CustID = ARC7.CustID;
        // Taken before the user can edit; term_kept compares with it and puts it back if the
        // change is refused.
        opening_term_ = ARC17.TOP_ID;
        // Hidden values stay in the row and are saved with it.
        bool by_rep = suite::switch_on(suite::GETCONFIG("AR_UseSalesRepCustTOP", "G", "G", "0"));
        // Hiding takes the opposite of the switch: switched on, the prompt, entry, button and name
        // all stay visible.
        for (const char* use : {"?ARC17:SalesRepID:Prompt", kRep, kRepLookup, kRepName}) c(use).hide(!by_rep);
        bool own_limit = suite::switch_on(suite::GETCONFIG("AR_UseCreLimitTOPInsteadCust", "G", "G", "0"));
        c(kCreditGroup).hide(!own_limit);
        window().display();
    }

    // Only a delete request is tested. A statement that fails refuses the deletion too, so a term
    // goes only after a definite "not used".
    Check deletion_allowed() {
        if (request != suite::DeleteRecord) return Check::ok();
        auto used = term_in_use(ARC17.TOP_ID.view(), ARC17.CustID.view());
        if (!used) return Check::refuse(af::FILEERROR(), "File Error", {}, rt::Icon::Hand);
        if (*used) return Check::refuse("It cannot be deleted.", "Warning", {}, rt::Icon::Hand);
        return Check::ok();
    }

    void clear_rep() {
        ARC17.SalesRepID = "";
        rep_name_ = "";
        window().display();
    }

    // An unknown code is treated in two ways: in the OK pass it opens the picker, after typing it
    // is cleared and the entry gets the focus back. The blocked test belongs to typing alone.
    Check rep_accepted() {
        ARS5.SalesRepID = ARC17.SalesRepID;
        if (in_accept_all()) {
            // On OK only the existence counts: a representative blocked since
            // the row was saved may stay.
            if (ARC17.SalesRepID.trimmed().empty() || ARSALESREP.fetch("KEY1")) return Check::ok();
            if (RUN(kSalesRepPicker, suite::SelectRecord) != suite::RequestCompleted)
                return Check::back_to(kRep);
            // The picker leaves its choice in the ARS5 buffer, from which both the code and the
            // name are taken.
            ARC17.SalesRepID = ARS5.SalesRepID;
            rep_name_ = ARS5.Name_;
            window().display();
            return Check::ok();
        }
        if (!ARSALESREP.fetch("KEY1")) {
            clear_rep();
            return Check::back_to(kRep);
        }
        // The blocked mark is in a second table. A representative without a row there counts as
        // not blocked, because the condition needs the fetch to succeed first.
        ARS6.SalesRepID = ARS5.SalesRepID;
        if (ARSALESREPDTL.fetch("KEY1") && ARS6.Blocked == 1) {
            notify("Sales Rep can not be chosen, because in blocked", "Warning", rt::Icon::Exclamation);
            clear_rep();
            return Check::ok();
        }
        rep_name_ = ARS5.Name_;
        window().display();
        return Check::ok();
    }

    Check rep_lookup() {
        // Brings the typed text into ARC17 first, so that the picker is handed what is on the
        // screen.
        UPDATE();
        ARS5.SalesRepID = ARC17.SalesRepID;
        // A cancelled pick leaves the typed code as it was; the event posted below checks it all
        // the same.
        if (RUN(kSalesRepPicker, suite::SelectRecord) == suite::RequestCompleted)
            ARC17.SalesRepID = ARS5.SalesRepID;
        RESET(0);
        // The picked representative is checked as a typed one.
        window().post(rt::event::Accepted, number_of(kRep));
        return Check::ok();
    }

    // Only a replaced term costs a query. With "A" stored and "B" chosen, orders using "A" put "A"
    // back and refuse the save; if just the credit limit changed, the terms are equal and the save
    // goes on.
    Check term_kept() {
        if (request != suite::ChangeRecord || ARC17.TOP_ID.trimmed() == opening_term_.trimmed())
            return Check::ok();
        // Asks about the old term, since that is the one existing orders refer to.
        auto used = term_in_use(opening_term_.view(), ARC17.CustID.view());
        if (!used) return Check::refuse(af::FILEERROR(), "File Error", {}, rt::Icon::Hand);
        if (!*used) return Check::ok();
        ARC17.TOP_ID = opening_term_;
        RESET(1);
        return Check::refuse("Cannot change TOP ID", "Warning", kTerm, rt::Icon::Exclamation);
    }

    af::FileDropClass term_;
    rt::CSTRING<26> rep_name_;
    rt::CSTRING<11> opening_term_;
};

}  // namespace

void fARCustTOPID() {
    TermForm form;
    form.run();
}

}  // namespace debko
